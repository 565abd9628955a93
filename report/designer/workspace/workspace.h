#pragma once
// TfrxDesignerWorkspace: the surface on which one page of a report is edited. It paints the
// page's objects with a grid, handles and band captions, and turns mouse and keys into
// selection, moving, sizing, insertion of new objects, in-place text editing and the stacking of
// bands. It shares the window's object list, selection and page (TfrxWorkspaceHost) and creates
// or frees no report object itself, except when it deletes the selection.
//
// Coordinates: the client area shows the printable area of the page with its top-left at (0, 0);
// a page-unit value v is drawn at Round(v * scale), a client point (x, y) is the page point
// (x / scale, y / scale), and objects are placed by their absolute position.
#include <QImage>
#include <QRegion>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "report/core/model/component.h"
#include "report/core/model/views/view.h"
#include "report/core/util/geometry.h"
#include "report/designer/workspace/move_run.h"
#include "report/designer/workspace/scroll_box.h"
#include "report/designer/workspace/workspace_host.h"

namespace plat {
class TCanvas;
}

namespace report {

class TfrxBand;
class TfrxCustomMemoView;
class TfrxDesignerWorkspace;
class TInplaceMemo;

// The mouse states of the workspace.
enum TfrxWorkspaceMode : uint8_t {
    dmNone,
    dmMove,
    dmSize,
    dmSizeBand,
    dmScale,
    dmInplaceEdit,
    dmSelectionRect,
    dmInsertObject,
    dmInsertLine,
    dmMoveGuide,
    dmContainer
};

// The sheet of paper around the printable area.
class TMarginsPanel : public QWidget {
    Q_OBJECT

public:
    TMarginsPanel(TfrxDesignerWorkspace* workspace, QWidget* parent);
    plat::TColor Color() const { return color_; }
    void SetColor(plat::TColor c) { color_ = c; update(); }
    void PaintPaper(plat::TCanvas& canvas);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TfrxDesignerWorkspace* workspace_;
    plat::TColor color_;
};

// What an insertion tool inserts, and the frame it has drawn so far.
struct TfrxInsertion {
    const QMetaObject* ComponentClass = nullptr;
    double Left = 0, Top = 0, Width = 0, Height = 0;
    double DefaultWidth = 0, DefaultHeight = 0;
    uint16_t Flags = 0;
};

class TfrxDesignerWorkspace : public QWidget, public TfrxKeyReceiver {
    Q_OBJECT

public:
    // The paper panel is made as a child of the parent given (the scroll box's content).
    TfrxDesignerWorkspace(TfrxWorkspaceHost& host, QWidget* parent);
    ~TfrxDesignerWorkspace() override;

    // --- set by the designer window ---
    void SetZoom(double scale);
    void SetPageArea(int width, int height, int leftMargin, int topMargin, int rightMargin, int bottomMargin);
    void SetPaperOrigin(QPoint origin);
    void SetPaperColor(plat::TColor color);
    void SetGridKind(int kind);
    void SetShowBandCaptions(bool on);
    void SetShowGrid(bool on);
    // Before the window frees or replaces objects: the workspace lets go of every object it
    // holds (a drag, a paste drag, an insertion, the in-place editor, the kept images) and takes
    // no mouse input until Unfreeze. A new workspace is frozen too: it edits nothing until the
    // window has given it a page's lists, and it is unfrozen only while the window shows a page.
    void Freeze();
    void Unfreeze();
    void RefreshSelection();
    void GroupSelection();
    void UngroupSelection();
    virtual void BeginInsertion(const QMetaObject* componentClass, double width, double height, uint16_t flags);

    // --- plain settings ---
    bool AlignToGrid = true;
    bool FreeBands = false;
    int BandGap = 4;
    bool LCDGrid = false;
    double GridX = 3.77953;
    double GridY = 3.77953;
    // From how many moving objects the frame showing a selection makes the layers its first
    // Ctrl+arrow step is composed from: fewer are drawn at that step faster than the layers
    // (images of the whole workspace, each allocated and filled) are made.
    size_t PreparedRunObjects = 1000;
    // The popup menu of a right click, opened at the screen point; a right click only selects
    // when none is set.
    std::function<void(QPoint)> OnPopup;

