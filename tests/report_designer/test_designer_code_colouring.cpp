// Highlight codes of the script editor for samples in each script language and SQL, a block
// comment that comes into view only after scrolling, and grammars that give nothing to colour.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "designer_workspace_fixture.h"
#include "report/designer/code/syntax_memo.h"
#include "report/designer/startup.h"
#include "support/focus_keys.h"

namespace report {

namespace {

// The codes of a line as a string of digits (a character that keeps its value shows as ".").
std::string ColouringCodes(TfrxSyntaxMemo& memo, int line)
{
    std::string out;
    for (int code : memo.HighlightCodes(line))
        out += code >= 1 && code <= 6 ? static_cast<char>('0' + code) : '.';
    return out;
}

void ColouringLoad(TfrxSyntaxMemo& memo, const std::vector<std::string>& lines)
{
    plat::TStringList list;
    for (const std::string& line : lines)
        list.Add(line);
    memo.SetLines(list);
}

void ColouringShow(TfrxSyntaxMemo& memo, int width, int height)
{
    frxStartUpDesigner();
    memo.resize(width, height);
    memo.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&memo));
}

} // namespace

TEST(DesignerCodeColouring, SamplesInEachLanguage)
{
    frxStartUpDesigner();
    struct TColouringCase {
        const char* syntax;
        std::vector<std::string> lines;
        std::vector<std::string> codes;
    };
    const TColouringCase cases[] = {
        {"PascalScript",
         {"begin", "  x := 'ab' + 12; // uwaga", "  { komentarz", "  } Zażółć := $1F;", "end."},
         {"44444", "33131135555313661333333333", "3333333333333", "333311111131136661", "4441"}},
        {"C++Script",
         {"{", "  if (x) return \"s\"; /* c */", "}"},
         {"1", "3344311134444443555133333333", "1"}},
        {"BasicScript",
         {"dim x", "x = \"a\" ' uwaga"},
         {"44431", "131355533333333"}},
        // The grammar's only string quote is the double quote.
        {"JScript",
         {"var s = 'a'; // c", "if (s) s = 2.5;"},
         {"44431313111133333", "443111313136661"}},
        {"sql",
         {"select a from t -- koniec", "where \"x\" = 0x1F /* b */"},
         {"4444443134444313333333333", "444443555313666633333333"}},
        {"Cobol", {"begin 12"}, {"11111366"}},
    };
    TfrxSyntaxMemo memo;
    for (const TColouringCase& c : cases) {
        SCOPED_TRACE(c.syntax);
        ColouringLoad(memo, c.lines);
        memo.SetSyntax(c.syntax);
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(ColouringCodes(memo, static_cast<int>(i) + 1), c.codes[i]) << c.lines[i];
    }
}

TEST(DesignerCodeColouring, BlockCommentComingIntoViewAfterScrolling)
{
    TfrxSyntaxMemo memo;
    ColouringShow(memo, 400, 200);
    std::vector<std::string> lines = {"begin", "  x := 1; { komentarz"};
    for (int i = 0; i < 60; ++i)
        lines.push_back("  y := " + std::to_string(i) + ";");
    lines.push_back("  } z := 2;");
    lines.push_back("end.");
    ColouringLoad(memo, lines);
    memo.SetSyntax("PascalScript");
    QApplication::processEvents();
    ASSERT_GT(memo.HighlightedLines(), 2);
    ASSERT_LT(memo.HighlightedLines(), 40);
    // Scrolling down codes the later lines on painting.
    memo.setFocus();
    for (int i = 0; i < 8; ++i)
        testsupport::KeyToFocus(memo, Qt::Key_PageDown);
    QApplication::processEvents();
    EXPECT_EQ(memo.HighlightedLines(), static_cast<int>(lines.size()));
    EXPECT_EQ(ColouringCodes(memo, 30), std::string(lines[29].size(), '3'));
    EXPECT_EQ(ColouringCodes(memo, 63), "33331311361");
    // An edit inside the comment recolours from there, still as comment.
    memo.SetCaretPos(5, 30);
    testsupport::TypeToFocus(memo, "begin");
    EXPECT_EQ(ColouringCodes(memo, 30), std::string(lines[29].size() + 5, '3'));
    testsupport::SaveShot(testsupport::WindowShot(memo), "designer_code_colours.png");
}

TEST(DesignerCodeColouring, DoubleClickSelectsAWordAfterADot)
{
    TfrxSyntaxMemo memo;
    ColouringShow(memo, 400, 120);
    ColouringLoad(memo, {"Memo1.Zażółć := 1;"});
    memo.SetSyntax("PascalScript");
    const QPoint onLetter(memo.GutterWidth() + 8 * memo.CharWidth() + 2, memo.CharHeight() / 2);
    // A user's double click follows the press of its first click.
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, onLetter);
    QTest::mouseDClick(memo.viewport(), Qt::LeftButton, {}, onLetter);
    EXPECT_EQ(memo.SelStart(), QPoint(7, 1));
    EXPECT_EQ(memo.SelEnd(), QPoint(13, 1));
    EXPECT_EQ(memo.GetSelText(), "Zażółć");
}

} // namespace report
