// The preview window with the report engine: a long two-pass report shown while it is made
// (page 1 at once, the first-pass count, Cancel, no closing meanwhile), rebuilding, page
// settings for all pages, and editing a page in the designer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "engine_fixture.h"
#include "report/core/model/services.h"
#include "report/core/preview/page_settings_form.h"
#include "report/core/preview/preview.h"
#include "report/core/preview/preview_form.h"
#include "report/core/preview/preview_workspace.h"
#include "report/core/util/messages.h"
#include "support/report_preparation.h"
#include "support/screens.h"
#include "support/temp_dir.h"

using namespace report;
using namespace enginetest;
using plat::Variant;

namespace {

std::vector<std::vector<Variant>> Rows(int count)
{
    std::vector<std::vector<Variant>> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({Variant(i), Variant("Pozycja " + std::to_string(i))});
    return rows;
}

// The texts of every text object of a prepared page, in tree order (an edited page holds its
// objects without bands).
std::vector<std::string> Texts(TfrxCustomPreviewPages& pages, int index)
{
    std::vector<std::string> texts;
    const std::shared_ptr<TfrxReportPage> page = pages.GetPage(index);
    for (TfrxComponent* object : TfrxObjectList(page->GetAllObjects()))
        if (auto* memo = qobject_cast<report::TfrxCustomMemoView*>(object))
            texts.push_back(memo->StoredText());
    return texts;
}

class PreviewEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frxRegisterPreviewForm();
        frxSetMessageBoxHook([this](const std::string& text, const std::string&, int) {
            messages.push_back(text);
            return IDOK;
        });
        ds = new TTableDataSet(*r, "DS", {"N", "Name"}, Rows(300));
        page = AddPage(*r);
        auto* data = AddBand<TfrxMasterData>(page, "MasterData1", 40, 20);
        data->SetDataSet(ds);
        AddMemo(data, "Memo1", 0, 0, 300, 18, "[DS.\"Name\"]");
        r->PreviewOptions()->SetModal(false);
        r->PreviewOptions()->SetMaximized(false);
    }
    void TearDown() override
    {
        frxPreviewModalHook() = nullptr;
        frxDesignerClass() = nullptr;
        frxSetMessageBoxHook(nullptr);
    }
    // Shows the report (modeless) and waits until its pages are made.
    TfrxPreviewForm& ShowAndWait()
    {
        r->ShowReport(true);
        auto* form = dynamic_cast<TfrxPreviewForm*>(r->PreviewForm());
        EXPECT_NE(form, nullptr);
        EXPECT_TRUE(testsupport::WaitForPreparation(*r));
        EXPECT_FALSE(form->Preview()->Running());
        return *form;
    }

    TEngineReport r;
    TTableDataSet* ds = nullptr;
    TfrxReportPage* page = nullptr;
    std::vector<std::string> messages;
};

} // namespace

TEST_F(PreviewEngineTest, LongTwoPassReportShowsPageOneAtOnce)
{
    ds->Rows() = Rows(3000);
    r->EngineOptions()->SetDoublePass(true);
    std::string firstPassText, finalPassText;
    int pagesShownEarly = 0;
    QPointer<TfrxPreviewForm> window;
    r->OnProgress = [&](TfrxReport& report, int type, int progress) {
        auto* form = dynamic_cast<TfrxPreviewForm*>(report.PreviewForm());
        if (type != 0 || !form)
            return;
        window = form;
        const bool finalPass = report.Engine()->FinalPass();
        if (!finalPass && progress == 30) {
            firstPassText = form->StatusPanels[0]->text().toStdString();
        }
        if (finalPass && progress == 2) {
            finalPassText = form->StatusPanels[0]->text().toStdString();
            pagesShownEarly = form->Preview()->Workspace()->PageList().Count();
        }
    };
    TfrxPreviewForm& form = ShowAndWait();
    const int total = form.Preview()->PageTotal();
    ASSERT_GT(total, 50);
    // The first pass counts its pages: the text ends with a blank, and one more stands before
    // the number.
    EXPECT_EQ(firstPassText.rfind("First pass: page  ", 0), 0U) << firstPassText;
    EXPECT_GE(pagesShownEarly, 1);
    EXPECT_EQ(finalPassText.rfind("Page 1 of ", 0), 0U) << finalPassText;
    EXPECT_EQ(form.StatusPanels[0]->text().toStdString(), "Page 1 of " + std::to_string(total));
    EXPECT_EQ(form.CancelB->text(), "Close");
    form.Close();
    QApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 5000));
}

