// The designer window's state: opening over a report, page tabs, the change protocol, the
// caption, the start message and closing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/dialog_page.h"
#include "report/core/model/pages/dmp_page.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/resources/frx_res.h"
#include "report/core/resources/message_boxes.h"
#include "report/designer/code/syntax_memo.h"
#include "report/designer/undo/undo_buffer.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report_designer/designer_window_fixture.h"

using namespace report;
using designertest::TDesignerWindowFixture;

namespace {

QStringList StateTabTexts(const QTabBar& tabs)
{
    QStringList texts;
    for (int i = 0; i < tabs.count(); ++i)
        texts << tabs.tabText(i);
    return texts;
}

} // namespace

TEST(DesignerWindowState, AnEmptyReportGetsDataAndPage1AndOpensOnPage1)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    EXPECT_EQ(w.objectName(), "frxDesignerForm");
    ASSERT_EQ(f.Report().GetPageCount(), 2);
    EXPECT_TRUE(qobject_cast<TfrxDataPage*>(f.Report().GetPage(0)));
    EXPECT_EQ(f.Report().GetPage(1)->Name(), "Page1");
    EXPECT_EQ(w.Page(), f.Report().GetPage(1));
    EXPECT_EQ(StateTabTexts(*w.PageTabs()), (QStringList{"Code", "Data", "Page1"}));
    EXPECT_EQ(w.PageTabs()->currentIndex(), 2);
    EXPECT_EQ(w.windowTitle(), "DovaVavudo - Untitled.zu3");
    // The lists: the page's objects, the report, the page; the page stands for no selection.
    ASSERT_GE(w.Objects().size(), 2u);
    EXPECT_EQ(w.Objects().back(), w.Page());
    EXPECT_EQ(w.Objects()[w.Objects().size() - 2], &f.Report());
    EXPECT_EQ(w.SelectedObjects(), TfrxObjectList{w.Page()});
    EXPECT_FALSE(w.Modified());
    EXPECT_EQ(w.UndoBuffer().UndoCount(), 1);
}

TEST(DesignerWindowState, DotMatrixReportGetsADotMatrixPageInCharacters)
{
    TDesignerWindowFixture f;
    f.Report().SetDotMatrixReport(true);
    TfrxDesignerForm& w = f.Open();
    EXPECT_TRUE(qobject_cast<TfrxDMPPage*>(w.Page()));
    EXPECT_EQ(w.Units(), TfrxDesignerForm::duChars);
}

TEST(DesignerWindowState, ReportOfDataPageAndDialogOpensOnTheDialog)
{
    TDesignerWindowFixture f;
    new TfrxDataPage(&f.Report());
    auto* dialog = new TfrxDialogPage(&f.Report());
    dialog->SetName("DialogPage1");
    TfrxDesignerForm& w = f.Open();
    EXPECT_EQ(w.Page(), dialog);
    EXPECT_EQ(w.Units(), TfrxDesignerForm::duPixels);
}

// A report of no page but its data page has nothing to show: no page is current and the lists
// stay empty. The Code tab stands for that, unless the script may not be edited; then the
// workspace stays, taking no clicks. Either way a click where the page would be changes nothing.
TEST(DesignerWindowState, AReportOfTheDataPageAloneOpensWithNothingToEdit)
{
    for (const bool codeRestricted : {false, true}) {
        SCOPED_TRACE(codeRestricted ? "the script may not be edited" : "no restrictions");
        TDesignerWindowFixture f;
        auto* data = new TfrxDataPage(&f.Report());
        data->SetName("Data");
        TfrxDesigner component;
        if (codeRestricted)
            component.SetRestrictions(TfrxDesigner::drDontEditReportScript);
        TfrxDesignerForm& w = f.Open();
        EXPECT_EQ(w.Page(), nullptr);
        EXPECT_EQ(StateTabTexts(*w.PageTabs()), (QStringList{"Code", "Data"}));
        EXPECT_TRUE(w.Objects().empty());
        // The report tree, given the focus where the code editor does not take it, selects the
        // report: nothing of a page.
        const auto nothingOfAPage = [&] {
            return std::all_of(w.SelectedObjects().begin(), w.SelectedObjects().end(),
                               [&](TfrxComponent* c) { return c == &f.Report(); });
        };
        EXPECT_TRUE(nothingOfAPage());
        EXPECT_TRUE(w.Workspace()->Frozen());
        EXPECT_EQ(w.CodeEditor()->isVisible(), !codeRestricted);
        EXPECT_EQ(w.Workspace()->isVisible(), codeRestricted);
        QWidget* middle = w.findChild<QWidget*>("WorkspacePanel")->parentWidget();
        const QPoint at = middle->mapTo(&w, QPoint(middle->width() / 3, middle->height() / 3));
        QWidget* target = w.childAt(at);
        ASSERT_TRUE(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&w, at));
        QApplication::processEvents();
        EXPECT_EQ(w.Page(), nullptr);
        EXPECT_TRUE(nothingOfAPage());
        EXPECT_EQ(f.Report().GetPageCount(), 1);
    }
}

