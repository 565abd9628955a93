#include "report/designer/workspace/workspace.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScrollArea>
#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/rtl/rounding.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/line_view.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/designer/workspace/inplace_memo.h"

namespace report {

namespace {

constexpr double kCaptionOf[] = {16, 18.89765, 19.2, 16, 17, 0};

bool IsLine(const TfrxComponent* c) { return qobject_cast<const TfrxCustomLineView*>(c) != nullptr; }

bool IsDiagonalLine(const TfrxComponent* c)
{
    return qobject_cast<const TfrxLineView*>(c) && c->Width() != 0 && c->Height() != 0;
}

TfrxFloatRect Normalized(double l, double t, double r, double b)
{
    return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

bool Remove(TfrxObjectList& list, TfrxComponent* c)
{
    auto it = std::find(list.begin(), list.end(), c);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

bool Contains(const TfrxObjectList& list, const TfrxComponent* c)
{
    return std::find(list.begin(), list.end(), c) != list.end();
}

// Removes the first entry of each of the objects from the list, in one pass.
void RemoveFirstOfEach(TfrxObjectList& list, const std::unordered_set<const TfrxComponent*>& objects)
{
    std::unordered_set<const TfrxComponent*> removed;
    std::erase_if(list, [&](TfrxComponent* c) { return objects.count(c) && removed.insert(c).second; });
}

} // namespace

double TfrxDesignerWorkspace::Round8(double v)
{
    return std::nearbyint(v * 100000000.0) / 100000000.0;
}

TfrxDesignerWorkspace::TfrxDesignerWorkspace(TfrxWorkspaceHost& host, QWidget* parent)
    : QWidget(parent), host_(host)
{
    setObjectName("Workspace");
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    paper_ = new TMarginsPanel(this, parent);
    paper_->lower();
    inplace_ = new TInplaceMemo(this);
}

TfrxDesignerWorkspace::~TfrxDesignerWorkspace()
{
    destroying_ = true;
}

// --- settings of the designer window -------------------------------------------------------------

void TfrxDesignerWorkspace::SetZoom(double scale)
{
    scale_ = scale;
    const int w = plat::RoundInt(pageWidth_ * scale);
    const int h = plat::RoundInt(pageHeight_ * scale);
    paper_->resize(w, h);
    move(plat::RoundInt(margins_[0] * scale) + paper_->x(), plat::RoundInt(margins_[1] * scale) + paper_->y());
    // One pixel past the printable area, so the paper's dotted margin frame sits beside it, but
    // never past the paper (a page without margins).
    const int left = plat::RoundInt(margins_[0] * scale), top = plat::RoundInt(margins_[1] * scale);
    resize(std::max(std::min(w - plat::RoundInt((margins_[0] + margins_[2] - 1) * scale), w - left), 1),
           std::max(std::min(h - plat::RoundInt((margins_[1] + margins_[3] - 1) * scale), h - top), 1));
    paper_->update();
    InvalidateAll();
}

void TfrxDesignerWorkspace::SetPageArea(int width, int height, int leftMargin, int topMargin, int rightMargin,
                                        int bottomMargin)
{
    pageWidth_ = width;
    pageHeight_ = height;
    margins_[0] = leftMargin;
    margins_[1] = topMargin;
    margins_[2] = rightMargin;
    margins_[3] = bottomMargin;
    SetZoom(scale_);
    ArrangeBands(true);
}

void TfrxDesignerWorkspace::SetPaperOrigin(QPoint origin)
{
    paper_->move(origin);
}

void TfrxDesignerWorkspace::SetPaperColor(plat::TColor color)
{
    backColor_ = color;
    paper_->SetColor(color);
    InvalidateAll();
}

void TfrxDesignerWorkspace::SetGridKind(int kind)
{
    gridKind_ = std::clamp(kind, 0, 5);
    if (gridKind_ != 5)
        bandHeader_ = kCaptionOf[gridKind_];
    if (!showBandCaptions_)
        bandHeader_ = 0;
    if (!Selected().empty())
        MouseMove(Qt::NoButton, Qt::NoModifier, 0, 0);
    ArrangeBands(true);
    InvalidateAll();
}

void TfrxDesignerWorkspace::SetShowBandCaptions(bool on)
{
    showBandCaptions_ = on;
    bandHeader_ = on ? (gridKind_ == 5 ? kCaptionOf[1] : kCaptionOf[gridKind_]) : 0;
    ArrangeBands(true);
    InvalidateAll();
}

void TfrxDesignerWorkspace::SetShowGrid(bool on)
{
    showGrid_ = on;
    InvalidateAll();
}

void TfrxDesignerWorkspace::Freeze()
{
    frozen_ = true;
    ForgetObjects();
    InvalidateAll();
}

void TfrxDesignerWorkspace::ForgetObjects()
{
    insertState_ = 0;
    insertion_ = TfrxInsertion{};
    mode_ = dmNone;
    mouseDown_ = false;
    pasteDrag_ = false;
    resizedBand_ = nullptr;
    selectionAtDown_.clear();
    if (inplace_)
        LetGoOfInplaceEditor();
    moveRun_.reset();
    tellingRun_ = false;
    shownAtTelling_ = false;
    shownPlaces_.clear();
    shownSelection_.clear();
    movingSet_.clear();
    stillValid_ = false;
    dragBare_ = QImage();
    dragBarePlaces_.clear();
    stillDrawn_.clear();
    stillMoves_.clear();
    dragEnded_ = false;
    frameValid_ = false;
    bareValid_ = false;
    bare_ = QImage();
    preparedFor_.clear();
    underPaste_ = QImage();
    underPastePlaces_.clear();
}

void TfrxDesignerWorkspace::Unfreeze()
{
    // Without a page a click would select nothing but "the page": a missing one.
    assert(Page());
    frozen_ = false;
    // Whatever the window loaded is edited here: the restrictions of every object hold.
    for (TfrxComponent* c : Objects())
        c->SetIsDesigning(true);
    InvalidateAll();
}

void TfrxDesignerWorkspace::RefreshSelection()
{
    InvalidateAll();
    NotifyPosition(SelectedCount() ? SelectionBounds() : TfrxFloatRect{});
}

void TfrxDesignerWorkspace::GroupSelection()
{
    for (TfrxComponent* c : Selected())
        c->SetGroupIndex(0);
    int index = 1;
    for (;;) {
        const bool used = std::any_of(Objects().begin(), Objects().end(),
                                      [index](TfrxComponent* c) { return c->GroupIndex() == index; });
        if (!used)
            break;
        ++index;
    }
    for (TfrxComponent* c : Selected())
        if (IsObjectEntry(c))
            c->SetGroupIndex(index);
}

void TfrxDesignerWorkspace::UngroupSelection()
{
    for (TfrxComponent* c : Selected())
        if (IsObjectEntry(c))
            c->SetGroupIndex(0);
}

void TfrxDesignerWorkspace::BeginInsertion(const QMetaObject* componentClass, double width, double height,
                                           uint16_t flags)
{
    insertion_.ComponentClass = componentClass;
    insertion_.Width = insertion_.DefaultWidth = width;
    insertion_.Height = insertion_.DefaultHeight = height;
    insertion_.Flags = flags;
    insertState_ = 1;
    if (!componentClass) {
        insertState_ = 0;
        mode_ = dmNone;
        setCursor(Qt::ArrowCursor);
    } else if (componentClass->inherits(&TfrxCustomLineView::staticMetaObject)) {
        setCursor(Qt::CrossCursor);
        mode_ = dmInsertLine;
        const double half = gridKind_ == 4 ? 0.5 : 1;
        insertion_.Left = -GridX * half;
        insertion_.Top = -GridY * half;
    } else {
        setCursor(Qt::CrossCursor);
        mode_ = dmInsertObject;
        insertion_.Left = -1000 * GridX;
        insertion_.Top = -1000 * GridY;
    }
    Redraw();
}

// --- selection -------------------------------------------------------------------------------------

TfrxFloatRect TfrxDesignerWorkspace::AbsBounds(TfrxComponent* c)
{
    const double l = c->AbsLeft(), t = c->AbsTop();
    return Normalized(l, t, l + c->Width(), t + c->Height());
}

bool TfrxDesignerWorkspace::IsDrawn(TfrxComponent* c)
{
    return qobject_cast<TfrxReportComponent*>(c) != nullptr;
}

int TfrxDesignerWorkspace::SelectedCount() const
{
    const TfrxObjectList& sel = Selected();
    if (sel.size() == 1 && (sel[0] == Page() || qobject_cast<TfrxReport*>(sel[0])))
        return 0;
    return static_cast<int>(sel.size());
}

bool TfrxDesignerWorkspace::Selects(TfrxComponent* c) const
{
    return c != Page() && IsDrawn(c) && Contains(Selected(), c);
}

std::unordered_set<const TfrxComponent*> TfrxDesignerWorkspace::SelectionSet() const
{
    return {Selected().begin(), Selected().end()};
}

void TfrxDesignerWorkspace::SelectOnly(TfrxComponent* c)
{
    Selected().clear();
    Selected().push_back(c);
}

TfrxFloatRect TfrxDesignerWorkspace::SelectionBounds() const
{
    const int count = SelectedCount();
    if (count == 0)
        return {};
    if (count == 1) {
        TfrxComponent* c = Selected()[0];
        return {c->Left(), c->Top(), c->Width(), c->Height()};
    }
    double l = 1e10, t = 1e10, r = -1e10, b = -1e10;
    for (TfrxComponent* c : Selected()) {
        const TfrxFloatRect n = AbsBounds(c);
        l = std::min(l, n.Left);
        t = std::min(t, n.Top);
        r = std::max(r, n.Right);
        b = std::max(b, n.Bottom);
    }
    return {l, t, r - l, b - t};
}

TfrxComponent* TfrxDesignerWorkspace::BottomRightObject() const
{
    TfrxComponent* best = nullptr;
    double right = -1e10, bottom = -1e10;
    for (TfrxComponent* c : Selected()) {
        if (!IsObjectEntry(c))
            continue;
        const double r = c->AbsLeft() + c->Width();
        const double b = c->AbsTop() + c->Height();
        if (r > right || (r == right && b > bottom)) {
            best = c;
            right = r;
            bottom = b;
        }
    }
    return best;
}

void TfrxDesignerWorkspace::SelectionChanged()
{
    TfrxObjectList& sel = Selected();
    std::unordered_set<const TfrxComponent*> selected;
    std::unordered_set<int> groups;
    for (size_t i = 0; i < sel.size(); ++i) {
        const int group = sel[i]->GroupIndex();
        // A group's objects are all in the selection once one of them brought them.
        if (!IsDrawn(sel[i]) || group == 0 || !groups.insert(group).second)
            continue;
        if (selected.empty())
            selected = SelectionSet();
        for (TfrxComponent* c : Objects())
            if (c->GroupIndex() == group && IsDrawn(c) && selected.insert(c).second)
                sel.push_back(c);
    }
    host_.NotifySelectionChanged(this);
    Redraw();
}

void TfrxDesignerWorkspace::MarkModified()
{
    moveRun_.reset();
    modified_ = true;
}

void TfrxDesignerWorkspace::FlushModified()
{
    if (!modified_)
        return;
    modified_ = false;
    if (!moveRun_) {
        host_.NotifyModified(this);
        return;
    }
    // The change is the move run's own (anything else would have ended the run): the window may
    // ask what it moved, and its redraw leaves the run be.
    TKeepRun keep(*this);
    tellingRun_ = true;
    shownAtTelling_ = frameValid_;
    if (shownAtTelling_) {
        shownPlaces_ = frxPlacesOf(Objects());
        shownSelection_ = Selected();
    }
    const auto told = qScopeGuard([this] {
        tellingRun_ = false;
        shownAtTelling_ = false;
    });
    host_.NotifyModified(this);
}

void TfrxDesignerWorkspace::RedrawToldChange()
{
    const bool stillShown = tellingRun_ && shownAtTelling_ && frameValid_ && Selected() == shownSelection_ &&
                            frxPlacesOf(Objects()) == shownPlaces_;
    if (!stillShown)
        Redraw();
}

void TfrxDesignerWorkspace::NotifyPosition(const TfrxFloatRect& r)
{
    host_.PositionChanged(this, r);
}

void TfrxDesignerWorkspace::NotifyPositionOfSelection()
{
    NotifyPosition(SelectionBounds());
}

void TfrxDesignerWorkspace::EditSelection()
{
    if (Selected().size() == 1)
        host_.EditRequested(this);
}

void TfrxDesignerWorkspace::DeleteSelection()
{
    // Without a page (the Code tab) the selection is none of the workspace's to delete.
    if (!Page() || SelectedCount() == 0)
        return;
    TfrxObjectList& sel = Selected();
    // An object of the ancestor report cannot go: nothing is deleted then, so the report and
    // its undo history stay as they were.
    for (TfrxComponent* c : sel) {
        if (!(c->Restrictions() & TfrxComponent::rfDontDelete) && c->IsFromAncestor()) {
            host_.ShowError("Could not delete " + c->Name() + ", it was introduced in the ancestor report");
            return;
        }
    }
    TfrxObjectList doomed;
    for (TfrxComponent* c : sel)
        if (c != Page() && IsDrawn(c) && !(c->Restrictions() & TfrxComponent::rfDontDelete))
            doomed.push_back(c);
    // An object goes with its parent: only the topmost of the doomed are freed.
    const std::unordered_set<const TfrxComponent*> doomedSet(doomed.begin(), doomed.end());
    TfrxObjectList roots;
    std::unordered_set<const TfrxComponent*> gone;
    for (TfrxComponent* c : doomed) {
        bool underDoomed = false;
        for (TfrxComponent* p = c->Parent(); p && !underDoomed; p = p->Parent())
            underDoomed = doomedSet.count(p) != 0;
        if (!underDoomed && gone.insert(c).second)
            roots.push_back(c);
    }
    // The lists let go of everything that goes, as removing each of them once would.
    for (TfrxComponent* c : roots)
        for (TfrxComponent* g : c->GetAllObjects())
            gone.insert(g);
    RemoveFirstOfEach(sel, gone);
    RemoveFirstOfEach(Objects(), gone);
    ForgetGone(gone);
    // The last first, as a parent frees its objects: each then leaves its parent's list at its
    // end, where the list is searched from, instead of the whole list being searched and moved up
    // for each one of thousands.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        delete *it;
    if (sel.empty())
        sel.push_back(Page());
    ArrangeBands(true);
    MarkModified();
    FlushModified();
    SelectionChanged();
    InvalidateAll();
}

void TfrxDesignerWorkspace::LetGoOfInplaceEditor()
{
    inplaceTarget_ = nullptr;
    inplace_->SetMemo(nullptr);
    inplace_->hide();
}

void TfrxDesignerWorkspace::ForgetGone(const std::unordered_set<const TfrxComponent*>& gone)
{
    // The mouse offers nothing there any more until it moves.
    const auto withdraw = [this](TfrxWorkspaceMode offer) {
        if (mode_ != offer)
            return;
        mode_ = dmNone;
        setCursor(Qt::ArrowCursor);
    };
    if (gone.count(inplaceTarget_) || gone.count(inplace_->Memo())) {
        LetGoOfInplaceEditor();
        withdraw(dmInplaceEdit);
    }
    if (gone.count(resizedBand_)) {
        resizedBand_ = nullptr;
        withdraw(dmSizeBand);
    }
    std::erase_if(selectionAtDown_, [&gone](TfrxComponent* c) { return gone.count(c) != 0; });
}

// --- hit tests -------------------------------------------------------------------------------------

bool TfrxDesignerWorkspace::ObjectHit(TfrxComponent* c, double x, double y) const
{
    const double l = c->AbsLeft(), t = c->AbsTop(), w = c->Width(), h = c->Height();
    if (IsDiagonalLine(c)) {
        const TfrxFloatRect r = Normalized(l, t, l + w, t + h);
        if (x < r.Left - 5 || x > r.Right + 5 || y < r.Top - 5 || y > r.Bottom + 5)
            return false;
        const double k = h / w;
        return std::abs(k * (x - l) - (y - t)) * std::cos(std::atan(k)) < 5;
    }
    TfrxFloatRect r = Normalized(l, t, l + w, t + h);
    if (w == 0) {
        r.Left -= 4;
        r.Right += 4;
    } else if (h == 0) {
        r.Top -= 4;
        r.Bottom += 4;
    }
    if (auto* band = qobject_cast<TfrxBand*>(c)) {
        if (band->Vertical())
            r.Left -= bandHeader_;
        else
            r.Top -= bandHeader_;
    }
    return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
}

bool TfrxDesignerWorkspace::HoverHit(TfrxComponent* c, double x, double y) const
{
    TfrxFloatRect r = AbsBounds(c);
    if (c->Width() == 0) {
        r.Left -= 4;
        r.Right += 4;
    } else {
        r.Top -= 4;
        r.Bottom += 4;
    }
    return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
}

bool TfrxDesignerWorkspace::HandleHit(double hx, double hy, double x, double y) const
{
    return x >= hx - 2 && x <= hx + 3 && y >= hy - 2 && y <= hy + 3;
}

TfrxFloatPoint TfrxDesignerWorkspace::HandlePoint(TfrxComponent* c, int handle) const
{
    const double l = c->AbsLeft(), t = c->AbsTop(), w = c->Width(), h = c->Height();
    switch (handle) {
    case 1:
        return {l, t};
    case 2:
        return {l + w, t + h};
    case 3:
        return {l + w, t};
    case 4:
        return {l, t + h};
    case 5:
        return {l + w, t + h / 2};
    case 6:
        return {l, t + h / 2};
    case 7:
        return {l + w / 2, t};
    default:
        return {l + w / 2, t + h};
    }
}

bool TfrxDesignerWorkspace::RubberTakes(TfrxComponent* c, const TfrxFloatRect& r) const
{
    const double l = c->AbsLeft(), t = c->AbsTop(), w = c->Width(), h = c->Height();
    const TfrxFloatRect n = Normalized(l, t, l + w, t + h);
    const bool meets = n.Left <= r.Right && n.Right >= r.Left && n.Top <= r.Bottom && n.Bottom >= r.Top;
    if (!meets || !IsDiagonalLine(c))
        return meets;
    // The line passes through the band when the band's corners are not all on one side of it.
    auto side = [&](double x, double y) { return (x - l) * h - (y - t) * w; };
    const double s[4] = {side(r.Left, r.Top), side(r.Right, r.Top), side(r.Left, r.Bottom), side(r.Right, r.Bottom)};
    const bool allAbove = std::all_of(std::begin(s), std::end(s), [](double v) { return v > 0; });
    const bool allBelow = std::all_of(std::begin(s), std::end(s), [](double v) { return v < 0; });
    return !allAbove && !allBelow;
}

// --- drag steps ----------------------------------------------------------------------------------

bool TfrxDesignerWorkspace::SnapStep(double& dx, double& dy, Qt::KeyboardModifiers shift)
{
    if (AlignToGrid != ShiftAlt(shift)) {
        if (std::abs(dx) < GridX && std::abs(dy) < GridY)
            return false;
        dx = std::trunc(dx / GridX) * GridX;
        dy = std::trunc(dy / GridY) * GridY;
    }
    if (dx == 0 && dy == 0)
        return false;
    bool cancel = false;
    AdjustDrag(dx, dy, cancel);
    return !cancel;
}

void TfrxDesignerWorkspace::DragMove(double dx, double dy, Qt::KeyboardModifiers)
{
    TfrxObjectList& sel = Selected();
    if (sel.size() == 1) {
        if (auto* band = qobject_cast<TfrxBand*>(sel[0]); band && band->Vertical()) {
            if (firstMoveStep_) {
                const double from = band->Left() - 0.0001, to = band->Left() + band->Width() + 0.0001;
                std::unordered_set<const TfrxComponent*> selected = SelectionSet();
                for (TfrxComponent* c : Objects())
                    if (qobject_cast<TfrxView*>(c) && c->AbsLeft() >= from && c->AbsLeft() <= to &&
                        selected.insert(c).second)
                        sel.push_back(c);
                stillValid_ = false;
            }
            dy = 0;
        }
    }
    firstMoveStep_ = false;
    const std::unordered_set<const TfrxComponent*> selected = SelectionSet();
    for (TfrxComponent* c : sel) {
        if (!IsObjectEntry(c))
            continue;
        c->SetLeft(c->Left() + dx);
        if (c->Parent() && selected.count(c->Parent()))
            continue;
        const double top = c->Top() + dy;
        if (c->IsFromAncestor() && qobject_cast<TfrxView*>(c) && c->Parent() &&
            (top < -0.0001 || top > c->Parent()->Height()))
            continue;
        c->SetTop(top);
    }
}

void TfrxDesignerWorkspace::DragSize(double dx, double dy)
{
    TfrxComponent* c = Selected().empty() ? nullptr : Selected()[0];
    if (!c || !Selects(c))
        return;
    const TfrxFloatRect before{c->Left(), c->Top(), c->Width(), c->Height()};
    auto moveLeft = [&] { c->SetLeft(c->Left() + dx); c->SetWidth(c->Width() - dx); };
    auto moveTop = [&] { c->SetTop(c->Top() + dy); c->SetHeight(c->Height() - dy); };
    auto growWidth = [&] { c->SetWidth(c->Width() + dx); };
    auto growHeight = [&] { c->SetHeight(c->Height() + dy); };
    switch (handle_) {
    case 1: case 9: moveLeft(); moveTop(); break;
    case 2: case 10: growWidth(); growHeight(); break;
    case 3: moveTop(); growWidth(); break;
    case 4: moveLeft(); growHeight(); break;
    case 5: growWidth(); break;
    case 6: moveLeft(); break;
    case 7: moveTop(); break;
    case 8: growHeight(); break;
    default: return;
    }
    if (!IsDiagonalLine(c)) {
        const bool negW = c->Width() < 0, negH = c->Height() < 0;
        static constexpr int kDiag[] = {0, 2, 1, 4, 3, 5, 6, 7, 8};
        static constexpr int kHorz[] = {0, 3, 4, 1, 2, 6, 5, 7, 8};
        static constexpr int kVert[] = {0, 4, 3, 2, 1, 5, 6, 8, 7};
        if (handle_ >= 1 && handle_ <= 8) {
            if (negW && negH)
                handle_ = kDiag[handle_];
            else if (negW)
                handle_ = kHorz[handle_];
            else if (negH)
                handle_ = kVert[handle_];
        }
        if (negW) {
            c->SetLeft(c->Left() + c->Width());
            c->SetWidth(-c->Width());
        }
        if (negH) {
            c->SetTop(c->Top() + c->Height());
            c->SetHeight(-c->Height());
        }
        static const Qt::CursorShape kCursor[] = {Qt::ArrowCursor,    Qt::SizeFDiagCursor, Qt::SizeFDiagCursor,
                                                  Qt::SizeBDiagCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
                                                  Qt::SizeHorCursor,  Qt::SizeVerCursor,   Qt::SizeVerCursor};
        if (handle_ <= 8)
            setCursor(kCursor[handle_]);
    }
    if (c->Left() < 0)
        c->SetLeft(0);
    if (c->IsFromAncestor() && qobject_cast<TfrxView*>(c) && c->Parent() &&
        (c->Top() < -0.0001 || c->Top() > c->Parent()->Height()))
        c->SetBounds(before.Left, before.Top, before.Right, before.Bottom);
    if (auto* band = qobject_cast<TfrxBand*>(c)) {
        if (handle_ == 1 || handle_ == 3 || handle_ == 7)
            for (TfrxComponent* child : band->Objects())
                child->SetTop(child->Top() - dy);
        FitBandToChildren(band);
        ArrangeBands(true);
    }
}

void TfrxDesignerWorkspace::DragBandEdge(double dx, double dy)
{
    if (!resizedBand_)
        return;
    if (resizedBand_->Vertical())
        resizedBand_->SetWidth(resizedBand_->Width() + dx);
    else
        resizedBand_->SetHeight(resizedBand_->Height() + dy);
    FitBandToChildren(resizedBand_);
    ArrangeBands(true);
}

void TfrxDesignerWorkspace::DragScale(double dx, double dy)
{
    if (scaleRect_.Right + dx - scaleRect_.Left >= 0)
        scaleRect_.Right += dx;
    if (scaleRect_.Bottom + dy - scaleRect_.Top >= 0)
        scaleRect_.Bottom += dy;
    const double startW = scaleRectStart_.Right - scaleRectStart_.Left;
    const double startH = scaleRectStart_.Bottom - scaleRectStart_.Top;
    const double kx = startW > 0 ? (scaleRect_.Right - scaleRect_.Left) / startW : 1;
    const double ky = startH > 0 ? (scaleRect_.Bottom - scaleRect_.Top) / startH : 1;
    const TfrxObjectList& sel = Selected();
    for (size_t i = 0; i < sel.size() && i < scaleStart_.size(); ++i) {
        TfrxComponent* c = sel[i];
        const TfrxFloatRect& r = scaleStart_[i];
        double left = (r.Left - scaleRectStart_.Left) * kx + scaleRectStart_.Left;
        double top = (r.Top - scaleRectStart_.Top) * ky + scaleRectStart_.Top;
        if (c->Parent() && c->Parent() != Page()) {
            left -= c->Parent()->AbsLeft();
            top -= c->Parent()->AbsTop();
        }
        c->SetBounds(left, top, r.Right * kx, r.Bottom * ky);
    }
}

void TfrxDesignerWorkspace::FitBandToChildren(TfrxBand* band)
{
    double low = 0, high = 0;
    bool any = false;
    for (TfrxComponent* c : band->Objects()) {
        if (auto* v = qobject_cast<TfrxView*>(c); v && (v->Align() == TfrxView::baBottom || v->Align() == TfrxView::baClient))
            continue;
        low = std::min(low, c->Top());
        high = std::max(high, c->Top() + c->Height());
        any = true;
    }
    if (!any)
        return;
    if (band->Height() < high - low)
        band->SetHeight(high - low);
    if (low < 0)
        for (TfrxComponent* c : band->Objects())
            c->SetTop(c->Top() - low);
}

// --- mouse ---------------------------------------------------------------------------------------

void TfrxDesignerWorkspace::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (frozen_ || mouseDown_ || (button != Qt::LeftButton && button != Qt::RightButton))
        return;
    if (ignoreNextMouseDown_) {
        ignoreNextMouseDown_ = false;
        return;
    }
    if (inplace_->isVisible())
        EndEdit(true);
    const TfrxObjectList before = Selected();
    if (qobject_cast<TfrxReportPage*>(Page())) {
        QWidget* box = parentWidget();
        while (box && !qobject_cast<QScrollArea*>(box))
            box = box->parentWidget();
        if (box)
            box->setFocus();
    }
    mouseDown_ = true;
    lastX_ = x / scale_;
    lastY_ = y / scale_;
    const double px = lastX_, py = lastY_;
    bool examined = false;
    auto startRubber = [&] {
        SelectOnly(Page());
        mode_ = dmSelectionRect;
        rubber_ = {double(x), double(y), double(x), double(y)};
    };
    if (mode_ == dmNone && (shift & Qt::ControlModifier)) {
        startRubber();
        examined = true;
    }
    if (mode_ == dmNone) {
        examined = true;
        TfrxComponent* target = nullptr;
        for (auto it = Objects().rbegin(); it != Objects().rend() && !target; ++it)
            if (IsDrawn(*it) && *it != Page() && ObjectHit(*it, px, py))
                target = *it;
        if (!target) {
            startRubber();
        } else {
            TfrxObjectList& sel = Selected();
            Remove(sel, Page());
            if (shift & Qt::ShiftModifier) {
                if (!Remove(sel, target))
                    sel.push_back(target);
            } else if (!Contains(sel, target)) {
                sel.clear();
                sel.push_back(target);
            }
            if (!sel.empty()) {
                mode_ = dmMove;
            } else {
                sel.push_back(Page());
                mode_ = dmNone;
            }
        }
    }
    if (mode_ == dmMove && Selected().size() == 1 && qobject_cast<TfrxBand*>(Selected()[0]) &&
        (shift & Qt::AltModifier))
        ArrangeBands(false);
    if (mode_ == dmScale) {
        const TfrxFloatRect b = SelectionBounds();
        scaleRect_ = scaleRectStart_ = {b.Left, b.Top, b.Left + b.Right, b.Top + b.Bottom};
        scaleStart_.clear();
        for (TfrxComponent* c : Selected())
            scaleStart_.push_back({c->AbsLeft(), c->AbsTop(), c->Width(), c->Height()});
    }
    if (mode_ == dmInsertLine || mode_ == dmInsertObject) {
        insertion_.Width = 0;
        insertion_.Height = 0;
    }
    if (examined) {
        if (Selected() == before)
            Redraw();
        else
            SelectionChanged();
    }
    if (button == Qt::RightButton) {
        mode_ = dmNone;
        mouseDown_ = false;
        Redraw();
        if (OnPopup)
            OnPopup(mapToGlobal(QPoint(x, y)));
        return;
    }
    if (mode_ == dmMove) {
        savedAligns_.clear();
        for (TfrxComponent* c : Selected())
            if (auto* v = qobject_cast<TfrxView*>(c)) {
                savedAligns_.push_back(v->Align());
                v->SetAlign(TfrxView::baNone);
            }
        firstMoveStep_ = true;
        stillValid_ = false;
    }
    selectionAtDown_ = before;
}

void TfrxDesignerWorkspace::HoverCheck(Qt::KeyboardModifiers shift, double x, double y)
{
    const int count = SelectedCount();
    if (count == 1) {
        TfrxComponent* c = Selected()[0];
        mode_ = dmSize;
        handle_ = 0;
        for (int h = 1; h <= 8 && !handle_; ++h) {
            const TfrxFloatPoint p = HandlePoint(c, h);
            if (HandleHit(p.X, p.Y, x, y))
                handle_ = h;
        }
        if (IsLine(c)) {
            if (IsDiagonalLine(c))
                handle_ = handle_ == 1 ? 9 : handle_ == 2 ? 10 : 0;
            else if (c->Height() == 0)
                handle_ = (handle_ == 1 || handle_ == 4) ? 6 : (handle_ == 2 || handle_ == 3) ? 5 : 0;
            else if (c->Width() == 0)
                handle_ = (handle_ == 1 || handle_ == 3) ? 7 : (handle_ == 2 || handle_ == 4) ? 8 : 0;
        }
        static const Qt::CursorShape kCursor[] = {Qt::ArrowCursor,   Qt::SizeFDiagCursor, Qt::SizeFDiagCursor,
                                                  Qt::SizeBDiagCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
                                                  Qt::SizeHorCursor,  Qt::SizeVerCursor,   Qt::SizeVerCursor,
                                                  Qt::CrossCursor,    Qt::CrossCursor};
        if (!handle_)
            mode_ = dmNone;
        setCursor(kCursor[handle_]);
    } else if (count == 0) {
        setCursor(Qt::ArrowCursor);
    } else {
        mode_ = dmScale;
        TfrxComponent* br = BottomRightObject();
        const TfrxFloatPoint p = br ? HandlePoint(br, 2) : TfrxFloatPoint{-1e10, -1e10};
        if (HandleHit(p.X, p.Y, x, y)) {
            setCursor(Qt::SizeFDiagCursor);
        } else {
            setCursor(Qt::ArrowCursor);
            mode_ = dmNone;
        }
    }
    if (mode_ != dmSize && mode_ != dmScale) {
        setCursor(Qt::ArrowCursor);
        mode_ = dmNone;
        for (TfrxComponent* c : Objects()) {
            auto* band = qobject_cast<TfrxBand*>(c);
            if (!band)
                continue;
            const bool hit = band->Vertical()
                                 ? std::abs(x - (band->AbsLeft() + band->Width())) <= 2 && y >= band->AbsTop() &&
                                       y <= band->AbsTop() + band->Height()
                                 : std::abs(y - (band->AbsTop() + band->Height())) <= 2;
            if (hit) {
                mode_ = dmSizeBand;
                setCursor(band->Vertical() ? Qt::SplitHCursor : Qt::SplitVCursor);
                resizedBand_ = band;
                break;
            }
        }
    }
    if (shift & Qt::AltModifier) {
        setCursor(Qt::ArrowCursor);
        mode_ = dmNone;
        for (TfrxComponent* c : Objects()) {
            auto* memo = qobject_cast<TfrxCustomMemoView*>(c);
            if (memo && HoverHit(memo, x, y)) {
                inplaceTarget_ = memo;
                setCursor(Qt::IBeamCursor);
                mode_ = dmInplaceEdit;
                break;
            }
        }
    }
}

void TfrxDesignerWorkspace::MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y)
{
    if (frozen_)
        return;
    const double px = x / scale_, py = y / scale_;
    const bool down = mouseDown_ && ((buttons & Qt::LeftButton) || pasteDrag_);
    if (!mouseDown_) {
        if (insertState_ == 0)
            HoverCheck(shift, px, py);
        if (mode_ == dmInsertObject || mode_ == dmInsertLine) {
            double dx = px - insertion_.Left, dy = py - insertion_.Top;
            if (SnapStep(dx, dy, shift)) {
                insertion_.Left += dx;
                insertion_.Top += dy;
                Redraw();
            }
        }
    } else if (down) {
        double dx = px - lastX_, dy = py - lastY_;
        switch (mode_) {
        case dmInsertObject:
            dx = px - insertion_.Left;
            dy = py - insertion_.Top;
            if (SnapStep(dx, dy, shift)) {
                insertion_.Width = dx;
                insertion_.Height = dy;
                Redraw();
            }
            break;
        case dmInsertLine:
            dx = px - (insertion_.Left + insertion_.Width);
            dy = py - (insertion_.Top + insertion_.Height);
            if (SnapStep(dx, dy, shift)) {
                insertion_.Width += dx;
                insertion_.Height += dy;
                Redraw();
            }
            break;
        case dmSelectionRect:
            rubber_.Right = x;
            rubber_.Bottom = y;
            Redraw();
            break;
        case dmMove:
        case dmSize:
        case dmSizeBand:
        case dmScale:
            if ((mode_ == dmMove && (shift & Qt::ShiftModifier)) || !SnapStep(dx, dy, shift))
                break;
            if (mode_ == dmMove)
                DragMove(dx, dy, shift);
            else if (mode_ == dmSize)
                DragSize(dx, dy);
            else if (mode_ == dmSizeBand)
                DragBandEdge(dx, dy);
            else
                DragScale(dx, dy);
            lastX_ += dx;
            lastY_ += dy;
            MarkModified();
            if (mode_ == dmMove)
                Redraw();
            else
                InvalidateAll();
            break;
        default:
            break;
        }
        KeepInView(x, y);
    }
    if (mode_ == dmInsertObject || mode_ == dmInsertLine)
        NotifyPosition({insertion_.Left, insertion_.Top, insertion_.Width, insertion_.Height});
    else if (mouseDown_ && SelectedCount() > 0)
        NotifyPositionOfSelection();
    else if (!(SelectedCount() > 0 && !mouseDown_))
        NotifyPosition({px, py, 0, 0});
}

void TfrxDesignerWorkspace::KeepInView(int x, int y)
{
    QWidget* w = parentWidget();
    while (w && !qobject_cast<QScrollArea*>(w))
        w = w->parentWidget();
    if (auto* box = qobject_cast<QScrollArea*>(w); box && box->widget())
        box->ensureVisible(pos().x() + x, pos().y() + y, 0, 0);
}

void TfrxDesignerWorkspace::FinishInsertion()
{
    TfrxInsertion& f = insertion_;
    const bool line = f.ComponentClass && f.ComponentClass->inherits(&TfrxCustomLineView::staticMetaObject);
    if (line && f.Flags == 0) {
        // A straight line: the larger size keeps its direction (the line runs from the mouse to
        // the start), the other is mirrored.
        if (std::abs(f.Width) >= std::abs(f.Height)) {
            f.Height = std::abs(f.Height);
            if (f.Width < 0) {
                f.Left += f.Width;
                f.Width = -f.Width;
            }
        } else {
            f.Width = std::abs(f.Width);
            if (f.Height < 0) {
                f.Top += f.Height;
                f.Height = -f.Height;
            }
        }
    } else if (!line) {
        if ((f.Width >= 0 && f.Width < 4) || (f.Height > 0 && f.Height < 4)) {
            f.Width = f.DefaultWidth;
            f.Height = f.DefaultHeight;
        }
        if (f.Width < 0) {
            f.Left += f.Width;
            f.Width = -f.Width;
        }
        if (f.Height < 0) {
            f.Top += f.Height;
            f.Height = -f.Height;
        }
    }
    f.Left = Round8(f.Left);
    f.Top = Round8(f.Top);
    f.Width = Round8(f.Width);
    f.Height = Round8(f.Height);
    host_.InsertionFinished(this);
    InvalidateAll();
}

void TfrxDesignerWorkspace::FinishRubberBand()
{
    const TfrxFloatRect r = Normalized(rubber_.Left / scale_, rubber_.Top / scale_, rubber_.Right / scale_,
                                       rubber_.Bottom / scale_);
    TfrxObjectList& sel = Selected();
    sel.clear();
    for (TfrxComponent* c : Objects())
        if (IsDrawn(c) && c != Page() && !qobject_cast<TfrxBand*>(c) && RubberTakes(c, r))
            sel.push_back(c);
    if (sel.empty())
        sel.push_back(Page());
}

void TfrxDesignerWorkspace::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (frozen_ || button != Qt::LeftButton)
        return;
    mouseDown_ = false;
    // The objects dragged, drawn over the drag's image of what stays, make the next frame.
    const bool dragged = mode_ == dmMove && stillValid_;
    if (insertState_ == 1 && (mode_ == dmInsertObject || mode_ == dmInsertLine)) {
        FinishInsertion();
    } else if (mode_ == dmSelectionRect) {
        FinishRubberBand();
    } else if (mode_ == dmInplaceEdit && inplaceTarget_) {
        SelectOnly(inplaceTarget_);
        SelectionChanged();
        StartEdit(inplaceTarget_);
        mode_ = dmNone;
    } else if (mode_ == dmMove || mode_ == dmSize) {
        if (mode_ == dmMove) {
            size_t i = 0;
            for (TfrxComponent* c : Selected())
                if (auto* v = qobject_cast<TfrxView*>(c); v && i < savedAligns_.size())
                    v->SetAlign(savedAligns_[i++]);
        }
        for (TfrxComponent* c : Selected())
            if (IsObjectEntry(c))
                c->SetBounds(Round8(c->Left()), Round8(c->Top()), Round8(c->Width()), Round8(c->Height()));
    } else if (mode_ == dmSizeBand && resizedBand_) {
        resizedBand_->SetHeight(Round8(resizedBand_->Height()));
    }
    ArrangeBands(true);
    if (Selected() == selectionAtDown_)
        Redraw();
    else
        SelectionChanged();
    FlushModified();
    handle_ = 0;
    if (insertState_ == 0)
        mode_ = dmNone;
    InvalidateAll();
    dragEnded_ = dragged;
    if (SelectedCount() > 0)
        NotifyPositionOfSelection();
    else
        NotifyPosition({x / scale_, y / scale_, 0, 0});
    (void)shift;
}

