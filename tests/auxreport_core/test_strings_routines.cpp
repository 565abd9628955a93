// Text routines, page lists, stream fields, rectangles and the debug trace.
#include <gtest/gtest.h>

#include <QFile>
#include <QFrame>
#include <QMetaEnum>
#include <cstdlib>

#include "auxreport/core/util/debug_log.h"
#include "auxreport/core/util/geometry.h"
#include "auxreport/core/util/stream_routines.h"
#include "auxreport/core/util/text_routines.h"
#include "platform/rtl/stringlist.h"
#include "support/temp_dir.h"

using namespace auxreport;

TEST(TextRoutines, WidthsCountCharacters)
{
    EXPECT_EQ(prPadLeft(U'0', "5", 2), "05");
    EXPECT_EQ(prPadLeft(U'0', "123", 2), "123");
    EXPECT_EQ(prPadRight(U'.', "ż", 3), "ż..");
    EXPECT_EQ(prCenterText("ab", 7), "  ab   ");
    EXPECT_EQ(prCenterText("abc", 2), "abc");
    EXPECT_EQ(prStringOfChar(U'ł', 3), "łłł");
    EXPECT_EQ(prStringOfChar(U'x', -1), "");
}

TEST(TextRoutines, TokensAndNames)
{
    int pos = 1;
    const std::string text = "a;bc,d";
    EXPECT_EQ(prNextToken(text, pos, ";,"), "a");
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(prNextToken(text, pos, ";,"), "bc");
    EXPECT_EQ(prNextToken(text, pos, ";,"), "d");
    EXPECT_EQ(pos, 7);
    EXPECT_EQ(prNextToken(text, pos, ";,"), "");
    EXPECT_EQ(prLastCharPos("a.b.c", '.'), 4);
    EXPECT_EQ(prLastCharPos("abc", '.'), 0);
    EXPECT_EQ(prExtractFileNameNoExt("/home/u/Wzorce/report.prt"), "report");
    EXPECT_EQ(prExtractFileNameNoExt("a.b.prt"), "a.b");
    EXPECT_EQ(prExtractFileNameNoExt("/x.y/noext"), "noext");
    EXPECT_EQ(prIncludeTrailingBackslash("/a"), "/a/");
    EXPECT_EQ(prIncludeTrailingBackslash("/a/"), "/a/");
    EXPECT_EQ(prCompareText("Łódź", "łódź"), 0);
    EXPECT_LT(prCompareText("łoś", "mama"), 0);
}

TEST(PageLists, ParsingAndErrors)
{
    struct Case {
        const char* text;
        bool ok;
        std::vector<int> pages;
    };
    const Case cases[] = {
        {"5-7,1", true, {1, 5, 6, 7}},
        {"7-5", true, {}},
        {"1-", true, {1}},
        {"", true, {}},
        {"   ", true, {}},
        {"3,3,1-2", true, {1, 2, 3, 3}},
        {"5-7,6", true, {5, 6, 6, 7}},
        {"1,,2", false, {1}},
        {"-3", false, {}},
        {"1 2", false, {}},
        {"1-2-3", false, {}},
        {"1,", false, {1}},
        {"1-,2", false, {}},
        {"x", false, {}},
    };
    for (const Case& c : cases) {
        TprPageList list;
        EXPECT_EQ(prParsePageList(c.text, list), c.ok) << c.text;
        EXPECT_EQ(list.ToVector(), c.pages) << c.text;
        EXPECT_EQ(prIsValidPageList(c.text), c.ok) << c.text;
    }
}

TEST(PageLists, AHugeRangeTakesNoMemoryPerNumber)
{
    TprPageList list;
    ASSERT_TRUE(prParsePageList("1-2000000000,5", list));
    EXPECT_EQ(list.Count(), 2000000001);
    EXPECT_EQ(list.Ranges().size(), 2u);
    EXPECT_TRUE(list.Contains(1999999999));
    EXPECT_FALSE(list.Contains(2000000001));
    EXPECT_EQ(list.Item(0), 1);
    EXPECT_EQ(list.Item(5), 5); // the duplicate 5 sorts beside the range's 5
    EXPECT_EQ(list.Item(6), 6);
    EXPECT_EQ(list.Item(2000000000), 2000000000);
    EXPECT_TRUE(prParsePageList("99999999999", list)); // a number past the integer range is capped
    EXPECT_EQ(list.Item(0), 2147483647);
}

