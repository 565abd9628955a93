// The Excel XML export: the workbook as written, read back by xmllint and LibreOffice; its
// options, splitting, errors and cancels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <regex>

#include "support/modal_answer.h"
#include "support/office.h"
#include "export_pages.h"
#include "golden.h"
#include "platform/gui/desktop_open.h"
#include "platform/gui/file_dialog.h"
#include "report/core/util/messages.h"
#include "report/export/util/export_files.h"
#include "report/export/xml/xml_export.h"
#include "report/export/xml/xml_export_dialog.h"
#include "report/export/xml/xml_workbook.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"
#include "tool_run.h"

using namespace report;
using namespace exportfixture;

namespace {

struct XmlExport : ::testing::Test {
    testsupport::TempDir dir;
    TfrxReport report;
    TTestPages pages{&report};
    TfrxXMLExport filter{nullptr};

    XmlExport()
    {
        BuildSampleReport(pages);
        report.ReportOptions()->SetName("Wykaz \"A\" & <B>");
        report.ReportOptions()->SetAuthor("Referent");
        filter.SetShowDialog(false);
        filter.SetShowProgress(false);
        report.EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simSilent);
    }
    std::string Export(const std::string& name = "out.xls")
    {
        filter.SetFileName(dir.file(name));
        EXPECT_TRUE(frxExportPages(pages, filter));
        return ReadFile(dir.file(name));
    }
};

TEST_F(XmlExport, SampleReportMatchesTheReviewedWorkbook)
{
    ExpectGolden(Export(), "sample.xls");
    filter.SetSplit(TfrxXMLExport::ssRPages);
    ExpectGolden(Export("pages.xls"), "sample_pages.xls");
}

TEST_F(XmlExport, XmllintAndLibreOfficeReadTheWorkbook)
{
    VUSKAN_NEEDS_TOOLS("xmllint", "soffice");
    const std::string xml = Export();
    const checktools::Result lint = checktools::Run("xmllint", {"--noout", dir.file("out.xls")});
    EXPECT_EQ(lint.exitCode, 0) << lint.err;

    const auto office = testsupport::ConvertWithOffice(
        {dir.file("out.xls")}, "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false", dir.path(),
        dir.path());
    ASSERT_EQ(office.exitCode, 0) << office.err;
    const std::string csv = ReadFile(dir.file("out.csv"));
    for (const char* text : {"Zestawienie wyposażenia — Łódź", "Krzesło biurowe", "Stół \"\"dębowy\"\"",
                             "Pozycje & ilości <szt.>", "7 kg"})
        EXPECT_NE(csv.find(text), std::string::npos) << text << "\n" << csv;
    // Numbers arrive as numbers (the raw value, not the text as typed).
    EXPECT_NE(csv.find(",1234.5,"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",12,"), std::string::npos) << csv;
}

TEST_F(XmlExport, CellsKeepEveryCharacterAndDropWhatXmlForbids)
{
    EXPECT_EQ(frxXMLText("a\tb\nc\rd\x01" "e\"&<>ł€"), "a&#9;b&#10;cde&quot;&amp;&lt;&gt;ł€");
    EXPECT_EQ(frxXMLText("x\xED\xA0\x80y"), "xy");   // a lone surrogate half
}

TEST_F(XmlExport, ANumericFormatGivesANumberOnlyWhenTheTextIsOne)
{
    pages.Page(1).Objects().front()->Clear();
    TfrxComponent& band = *pages.Page(1).Objects().front();
    const std::pair<const char*, const char*> cases[] = {
        {"3,5", "<Data ss:Type=\"Number\">3.5</Data>"},     {"-12", "<Data ss:Type=\"Number\">-12</Data>"},
        {"1-2", "<Data ss:Type=\"String\">1-2</Data>"},      {"-", "<Data ss:Type=\"String\">-</Data>"},
        {"1,2,3", "<Data ss:Type=\"String\">1,2,3</Data>"},
    };
    double top = 0;
    for (const auto& [text, expected] : cases) {
        TfrxMemoView& memo = AddMemo(band, 0, top, 100, 20, text);
        memo.DisplayFormat()->SetKind(TfrxFormat::fkNumeric);
        top += 20;
    }
    const std::string xml = Export();
    for (const auto& [text, expected] : cases)
        EXPECT_NE(xml.find(expected), std::string::npos) << text;
}

