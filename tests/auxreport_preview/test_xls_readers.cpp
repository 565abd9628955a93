// Workbooks built directly, read back by the programs people open them with: xlrd and
// LibreOffice headless (CSV for the values as shown, flat ODS for merges, weights, formulas
// and pictures).
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <map>

#include "support/office.h"
#include "auxreport/preview/xls/workbook.h"
#include "platform/graphics/bitmap.h"
#include "support/temp_dir.h"
#include "xls_fixture.h"

using namespace vte;
using namespace xlstest;
using plat::Variant;

namespace {

void BuildRich(TvteXLSWorkbook& wb)
{
    TvteXLSWorksheet& s = wb.AddSheet();
    s.SetName("Dane");
    TvteXLSRange& title = s.GetRange(0, 0, 2, 0);
    title.SetValue("Zażółć gęślą");
    title.Font().SetStyle(plat::fsBold);
    title.Font().SetSize(12);
    title.HorizontalAlignment = TvteXLSHorizontalAlignment::Center;
    TvteXLSRange& money = s.GetRange(0, 1, 0, 1);
    money.SetValue(1234.5);
    money.Format = "0.00";
    TvteXLSRange& share = s.GetRange(1, 1, 1, 1);
    share.SetValue(0.25);
    share.Format = "0.0%";
    s.GetRange(2, 1, 2, 1).SetValue(42);
    TvteXLSRange& lines = s.GetRange(0, 2, 0, 2);
    lines.SetValue("a\r\nb");
    lines.WrapText = true;
    TvteXLSRange& block = s.GetRange(1, 2, 2, 3);
    block.SetValue(7.75);
    block.Format = "#,##0.000";
    for (auto t : {TvteXLSBorderType::EdgeTop, TvteXLSBorderType::EdgeBottom, TvteXLSBorderType::EdgeLeft,
                   TvteXLSBorderType::EdgeRight})
        block.Borders[t] = {plat::clBlack, TvteXLSLineStyle::Thin};
    block.FillPattern = TvteXLSFillPattern::Solid;
    block.ForegroundFillPatternColor = plat::clYellow;
    s.GetCol(0).SetWidthPx(120);
    s.GetRow(0).SetHeightPx(30);
    s.AddPageBreak(2);
    TvteXLSWorksheet& second = wb.AddSheet();
    second.SetName("Druga");
    second.GetRange(0, 0, 0, 0).SetValue("x");
    second.GetRange(1, 1, 1, 1).SetValue(3);
}

// Formulas and what they come to.
const std::pair<const char*, const char*> kFormulas[] = {
    {"1+2*3", "7"},
    {"Sum(A3:B4;C5)", "20"},
    {"Sheet2!A1", "42"},
    {"(1+2)*3", "9"},
    {"2^3^2", "64"},
    {"-A3^2", "1"},
    {"If(A1>5;\"big\";\"small\")", "big"},
    {"Round(2,567;1)", "2.6"},
    {"Sum(Sheet2!A1:B2)", "50"},
    {"50%*4", "2"},
    {"Abs(Now()-Now())<1", "1"}, // two calls of the clock may differ by a fraction
};

void BuildFormulas(TvteXLSWorkbook& wb)
{
    TvteXLSWorksheet& s = wb.AddSheet();
    int col = 0;
    for (const auto& [formula, expected] : kFormulas) {
        s.GetRange(col, 0, col, 0).Formula = formula;
        ++col;
    }
    s.GetRange(0, 2, 0, 2).SetValue(1);
    s.GetRange(1, 2, 1, 2).SetValue(2);
    s.GetRange(0, 3, 0, 3).SetValue(3);
    s.GetRange(1, 3, 1, 3).SetValue(4);
    s.GetRange(2, 4, 2, 4).SetValue(10);
    TvteXLSWorksheet& s2 = wb.AddSheet();
    s2.GetRange(0, 0, 0, 0).SetValue(42);
    s2.GetRange(1, 1, 1, 1).SetValue(8);
}

// Pictures: a small one, and one whose PNG is larger than a record.
void BuildPictures(TvteXLSWorkbook& wb, plat::TBitmap& small, plat::TBitmap& noise)
{
    small.Canvas().Brush().SetColor(plat::clRed);
    small.Canvas().FillRect(plat::Rect(0, 0, 40, 30));
    for (int y = 0; y < noise.Height(); ++y)
        for (int x = 0; x < noise.Width(); ++x)
            noise.Canvas().SetPixel(x, y, plat::RGB((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) * 5 % 256));
    TvteXLSWorksheet& s = wb.AddSheet();
    s.GetRange(0, 0, 0, 0).SetValue("pictures");
    s.AddImage(1, 1, 3, 4, &small, false);
    TvteImage& scaled = s.AddImage(4, 1, 5, 2, &noise, true);
    scaled.ScaleX = 100;
    scaled.ScaleY = 100;
    TvteXLSWorksheet& s2 = wb.AddSheet();
    s2.AddImage(0, 0, 2, 2, &small, true).BorderStyle = TvteImageBorderStyle::None;
}

} // namespace

