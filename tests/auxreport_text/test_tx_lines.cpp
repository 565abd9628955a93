// Encoded lines: visible characters among command escapes and raw segments, and pages.
#include <gtest/gtest.h>

#include "auxreport/text/tx_options.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/stringlist.h"

using namespace auxreport;

namespace {

const TprTxReportOptions& Options()
{
    static const TprTxReportOptions options = [] {
        TprTxReportOptions o;
        o.LoadFromResource();
        return o;
    }();
    return options;
}

// "ab", bold on, "c", a raw segment, a three-character command, "d", a raw segment left open.
const std::string kLine = std::string("ab\x1b" "Bc\x1a\x1b@\x1a\x1b\x1bXYZd\x1aqq", 18);

} // namespace

TEST(TxLines, VisibleCharactersSkipEscapesAndRawSegments)
{
    const TprTxReportOptions& o = Options();
    EXPECT_EQ(o.StripCodes(kLine), "abcd");
    EXPECT_EQ(o.VisibleLength(kLine), 4);
    EXPECT_EQ(o.VisibleLength(std::string("\xb3\xc4", 2)), 2); // border bytes are characters
    EXPECT_EQ(o.StripCodes("x\x1b"), "x");                       // a cut escape at the end

    struct Case { int from; int count; int passed; int position; };
    for (const Case& c : {Case{1, 0, 0, 1}, Case{1, 2, 2, 3}, Case{1, 3, 3, 6}, Case{1, 4, 4, 16},
                          Case{3, 1, 1, 6}, Case{1, 9, 4, 19}, Case{6, 1, 1, 16}}) {
        int position = c.from;
        EXPECT_EQ(o.SkipVisibleChars(kLine, c.count, position), c.passed) << c.from << "+" << c.count;
        EXPECT_EQ(position, c.position) << c.from << "+" << c.count;
    }
}

TEST(TxLines, SplitPages)
{
    const TprTxReportOptions& o = Options();
    const std::string ff = o.FormFeedEscape();
    EXPECT_EQ(ff, "\x1b=");
    EXPECT_EQ(o.FormFeedCode(), "=");
    std::vector<int> starts;
    const std::vector<std::string> seven(7, "line");
    EXPECT_EQ(o.SplitPages(seven, true, &starts, 3), 3);
    EXPECT_EQ(starts, (std::vector<int>{0, 3, 6}));
    EXPECT_EQ(o.SplitPages(seven, false, &starts, 3), 1);
    EXPECT_EQ(starts, (std::vector<int>{0}));
    // a form feed ends its page; one at the end leaves an empty last page; a raw segment or a
    // longer command holding the same bytes is no form feed
    const std::vector<std::string> lines = {"a", "b" + ff, "c", "\x1a\x1b=\x1a", "\x1b\x1b=ab", "d" + ff};
    EXPECT_EQ(o.SplitPages(lines, false, &starts, 0), 3);
    EXPECT_EQ(starts, (std::vector<int>{0, 2, 6}));
    EXPECT_EQ(o.SplitPages(lines, true, nullptr, 2), 4); // 0-1 | 2-3 | 4-5, then the empty page

    TprTxReportOptions noFormFeed;
    plat::TStringList text;
    text.SetText("[TxCommands]\ntxcBoldOn=B Bold on\n");
    plat::TMemIniFile ini("");
    ini.SetStrings(text);
    noFormFeed.LoadFromIni(ini);
    EXPECT_EQ(noFormFeed.FormFeedEscape(), "");
    EXPECT_EQ(noFormFeed.SplitPages(seven, true, &starts, 2), 1);
    EXPECT_EQ(starts, (std::vector<int>{0}));
}
