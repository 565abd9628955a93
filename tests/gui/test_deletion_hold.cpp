// A window that a box or a modal form waits over, asked to go while it waits (closed, its
// subwindow closed, hidden, freed): it stays shown and whole until the wait is over, so that the
// user answers the box about what the window shows and the handler that opened the box goes on
// with it; its own events of closing come then, and it goes once control is back in the event
// loop. Windows the wait is not over go at once.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/gui/modal_window.h"
#include "support/modal_answer.h"

using namespace plat;

namespace {

// A shown window that frees itself when closed, as the program's task windows do (a child window
// of the MDI area for `mdiChild`), counting its closes.
TForm* FreedOnClose(const char* caption, int& closes, bool mdiChild = false)
{
    auto* window = new TForm;
    window->SetCaption(caption);
    window->SetBounds(40, 40, 400, 300);
    window->OnClose = [&closes](TForm*, TCloseAction& action) {
        ++closes;
        action = caFree;
    };
    if (mdiChild)
        window->SetFormStyle(fsMDIChild);
    window->Show();
    return window;
}

// A main window whose MDI area is the application's while it lives.
class MainWithArea {
public:
    MainWithArea()
    {
        main_.SetCaption("Okno główne");
        main_.SetBounds(20, 20, 700, 500);
        area_ = new QMdiArea(&main_);
        area_->resize(680, 480);
        main_.Show();
        Application().SetMDIArea(area_);
    }
    ~MainWithArea() { Application().SetMDIArea(nullptr); }
    MainWithArea(const MainWithArea&) = delete;
    MainWithArea& operator=(const MainWithArea&) = delete;

    TForm& main() { return main_; }

private:
    TForm main_;
    QMdiArea* area_ = nullptr;
};

// How the window is asked to go.
enum class TGo { Close, CloseSubwindow, Hide, SetVisibleFalse, Free };
// What waits over it.
enum class TWait { ItsOwnBox, ABoxOverIt, ABoxNamingNoWindow, AModalForm, AChainOfTwoBoxes, ABoxOverAModalForm };

void Ask(TForm& window, TGo go)
{
    switch (go) {
    case TGo::Close: window.Close(); break;
    case TGo::CloseSubwindow: window.MDIFrame()->close(); break;
    case TGo::Hide: window.Hide(); break;
    case TGo::SetVisibleFalse: window.SetVisible(false); break;
    case TGo::Free: window.deleteLater(); break;
    }
}

// Runs a box over the window (its own, over it, or naming no window); its answer runs `then`
// first, a moment after the box is up.
void BoxOver(TForm* window, TWait wait, const std::function<void()>& then)
{
    testsupport::AnswerNextModalOf<QMessageBox>([then](QMessageBox& box) {
        QTimer::singleShot(20, &box, [&box, then] {
            then();
            box.button(QMessageBox::Ok)->click();
        });
    });
    QMessageBox box(QMessageBox::Question, "Pytanie", "Czy chcesz usunąć bieżącą pozycję ?", QMessageBox::Ok,
                    wait == TWait::ItsOwnBox ? window : nullptr);
    EXPECT_EQ(ExecBox(box, wait == TWait::ABoxOverIt || wait == TWait::AChainOfTwoBoxes ? window : nullptr),
              QMessageBox::Ok);
}

// Runs the wait over the window: `ask` once it is up, `check` a moment later while it still waits
// (in a chain, in each box; over a modal form, in the box and again in the form after it).
void RunTheWait(TForm* window, TWait wait, const std::function<void()>& ask, const std::function<void()>& check)
{
    switch (wait) {
    case TWait::ItsOwnBox:
    case TWait::ABoxOverIt:
    case TWait::ABoxNamingNoWindow:
        QTimer::singleShot(0, [ask] { ask(); }); // taken in by the box's wait
        BoxOver(window, wait, check);
        return;
    case TWait::AChainOfTwoBoxes:
        QTimer::singleShot(0, [ask] { ask(); });
        BoxOver(window, wait, check);
        BoxOver(window, wait, check);
        return;
    case TWait::AModalForm:
    case TWait::ABoxOverAModalForm: {
        TForm form(window);
        form.SetCaption("Okno modalne");
        form.SetBounds(80, 80, 200, 150);
        QTimer::singleShot(0, &form, [&] {
            if (wait == TWait::ABoxOverAModalForm)
                RunTheWait(&form, TWait::ABoxOverIt, ask, check);
            else
                ask();
            QTimer::singleShot(20, &form, [&] {
                check();
                form.SetModalResult(mrOk);
            });
        });
        EXPECT_EQ(form.ShowModal(), mrOk);
        return;
    }
    }
}

struct TGoCase {
    const char* what;
    TGo go;
    TWait wait;
    bool mdiChild;
};

} // namespace

