// The keyboard after a modal box: a box answered with Enter leaves the keys with the window the
// user typed in before it, so the next letters go into that window's edit without a click. The
// tests run offscreen and once more under a real X server with a window manager (Xvfb + openbox),
// where the window manager hands the keyboard around. Over a window of its own, over a
// child window in the main form's area, over a modal form, over a modal form over another, and
// for a box of Qt's own (a library's message box).
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest/QTest>

#include <functional>
#include <sstream>

#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "support/focus_keys.h"
#include "support/modal_answer.h"
#include "support/monkey.h"
#include "support/screens.h"
#include "support/x_window_props.h"
#include "support/xvfb_rerun.h"

#ifdef VUSKAN_TESTS_HAVE_X11
#include <QtGui/qguiapplication_platform.h>
#include <X11/Xlib.h>
#endif

using namespace plat;

namespace {

// The X window that has the keyboard (0: none, or not under X).
unsigned long XKeyboardWindow()
{
#ifdef VUSKAN_TESTS_HAVE_X11
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display())
        return 0;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(x11->display(), &focus, &revert);
    return focus;
#else
    return 0;
#endif
}

QString Named(const QObject* object)
{
    return object ? object->objectName() + "(" + object->metaObject()->className() + ")" : QString("none");
}

// Where the keyboard is, as Qt and the X server see it, for a failure's message.
std::string KeyboardState()
{
    std::ostringstream out;
    out << "active window " << Named(QApplication::activeWindow()).toStdString() << ", focus window "
        << Named(QGuiApplication::focusWindow()).toStdString() << ", focus widget "
        << Named(QApplication::focusWidget()).toStdString() << ", X keyboard window 0x" << std::hex
        << XKeyboardWindow() << ", " << testsupport::XProperty(0, "_NET_ACTIVE_WINDOW");
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() || w->testAttribute(Qt::WA_WState_Created))
            out << "; " << Named(w).toStdString() << " 0x" << w->winId() << (w->isVisible() ? " shown" : " hidden");
    return out.str();
}

// A window with an edit the user types in and, for a modal form, an OK button Enter presses.
struct EditWindow {
    std::unique_ptr<TForm> form;
    QLineEdit* edit = nullptr;
};

EditWindow MakeWindow(const QString& name, QRect bounds, bool withOk)
{
    EditWindow w{std::make_unique<TForm>(), nullptr};
    w.form->setObjectName(name);
    w.form->SetCaption(name.toStdString());
    w.form->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    auto* layout = new QVBoxLayout(w.form.get());
    w.edit = new QLineEdit(w.form.get());
    w.edit->setObjectName(name + "Edit");
    layout->addWidget(w.edit);
    if (withOk) {
        auto* ok = new QPushButton("OK", w.form.get());
        ok->setObjectName(name + "Ok");
        ok->setDefault(true);
        TForm* form = w.form.get();
        QObject::connect(ok, &QPushButton::clicked, form, [form] { form->SetModalResult(mrOk); });
        layout->addWidget(ok);
    }
    return w;
}

// True once the window manager has given `window` the keyboard and the focus is in `edit`.
bool KeysReach(QWidget& window, QLineEdit* edit)
{
    return QTest::qWaitFor(
        [&] {
            return window.windowHandle() && QGuiApplication::focusWindow() == window.windowHandle() &&
                   QApplication::focusWidget() == edit;
        },
        10000);
}

// Answers the next modal window opened (never the one it is opened over) with Enter, sent to its
// focused widget, as a clerk does: once the window manager has shown it and given it the keyboard.
// One never given it is closed after ten seconds and `unfocused` says so.
class EnterOnceFocused : public QObject {
public:
    EnterOnceFocused()
    {
        connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
        timer_.start(10);
    }
    bool answered = false;
    bool unfocused = false;

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (answered || !modal || !modal->isVisible() || !opened_.Holds(modal))
            return;
        if (!seen_.isValid())
            seen_.start();
        const bool focused = modal->windowHandle() && modal->windowHandle()->isExposed() &&
                             QGuiApplication::focusWindow() == modal->windowHandle();
        if (!focused && seen_.elapsed() < 10000)
            return;
        unfocused = !focused;
        answered = true;
        timer_.stop();
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == modal ? focus : modal, Qt::Key_Return);
    }

    testsupport::WindowsShownFromNow opened_;
    QTimer timer_;
    QElapsedTimer seen_;
};

// A modal box of the form base with an OK button, answered with Enter once it has the keyboard.
int BoxAnsweredWithEnter(bool& unfocused)
{
    TForm box;
    box.setObjectName("Box");
    box.SetCaption("Box");
    box.SetClientWidth(300);
    box.SetClientHeight(100);
    auto* ok = new QPushButton("OK", &box);
    ok->setObjectName("BoxOk");
    ok->setDefault(true);
    ok->setGeometry(110, 35, 80, 30);
    QObject::connect(ok, &QPushButton::clicked, &box, [&box] { box.SetModalResult(mrOk); });
    EnterOnceFocused enter;
    const int result = box.ShowModal();
    unfocused = enter.unfocused;
    return result;
}

