// "Show template" from a preview: the designer works on a copy of the prepared report's source
// pages; undo, redo and New there free only the copy's objects, and the edits kept on closing go
// back into the source objects, which the shown pages are built from.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/preview/preview_edit.h"
#include "report/core/prepared/preview_pages.h"
#include "report/core/resources/message_boxes.h"
#include "report_designer/designer_window_fixture.h"

using namespace report;
using designertest::TDesignerWindowFixture;

namespace {

// A report of one page with a title band holding Memo1, prepared.
void TemplatePrepare(TfrxReport& report)
{
    auto* page = new TfrxReportPage(&report);
    page->SetName("Page1");
    page->SetPaperSize(9);
    auto* title = new TfrxReportTitle(page);
    title->SetName("ReportTitle1");
    title->SetBounds(0, 0, 718, 40);
    auto* memo = new TfrxMemoView(title);
    memo->SetName("Memo1");
    memo->SetBounds(10, 10, 200, 20);
    memo->SetText(u"Nagłówek");
    ASSERT_TRUE(report.BuildPreparedReport());
}

} // namespace

TEST(DesignerWindowTemplate, EditsOfTheCopyGoBackAndTheShownPageFollows)
{
    TDesignerWindowFixture f;
    TemplatePrepare(f.Report());
    auto* pages = dynamic_cast<TfrxPreviewPages*>(f.Report().PreviewPages());
    ASSERT_TRUE(pages);
    ASSERT_TRUE(pages->GetPage(0)); // built once, so the cache holds it
    TfrxDesigner component;
    component.OnSaveReport = [](TfrxReport&, bool) { return true; };
    int opened = 0;
    component.OnShowStartupScreen = [&](QObject* sender) {
        ++opened;
        auto* w = qobject_cast<TfrxDesignerForm*>(sender);
        ASSERT_TRUE(w);
        auto* memo = qobject_cast<TfrxMemoView*>(designertest::FindNamed(w->Report(), "Memo1"));
        ASSERT_TRUE(memo);
        memo->SetColor(0x00FF00);
        w->SetModified(true);
        // Undo and redo reload the copy: the store's pages are not touched.
        w->Undo();
        w->Redo();
        f.Answers = {IDYES};
        QTimer::singleShot(0, w, [w] { w->Close(); });
    };
    frxDesignSourcePages(f.Report(), *pages);
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(pages->SourcePageCount(), 1);
    auto* source = qobject_cast<TfrxMemoView*>(designertest::FindNamed(pages->SourcePage(0), "Memo1"));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->Color(), 0x00FF00);
    std::shared_ptr<TfrxReportPage> shown = pages->GetPage(0);
    ASSERT_TRUE(shown);
    bool green = false;
    for (TfrxComponent* c : shown->GetAllObjects())
        if (auto* m = qobject_cast<TfrxMemoView*>(c); m && m->Color() == 0x00FF00)
            green = true;
    EXPECT_TRUE(green) << "the shown page is built from the edited template";
}

TEST(DesignerWindowTemplate, NewReportAndUndoInTheCopyLeaveTheStoreWhole)
{
    TDesignerWindowFixture f;
    TemplatePrepare(f.Report());
    auto* pages = dynamic_cast<TfrxPreviewPages*>(f.Report().PreviewPages());
    ASSERT_TRUE(pages);
    TfrxDesigner component;
    component.OnShowStartupScreen = [&](QObject* sender) {
        auto* w = qobject_cast<TfrxDesignerForm*>(sender);
        ASSERT_TRUE(w);
        w->NewPage();
        w->Undo();
        w->NewReport();
        w->NewPage();
        f.Answers = {IDNO};
        QTimer::singleShot(0, w, [w] { w->Close(); });
    };
    frxDesignSourcePages(f.Report(), *pages);
    ASSERT_EQ(pages->SourcePageCount(), 1);
    auto* source = qobject_cast<TfrxMemoView*>(designertest::FindNamed(pages->SourcePage(0), "Memo1"));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->Text().substr(0, 8), u"Nagłówek");
    ASSERT_TRUE(pages->GetPage(0));
}
