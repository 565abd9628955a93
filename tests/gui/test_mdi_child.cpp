// Forms of style fsMDIChild: placed in the application's MDI area when one is registered,
// shown, activated, captioned, closed and freed there; top-level windows otherwise.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/gui/application.h"
#include "platform/gui/form.h"

using namespace plat;

namespace {

// A main window with an MDI area, registered with the application while it lives.
class MDIChild : public ::testing::Test {
protected:
    void SetUp() override
    {
        main_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(main_.get());
        area_ = new QMdiArea(main_.get());
        layout->addWidget(area_);
        main_->resize(800, 600);
        main_->show();
        Application().SetMDIArea(area_);
    }
    void TearDown() override { Application().SetMDIArea(nullptr); }

    static void FreeDeferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::unique_ptr<QWidget> main_;
    QMdiArea* area_ = nullptr;
};

} // namespace

TEST_F(MDIChild, FormBecomesASubwindowShownActivatedAndCaptionedThere)
{
    TForm form;
    form.SetCaption("Podgląd");
    form.SetClientWidth(300);
    form.SetClientHeight(200);
    form.SetFormStyle(fsMDIChild);
    QMdiSubWindow* frame = form.MDIFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(area_->subWindowList(), QList<QMdiSubWindow*>{frame});
    EXPECT_EQ(frame->widget(), &form);
    EXPECT_FALSE(form.isWindow());
    EXPECT_FALSE(form.Visible()); // placed, not shown yet

    form.Show();
    EXPECT_TRUE(form.Visible());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(area_->activeSubWindow(), frame);
    EXPECT_EQ(frame->windowTitle(), "Podgląd");
    form.SetCaption("Podgląd - [Stan]");
    EXPECT_EQ(frame->windowTitle(), "Podgląd - [Stan]");

    // The bounds are the subwindow's; the client size is the form's.
    EXPECT_EQ(form.ClientWidth(), 300);
    EXPECT_EQ(form.ClientHeight(), 200);
    EXPECT_EQ(form.Width(), frame->width());
    EXPECT_EQ(form.Height(), frame->height());
    EXPECT_GT(form.Height(), 200);
    form.SetBounds(20, 30, 400, 350);
    EXPECT_EQ(frame->geometry(), QRect(20, 30, 400, 350));
    EXPECT_EQ(form.Left(), 20);
    EXPECT_EQ(form.Top(), 30);

    // A second child takes the activation; focusing the first brings it back.
    TForm other;
    other.SetFormStyle(fsMDIChild);
    other.Show();
    EXPECT_EQ(area_->activeSubWindow(), other.MDIFrame());
    form.SetFocus();
    EXPECT_EQ(area_->activeSubWindow(), frame);

    form.Hide();
    EXPECT_FALSE(frame->isVisible());
    form.SetVisible(true);
    EXPECT_TRUE(frame->isVisible());

    form.SetWindowState(wsMaximized);
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_EQ(form.WindowState(), wsMaximized);
}

TEST_F(MDIChild, MinimisedShadedAndRestoredSubwindowKeepsTheForm)
{
    TForm form;
    form.SetFormStyle(fsMDIChild);
    form.Show();
    QMdiSubWindow* frame = form.MDIFrame();
    frame->showMinimized();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(form.WindowState(), wsMinimized);
    frame->showNormal();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(form.Visible());
    frame->showShaded();
    EXPECT_TRUE(frame->isVisible());
    frame->showNormal();
    EXPECT_TRUE(form.Visible());
    form.SetWindowState(wsMinimized);
    EXPECT_TRUE(frame->isVisible());
    form.SetWindowState(wsNormal);
    EXPECT_TRUE(form.Visible());
}

TEST_F(MDIChild, ClosingTheSubwindowGoesThroughTheFormsClosePath)
{
    QPointer<TForm> form = new TForm;
    bool allow = false;
    int asked = 0;
    form->OnCloseQuery = [&](TForm*, bool& canClose) {
        ++asked;
        canClose = allow;
    };
    form->OnClose = [](TForm*, TCloseAction& action) { action = caFree; };
    form->SetFormStyle(fsMDIChild);
    form->Show();
    QPointer<QMdiSubWindow> frame = form->MDIFrame();

    EXPECT_FALSE(frame->close());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(frame->isVisible());

    allow = true;
    EXPECT_TRUE(frame->close());
    FreeDeferred();
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(area_->subWindowList().isEmpty());
}

TEST_F(MDIChild, HiddenOnCloseAndShownAgainInItsSubwindow)
{
    TForm form;
    form.SetFormStyle(fsMDIChild);
    form.Show();
    QMdiSubWindow* frame = form.MDIFrame();
    form.Close(); // caHide by default
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(form.MDIFrame(), frame);
    form.Show();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(area_->activeSubWindow(), frame);
}

TEST_F(MDIChild, FreeingEitherSideLeavesNoDanglingSubwindow)
{
    // The form freed from code takes its subwindow with it at once.
    auto* form = new TForm;
    form->SetFormStyle(fsMDIChild);
    form->Show();
    QPointer<QMdiSubWindow> frame = form->MDIFrame();
    delete form;
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(area_->subWindowList().isEmpty());

    // The area freed first hands the form back as a hidden window of its own.
    auto kept = std::make_unique<TForm>();
    kept->SetFormStyle(fsMDIChild);
    kept->Show();
    main_.reset();
    EXPECT_EQ(Application().MDIArea(), nullptr);
    EXPECT_EQ(kept->MDIFrame(), nullptr);
    EXPECT_TRUE(kept->isWindow());
    EXPECT_FALSE(kept->Visible());
    EXPECT_EQ(kept->FormStyle(), fsMDIChild);
    kept->Show();
    EXPECT_TRUE(kept->isWindow());
    EXPECT_TRUE(kept->Visible());
}

TEST_F(MDIChild, StateCarriedInAndOutAndModalShowingLeavesTheArea)
{
    TForm form;
    form.SetWindowState(wsMaximized);
    form.SetFormStyle(fsMDIChild);
    form.Show();
    ASSERT_NE(form.MDIFrame(), nullptr);
    EXPECT_TRUE(form.MDIFrame()->isMaximized());

    // Back to a normal style: a hidden window of its own again, still maximised.
    form.SetFormStyle(fsNormal);
    EXPECT_EQ(form.MDIFrame(), nullptr);
    EXPECT_TRUE(area_->subWindowList().isEmpty());
    EXPECT_TRUE(form.isWindow());
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(form.WindowState(), wsMaximized);

    // A modal window cannot live in the area.
    form.SetWindowState(wsNormal);
    form.SetFormStyle(fsMDIChild);
    bool wasWindow = false;
    QTimer::singleShot(0, &form, [&] {
        wasWindow = form.isWindow() && form.isModal();
        form.SetModalResult(mrOk);
    });
    QTimer::singleShot(5000, &form, [&] { form.SetModalResult(mrAbort); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_TRUE(wasWindow);
    EXPECT_TRUE(area_->subWindowList().isEmpty());
}

TEST(MDIChildWithoutArea, StaysATopLevelWindow)
{
    ASSERT_EQ(Application().MDIArea(), nullptr);
    TForm form;
    form.SetCaption("Okno");
    form.SetFormStyle(fsMDIChild);
    form.Show();
    EXPECT_EQ(form.MDIFrame(), nullptr);
    EXPECT_TRUE(form.isWindow());
    EXPECT_TRUE(form.Visible());
    form.Close();
    EXPECT_FALSE(form.Visible());
}
