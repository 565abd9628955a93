// A window that a box or a modal form waits over, asked to go while it waits (closed to be freed):
// it stays until the wait is over, so that the handler that opened the box goes on with it, and
// goes once control is back in the event loop. Windows the wait is not over go as before.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/gui/modal_window.h"
#include "support/modal_answer.h"

using namespace plat;

namespace {

// A shown window that frees itself when closed, as the program's task windows do (a child window
// of the MDI area for `mdiChild`).
TForm* FreedOnClose(const char* caption, bool mdiChild = false)
{
    auto* window = new TForm;
    window->SetCaption(caption);
    window->SetBounds(40, 40, 400, 300);
    window->OnClose = [](TForm*, TCloseAction& action) { action = caFree; };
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

// Answers the next box with Ok once `ask` has run in the box's wait, a moment before.
void AnswerAfter(std::function<void()> ask)
{
    testsupport::AnswerNextModalOf<QMessageBox>([ask = std::move(ask)](QMessageBox& box) {
        ask();
        QTimer::singleShot(20, &box, [&box] { box.button(QMessageBox::Ok)->click(); });
    });
}

} // namespace

TEST(DeletionHold, AWindowClosedWhileABoxWaitsOverItGoesOnceTheBoxHasReturned)
{
    const struct {
        const char* what;
        bool boxIsItsChild;
    } rows[] = {{"a box of the window's own", true}, {"a box over the window", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QPointer<TForm> window = FreedOnClose("Okno");
        QPointer<TForm> other = FreedOnClose("Inne okno");
        bool otherGoneMeanwhile = false;
        bool windowStayedMeanwhile = false;
        AnswerAfter([&] {
            window->Close();
            other->Close();
        });
        {
            QMessageBox box(QMessageBox::Question, "Pytanie", "Na pewno?", QMessageBox::Ok,
                            row.boxIsItsChild ? window.data() : nullptr);
            EXPECT_EQ(ExecBox(box, window), QMessageBox::Ok);
            windowStayedMeanwhile = window && !window->isVisible();
            otherGoneMeanwhile = !other;
        }
        EXPECT_TRUE(windowStayedMeanwhile);
        EXPECT_TRUE(otherGoneMeanwhile);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window; }, 10000));
    }
}

TEST(DeletionHold, AWindowClosedWhileAModalFormOrABoxOverItWaitsGoesOnceTheFormHasReturned)
{
    const struct {
        const char* what;
        bool inABoxOverTheForm;
    } rows[] = {{"closed while the form waits", false}, {"closed while a box over the form waits", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QPointer<TForm> window = FreedOnClose("Okno");
        QPointer<TForm> form = new TForm(window);
        form->SetCaption("Okno modalne");
        form->SetBounds(80, 80, 200, 150);
        bool stayedAfterTheBox = !row.inABoxOverTheForm;
        QTimer::singleShot(0, form, [&] {
            if (!row.inABoxOverTheForm) {
                window->Close();
            } else {
                AnswerAfter([&] { window->Close(); });
                QMessageBox box(QMessageBox::Information, "Uwaga", "Zapisano.", QMessageBox::Ok, form);
                ExecBox(box);
                // Asked again once the box is over, the window still stays while the form waits.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                stayedAfterTheBox = window != nullptr;
            }
            QTimer::singleShot(20, form, [&] { form->SetModalResult(mrOk); });
        });
        EXPECT_EQ(form->ShowModal(), mrOk);
        EXPECT_TRUE(stayedAfterTheBox);
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window; }, 10000));
        EXPECT_EQ(form, nullptr);
    }
}

TEST(DeletionHold, AChildWindowOfTheMDIAreaClosedWhileABoxOrAFormThatNamesNoWindowWaitsGoesAfterIt)
{
    MainWithArea program;
    for (const bool box : {true, false}) {
        SCOPED_TRACE(box ? "a box" : "a modal form");
        QPointer<TForm> child = FreedOnClose("Okno podrzędne", true);
        ASSERT_NE(child->MDIFrame(), nullptr);
        auto* edit = new QLineEdit(child);
        edit->show();
        QApplication::setActiveWindow(&program.main());
        edit->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), edit);
        bool stayedMeanwhile = false;
        if (box) {
            AnswerAfter([&] { child->Close(); });
            QMessageBox question(QMessageBox::Question, "Pytanie", "Na pewno?", QMessageBox::Ok);
            ExecBox(question);
        } else {
            TForm form;
            form.SetBounds(80, 80, 200, 150);
            QTimer::singleShot(0, &form, [&] {
                child->Close();
                QTimer::singleShot(20, &form, [&] { form.SetModalResult(mrOk); });
            });
            EXPECT_EQ(form.ShowModal(), mrOk);
        }
        stayedMeanwhile = child && !child->isVisible();
        EXPECT_TRUE(stayedMeanwhile);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !child; }, 10000));
    }
}
