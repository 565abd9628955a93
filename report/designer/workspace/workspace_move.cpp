// The run of steps that only move the selection (Ctrl with the arrows): each step after the first
// makes its frame from kept images, what stays drawn once and what moves drawn once over each
// colour of it, composed at the offset the step moved the objects by; and each change the run
// tells is told as the objects it moved.
#include <QPainter>
#include <algorithm>
#include <cassert>

#include "platform/graphics/canvas.h"
#include "platform/rtl/rounding.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/line_view.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/dmp_page.h"
#include "report/core/model/views/shape_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/designer/workspace/workspace.h"

namespace report {

namespace {

// How often a run's images may be made again before its steps are drawn in full.
constexpr int kMaxRebuilds = 8;
// A run moving at most this share of the drawn objects draws them at every step over the image
// of what stays: cheaper than making their layers, whatever their place in the drawing order.
constexpr size_t kFewMovingShare = 3;
// Pixels past an object's edges that its frame lines and decorations may reach, and the band of
// rows the covering test sorts objects in.
constexpr int kSpill = 4;
constexpr int kRowBand = 64;

} // namespace

QRect TfrxDesignerWorkspace::DrawnExtent(TfrxComponent* c) const
{
    const auto [x, y, x1, y1] = EdgesOf(c, {});
    const QRect edges(QPoint(std::min(x, x1), std::min(y, y1)), QPoint(std::max(x, x1), std::max(y, y1)));
    if (qobject_cast<TfrxBand*>(c)) {
        // The caption is drawn outside the band, above it or at its left.
        const int header = plat::RoundInt(bandHeader_ * scale_) + kSpill;
        return edges.adjusted(-header, -header, header, header);
    }
    if (!DrawsWithinFrame(c))
        return rect();
    const auto* view = static_cast<TfrxView*>(c);
    const int spill = kSpill + 2 * plat::RoundInt(view->Frame()->Width() * scale_ + 0.5);
    return edges.adjusted(-spill, -spill, spill, spill);
}

bool TfrxDesignerWorkspace::DrawsWithinFrame(TfrxComponent* c)
{
    auto* memo = qobject_cast<TfrxCustomMemoView*>(c);
    // Only objects known to draw within their frame: text cut at its edges, no marks at places of
    // their own.
    return qobject_cast<TfrxView*>(c) && !qobject_cast<TfrxCustomLineView*>(c) && (memo ? memo->Clipped : qobject_cast<TfrxShapeView*>(c) != nullptr) &&
           !HasEventMarks(c) && !c->IsFromAncestor();
}

bool TfrxDesignerWorkspace::CutsCleanly(TfrxComponent* c)
{
    // Text objects drawn with fills, unturned text cut at their frame and solid frame lines along
    // their edges: each pixel is the same whether the drawing is cut at an edge or not.
    auto* memo = qobject_cast<TfrxCustomMemoView*>(c);
    if (!memo || !DrawsWithinFrame(c) || memo->Rotation() != 0 || HasHatch(c))
        return false;
    for (const auto side : {TfrxFrame::sLeft, TfrxFrame::sTop, TfrxFrame::sRight, TfrxFrame::sBottom})
        if (memo->Frame()->LineLook(side).Style != TfrxFrameStyles::fsSolid)
            return false;
    return true;
}

bool TfrxDesignerWorkspace::DrawsSmoothedText(TfrxComponent* c)
{
    auto* memo = qobject_cast<TfrxCustomMemoView*>(c);
    return memo && (memo->Memo().GetCount() > 0 || memo->HasDataBinding());
}

QRegion TfrxDesignerWorkspace::CoveredArea(const std::vector<TfrxObjectPlace>& drawn, const std::vector<bool>& moves) const
{
    const auto first = std::find(moves.begin(), moves.end(), true);
    if (first == moves.end())
        return {};
    // The moving objects' pixels, sorted into bands of rows.
    std::vector<std::vector<QRect>> rows;
    QRect bounds;
    auto bandsOf = [](const QRect& r) { return std::pair{std::max(0, r.top() / kRowBand), std::max(0, r.bottom() / kRowBand)}; };
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (!moves[i])
            continue;
        const QRect r = DrawnExtent(drawn[i].Object);
        bounds |= r;
        const auto [top, bottom] = bandsOf(r);
        if (rows.size() <= size_t(bottom))
            rows.resize(size_t(bottom) + 1);
        for (int b = top; b <= bottom; ++b)
            rows[size_t(b)].push_back(r);
    }
    std::vector<QRect> pieces;
    for (size_t i = size_t(first - moves.begin()) + 1; i < drawn.size(); ++i) {
        if (moves[i])
            continue;
        const QRect above = DrawnExtent(drawn[i].Object);
        if (!above.intersects(bounds))
            continue;
        const auto [top, bottom] = bandsOf(above);
        for (int b = top; b <= bottom && size_t(b) < rows.size(); ++b)
            for (const QRect& r : rows[size_t(b)])
                if (above.intersects(r))
                    pieces.push_back(above & r);
    }
    QRect whole;
    for (const QRect& r : pieces)
        whole |= r;
    if (pieces.size() > 64)
        return QRegion(whole);
    QRegion area;
    for (const QRect& r : pieces)
        area += r;
    return area;
}