TEST(DeletionHold, AWindowAskedToGoWhileAWaitIsOverItStaysShownAndGoesOnceItIsOver)
{
    MainWithArea program;
    const TGoCase cases[] = {
        {"closed under its own box", TGo::Close, TWait::ItsOwnBox, false},
        {"closed under a box over it", TGo::Close, TWait::ABoxOverIt, false},
        {"closed under a modal form", TGo::Close, TWait::AModalForm, false},
        {"closed under a chain of two boxes", TGo::Close, TWait::AChainOfTwoBoxes, false},
        {"closed under a box over a modal form", TGo::Close, TWait::ABoxOverAModalForm, false},
        {"hidden under a box over it", TGo::Hide, TWait::ABoxOverIt, false},
        {"hidden under a chain of two boxes", TGo::Hide, TWait::AChainOfTwoBoxes, false},
        {"hidden through Visible under a modal form", TGo::SetVisibleFalse, TWait::AModalForm, false},
        {"freed under a box over it", TGo::Free, TWait::ABoxOverIt, false},
        {"a child window closed under a box naming no window", TGo::Close, TWait::ABoxNamingNoWindow, true},
        {"a child window's subwindow closed under a box naming no window", TGo::CloseSubwindow,
         TWait::ABoxNamingNoWindow, true},
        {"a child window closed under a modal form", TGo::Close, TWait::AModalForm, true},
        {"a child window hidden under a box naming no window", TGo::Hide, TWait::ABoxNamingNoWindow, true},
        {"a child window freed under a chain of two boxes", TGo::Free, TWait::AChainOfTwoBoxes, true},
    };
    for (const TGoCase& c : cases) {
        SCOPED_TRACE(c.what);
        int closes = 0, otherCloses = 0;
        QPointer<TForm> window = FreedOnClose("Kartoteka", closes, c.mdiChild);
        QPointer<QMdiSubWindow> frame = window->MDIFrame();
        ASSERT_EQ(frame != nullptr, c.mdiChild);
        if (c.mdiChild)
            frame->setAttribute(Qt::WA_DeleteOnClose); // as the register's task windows have it
        auto* edit = new QLineEdit(window);
        edit->show();
        QApplication::setActiveWindow(c.mdiChild ? static_cast<QWidget*>(&program.main()) : window.data());
        edit->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), edit);
        QPointer<TForm> other = FreedOnClose("Inne okno", otherCloses);
        int checks = 0;
        RunTheWait(
            window, c.wait,
            [&] {
                Ask(*window, c.go);
                other->Close();
            },
            [&] {
                ++checks;
                ASSERT_TRUE(window) << "freed while the wait is over it";
                EXPECT_TRUE(window->isVisible()) << "it left the screen while the wait is over it";
                EXPECT_EQ(closes, 0) << "its close went through while the wait is over it";
                if (c.mdiChild) {
                    ASSERT_TRUE(frame);
                    EXPECT_TRUE(frame->isVisible());
                }
                EXPECT_TRUE(!other || !other->isVisible()) << "a window the wait is not over stayed";
            });
        EXPECT_GE(checks, 1);
        if (c.go == TGo::Hide || c.go == TGo::SetVisibleFalse) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return window && !window->isVisible(); }, 10000));
            EXPECT_TRUE(!frame || !frame->isVisible());
            EXPECT_EQ(closes, 0);
            delete window.data();
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !window; }, 10000));
            EXPECT_TRUE(QTest::qWaitFor([&] { return !frame; }, 10000));
            EXPECT_EQ(closes, c.go == TGo::Free ? 0 : 1);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !other; }, 10000));
    }
}

// A hide kept while the wait lasts is dropped when the window is shown again meanwhile: it is the
// last request that counts.
TEST(DeletionHold, AWindowHiddenThenShownAgainWhileAWaitIsOverItStaysShown)
{
    int closes = 0;
    QPointer<TForm> window = FreedOnClose("Kartoteka", closes);
    RunTheWait(
        window, TWait::ABoxOverIt,
        [&] {
            window->Hide();
            window->Show();
        },
        [] {});
    QApplication::processEvents();
    EXPECT_TRUE(window && window->isVisible());
    delete window.data();
}
