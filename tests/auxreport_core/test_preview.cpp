#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

#include "auxreport/core/generation/viewer_forms.h"
#include "auxreport/core/model/registries.h"
#include "generation_fixture.h"

using namespace auxreport;

namespace {

class TprTestPreviewForm : public TprPreview {
    Q_OBJECT
public:
    using TprPreview::TprPreview;
};

// A report naming a preview class of the test's choice.
class TprNamedPreviewReport : public TprReport {
    Q_OBJECT
public:
    using TprReport::TprReport;
    std::string PreviewClass = "TprPreviewForm";
    std::string GetPreviewFormClassName() const override { return PreviewClass; }
};

struct OneRow : testsupport::ReportBuilder {
    OneRow()
    {
        auto* title = AddBand<TprHTitleBand>("Title", 20);
        AddMemo(title, "Text", "Tytuł", 0, 0, 100, 18);
    }
};

std::string Message(const std::function<void()>& f)
{
    try {
        f();
    } catch (const plat::Exception& e) {
        return e.Message();
    }
    return "(none)";
}

} // namespace

TEST(ReportPreview, FindsThePreviewWindowByClassNameOrSaysWhyNot)
{
    prInitReportCore();
    prRegisterViewerForm<TprTestPreviewForm>("TprPreviewForm");
    TprNamedPreviewReport report;
    EXPECT_EQ(Message([&] { report.PreviewPreparedReport(false); }), "Report empty");

    OneRow t;
    ASSERT_TRUE(t.Report.PrepareReport());
    int created = 0, destroyed = 0;
    t.Report.OnCreatePreview = [&](TprCustomReport*) { ++created; };
    t.Report.OnDestroyPreview = [&](TprCustomReport*) { ++destroyed; };
    t.Report.PreviewFormMode = TprCustomReport::fmMDIChild;
    EXPECT_EQ(Message([&] { t.Report.PreviewPreparedReport(true); }), "MDI form can not bi modal");
    t.Report.PreviewFormMode = TprCustomReport::fmNormal;
    t.Report.PreviewPreparedReport(false);
    ASSERT_NE(t.Report.PreviewForm(), nullptr);
    EXPECT_NE(qobject_cast<TprTestPreviewForm*>(t.Report.PreviewForm()), nullptr);
    EXPECT_EQ(t.Report.PreviewForm()->Report(), &t.Report);
    t.Report.PreviewPreparedReport(false); // shown again, not made again
    EXPECT_EQ(created, 1);
    t.Report.ClearPreparedReport();
    EXPECT_EQ(t.Report.PreviewForm(), nullptr);
    EXPECT_EQ(destroyed, 1);

    TprNamedPreviewReport other;
    other.AppendEndPage(std::make_unique<TprEndPage>(&other));
    other.PreviewClass = "TprNoSuchPreviewForm";
    EXPECT_EQ(Message([&] { other.PreviewPreparedReport(false); }), "Preview form class not found");
    other.PreviewClass = "TprMemoObj"; // registered, but not a window
    EXPECT_EQ(Message([&] { other.PreviewPreparedReport(false); }), "Preview form class not found");
}

namespace {

int exportedPages = -1;
struct TCountingExport : TprCustomExportFilter {
    void Export(TprCustomReport* report) override { exportedPages = report->GetEndPagesCount(); }
};

} // namespace

TEST(ReportPreview, ExportRunsTheFilterNamedByExportFilter)
{
    prRegisterExportFilter("TprTestExportFilter", [] { return std::unique_ptr<TprCustomExportFilter>(new TCountingExport); },
                           &TprReport::staticMetaObject, "tst", "Test");
    OneRow t;
    t.Report.ExportFilter = "TPRTESTEXPORTFILTER";
    t.Report.SetExportOptions({}); // no parameters dialog
    EXPECT_EQ(Message([&] { t.Report.ExportPreparedReport(); }), "Report empty");
    ASSERT_TRUE(t.Report.PrepareReport());
    t.Report.ExportPreparedReport();
    EXPECT_EQ(exportedPages, 1);
    exportedPages = -1;
    t.Report.ExportFilter = "TprUnknown";
    EXPECT_NO_THROW(t.Report.ExportPreparedReport());
    EXPECT_EQ(exportedPages, -1);
}

namespace {

// A preview whose button clears or prepares again the report it shows and then goes on using
// itself, as a refresh button does.
class TprRefreshingPreviewForm : public TprPreview {
    Q_OBJECT
public:
    using TprPreview::TprPreview;
    void Refresh(bool prepareAgain)
    {
        if (prepareAgain)
            Report()->PrepareReport();
        else
            Report()->ClearPreparedReport();
        setWindowTitle("odświeżony");
    }
};

} // namespace

TEST(ReportPreview, AHandlerOfThePreviewOutlivesTheReportLettingTheWindowGo)
{
    prInitReportCore();
    prRegisterViewerForm<TprRefreshingPreviewForm>("TprRefreshingPreviewForm");
    for (const bool prepareAgain : {false, true}) {
        TprNamedPreviewReport report;
        report.PreviewClass = "TprRefreshingPreviewForm";
        report.AppendEndPage(std::make_unique<TprEndPage>(&report));
        int destroyed = 0;
        report.OnDestroyPreview = [&](TprCustomReport*) { ++destroyed; };
        report.PreviewPreparedReport(false);
        QPointer<TprRefreshingPreviewForm> window = qobject_cast<TprRefreshingPreviewForm*>(report.PreviewForm());
        ASSERT_TRUE(window);
        ASSERT_TRUE(window->isVisible());

        window->Refresh(prepareAgain);
        ASSERT_TRUE(window) << prepareAgain;
        EXPECT_EQ(window->windowTitle(), "odświeżony");
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(report.PreviewForm(), nullptr);
        EXPECT_EQ(destroyed, 1);

        // Freed once control is back in the event loop, without firing again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(window) << prepareAgain;
        EXPECT_EQ(destroyed, 1);
    }
}

#include "test_preview.moc"