bool TfrxDesignerWorkspace::RenderFewMoving(const std::vector<TfrxObjectPlace>& drawn, const std::vector<bool>& moves)
{
    TfrxMoveRun& run = *moveRun_;
    if (run.Built && (run.Still.size() != size() || run.Layers.Built() || !run.ShowsAllBut(drawn, moves))) {
        run.Drop();
        ++run.Rebuilds;
    }
    SetMovingSet(drawn, moves);
    if (!run.Built) {
        if (run.Rebuilds > kMaxRebuilds) {
            run.Drawable = false;
            return false;
        }
        KeepStill(drawn, moves);
    }
    DrawMovingOver(run.Still);
    // Where an object drawn later than a moving one may lie over it, the page is drawn again
    // there as a full frame draws it.
    const QRegion covered = CoveredArea(drawn, moves);
    if (!covered.isEmpty()) {
        QPainter painter(&frame_);
        painter.setClipRegion(covered);
        plat::TCanvas canvas(&painter);
        PaintBackground(canvas);
        DrawUnderObjects(canvas);
        drawArea_ = covered;
        drawFilter_ = DrawFilter::Area;
        DrawObjects(canvas);
        drawFilter_ = DrawFilter::All;
        drawArea_ = QRegion();
    }
    FinishFrame(false);
    return true;
}

std::unordered_set<TfrxComponent*> TfrxDesignerWorkspace::MovingObjects() const
{
    std::unordered_set<TfrxComponent*> moving;
    moving.reserve(Selected().size());
    for (TfrxComponent* c : Selected()) {
        if (!IsObjectEntry(c))
            continue;
        moving.insert(c);
        if (!c->Objects().empty())
            for (TfrxComponent* d : c->GetAllObjects())
                moving.insert(d);
    }
    return moving;
}

TfrxObjectList TfrxDesignerWorkspace::DrawnObjects() const
{
    TfrxObjectList drawn;
    drawn.reserve(Objects().size());
    for (TfrxComponent* c : Objects())
        if (c != Page() && IsDrawn(c))
            drawn.push_back(c);
    return drawn;
}

void TfrxDesignerWorkspace::MoveSelectionStep(double dx, double dy)
{
    TKeepRun keep(*this);
    if (!moveRun_) {
        moveRun_ = std::make_unique<TfrxMoveRun>();
        KeepShownPage(*moveRun_);
    }
    if (moveRun_->Steps == 0) {
        // The places the change told last left the objects at, unless a change is still untold.
        moveRun_->TellsMoves = !modified_;
        if (moveRun_->TellsMoves)
            moveRun_->Told = frxPlacesOf(Objects());
    }
    ++moveRun_->Steps;
    for (TfrxComponent* c : Selected())
        if (IsObjectEntry(c)) {
            c->SetLeft(c->Left() + dx);
            c->SetTop(c->Top() + dy);
        }
    modified_ = true;
    NotifyPositionOfSelection();
    ArrangeBands(true);
}

bool TfrxDesignerWorkspace::MovedByTheChange(std::vector<TfrxComponent*>& moved)
{
    moved.clear();
    if (!tellingRun_ || !moveRun_ || !moveRun_->TellsMoves)
        return false;
    std::vector<TfrxObjectPlace> now = frxPlacesOf(Objects());
    const std::vector<TfrxObjectPlace>& before = moveRun_->Told;
    bool onlyMoved = now.size() == before.size();
    for (size_t i = 0; onlyMoved && i < now.size(); ++i) {
        onlyMoved = now[i].SameBut(before[i]);
        if (onlyMoved && !(now[i] == before[i]))
            moved.push_back(now[i].Object);
    }
    moveRun_->Told = std::move(now);
    if (!onlyMoved)
        moved.clear();
    return onlyMoved;
}

