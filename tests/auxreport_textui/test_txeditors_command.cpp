// The text command editor: the six moves between the lists with buttons, double clicks and Space,
// and several command objects at once, whose lists show only when equal and are written only
// when changed.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include "auxreport/textui/tx_command_editor.h"
#include "support/focus_keys.h"
#include "txeditors_fixture.h"

using namespace auxreport;
using namespace txedtest;

namespace {

using Commands = std::vector<const TprTxCommand*>;

Commands& CommandsOf(TprTxCommandObj* obj)
{
    return static_cast<TprTxCommandObjRecVersion*>(obj->GetDefaultVersion())->Commands;
}

QStringList Texts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Double clicks the row of a list with the mouse.
void DoubleClickRow(QListWidget* list, int row)
{
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
}

class TxCommandEditor : public ::testing::Test {
protected:
    TprTxCommandEditorForm* Open(const std::vector<TprDesignComponent*>& objects)
    {
        host.Select(objects);
        auto* editor = host.Editor<TprTxCommandEditorForm>();
        EXPECT_NE(editor, nullptr);
        return editor;
    }
    EditorHost host;
};

TEST_F(TxCommandEditor, MovesBetweenTheListsKeepTheSelectionAndOrder)
{
    TprTxCommandObj* obj = host.AddCommand(1, 1);
    TprTxCommandEditorForm* editor = Open({obj});
    QListWidget* all = editor->All();
    QListWidget* selected = editor->Selected();
    const int total = prTxReportOptions().TxCommandsCount();
    ASSERT_EQ(all->count(), total);
    EXPECT_EQ(selected->count(), 0);
    EXPECT_FALSE(editor->aRight->isEnabled());
    EXPECT_TRUE(editor->aRightAll->isEnabled());
    EXPECT_FALSE(editor->aLeftAll->isEnabled());

    // "Form feed" (second) with a double click, then the first with Space: the selection stays
    // at the same index.
    DoubleClickRow(all, 1);
    EXPECT_EQ(Texts(selected), QStringList{"Form feed"});
    EXPECT_EQ(all->currentRow(), 1);
    all->setCurrentRow(0);
    all->setFocus();
    QTest::keyClick(all, Qt::Key_Space);
    EXPECT_EQ(Texts(selected), (QStringList{"Form feed", "Reset priter settings to default"}));
    // The last available one: the selection moves to the new last item.
    all->setCurrentRow(all->count() - 1);
    ClickOn(editor->findChild<QToolButton*>("bRight"));
    EXPECT_EQ(all->currentRow(), all->count() - 1);
    EXPECT_EQ(selected->count(), 3);
    // Reordering with the buttons: up on the first does nothing.
    selected->setCurrentRow(0);
    editor->UpdateActions();
    EXPECT_FALSE(editor->aMoveUp->isEnabled());
    ClickOn(editor->findChild<QToolButton*>("bMoveDown"));
    EXPECT_EQ(selected->item(1)->text(), "Form feed");
    EXPECT_EQ(selected->currentRow(), 1);
    EXPECT_FALSE(editor->aMoveDown->isEnabled() && selected->currentRow() == selected->count() - 1);
    // Space in the selected list sends the item back to the end of the available list.
    selected->setFocus();
    QTest::keyClick(selected, Qt::Key_Space);
    EXPECT_EQ(all->item(all->count() - 1)->text(), "Form feed");
    host.Shot(editor, "command_editor.png");

    host.PropsButton("bApply");
    ASSERT_EQ(CommandsOf(obj).size(), 2u);
    EXPECT_EQ(CommandsOf(obj)[0]->Name(), "txcReset");
    EXPECT_EQ(CommandsOf(obj)[1], &prTxReportOptions().TxCommands(total - 1));

    // Remove all, then Cancel: the object keeps its two.
    ClickOn(editor->findChild<QToolButton*>("bLeftAll"));
    EXPECT_EQ(selected->count(), 0);
    EXPECT_EQ(all->count(), total);
    host.PropsButton("bCancel");
    EXPECT_EQ(CommandsOf(obj).size(), 2u);
}

TEST_F(TxCommandEditor, SeveralObjectsShowTheirListOnlyWhenEqual)
{
    TprTxCommandObj* a = host.AddCommand(1, 1);
    TprTxCommandObj* b = host.AddCommand(3, 1);
    const TprTxCommand* ff = Command("txcFormFeed");
    const TprTxCommand* bold = Command("txcBoldOn");
    CommandsOf(a) = {ff};
    CommandsOf(b) = {ff, bold};
    TprTxCommandEditorForm* editor = Open({a, b});
    EXPECT_TRUE(editor->ValuesDiffer());
    EXPECT_EQ(editor->Selected()->count(), 0);
    EXPECT_EQ(editor->All()->count(), prTxReportOptions().TxCommandsCount());
    host.Shot(editor, "command_editor_differ.png");
    // Applying without a change writes nothing.
    host.PropsButton("bApply");
    EXPECT_EQ(CommandsOf(a), Commands{ff});
    EXPECT_EQ(CommandsOf(b), (Commands{ff, bold}));

    // A chosen list goes into both, once each.
    ClickOn(editor->findChild<QToolButton*>("bRightAll"));
    ClickOn(editor->findChild<QToolButton*>("bLeftAll"));
    editor->All()->setCurrentRow(prTxReportOptions().TxCommandsCount() - 1);
    ClickOn(editor->findChild<QToolButton*>("bRight"));
    host.PropsButton("bApply");
    const Commands last{&prTxReportOptions().TxCommands(prTxReportOptions().TxCommandsCount() - 1)};
    EXPECT_EQ(CommandsOf(a), last);
    EXPECT_EQ(CommandsOf(b), last);
}

TEST_F(TxCommandEditor, EqualListsShowOnceAndStayOnce)
{
    TprTxCommandObj* a = host.AddCommand(1, 1);
    TprTxCommandObj* b = host.AddCommand(3, 1);
    const TprTxCommand* ff = Command("txcFormFeed");
    CommandsOf(a) = {ff};
    CommandsOf(b) = {ff};
    TprTxCommandEditorForm* editor = Open({a, b});
    EXPECT_FALSE(editor->ValuesDiffer());
    EXPECT_EQ(Texts(editor->Selected()), QStringList{"Form feed"});
    EXPECT_EQ(editor->All()->count(), prTxReportOptions().TxCommandsCount() - 1);
    host.PropsButton("bOK");
    EXPECT_EQ(CommandsOf(a), Commands{ff});
    EXPECT_EQ(CommandsOf(b), Commands{ff});
}

TEST_F(TxCommandEditor, KeysTheListsDoNotHandleLeaveThemAlone)
{
    TprTxCommandObj* obj = host.AddCommand(1, 1);
    CommandsOf(obj) = {Command("txcBoldOn")};
    TprTxCommandEditorForm* editor = Open({obj});
    QWidget* window = editor->window();
    ASSERT_TRUE(WaitActive(editor->Selected()));
    editor->Selected()->setFocus();
    SweepUnhandledKeys(window);
    host.PropsButton("bApply");
    EXPECT_EQ(CommandsOf(obj).size(), 1u);
}

} // namespace