TEST(XmlNumberFormat, FromDisplayFormats)
{
    const std::pair<const char*, const char*> cases[] = {
        {"%2.2f", "0.00"}, {"%2.0f", "0"}, {"%n", "#,##0"}, {"%2.3n", "#,##0.000"},
        {"%g", "0.##"},    {"%2.2m", "#,##0.00"}, {"%d", "#,##0.00"}, {"", "#,##0.00"},
    };
    for (const auto& [format, expected] : cases)
        EXPECT_EQ(frxXMLNumberFormat(format), expected) << format;
}

TEST_F(XmlExport, RowsCountSplitsIntoUniquelyNamedSheets)
{
    VUSKAN_NEEDS_TOOLS("xmllint");
    filter.SetRowsCount(3);
    EXPECT_EQ(filter.Split(), TfrxXMLExport::ssRowsCount);
    const std::string xml = Export();
    EXPECT_NE(xml.find("<Worksheet ss:Name=\"Zestawienie\">"), std::string::npos);
    EXPECT_NE(xml.find("<Worksheet ss:Name=\"UnnamedPage_1\">"), std::string::npos);
    EXPECT_NE(xml.find("<Row>3</Row>"), std::string::npos);
    EXPECT_EQ(checktools::Run("xmllint", {"--noout", dir.file("out.xls")}).exitCode, 0);
    filter.SetRowsCount(-4);
    EXPECT_EQ(filter.RowsCount(), 0);
    EXPECT_EQ(filter.Split(), TfrxXMLExport::ssNotSplit);
}

TEST_F(XmlExport, SheetNamesAreMadeValidAndUnique)
{
    VUSKAN_NEEDS_TOOLS("xmllint");
    // Pages named A, B, A split by pages: the third sheet may not repeat the first's name, and
    // no name is longer than 31 characters.
    pages.Page(1).SetName("Bardzo_dluga_nazwa_strony_raportu_wyposazenia");
    TfrxReportPage& third = pages.AddPage();
    third.SetName("Zestawienie");
    AddMemo(AddBand<TfrxMasterData>(third, 0, 40), 0, 0, 100, 20, "trzecia");
    filter.SetSplit(TfrxXMLExport::ssRPages);
    const std::string xml = Export();
    EXPECT_NE(xml.find("<Worksheet ss:Name=\"Zestawienie\">"), std::string::npos);
    EXPECT_NE(xml.find("<Worksheet ss:Name=\"Bardzo_dluga_nazwa_strony_rapor\">"), std::string::npos);
    EXPECT_NE(xml.find("<Worksheet ss:Name=\"Zestawienie_2\">"), std::string::npos);
    EXPECT_EQ(checktools::Run("xmllint", {"--noout", dir.file("out.xls")}).exitCode, 0);
}

TEST_F(XmlExport, WithoutEmptyLinesThereAreNoPageBreaks)
{
    filter.SetEmptyLines(false);
    const std::string xml = Export();
    EXPECT_EQ(xml.find("<PageBreaks"), std::string::npos);
    filter.SetEmptyLines(true);
    EXPECT_NE(Export().find("<RowBreak>"), std::string::npos);
}

TEST_F(XmlExport, ACancelledOrFailedExportKeepsTheOldFile)
{
    const std::string target = dir.file("old.xls");
    WriteFile(target, "old contents");
    filter.SetFileName(target);
    filter.OnBeginExport = [this](TfrxCustomExportFilter&) { report.SetTerminated(true); };
    frxExportPages(pages, filter);
    EXPECT_EQ(ReadFile(target), "old contents");
    EXPECT_EQ(std::filesystem::directory_iterator(dir.path())->path(), target);   // no leftovers

    filter.OnBeginExport = nullptr;
    filter.SetFileName(dir.file("missing/folder/out.xls"));
    frxExportPages(pages, filter);
    ASSERT_EQ(report.Errors().Count(), 1);
    EXPECT_NE(report.Errors()[0].find("missing/folder/out.xls"), std::string::npos);
}

TEST_F(XmlExport, ACallerStreamNeedsNoFileAndNoDialog)
{
    plat::TStringStream stream;
    filter.SetStream(&stream);
    filter.SetShowDialog(true);
    EXPECT_TRUE(frxExportPages(pages, filter));
    EXPECT_NE(stream.DataString().find("</Workbook>"), std::string::npos);
}

TEST_F(XmlExport, OpenAfterExportHandsTheFileToTheDesktop)
{
    std::string opened;
    plat::SetOpenFileHook([&](const std::string& name) { opened = name; });
    filter.SetOpenExcelAfterExport(true);
    Export();
    plat::SetOpenFileHook(nullptr);
    EXPECT_EQ(opened, dir.file("out.xls"));
}

