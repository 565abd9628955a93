// The designer window's commands on fixtures: new report and pages, restrictions, files and
// recent files, Preview, undo and redo, the search and the z-order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <regex>

#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/dialog_page.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/resources/message_boxes.h"
#include "report/designer/undo/undo_buffer.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"
#include "support/goldens.h"
#include "support/screens.h"

using namespace report;
using designertest::TDesignerWindowFixture;

namespace {

std::string CommandsFileText(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(DesignerWindowCommands, NewReportPlacesBandsByUnitsAndCaptions)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    w.ChooseUnits(TfrxDesignerForm::duInches);
    const double capH = w.Workspace()->ShowBandCaptions() ? w.Workspace()->BandHeader() : 0;
    w.NewReport();
    EXPECT_EQ(w.Units(), TfrxDesignerForm::duInches);
    ASSERT_EQ(f.Report().GetPageCount(), 2);
    auto* title = qobject_cast<TfrxBand*>(designertest::FindNamed(&f.Report(), "ReportTitle1"));
    auto* master = qobject_cast<TfrxBand*>(designertest::FindNamed(&f.Report(), "MasterData1"));
    auto* footer = qobject_cast<TfrxBand*>(designertest::FindNamed(&f.Report(), "PageFooter1"));
    ASSERT_TRUE(title && master && footer);
    // The workspace stacks the bands in that order under their captions.
    EXPECT_NEAR(title->Top(), capH, 1e-6);
    EXPECT_GT(master->Top(), title->Top() + 28.8);
    EXPECT_GT(footer->Top(), master->Top() + 28.8);
    for (TfrxBand* band : {title, master, footer})
        EXPECT_NEAR(band->Height(), 28.8, 1e-6);
    auto* memo = qobject_cast<TfrxMemoView*>(designertest::FindNamed(&f.Report(), "Memo1"));
    ASSERT_TRUE(memo);
    auto* page = qobject_cast<TfrxReportPage*>(f.Report().GetPage(1));
    EXPECT_NEAR(memo->Left() + memo->Width(), (page->PaperWidth() - page->LeftMargin() - page->RightMargin()) * 3.77953,
                0.01);
    EXPECT_EQ(designertest::MemoText(memo), u"[Page#]");
    EXPECT_EQ(memo->GetHAlign(), TfrxCustomMemoView::haRight);
    EXPECT_EQ(w.Page(), page);
    EXPECT_FALSE(w.Modified());
}

TEST(DesignerWindowCommands, NewReportOnAModifiedReportCancelledLeavesEverything)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    w.NewPage();
    const int pages = f.Report().GetPageCount();
    const int snapshots = w.UndoBuffer().UndoCount();
    f.Answers = {IDCANCEL};
    w.Action("NewReportCmd")->trigger();
    EXPECT_EQ(f.Boxes.size(), 1u);
    EXPECT_EQ(f.Report().GetPageCount(), pages);
    EXPECT_TRUE(w.Modified());
    EXPECT_EQ(w.UndoBuffer().UndoCount(), snapshots);
}

TEST(DesignerWindowCommands, DeletePageNeedsThreePagesAndNoDataPage)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    EXPECT_FALSE(w.Action("DeletePageCmd")->isEnabled());
    w.Action("DeletePageCmd")->trigger();
    EXPECT_EQ(f.Report().GetPageCount(), 2);
    w.NewPage();
    EXPECT_EQ(f.Report().GetPageCount(), 3);
    EXPECT_TRUE(w.Action("DeletePageCmd")->isEnabled());
    w.PageTabs()->setCurrentIndex(1); // the data page
    EXPECT_FALSE(w.Action("DeletePageCmd")->isEnabled());
    w.PageTabs()->setCurrentIndex(3);
    f.Report().GetPage(2)->SetIsAncestor(true);
    w.NotifySelectionChanged(nullptr);
    EXPECT_FALSE(w.Action("DeletePageCmd")->isEnabled());
    f.Report().GetPage(2)->SetIsAncestor(false);
    w.NotifySelectionChanged(nullptr);
    w.Action("DeletePageCmd")->trigger();
    EXPECT_EQ(f.Report().GetPageCount(), 2);
    EXPECT_EQ(w.Page(), f.Report().GetPage(1));
    EXPECT_TRUE(w.Modified());
}