bool TfrxDesignerWorkspace::RenderMoveStep()
{
    TfrxMoveRun& run = *moveRun_;
    const bool reportPage = qobject_cast<TfrxReportPage*>(Page()) && !qobject_cast<TfrxDMPPage*>(Page());
    if (!run.Drawable || mouseDown_ || frozen_ || !reportPage)
        return false;
    const TfrxObjectList objects = DrawnObjects();
    const std::unordered_set<TfrxComponent*> moving = MovingObjects();
    const std::vector<TfrxObjectPlace> drawn = frxPlacesOf(objects);
    std::vector<bool> moves(objects.size());
    size_t movingCount = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        moves[i] = moving.count(objects[i]) != 0;
        movingCount += moves[i];
    }
    if (movingCount * kFewMovingShare <= objects.size())
        return RenderFewMoving(drawn, moves);
    // A single step is drawn in full: only a run that goes on pays for its layers (unless the
    // frame that showed the selection made them).
    if (!run.Built && run.Steps < 2)
        return false;
    if (run.Built && (run.Still.size() != size() || !run.ShowsAllBut(drawn, moves))) {
        // Something else than the moving objects' places changed with the step (the bands were
        // stacked again, an object went into another band): the images are made again.
        run.Drop();
        ++run.Rebuilds;
    }
    auto build = [&] {
        if (run.Built && !run.LayersTried && run.Steps >= 2) {
            // What stays was kept from the drag that placed the objects: the layers are made once
            // the run goes on.
            SetMovingSet(drawn, moves);
            BuildLayers(drawn, moves);
        }
        if (run.Built)
            return true;
        if (run.Rebuilds <= kMaxRebuilds && BuildMoveRun(drawn, moves))
            return true;
        run.Drop();
        run.Drawable = false;
        return false;
    };
    if (!build())
        return false;
    if (frame_.size() != size())
        frame_ = QImage(size(), QImage::Format_RGB32);
    QPoint offset;
    bool composed = false;
    if (run.Layers.Built() && LayerOffset(offset)) {
        if (!run.Layers.Reaches(offset)) {
            // Moved past the layers' margin: they are drawn again where the objects stand.
            run.Drop();
            ++run.Rebuilds;
            if (!build())
                return false;
        }
        composed = run.Layers.Built() && LayerOffset(offset) && run.Layers.Compose(offset, frame_, run.CutAtEdges);
    }
    if (!composed) {
        // The objects moved by parts of pixels or to the edge, or could not be layered: what stays
        // is kept and the moving objects are drawn over it, as a full frame draws them after it.
        movingSet_ = moving;
        DrawMovingOver(run.Still);
    } else {
        run.ComposedAt = offset;
    }
    FinishFrame(false);
    run.ComposedAt.reset();
    return true;
}

bool TfrxDesignerWorkspace::RenderPreparedRun()
{
    const bool reportPage = qobject_cast<TfrxReportPage*>(Page()) && !qobject_cast<TfrxDMPPage*>(Page());
    if (moveRun_ || mouseDown_ || frozen_ || !reportPage || Selected().empty() || Selected() == preparedFor_)
        return false;
    preparedFor_ = Selected();
    const TfrxObjectList objects = DrawnObjects();
    const std::unordered_set<TfrxComponent*> moving = MovingObjects();
    std::vector<bool> moves(objects.size());
    size_t movingCount = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        moves[i] = moving.count(objects[i]) != 0;
        movingCount += moves[i];
    }
    if (movingCount * kFewMovingShare <= objects.size() || movingCount < PreparedRunObjects)
        return false;
    // A large selection: the frame showing it is composed from the layers a run of steps moving
    // it needs, made now.
    moveRun_ = std::make_unique<TfrxMoveRun>();
    if (frame_.size() != size())
        frame_ = QImage(size(), QImage::Format_RGB32);
    if (!BuildMoveRun(frxPlacesOf(objects), moves) || !moveRun_->Layers.Compose({}, frame_, moveRun_->CutAtEdges)) {
        moveRun_.reset();
        return false;
    }
    moveRun_->ComposedAt = QPoint();
    FinishFrame(true);
    moveRun_->ComposedAt.reset();
    return true;
}