TEST_F(XmlExport, TheDialogShowsAndStoresTheSettings)
{
    filter.SetShowDialog(true);
    filter.SetPageNumbers("2");
    std::vector<std::string> messages;
    frxSetMessageBoxHook([&](const std::string& text, const std::string&, int) {
        messages.push_back(text);
        return IDOK;
    });
    plat::SetFileDialogHook([&](const plat::TFileDialogRequest&) {
        return plat::TFileChoice{true, QString::fromStdString(dir.file("chosen.xls")), {}};
    });
    bool grabbed = false;
    testsupport::AnswerModalsOf<TfrxXMLExportDialog>([&](TfrxXMLExportDialog& dialog) {
        auto* form = &dialog;
        if (!grabbed) {
            grabbed = !form->grab().isNull();
            EXPECT_TRUE(form->PageRange().PageNumbersRB->isChecked());
            EXPECT_EQ(form->objectName(), "frxXMLExportDialog");
            // A rows count that is no number is refused, the dialog stays.
            form->findChild<QRadioButton*>("RowsCountRB")->setChecked(true);
            form->findChild<QPushButton*>("OkB")->click();
            return false;
        }
        form->findChild<QLineEdit*>("ERows")->setText("25");
        form->findChild<QPushButton*>("OkB")->click();
        return true;
    });
    EXPECT_EQ(filter.ShowModal(), plat::mrOk);
    frxSetMessageBoxHook(nullptr);
    plat::SetFileDialogHook(nullptr);
    EXPECT_TRUE(grabbed);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(filter.Split(), TfrxXMLExport::ssRowsCount);
    EXPECT_EQ(filter.RowsCount(), 25);
    EXPECT_EQ(filter.PageNumbers(), "2");
    EXPECT_EQ(filter.FileName(), dir.file("chosen.xls"));
}

} // namespace

namespace {

// The worksheets of a workbook in order: name and the row-break numbers of each.
std::vector<std::pair<std::string, std::vector<int>>> Sheets(const std::string& xml)
{
    std::vector<std::pair<std::string, std::vector<int>>> sheets;
    const std::regex item("<Worksheet ss:Name=\"([^\"]*)\">|<Row>([0-9]+)</Row>");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), item); it != std::sregex_iterator(); ++it) {
        if ((*it)[1].matched)
            sheets.push_back({(*it)[1].str(), {}});
        else if (!sheets.empty())
            sheets.back().second.push_back(std::stoi((*it)[2].str()));
    }
    return sheets;
}

// Pages of six rows of 20 pixels each.
void SixRowPages(TTestPages& pages, const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        TfrxReportPage& page = pages.AddPage();
        page.SetName(name);
        auto& band = AddBand<TfrxMasterData>(page, 0, 120);
        for (int r = 0; r < 6; ++r)
            AddMemo(band, 0, r * 20, 100, 20, name + std::to_string(r));
    }
}

} // namespace

TEST_F(XmlExport, SplitByRowsKeepsThePageEndsAndNumbersTheSheetsInOrder)
{
    VUSKAN_NEEDS_TOOLS("xmllint");
    // Three pages of six rows (a thin row between pages), four rows a sheet: every sheet's
    // breaks count from its first row; the page ends (after rows 6 and 13 of the grid) stay
    // where the pages end, and the sheet names run 0, 1, 2, ...
    TTestPages six(&report);
    SixRowPages(six, {"", "", ""});
    filter.SetRowsCount(4);
    filter.SetFileName(dir.file("rows.xls"));
    ASSERT_TRUE(frxExportPages(six, filter));
    const std::vector<std::pair<std::string, std::vector<int>>> expected = {
        {"UnnamedPage_0", {4}}, {"UnnamedPage_1", {3, 4}}, {"UnnamedPage_2", {4}},
        {"UnnamedPage_3", {2, 4}}, {"UnnamedPage_4", {4}},   {"UnnamedPage_5", {}},
    };
    EXPECT_EQ(Sheets(ReadFile(dir.file("rows.xls"))), expected);
    EXPECT_EQ(checktools::Run("xmllint", {"--noout", dir.file("rows.xls")}).exitCode, 0);
}

TEST_F(XmlExport, WithAPageRangeSheetsAreNamedByThePagesExported)
{
    TTestPages named(&report);
    SixRowPages(named, {"Pierwsza", "Druga", "Trzecia", "Czwarta"});
    filter.SetSplit(TfrxXMLExport::ssRPages);
    filter.SetPageNumbers("3-4");
    filter.SetFileName(dir.file("range.xls"));
    ASSERT_TRUE(frxExportPages(named, filter));
    const auto sheets = Sheets(ReadFile(dir.file("range.xls")));
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].first, "Trzecia");
    EXPECT_EQ(sheets[1].first, "Czwarta");
}
