#include "report/export/pdf/pdf_font.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/rtl/dot_numbers.h"
#include "platform/rtl/strings.h"
#include "report/export/crypto/md5.h"
#include "report/export/pdf/pdf_security.h"
#include "report/export/pdf/pdf_writer.h"
#include "report/export/pdf/text_shaper.h"

namespace report {

namespace {

std::u32string ToUtf32(std::u16string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        out += c;
    }
    return out;
}

void AppendUtf16(std::u16string& out, char32_t c)
{
    if (c >= 0x10000) {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
        out += static_cast<char16_t>(c);
    }
}

std::string Hex4(unsigned v)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04X", v & 0xFFFF);
    return buf;
}

// The stream object of its own number: dictionary with the stored and raw lengths, bytes.
void WriteStreamObject(TfrxPDFWriter& writer, int number, std::string_view raw, bool lineBreak)
{
    const std::string_view stored = writer.StreamBytes(raw, number);
    const std::string u = std::to_string(raw.size());
    writer.WriteLine(TfrxPDFWriter::ObjectHeader(number));
    if (writer.Compressed)
        writer.WriteLine("<< /Length " + std::to_string(stored.size()) + "  /Filter /FlateDecode /Length1 " + u + " >>");
    else
        writer.WriteLine("<< /Length " + u + " /Length1 " + u + " >>");
    writer.WriteLine("stream");
    writer.WriteTextBytes(stored);
    if (lineBreak)
        writer.WriteTextBytes("\r\n");
    writer.WriteLine("endstream");
    writer.WriteLine("endobj");
}

} // namespace

TfrxPDFFont::TfrxPDFFont(std::string faceName, plat::TFontStyles style, int index)
    : faceName_(std::move(faceName)), style_(style), name_("/F" + std::to_string(index))
{
    const bool bold = style_.testFlag(plat::fsBold);
    const bool italic = style_.testFlag(plat::fsItalic);
    file_ = TfrxFontFile::Find(faceName_, bold, italic);
    if (!file_)
        file_ = TfrxFontFile::Find("Arial", bold, italic);
}

std::vector<uint16_t> TfrxPDFFont::GetGlyphs(std::u16string_view line, bool rightToLeft)
{
    std::lock_guard<std::mutex> guard(lock_);
    return ShapedLine(line, rightToLeft);
}

void TfrxPDFFont::AppendGlyphString(std::string& out, std::u16string_view line, bool rightToLeft)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::lock_guard<std::mutex> guard(lock_);
    const std::vector<uint16_t>& glyphs = ShapedLine(line, rightToLeft);
    const size_t at = out.size();
    out.resize(at + glyphs.size() * 4 + 2);
    char* p = out.data() + at;
    *p++ = '<';
    for (uint16_t g : glyphs) {
        p[0] = kHex[g >> 12], p[1] = kHex[(g >> 8) & 15], p[2] = kHex[(g >> 4) & 15], p[3] = kHex[g & 15];
        p += 4;
    }
    *p = '>';
}

const std::vector<uint16_t>& TfrxPDFFont::ShapedLine(std::u16string_view line, bool rightToLeft)
{
    // A line that shaping leaves as it is is mapped at once; its new glyphs are recorded as
    // any line's.
    if (!rightToLeft && file_ && frxPlainGlyphs(file_->HbFont(), line, plainGlyphs_)) {
        if (std::any_of(plainGlyphs_.begin(), plainGlyphs_.end(), [this](uint16_t g) { return slotOf_[g] == 0; })) {
            const std::u32string text = ToUtf32(line);
            RecordNewGlyphs(text, frxShapeText(file_->HbFont(), text, false));
        }
        return plainGlyphs_;
    }
    auto& shaped = shapedLines_[rightToLeft ? 1 : 0];
    if (const auto known = shaped.find(line); known != shaped.end())
        return known->second;
    if (shaped.size() >= kShapedLines)
        shaped.clear();
    std::vector<uint16_t>& result = shaped[std::u16string(line)];
    if (!file_)
        return result;
    const std::u32string text = ToUtf32(line);
    const std::vector<TfrxShapedGlyph> glyphs = frxShapeText(file_->HbFont(), text, rightToLeft);
    result.reserve(glyphs.size());
    bool allKnown = true;
    for (const TfrxShapedGlyph& g : glyphs) {
        result.push_back(g.Glyph);
        allKnown = allKnown && slotOf_[g.Glyph] != 0;
    }
    if (!allKnown)
        RecordNewGlyphs(text, glyphs);
    return result;
}

