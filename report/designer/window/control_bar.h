#pragma once
// TfrxControlBar: the strip at the top of the designer window that holds its tool bars in rows
// (27 pixels a row), each bar at its stored left edge; a bar that does not fit beside the bars
// before it in its row wraps under them. A double click on a bar's free space floats
// the bar in a window of its own (a TfrxDockZone); a double click on that window's caption, or
// letting its caption go over the strip, docks the bar again.
#include <QPointer>
#include <QWidget>
#include <vector>

class QToolBar;

namespace report {

class TfrxDockZone;

class TfrxControlBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRowHeight = 27;

    TfrxControlBar(const QString& name, QWidget* parent);

    // Docks the bar into the row of that top, ordered by left.
    void Insert(QToolBar* bar, int left, int top);
    // Floats the bar at the rectangle (global coordinates); hidden bars stay hidden.
    void Float(QToolBar* bar, const QRect& bounds);
    bool Holds(const QToolBar* bar) const;
    bool Floating(const QToolBar* bar) const;
    // The floating window of the bar (none while docked).
    QWidget* FloatingWindow(const QToolBar* bar) const;
    // Where the bar is: in the strip, or its floating window's rectangle.
    QRect BarBounds(const QToolBar* bar) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct TPlace {
        QPointer<QToolBar> Bar;
        int Left = 0, Row = 0;
        QPointer<TfrxDockZone> Zone;
    };
    TPlace* Find(const QToolBar* bar);
    const TPlace* Find(const QToolBar* bar) const;
    void Relayout();
    // A floating bar's caption let go (global point) or double-clicked (no point).
    bool DockBack(QToolBar* bar, const QPoint* global);

    std::vector<TPlace> places_;
    int laidOutWidth_ = -1;
};

} // namespace report
