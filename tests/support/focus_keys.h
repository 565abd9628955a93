#pragma once
// Keys sent the way a user sends them: to the widget that has the focus, through the event loop,
// and screenshots of the window to compare (kept for a look through screens.h). Header only: the
// tests that include it link Qt Widgets and Qt Test.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QImage>
#include <QLineEdit>
#include <QWindow>
#include <QTest>
#include <QWidget>
#include <set>

#include "support/screens.h"

namespace testsupport {

// While it lives, text cursors do not blink, so two shots of an unchanged window are equal.
class SteadyCursor {
public:
    SteadyCursor() : flashTime_(QApplication::cursorFlashTime()) { QApplication::setCursorFlashTime(0); }
    ~SteadyCursor() { QApplication::setCursorFlashTime(flashTime_); }
    SteadyCursor(const SteadyCursor&) = delete;
    SteadyCursor& operator=(const SteadyCursor&) = delete;

private:
    int flashTime_;
};

// Moves the mouse pointer off every window, as a hand resting away from the screen: a pointer
// that an earlier test of the process left where the next window opens would hover a button of
// it and show in its screenshots.
inline void ParkMouse()
{
    QCursor::setPos(-10000, -10000);
    QApplication::processEvents();
}

// The window as it is shown now.
inline QImage WindowShot(QWidget& window)
{
    QApplication::processEvents();
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Number of distinct colours in a shot, sampled every fourth pixel: a window left blank (or
// never painted) has one or two.
inline int DistinctColours(const QImage& shot)
{
    std::set<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 4)
        for (int x = 0; x < shot.width(); x += 4)
            colours.insert(shot.pixel(x, y));
    return static_cast<int>(colours.size());
}

// Sends one key to the focused widget of the window (the window itself when the focus is
// elsewhere) and lets the event loop run; returns the widget that got it.
inline QWidget* KeyToFocus(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QApplication::processEvents();
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != window.window())
        target = &window;
    QTest::keyClick(target, key, modifiers);
    QApplication::processEvents();
    return target;
}

// Types the text into the focused widget, key by key.
inline void TypeToFocus(QWidget& window, const QString& text)
{
    QApplication::processEvents();
    QWidget* target = QApplication::focusWidget();
    QTest::keyClicks(target && target->window() == window.window() ? target : &window, text);
    QApplication::processEvents();
}

// Types digits and the decimal key on the numeric keypad into the focused widget of the window:
// each key with the keypad modifier, the decimal key ("." or ",") with the text a keyboard
// layout gives it (the Polish one gives ".").
inline void KeypadToFocus(QWidget& window, const QString& keys)
{
    for (const QChar c : keys) {
        QApplication::processEvents();
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != window.window())
            target = &window;
        const Qt::Key key = c == '.' ? Qt::Key_Period : c == ',' ? Qt::Key_Comma : Qt::Key(Qt::Key_0 + c.digitValue());
        QTest::sendKeyEvent(QTest::Click, target, key, QString(c), Qt::KeypadModifier);
    }
    QApplication::processEvents();
}

// Gives the window the keyboard, as a click on its title does, and waits until the window system
// has given it: under a window manager the activation comes back from the manager some time
// later (on a busy machine, after the test has already clicked and typed into the window).
inline void ActivateAsAUser(QWidget& window)
{
    QWidget& top = *window.window();
    if (QGuiApplication::platformName() == "xcb" && top.windowHandle() && !top.windowHandle()->isActive()) {
        top.activateWindow();
        (void)QTest::qWaitForWindowActive(&top, 10000);
    }
    QApplication::setActiveWindow(&top);
    QApplication::processEvents();
}

// Waits until the focus is in the widget (or a widget inside it), as a click into it puts it.
inline bool WaitForFocusIn(QWidget& widget)
{
    return QTest::qWaitFor(
        [&] {
            QWidget* focus = QApplication::focusWidget();
            return focus && (focus == &widget || widget.isAncestorOf(focus));
        },
        10000);
}

// Reaches a field as a user does, by a click into it or, for a list whose click opens its list,
// with the focus Tab gives; selects what an edit holds, types the keys into the focused widget
// and leaves the field with Tab.
inline void FillField(QWidget* field, const QString& keys, bool click = true)
{
    ActivateAsAUser(*field->window());
    if (click)
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, field->height() / 2));
    else
        field->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(WaitForFocusIn(*field)) << field->objectName().toStdString();
    QWidget* focus = QApplication::focusWidget();
    if (auto* edit = qobject_cast<QLineEdit*>(focus))
        edit->selectAll();
    QTest::keyClicks(focus, keys);
    QTest::keyClick(focus, Qt::Key_Tab);
    QApplication::processEvents();
}

// A user's keys on an edit of a shown window: a click puts the focus into it and the text is typed;
// F1 and Ctrl+C change nothing on screen; Ctrl+A selects the text; Tab moves the focus on, where a
// letter changes nothing unless that control takes text. The window stays shown and the edit keeps
// the text. The shot after typing is kept as shotName (screens.h).
inline void SweepKeysOnEdit(QWidget& window, QLineEdit* edit, const QString& text, const QString& shotName)
{
    const SteadyCursor steady;
    ActivateAsAUser(window);
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    EXPECT_TRUE(WaitForFocusIn(*edit));
    TypeToFocus(window, text);
    EXPECT_EQ(edit->text(), text);
    const QImage typed = WindowShot(window);
    EXPECT_TRUE(SaveShot(typed, shotName));
    for (auto [key, modifiers] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier}}) {
        KeyToFocus(window, key, modifiers);
        EXPECT_TRUE(window.isVisible()) << key;
        EXPECT_EQ(WindowShot(window), typed) << key;
    }
    KeyToFocus(window, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->selectedText(), text);
    KeyToFocus(window, Qt::Key_End);
    KeyToFocus(window, Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    EXPECT_NE(next, edit);
    const QImage tabbed = WindowShot(window);
    KeyToFocus(window, Qt::Key_Q);
    if (!qobject_cast<QLineEdit*>(next) && !qobject_cast<QComboBox*>(next) && !qobject_cast<QAbstractSpinBox*>(next)) {
        EXPECT_EQ(WindowShot(window), tabbed);
    }
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(edit->text(), text);
}

// A user's keys on a shown box (a message, a question): a letter no button of it carries, Ctrl+C,
// Ctrl+A and F1 change nothing on screen; Tab moves the focus on and the text shown stays as it
// was. The box stays shown throughout. The shot before the keys is kept as shotName.
inline void SweepKeysOnBox(QWidget& box, QWidget& text, const QString& shotName)
{
    QApplication::setActiveWindow(&box);
    const QImage before = WindowShot(box);
    const QImage textBefore = WindowShot(text);
    EXPECT_TRUE(SaveShot(before, shotName));
    EXPECT_GT(DistinctColours(textBefore), 2) << "the box shows no text";
    for (auto [key, modifiers] : {std::pair{Qt::Key_X, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier},
                                  std::pair{Qt::Key_A, Qt::ControlModifier}, std::pair{Qt::Key_F1, Qt::NoModifier}}) {
        KeyToFocus(box, key, modifiers);
        ASSERT_TRUE(box.isVisible()) << "closed by key " << key;
        EXPECT_EQ(WindowShot(box), before) << "key " << key;
    }
    KeyToFocus(box, Qt::Key_Tab);
    ASSERT_TRUE(box.isVisible()) << "closed by Tab";
    EXPECT_EQ(WindowShot(text), textBefore) << "Tab";
}

} // namespace testsupport
