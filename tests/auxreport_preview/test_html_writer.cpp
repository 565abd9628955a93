#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <cstring>
#include <filesystem>

#include "auxreport/preview/xls/html_writer.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/metafile.h"
#include "platform/rtl/exceptions.h"
#include "support/limited_folder.h"
#include "support/temp_dir.h"
#include "xls_fixture.h"

using namespace vte;
using namespace xlstest;

namespace {

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) ++n;
    return n;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t pos; (pos = text.find("\r\n", start)) != std::string::npos; start = pos + 2)
        out.push_back(text.substr(start, pos - start));
    return out;
}

std::vector<std::string> Entries(const std::string& dir)
{
    std::vector<std::string> out;
    for (const QString& e : QDir(QString::fromStdString(dir)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name))
        out.push_back(e.toStdString());
    return out;
}

void BuildTwoSheets(TvteXLSWorkbook& wb)
{
    TvteXLSWorksheet& s = wb.AddSheet();
    s.SetName("Dane <&> \"x\"");
    TvteXLSRange& title = s.GetRange(0, 0, 2, 1);
    title.SetValue("Zażółć  gęślą\r\njaźń");
    title.Font().SetStyle(plat::fsBold);
    s.GetRange(0, 2, 0, 2).SetValue(12.5);
    s.GetRange(1, 2, 1, 2).SetValue(" <b>");
    TvteXLSWorksheet& second = wb.AddSheet();
    second.GetRange(0, 0, 0, 0).SetValue("druga");
}

} // namespace

TEST(HtmlWriter, Escaping)
{
    EXPECT_EQ(vteHTMLEscape("a  b"), "a &nbsp;b");
    EXPECT_EQ(vteHTMLEscape(" x"), "&nbsp;x");
    EXPECT_EQ(vteHTMLEscape("a\nb\r\nc\rd"), "a<BR>b<BR>c<BR>d");
    EXPECT_EQ(vteHTMLEscape("\"&<>ż"), "&quot;&amp;&lt;&gt;ż");
    EXPECT_EQ(vteColorToHTML(plat::RGB(0x12, 0xAB, 0xEF)), "#12ABEF");
    EXPECT_EQ(vteColorToHTML(plat::clWindowText), "#000000");
}

TEST(HtmlWriter, Css)
{
    plat::TFont f;
    f.SetName("Arial");
    f.SetSize(10);
    f.SetColor(plat::clRed);
    f.SetStyle(plat::fsBold | plat::fsUnderline | plat::fsStrikeOut);
    EXPECT_EQ(TvteHTMLWriter::FontCSS(f),
              "font-family : 'Arial'; font-size : 10pt; font-weight : bold; font-style : normal;  "
              "text-decoration : underline line-through  ; color : #FF0000");
    TvteXLSBorders b;
    EXPECT_EQ(TvteHTMLWriter::BordersCSS(b), "border:none #000000;");
    b[TvteXLSBorderType::EdgeTop] = {plat::clBlue, TvteXLSLineStyle::Thin};
    b[TvteXLSBorderType::EdgeLeft] = {plat::clBlack, TvteXLSLineStyle::Double};
    EXPECT_EQ(TvteHTMLWriter::BordersCSS(b), "border-left: 2.0pt double #000000;border-top: .5pt solid #0000FF;");
    TvteXLSWorkbook wb;
    TvteXLSRange& r = wb.AddSheet().GetRange(0, 0, 0, 0);
    r.FillPattern = TvteXLSFillPattern::Solid;
    r.ForegroundFillPatternColor = plat::clYellow;
    r.HorizontalAlignment = TvteXLSHorizontalAlignment::Right;
    EXPECT_EQ(TvteHTMLWriter::CellCSS(r), "border:none #000000; background-color:#FFFF00; vertical-align:text-bottom; text-align:right;");
}

