// Running a report: building with the template saved aside, the error report, showing through the
// preparation timer into the registered preview window, the old-style progress window with its
// texts and Cancel (also over a modal window), and the designer.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "engine_fixture.h"
#include "platform/gui/application.h"
#include "platform/rtl/sysutils.h"
#include "report/core/forms/progress.h"
#include "report/core/util/messages.h"
#include "support/focus_keys.h"
#include "support/stub_designer.h"
#include "support/temp_dir.h"

using namespace report;
using namespace enginetest;
using plat::Variant;

namespace {

// A preview control that records the progress of a run.
class TRecordingPreview : public TfrxCustomPreview {
public:
    void InitFromReport() override { ++inits; }
    void LockUpdates() override {}
    void UnlockUpdates() override {}
    void RebuildReport() override {}
    void BeginProgress(QObject*, int type, int) override { events.push_back("begin " + std::to_string(type)); }
    void StepProgress(QObject*, int type, int progress) override
    {
        events.push_back("step " + std::to_string(type) + " " + std::to_string(progress));
    }
    void EndProgress(QObject*, int type, int) override
    {
        events.push_back("end " + std::to_string(type));
        if (OnEnd)
            OnEnd();
    }
    int inits = 0;
    std::vector<std::string> events;
    std::function<void()> OnEnd;
};

// A preview window around the recording control; it closes itself when the run has ended.
class TRecordingPreviewForm : public TfrxCustomPreviewForm {
public:
    TRecordingPreviewForm()
    {
        control_ = new TRecordingPreview;
        control_->setParent(this);
        control_->OnEnd = [this] { QTimer::singleShot(0, this, [this] { Close(); }); };
        // Pages built before the window opened: nothing to wait for.
        OnShow = [this](plat::TForm*) {
            if (control_->Report() && !control_->Report()->PreparationTimer().isActive())
                QTimer::singleShot(0, this, [this] { Close(); });
        };
        ++Made;
    }
    ~TRecordingPreviewForm() override { LastEvents = control_->events; }
    TfrxCustomPreview* PreviewControl() override { return control_; }
    void SetupFromOptions() override { ++SetUps; }

    static inline int Made = 0;
    static inline int SetUps = 0;
    static inline std::vector<std::string> LastEvents;

private:
    TRecordingPreview* control_;
};

// A designer that notes its start and closes.
class TClosingDesigner : public testsupport::TStubDesigner {
public:
    using TStubDesigner::TStubDesigner;
    static inline int StartMessages = 0;
    static inline bool SawOwnReportBusy = false;

protected:
    void Started() override
    {
        ++StartMessages;
        SawOwnReportBusy = Report()->Designer() == this;
        SetModified(true);
    }
};

struct RunReport : ::testing::Test {
    void SetUp() override
    {
        ds = new TTableDataSet(*r, "DS", {"N", "Name"}, {{Variant(1), Variant("a")}, {Variant(2), Variant("b")}});
        page = AddPage(*r);
        data = AddBand<TfrxMasterData>(page, "MasterData1", 40, 20);
        data->SetDataSet(ds);
        AddMemo(data, "Memo1", 0, 0, 100, 18, "[DS.\"Name\"]");
        boxes.clear();
        frxSetMessageBoxHook([this](const std::string& text, const std::string&, int) {
            boxes.push_back(text);
            return IDOK;
        });
        TRecordingPreviewForm::Made = 0;
        TRecordingPreviewForm::SetUps = 0;
        TRecordingPreviewForm::LastEvents.clear();
    }
    void TearDown() override
    {
        frxSetMessageBoxHook(nullptr);
        frxPreviewFormClass() = nullptr;
        frxDesignerClass() = nullptr;
    }

    TEngineReport r;
    TTableDataSet* ds = nullptr;
    TfrxReportPage* page = nullptr;
    TfrxMasterData* data = nullptr;
    std::vector<std::string> boxes;
};

} // namespace

