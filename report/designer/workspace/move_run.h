#pragma once
// TfrxMoveRun: what the workspace keeps between the steps of a run that only moves the selection
// (Ctrl with an arrow key, held down or tapped again and again). For drawing: the objects in
// drawing order as the kept images show them, the image of what stays (the page, its grid and
// guides and the objects that do not move, all drawn before the moving ones) and the moving
// objects as layers over each colour of it (plat::TMovedLayer), with the pixel edges they were
// drawn at. For telling each change: where the page's objects stood at the change told last, so
// that a change can be told as the objects it moved.
//
// The run lives only while nothing but its steps changes the page: any other change, any redraw
// asked for another reason, ends it (the workspace frees it).
#include <QImage>
#include <QRegion>
#include <QPoint>
#include <array>
#include <optional>
#include <vector>

#include "platform/graphics/canvas.h"
#include "platform/graphics/moved_layer.h"
#include "report/core/model/component.h"

namespace report {

// Where an object stands: its parent, its place in it and its size, in page units.
struct TfrxObjectPlace {
    TfrxComponent* Object = nullptr;
    TfrxComponent* Parent = nullptr;
    double Left = 0, Top = 0, Width = 0, Height = 0;

    // Of the same object, with the same parent and size: at most moved.
    bool SameBut(const TfrxObjectPlace& o) const
    {
        return Object == o.Object && Parent == o.Parent && Width == o.Width && Height == o.Height;
    }
    bool operator==(const TfrxObjectPlace& o) const { return SameBut(o) && Left == o.Left && Top == o.Top; }
};

// The places of the objects, in their order.
std::vector<TfrxObjectPlace> frxPlacesOf(const TfrxObjectList& objects);
// Whether the objects stand at now as they stood at then, but for the places of those that move.
bool frxSameButMoved(const std::vector<TfrxObjectPlace>& then, const std::vector<TfrxObjectPlace>& now,
                     const std::vector<bool>& moves);

// The pixels an object's edges are drawn at: left, top, right, bottom.
using TfrxPixelEdges = std::array<int, 4>;

class TfrxMoveRun {
public:
    // Steps taken so far.
    int Steps = 0;

    // --- drawing ---
    // False once a step showed that the run's frames cannot be made from kept images.
    bool Drawable = true;
    // The images below are made (Drawn, Moves, Still; Layers and Edges when they could be).
    bool Built = false;
    // The layers were tried for the images as they stand (made, or found not to serve).
    bool LayersTried = false;
    // How often the images were made again (the objects stood otherwise than they show).
    int Rebuilds = 0;
    // The drawn objects in drawing order as the images show them, and whether each moves.
    std::vector<TfrxObjectPlace> Drawn;
    std::vector<bool> Moves;
    // What stays: everything drawn before the first moving object.
    QImage Still;
    // The moving objects over each colour of Still, and each one's edges as drawn there.
    plat::TMovedLayer Layers;
    std::vector<TfrxPixelEdges> Edges;
    // Every moving object draws, cut at an edge of the workspace, what it draws whole with the
    // part past the edge left out: its layers may be composed across the edges.
    bool CutAtEdges = false;
    // The selection's handles as the layers show it (kept only when every selected object moves
    // and has its handles at its edges' corners), the selection then and the object whose corner
    // handle was marked.
    std::vector<plat::TCanvas::TXorRect> Handles;
    TfrxObjectList HandlesOf;
    TfrxComponent* HandlesMarked = nullptr;
    // While the frame of a step composed from the layers is finished: the offset it was composed at.
    std::optional<QPoint> ComposedAt;
    // The page as the frame shown before the first step drew it (without handles or anything
    // over the objects), the drawn objects' places then, and the pixels the moving objects could
    // cover then: what stays is that image with those pixels drawn again.
    QImage Before;
    std::vector<TfrxObjectPlace> BeforePlaces;
    QRegion BeforeArea;

    // --- telling ---
    // Told holds where the page's objects stood at the change told last (the run began with
    // nothing left untold).
    bool TellsMoves = false;
    std::vector<TfrxObjectPlace> Told;

    // Whether the objects stand as the images show them but for the moving ones' places.
    bool ShowsAllBut(const std::vector<TfrxObjectPlace>& drawn, const std::vector<bool>& moves) const;
    // Frees the images (the objects are to be drawn again).
    void Drop();
};

} // namespace report
