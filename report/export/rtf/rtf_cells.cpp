// The contents of the RTF export's table cells: text objects as paragraphs (plain, with their
// tags' bold, italic, underline and colours, or as a converted rich-text fragment) and pictures.
#include "report/export/rtf/rtf_cells.h"

#include <cmath>
#include <cstdio>

#include "platform/rtl/strings.h"
#include "report/core/text/html_tags.h"
#include "report/export/image/metafile_writer.h"
#include "report/export/matrix/export_matrix.h"
#include "report/export/rtf/rtf_document.h"

namespace report {

namespace {

long Round(double v) { return std::lrint(v); }

uint8_t StyleBits(plat::TFontStyles style)
{
    return (style.testFlag(plat::fsBold) ? 1 : 0) | (style.testFlag(plat::fsItalic) ? 2 : 0) |
           (style.testFlag(plat::fsUnderline) ? 4 : 0) | (style.testFlag(plat::fsStrikeOut) ? 8 : 0);
}

// The tags of the text parsed with the object's font as the defaults.
TfrxHTMLTagsList ParsedTags(const TfrxIEMObject& object, std::u16string text)
{
    const plat::TFont& font = *object.CellStyle->Font;
    TfrxHTMLTagsList tags;
    tags.SetDefaults(font.Color(), font.Size(), StyleBits(font.Style()));
    tags.ParseTags(text);
    return tags;
}

std::u16string WithoutLastLineBreak(std::u16string text)
{
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, u"\r\n") == 0)
        text.resize(text.size() - 2);
    return text;
}

std::string HexLines(const std::string& bytes, size_t from)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve((bytes.size() - from) * 2 + bytes.size() / 32 + 4);
    for (size_t i = from; i < bytes.size(); ++i) {
        const auto b = static_cast<uint8_t>(bytes[i]);
        out += kHex[b >> 4];
        out += kHex[b & 15];
        if ((i - from) % 64 == 63 || i + 1 == bytes.size())
            out += "\r\n";
    }
    return out;
}

std::string LowerHex(const std::string& bytes)
{
    static const char kLower[] = "0123456789abcdef";
    std::string out;
    for (const unsigned char b : bytes) {
        out += kLower[b >> 4];
        out += kLower[b & 15];
    }
    return out;
}

const char* AlignWord(TfrxHAlign align)
{
    switch (align) {
    case TfrxCustomMemoView::haRight: return "\\qr";
    case TfrxCustomMemoView::haCenter: return "\\qc";
    case TfrxCustomMemoView::haBlock: return "\\qj";
    default: return "\\ql";
    }
}

} // namespace

std::string frxRTFBytes(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text)
        out += c < 256 ? static_cast<char>(c) : '?';
    return out;
}

std::u16string frxRTFWide(const std::string& bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    for (unsigned char c : bytes)
        out += static_cast<char16_t>(c);
    return out;
}

std::vector<plat::TColor> frxRTFTagColors(const TfrxIEMObject& object)
{
    std::vector<plat::TColor> colors;
    const TfrxHTMLTagsList tags = ParsedTags(object, frxRTFEscape(object.Text.GetText()));
    for (int i = 0; i < tags.Count(); ++i)
        for (const TfrxHTMLTag& tag : tags.Line(i))
            colors.push_back(tag.FontColor);
    return colors;
}

std::string TfrxRTFDocument::TextCell(TfrxIEMObject& object, double factor)
{
    const TfrxIEMStyle& style = *object.CellStyle;
    const plat::TFont& font = *style.Font;
    std::string part = "\\f" + tables_.FontIndex(font.Name(), style.TextCharset) + "\\fs" +
                       std::to_string(font.Size() * 2);
    if (font.Style().testFlag(plat::fsItalic))
        part += "\\i";
    if (font.Style().testFlag(plat::fsBold))
        part += "\\b";
    if (font.Style().testFlag(plat::fsUnderline))
        part += "\\ul";
    part += "\\cf" + tables_.ColorIndexOf(font.Color());

    std::string text;
    if (object.HoldsRichText)
        text = frxRTFBytes(object.Text.GetText());
    else if (object.HTMLText)
        text = HTMLText(object, WithoutLastLineBreak(object.Text.GetText()));
    else
        text = frxRTFEncodeText(WithoutLastLineBreak(object.Text.GetText()));

    if (!object.HoldsRichText && !plat::Trim(text).empty()) {
        const long spacing = Round(style.CharSpacing * 15);
        const long before = Round((style.GapY + style.LineSpacing - 1) * factor);
        part += "\\sb" + std::to_string(before > 0 ? before : 0) + "\\li" + std::to_string(Round(style.GapX / 2 * 15.05)) +
                "\\fi" + std::to_string(Round(style.ParagraphGap * 15.05)) + "\\expnd" + std::to_string(spacing / 5) +
                "\\expndtw" + std::to_string(spacing) + "\\sl-" +
                std::to_string(Round((font.Size() * 96.0 / 72 + style.LineSpacing) * factor * 0.98)) + "\\slmult0";
        if (style.WordBreak)
            part += "\\hyphauto1\\hyphcaps1";
    }
    std::string cell = AlignWord(style.HAlign) + std::string("{") + part + " " + text + "\\cell}";
    for (size_t at; (at = cell.find("\\par\r\n\\cell")) != std::string::npos;)
        cell.replace(at, 11, "\\cell");
    return cell;
}