TEST(XlsReaders, XlrdSeesValuesMergesFormatsAndWeights)
{
    VUSKAN_NEEDS_TOOLS("python3");
    testsupport::TempDir dir;
    TvteXLSWorkbook wb;
    BuildRich(wb);
    const std::string path = dir.file("rich.xls");
    wb.SaveAsXLS(path);
    const QJsonObject json = RunScriptJson("xls_read.py", {path});
    const QJsonArray sheets = json["sheets"].toArray();
    ASSERT_EQ(sheets.size(), 2);
    const QJsonObject s = sheets[0].toObject();
    EXPECT_EQ(s["name"].toString(), "Dane");
    const QJsonArray cells = s["cells"].toArray();
    const QJsonObject title = CellAt(cells, 0, 0);
    EXPECT_EQ(title["value"].toString(), QString("Zażółć gęślą"));
    EXPECT_EQ(title["weight"].toInt(), 700);
    EXPECT_TRUE(title["bold"].toBool());
    EXPECT_EQ(title["height"].toInt(), 240);
    EXPECT_EQ(title["hAlign"].toInt(), 2);
    const QJsonObject money = CellAt(cells, 1, 0);
    EXPECT_EQ(money["value"].toDouble(), 1234.5);
    EXPECT_EQ(money["format"].toString(), "0.00");
    EXPECT_EQ(money["weight"].toInt(), 400);
    EXPECT_FALSE(money["bold"].toBool());
    EXPECT_EQ(CellAt(cells, 1, 1)["format"].toString(), "0.0%");
    EXPECT_EQ(CellAt(cells, 1, 2)["value"].toDouble(), 42);
    EXPECT_EQ(CellAt(cells, 2, 0)["value"].toString(), "a\nb");
    EXPECT_EQ(CellAt(cells, 2, 0)["wrap"].toInt(), 1);
    const QJsonObject block = CellAt(cells, 2, 1);
    EXPECT_EQ(block["value"].toDouble(), 7.75);
    EXPECT_EQ(block["format"].toString(), "#,##0.000");
    EXPECT_EQ(block["borderTop"].toInt(), 1);
    EXPECT_EQ(block["pattern"].toInt(), 1);
    EXPECT_EQ(block["fill"].toArray(), QJsonArray({255, 255, 0}));
    EXPECT_EQ(CellAt(cells, 3, 2)["borderBottom"].toInt(), 1); // every cell of the block
    const QJsonArray merged = s["merged"].toArray();
    ASSERT_EQ(merged.size(), 2);
    EXPECT_EQ(merged[0].toArray(), QJsonArray({0, 1, 0, 3})); // rows 0..0, columns 0..2
    EXPECT_EQ(merged[1].toArray(), QJsonArray({2, 4, 1, 3}));
    EXPECT_EQ(s["breaks"].toArray(), QJsonArray({2}));
    EXPECT_EQ(s["rowHeights"]["0"].toInt(), 450);
    EXPECT_GT(s["colWidths"]["0"].toInt(), 2048);
    const QJsonObject s2 = sheets[1].toObject();
    EXPECT_EQ(s2["name"].toString(), "Druga");
    EXPECT_EQ(CellAt(s2["cells"].toArray(), 1, 1)["value"].toDouble(), 3);
}

