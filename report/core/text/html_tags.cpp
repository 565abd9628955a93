#include "report/core/text/html_tags.h"

#include <cmath>
#include <cwctype>

#include "platform/graphics/color_idents.h"
#include "platform/rtl/hex_digits.h"
#include "platform/rtl/strings.h"

namespace report {

namespace {

char16_t Upper(char16_t c) { return c < 128 ? static_cast<char16_t>(std::towupper(c)) : c; }

// Whether the text at pos reads the keyword (letters compared without regard to case).
bool Matches(const std::u16string& text, size_t pos, std::u16string_view keyword)
{
    if (pos + keyword.size() > text.size())
        return false;
    for (size_t i = 0; i < keyword.size(); ++i)
        if (Upper(text[pos + i]) != keyword[i])
            return false;
    return true;
}

// The colour of a tag value: a quoted "#RRGGBB" or a colour name without its "cl".
std::optional<plat::TColor> TagColor(const std::u16string& value)
{
    if (value.size() > 3 && value.front() == u'"' && value[1] == u'#' && value.back() == u'"') {
        const std::u16string digits = value.substr(2, value.size() - 3);
        // Hexadecimal digits only: anything else keeps the tag as text.
        if (digits.empty() || digits.size() > 8)
            return std::nullopt;
        uint32_t rgb = 0;
        for (char16_t c : digits) {
            const int digit = plat::HexDigitValue(c);
            if (digit < 0)
                return std::nullopt;
            rgb = rgb * 16 + static_cast<uint32_t>(digit);
        }
        return static_cast<plat::TColor>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
    }
    if (value.empty())
        return std::nullopt;
    return plat::IdentToColor("cl" + plat::Utf16ToUtf8(value));
}

} // namespace

void TfrxHTMLTagsList::SetDefaults(plat::TColor color, int size, uint8_t style)
{
    DefaultColor = CurColor = color;
    DefaultSize = CurSize = size;
    DefaultStyle = CurStyle = style;
    CurLowered = 0;
    CurNoWrap = false;
    TextPos = 1;
    lines_.clear();
}

const TfrxHTMLTag* TfrxHTMLTagsList::PreviousTag() const
{
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it)
        if (!it->empty())
            return &it->back();
    return nullptr;
}

void TfrxHTMLTagsList::AddCurrentTag()
{
    TfrxHTMLTag tag;
    tag.TextPos = TextPos;
    tag.FontSize = CurSize;
    tag.FontStyle = CurStyle;
    tag.FontColor = CurColor;
    tag.Lowered = CurLowered;
    tag.NoWrap = CurNoWrap;
    if (!TagsAllowed) {
        tag.SameAsPrevious = true;
    } else if (const TfrxHTMLTag* prev = PreviousTag()) {
        tag.SameAsPrevious = tag.SameStyle(*prev);
    } else {
        tag.SameAsPrevious = CurStyle == DefaultStyle && CurColor == DefaultColor && CurSize == DefaultSize;
    }
    tag.Reduced = CurSize != DefaultSize;
    if (lines_.empty())
        lines_.emplace_back();
    lines_.back().push_back(tag);
}