TEST(DesignerWindowState, EverySetModifiedTakesASnapshotAndMarksTheReport)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    w.SetModified(true);
    w.SetModified(true);
    EXPECT_EQ(w.UndoBuffer().UndoCount(), 3);
    EXPECT_TRUE(f.Report().Modified());
    EXPECT_TRUE(w.Action("UndoCmd")->isEnabled());
    EXPECT_TRUE(w.Action("SaveCmd")->isEnabled());
    w.ReloadReport();
    EXPECT_EQ(w.UndoBuffer().UndoCount(), 1);
    EXPECT_FALSE(w.Modified());
    EXPECT_FALSE(w.Action("UndoCmd")->isEnabled());
}

TEST(DesignerWindowState, TabsSwitchPagesAndTheCodeTab)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    w.PageTabs()->setCurrentIndex(0);
    EXPECT_EQ(w.Page(), nullptr);
    w.PageTabs()->setCurrentIndex(1);
    EXPECT_EQ(w.Page(), f.Report().GetPage(0));
    w.PageTabs()->setCurrentIndex(2);
    EXPECT_EQ(w.Page(), f.Report().GetPage(1));
}

TEST(DesignerWindowState, RestrictedCodeAndDataTabsMoveTheSelectionOn)
{
    TDesignerWindowFixture f;
    TfrxDesigner component;
    component.SetRestrictions(TfrxDesigner::drDontEditReportScript | TfrxDesigner::drDontEditInternalDatasets);
    TfrxDesignerForm& w = f.Open();
    TfrxPage* page = w.Page();
    w.PageTabs()->setCurrentIndex(0);
    EXPECT_EQ(w.PageTabs()->currentIndex(), 1);
    EXPECT_EQ(w.Page(), page);
    w.PageTabs()->setCurrentIndex(2);
    w.PageTabs()->setCurrentIndex(1);
    EXPECT_EQ(w.PageTabs()->currentIndex(), 2);
    EXPECT_EQ(w.Page(), page);
}

TEST(DesignerWindowState, DraggingPageTabsMovesPagesButNeverTheFirstTwoTabs)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    w.NewPage();
    TfrxPage* page1 = f.Report().GetPage(1);
    TfrxPage* page2 = f.Report().GetPage(2);
    const int snapshots = w.UndoBuffer().UndoCount();
    w.PageTabs()->moveTab(3, 2);
    EXPECT_EQ(f.Report().GetPage(1), page2);
    EXPECT_EQ(f.Report().GetPage(2), page1);
    EXPECT_EQ(w.UndoBuffer().UndoCount(), snapshots + 1);
    // The Code tab and the data page's tab stay.
    w.PageTabs()->moveTab(0, 3);
    w.PageTabs()->moveTab(1, 3);
    EXPECT_EQ(w.PageTabs()->tabText(0), "Code");
    EXPECT_EQ(w.PageTabs()->tabText(1), "Data");
    EXPECT_EQ(f.Report().GetPage(1), page2);
}