// A letter typed into the focused widget of `window` goes into `edit` and shows there.
void TypedLetterShows(QWidget& window, QLineEdit* edit, const QString& letter)
{
    const QImage before = testsupport::WindowShot(window);
    const QString had = edit->text();
    testsupport::TypeToFocus(window, letter);
    EXPECT_EQ(edit->text(), had + letter) << KeyboardState();
    EXPECT_NE(testsupport::WindowShot(window), before) << letter.toStdString();
}

// After the boxes the window answers the rest of the keyboard as before: F1 and Ctrl+C change
// nothing on screen, Ctrl+A selects what the edit holds, and the window stays up.
void KeysTheEditDoesNotTake(QWidget& window, QLineEdit* edit)
{
    const testsupport::SteadyCursor steady; // the shots are compared across keys: no caret blinks between
    const QImage shown = testsupport::WindowShot(window);
    for (auto [key, modifiers] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier}}) {
        testsupport::KeyToFocus(window, key, modifiers);
        EXPECT_TRUE(window.isVisible()) << key;
        EXPECT_EQ(testsupport::WindowShot(window), shown) << key;
    }
    testsupport::KeyToFocus(window, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->selectedText(), edit->text());
    EXPECT_NE(testsupport::WindowShot(window), shown);
    testsupport::KeyToFocus(window, Qt::Key_End);
}

// Boxes answered with Enter over `window`: after each, a letter typed without a click reaches its
// edit. `name` keeps the last screenshot.
void BoxesOver(QWidget& window, QLineEdit* edit, int rounds, const std::function<int(bool&)>& box,
               const QString& name)
{
    for (int round = 0; round < rounds; ++round) {
        bool unfocused = false;
        box(unfocused);
        EXPECT_FALSE(unfocused) << "round " << round << ": the box never had the keyboard";
        const bool back = KeysReach(window, edit);
        EXPECT_TRUE(back) << "round " << round << ": the keys did not come back to "
                          << window.objectName().toStdString() << ": " << KeyboardState();
        if (!back)
            return;
        TypedLetterShows(window, edit, QString(QChar('a' + round % 26)));
    }
    KeysTheEditDoesNotTake(window, edit);
    testsupport::SaveShot(testsupport::WindowShot(window), name + ".png");
}

// Shows the window and waits until the window manager gives it the keyboard.
void ShowWithKeys(TForm& form, QLineEdit* edit)
{
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, 10000));
    form.activateWindow();
    edit->setFocus();
    ASSERT_TRUE(KeysReach(form, edit)) << KeyboardState();
}

constexpr int kRounds = 10;

} // namespace

TEST(ModalKeys, ABoxOverAWindowGivesTheKeysBack)
{
    EditWindow window = MakeWindow("Window", {60, 60, 400, 200}, false);
    ShowWithKeys(*window.form, window.edit);
    BoxesOver(*window.form, window.edit, kRounds, BoxAnsweredWithEnter, "window");
}

TEST(ModalKeys, AMessageBoxOfQtGivesTheKeysBack)
{
    EditWindow window = MakeWindow("Window", {60, 60, 400, 200}, false);
    ShowWithKeys(*window.form, window.edit);
    BoxesOver(
        *window.form, window.edit, kRounds,
        [](bool& unfocused) {
            QMessageBox box(QMessageBox::Warning, "Message", "Something to say", QMessageBox::Ok,
                            QApplication::activeWindow());
            box.setObjectName("MessageBox");
            EnterOnceFocused enter;
            const int result = box.exec();
            unfocused = enter.unfocused;
            return result;
        },
        "message_box");
}

TEST(ModalKeys, ABoxOverAChildWindowOfTheMainFormGivesTheKeysBack)
{
    EditWindow main = MakeWindow("Main", {40, 40, 800, 600}, false);
    auto* area = new QMdiArea(main.form.get());
    main.form->layout()->addWidget(area);
    Application().SetMainForm(main.form.get());
    Application().SetMDIArea(area);
    EditWindow child = MakeWindow("Child", {10, 10, 400, 200}, false);
    child.form->SetFormStyle(fsMDIChild);
    main.form->Show();
    child.form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.form.get(), 10000));
    main.form->activateWindow();
    child.form->SetFocus();
    child.edit->setFocus();
    ASSERT_TRUE(KeysReach(*main.form, child.edit)) << KeyboardState();
    BoxesOver(*main.form, child.edit, kRounds, BoxAnsweredWithEnter, "child");
    Application().SetMDIArea(nullptr);
    Application().SetMainForm(nullptr);
}

