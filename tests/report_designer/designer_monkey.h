#pragma once
// The pieces of the seeded random runs over the report designer: the keys, the mouse actions
// over a window (or the popup menu that is open), the keeper of the modal windows the run opens,
// and the author's actions while a debug run pauses at a breakpoint. The runs over the designer
// of its own fixture and over the designer the register opens ("Edycja wydruku") are made of them.
#include <QApplication>
#include <QDrag>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QPointer>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>

#include "report/designer/code/code_tab.h"
#include "report/designer/code/syntax_memo.h"
#include "report/designer/window/designer_form.h"
#include "support/focus_keys.h"
#include "support/x_close.h"


namespace designermonkey {

// The keys of the run: letters, digits, editing and navigation keys, function keys, with and
// without Shift and Ctrl.
inline Qt::Key MonkeyKey(QRandomGenerator& random)
{
    static const Qt::Key keys[] = {
        Qt::Key_A,     Qt::Key_B,     Qt::Key_C,      Qt::Key_E,     Qt::Key_F,     Qt::Key_I,    Qt::Key_M,
        Qt::Key_Q,     Qt::Key_S,     Qt::Key_U,      Qt::Key_V,     Qt::Key_X,     Qt::Key_Y,    Qt::Key_Z,
        Qt::Key_0,     Qt::Key_1,     Qt::Key_5,      Qt::Key_9,     Qt::Key_Space, Qt::Key_Delete, Qt::Key_Backspace,
        Qt::Key_Left,  Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down,  Qt::Key_Home,  Qt::Key_End,  Qt::Key_PageUp,
        Qt::Key_PageDown, Qt::Key_Tab, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Insert, Qt::Key_F1, Qt::Key_F2,
        Qt::Key_F3,    Qt::Key_F4,    Qt::Key_F5,     Qt::Key_F7,    Qt::Key_F8,    Qt::Key_F9,   Qt::Key_F11,
        Qt::Key_F12};
    return keys[random.bounded(static_cast<int>(std::size(keys)))];
}

inline Qt::KeyboardModifiers MonkeyModifiers(QRandomGenerator& random)
{
    switch (random.bounded(6)) {
    case 0: return Qt::ControlModifier;
    case 1: return Qt::ShiftModifier;
    case 2: return Qt::ControlModifier | Qt::ShiftModifier;
    default: return Qt::NoModifier;
    }
}

// A random point of the widget, and the child there that takes the mouse.
inline QWidget* MonkeyTarget(QWidget& window, QRandomGenerator& random, QPoint& local)
{
    const QPoint at(random.bounded(std::max(window.width(), 1)), random.bounded(std::max(window.height(), 1)));
    QWidget* target = window.childAt(at);
    if (!target)
        target = &window;
    local = target->mapFrom(&window, at);
    return target;
}

// One action of the run over the window (or the popup menu that is open).
inline void MonkeyAct(QWidget& window, QRandomGenerator& random, bool log)
{
    QWidget* popup = QApplication::activePopupWidget();
    QWidget& over = popup ? *popup : window;
    const int kind = random.bounded(100);
    if (kind < 45) {
        const Qt::Key key = MonkeyKey(random);
        const Qt::KeyboardModifiers modifiers = MonkeyModifiers(random);
        if (log) {
            QWidget* focus = QApplication::focusWidget();
            std::fprintf(stderr, "  key %s to %s\n", QKeySequence(key | modifiers).toString().toUtf8().constData(),
                         focus ? focus->objectName().toUtf8().constData() : "-");
        }
        testsupport::KeyToFocus(over, key, modifiers);
        return;
    }
    QPoint local;
    QWidget* target = MonkeyTarget(over, random, local);
    if (log)
        std::fprintf(stderr, "  mouse %d on %s %s at %d,%d\n", kind, target->metaObject()->className(),
                     target->objectName().toUtf8().constData(), local.x(), local.y());
    QPointer<QWidget> alive(target);
    if (kind < 75) {
        QTest::mouseClick(target, Qt::LeftButton, {}, local);
    } else if (kind < 82) {
        QTest::mouseDClick(target, Qt::LeftButton, {}, local);
    } else if (kind < 88) {
        QTest::mouseClick(target, Qt::RightButton, {}, local);
    } else {
        // A drag of a few steps.
        QTest::mousePress(target, Qt::LeftButton, {}, local);
        QPoint to = local;
        for (int step = 0; step < 4 && alive; ++step) {
            to += QPoint(random.bounded(61) - 30, random.bounded(61) - 30);
            QTest::mouseMove(target, to);
        }
        if (alive)
            QTest::mouseRelease(target, Qt::LeftButton, {}, to);
    }
    QApplication::processEvents();
}

// Gives every modal window a few random keys (from a generator of its own, so that the run's
// own sequence does not depend on when its timer fires), then Escape, then closes it; ends a
// system drag that a move started.
class MonkeyWindowKeeper {
public:
    MonkeyWindowKeeper(QWidget*& designer, quint32 seed) : designer_(designer), random_(seed)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
        timer_.start(15);
    }
    int Modals = 0;
    // While held, the keeper leaves the modal windows to the run.
    bool Held = false;
    // Called at every turn of the keeper that is not held (the run's own watch over the window).
    std::function<void()> OnTick;

private:
    void Tick()
    {
        if (busy_ || Held)
            return;
        busy_ = true;
        if (OnTick)
            OnTick();
        // A system drag a move started (from a tree) ends: the run's own mouse never lets go.
        QDrag::cancel();
        // A menu a click opened and waits in (a tool button's) holds the run inside that click: it
        // is closed once it has stood open for two seconds.
        QWidget* popup = QApplication::activePopupWidget();
        if (popup != popup_) {
            popup_ = popup;
            popupShown_.start();
        } else if (popup && popupShown_.elapsed() > 2000) {
            popup->close();
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != designer_ && modal->isVisible()) {
            ++Modals;
            QPointer<QWidget> alive(modal);
            for (int i = 0; i < 4 && alive && alive->isVisible(); ++i)
                testsupport::KeyToFocus(*modal, MonkeyKey(random_), Qt::NoModifier);
            if (alive && alive->isVisible())
                testsupport::KeyToFocus(*modal, Qt::Key_Escape);
            if (alive && alive->isVisible())
                alive->close();
        }
        busy_ = false;
    }

