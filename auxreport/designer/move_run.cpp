#include "auxreport/designer/move_run.h"

namespace auxreport {

TprMoveRun::TprMoveRun(std::vector<TprDesignComponent*> selection, QPoint scroll, QSize size)
    : selection_(std::move(selection)), scroll_(scroll), size_(size)
{
}

bool TprMoveRun::Continues(const std::vector<TprDesignComponent*>& selection, QPoint scroll, QSize size) const
{
    return selection == selection_ && scroll == scroll_ && size == size_;
}

bool TprMoveRun::ShowsAllBut(const std::vector<TprDrawnComponent>& drawn, QPoint& offset) const
{
    if (!Built || drawn.size() != Drawn.size())
        return false;
    bool first = true;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const TprDrawnComponent &now = drawn[i], &then = Drawn[i];
        if (now.Component != then.Component || now.Moves != then.Moves || now.Rect.size() != then.Rect.size())
            return false;
        const QPoint moved = now.Rect.topLeft() - then.Rect.topLeft();
        if (!now.Moves ? !moved.isNull() : !first && moved != offset)
            return false;
        if (now.Moves) {
            offset = moved;
            first = false;
        }
    }
    return true;
}

void TprMoveRun::Drop()
{
    Built = false;
    Drawn.clear();
    Still = QImage();
    Layers.Clear();
}

} // namespace auxreport