void TfrxPDFFont::RecordNewGlyphs(const std::u32string& text, const std::vector<TfrxShapedGlyph>& shaped)
{
    // Which characters start a cluster (the end of the line counts as one), and which clusters
    // have given their first glyph so far.
    const size_t size = text.size();
    clusterStart_.assign(size + 1, 0);
    clusterSeen_.assign(size + 1, 0);
    clusterStart_[size] = 1;
    for (const TfrxShapedGlyph& g : shaped)
        clusterStart_[static_cast<size_t>(std::clamp(g.Cluster, 0, static_cast<int>(size)))] = 1;
    for (const TfrxShapedGlyph& g : shaped) {
        const bool inLine = g.Cluster >= 0 && g.Cluster < static_cast<int>(size);
        const bool firstOfCluster = inLine && !clusterSeen_[static_cast<size_t>(g.Cluster)];
        if (inLine)
            clusterSeen_[static_cast<size_t>(g.Cluster)] = 1;
        if (slotOf_[g.Glyph] != 0)
            continue;
        std::u16string unicode;
        if (inLine) {
            size_t end = static_cast<size_t>(g.Cluster) + 1;
            if (firstOfCluster)
                while (!clusterStart_[end])
                    ++end;
            for (size_t i = static_cast<size_t>(g.Cluster); i < end; ++i)
                AppendUtf16(unicode, text[i]);
        }
        glyphs_.push_back(g.Glyph);
        slotOf_[g.Glyph] = static_cast<uint32_t>(glyphs_.size());
        widths_.push_back(g.Advance);
        unicodes_.push_back(unicode);
    }
}

