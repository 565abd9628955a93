// The preview window of a report whose PreviewFormMode is fmMDIChild: a subwindow of the
// application's MDI area when there is one, a window of its own otherwise or while the report
// is being designed; closing or freeing it leaves no subwindow behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include "auxreport/core/util/settings_store.h"
#include "auxreport/preview/preview_form.h"
#include "platform/gui/application.h"
#include "preview_fixture.h"
#include "support/temp_dir.h"

using namespace auxreport;
using namespace testsupport;

namespace {

class PreviewMDI : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitPreviewTests();
        prSetIniFileName(dir.file("pr.ini"));
        report.Title = "Stock";
        report.PreviewFormMode = TprCustomReport::fmMDIChild;
        FillPreparedReport(report);
        main = std::make_unique<QWidget>();
        area = new QMdiArea(main.get());
        (new QVBoxLayout(main.get()))->addWidget(area);
        main->resize(1000, 700);
        main->show();
    }
    void TearDown() override { plat::Application().SetMDIArea(nullptr); }

    TprPreviewForm* Open()
    {
        report.PreviewPreparedReport(false);
        QApplication::processEvents();
        return qobject_cast<TprPreviewForm*>(report.PreviewForm());
    }

    TempDir dir;
    TprReport report;
    std::unique_ptr<QWidget> main;
    QMdiArea* area = nullptr;
};

} // namespace

TEST_F(PreviewMDI, OpensAsASubwindowAndClosesThroughIt)
{
    plat::Application().SetMDIArea(area);
    QPointer<TprPreviewForm> form = Open();
    ASSERT_TRUE(form);
    QPointer<QMdiSubWindow> frame = form->MDIFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(area->subWindowList(), QList<QMdiSubWindow*>{frame.data()});
    EXPECT_EQ(area->activeSubWindow(), frame);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(frame->windowTitle(), "Preview - [Stock]");
    EXPECT_EQ(form->StatusText(0), "Total pages: 3");

    // A second preview request brings the same window forward.
    report.PreviewPreparedReport(false);
    EXPECT_EQ(report.PreviewForm(), form.data());
    EXPECT_EQ(area->subWindowList().size(), 1);

    // Closing the subwindow frees the window (its close action) and the report forgets it.
    EXPECT_TRUE(frame->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(report.PreviewForm(), nullptr);
    EXPECT_TRUE(area->subWindowList().isEmpty());

    // Freed from code, it takes its subwindow with it.
    form = Open();
    ASSERT_TRUE(form && form->MDIFrame());
    delete form.data();
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_EQ(report.PreviewForm(), nullptr);
}

TEST_F(PreviewMDI, WindowOfItsOwnWithoutAnAreaOrWhileDesigning)
{
    struct Case {
        const char* what;
        bool registerArea;
        bool designing;
    };
    for (const Case& c : {Case{"no area", false, false}, Case{"designing", true, true}}) {
        SCOPED_TRACE(c.what);
        plat::Application().SetMDIArea(c.registerArea ? area : nullptr);
        report.SetDesigning(c.designing, false);
        QPointer<TprPreviewForm> form = Open();
        ASSERT_TRUE(form);
        EXPECT_EQ(form->MDIFrame(), nullptr);
        EXPECT_TRUE(form->isWindow());
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(area->subWindowList().isEmpty());
        form->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull());
    }
    report.SetDesigning(false, false);
}

TEST_F(PreviewMDI, ShortcutsAnswerOnlyWhileTheFocusIsInThePreview)
{
    plat::Application().SetMDIArea(area);
    QPointer<TprPreviewForm> form = Open();
    ASSERT_TRUE(form && form->MDIFrame());
    // Another child window of the main window, with the focus in it.
    plat::TForm other;
    auto* edit = new QWidget(&other);
    edit->setFocusPolicy(Qt::StrongFocus);
    other.SetFormStyle(plat::fsMDIChild);
    other.Show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    QTest::keyClick(edit, Qt::Key_Escape); // the preview's Close key
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(form);

    form->SetFocus();
    form->Preview()->setFocus();
    QTest::keyClick(form->Preview(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}
