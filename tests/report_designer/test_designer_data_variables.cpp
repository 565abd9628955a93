// The variables editor and the expression editor, driven through the event loop: categories and
// variables made, renamed, moved and deleted with keys and clicks, the List lines, dictionary
// files, the embedded data tree's insertions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "designer_data_fixture.h"
#include "designer_dialogs_fixture.h"
#include "platform/rtl/inifiles.h"
#include "report/core/model/variables.h"
#include "report/designer/dialogs/expr_editor.h"
#include "report/designer/dialogs/strings_editor.h"
#include "report/designer/dialogs/var_editor.h"
#include "report/designer/trees/data_tree.h"
#include "support/focus_keys.h"
#include "support/key_sweep.h"
#include "support/tool_run.h"

using namespace report;
using dialogtest::AnswerNextModal;
using dialogtest::ClickControl;

namespace {

// The copy's entries as "name=value" (categories keep their leading blank).
std::vector<std::string> VarEntries(const TfrxVariables& variables)
{
    std::vector<std::string> entries;
    for (int i = 0; i < variables.Count(); ++i)
        entries.push_back(variables.GetItem(i)->Name() + "=" + plat::VarToStr(variables.GetItem(i)->Value()));
    return entries;
}

// The tree as indented captions, one per node.
std::vector<std::string> VarTreeLines(const QTreeWidget& tree)
{
    std::vector<std::string> lines;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) {
        int depth = 0;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
            ++depth;
        lines.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + (*it)->text(0).toStdString());
    }
    return lines;
}

QTreeWidgetItem* VarNode(const QTreeWidget& tree, const QString& caption)
{
    const auto found = tree.findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

// A click on the node's caption, as a user selects it.
void ClickVarNode(QTreeWidget& tree, QTreeWidgetItem* node)
{
    ASSERT_TRUE(node);
    tree.scrollToItem(node);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(node).center());
    QApplication::processEvents();
}

// Types the text into the in-place editor that F2 or Enter opened and commits it with Enter.
void RenameVarInPlace(QWidget& window, const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(edit) << "no in-place editor";
    edit->selectAll();
    testsupport::TypeToFocus(window, text);
    testsupport::KeyToFocus(window, Qt::Key_Return);
}

// Variables in two categories.
void FillVarCategories(TfrxVariables& variables)
{
    variables.Add()->SetName(" Money");
    variables.AddVariable("Money", "Rate", plat::Variant(std::string("1.5")));
    variables.AddVariable("Money", "Tax", plat::Variant(std::string("23")));
    variables.Add()->SetName(" Text");
    variables.AddVariable("Text", "Title", plat::Variant(std::string("'Spis'")));
}

class VarEditorTest : public ::testing::Test {
protected:
    dialogtest::TDialogsReport t;
    dialogtest::TDialogMessages boxes;
    datatest::TDialogFiles dialogFiles;
    std::deque<std::string>& files = dialogFiles.names;
};

using TLines = std::vector<std::string>;

} // namespace

