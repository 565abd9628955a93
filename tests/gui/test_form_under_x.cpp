// Forms under a real X server with a window manager (Xvfb + openbox, see xvfb_rerun.h): modal
// forms are dialogs of their owner, a minimised modal form comes back, stored outer bounds come
// back as they were, and an error met inside Qt's own handling of a shortcut is shown after it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest/QTest>

#include <functional>

#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/rtl/exceptions.h"
#include "support/focus_keys.h"
#include "support/screens.h"
#include "support/x_window.h"
#include "support/x_window_props.h"
#include "support/xvfb_rerun.h"

using namespace plat;

namespace {

using testsupport::UnderX;

// Runs `check` once the modal form is up and exposed, then answers it; a late answer keeps a
// broken test from waiting for ever.
void WhenUp(TForm& form, std::function<void()> check)
{
    auto* poll = new QTimer(&form);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, &form, [&form, poll, check] {
        if (!(form.FormState() & fsModal) || !form.isVisible() || !form.windowHandle() ||
            !form.windowHandle()->isExposed())
            return;
        poll->stop();
        check();
        form.SetModalResult(mrOk);
    });
    poll->start();
    QTimer::singleShot(30000, &form, [&form] { form.SetModalResult(mrAbort); });
}

// A window the user works in, placed in the upper left part of the screen.
std::unique_ptr<TForm> ShownOwner()
{
    auto owner = std::make_unique<TForm>();
    owner->SetCaption("Owner");
    owner->SetBounds(40, 60, 500, 400);
    owner->Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(owner.get(), 10000));
    QApplication::setActiveWindow(owner.get());
    return owner;
}

// Runs `seen` at every change of the window's state.
class StateWatch : public QObject {
public:
    StateWatch(QWidget& window, std::function<void()> seen) : seen_(std::move(seen)) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange)
            seen_();
        return false;
    }

private:
    std::function<void()> seen_;
};

} // namespace

TEST(FormUnderX, AModalFormIsADialogTransientForItsOwnerAndAboveIt)
{
    if (!UnderX())
        GTEST_SKIP() << "needs an X server";
    auto owner = ShownOwner();
    TForm box;
    box.SetCaption("Box");
    box.SetBorderStyle(bsSingle);
    box.SetBorderIcons(0);
    box.SetClientWidth(300);
    box.SetClientHeight(100);
    std::string type, allowed;
    unsigned long transientFor = 0;
    bool above = false;
    WhenUp(box, [&] {
        type = testsupport::XProperty(testsupport::XId(box), "_NET_WM_WINDOW_TYPE");
        allowed = testsupport::XProperty(testsupport::XId(box), "_NET_WM_ALLOWED_ACTIONS");
        transientFor = testsupport::XTransientFor(box);
        (void)QTest::qWaitFor([&] { return above = testsupport::XAbove(box, *owner); }, 10000);
        testsupport::SaveShot(QApplication::primaryScreen()->grabWindow(0).toImage(), "box_over_owner.png");
    });
    EXPECT_EQ(box.ShowModal(), mrOk);
    EXPECT_NE(type.find("_NET_WM_WINDOW_TYPE_DIALOG"), std::string::npos) << type;
    EXPECT_EQ(transientFor, testsupport::XId(*owner));
    EXPECT_TRUE(above);
    // What the window manager offers the box (shown in the test's output for the record).
    std::cout << "allowed actions of a modal box without border icons: " << allowed << "\n";
    if (testsupport::WindowManagerOfThisRun() == "openbox") {
        EXPECT_EQ(allowed.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos) << allowed;
    }
}

TEST(FormUnderX, AMinimisedModalFormComesBackAndStillAnswers)
{
    if (!UnderX())
        GTEST_SKIP() << "needs an X server";
    auto owner = ShownOwner();
    TForm box;
    box.SetCaption("Box");
    box.SetClientWidth(300);
    box.SetClientHeight(100);
    bool wasMinimised = false, back = false;
    StateWatch watch(box, [&] { wasMinimised = wasMinimised || box.isMinimized(); });
    WhenUp(box, [&] {
        testsupport::SettledBounds(box); // framed and placed, as the user sees it
        box.windowHandle()->showMinimized(); // as the window manager's iconify does
        back = QTest::qWaitFor(
            [&] { return wasMinimised && !box.isMinimized() && box.windowHandle()->isExposed(); }, 10000);
    });
    EXPECT_EQ(box.ShowModal(), mrOk);
    EXPECT_TRUE(wasMinimised);
    EXPECT_TRUE(back) << "the modal form stays minimised and the program answers nothing";
}

