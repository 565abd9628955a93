#pragma once
// Dock bars that hold tool bars in rows along one side of a window, and the manager that ties a
// window's bars together, shows and hides its tool bars, floats them as tool windows and keeps
// where each tool bar is in the settings file (bar sections: rows and bands; tool bar
// sections: visible, floating, dock side, floating rectangle).
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <string>
#include <vector>

class QBoxLayout;
class QToolBar;

namespace plat {
class TStream;
}

namespace auxreport {

class TvgrIniStorage;

class TvgrControlBar : public QWidget {
    Q_OBJECT
public:
    enum TvgrSide { sideLeft, sideRight, sideTop, sideBottom };
    TvgrControlBar(TvgrSide side, QWidget* parent);
    TvgrSide Side() const { return side_; }
    bool Horizontal() const { return side_ == sideTop || side_ == sideBottom; }

    // Rows of tool bars, first row nearest the window's edge.
    const std::vector<std::vector<QToolBar*>>& Rows() const { return rows_; }
    // Docks a tool bar at the end of a row (a new row when row is past the last).
    void Dock(QToolBar* toolBar, int row);
    // Takes the tool bar out of its row (an emptied row goes).
    void Undock(QToolBar* toolBar);
    bool Holds(const QToolBar* toolBar) const;
    void ClearRows();
    // The "Layout" stream: the row count; per row the first band's position and the band
    // count; per band the control's name (4-byte length and bytes) and a visible byte. Reading
    // rebuilds the rows from the tool bars of the bar's window; unknown names are skipped.
    void WriteLayout(plat::TStream& stream) const;
    void ReadLayout(plat::TStream& stream);
    // The row at a point of the bar (rows.size() past the last one).
    int RowAt(const QPoint& point) const;

protected:
    // A tool bar dragged by its grip moves to the row under the mouse, or floats when dropped
    // away from the bar.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Rebuild();
    QToolBar* dragged_ = nullptr;
    TvgrSide side_;
    std::vector<std::vector<QToolBar*>> rows_;
    QBoxLayout* layout_;
};

class TvgrControlBarManager : public QObject {
    Q_OBJECT
public:
    explicit TvgrControlBarManager(QWidget* owner);
    QPointer<TvgrControlBar> LeftCB, TopCB, RightCB, BottomCB;

    // The owner's tool bars, docked or floating.
    std::vector<QToolBar*> ToolBars() const;
    void SetToolbarVisible(QToolBar* toolBar, bool visible);
    bool IsToolbarVisible(const QToolBar* toolBar) const;
    // Makes a tool bar a floating tool window at a screen rectangle; Dock puts it back.
    void FloatToolBar(QToolBar* toolBar, const QRect& rect);
    void DockToolBar(QToolBar* toolBar, TvgrControlBar* bar, int row);
    bool IsFloating(const QToolBar* toolBar) const;
    TvgrControlBar* BarOf(const QToolBar* toolBar) const;

    void SaveToIniFile(const std::string& fileName, const std::string& prefix);
    void LoadFromIniFile(const std::string& fileName, const std::string& prefix);
    void SaveToStorage(TvgrIniStorage& storage, const std::string& prefix);
    void LoadFromStorage(TvgrIniStorage& storage, const std::string& prefix);

private:
    std::vector<TvgrControlBar*> Bars() const;
    QWidget* owner_;
};

} // namespace auxreport
