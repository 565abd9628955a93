// The arithmetic of printing prepared pages: page order, copies and empty sides, and how pages
// are scaled, split and joined on a sheet.
#include <gtest/gtest.h>

#include "report/core/printing/print_modes.h"

using namespace report;

namespace {

TfrxPrintOptionValues Options(const std::string& range, TfrxPrintPages pages = TfrxPrintPages::ppAll,
                              bool reverse = false)
{
    TfrxPrintOptionValues o;
    o.PageNumbers = range;
    o.PrintPages = pages;
    o.Reverse = reverse;
    return o;
}

std::vector<int> Pages(const std::vector<TfrxPrintStep>& steps)
{
    std::vector<int> pages;
    for (const auto& s : steps)
        pages.push_back(s.Page);
    return pages;
}

} // namespace

TEST(PrintModes, PieceCountAllowsElevenMillimetres)
{
    struct Case {
        double x, y;
        int pieces;
    } cases[] = {{297, 297, 1}, {297 + 10, 297, 1}, {297 + 11, 297, 2}, {594 + 10.9, 297, 2}, {594 + 11, 297, 3},
                 {100, 297, 1},  {290, 297, 1},      {280, 297, 1},      {420, 210, 2},        {2 * 297 - 5, 297, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(frxPieceCount(c.x, c.y), c.pieces) << c.x << " over " << c.y;
    EXPECT_THROW(frxPieceCount(100, 0), EPrintLayout);
    EXPECT_THROW(frxPieceCount(100, -3), EPrintLayout);
}

TEST(PrintModes, PagesToPrintFollowRangeOrderAndParity)
{
    struct Case {
        TfrxPrintOptionValues options;
        int count;
        std::vector<int> pages;
    } cases[] = {
        {Options(""), 3, {0, 1, 2}},
        {Options("2,4"), 3, {1}},
        {Options("", TfrxPrintPages::ppEven, true), 5, {3, 1}},
        {Options("", TfrxPrintPages::ppOdd, true), 5, {4, 2, 0}},
        {Options("", TfrxPrintPages::ppOdd), 4, {0, 2}},
        {Options("3, 1-2", TfrxPrintPages::ppAll, true), 5, {1, 0, 2}},
        {Options("4-"), 6, {3, 4, 5}},
        {Options("0,2,2"), 3, {1, 1}},
        {Options(""), 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frxPagesToPrint(c.options, c.count), c.pages) << c.options.PageNumbers;
    EXPECT_THROW(frxPagesToPrint(Options("1,a"), 3), plat::EConvertError);
}

TEST(PrintModes, CopiesCollationAndEmptySides)
{
    TfrxPrintOptionValues o;
    o.Copies = 0;  // one copy
    EXPECT_EQ(frxPrintSequence(o, 2), (std::vector<TfrxPrintStep>{{0, 1, 1}, {1, 1, 1}}));

    o.Copies = 3;
    o.Collate = false;
    EXPECT_EQ(frxPrintSequence(o, 2), (std::vector<TfrxPrintStep>{{0, 1, 3}, {1, 1, 3}}));

    // Collated two-sided copies of three pages: each copy after the first starts on a new sheet.
    o.Copies = 3;
    o.Collate = true;
    o.Duplex = TfrxDuplexMode::dmVertical;
    EXPECT_EQ(Pages(frxPrintSequence(o, 3)), (std::vector<int>{0, 1, 2, -1, 0, 1, 2, -1, 0, 1, 2, -1}));
    EXPECT_EQ(frxPrintSequence(o, 3)[3], (TfrxPrintStep{-1, 1, 1}));
    EXPECT_EQ(Pages(frxPrintSequence(o, 4)), (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}));
    // The pages' own modes, when nothing overrides them; simplex pages need no empty side.
    o.Duplex = TfrxDuplexMode::dmNone;
    o.Copies = 2;
    const std::vector<TfrxDuplexMode> own = {TfrxDuplexMode::dmHorizontal, TfrxDuplexMode::dmHorizontal,
                                             TfrxDuplexMode::dmHorizontal};
    EXPECT_EQ(Pages(frxPrintSequence(o, 3, own)), (std::vector<int>{0, 1, 2, -1, 0, 1, 2, -1}));
    EXPECT_EQ(Pages(frxPrintSequence(o, 3)), (std::vector<int>{0, 1, 2, 0, 1, 2}));
    // A change of mode starts the count of sides afresh.
    const std::vector<TfrxDuplexMode> mixed = {TfrxDuplexMode::dmVertical, TfrxDuplexMode::dmSimplex,
                                               TfrxDuplexMode::dmVertical};
    EXPECT_EQ(Pages(frxPrintSequence(o, 3, mixed)), (std::vector<int>{0, 1, 2, -1, 0, 1, 2, -1}));
    // Split sheets are one-sided.
    o.PrintMode = TfrxPrintMode::pmSplit;
    EXPECT_EQ(Pages(frxPrintSequence(o, 3, own)), (std::vector<int>{0, 1, 2, 0, 1, 2}));
}

TEST(PrintModes, ScaleStretchesEachDirection)
{
    const TfrxScale a4OnA3 = frxScaleToSheet(297, 420, 210, 297);
    EXPECT_NEAR(a4OnA3.X, 1.414, 0.001);
    EXPECT_NEAR(a4OnA3.Y, 1.414, 0.001);
    EXPECT_DOUBLE_EQ(a4OnA3.PrintScale, std::min(a4OnA3.X, a4OnA3.Y));
    const TfrxScale wide = frxScaleToSheet(210, 297, 420, 297);
    EXPECT_DOUBLE_EQ(wide.X, 0.5);
    EXPECT_DOUBLE_EQ(wide.Y, 1);
    EXPECT_DOUBLE_EQ(wide.PrintScale, 0.5);
    EXPECT_THROW(frxScaleToSheet(210, 297, 0, 297), EPrintLayout);
}

TEST(PrintModes, SplitTakesTheFewestSheets)
{
    const TfrxMargins none;
    const TfrxMargins printer{6, 13, 6, 13};
    struct Case {
        const char* name;
        double sheetW, sheetH, pageW, pageH, gap;
        TfrxMargins margins;
        TfrxSplitLayout want;
    } cases[] = {
        {"A3 on A4, no margins", 210, 297, 297, 420, 0, none, {1, 2, true, 297, 210}},
        // Turned, two pieces of 198 mm printable less the gap do not reach 420 mm: three do.
        {"A3 on A4", 210, 297, 297, 420, 3, printer, {1, 3, true, 297 - 26 - 3, 210 - 12 - 3}},
        {"A4 on A4", 210, 297, 210, 297, 3, printer, {1, 1, false, 210 - 12 - 3, 297 - 26 - 3}},
        {"A2 on A4", 210, 297, 420, 594, 3, printer, {2, 3, true, 297 - 26 - 3, 210 - 12 - 3}},
        {"strip 9 mm over three sheets", 210, 297, 200, 900, 0, none, {1, 3, false, 210, 297}},
        {"strip 12 mm over three sheets", 210, 297, 200, 903, 0, none, {1, 4, false, 210, 297}},
    };
    for (const Case& c : cases) {
        const TfrxSplitLayout got = frxSplitLayout(c.sheetW, c.sheetH, c.pageW, c.pageH, c.gap, c.margins);
        EXPECT_EQ(got, c.want) << c.name << ": " << got.Across << "x" << got.Down << (got.Landscape ? " L " : " P ")
                               << got.StepX << " " << got.StepY;
    }
    // A sheet no larger than gap and margins is refused, not divided by.
    EXPECT_THROW(frxSplitLayout(20, 20, 297, 420, 10, {5, 5, 5, 5}), EPrintLayout);
    EXPECT_THROW(frxSplitLayout(0, 0, 297, 420, 3, none), EPrintLayout);
    try {
        frxSplitLayout(20, 297, 297, 420, 10, {5, 5, 5, 5});
        ADD_FAILURE();
    } catch (const EPrintLayout& e) {
        EXPECT_STREQ(e.what(), kSheetTooSmall);
    }
}

TEST(PrintModes, JoinPutsAsManyWholePagesAsFit)
{
    struct Case {
        const char* name;
        double sheetW, sheetH, pageW, pageH;
        TfrxJoinLayout want;
    } cases[] = {
        {"A5 on A4", 210, 297, 148, 210, {2, 1, true}},
        {"A6 on A4", 210, 297, 105, 148, {2, 2, false}},
        {"A4 on A4", 210, 297, 210, 297, {1, 1, false}},
        {"A4 on A3", 297, 420, 210, 297, {2, 1, true}},
        {"square 150 on A4", 210, 297, 150, 150, {1, 2, false}},
        {"bigger than the sheet", 210, 297, 300, 400, {1, 1, false}},
    };
    for (const Case& c : cases) {
        const TfrxJoinLayout got = frxJoinLayout(c.sheetW, c.sheetH, c.pageW, c.pageH);
        EXPECT_EQ(got, c.want) << c.name << ": " << got.Across << "x" << got.Down << (got.Landscape ? " L" : " P");
    }
    EXPECT_THROW(frxJoinLayout(210, 297, 0, 100), EPrintLayout);
}

TEST(PrintModes, JoinedSheetsWithCopies)
{
    using Sheets = std::vector<std::vector<TfrxJoinCell>>;
    TfrxPrintOptionValues o;
    o.Copies = 2;
    o.Collate = false;
    EXPECT_EQ(frxJoinSheets(o, 1, 2), (Sheets{{{0, 1}, {0, 2}}}));
    o.Collate = true;
    EXPECT_EQ(frxJoinSheets(o, 1, 2), (Sheets{{{0, 1}}, {{0, 2}}}));
    EXPECT_EQ(frxJoinSheets(o, 3, 2), (Sheets{{{0, 1}, {1, 1}}, {{2, 1}}, {{0, 2}, {1, 2}}, {{2, 2}}}));
    o.Collate = false;
    o.Copies = 3;
    EXPECT_EQ(frxJoinSheets(o, 2, 4), (Sheets{{{0, 1}, {0, 2}, {0, 3}, {1, 1}}, {{1, 2}, {1, 3}}}));
    // The range picks the pages; odd/even and order do not apply.
    o.Copies = 1;
    o.PageNumbers = "3,9,1";
    o.Reverse = true;
    o.PrintPages = TfrxPrintPages::ppEven;
    EXPECT_EQ(frxJoinSheets(o, 3, 4), (Sheets{{{2, 1}, {0, 1}}}));
    EXPECT_TRUE(frxJoinSheets(o, 0, 4).empty());
}
