#include "report/export/xml/xml_workbook.h"

#include <cmath>
#include <memory>
#include <set>

#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/forms/progress.h"
#include "report/core/util/draw_utils.h"
#include "report/core/util/numbers.h"
#include "report/core/widestrings/wide_conversions.h"
#include "report/export/matrix/export_matrix.h"

namespace report {

namespace {

constexpr const char* kSpreadsheetNs = "urn:schemas-microsoft-com:office:spreadsheet";
constexpr const char* kOfficeNs = "urn:schemas-microsoft-com:office:office";
constexpr const char* kExcelNs = "urn:schemas-microsoft-com:office:excel";
constexpr const char* kHtmlNs = "http://www.w3.org/TR/REC-html40";
constexpr const char* kHomeSite = "https://vuskan.invalid";

std::string Quoted(const std::string& value) { return "\"" + value + "\""; }

bool IsDigits(std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos; }

// A decimal number as the spreadsheet reads one: an optional minus, digits, an optional
// fraction after a full stop.
bool IsPlainNumber(std::string_view s)
{
    if (!s.empty() && s.front() == '-')
        s.remove_prefix(1);
    const size_t dot = s.find('.');
    if (dot == std::string_view::npos)
        return IsDigits(s);
    const std::string_view whole = s.substr(0, dot), fraction = s.substr(dot + 1);
    return (IsDigits(whole) || whole.empty()) && (IsDigits(fraction) || fraction.empty()) &&
           !(whole.empty() && fraction.empty());
}

std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The characters a numeric cell may hold: blanks, separators, signs, digits and no-break
// spaces (the ANSI code page's A0 and F0).
bool MayBeNumber(const std::string& utf8)
{
    size_t pos = 0;
    char32_t ch = 0;
    while (pos < utf8.size()) {
        plat::Utf8Next(utf8, pos, ch);
        const bool allowed = ch == ' ' || ch == ',' || ch == '-' || ch == '.' || (ch >= '0' && ch <= '9') ||
                             ch == 0xA0 || ch == plat::CodePageChar(0xF0);
        if (!allowed)
            return false;
    }
    return true;
}

// Excel's sheet names: at most 31 characters, none of : \ / ? * [ ], not starting or ending
// with an apostrophe, and unique ignoring case.
std::string ValidSheetName(const std::string& wanted, std::set<std::string>& used)
{
    std::string name;
    size_t pos = 0;
    char32_t ch = 0;
    size_t count = 0;
    while (pos < wanted.size() && count < 31) {
        plat::Utf8Next(wanted, pos, ch);
        if (ch < 32 || std::u32string_view(U":\\/?*[]").find(ch) != std::u32string_view::npos)
            ch = '_';
        plat::Utf8Append(name, ch);
        ++count;
    }
    if (!name.empty() && name.front() == '\'')
        name.front() = '_';
    if (!name.empty() && name.back() == '\'')
        name.back() = '_';
    if (name.empty())
        name = "Sheet";
    std::string unique = name;
    for (int n = 2; used.count(plat::AnsiUpperCase(unique)); ++n) {
        const std::string suffix = "_" + std::to_string(n);
        std::string base = name;
        while (plat::Utf8Length(base) + suffix.size() > 31) {
            size_t last = base.size() - 1;
            while (last > 0 && (static_cast<unsigned char>(base[last]) & 0xC0) == 0x80)
                --last;
            base.erase(last);
        }
        unique = base + suffix;
    }
    used.insert(plat::AnsiUpperCase(unique));
    return unique;
}

class TWorkbookWriter {
public:
    TWorkbookWriter(TfrxIEMatrix& matrix, const TfrxXMLWorkbookOptions& options, plat::TStream& stream)
        : m_(matrix), o_(options), out_(stream)
    {
    }
    bool Write();

private:
    void Line(const std::string& text)
    {
        out_.WriteBytes(text);
        out_.WriteBytes("\r\n");
    }
    void Prolog();
    void Styles();
    void Style(int index, const TfrxIEMStyle& style);
    void WorksheetStart(const std::string& name);
    void WorksheetEnd();
    bool PageBreakAt(int row);
    void Cells(int row);
    void CellValue(const TfrxIEMObject& object);
    void SplitAfter(int row);
    bool Cancelled();

