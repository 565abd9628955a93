// The keys the workspace handles itself: Tab, Enter, Delete and the arrows with and without
// Ctrl, Shift and Alt.
#include <QCursor>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>

#include "report/core/model/bands/band.h"
#include "report/core/model/objects/dmp_objects.h"
#include "report/core/model/views/view.h"
#include "report/designer/workspace/workspace.h"

namespace report {

namespace {

bool Intersects(const TfrxFloatRect& a, const TfrxFloatRect& b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The strip from the object's edge on in the direction, over its width or height.
TfrxFloatRect StripOf(const TfrxFloatRect& s, int dx, int dy)
{
    constexpr double kFar = 1e10;
    if (dx > 0)
        return {s.Left, s.Top, kFar, s.Bottom};
    if (dx < 0)
        return {-kFar, s.Top, s.Right, s.Bottom};
    if (dy > 0)
        return {s.Left, s.Top, s.Right, kFar};
    return {s.Left, -kFar, s.Right, s.Bottom};
}

// The distance between the candidate's near edge and the object's corresponding edge.
double StripScore(const TfrxFloatRect& s, const TfrxFloatRect& c, int dx, int dy)
{
    if (dx > 0)
        return c.Left - s.Left;
    if (dx < 0)
        return s.Right - c.Right;
    if (dy > 0)
        return c.Top - s.Top;
    return s.Bottom - c.Bottom;
}

} // namespace

void TfrxDesignerWorkspace::KeyDown(QKeyEvent& event)
{
    if (frozen_)
        return;
    const Qt::KeyboardModifiers shift = event.modifiers();
    if (shift & Qt::AltModifier) {
        const QPoint p = mapFromGlobal(QCursor::pos());
        MouseMove(Qt::NoButton, shift, p.x(), p.y());
    }
    switch (event.key()) {
    case Qt::Key_Tab:
        SelectNext();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EditSelection();
        break;
    case Qt::Key_Delete:
        DeleteSelection();
        break;
    case Qt::Key_Left:
        ArrowKey(-1, 0, shift);
        break;
    case Qt::Key_Up:
        ArrowKey(0, -1, shift);
        break;
    case Qt::Key_Right:
        ArrowKey(1, 0, shift);
        break;
    case Qt::Key_Down:
        ArrowKey(0, 1, shift);
        break;
    default:
        break;
    }
}

void TfrxDesignerWorkspace::KeyUp(QKeyEvent& event)
{
    // A key held down repeats its press; the releases the window system reports between the
    // repeats are no key-up: the change is told once, when the key is let go.
    if (!frozen_ && !event.isAutoRepeat())
        FlushModified();
}

void TfrxDesignerWorkspace::SelectNext()
{
    if (SelectedCount() != 1)
        return;
    TfrxComponent* c = Selected()[0];
    TfrxComponent* next = nullptr;
    if (qobject_cast<TfrxBand*>(c) && !c->Objects().empty()) {
        next = c->Objects().front();
    } else if (qobject_cast<TfrxView*>(c) && c->Parent()) {
        const TfrxObjectList& siblings = c->Parent()->Objects();
        auto it = std::find(siblings.begin(), siblings.end(), c);
        if (it != siblings.end())
            next = (it + 1 == siblings.end()) ? siblings.front() : *(it + 1);
    }
    if (!next)
        return;
    SelectOnly(next);
    NotifyPositionOfSelection();
    SelectionChanged();
}

void TfrxDesignerWorkspace::ArrowKey(int dx, int dy, Qt::KeyboardModifiers shift)
{
    const int count = SelectedCount();
    bool changed = false;
    if (shift & Qt::ControlModifier) {
        if (count > 0) {
            const bool byGrid = (shift & Qt::ShiftModifier) || gridKind_ == 4;
            MoveSelectionStep(dx * (byGrid ? GridX : 1), dy * (byGrid ? GridY : 1));
            return;
        }
    } else if (shift & Qt::ShiftModifier) {
        for (TfrxComponent* c : Selected()) {
            if (!IsObjectEntry(c))
                continue;
            c->SetWidth(c->Width() + dx * GridX);
            c->SetHeight(c->Height() + dy * GridY);
            if (c->Width() < 0)
                c->SetWidth(c->Width() - dx * GridX);
            if (c->Height() < 0)
                c->SetHeight(c->Height() - dy * GridY);
        }
        changed = count > 0;
    } else if (shift & Qt::AltModifier) {
        if (count == 1)
            changed = TouchNearest(dx, dy);
    } else if (count == 1) {
        SelectNearest(dx, dy);
    }
    if (changed) {
        MarkModified();
        NotifyPositionOfSelection();
    }
    ArrangeBands(true);
}

bool TfrxDesignerWorkspace::IsArrowCandidate(TfrxComponent* c, TfrxComponent* self) const
{
    return c != self && c != Page() && IsDrawn(c) && !qobject_cast<TfrxBand*>(c);
}

TfrxComponent* TfrxDesignerWorkspace::NearestObject(int dx, int dy, bool stripOnly) const
{
    TfrxComponent* self = Selected()[0];
    const TfrxFloatRect s = AbsBounds(self);
    const TfrxFloatRect strip = StripOf(s, dx, dy);
    const double spread = width() + height();
    TfrxComponent* best = nullptr;
    double bestScore = 1e10;
    for (TfrxComponent* c : Objects()) {
        if (!IsArrowCandidate(c, self))
            continue;
        const TfrxFloatRect r = AbsBounds(c);
        double score;
        if (Intersects(r, strip)) {
            score = StripScore(s, r, dx, dy);
        } else {
            const bool inHalf = dx > 0 ? r.Right > s.Left : dx < 0 ? r.Left < s.Right : dy > 0 ? r.Bottom > s.Top
                                                                                               : r.Top < s.Bottom;
            if (stripOnly || !inHalf)
                continue;
            const double gx = std::max({0.0, r.Left - s.Right, s.Left - r.Right});
            const double gy = std::max({0.0, r.Top - s.Bottom, s.Top - r.Bottom});
            const double across = dx != 0 ? gy : gx, along = dx != 0 ? gx : gy;
            if (across > along || (gx == 0 && gy == 0))
                continue;
            score = std::sqrt(gx * gx + gy * gy) * spread;
        }
        if (score < bestScore) {
            bestScore = score;
            best = c;
        }
    }
    return best;
}

void TfrxDesignerWorkspace::SelectNearest(int dx, int dy)
{
    TfrxComponent* best = NearestObject(dx, dy, false);
    if (!best)
        return;
    SelectOnly(best);
    NotifyPositionOfSelection();
    SelectionChanged();
}

bool TfrxDesignerWorkspace::TouchNearest(int dx, int dy)
{
    TfrxComponent* self = Selected()[0];
    TfrxComponent* best = NearestObject(dx, dy, true);
    if (!best)
        return false;
    // Positions are compared on the page, so objects in different bands line up too.
    const TfrxFloatRect w = AbsBounds(best);
    double gapX = 0, gapY = 0;
    auto* a = qobject_cast<TfrxDMPMemoView*>(self);
    auto* b = qobject_cast<TfrxDMPMemoView*>(best);
    if (a && b) {
        using F = TfrxFrameStyles;
        const auto fa = a->FrameLook().Typ(), fb = b->FrameLook().Typ();
        if (dx > 0 && ((fa & F::ftRight) || (fb & F::ftLeft)))
            gapX = 9.6;
        if (dx < 0 && ((fa & F::ftLeft) || (fb & F::ftRight)))
            gapX = 9.6;
        if (dy > 0 && ((fa & F::ftBottom) || (fb & F::ftTop)))
            gapY = 17;
        if (dy < 0 && ((fa & F::ftTop) || (fb & F::ftBottom)))
            gapY = 17;
    }
    const double parentLeft = self->AbsLeft() - self->Left(), parentTop = self->AbsTop() - self->Top();
    if (dx > 0)
        self->SetLeft(w.Left - self->Width() - gapX - parentLeft);
    else if (dx < 0)
        self->SetLeft(w.Right + gapX - parentLeft);
    else if (dy > 0)
        self->SetTop(w.Top - self->Height() - gapY - parentTop);
    else
        self->SetTop(w.Bottom + gapY - parentTop);
    return true;
}

} // namespace report