TEST(StreamFields, RoundTripAndBadLengths)
{
    plat::TMemoryStream s;
    vgrWriteStringToStream(s, "żółw");
    vgrWriteStringToStream(s, "");
    vgrWriteByteToStream(s, 1);
    prWriteRectToStream(s, {1, -2, 300, 40000});
    s.SetPosition(0);
    std::string a = "x", b = "x";
    vgrReadStringFromStream(s, a);
    vgrReadStringFromStream(s, b);
    EXPECT_EQ(a, "żółw");
    EXPECT_EQ(b, "");
    EXPECT_EQ(vgrReadByteFromStream(s), 1);
    plat::TRect r;
    prReadRectFromStream(s, r);
    EXPECT_EQ(r, (plat::TRect{1, -2, 300, 40000}));
    EXPECT_EQ(s.Position(), s.Size());
    EXPECT_EQ(s.Size(), 4 + 7 + 4 + 1 + 16);

    for (int32_t length : {-1, 1000000, 3}) {
        plat::TMemoryStream bad;
        bad.WriteI32(length);
        bad.WriteBuffer("ab", 2);
        bad.SetPosition(0);
        std::string out = "kept";
        EXPECT_THROW(vgrReadStringFromStream(bad, out), plat::EReadError) << length;
        EXPECT_EQ(out, "kept");
    }
}

TEST(Rectangles, EdgesCountAsInside)
{
    const plat::TRect r{0, 0, 10, 10};
    EXPECT_TRUE(prPointInRect(10, 10, r));
    EXPECT_FALSE(prPointInRect(11, 5, r));
    EXPECT_TRUE(prRectInRect({0, 0, 10, 10}, r));
    EXPECT_FALSE(prRectInRect({0, 0, 11, 10}, r));
    EXPECT_TRUE(prRectsIntersect({-5, 4, 15, 6}, {4, -5, 6, 15})); // a plus sign
    EXPECT_TRUE(prRectsIntersect({10, 10, 20, 20}, r));            // touching corners
    EXPECT_FALSE(prRectsIntersect({11, 0, 20, 10}, r));
    EXPECT_EQ(prMakeRect(5, 7, 1, 2), (plat::TRect{1, 2, 5, 7}));
    EXPECT_EQ(prMulRect(r, 2, 3), (plat::TRect{0, 0, 20, 30}));
    EXPECT_EQ(prDivRect({7, 7, 9, 9}, 2, 3), (plat::TRect{3, 2, 4, 3}));
    EXPECT_EQ(prMulDivRect({1, 1, 3, 3}, 1, 2, 3, 2), (plat::TRect{1, 2, 2, 5})); // halves away from zero
    EXPECT_EQ(prScaleRect({1, 1, 3, 3}, 0.5, 1.5), (plat::TRect{0, 2, 2, 4}));     // halves to even
    EXPECT_EQ(prUnscaleRect({1, 3, 5, 9}, 2, 2), (plat::TRect{0, 2, 2, 4}));
}

TEST(DebugTrace, OnlyToTheNamedFile)
{
    testsupport::TempDir dir;
    const std::string file = dir.file("trace.txt");
    unsetenv("VUSKAN_AUX_TRACE");
    vgrDebugLog("nowhere");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
    setenv("VUSKAN_AUX_TRACE", file.c_str(), 1);
    vgrDebugLog("a");
    vgrDebugLogFmt("%d-%s", {1, "b"});
    unsetenv("VUSKAN_AUX_TRACE");
    QFile f(QString::fromStdString(file));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), "a1-b");
    vgrAppendToFile(dir.file("missing/folder/x.txt"), "ignored"); // cannot be opened: nothing happens
}

TEST(TextRoutines, EnumerationNamesLowestFirst)
{
    plat::TStringList names;
    vgrFillEnumNames(QMetaEnum::fromType<QFrame::Shape>(), names, 1);
    EXPECT_EQ(names.CommaText(), "oFrame,ox,anel,inPanel,Line,Line,tyledPanel");
}