std::string TfrxPDFFont::GetFontName() const
{
    // "#" first, so the escapes that follow stay as they are.
    static const std::pair<char, const char*> kEscapes[] = {
        {'#', "#23"}, {' ', "#20"}, {'(', "#28"}, {')', "#29"}, {'%', "#25"}, {'<', "#3C"}, {'>', "#3E"},
        {'[', "#5B"}, {']', "#5D"}, {'{', "#7B"}, {'}', "#7D"}, {'/', "#2F"},
    };
    std::string name;
    for (char c : faceName_) {
        const char* escape = nullptr;
        for (const auto& [from, to] : kEscapes)
            if (c == from)
                escape = to;
        name += escape ? std::string(escape) : std::string(1, c);
    }
    const bool bold = style_.testFlag(plat::fsBold);
    const bool italic = style_.testFlag(plat::fsItalic);
    if (bold || italic)
        name += std::string(",") + (bold ? "Bold" : "") + (italic ? "Italic" : "");
    std::string out;
    char buf[4];
    for (unsigned char c : plat::FromUtf8(name, plat::CodePage::Ansi)) {
        if (c >= 128) {
            std::snprintf(buf, sizeof buf, "#%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string TfrxPDFFont::SubsetTag() const
{
    std::string ids;
    for (uint16_t g : glyphs_)
        ids += std::to_string(g) + ",";
    uint8_t digest[16];
    MD5Buffer(ids.data(), ids.size(), digest);
    std::string tag;
    for (int i = 0; i < 6; ++i)
        tag += static_cast<char>('A' + digest[i] % 26);
    return tag + "+";
}

std::string TfrxPDFFont::ToUnicodeCMap(const std::string& name) const
{
    std::string cmapName = name;
    for (char& c : cmapName)
        if (c == ',')
            c = '+';
    std::string text =
        "/CIDInit /ProcSet findresource begin\r\n12 dict begin\r\nbegincmap\r\n/CIDSystemInfo\r\n"
        "<< /Registry (Adobe)\r\n/Ordering (UCS)\r\n/Supplement 0\r\n>> def\r\n/CMapName /" + cmapName +
        " def\r\n/CMapType 2 def\r\n1 begincodespacerange\r\n<0000> <FFFF>\r\nendcodespacerange\r\n";
    // A block holds at most 100 mappings: the CMap format allows no more in one
    // "beginbfchar" block, and readers that keep to it drop the mappings past the hundredth (and
    // with them the text that copying or searching the document gives), so larger fonts get
    // several blocks.
    for (size_t first = 0; first < glyphs_.size(); first += 100) {
        const size_t last = std::min(glyphs_.size(), first + 100);
        text += std::to_string(last - first) + " beginbfchar\r\n";
        for (size_t i = first; i < last; ++i) {
            std::string value;
            for (char16_t u : unicodes_[i])
                value += Hex4(u);
            text += "<" + Hex4(glyphs_[i]) + "> <" + (value.empty() ? "FFFD" : value) + ">\r\n";
        }
        text += "endbfchar\r\n";
    }
    text += "endcmap\r\nCMapName currentdict /CMap defineresource pop\r\nend\r\nend\r\n";
    return text;
}

void TfrxPDFFont::WriteFontObjects(TfrxPDFWriter& writer)
{
    std::lock_guard<std::mutex> guard(lock_);
    const std::string plainName = GetFontName();
    const std::string name = SubsetTag() + plainName;
    const TfrxFontMetrics metrics = file_ ? file_->Metrics() : TfrxFontMetrics{};

    const int fontFile = writer.ReserveObject();
    WriteStreamObject(writer, fontFile, file_ ? file_->Subset(glyphs_) : std::string(), true);

    const int descriptor = writer.ReserveObject();
    writer.WriteLine(TfrxPDFWriter::ObjectHeader(descriptor));
    writer.WriteLine("<<");
    writer.WriteLine("/Type /FontDescriptor");
    writer.WriteLine("/FontName /" + name);
    writer.WriteLine("/FontFamily (" + frxPDFEscapeString(plat::FromUtf8(faceName_, plat::CodePage::Ansi)) + ")");
    writer.WriteLine("/Flags 32");
    writer.WriteLine("/FontBBox [" + std::to_string(metrics.BBoxLeft) + " " + std::to_string(metrics.BBoxBottom) +
                     " " + std::to_string(metrics.BBoxRight) + " " + std::to_string(metrics.BBoxTop) + " ]");
    writer.WriteLine("/ItalicAngle " + plat::DotGeneral(metrics.ItalicAngle, 6));
    writer.WriteLine("/Ascent " + std::to_string(metrics.Ascent));
    writer.WriteLine("/Descent " + std::to_string(metrics.Descent));
    writer.WriteLine("/Leading " + std::to_string(metrics.Leading));
    writer.WriteLine("/CapHeight " + std::to_string(metrics.CapHeight));
    const double stem = metrics.Weight / 65.0;
    writer.WriteLine("/StemV " + std::to_string(std::lround(50 + stem * stem)));
    writer.WriteLine("/AvgWidth " + std::to_string(metrics.AvgWidth));
    writer.WriteLine("/MxWidth " + std::to_string(metrics.MaxWidth));
    writer.WriteLine("/MissingWidth " + std::to_string(metrics.AvgWidth));
    writer.WriteLine("/FontFile2 " + TfrxPDFWriter::ObjectReference(fontFile));
    writer.WriteLine(">>");
    writer.WriteLine("endobj");

    const int cmap = writer.ReserveObject();
    WriteStreamObject(writer, cmap, ToUnicodeCMap(plainName), false);

    const int systemInfo = writer.ReserveObject();
    writer.WriteLine(TfrxPDFWriter::ObjectHeader(systemInfo));
    writer.WriteLine("<<");
    writer.WriteLine("/Registry (Adobe) /Ordering (Identity) /Supplement 0");
    writer.WriteLine(">>");
    writer.WriteLine("endobj");

    const int cidFont = writer.ReserveObject();
    writer.WriteLine(TfrxPDFWriter::ObjectHeader(cidFont));
    writer.WriteLine("<<");
    writer.WriteLine("/Type /Font");
    writer.WriteLine("/Subtype /CIDFontType2");
    writer.WriteLine("/BaseFont /" + name);
    writer.WriteLine("/CIDSystemInfo " + TfrxPDFWriter::ObjectReference(systemInfo));
    writer.WriteLine("/FontDescriptor " + TfrxPDFWriter::ObjectReference(descriptor));
    std::string widths = "/W [ ";
    for (size_t i = 0; i < glyphs_.size(); ++i)
        widths += std::to_string(glyphs_[i]) + " [" + std::to_string(widths_[i]) + "] ";
    writer.WriteLine(widths);
    writer.WriteLine("]");
    writer.WriteLine(">>");
    writer.WriteLine("endobj");

    if (Type0Reserved) {
        writer.SetObjectOffset(Type0Number);
    } else {
        Type0Number = writer.ReserveObject();
        Type0Reserved = true;
    }
    writer.WriteLine(TfrxPDFWriter::ObjectHeader(Type0Number));
    writer.WriteLine("<<");
    writer.WriteLine("/Type /Font");
    writer.WriteLine("/Subtype /Type0");
    writer.WriteLine("/BaseFont /" + name);
    writer.WriteLine("/Encoding /Identity-H");
    writer.WriteLine("/DescendantFonts [" + TfrxPDFWriter::ObjectReference(cidFont) + "]");
    writer.WriteLine("/ToUnicode " + TfrxPDFWriter::ObjectReference(cmap));
    writer.WriteLine(">>");
    writer.WriteLine("endobj");
}

TfrxPDFFont& TfrxPDFFontList::FindDocumentFont(const std::string& faceName, plat::TFontStyles style)
{
    if (last_ && last_->Style() == style && last_->FaceName() == faceName)
        return *last_;
    for (const auto& font : fonts_)
        if (font->FaceName() == faceName && font->Style() == style)
            return *(last_ = font.get());
    fonts_.push_back(std::make_unique<TfrxPDFFont>(faceName, style, Count()));
    return *(last_ = fonts_.back().get());
}

} // namespace report