    // --- read by others ---
    TfrxFloatRect SelectionBounds() const;
    int SelectedCount() const;
    void ArrangeBands(bool reparent);
    // The horizontal bands in the order they are stacked.
    std::vector<TfrxBand*> StackingOrder() const;
    void FlushModified();
    // While a change is told (NotifyModified): when the workspace made it by moving objects and
    // nothing else since the change told before (Ctrl with the arrows), the objects whose place
    // changed; false for any other change.
    bool MovedByTheChange(std::vector<TfrxComponent*>& moved);
    // Asked by the window told of the workspace's own change: the frame is drawn afresh, unless
    // the change is a move run's whose frame was drawn before it was told and still stands (no
    // redraw asked for since, the objects where they stood and the same ones selected).
    void RedrawToldChange();
    void SelectionChanged();
    // Before a paste: the page as shown (without the selection's marks), when the frame shows the
    // objects as they stand, is kept to be what stays under the pasted objects as they follow the
    // mouse; it is let go of when the paste drag's first frame is made.
    void KeepPageUnderPaste();
    virtual void DeleteSelection();
    virtual void EditSelection();
    // The selected object with the largest right edge (then bottom edge); none when nothing.
    TfrxComponent* BottomRightObject() const;

    double Scale() const { return scale_; }
    int GridKind() const { return gridKind_; }
    double BandHeader() const { return bandHeader_; }
    bool ShowGrid() const { return showGrid_; }
    bool ShowBandCaptions() const { return showBandCaptions_; }
    plat::TColor BackColor() const { return backColor_; }
    TfrxWorkspaceMode Mode() const { return mode_; }
    int Handle() const { return handle_; }
    bool Frozen() const { return frozen_; }
    bool IsMouseDown() const { return mouseDown_; }
    TfrxInsertion& Insertion() { return insertion_; }
    int InsertState() const { return insertState_; }
    TMarginsPanel* Paper() const { return paper_; }
    TInplaceMemo* InplaceEditor() const { return inplace_; }
    TfrxWorkspaceHost& Host() const { return host_; }
    TfrxComponent* Page() const { return host_.Page(); }
    TfrxObjectList& Objects() const { return host_.Objects(); }
    TfrxObjectList& Selected() const { return host_.SelectedObjects(); }
    int LeftMargin() const { return margins_[0]; }
    int TopMargin() const { return margins_[1]; }
    int RightMargin() const { return margins_[2]; }
    int BottomMargin() const { return margins_[3]; }

    // The in-place editor on a text object, and its end (applying the text or not).
    void StartEdit(TfrxCustomMemoView* memo);
    void EndEdit(bool apply);

    // Draws the backing image of the part `area` of the workspace, as the paint event does: only
    // what is shown is drawn, for the workspace grows with the zoom far past any screen.
    void RenderFrame(const QRect& area);
    // The frame is drawn afresh at the next paint. Whatever changes what the workspace shows
    // asks for this; a paint for any other reason (the window exposed or grabbed, the page
    // scrolled) shows the frame drawn last.
    void Redraw();
    // The frame the last paint made (the backing image), and the part of the workspace it holds.
    const QImage& Frame() const { return frame_; }
    QRect FrameArea() const { return frameArea_; }
    // Objects drawn by the last paint (each paint counts anew).
    int DrawnCount() const { return drawnCount_; }
    // Objects whose handles the last paint worked out from their places (each paint counts anew).
    int HandlesWorkedOut() const { return handlesWorkedOut_; }

    // TfrxKeyReceiver: keys from the scroll box.
    void KeyDown(QKeyEvent& event) override;
    void KeyUp(QKeyEvent& event) override;

    // The mouse, in client pixels (the Qt events call them; the paper panel too).
    virtual void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    virtual void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    virtual void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    virtual void DoubleClick();
    // Leaving the workspace (and moving over the paper while inserting).
    virtual void MouseLeave();

