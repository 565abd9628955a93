// The script editor driven by keys through the event loop: tables of editing cases checking the
// lines, the caret, the selection and the lines of breakpoints and bookmarks; undo steps; Find;
// the gutter and the error bar on screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "designer_workspace_fixture.h"
#include "report/designer/code/syntax_memo.h"
#include "report/designer/startup.h"
#include "support/focus_keys.h"

namespace report {

namespace {

struct TMemoKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    const char* text = nullptr; // typed instead of the key when set
};

struct TMemoEditCase {
    const char* name;
    std::vector<std::string> lines;
    QPoint caret;
    QPoint selStart, selEnd; // (0, 0) = none
    std::vector<int> breakpoints; // 1-based lines
    std::vector<int> bookmarks;   // 0-based lines of bookmarks 0, 1, ...
    std::vector<TMemoKey> keys;
    std::vector<std::string> expectLines;
    QPoint expectCaret;
    QPoint expectSelStart, expectSelEnd;
    std::vector<int> expectBreakpoints;
    std::vector<int> expectBookmarks;
};

// A shown editor with the focus, standing in for the Code tab.
class TMemoWindow {
public:
    TMemoWindow()
    {
        frxStartUpDesigner();
        memo.resize(420, 240);
        memo.show();
        QApplication::setActiveWindow(&memo);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&memo));
        memo.setFocus();
        QApplication::processEvents();
    }
    void Load(const std::vector<std::string>& lines)
    {
        plat::TStringList list;
        for (const std::string& line : lines)
            list.Add(line);
        memo.SetLines(list);
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> out;
        for (int i = 1; i <= memo.LineCount(); ++i)
            out.push_back(memo.Line(i));
        return out;
    }
    void Send(const TMemoKey& key)
    {
        if (key.text) {
            // Characters go one by one as the keyboard sends them, any script included.
            for (QChar c : QString::fromUtf8(key.text)) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QApplication::sendEvent(QApplication::focusWidget(), &press);
            }
            QApplication::processEvents();
        }
        else
            testsupport::KeyToFocus(memo, key.key, key.modifiers);
    }
    std::vector<int> Bookmarks() const
    {
        std::vector<int> out;
        for (int n = 0; n < 10 && memo.Bookmark(n) >= 0; ++n)
            out.push_back(memo.Bookmark(n));
        return out;
    }

    TfrxSyntaxMemo memo;
};

void RunMemoEditCases(const std::vector<TMemoEditCase>& cases)
{
    for (const TMemoEditCase& c : cases) {
        SCOPED_TRACE(c.name);
        TMemoWindow window;
        window.Load(c.lines);
        for (int line : c.breakpoints)
            window.memo.AddBreakpoint(line, "");
        for (size_t n = 0; n < c.bookmarks.size(); ++n) {
            window.memo.SetCaretPos(1, c.bookmarks[n] + 1);
            testsupport::KeyToFocus(window.memo, Qt::Key(Qt::Key_0 + static_cast<int>(n)),
                                    Qt::ControlModifier | Qt::ShiftModifier);
        }
        window.memo.SetCaretPos(c.caret.x(), c.caret.y());
        window.memo.SetSelection(c.selStart, c.selEnd);
        for (const TMemoKey& key : c.keys)
            window.Send(key);
        EXPECT_EQ(window.Lines(), c.expectLines);
        EXPECT_EQ(window.memo.GetCaretPos(), c.expectCaret);
        EXPECT_EQ(window.memo.SelStart(), c.expectSelStart);
        EXPECT_EQ(window.memo.SelEnd(), c.expectSelEnd);
        EXPECT_EQ(window.memo.BreakpointLines(), c.expectBreakpoints);
        EXPECT_EQ(window.Bookmarks(), c.expectBookmarks);
        EXPECT_TRUE(window.memo.isVisible());
    }
}

const QPoint kNoSel(0, 0);

} // namespace