// Pixels inside the page's sheet (its frame left out) that are not white.
int InkOnPage(const QImage& view, const plat::TRect& sheet)
{
    int ink = 0;
    for (int y = std::max(sheet.Top + 2, 0); y < std::min(sheet.Bottom - 2, view.height()); ++y)
        for (int x = std::max(sheet.Left + 2, 0); x < std::min(sheet.Right - 2, view.width()); ++x)
            ink += view.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    return ink;
}

// A page the engine is still writing shows as a blank sheet: painting it while the run goes on
// would build its objects again at every paint (a page of 20,000 objects held Escape back for
// seconds). Once the engine is on the next page it shows, and once the run is over the window
// shows what it shows for the same pages when no run is going (loaded from a file).
TEST_F(PreviewEngineTest, APageBeingWrittenShowsOnceFinished)
{
    r->PreviewOptions()->SetZoomMode(TfrxPreviewOptions::zmWholePage);
    QImage whileWritten, onceFinished;
    plat::TRect writtenSheet{}, finishedSheet{};
    int rows = 0;
    r->OnBeforePrint = [&](TfrxReportComponent* object) {
        if (object->Name() != "Memo1")
            return;
        ++rows;
        auto* form = dynamic_cast<TfrxPreviewForm*>(r->PreviewForm());
        ASSERT_NE(form, nullptr);
        const int page = r->PreviewPages()->CurPage();
        TfrxPreviewWorkspace& workspace = *form->Preview()->Workspace();
        if (page == 0 && rows == 20) {
            whileWritten = workspace.viewport()->grab().toImage();
            writtenSheet = workspace.ClientPageRect(0);
        } else if (page == 1 && onceFinished.isNull()) {
            onceFinished = workspace.viewport()->grab().toImage();
            finishedSheet = workspace.ClientPageRect(0);
        }
    };
    TfrxPreviewForm& form = ShowAndWait();
    r->OnBeforePrint = nullptr;
    TfrxPreviewWorkspace& workspace = *form.Preview()->Workspace();
    ASSERT_GE(form.Preview()->PageTotal(), 3);
    ASSERT_FALSE(whileWritten.isNull());
    ASSERT_FALSE(onceFinished.isNull());
    testsupport::SaveShot(whileWritten, "while_written");
    testsupport::SaveShot(onceFinished, "once_finished");
    EXPECT_EQ(InkOnPage(whileWritten, writtenSheet), 0) << "the page being written was drawn";
    EXPECT_GT(InkOnPage(onceFinished, finishedSheet), 500) << "the finished page was not drawn";

    const QImage afterRun = workspace.viewport()->grab().toImage();
    testsupport::TempDir dir;
    form.Preview()->SaveToPreparedFile(dir.file("pages.fp3"));
    ASSERT_TRUE(form.Preview()->LoadFromPreparedFile(dir.file("pages.fp3"), true));
    const QImage loaded = workspace.viewport()->grab().toImage();
    testsupport::SaveShot(afterRun, "after_run");
    EXPECT_GT(InkOnPage(afterRun, workspace.ClientPageRect(0)), 500);
    EXPECT_EQ(afterRun, loaded) << "the pages after the run differ from the same pages loaded";
    form.Close();
}