std::string TfrxRTFDocument::HTMLText(const TfrxIEMObject& object, const std::u16string& text)
{
    const std::u16string escaped = frxRTFEscape(text);
    const TfrxHTMLTagsList tags = ParsedTags(object, escaped);
    std::string out;
    bool bold = false, italic = false, underline = false;
    plat::TColor lastColor = object.CellStyle->Color;
    const auto toggle = [&out](bool want, bool& on, const char* start, const char* end) {
        if (want != on) {
            out += want ? start : end;
            on = want;
        }
    };
    for (int i = 0; i < tags.Count(); ++i) {
        for (const TfrxHTMLTag& tag : tags.Line(i)) {
            toggle(tag.FontStyle & 1, bold, "\\b ", "\\b0 ");
            toggle(tag.FontStyle & 2, italic, "\\i ", "\\i0 ");
            toggle(tag.FontStyle & 4, underline, "\\ul ", "\\ul0 ");
            if (tag.FontColor != lastColor) {
                out += "\\cf" + tables_.ColorIndexOf(tag.FontColor) + " ";
                lastColor = tag.FontColor;
            }
            if (tag.TextPos >= 1 && tag.TextPos <= static_cast<int>(escaped.size()))
                out += frxRTFCharacters(escaped.substr(static_cast<size_t>(tag.TextPos - 1), 1));
        }
    }
    return out + "\\plain";
}

std::string TfrxRTFDocument::PictureCell(TfrxIEMObject& object)
{
    std::string cell;
    if (options_.ExportPictures) {
        // Windows metafiles cannot be made here: an EMF picture is the bitmap in a metafile too.
        if (options_.PictureType == gpBMP || options_.PictureType == gpEMF) {
            if (object.Bitmap && !object.Bitmap->Empty())
                cell = MetafileBitmapCell(*object.Bitmap, object.Width, object.Height);
        } else {
            cell = BlipCell(object);
        }
    }
    // A cell the row defines always gets its end, so the table keeps its shape.
    return cell.empty() ? "{\\cell}" : cell;
}

// A Windows metafile of one stretch-bitmap record over the bitmap: its records on one line in
// lower-case hexadecimal, the bitmap in upper case, 64 bytes a line.
std::string TfrxRTFDocument::MetafileBitmapCell(const plat::TBitmap& bitmap, double width, double height)
{
    const TfrxWMFParts metafile = frxBitmapWMFParts(bitmap);
    if (metafile.Head.empty())
        return {};
    std::string cell = "{\\sb0\\li0\\sl0\\slmult0 {\\pict\\wmetafile8\\picw" + std::to_string(Round(Round(width) * 25.3)) +
                       "\\pich" + std::to_string(Round(Round(height) * 25.3)) + "\\picbmp\\picbpp4\r\n";
    cell += LowerHex(metafile.Head) + "\r\n" + HexLines(metafile.Dib, 0) + LowerHex(metafile.Tail);
    return cell + "}\\cell}\r\n";
}

std::string TfrxRTFDocument::BlipCell(TfrxIEMObject& object)
{
    if (!object.HasMetafile() || object.Metafile().Empty())
        return {};
    const TfrxPictureType type = options_.PictureType == gpJPG ? gpJPG : gpPNG;
    plat::TStringStream data;
    frxConvertGraphic(object.Metafile(), data, type);
    if (data.DataString().empty())
        return {};
    return "{\\sb0\\li0\\sl0\\slmult0 {\\pict\\picw" + std::to_string(Round(object.Width * 25.3)) + "\\pich" +
           std::to_string(Round(object.Height * 25.3)) +
           "\\picscalex98\\picscaley98\\piccropl0\\piccropr0\\piccropt0\\piccropb0\\" +
           (type == gpJPG ? "jpegblip" : "pngblip") + "\r\n" + HexLines(data.DataString(), 0) + "}\\cell}\r\n";
}

} // namespace report