    static double Round8(double v);

protected:
    // Lets go of every object a drag, an insertion, the in-place editor or the kept images
    // name; the selection and the object lists are the window's.
    virtual void ForgetObjects();
    // Lets go of the objects Delete is about to free wherever the mouse's offer (the in-place
    // editor's target, the band whose edge is under it) or a drag names them.
    void ForgetGone(const std::unordered_set<const TfrxComponent*>& gone);
    // The in-place editor and the text object it was offered for are let go, unapplied.
    void LetGoOfInplaceEditor();
    // Hooks of the derived workspace.
    virtual void AdjustDrag(double& dx, double& dy, bool& cancel) {}
    // What is drawn between the background and the objects, and over the objects (the handles
    // here).
    virtual void DrawUnderObjects(plat::TCanvas& canvas) {}
    virtual void DrawOverObjects(plat::TCanvas& canvas);
    // The objects that pass the filter, in the order of the object list.
    void DrawObjects(plat::TCanvas& canvas);
    // Draws one object with its decorations, drawOrigin_ pixels right of and below its place.
    void DrawObject(plat::TCanvas& canvas, TfrxComponent* c);
    // The pixels the object's edges are drawn at with the origin.
    TfrxPixelEdges EdgesOf(TfrxComponent* c, QPoint origin) const;
    // The object shows marks for its events (they are drawn at places of their own).
    static bool HasEventMarks(TfrxComponent* c);
    // The object fills itself with a hatch (its lines lie where the window's corner puts them).
    static bool HasHatch(TfrxComponent* c);
    void DrawHandles(plat::TCanvas& canvas);
    // The handles of the selection: the squares to invert, each with its colour.
    std::vector<plat::TCanvas::TXorRect> HandleSquares();
    // The side of a handle's square at this zoom.
    int HandleSize() const { return scale_ < 0.7 ? 3 : scale_ <= 1.7 ? 5 : 7; }
    void DrawBandDecorations(plat::TCanvas& canvas, TfrxBand* band, int x, int y, int x1, int y1);
    void DrawViewDecorations(plat::TCanvas& canvas, TfrxComponent* c, int x, int y, int x1, int y1);
    // The rubber band and the insertion frame or line, over everything.
    void DrawOverlay(plat::TCanvas& canvas);
    // Draws the handles and the overlay over the frame; keepBare: the frame drawn so far is kept
    // as the bare page first (a whole frame drawn afresh).
    void FinishFrame(bool keepBare);
    void PaintBackground(plat::TCanvas& canvas);
    void DrawGrid(plat::TCanvas& canvas);
    // Which objects a DrawObjects call draws: all, those that stay in place, those that move.
    // Area: those whose pixels may meet drawArea_; StillArea: those of them that stay.
    enum class DrawFilter { All, Still, Moving, Area, StillArea };
    bool Passes(TfrxComponent* c) const;
    // Draws the background and the objects the filter passes (none while frozen) into the image of
    // the part `area` of the workspace.
    void DrawPage(QImage& image, const QRect& area, DrawFilter filter);
    DrawFilter drawFilter_ = DrawFilter::All;
    QRegion drawArea_;
    QPoint drawOrigin_;

    // The paper goes wherever the workspace goes (not while the workspace is destroyed).
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool focusNextPrevChild(bool next) override;

    // Hit tests in page units.
    bool ObjectHit(TfrxComponent* c, double x, double y) const;
    bool HoverHit(TfrxComponent* c, double x, double y) const;
    bool HandleHit(double hx, double hy, double x, double y) const;
    bool RubberTakes(TfrxComponent* c, const TfrxFloatRect& r) const;
    // The page point of a handle (1 to 8) of an object.
    TfrxFloatPoint HandlePoint(TfrxComponent* c, int handle) const;
    // Snaps a drag step by the grid; false when the step is cancelled.
    bool SnapStep(double& dx, double& dy, Qt::KeyboardModifiers shift);
    // The object's rectangle on the page (absolute, normalised).
    static TfrxFloatRect AbsBounds(TfrxComponent* c);
    // The objects plain and Alt arrows look at: report components other than bands.
    bool IsArrowCandidate(TfrxComponent* c, TfrxComponent* self) const;
    // The objects that take part in the drawing: report components.
    static bool IsDrawn(TfrxComponent* c);
    // The selection's entries that are real objects (not the page or the report).
    bool Selects(TfrxComponent* c) const;
    // The same for an entry of the selection itself (no search of the list).
    bool IsObjectEntry(TfrxComponent* entry) const { return entry != Page() && IsDrawn(entry); }
    // The selection's entries as a set, for a step that asks it of many objects (made afresh for
    // each step: the list is the window's, which changes it as it likes).
    std::unordered_set<const TfrxComponent*> SelectionSet() const;
    void SelectOnly(TfrxComponent* c);
    // Something the workspace changed is to be told (FlushModified); it ends a move run.
    void MarkModified();
    void NotifyPosition(const TfrxFloatRect& r);
    void NotifyPositionOfSelection();
    // Invalidates the backing image of the still objects (something else than the moving
    // selection changed).
    void InvalidateAll();
    // Every object that may change band is where ReparentObjects would put it.
    bool ObjectsInTheirBands();
    // The objects of the horizontal bands go onto the page; with reparent, each object then goes
    // into the band that holds its top.
    void ReparentObjects(bool reparent);
    // Bands start at the page's left (vertical ones at its top) and span the page, or one column
    // of a page of several columns; objects with an alignment take their places. Part of placing
    // the bands, so that drawing never changes what it draws.
    void FitBandsToPage();
    bool ShiftAlt(Qt::KeyboardModifiers shift) const { return shift & Qt::AltModifier; }

