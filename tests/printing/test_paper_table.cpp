// The paper table: codes, names, sizes, lookups by size and the link to QPageSize.
#include <gtest/gtest.h>

#include <set>

#include "platform/printing/paper.h"

using namespace plat;

TEST(PaperTable, SixtySixRowsInCodeOrderWithoutFortyEightAndFortyNine)
{
    const auto table = PaperTable();
    ASSERT_EQ(table.size(), 66u);
    int previous = 0;
    for (const TPaperInfo& p : table) {
        EXPECT_GT(p.Code, previous);
        EXPECT_NE(p.Code, 48);
        EXPECT_NE(p.Code, 49);
        EXPECT_GT(p.Width, 0);
        EXPECT_GT(p.Height, 0);
        previous = p.Code;
    }
    EXPECT_EQ(table.front().Code, 1);
    EXPECT_EQ(table.back().Code, 68);
}

TEST(PaperTable, RowsAsTheSystemShowsThem)
{
    struct Case {
        int code, width, height;
        const char* name;
    };
    const Case cases[] = {
        {1, 2159, 2794, "Letter, 8 1/2 x 11\""},
        {4, 4318, 2794, "Ledger, 17 x 11\""},
        {9, 2100, 2970, "A4 210 x 297 мм"},
        {20, 1048, 2413, "#10 Envelope, 4 1/8  x 9 1/2\""},
        {29, 3240, 4580, "C3 Envelope,  324 x 458 мм"},
        {35, 1760, 1250, "B6 Envelope,  176 x 125 мм"},
        {47, 2200, 2200, "Envelope Invite 220 x 220 мм"},
        {50, 2355, 3048, "Letter Extra 9 \\ 275 x 12\""},
        {56, 2355, 3048, "Letter Extra Transverse 9\\275 x 12\""},
        {68, 3220, 4450, "A3 Extra Transverse 322 x 445 мм"},
    };
    for (const Case& c : cases) {
        const TPaperInfo* p = FindPaperByCode(c.code);
        ASSERT_NE(p, nullptr) << c.code;
        EXPECT_EQ(p->Width, c.width) << c.code;
        EXPECT_EQ(p->Height, c.height) << c.code;
        EXPECT_STREQ(p->Name, c.name) << c.code;
    }
    for (int code : {0, 48, 49, 69, 256, -1})
        EXPECT_EQ(FindPaperByCode(code), nullptr) << code;
}

TEST(PaperTable, DimensionsInMillimetres)
{
    EXPECT_EQ(PaperDimensionsMM(9), QSizeF(210, 297));
    EXPECT_EQ(PaperDimensionsMM(1), QSizeF(215.9, 279.4));
    EXPECT_EQ(PaperDimensionsMM(35), QSizeF(176, 125));
    EXPECT_FALSE(PaperDimensionsMM(48));
    EXPECT_FALSE(PaperDimensionsMM(kPaperCustom));
}

TEST(PaperTable, RoundingToMillimetresTakesHalvesToEven)
{
    const std::pair<int, int> cases[] = {{2099, 210}, {2094, 209}, {2105, 210}, {2115, 212},
                                         {2106, 211}, {0, 0}, {5, 0}, {15, 2}};
    for (auto [tenths, mm] : cases)
        EXPECT_EQ(RoundTenthsToMM(tenths), mm) << tenths;
}

TEST(PaperTable, FindBySizeExactRoundedAndTurned)
{
    using M = TPaperMatch;
    EXPECT_EQ(FindPaperBySize(2100, 2970, false), (M{9, false}));
    EXPECT_EQ(FindPaperBySize(2099, 2969, true), (M{9, false}));
    EXPECT_FALSE(FindPaperBySize(2099, 2969, false));
    EXPECT_EQ(FindPaperBySize(2970, 2100, true), (M{9, true}));    // A3 comes first, but not by size
    EXPECT_EQ(FindPaperBySize(2794, 2159, false), (M{1, true}));   // Letter turned, before Ledger
    EXPECT_EQ(FindPaperBySize(4318, 2794, false), (M{3, true}));   // Tabloid turned, before Ledger
    EXPECT_FALSE(FindPaperBySize(1000, 1000, true));
    // A printer's own list: A3 before A4.
    const TPaperInfo printer[] = {{8, 2970, 4200, ""}, {9, 2100, 2970, ""}};
    EXPECT_EQ(FindPaperBySize(printer, 2970, 2100, true), (M{9, true}));
    EXPECT_EQ(FindPaperBySize(printer, 4201, 2969, true), (M{8, true}));
}

TEST(PaperTable, CodesToAndFromQPageSize)
{
    EXPECT_EQ(PaperToPageSize(9).id(), QPageSize::A4);
    EXPECT_EQ(PaperToPageSize(8).id(), QPageSize::A3);
    EXPECT_EQ(PaperToPageSize(1).id(), QPageSize::Letter);
    EXPECT_FALSE(PaperToPageSize(48).isValid());
    EXPECT_EQ(PaperCodeOf(QPageSize(QPageSize::A4)), 9);
    EXPECT_EQ(PaperCodeOf(QPageSize(QPageSize::A5)), 11);
    EXPECT_EQ(PaperCodeOf(QPageSize(QSizeF(210, 297), QPageSize::Millimeter)), 9);
    EXPECT_EQ(PaperCodeOf(QPageSize(QSizeF(100, 100), QPageSize::Millimeter)), kPaperCustom);
    for (const TPaperInfo& p : PaperTable()) {
        const QPageSize page = PaperToPageSize(p.Code);
        ASSERT_TRUE(page.isValid()) << p.Code;
        const QSizeF mm = page.size(QPageSize::Millimeter);
        EXPECT_NEAR(mm.width(), p.Width / 10.0, 0.5) << p.Code;
        EXPECT_NEAR(mm.height(), p.Height / 10.0, 0.5) << p.Code;
        // Back to a code of the same size (several codes share one).
        const TPaperInfo* back = FindPaperByCode(PaperCodeOf(page));
        ASSERT_NE(back, nullptr) << p.Code;
        EXPECT_EQ(RoundTenthsToMM(back->Width), RoundTenthsToMM(p.Width)) << p.Code;
        EXPECT_EQ(RoundTenthsToMM(back->Height), RoundTenthsToMM(p.Height)) << p.Code;
    }
}

TEST(PaperTable, NamedPapersAreRowsOfTheTable)
{
    const std::pair<TPaperSize, int> cases[] = {{TPaperSize::psA4, 9}, {TPaperSize::psA3, 8}, {TPaperSize::psA5, 11},
                                                {TPaperSize::psLetter, 1}, {TPaperSize::psLegal, 5}};
    for (auto [paper, code] : cases) {
        EXPECT_EQ(PaperCode(paper), code);
        EXPECT_EQ(PaperSizeMM(paper), *PaperDimensionsMM(code));
        EXPECT_EQ(PaperCodeOf(ToQPageSize(paper)), code);
    }
}