TEST_F(RunReport, ErrorsAreReportedOnceSortedAfterTheHeading)
{
    r->EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simMessageBoxes);
    r->DataSets().Add()->SetDataSetName("Gone");
    AddMemo(data, "Memo2", 100, 0, 100, 18, "[NoSuchThing]");
    EXPECT_FALSE(r->BuildPreparedReport());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "The following error(s) have occured:\r\nDataset \"Gone\" does not exist\r\n");
    // Without the missing data set the run starts and meets the bad expression (twice, listed once).
    r->DataSets().Delete(r->DataSets().Count() - 1);
    boxes.clear();
    EXPECT_FALSE(r->BuildPreparedReport());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("The following error(s) have occured:\r\nMemo2: Error in expression 'NoSuchThing'", 0), 0u)
        << boxes[0];
    // Re-throw mode hands one exception to the caller.
    r->EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simReThrow);
    EXPECT_THROW(r->BuildPreparedReport(), plat::Exception);
}

TEST_F(RunReport, DestroyFormsKeepsTheRunsErrors)
{
    r->EngineOptions()->SetDestroyForms(true);
    r->EngineOptions()->SetUseFileCache(true);
    AddMemo(data, "Memo2", 100, 0, 100, 18, "[1 div 0]");
    r->ScriptText()->Lines().SetText("begin\n  MasterData1.Height := 77;\nend.");
    EXPECT_FALSE(r->BuildPreparedReport());
    EXPECT_NE(r->Errors().Text().find("Memo2: "), std::string::npos) << r->Errors().Text();
    EXPECT_DOUBLE_EQ(qobject_cast<TfrxBand*>(r->FindObject("MasterData1"))->Height(), 20);
}

TEST_F(RunReport, ShowReportPreparesFromTheTimerInsideThePreview)
{
    frxPreviewFormClass() = [] { return new TRecordingPreviewForm; };
    r->ShowReport(true);
    EXPECT_EQ(TRecordingPreviewForm::Made, 1);
    EXPECT_EQ(TRecordingPreviewForm::SetUps, 1);
    EXPECT_EQ(r->PreviewPages()->GetCount(), 1);
    EXPECT_EQ(AllTexts(*r->PreviewPages()), "a,b");
    EXPECT_EQ(r->PreviewForm(), nullptr);
    EXPECT_FALSE(r->PreparationTimer().isActive());
}

TEST_F(RunReport, OldStyleProgressShowsNothingWhenTheRunFails)
{
    frxPreviewFormClass() = [] { return new TRecordingPreviewForm; };
    r->SetOldStyleProgress(true);
    r->EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simMessageBoxes);
    AddMemo(data, "Memo2", 100, 0, 100, 18, "[Broken(]");
    r->ShowReport(true);
    EXPECT_EQ(TRecordingPreviewForm::Made, 0);
    EXPECT_EQ(boxes.size(), 1u);
    // A good run is shown after it was built.
    qobject_cast<TfrxMemoView*>(r->FindObject("Memo2"))->SetText(u"ok");
    boxes.clear();
    r->ShowReport(true);
    EXPECT_EQ(TRecordingPreviewForm::Made, 1);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(RunReport, ProgressTextsAndCancel)
{
    r->SetOldStyleProgress(true);
    r->SetShowProgress(true);
    TRecordingPreview preview;
    r->SetPreview(&preview);
    r->BeginProgress(0);
    ASSERT_NE(r->ProgressWindow(), nullptr);
    r->Engine()->SetFinalPass(false); // the first of two passes
    r->StepProgress(0, 3);
    EXPECT_EQ(r->ProgressWindow()->Message(), "First pass: page 3");
    r->Engine()->SetFinalPass(true);
    r->StepProgress(0, 3);
    EXPECT_EQ(r->ProgressWindow()->Message(), "Preparing page 3");
    r->StepProgress(2, 4);
    EXPECT_EQ(r->ProgressWindow()->Message(), "Printing page 4");
    r->ProgressWindow()->CancelB()->click();
    r->StepProgress(1, 5);
    EXPECT_TRUE(r->Terminated());
    r->EndProgress(0);
    EXPECT_EQ(r->ProgressWindow(), nullptr);
    EXPECT_EQ(preview.events, (std::vector<std::string>{"begin 0", "step 0 2", "step 0 2", "end 0"}));
    r->SetPreview(nullptr);
}

