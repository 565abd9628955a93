// Drawing into the text device: pages and their font escapes, memos with borders and
// alignment, commands, and escapes already in a line that later memos keep.
#include <gtest/gtest.h>

#include "auxreport/text/tx_device.h"
#include "tx_options_fixture.h"

using namespace auxreport;

namespace {

struct Device : TprTextDevice {
    Device() { SetOptions(&testsupport::ShippedTxOptions()); }
};

TprTxMemoDraw Memo(const std::string& text, std::array<unsigned char, 8> borders = {})
{
    TprTxMemoDraw m;
    m.Memo = text;
    m.Borders = borders;
    return m;
}

const std::array<unsigned char, 8> kSingle = {179, 218, 196, 191, 179, 217, 196, 192};

} // namespace

TEST(TxDraw, MemoRowsBordersAndRegions)
{
    Device d;
    d.DrawMemo(Memo("x"), {2, 0, 2, 3}, nullptr);
    d.DrawMemo(Memo("x"), {0, 1, 3, 1}, nullptr);
    EXPECT_TRUE(d.Lines().empty());
    EXPECT_TRUE(d.Regions().empty());

    d.DrawMemo(Memo("ab"), {1, 0, 4, 3}, nullptr); // borderless, top: only its first row
    EXPECT_EQ(d.Lines(), (std::vector<std::string>{" ab "}));
    ASSERT_EQ(d.Regions().size(), 1u);
    EXPECT_EQ(d.Regions()[0].Right, 3);
    EXPECT_EQ(d.Regions()[0].Bottom, 2);

    Device box;
    box.DrawMemo(Memo("", kSingle), {0, 0, 4, 3}, nullptr);
    EXPECT_EQ(box.Lines(), (std::vector<std::string>{"\xda\xc4\xc4\xbf", "\xb3  \xb3", "\xc0\xc4\xc4\xd9"}));

    Device narrow;
    std::array<unsigned char, 8> sides{};
    sides[0] = '|';
    sides[4] = '!';
    narrow.DrawMemo(Memo("", sides), {0, 0, 1, 2}, nullptr);
    EXPECT_EQ(narrow.Lines(), (std::vector<std::string>{"|", "|"}));
}

TEST(TxDraw, AlignmentAndPolishTextThroughTheRecodeTable)
{
    struct Case { TprTxHAlign h; TprTxVAlign v; const char* text; int w, hgt; std::vector<std::string> lines; };
    const Case cases[] = {
        {TprTxHAlign::prhJustify, TprTxVAlign::prvTop, "a b c\nd", 9, 1, {"a   b   c"}},
        {TprTxHAlign::prhRight, TprTxVAlign::prvBottom, "ab", 4, 3, {"", "", "  ab"}},
        {TprTxHAlign::prhCenter, TprTxVAlign::prvCenter, "ab", 5, 3, {"", " ab  "}},
        {TprTxHAlign::prhLeft, TprTxVAlign::prvTop, "abcdef", 3, 1, {"abc"}},
    };
    for (const Case& c : cases) {
        Device d;
        TprTxMemoDraw m = Memo(c.text);
        m.HAlign = c.h;
        m.VAlign = c.v;
        d.DrawMemo(m, {0, 0, c.w, c.hgt}, nullptr);
        EXPECT_EQ(d.Lines(), c.lines) << c.text;
    }

    Device polish;
    polish.SetRecodeTable(testsupport::ShippedTxOptions().DefaultRecodeTable());
    polish.DrawMemo(Memo("Łódź", kSingle), {0, 0, 6, 3}, nullptr);
    EXPECT_EQ(polish.Lines()[0], "\xda\xc4\xc4\xc4\xc4\xbf"); // border bytes come back unchanged
    EXPECT_EQ(polish.Lines()[1], "\xb3\x9d\xa2" "d\xab\xb3");   // CP852
}

TEST(TxDraw, PagesCommandsAndEscapesInTheLine)
{
    const TprTxReportOptions& o = testsupport::ShippedTxOptions();
    TprTxFontOptions bold;
    bold.Add(o.FindTxFontOption("tfoBold"));
    Device d;
    d.BeginPage(TprTxPageType::tptPage, nullptr, bold);
    EXPECT_EQ(d.Lines(), (std::vector<std::string>{"\x1b" "B"}));
    d.DrawMemo(Memo("one"), {0, 1, 3, 2}, nullptr);
    d.BeginPage(TprTxPageType::tptPage, nullptr, TprTxFontOptions());
    EXPECT_EQ(d.PageStartLine(), 2);
    EXPECT_EQ(d.Lines()[1], "one\x1b=\x1b" "b");
    d.BeginPage(TprTxPageType::tptRoll, nullptr, TprTxFontOptions());
    EXPECT_EQ(d.Lines().size(), 2u); // nothing yet on the page: the form feed goes to the last line
    EXPECT_EQ(d.Lines()[1], "one\x1b=\x1b" "b\x1b=");

    // a command at a memo's first cell stays before it and the line does not shift
    Device c;
    c.DrawCommand({o.FindTxCommand("txcCondensedOn")}, {2, 0, 3, 1});
    EXPECT_EQ(c.Lines(), (std::vector<std::string>{"  \x1b" "C "}));
    TprTxMemoDraw m = Memo("xyz");
    m.DefaultFont = false;
    m.FontOptions = bold;
    c.DrawMemo(m, {2, 0, 5, 1}, nullptr);
    EXPECT_EQ(c.Lines(), (std::vector<std::string>{"  \x1b" "C\x1b" "Bxyz\x1b" "b"}));
    EXPECT_EQ(o.StripCodes(c.Lines()[0]), "  xyz");
    // a memo over a span that holds escapes overwrites characters only
    c.DrawMemo(Memo("abcd"), {1, 0, 5, 1}, nullptr);
    EXPECT_EQ(o.StripCodes(c.Lines()[0]), " abcd");
    EXPECT_NE(c.Lines()[0].find("\x1b" "C"), std::string::npos);
}
