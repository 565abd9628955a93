#pragma once
// The design surface: the active template page of the panel painted by region into a backing
// image (background or grid, bands, opaque then transparent objects, page outline), the
// selection handles and all mouse feedback drawn inverted over it, and the mouse and keys
// turned into selecting, moving, resizing, inserting and in-place editing. The banded and the
// text designer derive from it with the page size, the grid and the page outline.
#include <QCursor>
#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "auxreport/core/forms/scroll_box.h"
#include "auxreport/designer/designer_types.h"
#include "auxreport/designer/move_run.h"
#include "auxreport/preview/selection.h"
#include "platform/graphics/types.h"

class QPainter;

namespace auxreport {

class TprCustomDesignerPanel;
class TprDesignComponent;
class TprObj;

class TprCustomDesignerBox : public TprScrollBox {
    Q_OBJECT
public:
    explicit TprCustomDesignerBox(TprCustomDesignerPanel* panel);
    ~TprCustomDesignerBox() override;

    TprCustomDesignerPanel* Panel() const { return panel_; }
    TprDesignerMouseState MouseState() const { return state_; }
    // Milliseconds of the slow second click; tests replace it.
    std::function<uint32_t()> TickCount;

    // The handles are an overlay: hiding and showing repaint the area they cover.
    void HideSelection();
    void ShowSelection();
    void BeginUpdate(TprDesignerUpdate& update);
    void EndUpdate(TprDesignerUpdate& update);
    // MoveObject and ResizeComponent given an update record leave what they changed to be told
    // once, by EndUpdate or by this.
    void TellChanges(const TprDesignerUpdate& update);
    void MoveObject(TprDesignComponent* object, int dx, int dy, TprDesignerUpdate* update);
    void ResizeComponent(TprDesignComponent* component, int dTop, int dLeft, int dBottom, int dRight,
                         TprDesignerUpdate* update);
    // Paints the region (box coordinates) into the backing image and shows it.
    void PaintRegion(const QRegion& region);
    void RepaintAll();
    void RepaintSelectedObjects();
    void ScrollIntoView(TprDesignComponent* component);

    // Hit test: what lies under a point of the box.
    enum class THitKind { Nothing, Body, Handle, LinkZone };
    struct THit {
        THitKind Kind = THitKind::Nothing;
        int Handle = -1;
        int LinkKind = -1;
        TprDesignComponent* Component = nullptr;
    };
    THit HitTest(int x, int y) const;
    // Starts defining a link of the kind from the component; the next click on another
    // component ends it.
    void StartLink(TprDesignComponent* component, int linkKind);

    // In-place editing (the panel starts and ends it).
    virtual void StartInplaceEdit(TprObj* object);
    QWidget* InplaceEditor() const { return inplaceEditor_; }
    TprObj* InplaceObject() const { return inplaceObject_; }
    void FreeInplaceEditor();