TEST(HtmlWriter, FramesetHeaderAndSheetPages)
{
    VUSKAN_NEEDS_TOOLS("python3");
    testsupport::TempDir dir;
    TvteXLSWorkbook wb;
    BuildTwoSheets(wb);
    const std::string main = dir.file("report.htm");
    wb.SaveAsHTML(main);
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"report.htm", "report_files"}));
    EXPECT_EQ(Entries(dir.file("report_files")), (std::vector<std::string>{"Sheet0.htm", "Sheet1.htm", "header.htm"}));

    const std::string header = ReadFile(dir.file("report_files/header.htm"));
    // Both tabs on one line, directly followed by the row's end.
    bool tabLine = false;
    for (const std::string& line : Lines(header))
        if (line.rfind("<td", 0) == 0) {
            tabLine = true;
            EXPECT_EQ(Count(line, "<td "), 2u);
            EXPECT_EQ(line.substr(line.size() - 10), "</td></TR>");
        }
    EXPECT_TRUE(tabLine);

    const std::string s0 = dir.file("report_files/Sheet0.htm"), s1 = dir.file("report_files/Sheet1.htm");
    const QJsonObject pages = RunScriptJson("html_read.py", {main, dir.file("report_files/header.htm"), s0, s1});
    for (const QString& page : pages.keys()) {
        SCOPED_TRACE(page.toStdString());
        EXPECT_EQ(pages[page]["charset"].toString(), "utf-8");
        EXPECT_EQ(pages[page]["lxml"].toArray(), QJsonArray());
    }
    const QJsonObject frameset = pages[QString::fromStdString(main)].toObject();
    EXPECT_EQ(frameset["frames"].toArray(), QJsonArray({"report_files/header.htm", "report_files/Sheet0.htm"}));
    const QJsonArray links = pages[QString::fromStdString(dir.file("report_files/header.htm"))]["links"].toArray();
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0]["href"].toString(), "Sheet0.htm");
    EXPECT_EQ(links[0]["text"].toString(), "Dane <&> \"x\"");
    EXPECT_EQ(links[1]["text"].toString(), "Sheet2");

    const QJsonObject sheet = pages[QString::fromStdString(s0)].toObject();
    EXPECT_EQ(sheet["title"].toString(), "Dane <&> \"x\"");
    EXPECT_EQ(sheet["spans"].toArray(),
              QJsonArray({QString::fromUtf8("Zażółć \u00a0gęślą\njaźń").replace("\n", ""), "12,5", QString::fromUtf8("\u00a0<b>")}));
    // The extra row (-1) and column (-1), then the merged block with its spans: the five other
    // cells of its area are not written.
    const QJsonArray cells = sheet["cells"].toArray();
    int spanned = 0, row1 = 0;
    for (const QJsonValue& c : cells) {
        if (c["rowspan"].toInt() == 2 && c["colspan"].toInt() == 3) ++spanned;
        if (c["row"].toInt() == 2) ++row1; // the block's second row: only the extra column's cell
    }
    EXPECT_EQ(spanned, 1);
    EXPECT_EQ(row1, 1);
    EXPECT_EQ(cells.size(), 4 + 2 + 1 + 4);

    const std::string page = ReadFile(s0);
    EXPECT_NE(page.find(".c0 { border-collapse:collapse } \r\n"), std::string::npos);
    EXPECT_NE(page.find("<TABLE style=\"width:"), std::string::npos);
    EXPECT_NE(page.find("<BR>"), std::string::npos);
}

TEST(HtmlWriter, SheetWithoutMergesHasNoExtraRowAndSharesClasses)
{
    testsupport::TempDir dir;
    TvteXLSWorkbook wb;
    TvteXLSWorksheet& s = wb.AddSheet();
    for (int c = 0; c < 3; ++c) s.GetRange(c, 0, c, 0).SetValue(c);
    s.GetRange(0, 1, 0, 1).Font().SetStyle(plat::fsItalic);
    s.GetCol(1).SetWidthPx(50);
    wb.SaveAsHTML(dir.file("plain.html"));
    const std::string page = ReadFile(dir.file("plain_files/Sheet0.htm"));
    const std::vector<std::string> lines = Lines(page);
    // c0 the table, c1 the plain font, c2 the cell, c3 the italic font; the italic cell's
    // borders and alignment equal the others'.
    EXPECT_EQ(Count(page, " } \r\n"), 4u);
    EXPECT_EQ(Count(page, "<SPAN CLASS=c1>"), 3u);
    EXPECT_EQ(Count(page, "<SPAN CLASS=c3>"), 1u);
    EXPECT_EQ(Count(page, "CLASS=c2>"), 4u);
    size_t tr = 0;
    while (lines[tr].find("<TR") == std::string::npos) ++tr;
    EXPECT_EQ(lines[tr], " <TR style=\"height:17px\" >");
    EXPECT_EQ(lines[tr + 4], "  <TD style=\"width:50px\" CLASS=c2>");
    EXPECT_EQ(Count(page, "style=\"width:"), 3u + 1); // three first-row cells and the table
}

TEST(HtmlWriter, PicturesAreSavedAsBitmaps)
{
    testsupport::TempDir dir;
    TvteXLSWorkbook wb;
    TvteXLSWorksheet& s = wb.AddSheet();
    plat::TMetafile meta;
    meta.SetWidth(30);
    meta.SetHeight(20);
    {
        plat::TMetafileCanvas canvas(meta);
        canvas.Brush().SetColor(plat::clRed);
        canvas.FillRect(plat::Rect(0, 0, 30, 20));
    }
    plat::TBitmap bmp(5, 4);
    s.AddImage(0, 0, 2, 3, &meta, false);
    s.AddImage(3, 1, 4, 2, &bmp, false).BorderStyle = TvteImageBorderStyle::Dot;
    wb.SaveAsHTML(dir.file("pics.htm"));
    QImage first(QString::fromStdString(dir.file("pics_files/Sheet0_p0.bmp")));
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), QSize(30, 20));
    EXPECT_EQ(first.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(QImage(QString::fromStdString(dir.file("pics_files/Sheet0_p1.bmp"))).size(), QSize(5, 4));
    const std::string page = ReadFile(dir.file("pics_files/Sheet0.htm"));
    EXPECT_NE(page.find("<TD rowspan=3 colspan=2 CLASS=c0>"), std::string::npos);
    EXPECT_NE(page.find("<IMG src=\"Sheet0_p0.bmp\" style=\"width:100%;height:100%;border: #FFFFFF .5pt solid\">"),
              std::string::npos);
    EXPECT_NE(page.find("border: #FFFFFF .5pt dotted"), std::string::npos);
}

