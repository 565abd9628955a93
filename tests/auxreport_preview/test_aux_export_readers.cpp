// Exports of a generated inventory report read back by the programs people open them with:
// xlrd and olefile, LibreOffice headless (CSV for the values as shown, flat ODS for merges and
// weights), html.parser and lxml. Each sees the workbook the filter built: every value, merge,
// format, weight and page break.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <set>

#include "support/office.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/preview/xls/export_filters.h"
#include "auxreport/preview/xls/workbook.h"
#include "platform/rtl/dot_numbers.h"
#include "inventory_fixture.h"
#include "support/temp_dir.h"
#include "xls_fixture.h"

using namespace auxreport;
using namespace exporttest;
using namespace vte;
using namespace xlstest;

namespace {

class ExportReadersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prInitSpreadsheetExport();
        plat::ApplyForcedFormatSettings();
        prSetIniFileName(dir.file("pr.ini"));
        BuildInventory(report, 120);
        ASSERT_TRUE(report.PrepareReport());
        ASSERT_EQ(report.GetEndPagesCount(), 3);
        // A page of other margins after them: a second sheet.
        AddMemo(AddEndPage(report, 2100, 2970, 15), 0, 0, 300, 20, "Strona dodatkowa");
        report.SetExportOptions({});
        TprvteExportFilter::BuildWorkbook(report, model);
    }
    void TearDown() override { plat::ResetFormatSettings(); }

    std::string Export(const std::string& filter, const std::string& name)
    {
        report.ExportFilter = filter;
        report.ExportFileName = dir.file(name);
        report.ExportPreparedReport();
        return report.ExportFileName;
    }
    // The ranges of a model sheet that hold a value.
    static std::vector<const TvteXLSRange*> Filled(const TvteXLSWorksheet& sheet)
    {
        std::vector<const TvteXLSRange*> out;
        for (int i = 0; i < sheet.RangesCount(); ++i)
            if (!sheet.GetRangeByIndex(i).Value().IsEmpty())
                out.push_back(&sheet.GetRangeByIndex(i));
        return out;
    }
    static bool IsNumber(const TvteXLSRange& r) { return r.GetCellDataType() == TvteXLSCellDataType::Number; }

    testsupport::TempDir dir;
    TprReport report;
    TvteXLSWorkbook model;
};

std::set<std::vector<int>> Merges(const TvteXLSWorksheet& sheet)
{
    std::set<std::vector<int>> out;
    for (int i = 0; i < sheet.RangesCount(); ++i)
        if (const TvteXLSRange& r = sheet.GetRangeByIndex(i); r.IsMerged())
            out.insert({r.Place().Top, r.Place().Bottom + 1, r.Place().Left, r.Place().Right + 1});
    return out;
}

// A number as LibreOffice shows it in the C.UTF-8 locale: "," groups thousands.
double Shown(const std::string& text)
{
    std::string plain;
    for (char c : text)
        if (c != ',')
            plain += c;
    double value = 0;
    EXPECT_TRUE(plat::TryDotTextToFloat(plain, value)) << text;
    return value;
}

} // namespace

