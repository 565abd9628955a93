#include "platform/gui/modal_window.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/gui/application.h"
#include "platform/gui/application_watch.h"
#include "platform/gui/deletion_hold.h"
#include "platform/gui/form.h"
#include "platform/gui/frame_hints.h"
#include "platform/gui/modal_keys.h"

namespace plat {

namespace {

// Whether the window answers while the modal window waits (none: every window answers): it is
// the modal window or one of its own.
bool AnswersBeside(const QWidget& window, const QWidget* modal)
{
    for (const QWidget* w = &window; modal && w; w = w->parentWidget())
        if (w == modal)
            return true;
    return !modal;
}

// The window a box without a parent, shown now, is over (nullptr: none is shown): the one named,
// else the one modal windows are raised from now (the one that raised the box before it, in a
// chain of boxes), never one that a modal window keeps waiting, though the program may not have
// heard yet that the modal window is active (under X the window manager's word may still be on
// its way).
QWidget* BoxOwner(const QDialog& box, QWidget* over)
{
    QWidget* modal = QApplication::activeModalWidget();
    const QWidget* waiting = modal ? modal->window() : nullptr;
    QWidget* candidates[] = {over, WindowRaisingModals(), modal, Application().MainForm()};
    for (QWidget* candidate : candidates) {
        QWidget* window = candidate ? candidate->window() : nullptr;
        if (window && window != &box && window->isVisible() && AnswersBeside(*window, waiting))
            return window;
    }
    return nullptr;
}

// Keeps a box a box while it waits: each time it is shown the window manager is told what it
// offers, and a minimised box comes back.
class TBoxWatch : public QObject {
public:
    TBoxWatch(QDialog& box, bool sizeable) : QObject(&box), box_(box), sizeable_(sizeable)
    {
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &box_)
            return false;
        if (event->type() == QEvent::Show && !event->spontaneous())
            AdvertiseFrameFunctions(box_, {true, false, false, sizeable_});
        else if (event->type() == QEvent::WindowStateChange && box_.isModal() && box_.isMinimized())
            BringBackFromMinimised(box_);
        return false;
    }

private:
    QDialog& box_;
    const bool sizeable_;
};

// Whether the window is run as a box (it has the watch).
bool IsBox(const QWidget& window)
{
    const QObjectList& children = window.children();
    return std::any_of(children.begin(), children.end(), [](QObject* c) { return dynamic_cast<TBoxWatch*>(c); });
}

// Makes a box of every modal dialog that a box opens itself as it shows (Qt's own dialogs, such as
// the printer properties of the print dialog, or a question of the file dialog): it offers closing
// and moving only (and resizing, when its size may change), and comes back when minimised.
class TBoxesOfBoxes : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || event->spontaneous())
            return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        QWidget* over = dialog && dialog->isWindow() && dialog->isModal() && dialog->parentWidget()
                            ? dialog->parentWidget()->window()
                            : nullptr;
        // Watched from this show on: the box's watch hears the show after this one.
        if (over && IsBox(*over) && !IsBox(*dialog))
            new TBoxWatch(*dialog, dialog->minimumSize() != dialog->maximumSize());
        return false;
    }
};

} // namespace

void BringBackFromMinimised(QWidget& window)
{
    QTimer::singleShot(0, &window, [&window] {
        if (!window.isModal() || !window.isMinimized())
            return;
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.show();
        window.raise();
        window.activateWindow();
    });
}

int ExecBox(QDialog& box, QWidget* over, bool sizeable)
{
    WatchTheApplication<TBoxesOfBoxes>();
    if (!IsBox(box))
        new TBoxWatch(box, sizeable);
    // Over its window without belonging to it: a window freed while the box waits takes no box
    // of the caller's with it.
    if (QWidget* owner = box.parentWidget() ? nullptr : BoxOwner(box, over)) {
        box.createWinId();
        owner->createWinId();
        box.windowHandle()->setTransientParent(owner->windowHandle());
    }
    // The window the box is over, its parent's and the one the user works in included, stays
    // shown until the box returns: the user answers about it, and the caller goes on with it.
    const TDeletionHold held({box.parentWidget(), over, BoxOwner(box, over)}, THoldOf::Going);
    return box.exec();
}

} // namespace plat