    // Arrow keys.
    void ArrowKey(int dx, int dy, Qt::KeyboardModifiers shift);
    // Ctrl with an arrow: the selection moved by a step of the move run.
    void MoveSelectionStep(double dx, double dy);
    void SelectNext();
    // The object nearest to the one selected in the direction: those in its strip by the
    // distance of their near edges, others (unless stripOnly) by their gap.
    TfrxComponent* NearestObject(int dx, int dy, bool stripOnly) const;
    void SelectNearest(int dx, int dy);
    // Moves the one selected object to touch the nearest one in the direction; false when none.
    bool TouchNearest(int dx, int dy);

    // The moves of each mouse mode while the button is down.
    void DragMove(double dx, double dy, Qt::KeyboardModifiers shift);
    void DragSize(double dx, double dy);
    void DragBandEdge(double dx, double dy);
    void DragScale(double dx, double dy);
    void HoverCheck(Qt::KeyboardModifiers shift, double x, double y);
    void FinishInsertion();
    void FinishRubberBand();
    void FitBandToChildren(TfrxBand* band);
    // Scrolls the scroll box so that the client point stays in view.
    void KeepInView(int x, int y);

    TfrxWorkspaceHost& host_;
    double bandHeader_ = 18.89765;
    plat::TColor backColor_ = 0xFFFFFF;
    bool ignoreNextMouseDown_ = false;
    bool frozen_ = true;
    int gridKind_ = 1;
    TInplaceMemo* inplace_ = nullptr;
    TfrxCustomMemoView* inplaceTarget_ = nullptr;
    TfrxInsertion insertion_;
    double lastX_ = 0, lastY_ = 0;
    int pageWidth_ = 0, pageHeight_ = 0;
    int margins_[4] = {0, 0, 0, 0};
    QPointer<TMarginsPanel> paper_;
    int insertState_ = 0;
    TfrxWorkspaceMode mode_ = dmNone;
    bool modified_ = false;
    bool mouseDown_ = false;
    double scale_ = 1;
    TfrxFloatRect scaleRect_, scaleRectStart_;
    std::vector<TfrxFloatRect> scaleStart_;
    std::vector<TfrxView::TfrxAlign> savedAligns_;
    TfrxFloatRect rubber_;
    int handle_ = 0;
    bool showBandCaptions_ = true;
    bool showGrid_ = true;
    TfrxBand* resizedBand_ = nullptr;
    bool firstMoveStep_ = false;
    // A paste drag: the objects follow the mouse with its button up until the next click.
    bool pasteDrag_ = false;
    TfrxObjectList selectionAtDown_;
    bool destroying_ = false;

    // The run of moving steps and its frames (workspace_move.cpp).
    // The selected objects with all they hold: what moves with the selection.
    std::unordered_set<TfrxComponent*> MovingObjects() const;
    // The objects the frame draws, in drawing order.
    TfrxObjectList DrawnObjects() const;
    // Draws the frame of a run's step from the kept images; false when it must be drawn in full.
    bool RenderMoveStep();
    // The first frame showing a selection of many objects: composed from the layers a move run
    // makes, kept as the run's first images; false when the frame is to be drawn otherwise.
    bool RenderPreparedRun();
    // The selection the last frame that could prepare a run showed.
    TfrxObjectList preparedFor_;
    // The first frame after a drag of the selection (a paste placed by its click included): the
    // drag's image of what stays with the moved objects drawn over it, when only their places
    // changed since that image was made and they are all drawn after what stays; false when the
    // frame is to be drawn otherwise. The selection it shows counts as prepared for: the image of
    // what stays is kept as the images of a run of steps that may follow, whose layers are made
    // once the run goes on.
    bool RenderDragEnd();