    // The box's own copy of what it shows (for tests and benchmarks).
    const QImage& BackingImage() const { return backing_; }
    // Objects drawn into it by its last change (a step composed from a move run's kept images
    // draws none).
    int DrawnCount() const { return drawnCount_; }
    // A selection of this many objects or more, when shown, has the images of a run of
    // Ctrl+arrow steps made at once, so that even its first step is composed.
    size_t PreparedRunObjects = 1000;
    // The panel chose a selection: the next frame that shows it, if it is large, makes the
    // images of a run.
    void SelectionChosen();
    // Sets the scroll ranges to the page size.
    void UpdateScrollRanges();

protected:
    virtual void PaintGridInRegion(QPainter& painter, const QRegion& region) { (void)painter, (void)region; }
    virtual void PaintPageBorder(QPainter& painter) { (void)painter; }
    virtual int GetPageDesignWidth() const = 0;
    virtual int GetPageDesignHeight() const = 0;
    // The parameter objects paint with (the text designer's cell font size; 0: their own).
    virtual int GetInplaceEditorParam() const { return 0; }
    // The in-place editor of an object over its rectangle: the object's own.
    virtual QWidget* CreateInplaceEditor(TprObj* object, const QRect& rect);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A component was moved or resized: told now without an update record, else noted in it.
    void Changed(TprDesignerUpdate* update, TprDesignComponent* dragged, TprDesignComponent* resized);
    // The components drawn in the region, in the order they are drawn: the bands, the opaque
    // objects, then the transparent ones.
    std::vector<TprDrawnComponent> DrawOrder(const QRegion& region) const;
    // Draws the region of the page. Given components left out, draws what stays of a move run:
    // all but them, and not the page outline that is drawn over everything.
    void DrawContent(QPainter& painter, const QRegion& region,
                     const std::unordered_set<const TprDesignComponent*>* leftOut = nullptr);
    // A step of a move run: composes the backing image from the run's kept images; false (the
    // image untouched) where that could differ from drawing the step afresh.
    bool PaintMoveStep();
    // Marks the components that move with the selection; false unless they are all memos wholly
    // in the box and drawn after everything that stays.
    bool MarkMoving(std::vector<TprDrawnComponent>& drawn);
    void BuildMoveRun(const std::vector<TprDrawnComponent>& drawn);
    // A large selection newly shown: the images a run of steps moving it needs are made now, so
    // that its first step is composed.
    void PrepareMoveRun();
    // The backing image with the link lines and the handles over it, made within the region in
    // the overlay image.
    const QImage& WithSelection(const QRegion& region);
    // The lines between linked components (box coordinates).
    std::vector<std::pair<QPoint, QPoint>> LinkLines() const;
    // The rectangles of the selected components, in the selection's order.
    std::vector<plat::TRect> SelectedRects() const;
    // Asks for a repaint of the link lines and the handles of the selection's rectangles, in one
    // area.
    void UpdateSelectionArea(const std::vector<plat::TRect>& rects);
    // Hiding and showing the selection whose rectangles are known.
    void HideSelection(const std::vector<plat::TRect>& rects);
    void ShowSelection(const std::vector<plat::TRect>& rects);
    // Moves the object whose rectangle is rect; rect becomes the moved one. False when the
    // object did not move.
    bool MoveObject(TprDesignComponent* object, plat::TRect& rect, int dx, int dy, TprDesignerUpdate* update);
    QRegion FeedbackRegion() const;
    void PaintFeedback(QPainter& painter) const;
    void SetFeedback(const QPoint& point);
    plat::TRect ResizedRect(const QPoint& point) const;
    QPoint DragOffset(const QPoint& point) const;
    bool StuckActive(Qt::KeyboardModifiers modifiers) const;
    void FindStuck(const QPoint& point, int edges);
    QPoint GridPoint(QPoint point) const;
    void UpdateCursor(int x, int y);
    // Changes the viewport's cursor only when it differs.
    void SetBoxCursor(const QCursor& cursor);
    void ReleaseSelectRect(Qt::KeyboardModifiers modifiers, const QPoint& raw);
    void ReleaseInsert(const QPoint& point, QRegion& region);
    void CheckSlowClick(Qt::KeyboardModifiers modifiers, TprDesignerMouseState endedState);
    void CancelMouseOperation();
    // Keyboard.
    bool HandleCommandKey(int key, Qt::KeyboardModifiers modifiers);
    void StepSelection(int key, Qt::KeyboardModifiers modifiers);
    void NavigateSelection(int key);

    TprCustomDesignerPanel* panel_;
    QImage backing_;
    // What the box last showed where the selection was drawn over the backing image.
    QImage overlay_;
    TprSelectionDrawObject selectionDraw_;
    bool selectionShown_ = true;
    TprDesignerMouseState state_ = TprDesignerEnums::msIdle;
    THit down_;
    bool notMoved_ = false;
    bool skipNextDown_ = false;
    bool feedbackShown_ = false;
    QPoint downPoint_, startPoint_, lastPoint_;
    QPoint stuck_;
    uint32_t clickTime_ = 0;
    TprObj* lastClickedObject_ = nullptr;
    QPointer<QWidget> inplaceEditor_;
    TprObj* inplaceObject_ = nullptr;
    QElapsedTimer clock_;
    // The run of Ctrl+arrow steps going on, if any; any repaint but the run's own ends it.
    std::unique_ptr<TprMoveRun> moveRun_;
    // A selection was chosen and no frame has shown it yet.
    bool prepareRun_ = false;
    int keepRun_ = 0;
    int drawnCount_ = 0;
};

} // namespace auxreport