TEST(HtmlWriter, FailedExportLeavesTheOlderOne)
{
    testsupport::TempDir dir;
    TvteXLSWorkbook first;
    first.AddSheet().GetRange(0, 0, 0, 0).SetValue("first");
    const std::string main = dir.file("out.htm");
    first.SaveAsHTML(main);
    const std::string oldSheet = ReadFile(dir.file("out_files/Sheet0.htm"));

    // The main file cannot be replaced: the older folder stays, nothing is left behind.
    std::filesystem::rename(main, dir.file("kept.htm"));
    std::filesystem::create_directory(main);
    std::filesystem::create_directory(main + "/inside");
    TvteXLSWorkbook second;
    second.AddSheet().GetRange(0, 0, 0, 0).SetValue("second");
    EXPECT_THROW(second.SaveAsHTML(main), plat::Exception);
    EXPECT_EQ(ReadFile(dir.file("out_files/Sheet0.htm")), oldSheet);
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"kept.htm", "out.htm", "out_files"}));

    // A folder that cannot be made: nothing is written.
    EXPECT_THROW(second.SaveAsHTML(dir.file("missing/out.htm")), plat::EFCreateError);

    // Once the way is clear the new export replaces the old one whole.
    std::filesystem::remove_all(main);
    second.SaveAsHTML(main);
    EXPECT_NE(ReadFile(dir.file("out_files/Sheet0.htm")).find("second"), std::string::npos);
    EXPECT_EQ(Entries(dir.file("out_files")), (std::vector<std::string>{"Sheet0.htm", "header.htm"}));
}

TEST(HtmlWriter, FileNamesInAttributesAreEscaped)
{
    testsupport::TempDir dir;
    TvteXLSWorkbook wb;
    plat::TBitmap bmp(2, 2);
    wb.AddSheet().AddImage(0, 0, 1, 1, &bmp, false);
    wb.SaveAsHTML(dir.file("r&d #1.htm"));
    const std::string main = ReadFile(dir.file("r&d #1.htm"));
    EXPECT_NE(main.find("src=\"r&amp;d%20%231_files/header.htm\""), std::string::npos) << main;
    EXPECT_NE(main.find("src=\"r&amp;d%20%231_files/Sheet0.htm\""), std::string::npos);
    EXPECT_NE(ReadFile(dir.file("r&d #1_files/Sheet0.htm")).find("<IMG src=\"Sheet0_p0.bmp\""), std::string::npos);
}

// A full disk while the pages are written: the error names the file the user chose (not the
// export's staging folder) and the system's reason; the older export stays whole.
TEST(HtmlWriter, AFullDiskNamesTheChosenFileAndKeepsTheOlderExport)
{
    for (size_t room : {size_t{0}, size_t{8192}}) {   // full from the start, or full on the way
        testsupport::LimitedFolder folder(testsupport::LimitedFolder::Full);
        if (!folder.Usable())
            GTEST_SKIP() << "no way to fill a disk here";
        const std::string main = folder.file("out.htm");
        TvteXLSWorkbook first;
        first.AddSheet().GetRange(0, 0, 0, 0).SetValue("first");
        first.SaveAsHTML(main);
        const std::string oldMain = ReadFile(main), oldSheet = ReadFile(folder.file("out_files/Sheet0.htm"));
        folder.Limit(room);
        TvteXLSWorkbook second;
        for (int n = 0; n < 3; ++n) {
            TvteXLSWorksheet& sheet = second.AddSheet();
            for (int r = 0; r < 200; ++r)
                sheet.GetRange(0, r, 0, r).SetValue("wiersz " + std::to_string(r) + " arkusza " + std::to_string(n));
        }
        try {
            second.SaveAsHTML(main);
            ADD_FAILURE() << room << ": saved";
        } catch (const plat::EFCreateError& e) {
            EXPECT_NE(e.Message().find("\"" + main + "\""), std::string::npos) << room << ": " << e.Message();
            EXPECT_NE(e.Message().find(std::strerror(folder.Error())), std::string::npos) << room << ": " << e.Message();
            EXPECT_EQ(e.Message().find(".tmp"), std::string::npos) << room << ": " << e.Message();
        }
        folder.Lift();
        EXPECT_EQ(ReadFile(main), oldMain) << room;
        EXPECT_EQ(ReadFile(folder.file("out_files/Sheet0.htm")), oldSheet) << room;
        for (const std::string& entry : Entries(folder.path()))
            EXPECT_EQ(entry.find(".tmp"), std::string::npos) << room << ": " << entry;
    }
}
