// The spreadsheet export filters over prepared pages: the grid made from object edges, sheets
// per page geometry, the pages chosen, values read in the register's formats, object kinds,
// progress and cancel, and files that stay whole when an export fails.
#include <gtest/gtest.h>

#include <QTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "auxreport/core/banded/image.h"
#include "auxreport/core/banded/rich.h"
#include "auxreport/core/banded/shape.h"
#include "auxreport/core/forms/progress_form.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/preview/xls/export_filters.h"
#include "auxreport/preview/xls/workbook.h"
#include "inventory_fixture.h"
#include "platform/graphics/bitmap.h"
#include "platform/gui/desktop_open.h"
#include "platform/rtl/exceptions.h"
#include "support/temp_dir.h"
#include "xls_fixture.h"

using namespace auxreport;
using namespace exporttest;
using namespace vte;

namespace {

class ExportFilterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prInitSpreadsheetExport();
        plat::ApplyForcedFormatSettings();
        prSetIniFileName(dir.file("pr.ini"));
        report.SetScreenPixelsPerInch(96, 96);
        report.SetExportOptions({});
        plat::SetOpenFileHook([this](const std::string& name) { opened.push_back(name); });
    }
    void TearDown() override
    {
        plat::SetOpenFileHook(nullptr);
        plat::ResetFormatSettings();
    }

    void Build()
    {
        workbook.Clear();
        TprvteExportFilter::BuildWorkbook(report, workbook);
    }
    // "left,top,right,bottom" of every range of a sheet, in the sheet's order.
    std::vector<std::string> Places(int sheet = 0) const
    {
        std::vector<std::string> out;
        const TvteXLSWorksheet& s = workbook.GetSheet(sheet);
        for (int i = 0; i < s.RangesCount(); ++i) {
            const TvteXLSRect& p = s.GetRangeByIndex(i).Place();
            out.push_back(plat::Format("%d,%d,%d,%d", {p.Left, p.Top, p.Right, p.Bottom}));
        }
        return out;
    }
    const TvteXLSRange& Range(int index, int sheet = 0) const { return workbook.GetSheet(sheet).GetRangeByIndex(index); }
    std::vector<int32_t> Breaks(int sheet = 0) const
    {
        std::vector<int32_t> out;
        for (int i = 0; i < workbook.GetSheet(sheet).PageBreaksCount(); ++i)
            out.push_back(workbook.GetSheet(sheet).GetPageBreak(i));
        return out;
    }
    // Pages of two rows of text each ("<page>a", "<page>b").
    void AddTextPages(int count, int width = 2100, double margins = 10)
    {
        for (int i = 0; i < count; ++i) {
            TprEndPage& page = AddEndPage(report, width, 2970, margins);
            const std::string n = std::to_string(report.GetEndPagesCount());
            AddMemo(page, 0, 0, 200, 20, n + "a");
            AddMemo(page, 0, 20, 200, 40, n + "b");
        }
    }

    testsupport::TempDir dir;
    TprReport report;
    TvteXLSWorkbook workbook;
    std::vector<std::string> opened;
};

std::string Message(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(none)";
}

} // namespace

TEST_F(ExportFilterTest, EdgesWithinThePrecisionShareABoundaryAndTheFirstOneFoundWins)
{
    TprEndPage& page = AddEndPage(report);
    AddMemo(page, 10, 10, 100, 30, "a");
    AddMemo(page, 13, 30, 100, 50, "b"); // 3 pixels from a's left edge
    AddMemo(page, 17, 50, 100, 70, "c"); // 4 from b's, 7 from the boundary b joined
    report.ExportPrecision = 5;
    Build();
    EXPECT_EQ(Places(), (std::vector<std::string>{"0,0,1,0", "0,1,1,1", "1,2,1,2"}));
    TvteXLSCol seven(0);
    seven.SetWidthPx(7);
    ASSERT_NE(workbook.GetSheet(0).FindCol(0), nullptr);
    EXPECT_EQ(workbook.GetSheet(0).FindCol(0)->Width(), seven.Width());
    report.ExportPrecision = 1;
    Build();
    EXPECT_EQ(Places(), (std::vector<std::string>{"0,0,2,0", "1,1,2,1", "2,2,2,2"}));
    EXPECT_EQ(workbook.GetSheet(0).GetRow(1).GetHeightPx(), 20);
}