// Stored bounds are put back before the window is made, or while it is being shown (a window that
// reads its settings as it opens): either way, three opens give one place and size, where the X
// server holds the frame.
TEST(FormUnderX, StoredOuterBoundsComeBackTheSameAtEveryOpen)
{
    if (!UnderX())
        GTEST_SKIP() << "needs an X server";
    struct Case {
        const char* what;
        TFormBorderStyle border;
        bool whileShowing;
    };
    for (const Case& c : {Case{"sizeable", bsSizeable, false}, Case{"single", bsSingle, false},
                          Case{"sizeable, set while showing", bsSizeable, true},
                          Case{"single, set while showing", bsSingle, true}}) {
        QRect stored(120, 90, 460, 330);
        for (int open = 1; open <= 3; ++open) {
            TForm form;
            form.SetCaption("Placed");
            form.SetBorderStyle(c.border);
            auto restore = [&form, stored] { form.SetBounds(stored.x(), stored.y(), stored.width(), stored.height()); };
            if (c.whileShowing)
                form.OnShow = [&](TForm*) { restore(); };
            else
                restore();
            form.Show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, 10000));
            const QRect expected = stored;
            auto now = [&] { return QRect(form.Left(), form.Top(), form.Width(), form.Height()); };
            const bool managed = !testsupport::WindowManagerOfThisRun().empty();
            (void)QTest::qWaitFor([&] { return now() == expected && (!managed || testsupport::XFrameRect(form) == expected); },
                                  5000);
            EXPECT_EQ(now(), expected) << c.what << ", open " << open << " under '"
                                       << testsupport::WindowManagerOfThisRun() << "'";
            if (managed) {
                EXPECT_EQ(testsupport::XFrameRect(form), expected) << c.what << ", open " << open << ": where X has it";
            }
            stored = now(); // what the window stores when it closes
            form.OnShow = nullptr;
        }
    }
}

namespace {

// A field that refuses to be left with what it holds, as a date field does.
class RefusingEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        if (text() == "bad")
            throw EConvertError("Nieprawidłowa wartość");
    }
};

} // namespace

// An error that escapes while the menu bar handles its Alt shortcut is shown as a modal box once
// the menu bar is done; the box answered, the window is alive and answers the next Alt shortcut.
TEST(FormUnderX, AnErrorDuringTheMenuBarsAltShortcutIsShownAfterIt)
{
    if (!UnderX())
        GTEST_SKIP() << "needs an X server";
    TForm window;
    window.SetCaption("Window");
    window.SetBounds(60, 60, 400, 200);
    auto* layout = new QVBoxLayout(&window);
    auto* bar = new QMenuBar(&window);
    QMenu* menu = bar->addMenu("&Dokumenty");
    menu->addAction("&Przychód");
    bar->addMenu("&Zestawienia")->addAction("&Obroty");
    layout->setMenuBar(bar);
    auto* edit = new RefusingEdit(&window);
    layout->addWidget(edit);
    layout->addWidget(new QLineEdit(&window));
    std::vector<std::string> shown;
    Application().SetOnException([&](const std::exception& e, QObject*) {
        TForm box;
        box.SetCaption("Błąd lokalny !");
        WhenUp(box, [&] {
            shown.push_back(e.what());
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &box, Qt::Key_Return);
        });
        box.ShowModal();
    });
    window.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 10000));
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == edit; }, 10000));
    testsupport::TypeToFocus(window, "bad");
    for (int round = 0; round < 2; ++round) {
        testsupport::KeyToFocus(window, Qt::Key_D, Qt::AltModifier);
        (void)QTest::qWaitFor([&] { return shown.size() > static_cast<size_t>(round); }, 5000);
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        edit->setFocus();
        QApplication::processEvents();
    }
    testsupport::KeyToFocus(window, Qt::Key_Z, Qt::AltModifier);
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    Application().SetOnException(nullptr);
    EXPECT_TRUE(window.isVisible());
    EXPECT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.front(), "Nieprawidłowa wartość");
}

TEST(FormWindowManager, UnderXvfbWithOpenbox)
{
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("FormUnderX.*", 4);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    std::cout << run.why << "\n";
    EXPECT_TRUE(run.passed) << run.why;
}

TEST(FormWindowManager, UnderXvfbWithoutAWindowManager)
{
    testsupport::XDisplayOptions bare;
    bare.windowManager = false;
    const testsupport::XvfbRerun run =
        testsupport::RerunUnderXvfb("FormUnderX.StoredOuterBoundsComeBackTheSameAtEveryOpen", 1, 240000, bare);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}
