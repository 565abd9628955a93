// The preview window: its buttons by the report's options, the zoom box and page number, the
// status line while pages are prepared, closing, the export menu and full screen, and
// screenshots of the window compared with goldens.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "platform/gui/file_dialog.h"
#include "prepared_fixture.h"
#include "report/core/controls/combo_box.h"
#include "report/core/model/services.h"
#include "report/core/preview/preview.h"
#include "report/core/preview/preview_form.h"
#include "report/core/preview/preview_workspace.h"
#include "support/goldens.h"
#include "support/temp_dir.h"

using namespace report;
using preparedtest::PreparedTest;
using preparedtest::Template;
using Buttons = TfrxPreviewOptions::TfrxPreviewButtons;

namespace previewformtest {

// A filter that only has the class name the window looks for.
class TfrxPDFExport : public TfrxCustomExportFilter {
    Q_OBJECT

public:
    using TfrxCustomExportFilter::TfrxCustomExportFilter;
    std::string GetDescription() override { return "PDF file"; }
    void ExportObject(TfrxComponent*) override {}
    bool Start() override
    {
        ++exports;
        return false;
    }
    int exports = 0;
};

} // namespace previewformtest

namespace {

class PreviewFormTest : public PreparedTest {
protected:
    void SetUp() override
    {
        PreparedTest::SetUp();
        t.title->SetStoredText("Magazyn ŁÓDŹ");
        t.report.PreviewOptions()->SetMaximized(false);
    }
    void TearDown() override
    {
        form.reset();
        t.report.SetPreview(nullptr);
        PreparedTest::TearDown();
    }
    // The window as the report makes it: bound, set up from the options, shown.
    TfrxPreviewForm& Open(int rows, int rowsPerPage = 10)
    {
        if (rows > 0)
            t.Run(rows, rowsPerPage);
        form = std::make_unique<TfrxPreviewForm>();
        t.report.SetPreview(form->Preview());
        form->SetupFromOptions();
        form->Show();
        QApplication::processEvents();
        return *form;
    }
    bool Shown(const char* name) { return form->findChild<QWidget*>(name)->isVisibleTo(form.get()); }

    Template t;
    std::unique_ptr<TfrxPreviewForm> form;
};

std::string StatusText(TfrxPreviewForm& form, int panel)
{
    return form.StatusPanels[panel]->text().toStdString();
}

} // namespace

TEST_F(PreviewFormTest, DefaultButtonsAndTexts)
{
    TfrxPreviewForm& w = Open(30);
    EXPECT_EQ(w.objectName(), "frxPreviewForm");
    EXPECT_EQ(w.Caption(), "Preview");
    for (const char* name : {"PrintB", "OpenB", "SaveB", "FindB", "ZoomPlusB", "Sep3", "ZoomMinusB",
                             "FullScreenBtn", "OutlineB", "ThumbB", "PageSettingsB", "DesignerB", "FirstB",
                             "PriorB", "Sep4", "NextB", "LastB", "CancelB"})
        EXPECT_TRUE(Shown(name)) << name;
    // No export filter registered: no Export button; no quick exports.
    for (const char* name : {"ExportB", "PdfB", "EmailB"})
        EXPECT_FALSE(Shown(name)) << name;
    EXPECT_EQ(w.CancelB->text(), "Close");
    EXPECT_EQ(w.ZoomCB->count(), 8);
    EXPECT_EQ(w.ZoomCB->itemText(6), "Page width");
    EXPECT_EQ(w.ZoomCB->itemText(7), "Whole page");
    EXPECT_EQ(w.ZoomCB->currentText(), "100%");
    EXPECT_EQ(StatusText(w, 0), "Page 1 of 3");
    EXPECT_EQ(w.PageE->text(), "1");
    EXPECT_TRUE(w.PrintB->isEnabled());
    EXPECT_EQ(w.PrintB->toolTip(), "Print");
    EXPECT_EQ(w.NextB->toolTip(), "Next Page");

    // The right-click menu copies the tool bar up to the second separator.
    QStringList items;
    for (QAction* item : w.RightMenu->actions())
        if (item->isVisible())
            items << (item->isSeparator() ? "-" : item->text());
    EXPECT_EQ(items.join(","), "Print,Open,Save,Find,-,Zoom In,Zoom Out,Full Screen");

    w.NextB->click();
    EXPECT_EQ(StatusText(w, 0), "Page 2 of 3");
    EXPECT_EQ(w.PageE->text(), "2");
}