TEST_F(ExportFilterTest, PagesOfOneGeometryShareASheetWithPageBreaks)
{
    AddTextPages(3);
    AddTextPages(1, 2100, 5); // other margins: a sheet of its own
    AddTextPages(1);          // the first geometry again, after another: a third sheet
    report.GetEndPage(3)->PageInfo().SetOrientation(TprPrinterOrientation::poLandscape);
    report.GetEndPage(3)->PageInfo().SetPaperSize(-1);
    Build();
    ASSERT_EQ(workbook.SheetsCount(), 3);
    EXPECT_EQ(Places(0), (std::vector<std::string>{"0,0,0,0", "0,1,0,1", "0,2,0,2", "0,3,0,3", "0,4,0,4", "0,5,0,5"}));
    EXPECT_EQ(Range(2).Value().AsString(), "2a");
    EXPECT_EQ(Breaks(0), (std::vector<int32_t>{2, 4}));
    EXPECT_EQ(workbook.GetSheet(0).RowsCount(), 6);
    EXPECT_EQ(Breaks(1), std::vector<int32_t>{});
    EXPECT_EQ(Range(0, 2).Value().AsString(), "5a");

    const TvteXLSPageSetup& first = workbook.GetSheet(0).PageSetup;
    EXPECT_EQ(first.PaperSize, 9);
    EXPECT_EQ(first.Orientation, 0);
    for (double margin : {first.LeftMargin, first.RightMargin, first.TopMargin, first.BottomMargin,
                          first.HeaderMargin, first.FooterMargin})
        EXPECT_EQ(margin, 0);
    EXPECT_EQ(workbook.GetSheet(1).PageSetup.Orientation, 1);
    EXPECT_EQ(workbook.GetSheet(1).PageSetup.PaperSize, 0); // a paper of its own size: the printer's
}

TEST_F(ExportFilterTest, APageWithoutObjectsTakesNoRowsAndMovesNothing)
{
    AddTextPages(1);
    AddEndPage(report);
    AddTextPages(1);
    Build();
    ASSERT_EQ(workbook.SheetsCount(), 1);
    EXPECT_EQ(Places(), (std::vector<std::string>{"0,0,0,0", "0,1,0,1", "0,2,0,2", "0,3,0,3"}));
    EXPECT_EQ(Range(2).Value().AsString(), "3a");
    EXPECT_EQ(Breaks(), std::vector<int32_t>{2});
}

TEST_F(ExportFilterTest, ChosenPagesAndTheProgressTheyShow)
{
    AddTextPages(5);
    report.ExportPagesMode = TprCustomReport::ppmPagesRange;
    report.ExportFromPage = 2;
    report.ExportToPage = 3;
    report.ExportFileName = "raport.xls";
    report.SetExportOptions(TprCustomReport::preoShowProgress);
    int maximum = -1;
    std::string caption, text;
    QTimer::singleShot(0, [&] {
        maximum = report.ProgressForm()->ProgressBar1()->maximum();
        caption = report.ProgressForm()->Caption();
        text = report.ProgressForm()->STDesc()->text().toStdString();
    });
    Build();
    EXPECT_EQ(maximum, 2);
    EXPECT_EQ(caption, "Export report to file [raport.xls]");
    EXPECT_EQ(text, "Page 2 of 5");
    EXPECT_EQ(report.ProgressForm(), nullptr);
    ASSERT_EQ(workbook.SheetsCount(), 1);
    EXPECT_EQ(Range(0).Value().AsString(), "2a");
    EXPECT_EQ(Range(3).Value().AsString(), "3b");
    EXPECT_EQ(workbook.GetSheet(0).RangesCount(), 4);

    // A list; pages 1 and 4 are apart but of one geometry, so one sheet.
    report.ExportPagesMode = TprCustomReport::ppmPagesList;
    report.ExportPages = "4,1";
    Build();
    ASSERT_EQ(workbook.SheetsCount(), 1);
    EXPECT_EQ(Range(0).Value().AsString(), "1a");
    EXPECT_EQ(Range(2).Value().AsString(), "4a");

    report.ExportPagesMode = TprCustomReport::ppmSelection;
    Build();
    EXPECT_EQ(workbook.SheetsCount(), 0);
}

