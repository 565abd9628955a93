// "Show template" from a preview: the designer works on a copy of the prepared report's source
// pages; undo, redo and New there free only the copy's objects, and the edits kept on closing go
// back into the source objects, which the shown pages are built from.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/preview/preview.h"
#include "report/core/preview/preview_edit.h"
#include "report/core/preview/preview_form.h"
#include "report/core/prepared/preview_pages.h"
#include "report/core/resources/message_boxes.h"
#include "report_designer/designer_window_fixture.h"
#include "report_designer/designer_workspace_fixture.h"
#include "support/report_preparation.h"
#include "support/screens.h"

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

namespace {

// Pixels of the preview's page area near the colour.
int PreviewPixelsNear(TfrxPreviewForm& form, QColor colour)
{
    const QImage shot = form.Preview()->grab().toImage();
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor p = shot.pixelColor(x, y);
            count += std::abs(p.red() - colour.red()) + std::abs(p.green() - colour.green()) +
                         std::abs(p.blue() - colour.blue()) < 30;
        }
    return count;
}

// "Show template" chosen as the user does: the menu of the edit button's right click.
void ChooseShowTemplate(TfrxPreviewForm& form)
{
    ASSERT_TRUE(form.DesignerB->isVisible() && form.DesignerB->isEnabled());
    QMenu* menu = form.HiddenMenu;
    const QPoint at = form.DesignerB->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, form.DesignerB->mapToGlobal(at));
    QApplication::sendEvent(form.DesignerB, &request);
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(form.Showtemplate1).center());
}

} // namespace

// The whole path from a preview window: "Show template", a change, Undo, Redo, a new page and
// its Undo, then closing with Yes; the preview then shows the changed template. A second visit
// makes a new report and a page in it and closes with No. No object is freed twice (the test
// runs under AddressSanitizer too) and the store's pages stay whole.
TEST(DesignerWindowTemplate, FromThePreviewThroughUndoRedoAndNewToClosing)
{
    TDesignerWindowFixture f;
    const TfrxPreviewFormClass previewClass = frxPreviewFormClass();
    frxPreviewFormClass() = [] { return new TfrxPreviewForm; };
    const auto restore = qScopeGuard([previewClass] { frxPreviewFormClass() = previewClass; });
    TfrxReport& report = f.Report();
    TemplatePrepare(report);
    report.PreviewOptions()->SetModal(false);
    report.PreviewOptions()->SetMaximized(false);
    report.ShowReport();
    QPointer<TfrxPreviewForm> form = dynamic_cast<TfrxPreviewForm*>(report.PreviewForm());
    ASSERT_TRUE(form);
    ASSERT_TRUE(testsupport::WaitForPreparation(report));
    EXPECT_FALSE(form->Preview()->Running());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    const QColor green(0, 255, 0);
    EXPECT_LT(PreviewPixelsNear(*form, green), 50);

    TfrxDesigner component;
    component.OnSaveReport = [](TfrxReport&, bool) { return true; };
    int visits = 0;
    std::vector<std::string> failures;
    auto check = [&](bool ok, const char* what) {
        if (!ok)
            failures.push_back(what);
    };
    component.OnShowStartupScreen = [&](QObject* sender) {
        ++visits;
        auto* w = qobject_cast<TfrxDesignerForm*>(sender);
        check(w != nullptr, "the designer window");
        if (!w)
            return;
        auto* memo = qobject_cast<TfrxMemoView*>(designertest::FindNamed(w->Report(), "Memo1"));
        check(memo != nullptr, "Memo1 in the copy");
        if (visits == 1 && memo) {
            memo->SetColor(0x00FF00);
            w->SetModified(true);
            w->Action("UndoCmd")->trigger();
            memo = qobject_cast<TfrxMemoView*>(designertest::FindNamed(w->Report(), "Memo1"));
            check(memo && memo->Color() != 0x00FF00, "Undo takes the colour back");
            w->Action("RedoCmd")->trigger();
            const int pages = w->Report()->GetPageCount();
            w->Action("NewPageCmd")->trigger();
            check(w->Report()->GetPageCount() == pages + 1, "a new page");
            w->Action("UndoCmd")->trigger();
            check(w->Report()->GetPageCount() == pages, "Undo takes the new page back");
            memo = qobject_cast<TfrxMemoView*>(designertest::FindNamed(w->Report(), "Memo1"));
            check(memo && memo->Color() == 0x00FF00, "the redone colour stays");
        } else {
            w->Action("NewReportCmd")->trigger();
            w->Action("NewPageCmd")->trigger();
            w->Action("UndoCmd")->trigger();
        }
        // Closed as the title bar's button does, once the modal loop runs; the timer keeps
        // trying (with the same answer) until the window has closed.
        const int answer = visits == 1 ? IDYES : IDNO;
        auto* closer = new QTimer(w);
        QObject::connect(closer, &QTimer::timeout, w, [&f, w, closer, answer] {
            if (!w->isVisible())
                return;
            f.Answers = {answer};
            if (w->close())
                closer->stop();
        });
        closer->start(20);
    };
    ChooseShowTemplate(*form);
    ASSERT_EQ(visits, 1);
    EXPECT_EQ(failures, std::vector<std::string>{});
    ASSERT_TRUE(form);
    EXPECT_TRUE(QTest::qWaitFor([&] { return PreviewPixelsNear(*form, green) > 500; }, 5000))
        << "the preview shows the green text object";
    testsupport::SaveShot(form->grab().toImage(), "show_template_preview.png");

    ChooseShowTemplate(*form);
    ASSERT_EQ(visits, 2);
    EXPECT_EQ(failures, std::vector<std::string>{});
    auto* pages = dynamic_cast<TfrxPreviewPages*>(report.PreviewPages());
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->SourcePageCount(), 1);
    auto* source = qobject_cast<TfrxMemoView*>(designertest::FindNamed(pages->SourcePage(0), "Memo1"));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->Color(), 0x00FF00);
    EXPECT_GT(PreviewPixelsNear(*form, green), 500);
    form->Close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.isNull() || !form->isVisible(); }, 5000));
}
