// The designer window in a report author's hands, through the real window only: a handler made
// from the inspector and typed on the Code tab, the code editor's own undo, typing that survives
// Preview and the undo of other edits, the Variables page of the data tree dragged onto a page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "platform/rtl/strings.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/dialog_page.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/resources/message_boxes.h"
#include "report/designer/trees/data_tree.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report/designer/code/syntax_memo.h"
#include "report/designer/inspector/object_inspector.h"
#include "report_designer/designer_author_fixture.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"

using namespace report;
using designertest::TDesignerWindowFixture;

namespace {

std::vector<std::string> AuthorEditorLines(TfrxSyntaxMemo& memo)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= memo.LineCount(); ++i)
        lines.push_back(memo.Line(i));
    return lines;
}

std::string AuthorJoined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

} // namespace

TEST(DesignerAuthor, AHandlerMadeInTheInspectorIsWrittenIntoTheCodeSavedAndRun)
{
    struct Case {
        const char* language;
        std::vector<std::string> script;
        std::vector<std::string> withStub;
        int bodyLine;
        const char* body;
    };
    const Case cases[] = {
        {"PascalScript", {"begin", "", "end."},
         {"procedure Memo1OnBeforePrint(Sender: TfrxComponent);", "begin", "", "end;", "", "begin", "", "end."}, 3,
         "Memo1.Text := 'Z';"},
        {"C++Script", {"{", "", "}"},
         {"void Memo1OnBeforePrint(TfrxComponent Sender)", "{", "", "}", "", "{", "", "}"}, 3, "Memo1.Text = \"Z\";"},
        {"BasicScript", {}, {"sub Memo1OnBeforePrint(Sender)", "", "", "end sub", ""}, 3, "Memo1.Text = \"Z\""},
        {"JScript", {}, {"function Memo1OnBeforePrint(Sender)", "{", "", "}", ""}, 3, "Memo1.Text = \"Z\";"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        TDesignerWindowFixture f;
        ASSERT_TRUE(f.Report().LoadFromFile(f.WriteTemplate("zdarzenie.zu3", u"A")));
        f.Report().SetScriptLanguage(c.language);
        f.Report().ScriptText()->Lines().Clear();
        for (const std::string& line : c.script)
            f.Report().ScriptText()->Lines().Add(line);
        TfrxDesignerForm& w = f.Open();
        auto* memo = qobject_cast<TfrxMemoView*>(designertest::FindNamed(&f.Report(), "Memo1"));
        designertest::ClickObject(w, memo);
        ASSERT_EQ(w.SelectedObjects(), TfrxObjectList{memo});
        designertest::DoubleClickInspectorRow(*w.Inspector(), 1, "OnBeforePrint");

        // The stub is in the code the author sees, the caret in its body, and in the report.
        EXPECT_EQ(memo->OnBeforePrint(), "Memo1OnBeforePrint");
        EXPECT_EQ(w.Page(), nullptr) << "the Code tab is current";
        TfrxSyntaxMemo& editor = *w.CodeEditor();
        EXPECT_EQ(AuthorJoined(AuthorEditorLines(editor)), AuthorJoined(c.withStub));
        EXPECT_EQ(editor.GetCaretPos(), QPoint(3, c.bodyLine));
        EXPECT_EQ(QApplication::focusWidget(), &editor);
        EXPECT_NE(f.Report().ScriptText()->Lines().Text().find("Memo1OnBeforePrint"), std::string::npos);
        EXPECT_TRUE(w.Modified());

        // The body typed, saved with the template, and run when the report prepares.
        testsupport::TypeToFocus(w, QString::fromStdString(c.body));
        const std::string file = f.Temp.file("zdarzenie.zu3");
        testsupport::KeyToFocus(w, Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(f.Boxes.empty()) << f.Boxes.front().Text;
        TfrxReport saved;
        ASSERT_TRUE(saved.LoadFromFile(file));
        EXPECT_NE(saved.ScriptText()->Lines().Text().find(c.body), std::string::npos);
        EXPECT_EQ(designertest::PreparedTexts(saved), "Z");
    }
}

namespace {

// Clicks the line and column of the code editor (1-based), as a user puts the caret there.
void AuthorClickCode(TfrxSyntaxMemo& editor, int column, int line)
{
    const QPoint at(editor.GutterWidth() + (column - 1) * editor.CharWidth() + 1,
                    (line - 1 - editor.TopLine()) * editor.CharHeight() + editor.CharHeight() / 2);
    designertest::ClickAt(editor.viewport(), at);
}

void AuthorClickButton(TfrxDesignerForm& w, const char* action)
{
    auto* standard = w.findChild<QToolBar*>("StandardTB");
    designertest::ClickAt(standard->widgetForAction(w.Action(action)), QPoint(5, 5));
}

} // namespace

TEST(DesignerAuthor, CtrlZOnTheCodeTabUndoesTheTypingNotTheReport)
{
    testsupport::SteadyCursor steady;
    TDesignerWindowFixture f;
    ASSERT_TRUE(f.Report().LoadFromFile(f.WriteTemplate("cofnij.zu3")));
    TfrxDesignerForm& w = f.Open();
    AuthorClickButton(w, "NewPageCmd");
    ASSERT_EQ(f.Report().GetPageCount(), 3);
    designertest::ClickTab(w.PageTabs(), 0);
    ASSERT_EQ(w.Page(), nullptr);
    TfrxSyntaxMemo& editor = *w.CodeEditor();
    const std::string before = editor.Text();

    // Typing after a click is one step: Ctrl+Z takes it back, the added page stays.
    AuthorClickCode(editor, 1, 2);
    testsupport::TypeToFocus(w, "XYZ");
    EXPECT_EQ(editor.Line(2), "XYZ");
    EXPECT_TRUE(w.Action("UndoCmd")->isEnabled());
    testsupport::KeyToFocus(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.Text(), before);
    EXPECT_EQ(f.Report().GetPageCount(), 3);
    EXPECT_EQ(w.Page(), nullptr);
    EXPECT_FALSE(w.Action("UndoCmd")->isEnabled()) << "nothing typed is left to undo";

    // The menu's and the tool bar's Undo do the same; Redo is not offered on the Code tab, and
    // Ctrl+Y is the editor's own key (it deletes the caret line).
    AuthorClickCode(editor, 1, 2);
    testsupport::TypeToFocus(w, "ab");
    w.findChild<QMenu*>("EditMenu")->actions().front()->trigger();
    EXPECT_EQ(editor.Text(), before);
    AuthorClickCode(editor, 1, 2);
    testsupport::TypeToFocus(w, "cd");
    AuthorClickButton(w, "UndoCmd");
    EXPECT_EQ(editor.Text(), before);
    EXPECT_EQ(f.Report().GetPageCount(), 3);
    EXPECT_FALSE(w.Action("RedoCmd")->isEnabled());
    testsupport::KeyToFocus(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor.Text(), before);
    AuthorClickCode(editor, 1, 1);
    testsupport::KeyToFocus(w, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor.LineCount(), 2) << "Ctrl+Y deleted the line";
    testsupport::KeyToFocus(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.Text(), before);
    EXPECT_EQ(f.Report().GetPageCount(), 3);

    // 40 steps typed (each after a click): the editor keeps the last 32.
    std::string afterEight;
    for (int i = 0; i < 40; ++i) {
        AuthorClickCode(editor, 1, 2);
        testsupport::TypeToFocus(w, "k");
        if (i == 7)
            afterEight = editor.Text();
    }
    for (int i = 0; i < 40; ++i)
        testsupport::KeyToFocus(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.Text(), afterEight);
    EXPECT_EQ(f.Report().GetPageCount(), 3);
    testsupport::SaveShot(f.Shot(), "author_code_undo.png");
}

TEST(DesignerAuthor, RedoHasItsUsualKeysOnAPage)
{
    TDesignerWindowFixture f;
    ASSERT_TRUE(f.Report().LoadFromFile(f.WriteTemplate("ponow.zu3")));
    TfrxDesignerForm& w = f.Open();
    for (int i = 0; i < 3; ++i)
        AuthorClickButton(w, "NewPageCmd");
    ASSERT_EQ(f.Report().GetPageCount(), 5);
    for (int i = 0; i < 3; ++i)
        testsupport::KeyToFocus(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.Report().GetPageCount(), 2);
    testsupport::KeyToFocus(w, Qt::Key_Y, Qt::ControlModifier);
    testsupport::KeyToFocus(w, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(f.Report().GetPageCount(), 4);
    testsupport::KeyToFocus(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.Report().GetPageCount(), 5);
    EXPECT_FALSE(w.Action("RedoCmd")->isEnabled());
    testsupport::KeyToFocus(w, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(f.Report().GetPageCount(), 5);
    EXPECT_TRUE(w.isVisible());
}

TEST(DesignerAuthor, TypedCodeSurvivesPreviewRunsAndTheUndoOfOtherEdits)
{
    TDesignerWindowFixture f;
    ASSERT_TRUE(f.Report().LoadFromFile(f.WriteTemplate("przetrwa.zu3", u"A")));
    TfrxDesignerForm& w = f.Open();
    AuthorClickButton(w, "NewPageCmd");
    designertest::ClickTab(w.PageTabs(), 0);
    TfrxSyntaxMemo& editor = *w.CodeEditor();
    // A whole handler procedure typed before the main block, and a comment.
    AuthorClickCode(editor, 1, 1);
    testsupport::TypeToFocus(w, "procedure Zmien(Sender: TfrxComponent);");
    testsupport::KeyToFocus(w, Qt::Key_Return);
    testsupport::TypeToFocus(w, "begin Memo1.Text := 'B'; end;");
    testsupport::KeyToFocus(w, Qt::Key_Return);
    testsupport::TypeToFocus(w, "{ notatka }");
    testsupport::KeyToFocus(w, Qt::Key_Return);
    const std::string typed = editor.Text();
    ASSERT_NE(typed.find("notatka"), std::string::npos);
    const QPoint caret = editor.GetCaretPos();

    // Preview from the Code tab (Ctrl+P): the run's changes go, the typing stays, caret and all.
    f.OnPreview = [](TfrxReport& report) { report.ScriptText()->Lines().Add("// zmiana przebiegu"); };
    testsupport::KeyToFocus(w, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(f.PreviewRuns, 1);
    EXPECT_EQ(editor.Text(), typed);
    EXPECT_EQ(editor.GetCaretPos(), caret);
    EXPECT_EQ(w.Page(), nullptr);
    // A run (F9) goes through the same preview.
    testsupport::KeyToFocus(w, Qt::Key_F9);
    EXPECT_EQ(f.PreviewRuns, 2);
    EXPECT_EQ(editor.Text(), typed);

    // Another edit on a page, undone: the typing stays; the report is saved with it.
    designertest::ClickPageTab(w, "Page1");
    AuthorClickButton(w, "NewPageCmd");
    ASSERT_EQ(f.Report().GetPageCount(), 4);
    testsupport::KeyToFocus(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.Report().GetPageCount(), 3);
    EXPECT_EQ(editor.Text(), typed);
    EXPECT_NE(f.Report().ScriptText()->Lines().Text().find("Zmien"), std::string::npos);
    auto* memo = qobject_cast<TfrxMemoView*>(designertest::FindNamed(&f.Report(), "Memo1"));
    memo->SetOnBeforePrint("Zmien");
    EXPECT_EQ(designertest::PreparedTexts(f.Report()), "B");
}

namespace {

QTreeWidgetItem* AuthorNode(QTreeWidget* tree, const std::string& text)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0).toStdString() == text)
            return *it;
    return nullptr;
}

// A drag of the tree's selected node (the tree's own drag data) let go over the workspace point.
bool AuthorDragToWorkspace(QTreeWidget* tree, TDesignerWorkspace* ws, QPoint at)
{
    const std::unique_ptr<QMimeData> data(tree->model()->mimeData(tree->selectionModel()->selectedIndexes()));
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ws, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ws, &move);
    if (!enter.isAccepted() || !move.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ws, &drop);
    QApplication::processEvents();
    return drop.isAccepted();
}

std::string AuthorVariablesTemplate(TDesignerWindowFixture& f, const std::string& name, const char* variable)
{
    TfrxReport source;
    source.LoadFromFile(f.WriteTemplate(name));
    source.Variables().Add()->SetName(" Parametry");
    source.Variables().AddVariable("Parametry", variable, plat::Variant("'x'"));
    const std::string file = f.Temp.file(name);
    source.SaveToFile(file);
    return file;
}

} // namespace

TEST(DesignerAuthor, TheVariablesPageListsTheOpenedReportsVariablesAndTheyDropOnAPage)
{
    TDesignerWindowFixture f;
    ASSERT_TRUE(f.Report().LoadFromFile(AuthorVariablesTemplate(f, "zmienne.zu3", "Dzien")));
    TfrxDesignerForm& w = f.Open();
    auto* dataTree = w.findChild<TfrxDataTreeForm*>("frxDataTreeForm");
    designertest::ClickTab(dataTree->PageTabs(), TfrxDataTreeForm::pgVariables);
    QTreeWidget* tree = dataTree->VariablesTree;
    ASSERT_TRUE(tree->isVisible());
    EXPECT_TRUE(AuthorNode(tree, "Dzien"));
    QTreeWidgetItem* date = AuthorNode(tree, "Date");
    ASSERT_TRUE(date);
    EXPECT_TRUE(AuthorNode(tree, "Page#"));

    // Date dragged onto the band: a text object showing it.
    designertest::ClickAt(tree->viewport(), tree->visualItemRect(date).center());
    ASSERT_EQ(dataTree->SelectedItemText(), "<Date>");
    TDesignerWorkspace* ws = w.Workspace();
    auto* band = designertest::FindNamed(&f.Report(), "MasterData1");
    const QPoint at(qRound(300 * ws->Scale()), qRound((band->Top() + 10) * ws->Scale()));
    ASSERT_TRUE(AuthorDragToWorkspace(tree, ws, at));
    bool dropped = false;
    for (TfrxComponent* c : band->GetAllObjects())
        if (auto* memo = qobject_cast<TfrxMemoView*>(c))
            dropped = dropped || designertest::MemoText(memo) == u"[Date]";
    EXPECT_TRUE(dropped);

    // Another report opened, a new report, and Undo: the page follows the report each time.
    f.Files = {AuthorVariablesTemplate(f, "inne.zu3", "Ograniczenia")};
    f.Answers = {IDNO};
    testsupport::KeyToFocus(w, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(AuthorNode(tree, "Ograniczenia"));
    EXPECT_FALSE(AuthorNode(tree, "Dzien"));
    AuthorClickButton(w, "NewReportCmd");
    EXPECT_FALSE(AuthorNode(tree, "Ograniczenia"));
    EXPECT_TRUE(AuthorNode(tree, "Date"));
    testsupport::KeyToFocus(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(AuthorNode(tree, "Ograniczenia"));
}

TEST(DesignerAuthor, ADialogPageSaysItHasNoControlsToPlace)
{
    testsupport::SteadyCursor steady;
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    auto* objects = w.findChild<QToolBar*>("ObjectsTB1");
    QAction* none = objects->findChild<QAction*>("NoControlsB");
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->isVisible()) << "a report page has its objects";
    AuthorClickButton(w, "NewDialogCmd");
    ASSERT_TRUE(qobject_cast<TfrxDialogPage*>(w.Page()));
    EXPECT_TRUE(none->isVisible());
    const std::string message = "There are no dialog controls to place on a dialog page.";
    designertest::ClickAt(objects->widgetForAction(none), QPoint(5, 5));
    ASSERT_EQ(f.Boxes.size(), 1u);
    EXPECT_EQ(f.Boxes[0].Text, message);
    // Tab Order... from the page's popup menu tells the same instead of an empty list.
    QMenu* popup = w.findChild<QMenu*>("PagePopup");
    ASSERT_TRUE(popup);
    designertest::ClickAt(w.Workspace(), QPoint(40, 40), Qt::RightButton);
    ASSERT_TRUE(popup->isVisible());
    QAction* tabOrder = popup->findChild<QAction*>("TabOrderMI");
    ASSERT_TRUE(tabOrder && tabOrder->isVisible());
    designertest::ClickAt(popup, popup->actionGeometry(tabOrder).center());
    ASSERT_EQ(f.Boxes.size(), 2u);
    EXPECT_EQ(f.Boxes[1].Text, message);
    EXPECT_FALSE(w.Modified() && f.Report().GetPageCount() != 3);
    EXPECT_FALSE(QApplication::activeModalWidget());
    testsupport::SaveShot(f.Shot(), "author_dialog_page.png");
    // Back on a report page the bar has its objects again.
    designertest::ClickPageTab(w, "Page1");
    EXPECT_FALSE(none->isVisible());
}