    QWidget*& designer_;
    QRandomGenerator random_;
    QTimer timer_;
    bool busy_ = false;
    QPointer<QWidget> popup_;
    QElapsedTimer popupShown_;
};

// What the author does while a debug run pauses: types into the code, saves (Ctrl+S), opens
// (Ctrl+O), asks for a new report (its tool bar button), picks a recent file, takes back the typing
// (Ctrl+Z), or gives the run's keys and clicks over the window.
enum class MonkeyPaused { Type, Save, Open, NewReport, RecentFile, Undo, KeysAndClicks };
// How the pause ends: the run goes on (F9, Ctrl+P), is stopped (Ctrl+F2), or the designer is
// closed (its close button through the window manager, Alt+X).
enum class MonkeyPauseEnd { F9, Preview, Stop, CloseButton, Exit };

inline const char* MonkeyPausedName(MonkeyPaused a)
{
    static const char* const names[] = {"type", "Ctrl+S", "Ctrl+O", "New Report", "a recent file", "Ctrl+Z",
                                        "keys and clicks"};
    return names[static_cast<int>(a)];
}

inline const char* MonkeyPauseEndName(MonkeyPauseEnd e)
{
    static const char* const names[] = {"F9", "Ctrl+P", "Ctrl+F2", "the close button", "Alt+X"};
    return names[static_cast<int>(e)];
}

// One of the author's actions while the run pauses.
inline void MonkeyPausedAct(report::TfrxDesignerForm& w, MonkeyPaused action, QRandomGenerator& random, bool log)
{
    if (log)
        std::fprintf(stderr, "  while paused: %s\n", MonkeyPausedName(action));
    switch (action) {
    case MonkeyPaused::Type: {
        static const char* const texts[] = {"{ uwaga }", "x", " ", "'", "end;", "{ źródło }"};
        w.CodeEditor()->setFocus();
        // Key by key to the focused editor, the Polish letters with the text a Polish keyboard
        // gives them.
        for (const QChar c : QString::fromUtf8(texts[random.bounded(static_cast<int>(std::size(texts)))])) {
            QWidget* target = QApplication::focusWidget();
            if (!target)
                break;
            const Qt::Key key = c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, target, key, QString(c), Qt::NoModifier);
        }
        if (random.bounded(2) == 0)
            testsupport::KeyToFocus(w, Qt::Key_Return);
        return;
    }
    case MonkeyPaused::Save: testsupport::KeyToFocus(w, Qt::Key_S, Qt::ControlModifier); return;
    case MonkeyPaused::Open: testsupport::KeyToFocus(w, Qt::Key_O, Qt::ControlModifier); return;
    case MonkeyPaused::NewReport:
        if (auto* bar = w.findChild<QToolBar*>("StandardTB"))
            if (QWidget* button = bar->widgetForAction(w.Action("NewReportCmd")); button && button->isVisible())
                QTest::mouseClick(button, Qt::LeftButton);
        return;
    case MonkeyPaused::RecentFile: {
        const QList<QAction*> recent = w.findChildren<QAction*>("RecentFile");
        if (!recent.isEmpty())
            recent[random.bounded(static_cast<int>(recent.size()))]->trigger();
        return;
    }
    case MonkeyPaused::Undo: testsupport::KeyToFocus(w, Qt::Key_Z, Qt::ControlModifier); return;
    case MonkeyPaused::KeysAndClicks: MonkeyAct(w, random, log); return;
    }
}

// Ends the pause the way given.
inline void MonkeyEndPause(report::TfrxDesignerForm& w, MonkeyPauseEnd end, bool log)
{
    if (log)
        std::fprintf(stderr, "  the pause ends by %s\n", MonkeyPauseEndName(end));
    QApplication::setActiveWindow(&w);
    switch (end) {
    case MonkeyPauseEnd::F9: testsupport::KeyToFocus(w, Qt::Key_F9); return;
    case MonkeyPauseEnd::Preview: testsupport::KeyToFocus(w, Qt::Key_P, Qt::ControlModifier); return;
    case MonkeyPauseEnd::Stop: testsupport::KeyToFocus(w, Qt::Key_F2, Qt::ControlModifier); return;
    case MonkeyPauseEnd::CloseButton:
        if (!testsupport::XCloseByWindowManager(w))
            w.windowHandle()->close();
        return;
    case MonkeyPauseEnd::Exit: testsupport::KeyToFocus(w, Qt::Key_X, Qt::AltModifier); return;
    }
}

inline int MonkeyEnv(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

} // namespace designermonkey