    // Makes the run's images for the objects as they stand; false when they cannot serve.
    bool BuildMoveRun(const std::vector<TfrxObjectPlace>& drawn, const std::vector<bool>& moves);
    // Makes the run's layers over the image of what stays, when they can serve.
    void BuildLayers(const std::vector<TfrxObjectPlace>& drawn, const std::vector<bool>& moves);
    // The offset by which every moving object is drawn from where the layers show it; false
    // when they have not all moved by the same whole pixels.
    bool LayerOffset(QPoint& offset) const;
    // Keeps the selection's handles as the layers show it, when they stand at the moving objects'
    // edges there, for the steps composed from the layers.
    void KeepHandles(QPoint origin);
    // The handles of a step composed from the layers: the kept ones moved by the step's offset;
    // false when they are to be worked out afresh.
    bool MovedHandles(std::vector<plat::TCanvas::TXorRect>& squares) const;
    // A step of a run that moves few of the objects: what stays is kept in an image (made by the
    // first step), what moves is drawn over it, and where what stays but is drawn later meets
    // what moves, everything there is drawn again.
    bool RenderFewMoving(const std::vector<TfrxObjectPlace>& drawn, const std::vector<bool>& moves);
    // Makes the run's image of what stays (from the page shown before the run, when it can).
    void KeepStill(const std::vector<TfrxObjectPlace>& drawn, const std::vector<bool>& moves);
    // The frame: the image of what stays with the moving objects drawn over it.
    void DrawMovingOver(const QImage& still);
    // At the run's first step, before the objects move: the page as shown, when the frame shows
    // the objects as they stand, and the pixels the moving objects cover there.
    void KeepShownPage(TfrxMoveRun& run) const;
    // The page kept by KeepPageUnderPaste, when it shows the drawn objects that do not move just as
    // they stand: the still layer of the paste drag.
    bool PageUnderPasteServes(const std::vector<TfrxObjectPlace>& drawn, const std::vector<bool>& moves) const;
    void SetMovingSet(const std::vector<TfrxObjectPlace>& drawn, const std::vector<bool>& moves);
    // The pixels the object may draw on as it stands (the whole workspace where that is not known).
    QRect DrawnExtent(TfrxComponent* c) const;
    // The object draws only within its frame (and its frame lines' width): a text object cut at
    // its frame or a shape, without marks of its own.
    static bool DrawsWithinFrame(TfrxComponent* c);
    // Each pixel the object draws is the same whether its drawing is cut at an edge of the image
    // or drawn whole.
    static bool CutsCleanly(TfrxComponent* c);
    // The object draws text, which is drawn smoothed: its pixels neither cover nor leave what
    // lies beneath.
    static bool DrawsSmoothedText(TfrxComponent* c);
    // Where objects that stay but are drawn after a moving one may draw over a moving one.
    QRegion CoveredArea(const std::vector<TfrxObjectPlace>& drawn, const std::vector<bool>& moves) const;
    // Redraws asked for while it lives leave the move run be (its own steps, and the window
    // telling of a change the run made).
    class TKeepRun {
    public:
        explicit TKeepRun(TfrxDesignerWorkspace& w) : w_(w) { ++w_.keepRun_; }
        ~TKeepRun() { --w_.keepRun_; }
        TKeepRun(const TKeepRun&) = delete;
        TKeepRun& operator=(const TKeepRun&) = delete;

    private:
        TfrxDesignerWorkspace& w_;
    };
    std::unique_ptr<TfrxMoveRun> moveRun_;
    int keepRun_ = 0;
    // A change of the move run is being told.
    bool tellingRun_ = false;
    // When the frame was drawn as the telling began: the objects' places and the selection then.
    bool shownAtTelling_ = false;
    std::vector<TfrxObjectPlace> shownPlaces_;
    TfrxObjectList shownSelection_;

    // Painting: the frame shown, and the still layer (background, grid and the objects that do
    // not move) kept while the selection is dragged.
    // Each image holds the part of the workspace given by its area, for the workspace's size then.
    QImage frame_;
    // The frame before the handles and what is drawn over the objects; valid when it holds the
    // whole workspace.
    QImage bare_;
    bool bareValid_ = false;
    // The page kept under a paste, the places of the objects it shows and the scale it was drawn at.
    QImage underPaste_;
    std::vector<TfrxObjectPlace> underPastePlaces_;
    double underPasteScale_ = 0;
    QImage still_;
    // The last frame of a drag before anything was drawn over the objects, and the drawn objects'
    // places then: the frame after the drop, when the drop left them there.
    QImage dragBare_;
    std::vector<TfrxObjectPlace> dragBarePlaces_;
    QRect frameArea_;
    QRect stillArea_;
    QSize frameSize_;
    QSize stillSize_;
    bool stillValid_ = false;
    // The drawn objects' places and which of them moved when still_ was made, and whether the
    // drag it served has just ended with it current (the next frame may then be made from it).
    std::vector<TfrxObjectPlace> stillDrawn_;
    std::vector<bool> stillMoves_;
    bool dragEnded_ = false;
    bool frameValid_ = false;
    std::unordered_set<TfrxComponent*> movingSet_;
    int drawnCount_ = 0;
    int handlesWorkedOut_ = 0;
    // The in-place editor's start size.
    int editWidth_ = 0, editHeight_ = 0;
};

} // namespace report
