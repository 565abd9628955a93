#include <gtest/gtest.h>

#include "auxreport/preview/xls/workbook.h"
#include "platform/rtl/exceptions.h"

using namespace vte;
using plat::Variant;

namespace {

std::vector<TvteXLSRect> Places(const TvteXLSWorksheet& s)
{
    std::vector<TvteXLSRect> out;
    for (int i = 0; i < s.RangesCount(); ++i)
        out.push_back(s.GetRangeByIndex(i).Place());
    return out;
}

} // namespace

TEST(XlsWorkbook, SameRectangleGivesSameRange)
{
    TvteXLSWorkbook wb;
    TvteXLSWorksheet& s = wb.AddSheet();
    TvteXLSRange& a = s.GetRange(1, 2, 3, 4);
    s.GetRange(0, 0, 0, 0);
    TvteXLSRange& b = s.GetRange(1, 2, 3, 4);
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(s.RangesCount(), 2);
    EXPECT_EQ(s.MaxRangeHeight(), 3);
}

TEST(XlsWorkbook, OverlappingRectangleReplacesAndRecomputesHeight)
{
    TvteXLSWorkbook wb;
    TvteXLSWorksheet& s = wb.AddSheet();
    s.GetRange(0, 0, 0, 4);  // five rows high
    s.GetRange(2, 1, 2, 1);
    s.GetRange(5, 3, 5, 3);
    s.GetRange(0, 6, 0, 6);
    EXPECT_EQ(s.MaxRangeHeight(), 5);
    // Overlaps the tall range and the one at (2,1), not the others.
    s.GetRange(0, 1, 3, 2);
    const std::vector<TvteXLSRect> expected = {{0, 1, 3, 2}, {5, 3, 5, 3}, {0, 6, 0, 6}};
    EXPECT_EQ(Places(s), expected);
    EXPECT_EQ(s.MaxRangeHeight(), 2);
}

TEST(XlsWorkbook, RangesStayOrderedByTopAndEqualTopsKeepTheirOrder)
{
    TvteXLSWorkbook wb;
    TvteXLSWorksheet& s = wb.AddSheet();
    s.GetRange(0, 5, 0, 5);
    s.GetRange(1, 2, 1, 2);
    s.GetRange(2, 2, 2, 2);
    s.GetRange(3, 0, 3, 0);
    s.GetRange(4, 2, 4, 2);
    const std::vector<TvteXLSRect> expected = {
        {3, 0, 3, 0}, {1, 2, 1, 2}, {2, 2, 2, 2}, {4, 2, 4, 2}, {0, 5, 0, 5}};
    EXPECT_EQ(Places(s), expected);
}

TEST(XlsWorkbook, LookupWindowFindsTallRangeAbove)
{
    TvteXLSWorkbook wb;
    TvteXLSWorksheet& s = wb.AddSheet();
    s.GetRange(0, 0, 0, 9); // rows 0..9
    for (int r = 0; r < 20; ++r)
        s.GetRange(1, r, 1, r);
    s.GetRange(0, 8, 0, 8); // reaches into the tall range: it goes
    EXPECT_EQ(s.RangesCount(), 21);
    EXPECT_EQ(s.GetRangeByIndex(0).Place(), (TvteXLSRect{1, 0, 1, 0}));
    EXPECT_EQ(s.MaxRangeHeight(), 1);
}

TEST(XlsWorkbook, DimensionsWidenWithRangesRowsAndColumns)
{
    TvteXLSWorkbook wb;
    TvteXLSWorksheet& s = wb.AddSheet();
    EXPECT_EQ(s.Dimensions(), (TvteXLSRect{-1, -1, -1, -1}));
    EXPECT_FALSE(s.HasDimensions());
    s.GetCol(4);
    EXPECT_EQ(s.Dimensions(), (TvteXLSRect{4, -1, 4, -1}));
    s.GetRange(1, 2, 2, 3);
    s.GetRow(7);
    EXPECT_EQ(s.Dimensions(), (TvteXLSRect{1, 2, 4, 7}));
}

TEST(XlsWorkbook, NamesAndTitlesAreCutThenTrimmed)
{
    TvteXLSWorkbook wb;
    EXPECT_EQ(wb.Title(), "ZOvadad");
    wb.SetTitle(std::string(80, 'x'));
    EXPECT_EQ(wb.Title(), std::string(66, 'x'));
    wb.SetTitle(std::string(65, ' ') + "ab");
    EXPECT_EQ(wb.Title(), "a");
    std::string polish;
    for (int i = 0; i < 40; ++i) polish += "ż";
    TvteXLSWorksheet& s = wb.AddSheet();
    s.SetName(polish);
    EXPECT_EQ(s.Name().size(), 31u * 2);
    s.SetName("  Dane  ");
    EXPECT_EQ(s.Name(), "Dane");
}