TEST_F(ExportReadersTest, XlrdSeesTheWorkbookAsBuilt)
{
    VUSKAN_NEEDS_TOOLS("python3");
    const QJsonObject book = RunScriptJson("xls_read.py", {Export("TprXLSExportFilter", "spis.xls")});
    EXPECT_EQ(book["streams"].toArray(), QJsonArray({"Workbook"}));
    const QJsonArray sheets = book["sheets"].toArray();
    ASSERT_EQ(sheets.size(), model.SheetsCount());
    ASSERT_EQ(sheets.size(), 2);
    for (int s = 0; s < model.SheetsCount(); ++s) {
        SCOPED_TRACE("sheet " + std::to_string(s));
        const TvteXLSWorksheet& sheet = model.GetSheet(s);
        const QJsonArray cells = sheets[s]["cells"].toArray();
        const std::vector<const TvteXLSRange*> filled = Filled(sheet);
        // Every cell seen lies in a range: a merged number fills its cells with the number, a
        // merged text the others with blanks (type 6) that carry its borders.
        for (const QJsonValue& cell : cells) {
            const int row = cell["row"].toInt(), col = cell["col"].toInt();
            const auto in = std::find_if(filled.begin(), filled.end(), [&](const TvteXLSRange* r) {
                return r->Place().Overlaps({col, row, col, row});
            });
            ASSERT_NE(in, filled.end()) << "a stray cell at " << row << "," << col;
            if (IsNumber(**in)) {
                EXPECT_DOUBLE_EQ(cell["value"].toDouble(), (*in)->Value().AsDouble());
            } else if (cell["type"].toInt() != 6) {
                EXPECT_EQ(cell["value"].toString().toStdString(), (*in)->Value().AsString());
            }
        }
        for (const TvteXLSRange* r : filled) {
            const QJsonObject cell = CellAt(cells, r->Place().Top, r->Place().Left);
            const std::string where = plat::Format("%d,%d", {r->Place().Top, r->Place().Left});
            if (IsNumber(*r)) {
                EXPECT_EQ(cell["type"].toInt(), 2) << where;
                EXPECT_DOUBLE_EQ(cell["value"].toDouble(), r->Value().AsDouble()) << where;
            } else {
                EXPECT_EQ(cell["type"].toInt(), 1) << where;
                EXPECT_EQ(cell["value"].toString().toStdString(), r->Value().AsString()) << where;
            }
            EXPECT_EQ(cell["weight"].toInt(), r->Font().Style().testFlag(plat::fsBold) ? 700 : 400) << where;
            EXPECT_EQ(cell["format"].toString().toStdString(), r->Format.empty() ? "General" : r->Format) << where;
        }
        std::set<std::vector<int>> merged;
        for (const QJsonValue& m : sheets[s]["merged"].toArray())
            merged.insert({m[0].toInt(), m[1].toInt(), m[2].toInt(), m[3].toInt()});
        EXPECT_EQ(merged, Merges(sheet));
        QJsonArray breaks;
        for (int b = 0; b < sheet.PageBreaksCount(); ++b)
            breaks.append(sheet.GetPageBreak(b));
        EXPECT_EQ(sheets[s]["breaks"].toArray(), breaks);
    }

    // What the inventory looks like: the title over all five columns, bold captions on grey,
    // cards as numbers in the register's formats.
    const QJsonArray cells = sheets[0]["cells"].toArray();
    const QJsonObject title = CellAt(cells, 0, 0);
    EXPECT_EQ(title["value"].toString(), "Spis wyposażenia");
    EXPECT_TRUE(Merges(model.GetSheet(0)).count({0, 1, 0, 5}));
    // Row 1 is the gap between the title and the captions.
    const QJsonObject caption = CellAt(cells, 2, 1);
    EXPECT_EQ(caption["value"].toString(), "Nazwa");
    EXPECT_TRUE(caption["bold"].toBool());
    EXPECT_EQ(caption["fill"].toArray(), QJsonArray({192, 192, 192}));
    const QJsonObject number = CellAt(cells, 3, 0), price = CellAt(cells, 3, 3);
    EXPECT_EQ(number["value"].toDouble(), 10001);
    EXPECT_EQ(number["format"].toString(), "#,##0");
    EXPECT_EQ(price["value"].toDouble(), 0.5);
    EXPECT_EQ(price["format"].toString(), "#,##0.00;-#,##0.00");
    EXPECT_EQ(sheets[1]["cells"][0]["value"].toString(), "Strona dodatkowa");
}