void TfrxDesignerWorkspace::DoubleClick()
{
    EditSelection();
    ignoreNextMouseDown_ = true;
}

void TfrxDesignerWorkspace::MouseLeave()
{
    if (mouseDown_)
        return;
    if (mode_ == dmInsertObject) {
        insertion_.Left = -1000 * GridX;
        insertion_.Top = -1000 * GridY;
        Redraw();
    } else if (mode_ == dmInsertLine) {
        const double half = gridKind_ == 4 ? 0.5 : 1;
        insertion_.Left = -GridX * half;
        insertion_.Top = -GridY * half;
        Redraw();
    }
    if (insertState_ == 2)
        BeginInsertion(nullptr, 0, 0, 0);
}

void TfrxDesignerWorkspace::mousePressEvent(QMouseEvent* event)
{
    MouseDown(event->button(), event->modifiers(), event->position().toPoint().x(), event->position().toPoint().y());
}

void TfrxDesignerWorkspace::mouseMoveEvent(QMouseEvent* event)
{
    MouseMove(event->buttons(), event->modifiers(), event->position().toPoint().x(), event->position().toPoint().y());
}

void TfrxDesignerWorkspace::mouseReleaseEvent(QMouseEvent* event)
{
    MouseUp(event->button(), event->modifiers(), event->position().toPoint().x(), event->position().toPoint().y());
}