size_t TfrxHTMLTagsList::ReadTag(const std::u16string& text, size_t pos)
{
    struct Simple {
        std::u16string_view keyword;
        void (*apply)(TfrxHTMLTagsList&);
    };
    static const Simple kTags[] = {
        {u"<B>", [](TfrxHTMLTagsList& t) { t.CurStyle |= 1; }},
        {u"<I>", [](TfrxHTMLTagsList& t) { t.CurStyle |= 2; }},
        {u"<U>", [](TfrxHTMLTagsList& t) { t.CurStyle |= 4; }},
        {u"</B>", [](TfrxHTMLTagsList& t) { t.CurStyle &= ~1; }},
        {u"</I>", [](TfrxHTMLTagsList& t) { t.CurStyle &= ~2; }},
        {u"</U>", [](TfrxHTMLTagsList& t) { t.CurStyle &= ~4; }},
        {u"<STRIKE>", [](TfrxHTMLTagsList& t) { t.CurStyle |= 8; }},
        {u"</STRIKE>", [](TfrxHTMLTagsList& t) { t.CurStyle &= ~8; }},
        {u"<SUB>", [](TfrxHTMLTagsList& t) { t.CurSize = static_cast<int>(std::nearbyint(t.DefaultSize / 1.5)), t.CurLowered = 1; }},
        {u"<SUP>", [](TfrxHTMLTagsList& t) { t.CurSize = static_cast<int>(std::nearbyint(t.DefaultSize / 1.5)), t.CurLowered = 0; }},
        {u"</SUB>", [](TfrxHTMLTagsList& t) { t.CurSize = t.DefaultSize, t.CurLowered = 0; }},
        {u"</SUP>", [](TfrxHTMLTagsList& t) { t.CurSize = t.DefaultSize, t.CurLowered = 0; }},
        {u"<NOWRAP>", [](TfrxHTMLTagsList& t) { t.CurNoWrap = true; }},
        {u"</NOWRAP>", [](TfrxHTMLTagsList& t) { t.CurNoWrap = false; }},
        {u"</FONT>", [](TfrxHTMLTagsList& t) { t.CurColor = t.DefaultColor; }},
    };
    for (const Simple& tag : kTags)
        if (Matches(text, pos, tag.keyword)) {
            tag.apply(*this);
            return tag.keyword.size();
        }
    if (!Matches(text, pos, u"<FONT COLOR"))
        return 0;
    const size_t close = text.find(u'>', pos);
    if (close == std::u16string::npos)
        return 0;
    const size_t equals = text.find(u'=', pos);
    if (equals == std::u16string::npos || equals > close)
        return 0;
    size_t start = equals + 1;
    while (start < close && text[start] == u' ')
        ++start;
    const std::optional<plat::TColor> color = TagColor(text.substr(start, close - start));
    if (!color)
        return 0; // a bad value keeps the tag as text
    CurColor = *color;
    return close - pos + 1;
}

void TfrxHTMLTagsList::ParseTags(std::u16string& text)
{
    if (lines_.empty())
        lines_.emplace_back();
    lines_.back().reserve(lines_.back().size() + text.size());
    if (!text.empty() && (!TagsAllowed || text.find(u'<') == std::u16string::npos)) {
        AddPlainText(text.size());
        return;
    }
    std::u16string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const size_t tagLength = TagsAllowed && text[pos] == u'<' ? ReadTag(text, pos) : 0;
        if (tagLength > 0) {
            pos += tagLength;
            TextPos += static_cast<int>(tagLength);
            continue;
        }
        out += text[pos++];
        AddCurrentTag();
        ++TextPos;
    }
    if (out.empty()) {
        out.assign(1, u' ');
        AddCurrentTag();
    }
    text = std::move(out);
}

void TfrxHTMLTagsList::AddPlainText(size_t length)
{
    // The first character is compared with what came before; the rest share its style.
    AddCurrentTag();
    ++TextPos;
    TfrxHTMLTags& line = lines_.back();
    TfrxHTMLTag tag = line.back();
    tag.SameAsPrevious = true;
    for (size_t i = 1; i < length; ++i) {
        tag.TextPos = TextPos++;
        line.push_back(tag);
    }
}

void TfrxHTMLTagsList::SplitLine(int n, bool hyphen)
{
    if (lines_.empty())
        return;
    TfrxHTMLTags& old = lines_.back();
    n = std::clamp(n, 0, static_cast<int>(old.size()));
    TfrxHTMLTags moved(old.begin() + n, old.end());
    old.erase(old.begin() + n, old.end());
    if (hyphen && n > 0) {
        old.push_back(old[n - 1]);
    } else if (!moved.empty() && moved.front().SameAsPrevious && !old.empty()) {
        // The new line's first record carries the style of the record before it; it keeps its
        // own position, so the rest of a cut text starts after the last character printed.
        const TfrxHTMLTag& last = old.back();
        TfrxHTMLTag& first = moved.front();
        const int pos = first.TextPos;
        const bool noWrap = first.NoWrap;
        first = last;
        first.TextPos = pos;
        first.NoWrap = noWrap;
    }
    lines_.push_back(std::move(moved));
}

} // namespace report
