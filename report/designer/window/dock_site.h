#pragma once
// TfrxDockSite: a panel at an edge of the designer window into which tool windows (inspector,
// trees, watch window) are docked, stacked in a splitter, and out of which they float. The site
// sizes itself to its docked windows: it shrinks to nothing when none is shown. Its splitter,
// TDockSplitter, is a 6-pixel bar on the site's inner side: dragging it resizes the site, a
// click on its grip collapses the site or gives it its remembered size back.
//
// A docked or floating tool window sits in a TfrxDockZone: a caption strip over the window.
// Dragging the strip and letting go over a site of the same owner form docks the window there,
// anywhere else floats it; a double click floats a docked window and docks a floating one back
// into the site it came from. Only windows whose owner form has the site's owner form's name
// are taken, and never a tool bar. Floating, the zone is a tool window of the owner form with a
// sizeable border and a close button only (no minimising or maximising offered); its place is its
// frame's, as a form's is, and its size that of its inside, so a floated window stored as it was
// left comes back at the same frame, whole on the screen it opens on.
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/gui/form.h"

class QLabel;
class QSplitter;

namespace report {

class TfrxDockSite;

// The form a tool window belongs to (the docking test compares its name with the site's).
void frxSetDockOwner(QWidget* window, QWidget* ownerForm);
QWidget* frxDockOwner(const QWidget* window);

class TfrxDockZone : public plat::TForm {
    Q_OBJECT

public:
    // Holds the window (made its child) under a caption strip with the window's title.
    explicit TfrxDockZone(QWidget* window);

    QWidget* Window() const { return window_; }
    QLabel* Caption() const { return caption_; }
    // The site it sits in (none while floating) and the one it last sat in.
    TfrxDockSite* Site() const { return site_; }
    TfrxDockSite* LastSite() const { return lastSite_; }
    bool Floating() const { return !site_; }
    // A window of its own with its frame at the rectangle's corner (global coordinates) and an
    // inside of its size; hidden windows stay hidden. A floating zone is moved and sized so.
    void Float(const QRect& bounds);
    // Where a floating zone is: its frame's corner and the size of its inside (as Float takes it).
    QRect FloatingBounds() const { return QRect(Left(), Top(), width(), height()); }
    // Docks into the last site when it still takes the window.
    bool DockBack();
    // Tells the window manager again what the floating zone's frame offers (closing, moving and
    // sizing, no minimising or maximising), after something wrote the window's flags anew.
    void AdvertiseFrame();
    void ShowCaption();
    // Replaces docking for a floating window that belongs to no dock site (a tool bar): called
    // with the point the caption was let go at, or none for a double click; true when it docked.
    std::function<bool(const QPoint* global)> DockHook;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TfrxDockSite;
    void CaptionReleased(const QPoint& global);
    bool MayShow() const;

    QWidget* window_;
    QLabel* caption_;
    QPointer<TfrxDockSite> site_;
    QPointer<TfrxDockSite> lastSite_;
    QPoint pressAt_;
    bool pressed_ = false;
    bool dragging_ = false;
    WId advertisedOn_ = 0; // the platform window last told what the frame offers
};

class TDockSplitter : public QWidget {
    Q_OBJECT

public:
    TDockSplitter(TfrxDockSite* site, QWidget* parent);
    TfrxDockSite* Site() const { return site_; }
    bool Dragging() const { return dragging_; }
    // Whether the point (in the bar) is on the grip, within 20 pixels of the middle.
    bool OnGrip(const QPoint& point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool Horizontal() const;
    TfrxDockSite* site_;
    bool dragging_ = false;
    QPoint lastPoint_;
};

class TfrxDockSite : public QWidget {
    Q_OBJECT

public:
    enum TAlign { alLeft, alRight, alBottom };

    // A site aligned at that side; its splitter is made with the same parent, hidden.
    TfrxDockSite(const QString& name, TAlign align, QWidget* parent, int maxSize = 0);

    TAlign Align() const { return align_; }
    TDockSplitter* Splitter() const { return splitter_; }
    QWidget* OwnerForm() const { return ownerForm_; }
    void SetOwnerForm(QWidget* form) { ownerForm_ = form; }

    // Whether the site takes the window: not a tool bar, and an owner form of the site's name.
    bool CanDock(const QWidget* window) const;
    // Docks the window (in its zone), at the end or before the index; false when refused. A
    // site narrower than the window grows to its size; the splitter shows.
    bool Dock(QWidget* window, int index = -1);
    // Lets the window go (to the target site, none to float); false when the target belongs to
    // another owner form. The splitter hides when the site is left with no window.
    bool Undock(QWidget* window, TfrxDockSite* target);
    std::vector<QWidget*> DockedWindows() const;
    bool Holds(const QWidget* window) const;

    // The width (left, right) or height (bottom) the site has when shown, and the one it takes
    // back when expanded; collapsing keeps the size and shows nothing.
    int SiteSize() const { return size_; }
    void SetSiteSize(int size);
    int RememberedSize() const { return remembered_; }
    void SetRememberedSize(int size) { remembered_ = size; }
    bool Collapsed() const { return collapsed_; }
    // The grip's click: collapses a shown site, expands a collapsed one.
    void ToggleCollapsed();
    // Shows or hides the site by what it holds (after a tool window was shown or hidden).
    void UpdateSize();

    // The docking layout: the docked windows' names and heights (width for the bottom site).
    QByteArray SaveLayout() const;
    // Docks the named windows in the stored order and sizes; a name that finds no window, or
    // one the site does not take, is skipped.
    void LoadLayout(const QByteArray& data);
    // The window a stored name stands for: the first tool window of the owner form whose name
    // contains it, else the application's top-level window of that name; none when neither.
    QWidget* LayoutWindow(const QString& name) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TfrxDockZone* ZoneOf(const QWidget* window) const;
    void Place(TfrxDockZone* zone, int index);
    // Shares the stack's room out by the loaded layout's sizes.
    void ApplyLoadedSizes();

    TAlign align_;
    int maxSize_;
    TDockSplitter* splitter_;
    QSplitter* stack_;
    QPointer<QWidget> ownerForm_;
    int size_ = 160;
    int remembered_ = 100;
    bool collapsed_ = false;
    // The sizes of the layout last loaded, while they still hold.
    QList<int> loadedSizes_;
};

// The site under the global point among the sites of the owner form (none when there is none).
TfrxDockSite* frxDockSiteAt(QWidget* ownerForm, const QPoint& global);

} // namespace report
