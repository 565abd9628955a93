// Export filters on a tiny report, and the filter registry of the save dialog.
#include <QFile>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "bandreport/report_fixture.h"
#include "platform/bandreport/export_filter.h"
#include "platform/rtl/strings.h"
#include "support/limited_folder.h"
#include "support/temp_dir.h"

using namespace plat;
using namespace bandtest;

namespace {

std::string ReadAll(const std::string& name)
{
    QFile f(QString::fromStdString(name));
    f.open(QIODevice::ReadOnly);
    return f.readAll().toStdString();
}

struct Tiny : StockReport {
    Tiny() : StockReport({{"G1", "Krzesło \"biurowe\"", 2, 1234.5}, {"G2", "Stół, dębowy", 1, 20}})
    {
        Add<TReportShape>(columnHeader, 0, 5, 190, 1);
        report->Prepare();
    }
};

} // namespace

TEST(ReportExport, TextFileHasRowsAtTheirColumnsInTheAnsiCodePage)
{
    Tiny r;
    testsupport::TempDir dir;
    TTextExportFilter filter;
    r.report->Printer().ExportTo(filter, dir.file("r.txt"));
    const std::string raw = ReadAll(dir.file("r.txt"));
    EXPECT_FALSE(IsValidUtf8(raw));   // Polish letters are single CP1250 bytes
    const std::string text = ToUtf8(raw, CodePage::Ansi);
    auto sp = [](int n) { return std::string(static_cast<size_t>(n), ' '); };
    // One character column per 2 mm: the centred title, the captions at 10 and 30 mm, the
    // amounts ending at their right edges (160 and 190 mm).
    const std::string expected = sp(45) + "Stan wyposażenia\r\n" +
                                 sp(5) + "Grupa" + sp(5) + "Nazwa\r\n" +
                                 sp(5) + "G1" + sp(8) + "Krzesło \"biurowe\"" + sp(47) + "2" + sp(8) + "1234,50\r\n" +
                                 sp(5) + "G2" + sp(8) + "Stół, dębowy" + sp(52) + "1" + sp(10) + "20,00\r\n" +
                                 sp(5) + "Razem" + sp(78) + "1254,50\r\n" +
                                 sp(85) + "str. 1\r\n";
    EXPECT_EQ(text, expected);
}

// A text longer than the room before its neighbour (in characters) moves the columns right of
// it, in every row: the columns stay one under the other and no text runs into the next. Numbers
// next to numbers stand two blanks apart, so that one blank still reads as a thousands separator.
TEST(ReportExport, TextFileKeepsItsColumnsUnderOneAnotherAndNumbersApart)
{
    const std::string longName(70, 'x');
    StockReport r({{"G1", longName, 999, 998999999990.01}, {"G2", "Stół", 1, 20}});
    r.report->Prepare();
    testsupport::TempDir dir;
    TTextExportFilter filter;
    r.report->Printer().ExportTo(filter, dir.file("r.txt"));
    const std::string text = ToUtf8(ReadAll(dir.file("r.txt")), CodePage::Ansi);
    std::vector<std::string> lines;
    for (size_t at = 0, next; at < text.size(); at = next + 2) {
        next = text.find("\r\n", at);
        lines.push_back(text.substr(at, next - at));
    }
    const auto endOf = [](const std::string& line, const std::string& word) {
        const size_t at = line.find(word);
        return at == std::string::npos ? std::string::npos : Utf8ToUtf16(line.substr(0, at + word.size())).size();
    };
    ASSERT_GE(lines.size(), 5u) << text;
    const std::string& first = lines[2];
    const std::string& second = lines[3];
    EXPECT_NE(first.find(longName + " "), std::string::npos) << first;
    EXPECT_NE(first.find("999  998999999990,01"), std::string::npos) << first;
    EXPECT_EQ(endOf(first, " 999 ") - 1, endOf(second, " 1 ") - 1) << text;
    EXPECT_EQ(endOf(first, "998999999990,01"), endOf(second, "20,00")) << text;
    EXPECT_EQ(endOf(first, "998999999990,01"), endOf(lines[4], "999000000010,01")) << text;   // the total
}

TEST(ReportExport, CsvQuotesWhatNeedsIt)
{
    Tiny r;
    testsupport::TempDir dir;
    TCSVExportFilter filter;
    filter.Export(r.Pages(), dir.file("r.csv"));
    EXPECT_EQ(ReadAll(dir.file("r.csv")),
              "Stan wyposażenia\r\nGrupa,Nazwa\r\n"
              "G1,\"Krzesło \"\"biurowe\"\"\",2,\"1234,50\"\r\n"
              "G2,\"Stół, dębowy\",1,\"20,00\"\r\n"
              "Razem,\"1254,50\"\r\nstr. 1\r\n");
}

TEST(ReportExport, HtmlPlacesEscapedTextsOnPages)
{
    Tiny r;
    testsupport::TempDir dir;
    THTMLExportFilter filter;
    filter.Export(r.Pages(), dir.file("r.html"));
    const std::string html = ReadAll(dir.file("r.html"));
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("width:210.00mm;height:297.00mm"), std::string::npos);
    EXPECT_NE(html.find("left:30.00mm;top:31.00mm;width:30.00mm;height:5.00mm"), std::string::npos);
    EXPECT_NE(html.find(">Krzesło &quot;biurowe&quot;</div>"), std::string::npos);
    EXPECT_NE(html.find("text-align:right\">1234,50</div>"), std::string::npos);
    EXPECT_NE(html.find(";font-size:10pt;"), std::string::npos);
    EXPECT_NE(html.find("border-top:0.20mm solid #000"), std::string::npos);
    EXPECT_EQ(html.find("<div class=\"page\""), html.rfind("<div class=\"page\""));
}

