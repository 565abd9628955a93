// The preview window and the designer asked for as MDI children open as subwindows of the
// application's MDI area, and leave none behind when they close.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVBoxLayout>

#include "platform/gui/application.h"
#include "prepared_fixture.h"
#include "report/core/preview/preview_form.h"
#include "support/stub_designer.h"

using namespace report;
using preparedtest::PreparedTest;
using preparedtest::Template;

namespace {

class ReportMDI : public PreparedTest {
protected:
    void SetUp() override
    {
        PreparedTest::SetUp();
        main_ = std::make_unique<QWidget>();
        area_ = new QMdiArea(main_.get());
        (new QVBoxLayout(main_.get()))->addWidget(area_);
        main_->resize(900, 700);
        main_->show();
        plat::Application().SetMDIArea(area_);
    }
    void TearDown() override
    {
        plat::Application().SetMDIArea(nullptr);
        frxPreviewFormClass() = nullptr;
        frxDesignerClass() = nullptr;
        PreparedTest::TearDown();
    }

    Template t;
    std::unique_ptr<QWidget> main_;
    QMdiArea* area_ = nullptr;
};

// A designer that stays open until closed.
class TOpenDesigner : public testsupport::TStubDesigner {
public:
    using TStubDesigner::TStubDesigner;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User + 1)
            return true;
        return TStubDesigner::event(e);
    }
};

// A designer that notes, when it starts, whether it is a window of its own; then it closes.
class TModalDesigner : public testsupport::TStubDesigner {
public:
    using TStubDesigner::TStubDesigner;
    static inline bool SeenAsWindow = false;

protected:
    void Started() override { SeenAsWindow = isWindow() && isModal() && MDIFrame() == nullptr; }
};

} // namespace

TEST_F(ReportMDI, PreviewOptionMDIChildOpensTheWindowInTheArea)
{
    t.Run(25, 10);
    frxPreviewFormClass() = [] { return new TfrxPreviewForm; };
    for (const bool mdi : {true, false}) {
        SCOPED_TRACE(mdi);
        t.report.PreviewOptions()->SetModal(false);
        t.report.PreviewOptions()->SetMDIChild(mdi);
        t.report.PreviewPreparedReport();
        QPointer<TfrxCustomPreviewForm> form = t.report.PreviewForm();
        ASSERT_TRUE(form);
        QApplication::processEvents();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->isWindow(), !mdi);
        EXPECT_EQ(area_->subWindowList().size(), mdi ? 1 : 0);
        if (mdi) {
            QMdiSubWindow* frame = form->MDIFrame();
            ASSERT_NE(frame, nullptr);
            EXPECT_TRUE(frame->isMaximized()); // the options' Maximized, in the area
            EXPECT_EQ(area_->activeSubWindow(), frame);
            EXPECT_EQ(frame->windowTitle(), form->windowTitle());
            EXPECT_TRUE(frame->close());
        } else {
            form->Close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull());
        EXPECT_TRUE(area_->subWindowList().isEmpty());
    }
}

TEST_F(ReportMDI, DesignerAsMDIChildOpensInTheAreaAndModalOneDoesNot)
{
    frxDesignerClass() = [](TfrxReport* report, bool preview) {
        return std::make_unique<TOpenDesigner>(report, preview);
    };
    t.report.DesignReport(false, true);
    QPointer<TfrxCustomDesigner> designer = t.report.Designer();
    ASSERT_TRUE(designer);
    ASSERT_NE(designer->MDIFrame(), nullptr);
    EXPECT_FALSE(designer->isWindow());
    EXPECT_EQ(area_->subWindowList(), QList<QMdiSubWindow*>{designer->MDIFrame()});
    EXPECT_TRUE(designer->isVisible());
    designer->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(designer.isNull());
    EXPECT_TRUE(area_->subWindowList().isEmpty());

    // Shown modally, the designer is a window of its own while it runs.
    frxDesignerClass() = [](TfrxReport* report, bool preview) {
        return std::make_unique<TModalDesigner>(report, preview);
    };
    t.report.DesignReport(true, true);
    EXPECT_TRUE(TModalDesigner::SeenAsWindow);
    EXPECT_EQ(t.report.Designer(), nullptr);
    EXPECT_TRUE(area_->subWindowList().isEmpty());
}