TEST_F(PreviewFormTest, ButtonsFollowThePreviewOptions)
{
    t.report.PreviewOptions()->SetButtons(Buttons(TfrxPreviewOptions::pbPrint) | TfrxPreviewOptions::pbZoom |
                                          TfrxPreviewOptions::pbNoFullScreen);
    Open(30);
    for (const char* name : {"PrintB", "ZoomPlusB", "Sep3", "ZoomMinusB", "Sep1"})
        EXPECT_TRUE(Shown(name)) << name;
    for (const char* name : {"OpenB", "SaveB", "FindB", "FullScreenBtn", "FirstB", "PriorB", "NextB", "LastB",
                             "Sep4", "Sep5", "Sep2", "OutlineB", "DesignerB"})
        EXPECT_FALSE(Shown(name)) << name;
}

TEST_F(PreviewFormTest, QuickPdfButtonAndGuardedExportItems)
{
    auto pdf = std::make_unique<previewformtest::TfrxPDFExport>(nullptr);
    t.report.PreviewOptions()->SetButtons(Buttons(TfrxPreviewOptions::pbExportQuick));
    TfrxPreviewForm& w = Open(30);
    EXPECT_TRUE(Shown("PdfB"));
    EXPECT_FALSE(Shown("ExportB"));
    ASSERT_EQ(w.ExportPopup->actions().size(), 1);
    QAction* item = w.ExportPopup->actions()[0];
    EXPECT_EQ(item->text(), "PDF file...");
    w.PdfB->click();
    EXPECT_EQ(pdf->exports, 1);
    item->trigger();
    EXPECT_EQ(pdf->exports, 2);
    // The filter goes away: its item and the button then do nothing.
    pdf.reset();
    EXPECT_EQ(w.ExportFilterOf(item), nullptr);
    item->trigger();
    w.PdfB->click();
}