TEST(XlsWorkbook, DefaultSheetNamesSkipTakenOnesIgnoringCase)
{
    TvteXLSWorkbook wb;
    wb.AddSheet().SetName("sheet2");
    TvteXLSWorksheet& second = wb.AddSheet();
    EXPECT_EQ(second.Name(), "Sheet3");
    EXPECT_EQ(second.GetIndexInWorkbook(), 1);
    EXPECT_EQ(wb.IndexOfSheet("Sheet3"), 1);
    EXPECT_EQ(wb.IndexOfSheet("sheet3"), -1);
    EXPECT_THROW(wb.GetSheet(2), plat::EListError);
    TvteXLSWorksheet loose(nullptr);
    EXPECT_EQ(loose.GetIndexInWorkbook(), -1);
}

TEST(XlsWorkbook, ValuesAndTheirCellTypes)
{
    TvteXLSWorkbook wb;
    TvteXLSRange& r = wb.AddSheet().GetRange(0, 0, 0, 0);
    EXPECT_EQ(r.GetCellDataType(), TvteXLSCellDataType::String);
    r.SetValue(Variant("a\r\nb\rc"));
    EXPECT_EQ(r.Value().AsString(), "a\nb\rc");
    r.SetValue(Variant(2.5));
    EXPECT_EQ(r.GetCellDataType(), TvteXLSCellDataType::Number);
    r.SetValue(Variant(7));
    EXPECT_EQ(r.GetCellDataType(), TvteXLSCellDataType::Number);
    r.SetValue(Variant(70000000000LL)); // every integer type is a number
    EXPECT_EQ(r.GetCellDataType(), TvteXLSCellDataType::Number);
    r.SetValue(plat::VarFromDateTime(45000.0));
    EXPECT_EQ(r.Value().VarType(), plat::varDate);
    EXPECT_EQ(r.GetCellDataType(), TvteXLSCellDataType::String);
    r.SetValue(Variant(true));
    EXPECT_EQ(r.GetCellDataType(), TvteXLSCellDataType::String);
    r.Formula = "1+2";
    EXPECT_EQ(r.GetCellDataType(), TvteXLSCellDataType::Formula);
    EXPECT_EQ(r.Font().Name(), "Arial");
    EXPECT_EQ(r.Font().Size(), 10);
    EXPECT_EQ(r.Font().Color(), plat::clBlack);
}

TEST(XlsWorkbook, ColumnAndRowSizes)
{
    TvteXLSWorkbook wb;
    TvteXLSWorksheet& s = wb.AddSheet();
    TvteXLSCol& c = s.GetCol(0);
    EXPECT_EQ(c.Width(), 2048);
    c.SetWidth(70000);
    EXPECT_EQ(c.Width(), 65280);
    c.SetWidth(-5);
    EXPECT_EQ(c.Width(), 0);
    ASSERT_GT(vteScreenCharWidth(), 3);
    c.SetWidthPx(10 * vteScreenCharWidth());
    EXPECT_EQ(c.Width(), 2560);
    EXPECT_EQ(c.GetWidthPx(), 10 * vteScreenCharWidth());
    TvteXLSRow& r = s.GetRow(3);
    EXPECT_EQ(r.Height, 255);
    r.SetHeightPx(20);
    EXPECT_EQ(r.Height, 300);
    EXPECT_EQ(r.GetHeightPx(), 20);
    EXPECT_EQ(s.DefaultRowHeightPx(), 17);
    EXPECT_EQ(s.DefaultColWidthPx(), 9 * vteScreenCharWidth());
    EXPECT_EQ(&s.GetRow(3), &r);
    EXPECT_EQ(s.RowsCount(), 1);
}

TEST(XlsWorkbook, PageBreaksOnceEach)
{
    TvteXLSWorkbook wb;
    TvteXLSWorksheet& s = wb.AddSheet();
    s.AddPageBreak(10);
    s.AddPageBreak(5);
    s.AddPageBreak(10);
    ASSERT_EQ(s.PageBreaksCount(), 2);
    EXPECT_EQ(s.GetPageBreak(0), 10);
    EXPECT_EQ(s.GetPageBreak(1), 5);
}

TEST(XlsWorkbook, ImagesOwnACopyOnlyWhenAsked)
{
    TvteXLSWorkbook wb;
    TvteXLSWorksheet& s = wb.AddSheet();
    plat::TBitmap bmp(4, 3);
    TvteImage& kept = s.AddImage(0, 0, 2, 2, &bmp, false);
    TvteImage& owned = s.AddImage(1, 1, 3, 3, &bmp, true);
    EXPECT_EQ(kept.Picture(), &bmp);
    EXPECT_NE(owned.Picture(), &bmp);
    EXPECT_TRUE(owned.OwnsPicture());
    EXPECT_EQ(owned.Picture()->Width(), 4);
    EXPECT_EQ(owned.Render().size(), QSize(4, 3));
    EXPECT_EQ(kept.BorderColor, plat::clWhite);
}