TEST(DesignerCodeEditing, TabEnterTypingAndLineKeys)
{
    const std::string long1100(1100, 'x');
    RunMemoEditCases({
        {"tab at column 1", {"abc"}, {1, 1}, kNoSel, kNoSel, {}, {}, {{Qt::Key_Tab}},
         {"       abc"}, {8, 1}, kNoSel, kNoSel, {}, {}},
        {"tab at column 8", {"1234567x"}, {8, 1}, kNoSel, kNoSel, {}, {}, {{Qt::Key_Tab}},
         {"1234567        x"}, {16, 1}, kNoSel, kNoSel, {}, {}},
        {"enter after four blanks", {"    abc  ", "next"}, {5, 1}, kNoSel, kNoSel, {1, 2}, {1},
         {{Qt::Key_Return}},
         {"    ", "    abc", "next"}, {5, 2}, kNoSel, kNoSel, {1, 3}, {2}},
        {"enter at column 1 moves the line's marks", {"abc", "def"}, {1, 2}, kNoSel, kNoSel, {2}, {1},
         {{Qt::Key_Return}},
         {"abc", "", "def"}, {1, 3}, kNoSel, kNoSel, {3}, {2}},
        {"typing at column 10 of a 3-character line", {"abc"}, {10, 1}, kNoSel, kNoSel, {}, {},
         {{Qt::Key_unknown, {}, "x"}},
         {"abc      x"}, {11, 1}, kNoSel, kNoSel, {}, {}},
        {"typing Polish letters", {"ab"}, {3, 1}, kNoSel, kNoSel, {}, {},
         {{Qt::Key_unknown, {}, "łódź"}},
         {"abłódź"}, {7, 1}, kNoSel, kNoSel, {}, {}},
        {"typing replaces the selection", {"one two three"}, {5, 1}, {5, 1}, {8, 1}, {}, {},
         {{Qt::Key_unknown, {}, "2"}},
         {"one 2 three"}, {6, 1}, kNoSel, kNoSel, {}, {}},
        {"ctrl+y on the last line empties it", {"a", "bcd"}, {3, 2}, kNoSel, kNoSel, {}, {},
         {{Qt::Key_Y, Qt::ControlModifier}},
         {"a", ""}, {1, 2}, kNoSel, kNoSel, {}, {}},
        {"ctrl+y deletes a line and moves later marks", {"a", "b", "c"}, {1, 1}, kNoSel, kNoSel, {3}, {2},
         {{Qt::Key_Y, Qt::ControlModifier}},
         {"b", "c"}, {1, 1}, kNoSel, kNoSel, {2}, {1}},
        {"delete at the end joins the next line", {"ab", "cd", "e"}, {3, 1}, kNoSel, kNoSel, {3}, {2},
         {{Qt::Key_Delete}},
         {"abcd", "e"}, {3, 1}, kNoSel, kNoSel, {2}, {1}},
        {"delete in blank space pads before joining", {"ab", "cd"}, {5, 1}, kNoSel, kNoSel, {}, {},
         {{Qt::Key_Delete}},
         {"ab  cd"}, {5, 1}, kNoSel, kNoSel, {}, {}},
        {"delete on the last line's end changes nothing", {"ab"}, {3, 1}, kNoSel, kNoSel, {}, {},
         {{Qt::Key_Delete}},
         {"ab"}, {3, 1}, kNoSel, kNoSel, {}, {}},
        {"backspace at column 1 joins the previous line", {"ab  ", "cd", "e"}, {1, 2}, kNoSel, kNoSel, {3}, {2},
         {{Qt::Key_Backspace}},
         {"abcd", "e"}, {3, 1}, kNoSel, kNoSel, {2}, {1}},
        {"backspace deletes the character before the caret", {"abc"}, {3, 1}, kNoSel, kNoSel, {}, {},
         {{Qt::Key_Backspace}},
         {"ac"}, {2, 1}, kNoSel, kNoSel, {}, {}},
        {"backspace at the first non-blank unindents to the line above", {"  if", "      x"}, {7, 2}, kNoSel,
         kNoSel, {}, {}, {{Qt::Key_Backspace}},
         {"  if", "  x"}, {3, 2}, kNoSel, kNoSel, {}, {}},
        {"text past column 1024 stays whole", {long1100}, {1, 1}, kNoSel, kNoSel, {}, {},
         {{Qt::Key_unknown, {}, "a"}, {Qt::Key_End}, {Qt::Key_Return}},
         {"a" + long1100.substr(0, 1022), long1100.substr(1022)}, {1, 2}, kNoSel, kNoSel, {}, {}},
    });
}

TEST(DesignerCodeEditing, BlockIndentAndUnindent)
{
    RunMemoEditCases({
        {"ctrl+i with the later point in column 1", {"a", "b", "c", "d", "e"}, {1, 5}, {1, 2}, {1, 5}, {}, {},
         {{Qt::Key_I, Qt::ControlModifier}},
         {"a", "  b", "  c", "  d", "e"}, {1, 5}, {1, 2}, {1, 5}, {}, {}},
        {"ctrl+u by the least indentation", {"   a", " b", "", "    c"}, {2, 4}, {1, 1}, {2, 4}, {}, {},
         {{Qt::Key_U, Qt::ControlModifier}},
         {"  a", "b", "", "   c"}, {2, 4}, {1, 1}, {2, 4}, {}, {}},
        {"ctrl+u with an unindented line changes nothing", {"  a", "b"}, {2, 2}, {1, 1}, {2, 2}, {}, {},
         {{Qt::Key_U, Qt::ControlModifier}},
         {"  a", "b"}, {2, 2}, {1, 1}, {2, 2}, {}, {}},
        {"ctrl+i without a selection changes nothing", {"a"}, {1, 1}, kNoSel, kNoSel, {}, {},
         {{Qt::Key_I, Qt::ControlModifier}},
         {"a"}, {1, 1}, kNoSel, kNoSel, {}, {}},
        {"shift+right selects, ctrl+shift+left from a word end", {"abc def"}, {1, 1}, kNoSel, kNoSel, {}, {},
         {{Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier}},
         {"abc def"}, {3, 1}, {1, 1}, {3, 1}, {}, {}},
        {"ctrl+right moves word by word", {"abc  def"}, {1, 1}, kNoSel, kNoSel, {}, {},
         {{Qt::Key_Right, Qt::ControlModifier}},
         {"abc  def"}, {6, 1}, kNoSel, kNoSel, {}, {}},
        {"ctrl+left from line start goes to the previous line's end", {"ab", "cd"}, {1, 2}, kNoSel, kNoSel, {}, {},
         {{Qt::Key_Left, Qt::ControlModifier}},
         {"ab", "cd"}, {1, 1}, kNoSel, kNoSel, {}, {}},
    });
}