void TfrxDesignerWorkspace::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click arrives as this event: the press after the edit
    // request is the one the flag swallows, so the user's next click counts again.
    DoubleClick();
    mousePressEvent(event);
}

void TfrxDesignerWorkspace::leaveEvent(QEvent*)
{
    MouseLeave();
}

bool TfrxDesignerWorkspace::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange && paper_ && !destroying_ && paper_->parentWidget() != parentWidget()) {
        paper_->setParent(parentWidget());
        paper_->show();
        paper_->stackUnder(this);
    }
    return QWidget::event(event);
}

void TfrxDesignerWorkspace::moveEvent(QMoveEvent*)
{
    host_.TopLeftChanged(this);
}

void TfrxDesignerWorkspace::keyPressEvent(QKeyEvent* event)
{
    KeyDown(*event);
}

void TfrxDesignerWorkspace::keyReleaseEvent(QKeyEvent* event)
{
    KeyUp(*event);
}

bool TfrxDesignerWorkspace::focusNextPrevChild(bool)
{
    return false;
}

// --- in-place editor -------------------------------------------------------------------------------

void TfrxDesignerWorkspace::StartEdit(TfrxCustomMemoView* memo)
{
    if (!memo)
        return;
    std::u16string text = memo->Text();
    // Only the final line break goes; the text before it stays whole.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, u"\r\n") == 0)
        text.resize(text.size() - 2);
    else if (!text.empty() && (text.back() == u'\n' || text.back() == u'\r'))
        text.pop_back();
    inplace_->SetMemo(memo);
    SetWideText(*inplace_, text);
    const int w = plat::RoundInt(memo->Width() * scale_ + 1);
    const int h = plat::RoundInt(memo->Height() * scale_ + 1);
    inplace_->setGeometry(plat::RoundInt(memo->AbsLeft() * scale_), plat::RoundInt(memo->AbsTop() * scale_), w, h);
    editWidth_ = w;
    editHeight_ = h;
    QFont font = memo->Font()->ToQFont();
    const int fontHeight = plat::RoundInt(memo->Font()->Height() * scale_);
    font.setPixelSize(std::max(1, std::abs(fontHeight)));
    inplace_->setFont(font);
    inplace_->SetFontHeight(fontHeight);
    const plat::TColor color = memo->Color() == plat::clNone || memo->Color() == clTransparent ? plat::clWhite : memo->Color();
    QPalette palette = inplace_->palette();
    palette.setColor(QPalette::Base, plat::ToQColor(color));
    inplace_->setPalette(palette);
    inplace_->show();
    inplace_->raise();
    inplace_->setFocus();
    inplace_->selectAll();
}

void TfrxDesignerWorkspace::EndEdit(bool apply)
{
    TfrxCustomMemoView* memo = inplace_->Memo();
    if (apply && memo && inplace_->isVisible()) {
        const std::u16string typed = GetWideText(*inplace_);
        std::u16string old = memo->Text();
        if (old.size() >= 2 && old.compare(old.size() - 2, 2, u"\r\n") == 0)
            old.resize(old.size() - 2);
        if (typed != old)
            memo->SetText(typed);
        if (inplace_->width() != editWidth_)
            memo->SetWidth((inplace_->width() + 5) / scale_);
        if (inplace_->height() != editHeight_)
            memo->SetHeight((inplace_->height() + 5) / scale_);
        MarkModified();
        FlushModified();
    }
    inplace_->hide();
    inplace_->SetMemo(nullptr);
    InvalidateAll();
    setCursor(Qt::ArrowCursor);
}

} // namespace report