TEST_F(VarEditorTest, KeysAndClicksBuildRenameAndDeleteTheVariables)
{
    testsupport::SteadyCursor steady;
    TfrxVarEditorForm form(t.designer.get());
    bool checked = false;
    AnswerNextModal("frxVarEditorForm", [&](QWidget& window) {
        QTreeWidget& tree = *form.VarTree;
        EXPECT_EQ(QApplication::focusWidget(), &tree);
        EXPECT_EQ(VarTreeLines(tree), TLines{"(no variables defined)"});
        EXPECT_EQ(window.windowTitle(), "Edit Variables");
        EXPECT_EQ(form.ExprL->text(), " Expression:");

        // Insert without a category makes one; Insert with one makes a variable in it.
        testsupport::KeyToFocus(window, Qt::Key_Insert);
        ClickControl(form.NewCategoryB);
        EXPECT_EQ(VarTreeLines(tree), TLines({"Variables", "  New Category1", "  New Category2"}));
        ClickVarNode(tree, VarNode(tree, "New Category1"));
        testsupport::KeyToFocus(window, Qt::Key_Insert);
        testsupport::KeyToFocus(window, Qt::Key_Insert);
        ClickVarNode(tree, tree.topLevelItem(0));
        ClickControl(form.NewVarB); // the root selected: the last category
        EXPECT_EQ(VarTreeLines(tree), TLines({"Variables", "  New Category1", "    New Variable1", "    New Variable2",
                                              "  New Category2", "    New Variable3"}));

        // A value typed into the box is kept when the selection moves on.
        ClickVarNode(tree, VarNode(tree, "New Variable1"));
        QTest::mouseClick(form.ExprMemo->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        testsupport::TypeToFocus(window, "2 * 3");
        ClickVarNode(tree, VarNode(tree, "New Variable2"));
        EXPECT_TRUE(form.ExprMemo->toPlainText().isEmpty());
        ClickVarNode(tree, VarNode(tree, "New Variable1"));
        EXPECT_EQ(form.ExprMemo->toPlainText(), "2 * 3");

        // F2 and Enter rename; another variable's name is refused and the caption comes back.
        testsupport::KeyToFocus(window, Qt::Key_F2);
        // The keys the in-place editor does not take are not the tree's commands.
        testsupport::KeyToFocus(window, Qt::Key_Insert);
        EXPECT_EQ(VarTreeLines(tree).size(), 6u);
        RenameVarInPlace(window, "Total");
        EXPECT_EQ(QApplication::focusWidget(), &tree);
        ClickVarNode(tree, VarNode(tree, "New Category2"));
        testsupport::KeyToFocus(window, Qt::Key_Return);
        RenameVarInPlace(window, "Sums");
        ClickVarNode(tree, VarNode(tree, "New Variable3"));
        testsupport::KeyToFocus(window, Qt::Key_F2);
        RenameVarInPlace(window, "TOTAL");
        EXPECT_EQ(boxes.texts, TLines{"Duplicate name"});
        EXPECT_TRUE(VarNode(tree, "New Variable3"));
        ClickVarNode(tree, VarNode(tree, "New Category1"));
        testsupport::KeyToFocus(window, Qt::Key_F2);
        RenameVarInPlace(window, "sums");
        EXPECT_EQ(boxes.texts, TLines({"Duplicate name", "Duplicate name"}));

        // Delete takes a variable alone, and the root stays.
        ClickVarNode(tree, VarNode(tree, "New Variable2"));
        testsupport::KeyToFocus(window, Qt::Key_Delete);
        ClickVarNode(tree, tree.topLevelItem(0));
        testsupport::KeyToFocus(window, Qt::Key_Delete);
        EXPECT_EQ(VarTreeLines(tree),
                  TLines({"Variables", "  New Category1", "    Total", "  Sums", "    New Variable3"}));

        // Keys the dialog does not handle leave it as it shows.
        ClickVarNode(tree, VarNode(tree, "Total"));
        const QImage before = dialogtest::DialogShot(window, "variables.png");
        testsupport::SaveShot(before, "variables.png");
        for (const testsupport::SweepKey& key : testsupport::HarmlessDialogKeys()) {
            testsupport::KeyToFocus(window, key.key, key.modifiers);
            EXPECT_TRUE(window.isVisible());
            EXPECT_EQ(testsupport::WindowShot(window), before) << key.key;
        }
        testsupport::KeyToFocus(window, Qt::Key_X);
        testsupport::KeyToFocus(window, Qt::Key_Tab);
        EXPECT_TRUE(window.isVisible());
        checked = true;
        ClickVarNode(tree, VarNode(tree, "Total"));
        testsupport::KeyToFocus(window, Qt::Key_Return, Qt::ControlModifier);
    });
    EXPECT_TRUE(form.Execute());
    EXPECT_TRUE(checked);
    EXPECT_EQ(VarEntries(t.report->Variables()),
              TLines({" New Category1=", "Total=2 * 3", " Sums=", "New Variable3="}));
}

TEST_F(VarEditorTest, CancelLeavesTheReportsVariablesAndSplittersAreKept)
{
    FillVarCategories(t.report->Variables());
    {
        TfrxVarEditorForm form(t.designer.get());
        AnswerNextModal("frxVarEditorForm", [&](QWidget& window) {
            EXPECT_EQ(form.Splitter1->sizes().value(1), 76);
            EXPECT_EQ(form.Splitter2->sizes().value(1), 400);
            EXPECT_EQ(VarTreeLines(*form.VarTree),
                      TLines({"Variables", "  Money", "    Rate", "    Tax", "  Text", "    Title"}));
            ClickVarNode(*form.VarTree, VarNode(*form.VarTree, "Money"));
            testsupport::KeyToFocus(window, Qt::Key_Delete);
            const auto total = [](const QSplitter& splitter) { return splitter.sizes()[0] + splitter.sizes()[1]; };
            form.Splitter2->setSizes({total(*form.Splitter2) - 350, 350});
            form.Splitter1->setSizes({total(*form.Splitter1) - 90, 90});
            testsupport::KeyToFocus(window, Qt::Key_Escape);
        });
        EXPECT_FALSE(form.Execute());
    }
    EXPECT_EQ(VarEntries(t.report->Variables()), TLines({" Money=", "Rate=1.5", "Tax=23", " Text=", "Title='Spis'"}));
    std::unique_ptr<plat::TCustomIniFile> ini = t.report->GetIniFile();
    EXPECT_TRUE(ini->ReadBool("Form4.TfrxVarEditorForm", "Visible", false));
    EXPECT_EQ(ini->ReadInteger("Form4.TfrxVarEditorForm", "Split1Pos", 0), 90);
    EXPECT_EQ(ini->ReadInteger("Form4.TfrxVarEditorForm", "Split2Pos", 0), 350);
    TfrxVarEditorForm again(t.designer.get());
    AnswerNextModal("frxVarEditorForm", [&](QWidget& window) {
        EXPECT_EQ(again.Splitter1->sizes().value(1), 90);
        EXPECT_EQ(again.Splitter2->sizes().value(1), 350);
        ClickControl(again.CancelToolB);
    });
    EXPECT_FALSE(again.Execute());
}

TEST_F(VarEditorTest, ListLinesBecomeTheEntriesInTheirOrder)
{
    FillVarCategories(t.report->Variables());
    TfrxVarEditorForm form(t.designer.get());
    TLines shown;
    AnswerNextModal("frxVarEditorForm", [&](QWidget& window) {
        AnswerNextModal("frxStringsEditorForm", [&](QWidget& editorWindow) {
            auto& editor = static_cast<TfrxStringsEditorForm&>(editorWindow);
            for (const QString& line : editor.Memo->toPlainText().split('\n'))
                shown.push_back(line.toStdString());
            // Text moves before Money, Tax becomes a category, Rate moves into Text, and a
            // new variable and a blank line come in.
            editor.Memo->setPlainText("Text\n Rate\n Title\n\nMoney\n Fresh\nTax");
            ClickControl(editor.OkToolB);
        });
        ClickControl(form.EditListB);
        EXPECT_EQ(form.VarTree->currentItem(), form.VarTree->topLevelItem(0));
        EXPECT_EQ(VarTreeLines(*form.VarTree),
                  TLines({"Variables", "  Text", "    Rate", "    Title", "  Money", "    Fresh", "  Tax"}));
        ClickControl(form.OkToolB);
    });
    EXPECT_TRUE(form.Execute());
    EXPECT_EQ(shown, TLines({"Money", " Rate", " Tax", "Text", " Title"}));
    EXPECT_EQ(VarEntries(t.report->Variables()),
              TLines({" Text=", "Rate=1.5", "Title='Spis'", " Money=", "Fresh=", " Tax="}));
}

TEST_F(VarEditorTest, DictionarySavedPassesXmllintAndLoadsBackEqual)
{
    VUSKAN_NEEDS_TOOLS("xmllint");
    FillVarCategories(t.report->Variables());
    const std::string saved = t.settings.file("slownik");
    const std::string damaged = t.settings.file("damaged.zd3");
    const std::string styles = t.settings.file("styles.zd3");
    {
        QFile file(QString::fromStdString(damaged));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?><variables><item Name=\"A\"");
    }
    {
        QFile file(QString::fromStdString(styles));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?>\n<style Name=\"\"><item Name=\"Style1\"/></style>\n");
    }
    TfrxVarEditorForm form(t.designer.get());
    AnswerNextModal("frxVarEditorForm", [&](QWidget& window) {
        // A value still in the box is saved with the rest.
        ClickVarNode(*form.VarTree, VarNode(*form.VarTree, "Tax"));
        form.ExprMemo->setFocus();
        form.ExprMemo->moveCursor(QTextCursor::End);
        testsupport::TypeToFocus(window, "0");
        files = {saved};
        ClickControl(form.SaveB);
        files = {damaged, styles};
        ClickControl(form.LoadB);
        ClickControl(form.LoadB);
        EXPECT_EQ(VarEntries(form.Variables()),
                  TLines({" Money=", "Rate=1.5", "Tax=230", " Text=", "Title='Spis'"}));
        EXPECT_EQ(VarTreeLines(*form.VarTree).size(), 6u);
        ClickControl(form.CancelToolB);
    });
    EXPECT_FALSE(form.Execute());
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_NE(boxes.texts[0].find(damaged), std::string::npos) << boxes.texts[0];
    EXPECT_NE(boxes.texts[1].find(styles), std::string::npos) << boxes.texts[1];

    // The default extension is added; xmllint reads the file.
    ASSERT_TRUE(QFile::exists(QString::fromStdString(saved + ".zd3")));
    std::string lintErrors;
    EXPECT_EQ(datatest::XmllintCheck(saved + ".zd3", lintErrors), 0) << lintErrors;

    t.report->Variables().Clear();
    TfrxVarEditorForm loading(t.designer.get());
    AnswerNextModal("frxVarEditorForm", [&](QWidget&) {
        files = {saved + ".zd3"};
        ClickControl(loading.LoadB);
        EXPECT_EQ(VarTreeLines(*loading.VarTree),
                  TLines({"Variables", "  Money", "    Rate", "    Tax", "  Text", "    Title"}));
        ClickControl(loading.OkToolB);
    });
    EXPECT_TRUE(loading.Execute());
    EXPECT_EQ(VarEntries(t.report->Variables()),
              TLines({" Money=", "Rate=1.5", "Tax=230", " Text=", "Title='Spis'"}));
}