TEST_F(ExportReadersTest, LibreOfficeShowsTheSameValuesMergesAndWeights)
{
    VUSKAN_NEEDS_TOOLS("soffice", "python3");
    const std::string file = Export("TprXLSExportFilter", "spis.xls");
    const std::string out = dir.file("out");
    // One conversion: the flat document holds each cell's text as LibreOffice shows it beside its
    // value, spans and weight.
    const testsupport::OfficeResult r = testsupport::ConvertWithOffice({file}, "fods", out, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const QJsonArray tables = RunScriptJson("fods_read.py", {out + "/spis.fods"})["tables"].toArray();
    ASSERT_EQ(tables.size(), 2);
    for (int s = 0; s < model.SheetsCount(); ++s) {
        SCOPED_TRACE("sheet " + std::to_string(s));
        const TvteXLSWorksheet& sheet = model.GetSheet(s);
        const QJsonArray cells = tables[s]["cells"].toArray();
        for (const TvteXLSRange* r : Filled(sheet)) {
            const int row = r->Place().Top, col = r->Place().Left;
            const std::string where = plat::Format("%d,%d", {row, col});
            const QJsonObject cell = CellAt(cells, row, col);
            const std::string shown = cell["text"].toString().toStdString();
            if (IsNumber(*r)) {
                EXPECT_NEAR(Shown(shown), r->Value().AsDouble(), 0.005) << where << " shows " << shown;
            } else {
                EXPECT_EQ(shown, r->Value().AsString()) << where;
            }
            EXPECT_EQ(cell["bold"].toBool(), r->Font().Style().testFlag(plat::fsBold)) << where;
            EXPECT_EQ(cell["colspan"].toInt(), r->Place().Width()) << where;
            EXPECT_EQ(cell["rowspan"].toInt(), r->Place().Height()) << where;
        }
        if (s == 0) {
            // Thousands grouped, two decimals after a currency.
            EXPECT_EQ(CellAt(cells, 3, 0)["text"].toString(), "10,001");
            EXPECT_EQ(CellAt(cells, 3, 3)["text"].toString(), "0.50");
        }
    }
}

TEST_F(ExportReadersTest, EveryHtmlPageParsesWithItsTextsSpansAndTabs)
{
    VUSKAN_NEEDS_TOOLS("python3");
    const std::string main = Export("TprHTMLExportFilter", "spis.htm");
    const std::string header = dir.file("spis_files/header.htm");
    const std::string s0 = dir.file("spis_files/Sheet0.htm"), s1 = dir.file("spis_files/Sheet1.htm");
    const QJsonObject pages = RunScriptJson("html_read.py", {main, header, s0, s1});
    ASSERT_EQ(pages.size(), 4);
    for (const QString& page : pages.keys()) {
        SCOPED_TRACE(page.toStdString());
        EXPECT_EQ(pages[page]["charset"].toString(), "utf-8");
        EXPECT_EQ(pages[page]["lxml"].toArray(), QJsonArray());
    }
    const QJsonArray tabs = pages[QString::fromStdString(header)]["links"].toArray();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_EQ(tabs[0]["text"].toString(), "Sheet1");
    EXPECT_EQ(tabs[1]["href"].toString(), "Sheet1.htm");

    // Every text of the first sheet is on its page as the report printed it: numbers too.
    const QJsonObject sheet = pages[QString::fromStdString(s0)].toObject();
    std::set<std::string> spans;
    for (const QJsonValue& span : sheet["spans"].toArray())
        spans.insert(span.toString().toStdString());
    TvteXLSWorkbook texts;
    TprvteExportFilter::BuildWorkbook(report, texts, true);
    for (const TvteXLSRange* r : Filled(texts.GetSheet(0)))
        EXPECT_TRUE(spans.count(r->Value().AsString())) << r->Value().AsString();
    for (const char* printed : {"Krzesło obrotowe nr 1", "10 001", "0,50 zł"})
        EXPECT_TRUE(spans.count(printed)) << printed;
    int titleSpans = 0;
    for (const QJsonValue& cell : sheet["cells"].toArray())
        titleSpans += cell["colspan"].toInt() == 5 ? 1 : 0;
    EXPECT_EQ(titleSpans, 1);
    EXPECT_TRUE(pages[QString::fromStdString(s1)]["spans"].toArray().contains("Strona dodatkowa"));
}