TEST(DesignerWindowCommands, EveryRestrictionDisablesItsCommandAndKeepsItInert)
{
    struct Case {
        TfrxDesigner::TfrxDesignerRestriction restriction;
        const char* action;
    };
    for (const Case c : {Case{TfrxDesigner::drDontCreateReport, "NewReportCmd"},
                         Case{TfrxDesigner::drDontCreatePage, "NewPageCmd"},
                         Case{TfrxDesigner::drDontCreatePage, "NewDialogCmd"},
                         Case{TfrxDesigner::drDontLoadReport, "OpenCmd"},
                         Case{TfrxDesigner::drDontSaveReport, "SaveAsCmd"},
                         Case{TfrxDesigner::drDontSaveReport, "SaveCmd"},
                         Case{TfrxDesigner::drDontPreviewReport, "PreviewCmd"},
                         Case{TfrxDesigner::drDontDeletePage, "DeletePageCmd"}}) {
        TDesignerWindowFixture f;
        TfrxDesigner component;
        component.SetRestrictions(c.restriction);
        TfrxDesignerForm& w = f.Open();
        new TfrxReportPage(&f.Report()); // a third page, so Delete Page would apply
        w.ReloadReport();
        w.SetModified(true);
        f.Files = {f.WriteTemplate("other.zu3"), f.Temp.file("saved.zu3")};
        const int pages = f.Report().GetPageCount();
        EXPECT_FALSE(w.Action(c.action)->isEnabled()) << c.action;
        // Run directly: the command tests its restriction again.
        if (std::string_view(c.action) == "NewReportCmd") w.NewReport();
        if (std::string_view(c.action) == "NewPageCmd") w.NewPage();
        if (std::string_view(c.action) == "NewDialogCmd") w.NewDialog();
        if (std::string_view(c.action) == "OpenCmd") w.LoadReportFile({}, true);
        if (std::string_view(c.action) == "SaveAsCmd") {
            EXPECT_FALSE(w.SaveReportFile(true, true));
        }
        if (std::string_view(c.action) == "SaveCmd") {
            EXPECT_FALSE(w.SaveReportFile(false, true));
        }
        if (std::string_view(c.action) == "PreviewCmd") w.Preview();
        if (std::string_view(c.action) == "DeletePageCmd") w.DeletePage();
        EXPECT_EQ(f.Report().GetPageCount(), pages) << c.action;
        EXPECT_EQ(f.FileDialogs, 0) << c.action;
        EXPECT_EQ(f.PreviewRuns, 0) << c.action;
        EXPECT_TRUE(w.Modified()) << c.action;
        EXPECT_FALSE(std::filesystem::exists(f.Temp.file("saved.zu3"))) << c.action;
    }
}

TEST(DesignerWindowCommands, SaveAsWritesTheFileAndSaveWritesItAgainIdentically)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    w.NewPage();
    const std::string file = f.Temp.file("nowy.zu3");
    f.Files = {file};
    w.Action("SaveAsCmd")->trigger();
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(w.Modified());
    EXPECT_EQ(w.windowTitle(), "DovaVavudo - nowy.zu3");
    EXPECT_EQ(w.RecentFiles().back(), file);
    const std::string first = CommandsFileText(file);
    w.SetModified(true);
    w.Action("SaveCmd")->trigger();
    EXPECT_EQ(f.FileDialogs, 1);
    // Only the time of the last change differs between the two saves.
    const std::regex lastChange(R"re(ReportOptions\.LastChange="[^"]*")re");
    EXPECT_EQ(std::regex_replace(CommandsFileText(file), lastChange, ""), std::regex_replace(first, lastChange, ""));
}

TEST(DesignerWindowCommands, AFailedSaveKeepsTheOldFileTheEditsAndTheModifiedState)
{
    TDesignerWindowFixture f;
    const std::string file = f.WriteTemplate("stary.zu3");
    const std::string before = CommandsFileText(file);
    f.Report().LoadFromFile(file);
    TfrxDesignerForm& w = f.Open();
    w.NewPage();
    // A read-only template is never written over.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    w.Action("SaveCmd")->trigger();
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(CommandsFileText(file), before);
    EXPECT_TRUE(w.Modified());
    EXPECT_EQ(f.Report().GetPageCount(), 3);
    ASSERT_FALSE(f.Boxes.empty());
}