TEST_F(PreviewFormTest, ZoomBoxAndPageNumberReadWhatIsTyped)
{
    TfrxPreviewForm& w = Open(30);
    auto type = [&](QWidget* edit, const QString& text) {
        if (auto* line = qobject_cast<QLineEdit*>(edit))
            line->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    };
    type(w.ZoomCB->lineEdit(), "150 %");
    EXPECT_DOUBLE_EQ(w.Preview()->Zoom(), 1.5);
    EXPECT_EQ(w.ZoomCB->currentText(), "150%");
    type(w.ZoomCB->lineEdit(), "12,5");
    EXPECT_DOUBLE_EQ(w.Preview()->Zoom(), 0.25);
    EXPECT_EQ(w.ZoomCB->currentText(), "25%");
    type(w.ZoomCB->lineEdit(), "dużo");
    EXPECT_EQ(w.ZoomCB->currentText(), "25%");
    type(w.ZoomCB->lineEdit(), "");
    EXPECT_EQ(w.ZoomCB->currentText(), "25%");
    w.ZoomCB->setCurrentIndex(7);
    w.ZoomCBClick();
    EXPECT_EQ(w.Preview()->ZoomMode(), TfrxPreviewOptions::zmWholePage);
    EXPECT_EQ(w.ZoomCB->currentText(), QString::number(std::lround(w.Preview()->Zoom() * 100)) + "%");

    w.ZoomPlusBClick();
    EXPECT_EQ(w.Preview()->ZoomMode(), TfrxPreviewOptions::zmDefault);

    type(w.PageE, "3");
    EXPECT_EQ(w.Preview()->PageNo(), 3);
    type(w.PageE, "");
    EXPECT_EQ(w.Preview()->PageNo(), 3);
    EXPECT_EQ(w.PageE->text(), "3");

    // Ctrl+wheel on the window zooms, not below 0.3.
    w.Preview()->SetZoom(0.35);
    QWheelEvent wheel(QPointF(100, 100), QPointF(100, 100), {}, QPoint(0, -120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &wheel);
    EXPECT_DOUBLE_EQ(w.Preview()->Zoom(), 0.3);
    QApplication::sendEvent(&w, &wheel);
    EXPECT_DOUBLE_EQ(w.Preview()->Zoom(), 0.3);
}

TEST_F(PreviewFormTest, LongTwoPassReportShowsItsProgressAndCannotBeClosed)
{
    TfrxPreviewForm& w = Open(0);
    TfrxPreview& preview = *w.Preview();
    TfrxPreviewPages& pages = t.Pages();
    t.report.EngineOptions()->SetDoublePass(true);
    preview.BeginProgress(&t.report, 0, 0);
    EXPECT_TRUE(preview.Running());
    EXPECT_FALSE(w.PrintB->isEnabled());

    // First pass.
    pages.Initialize();
    t.engine.SetRunning(true);
    t.engine.SetFinalPass(false);
    pages.MarkPassStart();
    pages.AddSourcePage(t.page);
    t.BuildPass(120, 10);
    for (int i = 0; i < pages.GetCount(); ++i)
        preview.StepProgress(&t.report, 0, i);
    EXPECT_EQ(StatusText(w, 0), "First pass: page  12");
    EXPECT_EQ(w.CancelB->text(), "Cancel");
    // The window refuses to close; Escape cancels the run.
    w.Close();
    QApplication::processEvents();
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(t.report.Terminated());
    EXPECT_TRUE(w.isVisible());

    // Final pass: page 1 is shown at once.
    pages.DiscardFirstPass();
    t.engine.SetTotalPages(pages.GetCount());
    t.engine.SetFinalPass(true);
    pages.MarkPassStart();
    t.BuildPass(20, 10);
    preview.StepProgress(&t.report, 0, 0);
    EXPECT_GE(preview.Workspace()->PageList().Count(), 1);
    EXPECT_EQ(preview.PageNo(), 1);
    EXPECT_EQ(StatusText(w, 0), "Page 1 of " + std::to_string(pages.GetCount()));
    preview.StepProgress(&t.report, 0, 1);
    t.engine.SetRunning(false);
    pages.Finish();
    preview.EndProgress(&t.report, 0, 0);
    EXPECT_FALSE(preview.Running());
    EXPECT_EQ(w.CancelB->text(), "Close");
    EXPECT_TRUE(w.PrintB->isEnabled());
    w.CancelB->click();
    QApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(PreviewFormTest, FullScreenHidesTheBarsAndADoubleClickLeavesIt)
{
    TfrxPreviewForm& w = Open(30);
    QTest::keyClick(&w, Qt::Key_F11);
    EXPECT_TRUE(w.FullScreen());
    EXPECT_FALSE(w.ToolBar->isVisible());
    EXPECT_FALSE(w.StatusBar->isVisible());
    QTest::mouseDClick(w.Preview()->Workspace()->viewport(), Qt::LeftButton);
    EXPECT_FALSE(w.FullScreen());
    EXPECT_TRUE(w.ToolBar->isVisible());
    EXPECT_TRUE(w.StatusBar->isVisible());
}

TEST_F(PreviewFormTest, OutlineAndThumbnailsShareTheirPane)
{
    TfrxPreviewForm& w = Open(30);
    TfrxPreview& preview = *w.Preview();
    w.OutlineB->click();
    EXPECT_TRUE(preview.OutlineVisible());
    w.ThumbB->click();
    EXPECT_TRUE(preview.ThumbnailVisible());
    EXPECT_FALSE(preview.OutlineVisible());
    EXPECT_FALSE(w.OutlineB->isChecked());
    EXPECT_EQ(preview.Thumbnails()->PageList().Count(), 3);
    w.ThumbB->click();
    EXPECT_FALSE(preview.ThumbnailVisible());
    // A click on a thumbnail makes its page current.
    w.ThumbB->click();
    const plat::TRect third = preview.Thumbnails()->ClientPageRect(2);
    QTest::mouseClick(preview.Thumbnails()->viewport(), Qt::LeftButton, {},
                      QPoint((third.Left + third.Right) / 2, (third.Top + third.Bottom) / 2));
    EXPECT_EQ(preview.PageNo(), 3);
}

// --- screenshots ---------------------------------------------------------------------------------------------

namespace {

// Compares the window's picture with the golden (support/goldens.h).
void ExpectLooksLikeGolden(QWidget& window, const std::string& name)
{
    QApplication::processEvents();
    const QImage shot = window.grab().toImage();
    // Text antialiasing may differ by a pixel here and there, nothing more.
    EXPECT_TRUE(testsupport::MatchesGoldenImage("tests/report_core/data/preview/" + name + ".png", shot,
                                                shot.width() * shot.height() / 500));
}

} // namespace

TEST_F(PreviewFormTest, ScreenshotsMatchTheGoldens)
{
    TfrxPreviewForm& w = Open(30);
    TfrxCustomOutline& outline = *t.Pages().Outline();
    outline.LevelRoot();
    // Each entry becomes the level of the next, until LevelUp.
    outline.AddItem("Sprzęt biurowy", 100);
    outline.LevelUp();
    outline.AddItem("Meble", 300);
    outline.AddItem("Krzesła", 350);
    outline.LevelUp();
    outline.LevelUp();
    w.Preview()->RebuildOutlineTree();
    ASSERT_EQ(w.Preview()->OutlineTree()->topLevelItemCount(), 2);
    w.resize(803, 584);
    w.Preview()->SetZoom(0.5);
    ExpectLooksLikeGolden(w, "default");
    w.OutlineB->click();
    ExpectLooksLikeGolden(w, "outline");
    w.ThumbB->click();
    ExpectLooksLikeGolden(w, "thumbnails");
    w.ThumbB->click();
    w.ToggleFullScreen();
    w.resize(803, 584);
    ExpectLooksLikeGolden(w, "fullscreen");
}

#include "test_frx_preview_form.moc"

TEST_F(PreviewFormTest, RightClickOnEditOffersShowTemplate)
{
    TfrxPreviewForm& w = Open(30);
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2), w.DesignerB->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w.DesignerB, &click);
    EXPECT_TRUE(w.HiddenMenu->isVisible());
    EXPECT_EQ(w.Showtemplate1->text(), "Show template");
    w.HiddenMenu->hide();
    // Without a designer, choosing it does nothing.
    w.Showtemplate1->trigger();
    w.DesignerB->click();
    EXPECT_EQ(t.Pages().GetCount(), 3);
}

