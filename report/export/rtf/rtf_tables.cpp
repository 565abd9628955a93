#include "report/export/rtf/rtf_tables.h"

#include <algorithm>
#include <memory>

#include "platform/rtl/streams.h"
#include "platform/rtl/strings.h"
#include "report/export/rtf/gml_rtf.h"

namespace report {

namespace {

// The nodes of the document's tree that take part in the fragment.
void RenumberFonts(TGmlRtf& document, const TGmlNodeList& words, TfrxRTFTables& tables)
{
    std::vector<TGmlRtfControl*> pending;
    for (TGmlRtfNode* node : words)
        pending.push_back(static_cast<TGmlRtfControl*>(node));
    for (int i = 0; i < document.FontCount(); ++i) {
        const TGmlRtfNode& font = *document.FontAt(i);
        const int old = GmlFontNumber(font);
        int number = 0;
        try {
            number = std::stoi(tables.FontIndex(GmlFontName(font), GmlFontCharset(font)));
        } catch (const std::exception&) {
            number = 0;
        }
        std::erase_if(pending, [&](TGmlRtfControl* word) {
            if (!word->HasValue() || word->GetValue() != old)
                return false;
            word->SetValue(number);
            return true;
        });
    }
}

void RenumberColors(TGmlRtf& document, const TGmlNodeList& words, TfrxRTFTables& tables)
{
    std::vector<TGmlRtfControl*> pending;
    for (TGmlRtfNode* node : words)
        pending.push_back(static_cast<TGmlRtfControl*>(node));
    for (int i = 0; i < document.ColorCount(); ++i) {
        int number = 1;
        try {
            number = std::stoi(tables.ColorIndex(GmlColorText(*document.ColorAt(i)) + ";"));
        } catch (const std::exception&) {
            number = 1;
        }
        std::erase_if(pending, [&](TGmlRtfControl* word) {
            if (!word->HasValue() || word->GetValue() != i + 1)
                return false;
            word->SetValue(number);
            return true;
        });
    }
}

} // namespace

std::string TfrxRTFTables::FontIndex(const std::string& name, int charset)
{
    const auto it = std::find(fontNames_.begin(), fontNames_.end(), name);
    if (it != fontNames_.end())
        return std::to_string(it - fontNames_.begin());
    fontNames_.push_back(name);
    fontCharsets_.push_back(charset);
    return std::to_string(fontNames_.size() - 1);
}

std::string TfrxRTFTables::ColorIndex(const std::string& entry)
{
    const auto it = std::find(colors_.begin(), colors_.end(), entry);
    if (it != colors_.end())
        return std::to_string(it - colors_.begin() + 1);
    colors_.push_back(entry);
    return std::to_string(colors_.size());
}

std::string TfrxRTFTables::ColorEntry(plat::TColor color)
{
    const plat::TColor c = plat::ColorToRGB(color);
    return "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
           std::to_string((c >> 16) & 0xFF) + ";";
}

std::string TfrxRTFTables::FontEntry(int i) const
{
    const auto at = static_cast<size_t>(i);
    return "{\\f" + std::to_string(i) + "\\fcharset" + std::to_string(fontCharsets_.at(at)) + " " + fontNames_.at(at) +
           "}";
}

std::string TfrxRTFTables::ConvertRichText(const std::string& rtf)
{
    if (rtf.empty())
        return {};
    try {
        TGmlRtf document(rtf);
        TGmlRtfNode* pard = document.Root().FindNode("pard");
        if (!pard)
            throw EGmlError("RTF text in a memo does not contain \\pard tags");
        TGmlRtfNode* parent = pard->Parent();
        const int position = pard->IndexInParent();
        for (TGmlRtfNode* node : document.Root().FindNodes("pard"))
            node->Detach();
        TGmlRtfGroup* body = document.CreateGroup(parent->SubNodeCount() > position
                                                      ? parent->SubNodeRange(position, -1)
                                                      : TGmlNodeList());
        RenumberFonts(document, body->FindNodes("f"), *this);
        RenumberColors(document, body->FindNodes("cf"), *this);
        plat::TStringStream out;
        body->WriteTo(out);
        return out.DataString();
    } catch (const std::exception& e) {
        // The message is text of the cell: its backslashes and braces are escaped.
        return "{" + frxRTFEncodeText(plat::Utf8ToUtf16(e.what())) + "}";
    }
}

std::u16string frxRTFEscape(const std::u16string& text)
{
    std::u16string out;
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += u'\\';
            out += c;
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            out += u"\\line\r";
        } else {
            out += c;
        }
    }
    return out;
}

std::string frxRTFCharacters(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size() + 16);
    for (char16_t c : text) {
        if (c < 128) {
            out += static_cast<char>(c);
        } else {
            out += "\\u";
            out += std::to_string(static_cast<unsigned>(c));
            out += "\\'3f";
        }
    }
    return out;
}

} // namespace report