// So does a finished page of more objects than are drawn while the engine runs (2,100 here), until
// the run is over: building and drawing a page of 20,000 objects at a paint held a stop (Escape,
// the close) back for seconds on a busy machine.
TEST(PreviewEngineBigPage, AFinishedPageOfManyObjectsShowsOnceTheRunIsOver)
{
    frxRegisterPreviewForm();
    TOneMemoList list({"N"}, {{Variant(1)}, {Variant(2)}}, "[DS.\"N\"]");
    for (int i = 0; i < TfrxPreviewWorkspace::kObjectsDrawnWhileRunning + 100; ++i)
        AddMemo(list.data, "M" + std::to_string(i), (i % 40) * 18, (i / 40) % 19 * 20, 16, 16, "x");
    list.data->SetStartNewPage(true);
    TfrxReport& report = *list.r.report;
    report.PreviewOptions()->SetModal(false);
    report.PreviewOptions()->SetZoomMode(TfrxPreviewOptions::zmWholePage);
    QImage whileRunning;
    plat::TRect sheet{};
    bool waited = false;
    report.OnBeforePrint = [&](TfrxReportComponent* object) {
        if (object->Name() != "M0" || report.PreviewPages()->CurPage() != 1 || !whileRunning.isNull())
            return;
        auto* form = dynamic_cast<TfrxPreviewForm*>(report.PreviewForm());
        ASSERT_NE(form, nullptr);
        TfrxPreviewWorkspace& workspace = *form->Preview()->Workspace();
        waited = workspace.PageWaitsForRun(0);
        whileRunning = workspace.viewport()->grab().toImage();
        sheet = workspace.ClientPageRect(0);
    };
    report.ShowReport(true);
    auto* form = dynamic_cast<TfrxPreviewForm*>(report.PreviewForm());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(testsupport::WaitForPreparation(report));
    report.OnBeforePrint = nullptr;
    ASSERT_EQ(form->Preview()->PageTotal(), 2);
    ASSERT_FALSE(whileRunning.isNull()) << "the second row was not printed on the second page";
    TfrxPreviewWorkspace& workspace = *form->Preview()->Workspace();
    const QImage afterRun = workspace.viewport()->grab().toImage();
    testsupport::SaveShot(whileRunning, "big_page_while_running.png");
    testsupport::SaveShot(afterRun, "big_page_after_run.png");
    EXPECT_TRUE(waited);
    EXPECT_EQ(InkOnPage(whileRunning, sheet), 0) << "the page of many objects was drawn while the engine ran";
    EXPECT_FALSE(workspace.PageWaitsForRun(0));
    EXPECT_GT(InkOnPage(afterRun, workspace.ClientPageRect(0)), 500) << "the page was not drawn after the run";
    form->Close();
}

// Closing the window while the report is prepared ends the preparation as Cancel does; the
// stopped run closes the window.
TEST_F(PreviewEngineTest, ClosingWhileRunningEndsThePreparation)
{
    ds->Rows() = Rows(3000);
    r->EngineOptions()->SetDoublePass(true);
    QPointer<TfrxPreviewForm> window;
    r->OnProgress = [&](TfrxReport& report, int type, int progress) {
        auto* form = dynamic_cast<TfrxPreviewForm*>(report.PreviewForm());
        if (type == 0 && form && !report.Engine()->FinalPass() && progress == 30) {
            window = form;
            form->Close();
        }
    };
    r->ShowReport(true);
    EXPECT_TRUE(testsupport::WaitForPreparation(*r));
    EXPECT_TRUE(r->Terminated());
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull() || !window->isVisible(); }, 5000));
}

TEST_F(PreviewEngineTest, CancelStopsThePreparation)
{
    ds->Rows() = Rows(3000);
    r->EngineOptions()->SetDoublePass(true);
    r->OnProgress = [&](TfrxReport& report, int type, int progress) {
        auto* form = dynamic_cast<TfrxPreviewForm*>(report.PreviewForm());
        if (type == 0 && form && progress == 5) {
            EXPECT_EQ(form->CancelB->text(), "Cancel");
            form->CancelB->click();
        }
    };
    r->ShowReport(true);
    QPointer<TfrxCustomPreviewForm> window = r->PreviewForm();
    ASSERT_TRUE(testsupport::WaitForPreparation(*r));
    EXPECT_TRUE(r->Terminated());
    EXPECT_LT(r->PreviewPages()->GetCount(), 20);
    // A stopped run closes its window.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull() || !window->isVisible(); }, 5000));
}