// A run started while a modal window is up (a modal preview's print or export, a modal designer's
// preview) can be stopped from its progress window through the window system, as the user does it:
// a click on Cancel, Escape, or the request to close the window. A key the window does not handle
// changes nothing.
TEST_F(RunReport, TheProgressWindowOverAModalWindowStopsTheRunByClickEscapeOrClose)
{
    for (int i = 3; i <= 200; ++i)
        ds->Rows().push_back({Variant(i), Variant("n")});
    page->SetPaperHeight(40);
    r->SetOldStyleProgress(true);
    r->SetShowProgress(true);
    enum Way { Click, Escape, CloseRequest };
    for (Way way : {Click, Escape, CloseRequest}) {
        SCOPED_TRACE(way == Click ? "click" : way == Escape ? "escape" : "close request");
        plat::TForm modal;
        modal.SetClientWidth(400);
        modal.SetClientHeight(300);
        bool shown = false, result = true;
        int pages = 0;
        r->OnProgress = [&](TfrxReport& report, int, int) {
            TfrxProgress* progress = report.ProgressWindow();
            if (++pages != 3 || !progress)
                return;
            QWindow* window = progress->windowHandle();
            shown = progress->isVisible() && window;
            if (!shown)
                return;
            const QImage before = testsupport::WindowShot(*progress);
            EXPECT_GT(testsupport::DistinctColours(before), 3);
            EXPECT_TRUE(testsupport::SaveShot(before, "progress.png"));
            QTest::keyClick(window, Qt::Key_X);
            QCoreApplication::processEvents();
            EXPECT_FALSE(report.Terminated());
            EXPECT_TRUE(progress->isVisible());
            EXPECT_EQ(testsupport::WindowShot(*progress), before);
            QPushButton* cancel = progress->CancelB();
            switch (way) {
            case Click:
                QTest::mouseClick(window, Qt::LeftButton, {}, cancel->mapTo(progress, cancel->rect().center()));
                break;
            case Escape:
                QTest::keyClick(window, Qt::Key_Escape);
                break;
            case CloseRequest:
                window->close();
                break;
            }
        };
        QTimer::singleShot(0, &modal, [&] {
            result = r->BuildPreparedReport();
            modal.SetModalResult(plat::mrOk);
        });
        modal.ShowModal();
        EXPECT_TRUE(shown);
        EXPECT_FALSE(result);
        EXPECT_TRUE(r->Terminated());
        EXPECT_LT(r->PreviewPages()->GetCount(), 10);
        EXPECT_EQ(r->ProgressWindow(), nullptr);
        EXPECT_TRUE(modal.isEnabled());
        EXPECT_TRUE(boxes.empty());
    }
    r->OnProgress = nullptr;
}

TEST_F(RunReport, StoppingFromAScriptEndsTheRunWithoutAnErrorBox)
{
    r->SetOldStyleProgress(true);
    r->EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simMessageBoxes);
    for (int i = 3; i <= 200; ++i)
        ds->Rows().push_back({Variant(i), Variant("n")});
    page->SetPaperHeight(40);
    // The script stops the run, as Cancel does.
    data->SetOnAfterPrint("AfterRow");
    r->ScriptText()->Lines().SetText("procedure AfterRow(Sender: TfrxComponent);\nbegin\n"
                                     "  if <Line#> = 3 then Report.Terminated := True;\nend;\n\nbegin\nend.");
    EXPECT_FALSE(r->BuildPreparedReport());
    EXPECT_TRUE(boxes.empty());
    EXPECT_LT(r->PreviewPages()->GetCount(), 10);
}

TEST_F(RunReport, DesignReportUsesTheRegisteredDesigner)
{
    r->DesignReport(true, false); // none registered: nothing happens
    EXPECT_EQ(r->Designer(), nullptr);
    frxDesignerClass() = [](TfrxReport* report, bool preview) {
        return std::make_unique<TClosingDesigner>(report, preview);
    };
    TClosingDesigner::StartMessages = 0;
    r->DesignReport(true, false);
    EXPECT_EQ(TClosingDesigner::StartMessages, 1);
    EXPECT_TRUE(TClosingDesigner::SawOwnReportBusy);
    EXPECT_EQ(r->Designer(), nullptr);
    EXPECT_TRUE(r->Modified());
}