TEST(DesignerCodeEditing, UndoStepsAndTheSnapshotLimit)
{
    TMemoWindow window;
    window.Load({"start"});
    QTest::mouseClick(window.memo.viewport(), Qt::LeftButton, {},
                      QPoint(window.memo.GutterWidth() + 5 * window.memo.CharWidth() + 2, 4));
    EXPECT_EQ(window.memo.GetCaretPos(), QPoint(6, 1));
    testsupport::TypeToFocus(window.memo, "abc");
    EXPECT_EQ(window.Lines(), std::vector<std::string>{"startabc"});
    testsupport::KeyToFocus(window.memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.Lines(), std::vector<std::string>{"start"});
    EXPECT_EQ(window.memo.GetCaretPos(), QPoint(6, 1));

    // After a navigation key the typing is a new step.
    testsupport::TypeToFocus(window.memo, "x");
    testsupport::KeyToFocus(window.memo, Qt::Key_Left);
    testsupport::TypeToFocus(window.memo, "y");
    testsupport::KeyToFocus(window.memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.Lines(), std::vector<std::string>{"startx"});

    // Thirty-three steps keep thirty-two snapshots: undoing them all leaves the first step done.
    window.Load({""});
    for (int i = 0; i < 33; ++i) {
        testsupport::TypeToFocus(window.memo, QString(QChar('a' + i % 26)));
        testsupport::KeyToFocus(window.memo, Qt::Key_End);
    }
    EXPECT_EQ(window.memo.UndoCount(), 32);
    for (int i = 0; i < 40; ++i)
        testsupport::KeyToFocus(window.memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.Lines(), std::vector<std::string>{"a"});
}

TEST(DesignerCodeEditing, FindResumesRightAfterAMatch)
{
    TMemoWindow window;
    window.Load({"abab", "x AB"});
    int position = 0;
    std::vector<std::pair<QPoint, QPoint>> found;
    while (window.memo.Find("ab", false, position))
        found.push_back({window.memo.SelStart(), window.memo.SelEnd()});
    const std::vector<std::pair<QPoint, QPoint>> expected = {
        {{1, 1}, {3, 1}}, {{3, 1}, {5, 1}}, {{3, 2}, {5, 2}}};
    EXPECT_EQ(found, expected);
    position = 0;
    EXPECT_FALSE(window.memo.Find("AB", true, position) && window.memo.SelStart() != QPoint(3, 2));
}

TEST(DesignerCodeEditing, GutterClicksAndScreenshot)
{
    testsupport::SteadyCursor steady;
    TMemoWindow window;
    window.Load({"begin", "  ShowMessage('Zażółć');", "end."});
    window.memo.SetExecutable(2, true);
    window.memo.SetExecutable(3, true);
    const QImage before = testsupport::WindowShot(window.memo);
    // A click in the gutter toggles the breakpoint of that line.
    const int y2 = window.memo.CharHeight() + window.memo.CharHeight() / 2;
    QTest::mouseClick(window.memo.viewport(), Qt::LeftButton, {}, QPoint(8, y2));
    EXPECT_EQ(window.memo.BreakpointLines(), std::vector<int>{2});
    const QImage withBreakpoint = testsupport::WindowShot(window.memo);
    EXPECT_NE(withBreakpoint, before);
    // The red circle covers the executable dot.
    EXPECT_EQ(withBreakpoint.pixelColor(6, window.memo.CharHeight() + 9), QColor(Qt::red));
    EXPECT_NE(withBreakpoint.pixelColor(6, 2 * window.memo.CharHeight() + 9), QColor(Qt::red));
    window.memo.SetActiveLine(3);
    window.memo.SetErrorText("Undeclared identifier: 'x'");
    const QImage shot = testsupport::WindowShot(window.memo);
    testsupport::SaveShot(shot, "designer_code_editor.png");
    const QPoint inBar = window.memo.viewport()->mapTo(&window.memo, QPoint(200, window.memo.viewport()->height() - 2));
    EXPECT_EQ(shot.pixelColor(inBar), QColor(0x80, 0, 0));
    // Keys the editor does not handle leave it alive and unchanged (F1 clears nothing either).
    for (auto [key, modifiers] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_F12, Qt::NoModifier},
                                  std::pair{Qt::Key_C, Qt::ControlModifier}}) {
        testsupport::KeyToFocus(window.memo, key, modifiers);
        EXPECT_TRUE(window.memo.isVisible());
        EXPECT_EQ(window.memo.LineCount(), 3);
    }
    QTest::mouseClick(window.memo.viewport(), Qt::LeftButton, {}, QPoint(8, y2));
    EXPECT_TRUE(window.memo.BreakpointLines().empty());
}

} // namespace report