TEST_F(PreviewFormTest, SaveAndOpenDialogsOpenInTheFolderLastUsed)
{
    // The Save and Open buttons ask through the program's one file dialog: it opens in the folder
    // of the file chosen last, and a prepared report saved there opens again.
    Open(25);
    testsupport::TempDir dir;
    const QString folder = QString::fromStdString(dir.path());
    QDir().mkpath(folder + "/raporty");
    plat::ResetLastFileDialogFolder();
    std::vector<QString> openedIn;
    std::vector<plat::TFileDialogKind> modes;
    plat::SetFileDialogHook([&](const plat::TFileDialogRequest& request) {
        openedIn.push_back(request.folder);
        modes.push_back(request.kind);
        return plat::TFileChoice{true, folder + "/raporty/stan.zp3", {}};
    });
    const auto guard = qScopeGuard([] { plat::SetFileDialogHook(nullptr); });
    QTest::mouseClick(form->findChild<QToolButton*>("SaveB"), Qt::LeftButton);
    ASSERT_TRUE(QFileInfo::exists(folder + "/raporty/stan.zp3")) << ::testing::PrintToString(messages);
    QTest::mouseClick(form->findChild<QToolButton*>("OpenB"), Qt::LeftButton);
    ASSERT_EQ(openedIn.size(), 2U);
    EXPECT_EQ(modes[0], plat::TFileDialogKind::Save);
    EXPECT_EQ(modes[1], plat::TFileDialogKind::Open);
    EXPECT_EQ(openedIn[1], folder + "/raporty");
    EXPECT_EQ(form->Preview()->PageTotal(), 3);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(form->isVisible());
}