bool TfrxDesignerWorkspace::BuildMoveRun(const std::vector<TfrxObjectPlace>& drawn, const std::vector<bool>& moves)
{
    // What stays must all be drawn before what moves, as a full frame draws it.
    const auto firstMoving = std::find(moves.begin(), moves.end(), true);
    if (std::find(firstMoving, moves.end(), false) != moves.end())
        return false;
    SetMovingSet(drawn, moves);
    KeepStill(drawn, moves);
    BuildLayers(drawn, moves);
    return true;
}

void TfrxDesignerWorkspace::BuildLayers(const std::vector<TfrxObjectPlace>& drawn, const std::vector<bool>& moves)
{
    TfrxMoveRun& run = *moveRun_;
    assert(run.Built && !run.LayersTried);
    run.LayersTried = true;
    // Objects with marks for their events draw them at places of their own, and hatches are laid
    // from the window's corner, not the object's: those are drawn again at every step.
    bool layered = true;
    for (size_t i = 0; i < drawn.size() && layered; ++i)
        layered = !moves[i] || (!HasEventMarks(drawn[i].Object) && !HasHatch(drawn[i].Object));
    if (!layered)
        return;
    bool mayCover = true;
    for (size_t i = 0; i < drawn.size() && mayCover; ++i)
        mayCover = !moves[i] || !DrawsSmoothedText(drawn[i].Object);
    const QPoint origin(plat::TMovedLayer::kMargin, plat::TMovedLayer::kMargin);
    run.Layers.Build(run.Still, [&](QImage& layer) {
        QPainter painter(&layer);
        plat::TCanvas canvas(&painter);
        drawFilter_ = DrawFilter::Moving;
        drawOrigin_ = origin;
        DrawObjects(canvas);
        drawOrigin_ = {};
        drawFilter_ = DrawFilter::All;
    }, mayCover);
    run.CutAtEdges = true;
    for (size_t i = 0; i < drawn.size(); ++i)
        if (moves[i]) {
            run.Edges.push_back(EdgesOf(drawn[i].Object, origin));
            run.CutAtEdges = run.CutAtEdges && CutsCleanly(drawn[i].Object);
        }
    KeepHandles(origin);
}

void TfrxDesignerWorkspace::KeepHandles(QPoint origin)
{
    TfrxMoveRun& run = *moveRun_;
    // A single object shows handles between its corners too, which do not follow its edges.
    if (SelectedCount() < 2)
        return;
    for (TfrxComponent* c : Selected()) {
        if (!IsObjectEntry(c))
            continue;
        // Every selected object is one whose edges a composed step finds moved by its offset,
        // drawn in the layers where it is drawn in a frame, origin pixels away.
        if (!movingSet_.count(c))
            return;
        TfrxPixelEdges inLayer = EdgesOf(c, origin);
        for (size_t k = 0; k < inLayer.size(); ++k)
            inLayer[k] -= k % 2 ? origin.y() : origin.x();
        if (inLayer != EdgesOf(c, {}))
            return;
    }
    run.Handles = HandleSquares();
    run.HandlesOf = Selected();
    run.HandlesMarked = BottomRightObject();
}

bool TfrxDesignerWorkspace::MovedHandles(std::vector<plat::TCanvas::TXorRect>& squares) const
{
    if (!moveRun_ || !moveRun_->ComposedAt || moveRun_->HandlesOf.empty())
        return false;
    const TfrxMoveRun& run = *moveRun_;
    // The selection is the one kept, and the object whose handle is marked is still the one at the
    // bottom right (the objects moved by the same pixels, not by the same amounts).
    if (run.HandlesOf != Selected() || run.HandlesMarked != BottomRightObject())
        return false;
    const QPoint offset = *run.ComposedAt;
    squares = run.Handles;
    for (plat::TCanvas::TXorRect& s : squares) {
        s.Rect.Left += offset.x();
        s.Rect.Right += offset.x();
        s.Rect.Top += offset.y();
        s.Rect.Bottom += offset.y();
    }
    return true;
}

void TfrxDesignerWorkspace::SetMovingSet(const std::vector<TfrxObjectPlace>& drawn, const std::vector<bool>& moves)
{
    movingSet_.clear();
    for (size_t i = 0; i < drawn.size(); ++i)
        if (moves[i])
            movingSet_.insert(drawn[i].Object);
}