// A box over a modal form over the window: the keys come back to the form after each box, and
// to the window once the form is closed with Enter.
TEST(ModalKeys, ABoxOverAModalFormGivesTheKeysBackToTheFormThenTheWindow)
{
    EditWindow window = MakeWindow("Window", {60, 60, 500, 300}, false);
    ShowWithKeys(*window.form, window.edit);
    for (int round = 0; round < 3; ++round) {
        EditWindow dialog = MakeWindow("Dialog", {0, 0, 360, 160}, true);
        QTimer::singleShot(0, dialog.form.get(), [&] {
            if (!KeysReach(*dialog.form, dialog.edit)) {
                ADD_FAILURE() << "the form never had the keyboard: " << KeyboardState();
                dialog.form->SetModalResult(mrAbort);
                return;
            }
            BoxesOver(*dialog.form, dialog.edit, kRounds, BoxAnsweredWithEnter, "dialog");
            testsupport::KeyToFocus(*dialog.form, Qt::Key_Return);
        });
        EXPECT_EQ(dialog.form->ShowModal(), mrOk);
        ASSERT_TRUE(KeysReach(*window.form, window.edit)) << "round " << round << ": " << KeyboardState();
        TypedLetterShows(*window.form, window.edit, "x");
    }
    testsupport::SaveShot(testsupport::WindowShot(*window.form), "window.png");
}

// A modal form over a modal form over the window, each closed with Enter: the keys go back to the
// form below each time, then to the window.
TEST(ModalKeys, AModalFormOverAModalFormGivesTheKeysBackDownTheChain)
{
    EditWindow window = MakeWindow("Window", {60, 60, 500, 300}, false);
    ShowWithKeys(*window.form, window.edit);
    EditWindow outer = MakeWindow("Outer", {0, 0, 400, 200}, true);
    QTimer::singleShot(0, outer.form.get(), [&] {
        if (!KeysReach(*outer.form, outer.edit)) {
            ADD_FAILURE() << "the outer form never had the keyboard: " << KeyboardState();
            outer.form->SetModalResult(mrAbort);
            return;
        }
        BoxesOver(
            *outer.form, outer.edit, kRounds,
            [&](bool& unfocused) {
                EditWindow inner = MakeWindow("Inner", {0, 0, 300, 140}, true);
                EnterOnceFocused enter;
                const int result = inner.form->ShowModal();
                unfocused = enter.unfocused;
                return result;
            },
            "outer");
        testsupport::KeyToFocus(*outer.form, Qt::Key_Return);
    });
    EXPECT_EQ(outer.form->ShowModal(), mrOk);
    ASSERT_TRUE(KeysReach(*window.form, window.edit)) << KeyboardState();
    TypedLetterShows(*window.form, window.edit, "x");
}

// A seeded random run of keys, clicks and drags over a window whose button (and Enter) opens a
// modal box; the run's own timer closes each box as soon as it is up, often before the window
// manager has given it the keyboard. After every action with no box up, the window has the
// keyboard within ten seconds and shows the edit's text. VUSKAN_MONKEY_SECONDS makes the run that
// long, VUSKAN_MONKEY_SEED replays a run.
TEST(ModalKeys, ARandomRunOverAWindowThatOpensBoxesLeavesItTheKeys)
{
    const unsigned seed = testsupport::MonkeySeed(71);
    EditWindow window = MakeWindow("Window", {60, 60, 420, 220}, false);
    auto* open = new QPushButton("Box", window.form.get());
    open->setObjectName("OpenBox");
    open->setDefault(true);
    window.form->layout()->addWidget(open);
    int boxes = 0;
    QObject::connect(open, &QPushButton::clicked, window.form.get(), [&] {
        TForm box;
        box.setObjectName("Box");
        box.SetClientWidth(240);
        box.SetClientHeight(80);
        ++boxes;
        box.ShowModal();
    });
    ShowWithKeys(*window.form, window.edit);
    testsupport::Monkey monkey(seed, [&](int step) {
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
            return true; // a box or the edit's menu has the keys for now
        const bool keys = QTest::qWaitFor(
            [&] { return QApplication::activeWindow() == window.form.get(); }, 10000);
        EXPECT_TRUE(keys) << "seed " << seed << ", step " << step << ": " << KeyboardState();
        EXPECT_TRUE(window.form->isVisible()) << "seed " << seed << ", step " << step;
        return keys && window.form->isVisible();
    });
    EXPECT_GE(monkey.Run(*window.form, 300), 300) << "seed " << seed;
    EXPECT_GT(boxes, 0);
    const QString text = window.edit->text();
    testsupport::SaveShot(testsupport::WindowShot(*window.form), "after_random_run.png");
    window.edit->setFocus();
    TypedLetterShows(*window.form, window.edit, "q");
    EXPECT_EQ(window.edit->text(), text + "q");
}

TEST(ModalKeysWindowManager, UnderXvfbWithOpenbox)
{
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("ModalKeys.*", 6);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}