TEST_F(ExportFilterTest, TextsReadAsTheRegisterWritesNumbers)
{
    struct Case {
        const char* text;
        bool asStrings;
        plat::Variant value;
        const char* format;
    };
    const Case cases[] = {
        {"1 234", false, plat::Variant(1234), "#,##0"},
        {"12,50", false, plat::Variant(12.5), ""},
        {"12,50 zł", false, plat::Variant(12.5), "#,##0.00;-#,##0.00"},
        {"-1 234 567,25 zł", false, plat::Variant(-1234567.25), "#,##0.00;-#,##0.00"},
        {"0,5", false, plat::Variant(0.5), ""},
        {"-7", false, plat::Variant(-7), ""},
        {"3000000000", false, plat::Variant(3000000000.0), ""},
        {"A-12", false, plat::Variant("A-12"), ""},
        {"1234", true, plat::Variant("1234"), ""},
        {"a\r\nb", false, plat::Variant("a\nb"), ""},
        // Texts a number would be written otherwise stay as they are.
        {"007", false, plat::Variant("007"), ""},
        {"x10", false, plat::Variant("x10"), ""},
        {"$1F", false, plat::Variant("$1F"), ""},
        {"1e5", false, plat::Variant("1e5"), ""},
        {"12 50", false, plat::Variant("12 50"), ""},
        {"1234567890123456", false, plat::Variant("1234567890123456"), ""},
        {"12,", false, plat::Variant("12,"), ""},
        {"zł", false, plat::Variant("zł"), ""},
        {"", false, plat::Variant(""), ""},
    };
    for (const Case& c : cases) {
        const TprExportValue v = prExportTextValue(c.text, c.asStrings);
        EXPECT_EQ(v.Value.VarType(), c.value.VarType()) << c.text;
        EXPECT_TRUE(v.Value == c.value) << c.text << " gives " << v.Value.AsString();
        EXPECT_EQ(v.Format, c.format) << c.text;
    }
}

TEST_F(ExportFilterTest, MemosCarryTheirLookIntoTheirRanges)
{
    TprEndPage& page = AddEndPage(report);
    TprMemoObjRecVersion& lines = AddMemo(page, 0, 0, 100, 40, "pierwsza\r\ndruga");
    lines.FillColor = static_cast<int>(plat::clWhite);
    lines.hAlign = TprMemoObjRecVersion::prhJustify;
    TprMemoObjRecVersion& framed = AddMemo(page, 100, 0, 200, 40, "Zażółć");
    framed.FillColor = static_cast<int>(plat::clSilver);
    framed.hAlign = TprMemoObjRecVersion::prhRight;
    framed.vAlign = TprMemoObjRecVersion::prvCenter;
    framed.Rotate90 = true;
    framed.Font().SetStyle(plat::fsBold);
    framed.Font().SetSize(12);
    const std::pair<plat::gfx::TPenStyle, TvteXLSLineStyle> styles[] = {
        {plat::gfx::psDash, TvteXLSLineStyle::Dashed},
        {plat::gfx::psDot, TvteXLSLineStyle::Dotted},
        {plat::gfx::psDashDotDot, TvteXLSLineStyle::DashDotDot},
        {plat::gfx::psClear, TvteXLSLineStyle::None},
    };
    TprFrameLineData* lineOf[] = {&framed.lBorder, &framed.tBorder, &framed.rBorder, &framed.bBorder};
    for (size_t i = 0; i < 4; ++i) {
        lineOf[i]->Show = true;
        lineOf[i]->Style = styles[i].first;
        lineOf[i]->Color = static_cast<int>(plat::clRed);
    }
    framed.bBorder.Show = false; // not shown: no line whatever its style
    framed.bBorder.Style = plat::gfx::psSolid;
    Build();

    const TvteXLSRange& a = Range(0);
    EXPECT_EQ(a.Value().AsString(), "pierwsza\ndruga");
    EXPECT_TRUE(a.WrapText);
    EXPECT_EQ(a.FillPattern, TvteXLSFillPattern::None);
    EXPECT_EQ(a.HorizontalAlignment, TvteXLSHorizontalAlignment::Left);
    EXPECT_EQ(a.VerticalAlignment, TvteXLSVerticalAlignment::Top);
    EXPECT_EQ(a.Rotation, 0);
    const TvteXLSRange& b = Range(1);
    EXPECT_FALSE(b.WrapText);
    EXPECT_EQ(b.FillPattern, TvteXLSFillPattern::Solid);
    EXPECT_EQ(b.ForegroundFillPatternColor, plat::clSilver);
    EXPECT_EQ(b.HorizontalAlignment, TvteXLSHorizontalAlignment::Right);
    EXPECT_EQ(b.VerticalAlignment, TvteXLSVerticalAlignment::Center);
    EXPECT_EQ(b.Rotation, 90);
    EXPECT_TRUE(b.Font().Style().testFlag(plat::fsBold));
    EXPECT_EQ(b.Font().Size(), 12);
    EXPECT_EQ(b.Borders[TvteXLSBorderType::EdgeLeft].LineStyle, TvteXLSLineStyle::Dashed);
    EXPECT_EQ(b.Borders[TvteXLSBorderType::EdgeLeft].Color, plat::clRed);
    EXPECT_EQ(b.Borders[TvteXLSBorderType::EdgeTop].LineStyle, TvteXLSLineStyle::Dotted);
    EXPECT_EQ(b.Borders[TvteXLSBorderType::EdgeRight].LineStyle, TvteXLSLineStyle::DashDotDot);
    EXPECT_EQ(b.Borders[TvteXLSBorderType::EdgeBottom].LineStyle, TvteXLSLineStyle::None);
}