TEST(DesignerWindowCommands, OnSaveReportAnswerDecides)
{
    for (bool answer : {false, true}) {
        TDesignerWindowFixture f;
        TfrxDesigner component;
        int calls = 0;
        component.OnSaveReport = [&](TfrxReport&, bool) {
            ++calls;
            return answer;
        };
        TfrxDesignerForm& w = f.Open();
        w.SetModified(true);
        EXPECT_EQ(w.SaveReportFile(false, true), answer);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(w.Modified(), !answer);
        // A close that asked to save stays refused when the event did not save.
        f.Answers = {IDYES};
        w.Close();
        QApplication::processEvents();
        EXPECT_EQ(w.isVisible(), !answer);
    }
}

TEST(DesignerWindowCommands, OpenCancelledInTheSaveQuestionChangesNothing)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    w.NewPage();
    const int snapshots = w.UndoBuffer().UndoCount();
    f.Files = {f.WriteTemplate("inny.zu3")};
    f.Answers = {IDCANCEL};
    w.Action("OpenCmd")->trigger();
    EXPECT_EQ(f.Report().GetPageCount(), 3);
    EXPECT_TRUE(w.Modified());
    EXPECT_EQ(w.UndoBuffer().UndoCount(), snapshots);
}

TEST(DesignerWindowCommands, OpenWithYesAndACancelledSaveStops)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    w.NewPage();
    f.Files = {f.WriteTemplate("inny.zu3"), ""};
    f.Answers = {IDYES};
    w.Action("OpenCmd")->trigger();
    EXPECT_EQ(f.FileDialogs, 2);
    EXPECT_EQ(f.Report().GetPageCount(), 3);
    EXPECT_TRUE(w.Modified());
    EXPECT_TRUE(f.Report().FileName().empty());
}

TEST(DesignerWindowCommands, OpenLoadsTheChosenFile)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    const std::string file = f.WriteTemplate("inny.zu3", u"Z pliku");
    f.Files = {file};
    w.Action("OpenCmd")->trigger();
    auto* memo = qobject_cast<TfrxMemoView*>(designertest::FindNamed(&f.Report(), "Memo1"));
    ASSERT_TRUE(memo);
    EXPECT_EQ(designertest::MemoText(memo), u"Z pliku");
    EXPECT_EQ(w.windowTitle(), "DovaVavudo - inny.zu3");
    EXPECT_FALSE(w.Modified());
    EXPECT_EQ(w.Page()->Name(), "Page1");
}

TEST(DesignerWindowCommands, AMissingOrCorruptFileGivesAnEmptyUntitledReportAndAMessage)
{
    for (const bool corrupt : {false, true}) {
        for (const bool recent : {false, true}) {
            TDesignerWindowFixture f;
            TfrxDesignerForm& w = f.Open();
            const std::string file = f.Temp.file("zly.zu3");
            if (corrupt)
                std::ofstream(file) << "<?xml version=\"1.0\"?><TfrxReport><TfrxReportPage Name=\"P\" Left=\"x";
            if (recent) {
                w.SetRecentFiles({file});
                w.LoadReportFile(file, true);
            } else {
                f.Files = {file};
                w.Action("OpenCmd")->trigger();
            }
            SCOPED_TRACE(std::string(corrupt ? "corrupt" : "missing") + (recent ? " recent" : " opened"));
            ASSERT_EQ(f.Boxes.size(), 1u);
            EXPECT_EQ(f.Boxes[0].Text.rfind("Couldn't load file", 0), 0u) << f.Boxes[0].Text;
            ASSERT_EQ(f.Report().GetPageCount(), 2);
            EXPECT_EQ(f.Report().GetPage(0)->Name(), "Data");
            EXPECT_EQ(f.Report().GetPage(1)->Name(), "Page1");
            EXPECT_EQ(w.Page(), f.Report().GetPage(1));
            EXPECT_TRUE(f.Report().FileName().empty());
            EXPECT_EQ(w.windowTitle(), "DovaVavudo - Untitled.zu3");
            // The next save asks for a name: the bad file is never written over.
            f.Files = {""};
            w.SetModified(true);
            w.SaveReportFile(false, true);
            EXPECT_EQ(f.FileDialogs, recent ? 1 : 2);
        }
    }
}

