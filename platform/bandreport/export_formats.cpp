// The standard export filters: text, CSV, HTML, spreadsheet (XML spreadsheet) and RTF.
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform/bandreport/export_filter.h"
#include "platform/rtl/dot_numbers.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace plat {

namespace {

std::string Mm(double v)
{
    return DotFixed(v, 2) + "mm";
}

std::string XmlEscape(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

size_t CharCount(const std::string& s)
{
    size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// Where a text's anchor lies: its left edge, right edge or centre, as it is aligned.
double Anchor(const TDrawOp& t)
{
    switch (t.Alignment) {
    case TReportAlignment::taRightJustify: return t.Rect.right();
    case TReportAlignment::taCenter: return t.Rect.center().x();
    default: return t.Rect.left();
    }
}

} // namespace

// ---- text: one line per row of texts, each text whole at its character column; pages end
// with a form feed. Written in the ANSI code page.
//
// Every place a text is anchored at (its left edge, right edge or centre, as it is aligned) is a
// character column, at its distance from the page's left edge in characters. Where a text of a
// row is longer than the room before its neighbour, the neighbour's column and every column
// right of it move right, in every row of the export: the columns stay one under the other and
// no text runs into the next one. Neighbours stand a blank apart, two where digits meet (one
// blank between two numbers would read as a thousands separator).
namespace {

// A text as the text file writes it: a right-aligned one without the blanks it leads with (a
// mask's padding, which would only push it into its neighbour).
std::string WrittenText(const TDrawOp& t)
{
    if (t.Alignment != TReportAlignment::taRightJustify)
        return t.Text;
    const size_t first = t.Text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : t.Text.substr(first);
}

long AnchorKey(const TDrawOp& t) { return std::lround(Anchor(t) * 10); }   // tenths of a millimetre

// Characters of a text left and right of its anchor.
long LeftOfAnchor(const TDrawOp& t, long length)
{
    switch (t.Alignment) {
    case TReportAlignment::taRightJustify: return length;
    case TReportAlignment::taCenter: return length / 2;
    default: return 0;
    }
}
long RightOfAnchor(const TDrawOp& t, long length) { return length - LeftOfAnchor(t, length); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The blanks between two neighbouring texts.
long Apart(const std::string& left, const std::string& right)
{
    return !left.empty() && !right.empty() && IsDigit(left.back()) && IsDigit(right.front()) ? 2 : 1;
}

// The character column of every anchor of the pages, by anchor key.
std::map<long, long> TextColumns(const TPreparedPages& pages, double charWidthMM)
{
    // Each anchor needs its column at least so many characters right of an anchor before it.
    std::map<long, std::map<long, long>> needs;
    for (int p = 0; p < pages.Count(); ++p)
        for (const TTextRow& row : TextRows(pages, p)) {
            for (size_t i = 0; i < row.Texts.size(); ++i) {
                const long key = AnchorKey(*row.Texts[i]);
                needs[key];
                if (i == 0)
                    continue;
                const TDrawOp& a = *row.Texts[i - 1];
                const TDrawOp& b = *row.Texts[i];
                const long before = AnchorKey(a);
                if (before >= key)
                    continue;   // overlapping boxes: the writing keeps them apart
                const std::string left = WrittenText(a), right = WrittenText(b);
                const long chars = RightOfAnchor(a, static_cast<long>(CharCount(left))) + Apart(left, right) +
                                   LeftOfAnchor(b, static_cast<long>(CharCount(right)));
                long& need = needs[key][before];
                need = std::max(need, chars);
            }
        }
    // Left to right: an anchor keeps its distance from the one before and moves right as far as
    // its needs say; the anchors right of it move with it.
    std::map<long, long> columns;
    long previousKey = 0, previousColumn = 0;
    bool first = true;
    for (const auto& [key, before] : needs) {
        const long nominal = std::lround(key / 10.0 / charWidthMM);
        long column = first ? nominal
                            : std::max(nominal, previousColumn + nominal - std::lround(previousKey / 10.0 / charWidthMM));
        for (const auto& [from, chars] : before)
            column = std::max(column, columns[from] + chars);
        columns[key] = column;
        previousKey = key;
        previousColumn = column;
        first = false;
    }
    return columns;
}

} // namespace

void TTextExportFilter::Export(const TPreparedPages& pages, const std::string& fileName)
{
    const std::map<long, long> columns = TextColumns(pages, CharWidthMM);
    std::string out;
    for (int p = 0; p < pages.Count(); ++p) {
        for (const TTextRow& row : TextRows(pages, p)) {
            std::string line, last;
            size_t length = 0;
            for (const TDrawOp* t : row.Texts) {
                const std::string text = WrittenText(*t);
                const long width = static_cast<long>(CharCount(text));
                long column = columns.at(AnchorKey(*t)) - LeftOfAnchor(*t, width);
                const long minimum = length == 0 ? 0 : static_cast<long>(length) + Apart(last, text);
                column = std::max(column, minimum);
                line.append(static_cast<size_t>(column) - length, ' ');
                line += text;
                length = static_cast<size_t>(column + width);
                last = text;
            }
            out += line + "\r\n";
        }
        if (p + 1 < pages.Count())
            out += '\f';
    }
    WriteExportFile(fileName, FromUtf8(out, CodePage::Ansi));
}

// ---- CSV: one record per row of texts (UTF-8).
void TCSVExportFilter::Export(const TPreparedPages& pages, const std::string& fileName)
{
    auto quoted = [this](const std::string& s) {
        const bool needs = s.find_first_of(std::string("\"\r\n") + Separator) != std::string::npos ||
                           (!s.empty() && (s.front() == ' ' || s.back() == ' '));
        return needs ? "\"" + StringReplaceAll(s, "\"", "\"\"") + "\"" : s;
    };
    std::string out;
    for (int p = 0; p < pages.Count(); ++p)
        for (const TTextRow& row : TextRows(pages, p)) {
            for (size_t i = 0; i < row.Texts.size(); ++i)
                out += (i ? std::string(1, Separator) : std::string()) + quoted(row.Texts[i]->Text);
            out += "\r\n";
        }
    WriteExportFile(fileName, out);
}

// ---- HTML: every page a box of the paper's size with the texts and lines where they stand.
void THTMLExportFilter::Export(const TPreparedPages& pages, const std::string& fileName)
{
    std::string out = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                      XmlEscape(pages.Title) +
                      "</title>\n<style>\n.page{position:relative;margin:0 auto 8mm auto;background:#fff;"
                      "page-break-after:always;overflow:hidden}\n.page div{position:absolute;white-space:pre}\n"
                      "</style>\n</head>\n<body>\n";
    for (int p = 0; p < pages.Count(); ++p) {
        const auto& page = pages.Page(p);
        out += "<div class=\"page\" style=\"width:" + Mm(page.SizeMM().width()) + ";height:" +
               Mm(page.SizeMM().height()) + "\">\n";
        for (const TDrawOp& op : page.Ops()) {
            const QRectF& r = op.Rect;
            std::string style = "left:" + Mm(r.left()) + ";top:" + Mm(r.top()) + ";width:" + Mm(r.width()) +
                                ";height:" + Mm(r.height());
            if (op.Kind == TDrawOpKind::Text) {
                const TReportFont& f = pages.Fonts()[op.Font];
                style += ";font-family:'" + XmlEscape(f.Name) + "';font-size:" + DotNumber(f.Size) + "pt";
                if (f.Bold) style += ";font-weight:bold";
                if (f.Italic) style += ";font-style:italic";
                if (f.Underline) style += ";text-decoration:underline";
                if (op.Alignment == TReportAlignment::taRightJustify) style += ";text-align:right";
                if (op.Alignment == TReportAlignment::taCenter) style += ";text-align:center";
                out += "<div style=\"" + style + "\">" + XmlEscape(op.Text) + "</div>\n";
            } else if (op.Kind == TDrawOpKind::Line) {
                const bool vertical = std::fabs(r.width()) < std::fabs(r.height());
                out += "<div style=\"left:" + Mm(std::min(r.left(), r.right())) + ";top:" +
                       Mm(std::min(r.top(), r.bottom())) + ";" +
                       (vertical ? "height:" + Mm(std::fabs(r.height())) + ";border-left:"
                                 : "width:" + Mm(std::fabs(r.width())) + ";border-top:") +
                       Mm(op.PenWidth) + " solid #000\"></div>\n";
            } else {
                out += "<div style=\"" + style + ";border:" + Mm(op.PenWidth) + " solid #000" +
                       (op.Kind == TDrawOpKind::Ellipse ? ";border-radius:50%" : "") + "\"></div>\n";
            }
        }
        out += "</div>\n";
    }
    out += "</body>\n</html>\n";
    WriteExportFile(fileName, out);
}

// ---- spreadsheet: an XML spreadsheet (opens in spreadsheet programs as .xls). Texts go into
// columns by where they are anchored; right-aligned texts that read as numbers are numbers.
namespace {

bool AsNumber(const std::string& text, double& value)
{
    std::string plain;
    for (char c : Trim(text)) {
        if (c == ' ')
            continue;
        plain += c == FormatSettings().DecimalSeparator ? '.' : c;
    }
    return plain.find_first_not_of("-+.0123456789") == std::string::npos && TryDotTextToFloat(plain, value);
}

} // namespace

void TSpreadsheetExportFilter::Export(const TPreparedPages& pages, const std::string& fileName)
{
    constexpr double kColumnSnap = 2.0;  // mm: anchors this close share a column
    std::map<long, int> columns;
    for (int p = 0; p < pages.Count(); ++p)
        for (const TDrawOp* t : pages.Texts(p))
            columns[std::lround(Anchor(*t) / kColumnSnap)] = 0;
    int index = 0;
    for (auto& [key, column] : columns)
        column = ++index;

    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
                      "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
                      " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
                      "<Styles><Style ss:ID=\"b\"><Font ss:Bold=\"1\"/></Style></Styles>\n"
                      "<Worksheet ss:Name=\"" + XmlEscape(pages.Title.empty() ? std::string("Report") : pages.Title.substr(0, 31)) +
                      "\">\n<Table>\n";
    for (int p = 0; p < pages.Count(); ++p)
        for (const TTextRow& row : TextRows(pages, p)) {
            out += "<Row>";
            int last = 0;
            for (const TDrawOp* t : row.Texts) {
                int column = columns[std::lround(Anchor(*t) / kColumnSnap)];
                column = std::max(column, last + 1);
                last = column;
                double number = 0;
                const bool numeric = t->Alignment == TReportAlignment::taRightJustify && AsNumber(t->Text, number);
                out += "<Cell ss:Index=\"" + std::to_string(column) + "\"" +
                       (pages.Fonts()[t->Font].Bold ? " ss:StyleID=\"b\"" : "") + "><Data ss:Type=\"" +
                       (numeric ? "Number\">" + DotGeneral(number, 15) : "String\">" + XmlEscape(t->Text)) +
                       "</Data></Cell>";
            }
            out += "</Row>\n";
        }
    out += "</Table>\n</Worksheet>\n</Workbook>\n";
    WriteExportFile(fileName, out);
}

// ---- RTF: one paragraph per row of texts with a tab stop per text; a page break per page.
namespace {

std::string RtfText(const std::string& s)
{
    std::string out;
    size_t pos = 0;
    char32_t ch = 0;
    while (pos < s.size()) {
        Utf8Next(s, pos, ch);
        if (ch == '\\' || ch == '{' || ch == '}') {
            out += '\\';
            out += static_cast<char>(ch);
        } else if (ch < 0x80) {
            out += static_cast<char>(ch);
        } else if (const int code = AnsiCode(ch); code >= 0) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "\\'%02x", static_cast<unsigned>(code & 0xFF));
            out += buf;
        } else {
            std::string one;
            Utf8Append(one, ch);
            for (char16_t u : Utf8ToUtf16(one))
                out += "\\u" + std::to_string(static_cast<int16_t>(u)) + "?";
        }
    }
    return out;
}

long Twips(double mm) { return std::lround(mm * 1440.0 / 25.4); }

} // namespace

void TRTFExportFilter::Export(const TPreparedPages& pages, const std::string& fileName)
{
    std::map<std::string, int> fontNumbers;
    std::string fontTable;
    for (const TReportFont& f : pages.Fonts())
        if (fontNumbers.emplace(f.Name, static_cast<int>(fontNumbers.size())).second)
            fontTable += "{\\f" + std::to_string(fontNumbers[f.Name]) + "\\fcharset238 " + RtfText(f.Name) + ";}";
    std::string out = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl" + fontTable + "}\n";
    if (pages.Count() > 0) {
        const QSizeF size = pages.Page(0).SizeMM();
        out += "\\paperw" + std::to_string(Twips(size.width())) + "\\paperh" + std::to_string(Twips(size.height())) +
               (size.width() > size.height() ? "\\landscape" : "") + "\\margl0\\margr0\\margt0\\margb0\n";
    }
    for (int p = 0; p < pages.Count(); ++p) {
        if (p > 0)
            out += "\\page\n";
        for (const TTextRow& row : TextRows(pages, p)) {
            std::string tabs, text;
            for (const TDrawOp* t : row.Texts) {
                const TReportFont& f = pages.Fonts()[t->Font];
                tabs += t->Alignment == TReportAlignment::taRightJustify ? "\\tqr"
                        : t->Alignment == TReportAlignment::taCenter     ? "\\tqc" : "";
                tabs += "\\tx" + std::to_string(Twips(Anchor(*t)));
                text += "\\tab{\\f" + std::to_string(fontNumbers[f.Name]) + "\\fs" +
                        std::to_string(std::lround(f.Size * 2)) + (f.Bold ? "\\b" : "") + (f.Italic ? "\\i" : "") +
                        (f.Underline ? "\\ul" : "") + " " + RtfText(t->Text) + "}";
            }
            out += "\\pard\\plain" + tabs + " " + text + "\\par\n";
        }
    }
    out += "}\n";
    WriteExportFile(fileName, out);
}

} // namespace plat
