#pragma once
// The modal windows a window opens, under a real X server (the private Xvfb of xvfb_rerun.h), as
// a user meets them: opened from the window's main menu, its tool bar or its key, each waits over the
// window, offers neither minimising nor maximising, and stands on the screen again, with the
// window under it, after the window manager minimised it (x_frame_offer.h); Escape then closes
// it. Header only: the tests that include it link Qt Widgets, Qt Test and GoogleTest.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

#include "support/focus_keys.h"
#include "support/modal_answer.h"
#include "support/screens.h"
#include "support/x_frame_offer.h"

namespace testsupport {

// Clicks the action as a user does: on the window's main menu, the title of its menu on the menu
// bar, then the item once the menu is on the screen; else its button on a tool bar of the window.
inline void ClickAction(QWidget& window, QAction& item)
{
    const std::string name = item.objectName().toStdString();
    ASSERT_TRUE(item.isEnabled()) << name;
    QMenu* menu = nullptr;
    QAction* title = nullptr;
    QMenuBar* bar = nullptr;
    for (QMenuBar* candidate : window.findChildren<QMenuBar*>())
        for (QAction* top : candidate->actions())
            if (top->menu() && top->menu()->actions().contains(&item)) {
                bar = candidate;
                title = top;
                menu = top->menu();
            }
    if (!menu) {
        for (QToolBar* tools : window.findChildren<QToolBar*>())
            if (QWidget* button = tools->widgetForAction(&item); button && button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
                return;
            }
        FAIL() << name << ": on no menu and no tool bar of the window";
    }
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return menu->isVisible() && menu->windowHandle() && menu->windowHandle()->isExposed(); }, 10000))
        << name << ": its menu does not open";
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(&item).center());
}

// Runs `open`, which is to bring up a modal window over `owner`, checks the window while it waits
// (ExpectKeptOverItsWindow; the screen kept as `what`_screen.png, the window as `what`.png) and
// closes it with Escape (through its frame when Escape leaves it up); true when one came and
// went.
inline bool ModalWindowKeptOver(const QWidget& owner, const std::string& what, const std::function<void()>& open)
{
    bool checked = false;
    QPointer<QWidget> shown;
    AnswerNextModal([&](QWidget& modal) {
        shown = &modal;
        ExpectKeptOverItsWindow(modal, owner, what);
        EXPECT_TRUE(SaveShot(WindowShot(modal), QString::fromStdString(what + ".png")));
        checked = true;
        KeyToFocus(modal, Qt::Key_Escape);
        if (shown && shown->isVisible())
            shown->close();
    });
    open();
    return QTest::qWaitFor([&] { return checked && (!shown || !shown->isVisible()); }, 30000);
}

// One modal window of a window, as a user opens it: its action clicked (ClickAction), or else
// its key sent to the window's view.
struct ModalOpening {
    std::string what; // names the failures and the shots
    QAction* action = nullptr;
    Qt::Key key = Qt::Key_F9;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Opens each window of the table over `window`, its view given the keys first, and checks it
// (ModalWindowKeptOver); once it is closed, the window stands on the screen and its view hears a
// click and a key.
inline void ExpectModalWindowsKeptOver(QWidget& window, QWidget& view, const std::vector<ModalOpening>& table)
{
    for (const ModalOpening& row : table) {
        SCOPED_TRACE(row.what);
        QApplication::setActiveWindow(&window);
        view.setFocus();
        EXPECT_TRUE(ModalWindowKeptOver(window, row.what, [&] {
            if (row.action)
                ClickAction(window, *row.action);
            else
                KeyToFocus(window, row.key, row.modifiers);
        })) << "no modal window came, or it stayed";
        EXPECT_TRUE(XStandsOnScreen(window));
        EXPECT_TRUE(HearsAClickAndAKey(window, view)) << "the window stays deaf";
    }
}

} // namespace testsupport