TEST_F(ExportFilterTest, OtherKindsOfObjects)
{
    TprEndPage& page = AddEndPage(report);
    AddMemo(page, 0, 0, 100, 20, "1");
    AddMemo(page, 100, 0, 200, 20, "2");
    // A box drawn over both takes their place: one empty merged range.
    AddObject<TprShapeObjRecVersion>(page, 0, 0, 200, 20);
    // A line thinner than the precision covers no cell and removes nothing; its edge still
    // divides the rows.
    AddMemo(page, 0, 20, 100, 40, "kept");
    AddObject<TprShapeObjRecVersion>(page, 0, 30, 100, 30);
    auto& picture = AddObject<TprImageObjRecVersion>(page, 100, 20, 200, 60);
    picture.Picture.SetGraphic(std::make_unique<plat::TBitmap>(10, 10));
    AddObject<TprImageObjRecVersion>(page, 0, 60, 100, 80); // no picture
    auto& rich = AddObject<TprRichObjRecVersion>(page, 100, 60, 200, 80);
    rich.SetRichText("{\\rtf1 Ala {\\b ma}\\par kota\\par}");
    rich.tBorder.Show = true;
    Build();

    const TvteXLSWorksheet& sheet = workbook.GetSheet(0);
    ASSERT_EQ(Places(), (std::vector<std::string>{"0,0,1,0", "0,1,0,2", "1,1,1,3", "0,4,0,4", "1,4,1,4"}));
    EXPECT_TRUE(Range(0).Value().IsEmpty());
    EXPECT_EQ(Range(1).Value().AsString(), "kept");
    EXPECT_TRUE(Range(2).Value().IsEmpty());
    ASSERT_EQ(sheet.ImagesCount(), 1);
    const TvteImage& image = sheet.GetImage(0);
    EXPECT_EQ(image.Picture(), picture.Picture.Graphic()); // the prepared report's picture, not a copy
    EXPECT_FALSE(image.OwnsPicture());
    EXPECT_EQ((std::vector<int>{image.Left, image.Top, image.Right, image.Bottom}), (std::vector<int>{1, 1, 2, 4}));
    const TvteXLSRange& text = Range(4);
    EXPECT_EQ(text.Value().AsString(), "Ala ma\nkota");
    EXPECT_TRUE(text.WrapText);
    EXPECT_EQ(text.VerticalAlignment, TvteXLSVerticalAlignment::Top);
    EXPECT_EQ(text.Borders[TvteXLSBorderType::EdgeTop].LineStyle, TvteXLSLineStyle::Thin);
}