TEST(DesignerWindowState, ClosingAsksOnlyWhenModifiedAndHandsModifiedBack)
{
    struct Case {
        bool modify;
        int answer;
        bool closed;
        bool reportModified;
        size_t boxes;
    };
    for (const Case c : {Case{false, IDCANCEL, true, false, 0}, Case{true, IDCANCEL, false, true, 1},
                         Case{true, IDNO, true, false, 1}}) {
        TDesignerWindowFixture f;
        TfrxDesignerForm& w = f.Open();
        if (c.modify)
            w.SetModified(true);
        f.Answers = {c.answer};
        w.Close();
        QApplication::processEvents();
        EXPECT_EQ(!w.isVisible(), c.closed) << c.answer;
        ASSERT_EQ(f.Boxes.size(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(f.Boxes[0].Text, "Save changes to  Untitled.zu3?");
        }
        if (c.closed) {
            EXPECT_EQ(f.Report().Modified(), c.reportModified);
        }
    }
}

TEST(DesignerWindowState, CloseQueryOffOrSavingRestrictedNeverAsks)
{
    for (auto restrictions : {TfrxDesigner::TfrxDesignerRestrictions(), TfrxDesigner::TfrxDesignerRestrictions(
                                                                             TfrxDesigner::drDontSaveReport)}) {
        TDesignerWindowFixture f;
        TfrxDesigner component;
        component.SetCloseQuery(restrictions.toInt() != 0);
        component.SetRestrictions(restrictions);
        TfrxDesignerForm& w = f.Open();
        w.SetModified(true);
        w.Close();
        QApplication::processEvents();
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(f.Boxes.empty());
        EXPECT_TRUE(f.Report().Modified());
    }
}

TEST(DesignerWindowState, DesignReportOpensTheInstalledWindowAndFiresTheStartupScreen)
{
    TDesignerWindowFixture f;
    ASSERT_TRUE(frxDesignerClass());
    TfrxDesigner component;
    int startups = 0;
    QString seen;
    component.OnShowStartupScreen = [&](QObject* sender) {
        ++startups;
        seen = sender->objectName();
        auto* window = qobject_cast<TfrxDesignerForm*>(sender);
        ASSERT_TRUE(window);
        window->SetModified(true);
        f.Answers = {IDNO};
        QTimer::singleShot(0, window, [window] { window->Close(); });
    };
    f.Report().DesignReport(true, false);
    EXPECT_EQ(startups, 1);
    EXPECT_EQ(seen, "frxDesignerForm");
    EXPECT_EQ(f.Report().Designer(), nullptr);
    ASSERT_EQ(f.Boxes.size(), 1u);
    EXPECT_FALSE(f.Report().Modified());
}

TEST(DesignerWindowState, PreparedPageModeRestrictsAndAsksAboutThePreviewPage)
{
    TDesignerWindowFixture f;
    auto* page = new TfrxReportPage(&f.Report());
    page->SetName("Page1");
    TfrxDesignerForm& w = f.Open(true);
    EXPECT_EQ(w.Page(), page);
    for (const char* name : {"DeletePageCmd", "NewPageCmd", "NewDialogCmd", "NewReportCmd", "OpenCmd", "PreviewCmd"})
        EXPECT_FALSE(w.Action(name)->isEnabled()) << name;
    const int pages = f.Report().GetPageCount();
    w.NewPage();
    w.NewReport();
    EXPECT_EQ(f.Report().GetPageCount(), pages);
    w.SetModified(true);
    f.Answers = {IDNO};
    w.Close();
    QApplication::processEvents();
    ASSERT_EQ(f.Boxes.size(), 1u);
    EXPECT_EQ(f.Boxes[0].Text, "Save changes to preview page?");
    EXPECT_FALSE(f.Report().Modified());
    EXPECT_EQ(frxDesignerComponent(), nullptr);
}

TEST(DesignerWindowState, CaptionsComeFromTheTextTable)
{
    TDesignerWindowFixture f;
    frxGetResources().Add("2419", "Nowy raport");
    TfrxDesignerForm& w = f.Open();
    EXPECT_EQ(w.Action("NewReportCmd")->text(), "Nowy raport");
    EXPECT_EQ(w.Action("OpenCmd")->text(), "Open...");
    EXPECT_EQ(w.Action("NewReportCmd")->shortcut(), QKeySequence());
    EXPECT_EQ(w.Action("OpenCmd")->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(w.Action("InspectorTBCmd")->shortcut(), QKeySequence("F11"));
    frxGetResources().Add("2419", "New Report");
}