TEST(XlsReaders, FormulaResultsAreNotCachedAsZero)
{
    VUSKAN_NEEDS_TOOLS("python3");
    testsupport::TempDir dir;
    TvteXLSWorkbook wb;
    BuildFormulas(wb);
    const std::string path = dir.file("formulas.xls");
    wb.SaveAsXLS(path);
    const QJsonArray cells = RunScriptJson("xls_read.py", {path})["sheets"][0]["cells"].toArray();
    const QJsonObject first = CellAt(cells, 0, 0);
    EXPECT_EQ(first["type"].toInt(), 1); // text: the empty string of a result not yet calculated
    EXPECT_EQ(first["value"].toString(), "");
}

TEST(XlsReaders, LibreOfficeOpensValuesMergesWeightsFormulasAndPictures)
{
    VUSKAN_NEEDS_TOOLS("soffice", "python3");
    testsupport::TempDir dir;
    TvteXLSWorkbook rich, formulas, pictures;
    plat::TBitmap small(40, 30), noise(200, 200);
    BuildRich(rich);
    BuildFormulas(formulas);
    BuildPictures(pictures, small, noise);
    rich.SaveAsXLS(dir.file("rich.xls"));
    formulas.SaveAsXLS(dir.file("formulas.xls"));
    pictures.SaveAsXLS(dir.file("pictures.xls"));
    const std::string out = dir.file("out");
    const std::vector<std::string> files = {dir.file("rich.xls"), dir.file("formulas.xls"), dir.file("pictures.xls")};
    // One conversion: the flat documents hold each cell's text as LibreOffice shows it beside its
    // value, formula, spans and weight.
    const testsupport::OfficeResult r = testsupport::ConvertWithOffice(files, "fods", out, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto shown = [](const QJsonArray& cells, int row, int col) {
        return CellAt(cells, row, col)["text"].toString().toStdString();
    };

    // Values as shown, through their formats.
    const QJsonArray tables = RunScriptJson("fods_read.py", {out + "/rich.fods"})["tables"].toArray();
    ASSERT_EQ(tables.size(), 2);
    const QJsonArray cells = tables[0]["cells"].toArray();
    EXPECT_EQ(shown(cells, 0, 0), "Zażółć gęślą");
    EXPECT_EQ(shown(cells, 1, 0), "1234.50");
    EXPECT_EQ(shown(cells, 1, 1), "25.0%");
    EXPECT_EQ(shown(cells, 1, 2), "42");
    EXPECT_EQ(shown(cells, 2, 0), "a\nb");
    EXPECT_EQ(shown(cells, 2, 1), "7.750");
    EXPECT_EQ(shown(tables[1]["cells"].toArray(), 1, 1), "3");

    // Merges and weights.
    const QJsonObject title = CellAt(cells, 0, 0);
    EXPECT_EQ(title["colspan"].toInt(), 3);
    EXPECT_TRUE(title["bold"].toBool());
    EXPECT_FALSE(CellAt(cells, 1, 0)["bold"].toBool());
    const QJsonObject block = CellAt(cells, 2, 1);
    EXPECT_EQ(block["colspan"].toInt(), 2);
    EXPECT_EQ(block["rowspan"].toInt(), 2);

    // Formulas evaluate.
    const QJsonArray results =
        RunScriptJson("fods_read.py", {out + "/formulas.fods"})["tables"][0]["cells"].toArray();
    int col = 0;
    for (const auto& [formula, expected] : kFormulas)
        EXPECT_EQ(shown(results, 0, col++), expected) << formula;

    // Pictures: two on the first sheet, one on the second.
    const QJsonArray pictureTables = RunScriptJson("fods_read.py", {out + "/pictures.fods"})["tables"].toArray();
    ASSERT_EQ(pictureTables.size(), 2);
    EXPECT_EQ(pictureTables[0]["images"].toInt(), 2);
    EXPECT_EQ(pictureTables[1]["images"].toInt(), 1);
    EXPECT_EQ(CellAt(pictureTables[0]["cells"].toArray(), 0, 0)["text"].toString(), "pictures");
}