namespace {

// The node of a field on the data page of the data tree.
QTreeWidgetItem* ExprFieldNode(TfrxDataTreeForm& tree, const QString& dataSet, const QString& field)
{
    QTreeWidgetItem* set = VarNode(*tree.DataTree, dataSet);
    if (!set)
        return nullptr;
    for (int i = 0; i < set->childCount(); ++i)
        if (set->child(i)->text(0) == field)
            return set->child(i);
    return nullptr;
}

void ExprDrop(QWidget* target, QEvent::Type type, bool& accepted)
{
    QMimeData data;
    data.setData("application/x-qabstractitemmodeldatalist", QByteArray("x"));
    if (type == QEvent::Drop) {
        QDropEvent drop(QPointF(20, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        accepted = drop.isAccepted();
        return;
    }
    QDragEnterEvent enter(QPoint(20, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    accepted = enter.isAccepted();
}

} // namespace

TEST_F(VarEditorTest, ExpressionEditorInsertsTheDataTreesTextsAtTheCaret)
{
    testsupport::SteadyCursor steady;
    TfrxExprEditorForm form(t.designer.get());
    form.ExprMemo->setPlainText("A + B");
    AnswerNextModal("frxExprEditorForm", [&](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), "Expression Editor");
        EXPECT_EQ(QApplication::focusWidget(), form.ExprMemo);
        TfrxDataTreeForm& tree = *form.DataTree().Tree();
        QTextCursor cursor = form.ExprMemo->textCursor();
        cursor.setPosition(4);
        form.ExprMemo->setTextCursor(cursor);

        // A double click on a field inserts it at the caret and gives the box the focus.
        QTreeWidgetItem* name = ExprFieldNode(tree, "Customers", "Name");
        ASSERT_TRUE(name);
        tree.DataTree->scrollToItem(name);
        const QPoint at = tree.DataTree->visualItemRect(name).center();
        QTest::mouseClick(tree.DataTree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree.DataTree->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        EXPECT_EQ(form.ExprMemo->toPlainText(), "A + <Customers.\"Name\">B");
        EXPECT_EQ(QApplication::focusWidget(), form.ExprMemo);

        // A drag of a node is taken at the caret; a data set node has no text and is refused.
        bool accepted = false;
        ExprDrop(form.ExprMemo->viewport(), QEvent::DragEnter, accepted);
        EXPECT_TRUE(accepted);
        ExprDrop(form.ExprMemo->viewport(), QEvent::Drop, accepted);
        EXPECT_EQ(form.ExprMemo->toPlainText(), "A + <Customers.\"Name\"><Customers.\"Name\">B");
        tree.DataTree->setCurrentItem(VarNode(*tree.DataTree, "Customers"));
        ExprDrop(form.ExprMemo->viewport(), QEvent::DragEnter, accepted);
        EXPECT_FALSE(accepted);

        // The function hints under the functions are 60 pixels high.
        const QRect functionsTab = tree.PageTabs()->tabRect(TfrxDataTreeForm::pgFunctions);
        QTest::mouseClick(tree.PageTabs(), Qt::LeftButton, {}, functionsTab.center());
        QApplication::processEvents();
        EXPECT_TRUE(tree.FunctionsTree->isVisible());
        EXPECT_EQ(tree.HintPanel->height(), 60);
        QTest::mouseClick(tree.PageTabs(), Qt::LeftButton, {}, tree.PageTabs()->tabRect(TfrxDataTreeForm::pgData).center());
        const QImage shot = dialogtest::DialogShot(window, "expression.png");
        testsupport::SaveShot(shot, "expression.png");
        form.ExprMemo->setFocus();
        for (const testsupport::SweepKey& key : testsupport::UnhandledDialogKeys()) {
            testsupport::KeyToFocus(window, key.key, key.modifiers);
            EXPECT_TRUE(window.isVisible()) << key.key;
        }
        form.ExprMemo->setPlainText("<Orders.\"Amount\"> * 2");
        form.ExprMemo->setFocus();
        testsupport::KeyToFocus(window, Qt::Key_Return, Qt::ControlModifier);
    });
    EXPECT_TRUE(form.Execute());
    EXPECT_EQ(form.ExprMemo->toPlainText(), "<Orders.\"Amount\"> * 2");
    EXPECT_TRUE(t.report->GetIniFile()->ReadBool("Form4.TfrxExprEditorForm", "Visible", false));
}

TEST_F(VarEditorTest, EachEditorKindRemembersItsDataTreePage)
{
    const auto showPage = [](TfrxDataTreeForm& tree, int page) {
        QTest::mouseClick(tree.PageTabs(), Qt::LeftButton, {}, tree.PageTabs()->tabRect(page).center());
        QApplication::processEvents();
    };
    {
        TfrxExprEditorForm form(t.designer.get());
        AnswerNextModal("frxExprEditorForm", [&](QWidget& window) {
            showPage(*form.DataTree().Tree(), TfrxDataTreeForm::pgVariables);
            testsupport::KeyToFocus(window, Qt::Key_Escape);
        });
        EXPECT_FALSE(form.Execute());
    }
    int varEditorPage = -1;
    TfrxVarEditorForm variables(t.designer.get());
    AnswerNextModal("frxVarEditorForm", [&](QWidget& window) {
        varEditorPage = variables.DataTree().Tree()->ActivePageIndex();
        testsupport::KeyToFocus(window, Qt::Key_Escape);
    });
    EXPECT_FALSE(variables.Execute());
    EXPECT_EQ(varEditorPage, TfrxDataTreeForm::pgData);
    int exprPage = -1;
    TfrxExprEditorForm again(t.designer.get());
    AnswerNextModal("frxExprEditorForm", [&](QWidget& window) {
        exprPage = again.DataTree().Tree()->ActivePageIndex();
        showPage(*again.DataTree().Tree(), TfrxDataTreeForm::pgData);
        testsupport::KeyToFocus(window, Qt::Key_Escape);
    });
    EXPECT_FALSE(again.Execute());
    EXPECT_EQ(exprPage, TfrxDataTreeForm::pgVariables);
}
