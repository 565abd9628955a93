#include "report/designer/window/control_bar.h"

#include <QEvent>
#include <QMouseEvent>
#include <QToolBar>
#include <algorithm>

#include "report/designer/window/dock_site.h"

namespace report {

TfrxControlBar::TfrxControlBar(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
}

TfrxControlBar::TPlace* TfrxControlBar::Find(const QToolBar* bar)
{
    const auto it = std::find_if(places_.begin(), places_.end(), [bar](const TPlace& p) { return p.Bar == bar; });
    return it == places_.end() ? nullptr : &*it;
}

const TfrxControlBar::TPlace* TfrxControlBar::Find(const QToolBar* bar) const
{
    return const_cast<TfrxControlBar*>(this)->Find(bar);
}

bool TfrxControlBar::Holds(const QToolBar* bar) const
{
    const TPlace* place = Find(bar);
    return place && !place->Zone;
}

bool TfrxControlBar::Floating(const QToolBar* bar) const
{
    const TPlace* place = Find(bar);
    return place && place->Zone;
}

QWidget* TfrxControlBar::FloatingWindow(const QToolBar* bar) const
{
    const TPlace* place = Find(bar);
    return place ? place->Zone.data() : nullptr;
}

QRect TfrxControlBar::BarBounds(const QToolBar* bar) const
{
    const TPlace* place = Find(bar);
    if (place && place->Zone)
        return place->Zone->FloatingBounds();
    return bar->geometry().translated(bar->parentWidget() ? bar->parentWidget()->mapTo(this, QPoint(0, 0)) : QPoint());
}

void TfrxControlBar::Insert(QToolBar* bar, int left, int top)
{
    TPlace* place = Find(bar);
    if (!place) {
        places_.push_back({bar, 0, 0, nullptr});
        place = &places_.back();
        bar->installEventFilter(this);
    }
    const bool shown = !bar->isHidden();
    if (bar->parentWidget() != this)
        bar->setParent(this);
    if (TfrxDockZone* zone = place->Zone) {
        // The bar has left its floating window, which goes.
        place->Zone = nullptr;
        zone->deleteLater();
    }
    place->Left = std::max(left, 0);
    place->Row = std::clamp(top / kRowHeight, 0, 8);
    bar->setVisible(shown);
    Relayout();
}

void TfrxControlBar::Float(QToolBar* bar, const QRect& bounds)
{
    TPlace* place = Find(bar);
    if (!place)
        return;
    if (!place->Zone) {
        const bool shown = !bar->isHidden();
        auto* zone = new TfrxDockZone(bar);
        zone->DockHook = [this, bar](const QPoint* global) { return DockBack(bar, global); };
        place->Zone = zone;
        bar->setVisible(shown);
        zone->Float(bounds);
        Relayout();
        return;
    }
    place->Zone->Float(bounds);
}

bool TfrxControlBar::DockBack(QToolBar* bar, const QPoint* global)
{
    TPlace* place = Find(bar);
    if (!place)
        return false;
    if (!global) {
        Insert(bar, place->Left, place->Row * kRowHeight);
        return true;
    }
    const QPoint local = mapFromGlobal(*global);
    // The strip takes the bar anywhere over it, and just under its last row.
    if (local.x() < 0 || local.x() > width() || local.y() < 0 || local.y() > height() + kRowHeight / 2)
        return false;
    Insert(bar, local.x(), local.y());
    return true;
}

void TfrxControlBar::Relayout()
{
    // The bars are placed again row by row, each row's bars by their left edges; a bar that
    // does not fit beside the ones before it starts a line of its own.
    int lastRow = -1;
    for (const TPlace& place : places_)
        if (!place.Zone)
            lastRow = std::max(lastRow, place.Row);
    int y = 0;
    for (int row = 0; row <= lastRow; ++row) {
        std::vector<const TPlace*> bars;
        for (const TPlace& place : places_)
            if (!place.Zone && place.Row == row && place.Bar && !place.Bar->isHidden())
                bars.push_back(&place);
        std::stable_sort(bars.begin(), bars.end(), [](const TPlace* a, const TPlace* b) { return a->Left < b->Left; });
        int x = 0, lineHeight = 0;
        for (const TPlace* place : bars) {
            const QSize wanted = place->Bar->sizeHint();
            if (x > 0 && x + wanted.width() > width()) {
                y += lineHeight;
                x = lineHeight = 0;
            }
            place->Bar->setGeometry(x, y, wanted.width(), wanted.height());
            x += wanted.width();
            lineHeight = std::max(lineHeight, wanted.height());
        }
        y += lineHeight;
    }
    laidOutWidth_ = width();
    setFixedHeight(y);
}

void TfrxControlBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (width() != laidOutWidth_)
        Relayout();
}

bool TfrxControlBar::eventFilter(QObject* watched, QEvent* event)
{
    auto* bar = qobject_cast<QToolBar*>(watched);
    if (bar && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) && Holds(bar))
        Relayout();
    if (bar && event->type() == QEvent::MouseButtonDblClick && Holds(bar)) {
        // A double click on the bar's free space floats it where it is.
        const QRect at(bar->mapToGlobal(QPoint(0, 0)) + QPoint(0, 20), bar->sizeHint() + QSize(0, 16));
        Float(bar, at);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace report