TEST_F(ExportFilterTest, APageThatWouldPassTheRowLimitStartsANewSheet)
{
    // Pages of 21,999 rows each: two fit in one sheet, the third does not.
    report.ExportPrecision = 0;
    for (int p = 0; p < 3; ++p) {
        TprEndPage& page = AddEndPage(report);
        for (int i = 0; i < 11000; ++i)
            AddObject<TprShapeObjRecVersion>(page, 0, 4 * i, 50, 4 * i + 2);
    }
    Build();
    ASSERT_EQ(workbook.SheetsCount(), 2);
    EXPECT_EQ(workbook.GetSheet(0).RowsCount(), 2 * 21999);
    EXPECT_EQ(Breaks(0), std::vector<int32_t>{21999});
    EXPECT_EQ(workbook.GetSheet(1).RowsCount(), 21999);
    EXPECT_EQ(workbook.GetSheet(1).GetRangeByIndex(0).Place().Top, 0);
}

TEST_F(ExportFilterTest, ExportWritesTheChosenFormatAndOpensItWhenAsked)
{
    std::vector<std::pair<std::string, std::string>> registered;
    for (int index : prExportFilterIndexes(&report)) {
        const TprExportFilterRegInfo& info = prExportFilterRegInfos()[static_cast<size_t>(index)];
        registered.emplace_back(info.ClassName, info.DefaultExtension + " " + info.Description);
    }
    EXPECT_EQ(registered, (std::vector<std::pair<std::string, std::string>>{
                              {"TprXLSExportFilter", "xls Excel workbook"}, {"TprHTMLExportFilter", "htm Web page"}}));

    AddTextPages(2);
    report.ExportFilter = "tprxlsexportfilter";
    report.ExportFileName = dir.file("lista.xls");
    report.SetExportOptions(TprCustomReport::preoShowAfterGenerate);
    report.ExportPreparedReport();
    EXPECT_EQ(xlstest::ReadFile(dir.file("lista.xls")).substr(0, 4), "\xD0\xCF\x11\xE0");
    EXPECT_EQ(opened, std::vector<std::string>{dir.file("lista.xls")});

    report.ExportFilter = "TprHTMLExportFilter";
    report.ExportFileName = dir.file("lista.htm");
    report.SetExportOptions({});
    report.ExportPreparedReport();
    EXPECT_TRUE(std::filesystem::exists(dir.file("lista_files/Sheet0.htm")));
    EXPECT_EQ(opened.size(), 1u);

    report.ExportFileName = "  ";
    EXPECT_EQ(Message([&] { report.ExportPreparedReport(); }), "Select file for export");
}

TEST_F(ExportFilterTest, ACancelledOrFailedExportLeavesTheOlderFile)
{
    AddTextPages(3);
    const std::string target = dir.file("stary.xls");
    {
        std::ofstream(target) << "older export";
    }
    report.ExportFilter = "TprXLSExportFilter";
    report.ExportFileName = target;
    report.SetExportOptions(TprCustomReport::preoShowProgress | TprCustomReport::preoShowAfterGenerate);
    QTimer::singleShot(0, [&] { report.ProgressForm()->bCancel()->click(); });
    EXPECT_EQ(Message([&] { report.ExportPreparedReport(); }), "Action terminated");
    EXPECT_EQ(report.ProgressForm(), nullptr);
    EXPECT_EQ(xlstest::ReadFile(target), "older export");

    // Too many columns for the format: refused before anything is written.
    TprEndPage& wide = AddEndPage(report);
    for (int i = 0; i < 300; ++i)
        AddMemo(wide, 10 * i, 0, 10 * i + 10, 20, "x");
    report.SetExportOptions(TprCustomReport::preoShowAfterGenerate);
    EXPECT_EQ(Message([&] { report.ExportPreparedReport(); }), "Sheet \"Sheet1\" has more than 256 columns");
    EXPECT_EQ(xlstest::ReadFile(target), "older export");
    EXPECT_TRUE(opened.empty());

    report.ExportPagesMode = TprCustomReport::ppmSelection;
    EXPECT_EQ(Message([&] { report.ExportPreparedReport(); }), "The workbook has no sheets");
    EXPECT_EQ(xlstest::ReadFile(target), "older export");
}
