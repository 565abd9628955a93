// The run of steps that only move the selection (Ctrl with the arrows): each step after the first
// (and the first too, for a large selection whose images were made when it was chosen) composes
// the box's image from kept images, what stays drawn once and the moving memos drawn once over
// each colour of it, at the whole pixels the step moved them by.
#include <QPainter>
#include <algorithm>

#include "auxreport/core/banded/memo.h"
#include "auxreport/core/generation/report_obj.h"
#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/designer/custom_designer_panel.h"

namespace auxreport {

namespace {

// How often a run's images may be made again before its steps are drawn in full.
constexpr int kMaxRebuilds = 8;

} // namespace

bool TprCustomDesignerBox::MarkMoving(std::vector<TprDrawnComponent>& drawn)
{
    TprMoveRun& run = *moveRun_;
    // The selection stays the same through the run: what moves with it is found once.
    if (!run.MovingKnown) {
        run.MovingKnown = true;
        for (TprDesignComponent* c : panel_->SelectedObjects())
            if (c->DsgnAllowDrag()) {
                // A memo fills its rectangle or leaves it see-through, at any place alike; other
                // kinds are drawn afresh.
                if (!qobject_cast<TprMemoObj*>(c)) {
                    run.Moving.clear();
                    break;
                }
                run.Moving.insert(c);
            }
    }
    const QRect box = viewport()->rect();
    size_t marked = 0;
    bool still = true;
    for (TprDrawnComponent& d : drawn) {
        d.Moves = run.Moving.count(d.Component) != 0;
        // What stays must all be drawn before what moves, and what moves not be cut at the edge.
        if (d.Moves ? !box.contains(d.Rect) : !still)
            return false;
        still = !d.Moves;
        marked += d.Moves;
    }
    return marked != 0 && marked == run.Moving.size();
}

void TprCustomDesignerBox::BuildMoveRun(const std::vector<TprDrawnComponent>& drawn)
{
    TprMoveRun& run = *moveRun_;
    const std::unordered_set<const TprDesignComponent*>& moving = run.Moving;
    // Where opaque objects that stay do not cover their whole rectangle, the image shows what the
    // box showed there, as a repaint would leave it.
    run.Still = backing_.copy();
    {
        QPainter painter(&run.Still);
        DrawContent(painter, QRegion(run.Still.rect()), &moving);
    }
    run.Drawn = drawn;
    run.Built = true;
    const int param = GetInplaceEditorParam();
    const QPoint origin(plat::TMovedLayer::kMargin, plat::TMovedLayer::kMargin);
    run.Layers.Build(run.Still, [&](QImage& layer) {
        QPainter painter(&layer);
        for (const TprDrawnComponent& d : drawn)
            if (d.Moves) {
                painter.save();
                static_cast<TprObj*>(d.Component)->DrawDesign(&painter, param, d.Rect.translated(origin));
                ++drawnCount_;
                painter.restore();
            }
    });
}

void TprCustomDesignerBox::SelectionChosen()
{
    // A run of another selection is of no use any more.
    moveRun_.reset();
    prepareRun_ = true;
}

void TprCustomDesignerBox::PrepareMoveRun()
{
    if (!prepareRun_ || moveRun_ || inplaceEditor_ || state_ != TprDesignerEnums::msIdle || panel_->DeletingPage ||
        backing_.size() != viewport()->size())
        return;
    // Once for each selection chosen, whether or not its images can be made.
    prepareRun_ = false;
    if (static_cast<size_t>(panel_->GetSelectedCount()) < PreparedRunObjects)
        return;
    const QPoint scroll(panel_->GetHorzScrollPos(), panel_->GetVertScrollPos());
    moveRun_ = std::make_unique<TprMoveRun>(panel_->SelectedObjects(), scroll, viewport()->size());
    std::vector<TprDrawnComponent> drawn = DrawOrder(QRegion(viewport()->rect()));
    if (!MarkMoving(drawn)) {
        moveRun_.reset();
        return;
    }
    const int drawnBefore = drawnCount_;
    BuildMoveRun(drawn);
    drawnCount_ = drawnBefore;
    // More colours beneath than the layers take: the run's steps are drawn as without it.
    if (!moveRun_->Layers.Built())
        moveRun_.reset();
}

bool TprCustomDesignerBox::PaintMoveStep()
{
    TprMoveRun& run = *moveRun_;
    // A single step is drawn in full: only a run that goes on, or a large selection whose images
    // were made when it was shown, pays for them.
    if ((run.Steps < 2 && !run.Built) || !run.Drawable || panel_->DeletingPage || backing_.size() != viewport()->size())
        return false;
    drawnCount_ = 0;
    std::vector<TprDrawnComponent> drawn = DrawOrder(QRegion(viewport()->rect()));
    if (!MarkMoving(drawn))
        return false;
    QPoint offset;
    if (run.Built && (!run.ShowsAllBut(drawn, offset) || !run.Layers.Reaches(offset))) {
        // Something else than the moving memos' places changed, or they moved past the layers'
        // margin: the images are made again where the memos stand.
        run.Drop();
        ++run.Rebuilds;
    }
    if (!run.Built) {
        if (run.Rebuilds > kMaxRebuilds) {
            run.Drawable = false;
            return false;
        }
        BuildMoveRun(drawn);
        offset = QPoint();
        if (!run.Layers.Built()) {
            // More colours beneath than the layers take: every step is drawn.
            run.Drop();
            run.Drawable = false;
            return false;
        }
    }
    if (!run.Layers.Compose(offset, backing_))
        return false;
    {
        QPainter painter(&backing_);
        painter.setClipRect(backing_.rect());
        PaintPageBorder(painter);
    }
    viewport()->update();
    return true;
}

} // namespace auxreport