TEST(DesignerWindowCommands, PreviewLeavesTheTemplateUnchangedAndShowsARunError)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    w.NewReport();
    f.Report().Variables().Add()->SetName("Zmienna");
    f.OnPreview = [](TfrxReport& report) {
        report.GetPage(1)->SetName("Zmieniona");
        new TfrxReportPage(&report);
        report.Variables().Clear();
        throw plat::Exception("Błąd przebiegu");
    };
    const int snapshots = w.UndoBuffer().UndoCount();
    w.Action("PreviewCmd")->trigger();
    EXPECT_EQ(f.PreviewRuns, 1);
    EXPECT_EQ(f.Report().GetPageCount(), 2);
    EXPECT_EQ(f.Report().GetPage(1)->Name(), "Page1");
    EXPECT_EQ(f.Report().Variables().Count(), 1);
    EXPECT_EQ(w.Page(), f.Report().GetPage(1));
    EXPECT_EQ(w.UndoBuffer().UndoCount(), snapshots);
    ASSERT_EQ(f.Boxes.size(), 1u);
    EXPECT_EQ(f.Boxes[0].Text, "Błąd przebiegu");
}

TEST(DesignerWindowCommands, UndoAndRedoOfANewPage)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    w.NewPage();
    EXPECT_EQ(f.Report().GetPageCount(), 3);
    w.Action("UndoCmd")->trigger();
    EXPECT_EQ(f.Report().GetPageCount(), 2);
    EXPECT_TRUE(w.Page());
    EXPECT_TRUE(w.Action("RedoCmd")->isEnabled());
    EXPECT_TRUE(w.Action("SaveCmd")->isEnabled());
    w.Action("RedoCmd")->trigger();
    EXPECT_EQ(f.Report().GetPageCount(), 3);
    EXPECT_EQ(w.PageTabs()->count(), 4);
}

TEST(DesignerWindowCommands, ReplaceAllAsksOnceAndReplacesEveryOccurrence)
{
    TDesignerWindowFixture f;
    f.Report().LoadFromFile(f.WriteTemplate("szukaj.zu3", u"stół i STÓŁ"));
    TfrxDesignerForm& w = f.Open();
    auto* master = qobject_cast<TfrxBand*>(designertest::FindNamed(&f.Report(), "MasterData1"));
    auto* second = new TfrxMemoView(master);
    second->SetName("Memo2");
    second->SetText(u"drugi stół");
    w.ReloadReport();
    TfrxDesignerForm::SearchDialogHook() = [](TfrxDesignerForm::TFindState& state, bool) {
        state.Text = "stół";
        state.ReplaceWith = "krzesło";
        state.CaseSensitive = false;
        return true;
    };
    f.Answers = {IDALL};
    w.Action("ReplaceCmd")->trigger();
    EXPECT_EQ(f.Boxes.size(), 1u);
    EXPECT_EQ(designertest::MemoText(qobject_cast<TfrxCustomMemoView*>(designertest::FindNamed(&f.Report(), "Memo1"))), u"krzesło i krzesło");
    EXPECT_EQ(designertest::MemoText(qobject_cast<TfrxCustomMemoView*>(designertest::FindNamed(&f.Report(), "Memo2"))), u"drugi krzesło");
    EXPECT_TRUE(w.Modified());
    // Nothing left: the search says so.
    f.Boxes.clear();
    w.Find(false);
    ASSERT_EQ(f.Boxes.size(), 1u);
    EXPECT_EQ(f.Boxes[0].Text, "Text 'stół' not found");
}

TEST(DesignerWindowCommands, BringToFrontAndSendToBackRestackAndSelectAllOnABand)
{
    TDesignerWindowFixture f;
    f.Report().LoadFromFile(f.WriteTemplate("z.zu3"));
    auto* master = qobject_cast<TfrxBand*>(designertest::FindNamed(&f.Report(), "MasterData1"));
    auto* second = new TfrxMemoView(master);
    second->SetName("Memo2");
    TfrxDesignerForm& w = f.Open();
    w.SelectedObjects() = {master};
    w.SelectAll();
    // Objects stay in their bands in the designer.
    EXPECT_EQ(second->Parent(), master);
    EXPECT_EQ(w.SelectedObjects().size(), 2u);
    auto* first = designertest::FindNamed(&f.Report(), "Memo1");
    w.SelectedObjects() = {first};
    w.NotifySelectionChanged(nullptr);
    w.Action("BringToFrontCmd")->trigger();
    EXPECT_EQ(master->Objects().back(), first);
    w.SelectedObjects() = {first};
    w.NotifySelectionChanged(nullptr);
    w.Action("SendToBackCmd")->trigger();
    EXPECT_EQ(master->Objects().front(), first);
    EXPECT_TRUE(w.Modified());
}

