// The progress, password and inherit-error windows, the export call order and library start-up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <set>

#include "platform/component/classes.h"
#include "report/core/forms/inherit_error.h"
#include "report/core/forms/password.h"
#include "report/core/forms/progress.h"
#include "report/core/model/dialogs/dialog_control.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/registries.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/resources/frx_res.h"
#include "report/core/startup.h"
#include "support/own_process.h"

namespace {

using namespace report;

// A window grabbed offscreen: not blank, and of the size it was designed with.
QImage Shot(QWidget& w)
{
    w.show();
    QApplication::processEvents();
    return w.grab().toImage();
}

int DistinctColours(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

TEST(ReportWindows, ProgressWindow)
{
    QWidget owner;
    owner.show();
    QApplication::setActiveWindow(&owner);
    QApplication::processEvents();
    {
        TfrxProgress progress;
        EXPECT_EQ(progress.ClientWidth(), 271);
        EXPECT_EQ(progress.ClientHeight(), 101);
        EXPECT_EQ(progress.CancelB()->text(), "Cancel");
        const bool ownerWasActive = QApplication::activeWindow() == &owner;
        if (ownerWasActive) {
            EXPECT_FALSE(owner.isEnabled());
        }

        progress.ShowProgress(3, "Przygotowanie raportu", true, true);
        EXPECT_EQ(progress.LMessage()->text(), "Przygotowanie raportu");
        EXPECT_EQ(progress.LMessage()->y(), 15);
        for (int i = 0; i < 5; ++i)
            progress.Advance();
        EXPECT_EQ(progress.Position(), 3); // never past the maximum
        EXPECT_EQ(progress.Bar()->value(), 3);

        const QImage image = Shot(progress);
        EXPECT_EQ(image.size(), QSize(271, 101));
        EXPECT_GT(DistinctColours(image), 3);

        progress.SetShowBar(false);
        EXPECT_EQ(progress.LMessage()->y(), 35);
        EXPECT_FALSE(progress.Bar()->isVisibleTo(&progress));

        QTest::mouseClick(progress.CancelB(), Qt::LeftButton);
        EXPECT_TRUE(progress.Terminated());
        EXPECT_FALSE(progress.isVisible());
        EXPECT_TRUE(owner.isEnabled()); // hidden: the window is usable again
    }
    EXPECT_TRUE(owner.isEnabled());
}

// A request to close the progress window (from the window system) is Cancel: the work is stopped
// once and the window goes. Without Cancel (work that cannot be stopped) the request and Escape are
// refused: the window stays with its work, and the window it disabled stays disabled.
TEST(ReportWindows, AProgressWindowClosesOnRequestOnlyWhenItsWorkCanBeStopped)
{
    for (bool withCancel : {false, true}) {
        SCOPED_TRACE(withCancel ? "with Cancel" : "without Cancel");
        QWidget owner;
        owner.show();
        QApplication::setActiveWindow(&owner);
        QApplication::processEvents();
        TfrxProgress progress;
        const bool ownerDisabled = !owner.isEnabled();
        int stops = 0;
        progress.OnTerminate = [&] { ++stops; };
        progress.ShowProgress(3, "Eksport", withCancel, true);
        QWindow* window = progress.windowHandle();
        ASSERT_NE(window, nullptr);
        QTest::keyClick(window, Qt::Key_Escape);
        window->close();
        QApplication::processEvents();
        window->close();
        QApplication::processEvents();
        EXPECT_EQ(progress.isVisible(), !withCancel);
        EXPECT_EQ(progress.Terminated(), withCancel);
        EXPECT_EQ(stops, withCancel ? 1 : 0);
        EXPECT_EQ(owner.isEnabled(), withCancel || !ownerDisabled);
    }
}

// The windows as the program shows them: after the library's start-up, which brings their texts.
struct StartedUp {
    StartedUp() { frxStartUp(); }
    ~StartedUp() { frxShutDown(); }
};

TEST(ReportWindows, PasswordWindow)
{
    StartedUp library;
    TfrxPasswordForm form;
    EXPECT_EQ(form.ClientWidth(), 252);
    EXPECT_EQ(form.ClientHeight(), 92);
    EXPECT_EQ(form.PasswordE()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form.PasswordE()->geometry(), QRect(88, 28, 157, 21));
    EXPECT_EQ(form.OkB()->geometry(), QRect(88, 60, 75, 25));
    EXPECT_EQ(form.CancelB()->geometry(), QRect(168, 60, 75, 25));
    EXPECT_TRUE(form.OkB()->isDefault());
    EXPECT_EQ(form.OkB()->text(), "OK");
    EXPECT_EQ(form.CancelB()->text(), "Cancel");
    EXPECT_EQ(form.Caption(), "Password");
    EXPECT_EQ(form.PasswordL()->text(), "Enter the password:");
    const QImage image = Shot(form);
    EXPECT_EQ(image.size(), QSize(252, 92));
    EXPECT_GT(DistinctColours(image), 3);
    form.Hide();
}

TEST(ReportWindows, InheritErrorWindow)
{
    StartedUp library;
    TfrxInheritErrorForm form;
    EXPECT_EQ(form.ClientWidth(), 256);
    EXPECT_EQ(form.ClientHeight(), 152);
    EXPECT_TRUE(form.DeleteRB()->isChecked());
    EXPECT_FALSE(form.RenameRB()->isChecked());
    EXPECT_EQ(form.Caption(), "Inherit error");
    EXPECT_EQ(form.MessageL()->text(), "Base and inherited reports have duplicate objects. What should we do?");
    EXPECT_EQ(form.DeleteRB()->text(), "Delete duplicates");
    EXPECT_EQ(form.RenameRB()->text(), "Rename duplicates");
    EXPECT_EQ(form.OkB()->geometry(), QRect(48, 120, 75, 25));
    const QImage image = Shot(form);
    EXPECT_EQ(image.size(), QSize(256, 152));
    EXPECT_GT(DistinctColours(image), 3);
    form.Hide();
}

// --- export call order ------------------------------------------------------------------------------

class RecordingFilter : public TfrxCustomExportFilter {
public:
    using TfrxCustomExportFilter::TfrxCustomExportFilter;
    std::vector<std::string> calls;
    int modalResult = plat::mrOk;
    int ShowModal() override { calls.push_back("ShowModal"); return modalResult; }
    bool Start() override { calls.push_back("Start"); return true; }
    void StartPage(TfrxComponent*, int index) override { calls.push_back("StartPage" + std::to_string(index)); }
    void ExportObject(TfrxComponent* o) override { calls.push_back(o->Name()); }
    void FinishPage(TfrxComponent*, int index) override { calls.push_back("FinishPage" + std::to_string(index)); }
    void Finish() override { calls.push_back("Finish"); }
};

class ListPages : public TfrxCustomPreviewPages {
public:
    using TfrxCustomPreviewPages::TfrxCustomPreviewPages;
    std::vector<TfrxReportPage*> pages;
    int GetCount() override { return static_cast<int>(pages.size()); }
    std::shared_ptr<TfrxReportPage> GetPage(int i) override
    {
        return std::shared_ptr<TfrxReportPage>(pages[static_cast<size_t>(i)], [](TfrxReportPage*) {});
    }
    void GetPageSize(int, int& w, int& h) override { w = h = 0; }
    void Clear() override {}
    void Initialize() override {}
    void AddObject(TfrxComponent*) override {}
    void AddPage(TfrxReportPage*) override {}
    void AddSourcePage(TfrxReportPage*) override {}
    void AddToSourcePage(TfrxComponent*) override {}
    void MarkPassStart() override {}
    void DiscardFirstPass() override {}
    void CutObjects(int) override {}
    void Finish() override {}
    void IncLogicalPageNumber() override {}
    void ResetLogicalPageNumber() override {}
    void PasteObjects(double, double) override {}
    void ShiftAnchors(int, int) override {}
    void AddPicture(TfrxPictureView*) override {}
    bool BandExists(TfrxBand*) override { return false; }
    int GetPageObjectCount() override { return 0; }
    int GetAnchorCurPosition() override { return -1; }
    double GetLastY(double) override { return 0; }
    int GetLogicalPageNo() override { return 0; }
    int GetLogicalTotalPages() override { return 0; }
    void AddEmptyPage(int) override {}
    void DeletePage(int) override {}
    void ModifyPage(int, TfrxReportPage*) override {}
    void DrawPage(int, plat::TCanvas&, double, double, double, double) override {}
    void HandleObjectAtPoint(int, int, int, Qt::MouseButton, Qt::KeyboardModifiers, double, double, double, bool,
                             TfrxHitResult&, bool) override {}
    void AddFrom(TfrxReport*) override {}
    void LoadFromStream(plat::TStream&, bool) override {}
    void SaveToStream(plat::TStream&) override {}
    bool LoadFromFile(const std::string&, bool) override { return false; }
    void SaveToFile(const std::string&) override {}
    bool Print() override { return false; }
    bool Export(TfrxCustomExportFilter& f) override { return frxExportPages(*this, f); }
};

TEST(ExportFilters, CallOrderPageRangeAndRegistration)
{
    TfrxReport report;
    ListPages pages(&report);
    for (int p = 0; p < 3; ++p) {
        auto* page = new TfrxReportPage(&report);
        page->SetName("P" + std::to_string(p));
        auto* band = new TfrxReportComponent(page);
        band->SetName("B" + std::to_string(p));
        (new TfrxReportComponent(band))->SetName("V" + std::to_string(p));
        pages.pages.push_back(page);
    }
    const int before = frxGetExportFilterRegistry().Count();
    {
        RecordingFilter filter(nullptr);
        EXPECT_EQ(frxGetExportFilterRegistry().Count(), before + 1);
        filter.SetPageNumbers("1,3");
        filter.OnBeginExport = [&](TfrxCustomExportFilter&) { filter.calls.push_back("OnBeginExport"); };
        EXPECT_TRUE(pages.Export(filter));
        EXPECT_EQ(filter.calls, (std::vector<std::string>{"ShowModal", "OnBeginExport", "Start", "StartPage0",
                                                          "_pagebackground", "B0", "V0", "FinishPage0", "StartPage2",
                                                          "_pagebackground", "B2", "V2", "FinishPage2", "Finish"}));
        EXPECT_EQ(filter.Report(), &report);
        EXPECT_GT(filter.CreationTime(), 0);

        // A dialog answered with anything but OK exports nothing and never starts.
        filter.calls.clear();
        filter.modalResult = plat::mrCancel;
        EXPECT_FALSE(pages.Export(filter));
        EXPECT_EQ(filter.calls, (std::vector<std::string>{"ShowModal"}));
    }
    EXPECT_EQ(frxGetExportFilterRegistry().Count(), before);
    {
        auto unlisted = TfrxCustomExportFilter::CreateUnregistered<RecordingFilter>();
        EXPECT_TRUE(unlisted->Unregistered());
        EXPECT_EQ(frxGetExportFilterRegistry().Count(), before);
    }
    EXPECT_EQ(frxGetExportFilterRegistry().Count(), before);
}

// The library's start and end hold for the whole process: in a process of its own, the library
// not yet started, so the tests after it find it as they left it.
TEST(LibraryStartUp, OnceWithCursorsAndClasses)
{
    if (!testsupport::InAProcessOfItsOwn())
        return;
    EXPECT_FALSE(frxStartedUp());
    frxStartUp();
    frxStartUp();
    EXPECT_TRUE(frxStartedUp());
    for (int id : {crHand, crZoom, crFormat})
        EXPECT_TRUE(frxHasCursor(id)) << id;
    for (const char* name :
         {"TfrxChild", "TfrxColumnFooter", "TfrxColumnHeader", "TfrxCustomMemoView", "TfrxMasterData",
          "TfrxDetailData", "TfrxSubdetailData", "TfrxDataBand4", "TfrxDataBand5", "TfrxDataBand6", "TfrxDialogPage",
          "TfrxFooter", "TfrxFrame", "TfrxGroupFooter", "TfrxGroupHeader", "TfrxHeader", "TfrxHighlight",
          "TfrxLineView", "TfrxMemoView", "TfrxOverlay", "TfrxPageFooter", "TfrxPageHeader", "TfrxPictureView",
          "TfrxReport", "TfrxReportPage", "TfrxReportSummary", "TfrxReportTitle", "TfrxShapeView", "TfrxSubreport",
          "TfrxSysMemoView", "TfrxStyleItem", "TfrxNullBand", "TfrxCustomLineView", "TfrxDataPage"})
        EXPECT_TRUE(plat::IsClassRegistered(name)) << name;
    // The designer's texts the core shows; keys no table has show as themselves.
    const std::pair<const char*, const char*> texts[] = {
        {"5000", "Password"}, {"6002", "Delete duplicates"}, {"prDupl", "Duplicate name"},
        {"prInvProp", "Invalid property value"}, {"obBand", "Band object"}, {"obDataBand", "Data band"},
        {"obSubRep", "Subreport object"}, {"obRepPage", "Report page"}, {"obDlgPage", "Dialog form"},
        {"obReport", "Report object"}, {"obDataPage", "obDataPage"}, {"clDupName", "clDupName"},
        {"1", "OK"}, {"SEventError", "Event handler must be a procedure"},
    };
    for (const auto& [key, text] : texts)
        EXPECT_EQ(frxGetResources().Get(key), text) << key;
    TfrxReport report;
    EXPECT_EQ(report.GetTypeDescription(), "Report object");
    frxGlobalVariables().SetVariable("Dzien", 1);
    QPointer<QWidget> hidden = frxParentForm();
    auto* control = new QLabel(hidden); // a dialog control's window waiting in the hidden parent
    frxShutDown();
    EXPECT_TRUE(frxStartedUp()); // started twice, ended once
    frxShutDown();
    EXPECT_FALSE(frxStartedUp());
    EXPECT_EQ(frxGlobalVariables().Count(), 0);
    EXPECT_TRUE(hidden.isNull());
    EXPECT_EQ(control->parentWidget(), nullptr); // detached, not freed with it
    delete control;
}

} // namespace
