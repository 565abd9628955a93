#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QPointer>
#include <QWindow>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>

#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/rtl/exceptions.h"

using namespace plat;

namespace {

// Answers the form's modal wait from the event loop; a last-resort answer keeps a broken test
// from waiting forever.
void AnswerLater(TForm& form, std::function<void()> answer, int ms = 0)
{
    QTimer::singleShot(ms, &form, std::move(answer));
    QTimer::singleShot(5000, &form, [&form] { form.SetModalResult(mrAbort); });
}

} // namespace

TEST(Form, ShowModalReturnsTheModalResultSetFromTheEventLoop)
{
    TForm form;
    bool modalWhileShown = false;
    AnswerLater(form, [&] {
        modalWhileShown = (form.FormState() & fsModal) && form.isVisible() && form.isModal();
        form.SetModalResult(mrYes);
    });
    EXPECT_EQ(form.ShowModal(), mrYes);
    EXPECT_TRUE(modalWhileShown);
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(form.FormState() & fsModal, 0u);
    EXPECT_EQ(form.ModalResult(), mrYes);

    // Closing a modal form answers mrCancel, and the form can be shown modally again.
    AnswerLater(form, [&] { form.Close(); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST(Form, ModalFormMayRefuseToClose)
{
    struct Case {
        const char* what;
        bool refuseByQuery;
    };
    for (const Case& c : {Case{"OnCloseQuery", true}, Case{"OnClose caNone", false}}) {
        TForm form;
        int asked = 0;
        int resultAfterRefusal = -1;
        // The second answer is given only once the first has been refused, whatever the load.
        auto answerAgain = [&] {
            AnswerLater(form, [&] {
                resultAfterRefusal = form.ModalResult();
                form.SetModalResult(mrRetry);
            });
        };
        if (c.refuseByQuery)
            form.OnCloseQuery = [&](TForm*, bool& canClose) {
                canClose = ++asked > 1;
                if (!canClose)
                    answerAgain();
            };
        else
            form.OnClose = [&](TForm*, TCloseAction& action) {
                if (++asked == 1) {
                    action = caNone;
                    answerAgain();
                }
            };
        AnswerLater(form, [&] { form.SetModalResult(mrOk); });
        EXPECT_EQ(form.ShowModal(), mrRetry) << c.what;
        EXPECT_EQ(asked, 2) << c.what;
        EXPECT_EQ(resultAfterRefusal, mrNone) << c.what; // the refusal cleared the first answer
    }
}

// Work that holds the modal wait up (a script letting the window system in) gets the window
// system's close request answered at once: OnCloseQuery is what stops the work. An agreed close
// ends the wait without asking again; a refused one leaves the form waiting for its answer.
TEST(Form, ClosingAModalFormAsksAtOnceWhileWorkHoldsTheWait)
{
    for (bool agree : {true, false}) {
        TForm form;
        int asked = 0, closed = 0;
        bool working = false, askedWhileWorking = false;
        form.OnCloseQuery = [&](TForm*, bool& canClose) {
            ++asked;
            askedWhileWorking = askedWhileWorking || working;
            working = false;   // the answer stops the work
            canClose = agree || asked > 1;
        };
        form.OnClose = [&](TForm*, TCloseAction&) { ++closed; };
        AnswerLater(form, [&] {
            working = true;
            QTimer::singleShot(0, &form, [&] {
                ASSERT_NE(form.windowHandle(), nullptr);
                form.windowHandle()->close();   // as the title bar's close button asks
            });
            const QDeadlineTimer limit(5000);
            while (working && !limit.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            working = false;   // stopped by the answer, or given up
            if (!agree)
                AnswerLater(form, [&] { form.SetModalResult(mrOk); });
        });
        EXPECT_EQ(form.ShowModal(), agree ? mrCancel : mrOk) << agree;
        EXPECT_TRUE(askedWhileWorking) << agree;
        EXPECT_EQ(asked, agree ? 1 : 2) << agree;
        EXPECT_EQ(closed, 1) << agree;
        EXPECT_FALSE(form.isVisible()) << agree;
    }
}

TEST(Form, NestedModalFormsAndMisuse)
{
    TForm outer, inner;
    int innerResult = -1;
    AnswerLater(outer, [&] {
        AnswerLater(inner, [&] { inner.SetModalResult(mrNo); });
        innerResult = inner.ShowModal();
        outer.SetModalResult(mrOk);
    });
    EXPECT_EQ(outer.ShowModal(), mrOk);
    EXPECT_EQ(innerResult, mrNo);

    outer.Show();
    EXPECT_THROW(outer.ShowModal(), EInvalidOperation);

    // Hidden by someone else while modal: the wait ends instead of hanging.
    TForm hidden;
    AnswerLater(hidden, [&] { hidden.Hide(); });
    EXPECT_EQ(hidden.ShowModal(), mrCancel);
}

TEST(Form, CloseActionsOfAModelessForm)
{
    TForm form;
    TCloseAction answer = caNone;
    form.OnClose = [&](TForm* sender, TCloseAction& action) {
        EXPECT_EQ(sender, &form);
        EXPECT_EQ(action, caHide); // the default
        action = answer;
    };
    form.Show();
    form.Close();
    EXPECT_TRUE(form.Visible());
    answer = caHide;
    form.Close();
    EXPECT_FALSE(form.Visible());

    QPointer<TForm> freed = new TForm;
    freed->OnClose = [](TForm*, TCloseAction& action) { action = caFree; };
    freed->Show();
    freed->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(freed.isNull());
}

TEST(Form, BoundsBorderAndPlacement)
{
    TForm form;
    form.SetBounds(10, 20, 390, 234);
    EXPECT_EQ(form.Left(), 10);
    EXPECT_EQ(form.Top(), 20);
    EXPECT_EQ(form.Width(), 390);
    EXPECT_EQ(form.Height(), 234);
    form.SetClientWidth(388);
    form.SetClientHeight(94);
    EXPECT_EQ(form.ClientWidth(), 388);
    EXPECT_EQ(form.ClientHeight(), 94);

    form.SetBorderStyle(bsSingle); // fixed size from now on
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    form.SetWidth(300);
    EXPECT_EQ(form.minimumSize(), QSize(300, 94));
    form.SetBorderStyle(bsSizeable);
    EXPECT_NE(form.minimumSize(), form.maximumSize());

    form.SetBorderIcons(0);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
    form.SetFormStyle(fsStayOnTop);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);

    TForm centred;
    centred.SetBounds(0, 0, 200, 100);
    centred.SetPosition(poScreenCenter);
    centred.Show();
    const QRect screen = centred.screen()->availableGeometry();
    EXPECT_EQ(centred.Left(), screen.x() + (screen.width() - centred.Width()) / 2);
    EXPECT_EQ(centred.Top(), screen.y() + (screen.height() - centred.Height()) / 2);

    TForm maximised;
    maximised.SetWindowState(wsMaximized);
    EXPECT_EQ(maximised.WindowState(), wsMaximized);
    maximised.SetWindowState(wsNormal);
    EXPECT_EQ(maximised.WindowState(), wsNormal);
}

TEST(Form, KeyPressCaptionNameAndOwnedComponents)
{
    TForm form;
    form.SetCaption("Ładowanie programu - QX");
    EXPECT_EQ(form.Caption(), "Ładowanie programu - QX");
    form.SetName("fStart");
    EXPECT_EQ(form.objectName(), "fStart");
    EXPECT_EQ(form.Component().Name(), "fStart");
    EXPECT_THROW(form.SetName("1bad"), EComponentError);
    EXPECT_EQ(TComponent::FromWindow(&form), &form.Component());

    std::u32string typed;
    form.OnKeyPress = [&](TForm*, char32_t& key) {
        typed += key;
        if (key == U'q')
            key = 0; // swallowed
    };
    form.Show();
    QTest::keyClicks(&form, "aq");
    QTest::keyClick(&form, Qt::Key_Shift); // no character: no callback
    EXPECT_EQ(typed, U"aq");

    bool childFreed = false;
    auto* child = new TComponent(&form.Component());
    QObject::connect(child, &QObject::destroyed, [&] { childFreed = true; });
    {
        TForm temporary;
        auto* owned = new TComponent(&temporary.Component());
        QObject::connect(owned, &QObject::destroyed, [&] { childFreed = true; });
    }
    EXPECT_TRUE(childFreed);
}