// Paste shows what the clipboard holds from the moment the window opens: objects left there by an
// earlier copy are pasted by the first Ctrl+V, and Ctrl+C with only the page selected copies
// nothing and changes nothing on screen (the Paste button was right already).
TEST(DesignerWindowCommands, PasteFollowsTheClipboardFromTheOpening)
{
    const struct {
        const char* name;
        QString clipboard;
        bool paste;
    } cases[] = {
        {"objects",
         "#ZU3 clipboard#\n\r<TfrxMemoView Name=\"Wklejony\" Left=\"20\" Top=\"200\" Width=\"200\" Height=\"40\" "
         "Text=\"Wklejony tekst\" Frame.Typ=\"15\"/>",
         true},
        {"text", "Zwykły tekst", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::SteadyCursor steady;
        testsupport::ParkMouse();
        TDesignerWindowFixture f;
        ASSERT_TRUE(f.Report().LoadFromFile(f.WriteTemplate("schowek.zu3")));
        QApplication::clipboard()->setText(c.clipboard);
        TfrxDesignerForm& w = f.Open();
        EXPECT_EQ(w.Action("PasteCmd")->isEnabled(), c.paste);
        const QImage opened = testsupport::WindowShot(w);
        testsupport::SaveShot(opened, QString("paste_at_opening_%1.png").arg(c.name));
        testsupport::KeyToFocus(w, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), c.clipboard) << "nothing but the page was selected";
        EXPECT_EQ(testsupport::WindowShot(w), opened);
        const size_t objects = f.Report().GetAllObjects().size();
        testsupport::KeyToFocus(w, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(f.Report().GetAllObjects().size(), objects + (c.paste ? 1 : 0));
        const QImage pasted = testsupport::WindowShot(w);
        testsupport::SaveShot(pasted, QString("paste_at_opening_%1_pasted.png").arg(c.name));
        // The pasted text object shows on the page; without one nothing changes.
        const QRect page = QRect(w.Workspace()->mapTo(&w, QPoint(0, 0)), w.Workspace()->size()).intersected(pasted.rect());
        EXPECT_EQ(testsupport::DifferingPixels(pasted.copy(page), opened.copy(page)).count > 0, c.paste);
        EXPECT_EQ(pasted != opened, c.paste);
        for (auto [key, modifiers] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_Q, Qt::NoModifier},
                                      std::pair{Qt::Key_A, Qt::ControlModifier}, std::pair{Qt::Key_Tab, Qt::NoModifier}}) {
            testsupport::KeyToFocus(w, key, modifiers);
            EXPECT_TRUE(w.isVisible()) << key;
        }
    }
}

// The code tab takes what the clipboard holds as text, a page only objects: Paste follows the tab
// picked, at once.
TEST(DesignerWindowCommands, PasteFollowsThePageTabPicked)
{
    testsupport::SteadyCursor steady;
    testsupport::ParkMouse();
    TDesignerWindowFixture f;
    ASSERT_TRUE(f.Report().LoadFromFile(f.WriteTemplate("schowek.zu3")));
    QApplication::clipboard()->setText("Zwykły tekst");
    TfrxDesignerForm& w = f.Open();
    const QImage opened = testsupport::WindowShot(w);
    EXPECT_FALSE(w.Action("PasteCmd")->isEnabled());
    QTabBar* tabs = w.PageTabs();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    ASSERT_EQ(w.Page(), nullptr) << "the code tab";
    EXPECT_TRUE(w.Action("PasteCmd")->isEnabled());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    ASSERT_EQ(w.Page(), f.Report().GetPage(1));
    EXPECT_FALSE(w.Action("PasteCmd")->isEnabled());
    testsupport::ParkMouse();
    const QImage back = testsupport::WindowShot(w);
    testsupport::SaveShot(back, "paste_after_the_tabs.png");
    EXPECT_EQ(testsupport::DifferingPixels(back, opened).count, 0) << "the page as it opened, Paste off";
    for (auto [key, modifiers] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier},
                                  std::pair{Qt::Key_V, Qt::ControlModifier}, std::pair{Qt::Key_Tab, Qt::NoModifier}}) {
        testsupport::KeyToFocus(w, key, modifiers);
        EXPECT_TRUE(w.isVisible()) << key;
    }
}