    TfrxIEMatrix& m_;
    const TfrxXMLWorkbookOptions& o_;
    plat::TStream& out_;
    std::unique_ptr<TfrxProgress> progress_;
    std::vector<int> rowBreaks_;
    std::set<std::string> sheetNames_;
    // The grid row the current worksheet starts with.
    int offset_ = 0;
    std::string sheetName_;
    // The report page whose end comes next, and the worksheets begun so far (their names run
    // in order; the page count alone would skip numbers when sheets end by rows).
    int page_ = 0;
    int sheets_ = 0;
    bool cancelled_ = false;
};

bool TWorkbookWriter::Write()
{
    if (o_.ShowProgress) {
        progress_ = std::make_unique<TfrxProgress>();
        progress_->ShowProgress(m_.PageCount(), "Exporting pages", true, true);
    }
    Prolog();
    if (o_.ExportStyles)
        Styles();
    sheetName_ = m_.PageAt(0) ? m_.PageAt(0)->Name : std::string();
    WorksheetStart(sheetName_);
    for (int q = 0; q + 1 < m_.RowCount() && !cancelled_; ++q) {
        Line("<Row ss:Height=" + Quoted(frxFloatToDotStr((m_.RowEdge(q + 1) - m_.RowEdge(q)) / 1.376, 2)) + ">");
        if (PageBreakAt(q)) {
            Line("</Row>");
            break;
        }
        Cells(q);
        Line("</Row>");
        SplitAfter(q);
    }
    WorksheetEnd();
    Line("</Workbook>");
    return !cancelled_;
}

void TWorkbookWriter::Prolog()
{
    Line("<?xml version=\"1.0\"?>");
    Line("<?mso-application progid=\"Excel.Sheet\"?>");
    Line("<?zu-application created=" + Quoted(frxXMLText(o_.Creator)) + "?>");
    Line("<?zu-application homesite=" + Quoted(kHomeSite) + "?>");
    Line("<Workbook xmlns=" + Quoted(kSpreadsheetNs));
    Line(" xmlns:o=" + Quoted(kOfficeNs));
    Line(" xmlns:x=" + Quoted(kExcelNs));
    Line(" xmlns:ss=" + Quoted(kSpreadsheetNs));
    Line(" xmlns:html=" + Quoted(kHtmlNs) + ">");
    Line("<DocumentProperties xmlns=" + Quoted(kOfficeNs) + ">");
    Line("<Title>" + frxXMLText(o_.Title) + "</Title>");
    Line("<Author>" + frxXMLText(o_.Author) + "</Author>");
    Line("<Version>" + frxXMLText(o_.Version) + "</Version>");
    Line("</DocumentProperties>");
    Line("<ExcelWorkbook xmlns=" + Quoted(kExcelNs) + ">");
    Line("<ProtectStructure>False</ProtectStructure>");
    Line("<ProtectWindows>False</ProtectWindows>");
    Line("</ExcelWorkbook>");
}

void TWorkbookWriter::Styles()
{
    Line("<Styles>");
    for (int i = 0; i < m_.StyleCount(); ++i)
        Style(i, *m_.StyleAt(i));
    Line("</Styles>");
}

void TWorkbookWriter::Style(int index, const TfrxIEMStyle& style)
{
    Line("<Style ss:ID=\"s" + std::to_string(index) + "\">");
    const plat::TFont& font = *style.Font;
    std::string fontLine = "<Font ss:FontName=" + Quoted(frxXMLText(font.Name())) +
                           " ss:Size=" + Quoted(std::to_string(font.Size())) +
                           " ss:Color=" + Quoted(frxColorToHTML(font.Color()));
    if (font.Style().testFlag(plat::fsBold))
        fontLine += " ss:Bold=\"1\"";
    if (font.Style().testFlag(plat::fsItalic))
        fontLine += " ss:Italic=\"1\"";
    if (font.Style().testFlag(plat::fsUnderline))
        fontLine += " ss:Underline=\"Single\"";
    if (font.Style().testFlag(plat::fsStrikeOut))
        fontLine += " ss:StrikeThrough=\"1\"";
    Line(fontLine + "/>");
    Line("<Interior ss:Color=" + Quoted(frxColorToHTML(style.Color)) + " ss:Pattern=\"Solid\"/>");

    static const char* const horizontal[] = {"Left", "Right", "Center", "Justify"};
    static const char* const vertical[] = {"Top", "Bottom", "Center"};
    std::string alignment = "<Alignment ss:Horizontal=" + Quoted(horizontal[style.HAlign]) +
                            " ss:Vertical=" + Quoted(vertical[style.VAlign]) +
                            " ss:WrapText=" + Quoted(style.WordWrap ? "1" : "0") + " ";
    if (style.Rotation >= 1 && style.Rotation <= 90)
        alignment += "ss:Rotate=" + Quoted(std::to_string(style.Rotation));
    else if (style.Rotation >= 270 && style.Rotation <= 359)
        alignment += "ss:Rotate=" + Quoted(std::to_string(style.Rotation - 360));
    Line(alignment + "/>");

    Line("<Borders>");
    const std::pair<TfrxFrameType, const char*> sides[] = {{TfrxFrameStyles::ftLeft, "Left"},
                                                           {TfrxFrameStyles::ftRight, "Right"},
                                                           {TfrxFrameStyles::ftTop, "Top"},
                                                           {TfrxFrameStyles::ftBottom, "Bottom"}};
    for (const auto& [side, position] : sides)
        if (style.FrameSides.testFlag(side))
            Line(std::string("<Border ss:Position=") + Quoted(position) + " ss:LineStyle=\"Continuous\" ss:Weight=" +
                 Quoted(style.FrameLineWidth > 1 ? "3" : "1") + " ss:Color=" +
                 Quoted(frxColorToHTML(style.FrameLineColor)) + " />");
    Line("</Borders>");
    const TfrxFormat& format = *style.DisplayFormat;
    if (format.Kind() == TfrxFormat::fkNumeric && !format.FormatStr.empty() && format.FormatStr != "%2.2n")
        Line("<NumberFormat ss:Format=" + Quoted(frxXMLText(frxXMLNumberFormat(format.FormatStr))) + "/>");
    Line("</Style>");
}

void TWorkbookWriter::WorksheetStart(const std::string& name)
{
    const std::string wanted = name.empty() ? "UnnamedPage_" + std::to_string(sheets_) : name;
    ++sheets_;
    Line("<Worksheet ss:Name=" + Quoted(frxXMLText(ValidSheetName(wanted, sheetNames_))) + ">");
    Line("<Table ss:ExpandedColumnCount=" + Quoted(std::to_string(m_.ColumnCount())) +
         " ss:ExpandedRowCount=" + Quoted(std::to_string(m_.RowCount())) + " x:FullColumns=\"1\" x:FullRows=\"1\">");
    for (int a = 1; a < m_.ColumnCount(); ++a)
        Line("<Column ss:AutoFitWidth=\"0\" ss:Width=" +
             Quoted(frxFloatToDotStr((m_.ColumnEdge(a) - m_.ColumnEdge(a - 1)) / 1.6, 2)) + "/>");
}

void TWorkbookWriter::WorksheetEnd()
{
    Line("</Table>");
    Line("<WorksheetOptions xmlns=" + Quoted(kExcelNs) + ">");
    Line("<PageSetup>");
    const TfrxXMLExport::TPageSetup& setup = o_.PageSetup;
    if (setup.Orientation == TfrxReportPage::poLandscape)
        Line("<Layout x:Orientation=\"Landscape\"/>");
    Line("<PageMargins x:Bottom=" + Quoted(frxFloatToDotStr(setup.Bottom / 26.6, 2)) +
         " x:Left=" + Quoted(frxFloatToDotStr(setup.Left / 26.6, 2)) +
         " x:Right=" + Quoted(frxFloatToDotStr(setup.Right / 26.6, 2)) +
         " x:Top=" + Quoted(frxFloatToDotStr(setup.Top / 26.6, 2)) + "/>");
    Line("</PageSetup>");
    Line("</WorksheetOptions>");
    if (o_.ExportPageBreaks) {
        Line("<PageBreaks xmlns=" + Quoted(kExcelNs) + ">");
        Line("<RowBreaks>");
        for (int n : rowBreaks_) {
            Line("<RowBreak>");
            Line("<Row>" + std::to_string(n) + "</Row>");
            Line("</RowBreak>");
        }
        Line("</RowBreaks>");
        Line("</PageBreaks>");
    }
    rowBreaks_.clear();
    Line("</Worksheet>");
}

bool TWorkbookWriter::Cancelled()
{
    if (progress_) {
        progress_->Advance();
        if (progress_->Terminated())
            cancelled_ = true;
    }
    if (o_.Cancelled && o_.Cancelled())
        cancelled_ = true;
    return cancelled_;
}

// A report page ends at this row, or the sheet is full: the break is noted. The pages are
// counted by their own ends only, so a sheet that ends by rows neither loses the next page's
// break nor makes every later row a break. True when the export was cancelled there.
bool TWorkbookWriter::PageBreakAt(int q)
{
    const bool pageEnd = page_ < m_.PageCount() && m_.PageEnd(page_) <= m_.RowEdge(q);
    const bool sheetFull = o_.RowsCount > 0 && q - offset_ + 1 >= o_.RowsCount;
    if (!pageEnd && !sheetFull)
        return false;
    if (pageEnd)
        ++page_;
    rowBreaks_.push_back(q - offset_ + 1);
    return Cancelled();
}

void TWorkbookWriter::Cells(int q)
{
    for (int c = 0; c < m_.ColumnCount(); ++c) {
        const std::string index = "ss:Index=" + Quoted(std::to_string(c + 1)) + " ";
        const int entry = m_.CellAt(c, q);
        if (entry < 0) {
            Line("<Cell " + index + "/>");
            continue;
        }
        TfrxIEMObject& object = *m_.EntryObject(entry);
        if (object.WrittenFlag != 0)
            continue;
        object.WrittenFlag = 1;
        if (!object.HoldsText)
            continue;
        const TfrxIEMObjectList& span = m_.EntrySpan(entry);
        std::string start = "<Cell " + index;
        if (span.ColSpan >= 2)
            start += "ss:MergeAcross=" + Quoted(std::to_string(span.ColSpan - 1)) + " ";
        if (span.RowSpan >= 2)
            start += "ss:MergeDown=" + Quoted(std::to_string(span.RowSpan - 1)) + " ";
        if (o_.ExportStyles)
            start += "ss:StyleID=" + Quoted("s" + std::to_string(object.StyleNo)) + " ";
        Line(start + ">");
        CellValue(object);
        Line("</Cell>");
    }
}

void TWorkbookWriter::CellValue(const TfrxIEMObject& object)
{
    std::string text = frxWideToUTF8(object.Text.GetText());
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text.erase(text.size() - 2);
    const TfrxFormat* format = object.CellStyle ? object.CellStyle->DisplayFormat.get() : nullptr;
    if (format && format->Kind() == TfrxFormat::fkNumeric && MayBeNumber(text)) {
        const plat::TFormatSettings& settings = plat::FormatSettings();
        std::string number = text;
        number = plat::StringReplaceAll(number, std::string(1, settings.ThousandSeparator), "");
        number = plat::StringReplaceAll(number, "\u00A0", "");
        number = plat::StringReplaceAll(number, settings.CurrencyString, "");
        const std::string decimal =
            format->DecimalSeparator.empty() ? std::string(1, settings.DecimalSeparator) : format->DecimalSeparator;
        number = plat::StringReplaceAll(number, decimal, ".");
        number = Trim(number);
        if (IsPlainNumber(number)) {
            Line("<Data ss:Type=\"Number\">" + number + "</Data>");
            return;
        }
    }
    Line("<Data ss:Type=\"String\">" + frxXMLText(text) + "</Data>");
}

void TWorkbookWriter::SplitAfter(int q)
{
    if (o_.Split == TfrxXMLExport::ssRowsCount && o_.RowsCount > 0 && q - offset_ + 1 >= o_.RowsCount) {
        WorksheetEnd();
        offset_ = q + 1;
        WorksheetStart({});
        return;
    }
    const TfrxIEMPage* page = m_.PageAt(page_);
    if (!page || page->Name == sheetName_)
        return;
    if (o_.Split == TfrxXMLExport::ssRPages ||
        (o_.Split == TfrxXMLExport::ssPrintOnPrev && page_ > 0 && !page->PrintOnPreviousPage)) {
        sheetName_ = page->Name;
        WorksheetEnd();
        offset_ = q + 1;
        WorksheetStart(sheetName_);
    }
}

} // namespace

bool frxWriteXMLWorkbook(TfrxIEMatrix& matrix, const TfrxXMLWorkbookOptions& options, plat::TStream& stream)
{
    return TWorkbookWriter(matrix, options, stream).Write();
}

std::string frxXMLNumberFormat(const std::string& s)
{
    std::string decimals;
    if (const size_t dot = s.find('.'); dot != std::string::npos && s.size() >= 2 && dot + 1 < s.size() - 1) {
        const std::string digits = s.substr(dot + 1, s.size() - 1 - (dot + 1));
        if (IsDigits(digits)) {
            const int k = std::stoi(digits);
            if (k > 0)
                decimals = "." + std::string(static_cast<size_t>(std::min(k, 30)), '0');
        }
    }
    switch (s.empty() ? '\0' : s.back()) {
    case 'f':
        return "0" + decimals;
    case 'g':
        return "0.##";
    case 'm':
        return "#,##0.00";
    case 'n':
        return "#,##0" + decimals;
    default:
        return "#,##0.00";
    }
}

std::string frxXMLText(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    char32_t ch = 0;
    while (pos < utf8.size()) {
        const size_t start = pos;
        const bool valid = plat::Utf8Next(utf8, pos, ch);
        if (!valid || (ch >= 0xD800 && ch <= 0xDFFF) || ch == 0xFFFE || ch == 0xFFFF)
            continue;
        switch (ch) {
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '"': out += "&quot;"; break;
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default:
            if (ch >= 0x20)
                out.append(utf8, start, pos - start);
        }
    }
    return out;
}

} // namespace report