TEST_F(PreviewEngineTest, RebuildKeepsThePageWhileTheReportHasIt)
{
    ds->Rows() = Rows(400);
    TfrxPreviewForm& form = ShowAndWait();
    TfrxPreview& preview = *form.Preview();
    ASSERT_GE(preview.PageTotal(), 7);
    preview.GoToPage(7);
    preview.RebuildReport();
    EXPECT_EQ(preview.PageNo(), 7);
    ds->Rows() = Rows(100);
    preview.RebuildReport();
    ASSERT_LT(preview.PageTotal(), 7);
    EXPECT_EQ(preview.PageNo(), 1);
    EXPECT_FALSE(preview.Locked());
    form.Close();
}

TEST_F(PreviewEngineTest, PageSettingsForAllPagesRebuildTheReport)
{
    TfrxPreviewForm& form = ShowAndWait();
    TfrxPreview& preview = *form.Preview();
    const int portraitPages = preview.PageTotal();
    frxPreviewModalHook() = [](TfrxPreviewDialog& dialog) {
        auto& settings = dynamic_cast<TfrxPageSettingsForm&>(dialog);
        settings.LandscapeRB->click();
        settings.ApplyToAllRB->setChecked(true);
        settings.OKB->click();
    };
    form.PageSettingsB->click();
    EXPECT_EQ(page->Orientation(), TfrxReportPage::poLandscape);
    EXPECT_GT(preview.PageTotal(), portraitPages);
    for (int i = 0; i < preview.PageTotal(); ++i) {
        int width = 0, height = 0;
        r->PreviewPages()->GetPageSize(i, width, height);
        EXPECT_GT(width, height) << i;
    }
    form.Close();
}

namespace {

// A designer that changes the first text of its report's page and closes, or fails to open.
class TEditingDesigner : public TfrxCustomDesigner {
public:
    TEditingDesigner(TfrxReport* report, bool previewDesigner) : TfrxCustomDesigner(nullptr, report, previewDesigner)
    {
        QTimer::singleShot(0, this, [this] {
            for (TfrxComponent* object : TfrxObjectList(Report()->GetAllObjects()))
                if (auto* memo = qobject_cast<TfrxMemoView*>(object)) {
                    memo->SetText(u"Poprawione");
                    break;
                }
            SetModified(true);
            Close();
        });
    }
    plat::TStrings& GetScriptLines() override { return lines_; }
    std::string InsertExpression(const std::string& e) override { return e; }
    void ResetSelection() override {}
    void ReloadPages(int) override {}
    void ReloadReport() override {}
    void UpdateDataTree() override {}
    void RepaintPage() override {}

private:
    plat::TStringList lines_;
};

} // namespace

TEST_F(PreviewEngineTest, EditingAPageWritesItBackAndAFailureIsShown)
{
    ds->Rows() = Rows(100);
    TfrxPreviewForm& form = ShowAndWait();
    TfrxPreview& preview = *form.Preview();
    preview.GoToPage(2);
    const std::vector<std::string> before = Texts(*r->PreviewPages(), 1);
    ASSERT_FALSE(before.empty());

    frxDesignerClass() = [](TfrxReport* report, bool previewDesigner) -> std::unique_ptr<TfrxCustomDesigner> {
        return std::make_unique<TEditingDesigner>(report, previewDesigner);
    };
    form.DesignerB->click();
    const std::vector<std::string> edited = Texts(*r->PreviewPages(), 1);
    ASSERT_FALSE(edited.empty());
    EXPECT_EQ(edited[0], "Poprawione");
    EXPECT_EQ(edited.size(), before.size());
    EXPECT_TRUE(messages.empty());

    frxDesignerClass() = [](TfrxReport*, bool) -> std::unique_ptr<TfrxCustomDesigner> {
        throw plat::Exception("Projektant niedostępny");
    };
    form.DesignerB->click();
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0], "Projektant niedostępny");
    EXPECT_EQ(Texts(*r->PreviewPages(), 1), edited);
    EXPECT_FALSE(preview.Locked());
    form.Close();
}
