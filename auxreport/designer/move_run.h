#pragma once
// TprMoveRun: what the design box keeps between the steps of a run that only moves the selection
// (Ctrl with an arrow, held down or tapped again and again). The components the box draws, in
// the order it draws them, as the kept images show them; the image of what stays (the background
// or grid, the bands and the objects that do not move, all drawn before the moving ones) and the
// moving objects drawn once over each colour of it (plat::TMovedLayer), so that a later step
// composes its frame instead of drawing every moved object again.
//
// The run lives only while nothing but its steps changes the page: the box frees it on any other
// key, click, scroll, resize or repaint, and a step whose selection, scroll or size differs from
// the run's begins a new one.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <unordered_set>
#include <vector>

#include "platform/graphics/moved_layer.h"

namespace auxreport {

class TprDesignComponent;

// A component as the box draws it: its rectangle in box pixels and whether it moves.
struct TprDrawnComponent {
    TprDesignComponent* Component = nullptr;
    QRect Rect;
    bool Moves = false;
};

class TprMoveRun {
public:
    TprMoveRun(std::vector<TprDesignComponent*> selection, QPoint scroll, QSize size);

    // Whether a step of the selection, at the scroll position and size, goes on with this run.
    bool Continues(const std::vector<TprDesignComponent*>& selection, QPoint scroll, QSize size) const;
    // Whether the components stand as the images show them but for the moving ones, all moved by
    // the same whole pixels (given in offset) and of the same size.
    bool ShowsAllBut(const std::vector<TprDrawnComponent>& drawn, QPoint& offset) const;
    // Frees the images (the components are to be drawn again).
    void Drop();

    // Steps taken so far.
    int Steps = 0;
    // False once a step showed that the run's frames cannot be made from kept images.
    bool Drawable = true;
    // How often the images were made again.
    int Rebuilds = 0;
    // The selected components that move with the selection, once found (MovingKnown): all memos,
    // or none when another kind moves.
    bool MovingKnown = false;
    std::unordered_set<const TprDesignComponent*> Moving;
    // The images below are made.
    bool Built = false;
    std::vector<TprDrawnComponent> Drawn;
    QImage Still;
    plat::TMovedLayer Layers;

private:
    std::vector<TprDesignComponent*> selection_;
    QPoint scroll_;
    QSize size_;
};

} // namespace auxreport