TEST(ReportExport, SpreadsheetHasColumnsAndNumbers)
{
    Tiny r;
    testsupport::TempDir dir;
    TSpreadsheetExportFilter filter;
    filter.Export(r.Pages(), dir.file("r.xls"));
    const std::string xml = ReadAll(dir.file("r.xls"));
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    std::vector<std::string> cells;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"Data") {
            const std::string type = reader.attributes()
                                         .value(QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet"),
                                                QStringLiteral("Type"))
                                         .toString()
                                         .toStdString();
            cells.push_back(type + ":" + reader.readElementText().toStdString());
        }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(cells, (std::vector<std::string>{"String:Stan wyposażenia", "String:Grupa", "String:Nazwa",
                                               "String:G1", "String:Krzesło \"biurowe\"", "Number:2",
                                               "Number:1234.5", "String:G2", "String:Stół, dębowy", "Number:1",
                                               "Number:20", "String:Razem", "Number:1254.5", "String:str. 1"}));
    // Group codes and amounts keep their own columns from row to row.
    EXPECT_NE(xml.find("<Cell ss:Index=\"1\"><Data ss:Type=\"String\">G2"), std::string::npos);
    EXPECT_NE(xml.find("<Cell ss:Index=\"6\"><Data ss:Type=\"Number\">20<"), std::string::npos);
}

TEST(ReportExport, RtfEscapesAndUsesTheAnsiCodePage)
{
    Tiny r;
    testsupport::TempDir dir;
    TRTFExportFilter filter;
    filter.Export(r.Pages(), dir.file("r.rtf"));
    const std::string rtf = ReadAll(dir.file("r.rtf"));
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1250", 0), 0u);
    EXPECT_TRUE(IsValidUtf8(rtf));
    EXPECT_NE(rtf.find("Krzes\\'b3o \"biurowe\""), std::string::npos);
    EXPECT_NE(rtf.find("St\\'f3\\'b3, d\\'eabowy"), std::string::npos);
    EXPECT_NE(rtf.find("\\tqr\\tx9071"), std::string::npos);   // 160 mm in twips
    EXPECT_EQ(rtf.find("\\page"), std::string::npos);
    EXPECT_EQ(std::count(rtf.begin(), rtf.end(), '{'), std::count(rtf.begin(), rtf.end(), '}'));
}

TEST(ReportExport, SaveDialogListsTheFileAndEveryFilterOnce)
{
    RegisterStandardExportFilters();
    RegisterStandardExportFilters();
    EXPECT_EQ(SaveDialogFilter(), "Prepared report file (*.QRP);;Text file (*.TXT);;Comma separated values (*.CSV);;"
                                  "HTML document (*.HTML);;Spreadsheet (XML) (*.XLS);;Rich text document (*.RTF)");
    Tiny r;
    testsupport::TempDir dir;
    SaveOrExport(r.Pages(), 1, dir.file("a.qrp"));
    SaveOrExport(r.Pages(), 3, dir.file("a.csv"));
    EXPECT_EQ(ReadAll(dir.file("a.qrp")).substr(0, 5), "VKQRP");
    EXPECT_EQ(ReadAll(dir.file("a.csv")).substr(0, 6), "Stan w");
    EXPECT_THROW(SaveOrExport(r.Pages(), 7, dir.file("x")), EReportFileError);
    EXPECT_THROW(SaveOrExport(r.Pages(), 0, dir.file("x")), EReportFileError);
    EXPECT_THROW(TTextExportFilter().Export(r.Pages(), dir.file("none/x.txt")), EReportFileError);
}

namespace {

const std::string kOldReportFile = std::string("old file\r\n\x00\xff kept", 17);

// The prepared-report file (1) and every filter (2 on) refuse the target with its name and the
// system's reason, and leave the old file whole with nothing beside it.
void ExpectEveryWriterRefused(const TPreparedPages& pages, const std::string& target, int error)
{
    RegisterStandardExportFilters();
    for (int index = 1; index <= static_cast<int>(ExportFilters().size()) + 1; ++index) {
        SCOPED_TRACE(index == 1 ? std::string("prepared report") : ExportFilters()[index - 2].Description);
        try {
            SaveOrExport(pages, index, target);
            ADD_FAILURE() << "written";
        } catch (const EReportFileError& e) {
            EXPECT_NE(e.Message().find("Cannot create file \"" + target + "\""), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find(std::strerror(error)), std::string::npos) << e.Message();
        }
        EXPECT_EQ(ReadAll(target), kOldReportFile);
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(target).parent_path()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

} // namespace

TEST(ReportExport, AReadOnlyTargetIsRefusedByEveryWriterAndStaysWhole)
{
    Tiny r;
    testsupport::TempDir dir;   // a writable folder: only the file says no
    const std::string target = dir.file("stan.out");
    std::ofstream(target, std::ios::binary) << kOldReportFile;
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    ExpectEveryWriterRefused(r.Pages(), target, EACCES);
}

TEST(ReportExport, AFullDiskSaysSoForEveryWriterAndKeepsTheOldFile)
{
    Tiny r;
    for (size_t room : {size_t{0}, size_t{100}}) {   // full from the start, or full on the way
        testsupport::LimitedFolder folder(testsupport::LimitedFolder::Full);
        if (!folder.Usable())
            GTEST_SKIP() << "no way to fill a disk here";
        folder.Put("stan.out", kOldReportFile);
        folder.Limit(room);
        ExpectEveryWriterRefused(r.Pages(), folder.file("stan.out"), folder.Error());
        folder.Lift();
    }
}
