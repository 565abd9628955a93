// The script editor's input-method composition (Qt's input-method events sent to the focused
// editor) and its external-change protocol: changes made through its handed-out line list reset
// it, its own edits do not.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

#include "designer_workspace_fixture.h"
#include "report/designer/code/syntax_memo.h"
#include "report/designer/startup.h"
#include "support/focus_keys.h"

namespace report {

namespace {

struct TImeEditor {
    TfrxSyntaxMemo memo;
    TImeEditor(std::initializer_list<const char*> lines)
    {
        frxStartUpDesigner();
        memo.resize(420, 200);
        memo.show();
        QApplication::setActiveWindow(&memo);
        memo.setFocus();
        plat::TStringList text;
        for (const char* line : lines)
            text.Add(line);
        memo.SetLines(text);
        memo.SetSyntax("PascalScript");
        QApplication::processEvents();
    }
    // A composition step sent to the widget with the focus: the text composed so far with the
    // cursor in it, or the final text.
    void Compose(const QString& preedit, int cursor, const QString& commit = QString())
    {
        QList<QInputMethodEvent::Attribute> attributes;
        if (!preedit.isEmpty())
            attributes << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, cursor, 1);
        QInputMethodEvent event(preedit, attributes);
        if (!commit.isEmpty())
            event.setCommitString(commit);
        QWidget* target = QApplication::focusWidget();
        EXPECT_EQ(target, &memo);
        QApplication::sendEvent(target ? target : &memo, &event);
    }
};

} // namespace

TEST(DesignerCodeIme, CompositionReplacesItsOwnTextAndTheResultStaysOnce)
{
    TImeEditor e{"abcdef", "second"};
    e.memo.AddBreakpoint(2, "");
    e.memo.SetCaretPos(4, 1);
    e.Compose("n", 1);
    EXPECT_EQ(e.memo.Line(1), "abcndef");
    e.Compose("ni", 2);
    EXPECT_EQ(e.memo.Line(1), "abcnidef");
    EXPECT_EQ(e.memo.GetCaretPos(), QPoint(6, 1));
    e.Compose("nihao", 1);
    EXPECT_EQ(e.memo.Line(1), "abcnihaodef");
    EXPECT_EQ(e.memo.GetCaretPos(), QPoint(5, 1));
    e.Compose("", 0, "你好");
    EXPECT_EQ(e.memo.Line(1), "abc你好def");
    EXPECT_EQ(e.memo.GetCaretPos(), QPoint(6, 1));
    EXPECT_EQ(e.memo.BreakpointLines(), std::vector<int>{2});
    // A key typed next goes after the result, and one undo takes the whole composition back.
    testsupport::TypeToFocus(e.memo, "!");
    EXPECT_EQ(e.memo.Line(1), "abc你好!def");
    e.memo.Undo();
    EXPECT_EQ(e.memo.Line(1), "abcdef");
}

TEST(DesignerCodeIme, CompositionEdgeCases)
{
    {
        // Beyond the end of a short line: the line is padded and the text lands in the column.
        TImeEditor e{"abc"};
        e.memo.SetCaretPos(10, 1);
        e.Compose("ka", 2);
        EXPECT_EQ(e.memo.Line(1), "abc      ka");
        e.Compose("", 0, "か");
        EXPECT_EQ(e.memo.Line(1), "abc      か");
    }
    {
        // A selection is replaced; a cancelled composition leaves nothing behind.
        TImeEditor e{"select this word"};
        e.memo.SetSelection(QPoint(8, 1), QPoint(12, 1));
        e.Compose("zz", 2);
        EXPECT_EQ(e.memo.Line(1), "select zz word");
        e.Compose("", 0);
        EXPECT_EQ(e.memo.Line(1), "select  word");
        EXPECT_EQ(e.memo.GetCaretPos(), QPoint(8, 1));
    }
    {
        // A result without composition is typed once; a result with a new composition starts it.
        TImeEditor e{""};
        e.Compose("", 0, "ż");
        EXPECT_EQ(e.memo.Line(1), "ż");
        e.Compose("x", 1, "ó");
        EXPECT_EQ(e.memo.Line(1), "żóx");
        e.Compose("", 0, "ł");
        EXPECT_EQ(e.memo.Line(1), "żół");
    }
}

TEST(DesignerCodeIme, ExternalChangesThroughTheLineList)
{
    TImeEditor e{"one", "two", "three"};
    e.memo.SetCaretPos(3, 2);
    testsupport::TypeToFocus(e.memo, "x");
    ASSERT_EQ(e.memo.UndoCount(), 1);
    e.memo.SetSelection(QPoint(1, 1), QPoint(2, 1));

    // A change through the handed-out list is new text: the editor resets.
    plat::TStrings& lines = e.memo.Lines();
    EXPECT_TRUE(e.memo.ExternalChange());
    EXPECT_EQ(lines.Count(), 3);
    EXPECT_EQ(lines[1], "twxo");
    lines.Add("four");
    EXPECT_EQ(e.memo.LineCount(), 4);
    EXPECT_EQ(e.memo.Line(4), "four");
    EXPECT_EQ(e.memo.UndoCount(), 0);
    EXPECT_EQ(e.memo.GetCaretPos(), QPoint(1, 1));
    EXPECT_FALSE(e.memo.HasSelection());
    EXPECT_EQ(e.memo.HighlightedLines(), 0);

    // Emptied and filled line by line: the list holds what was added, the editor one line less
    // than nothing never.
    lines.Clear();
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_EQ(e.memo.LineCount(), 1);
    lines.Add("begin");
    lines.Add("end.");
    EXPECT_EQ(lines.Count(), 2);
    EXPECT_EQ(e.memo.Text(), "begin\r\nend.\r\n");
    // Assigning through the list resets once; the executable flag is no text change.
    lines.SetText("a\r\nb\r\nc");
    EXPECT_EQ(e.memo.LineCount(), 3);
    e.memo.SetCaretPos(2, 3);
    testsupport::TypeToFocus(e.memo, "y");
    EXPECT_EQ(e.memo.UndoCount(), 1);
    e.memo.Lines().SetObjects(1, reinterpret_cast<void*>(1));
    EXPECT_TRUE(e.memo.IsExecutable(2));
    EXPECT_EQ(e.memo.UndoCount(), 1);
    // The editor's own undo does not reset it.
    e.memo.Undo();
    EXPECT_EQ(e.memo.Line(3), "c");
    EXPECT_EQ(e.memo.GetCaretPos(), QPoint(2, 3));
    EXPECT_FALSE(e.memo.ExternalChange());
    // A line list change between the editor's own edits and its next repaint keeps the history
    // but never leaves the caret or the colouring on lines that are gone.
    e.memo.SetCaretPos(1, 3);
    QTest::keyClick(&e.memo, Qt::Key_Z); // no repaint in between
    ASSERT_FALSE(e.memo.ExternalChange());
    const int undo = e.memo.UndoCount();
    lines.Delete(2);
    EXPECT_EQ(e.memo.UndoCount(), undo);
    EXPECT_EQ(e.memo.GetCaretPos().y(), 2);
    EXPECT_EQ(e.memo.HighlightCodes(2).size(), 1u);
    EXPECT_THROW(lines.Delete(5), plat::Exception);
}

} // namespace report