// The frame becomes the image of what stays with the moving objects drawn over it.
void TfrxDesignerWorkspace::DrawMovingOver(const QImage& still)
{
    frame_ = still;
    QPainter painter(&frame_);
    plat::TCanvas canvas(&painter);
    drawFilter_ = DrawFilter::Moving;
    DrawObjects(canvas);
    drawFilter_ = DrawFilter::All;
}

void TfrxDesignerWorkspace::KeepStill(const std::vector<TfrxObjectPlace>& drawn, const std::vector<bool>& moves)
{
    TfrxMoveRun& run = *moveRun_;
    // The page shown before the run began, where the moving objects stood drawn again without
    // them, when nothing else has changed since.
    const bool fromBefore =
        !run.Before.isNull() && run.Before.size() == size() && frxSameButMoved(run.BeforePlaces, drawn, moves);
    run.Still = fromBefore ? run.Before : QImage(size(), QImage::Format_RGB32);
    {
        QPainter painter(&run.Still);
        if (fromBefore)
            painter.setClipRegion(run.BeforeArea);
        plat::TCanvas canvas(&painter);
        PaintBackground(canvas);
        drawFilter_ = fromBefore ? DrawFilter::StillArea : DrawFilter::Still;
        drawArea_ = run.BeforeArea;
        DrawUnderObjects(canvas);
        DrawObjects(canvas);
        drawFilter_ = DrawFilter::All;
        drawArea_ = QRegion();
    }
    run.Before = QImage();
    run.BeforePlaces.clear();
    run.Drawn = drawn;
    run.Moves = moves;
    run.Built = true;
}

void TfrxDesignerWorkspace::KeepShownPage(TfrxMoveRun& run) const
{
    if (!frameValid_ || !bareValid_ || bare_.size() != size())
        return;
    const TfrxObjectList objects = DrawnObjects();
    const std::unordered_set<TfrxComponent*> moving = MovingObjects();
    std::vector<QRect> pieces;
    QRect bounds;
    for (TfrxComponent* c : objects) {
        if (!moving.count(c))
            continue;
        if (!qobject_cast<TfrxBand*>(c) && !DrawsWithinFrame(c))
            return; // drawn who knows where: what stays is drawn whole
        const QRect r = DrawnExtent(c);
        pieces.push_back(r);
        bounds |= r;
    }
    run.Before = bare_;
    run.BeforePlaces = frxPlacesOf(objects);
    if (pieces.size() > 64) {
        run.BeforeArea = QRegion(bounds);
        return;
    }
    for (const QRect& r : pieces)
        run.BeforeArea += r;
}

void TfrxDesignerWorkspace::KeepPageUnderPaste()
{
    underPaste_ = QImage();
    underPastePlaces_.clear();
    if (!frameValid_ || !bareValid_ || bare_.size() != size() || frozen_)
        return;
    underPaste_ = bare_;
    underPastePlaces_ = frxPlacesOf(DrawnObjects());
    underPasteScale_ = scale_;
}

bool TfrxDesignerWorkspace::PageUnderPasteServes(const std::vector<TfrxObjectPlace>& drawn,
                                                 const std::vector<bool>& moves) const
{
    if (underPaste_.isNull() || underPaste_.size() != size() || underPasteScale_ != scale_)
        return false;
    size_t kept = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (moves[i])
            continue;
        if (kept == underPastePlaces_.size() || !(drawn[i] == underPastePlaces_[kept]))
            return false;
        ++kept;
    }
    return kept == underPastePlaces_.size();
}

bool TfrxDesignerWorkspace::LayerOffset(QPoint& offset) const
{
    const TfrxMoveRun& run = *moveRun_;
    const int margin = plat::TMovedLayer::kMargin;
    size_t k = 0;
    bool first = true;
    for (size_t i = 0; i < run.Drawn.size(); ++i) {
        if (!run.Moves[i])
            continue;
        const TfrxPixelEdges now = EdgesOf(run.Drawn[i].Object, {}), then = run.Edges[k++];
        const QPoint left(now[0] - (then[0] - margin), now[1] - (then[1] - margin));
        const QPoint right(now[2] - (then[2] - margin), now[3] - (then[3] - margin));
        if (left != right || (!first && left != offset))
            return false;
        offset = left;
        first = false;
    }
    return true;
}

} // namespace report
