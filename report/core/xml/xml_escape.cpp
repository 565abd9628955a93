#include "report/core/xml/xml_escape.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/rtl/hex_digits.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/xml/short_bytes.h"

namespace report {

namespace {

// The characters written as references all lie below 64: one bit each.
constexpr uint64_t kReferenced = 1ull << '\n' | 1ull << '\r' | 1ull << '"' | 1ull << '&' | 1ull << '<' | 1ull << '>';

bool NeedsReference(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u < 64 && (kReferenced >> u & 1) != 0;
}

// The reference a character is written as.
std::string_view ReferenceOf(char c)
{
    switch (c) {
    case '\n': return "&#10;";
    case '\r': return "&#13;";
    case '"': return "&#34;";
    case '&': return "&#38;";
    case '<': return "&#60;";
    default: return "&#62;";
    }
}

#if defined(__SSE2__)
// One bit for each of the sixteen bytes at p that is written as a reference.
[[gnu::always_inline]] inline unsigned ReferencedMask(const char* p)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i a = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\r')));
    const __m128i b = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('&')));
    const __m128i c = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('<')), _mm_cmpeq_epi8(v, _mm_set1_epi8('>')));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), c)));
}
#endif

// Where the first character written as a reference stands; the text's size when none is.
// Texts of prepared pages are mostly plain: sixteen bytes are looked at in one step where the
// processor allows.
size_t FirstReferenced(std::string_view text)
{
    size_t i = 0;
#if defined(__SSE2__)
    if (text.size() >= 16) {
        for (; i + 16 <= text.size(); i += 16)
            if (const unsigned mask = ReferencedMask(text.data() + i))
                return i + static_cast<size_t>(__builtin_ctz(mask));
        if (i == text.size())
            return i;
        // The last sixteen bytes, overlapping those already seen.
        const size_t last = text.size() - 16;
        const unsigned mask = ReferencedMask(text.data() + last);
        return mask ? last + static_cast<size_t>(__builtin_ctz(mask)) : text.size();
    }
#endif
    while (i < text.size() && !NeedsReference(text[i]))
        ++i;
    return i;
}

// Bytes a text copied for HasReference is followed by: zeros, so that whole blocks of sixteen
// can be looked at however long the text is.
constexpr size_t kPadding = 16;

// Whether any of the n bytes at p is written as a reference; p has kPadding zero bytes after them.
bool HasReference(const char* p, size_t n)
{
#if defined(__SSE2__)
    for (size_t i = 0; i < n; i += 16)
        if (ReferencedMask(p + i))
            return true;
    return false;
#else
    return FirstReferenced(std::string_view(p, n)) < n;
#endif
}

// The character of the reference digits ("233" or "xE9"); 0 when they name no character.
char32_t ReferencedChar(std::string_view digits)
{
    int base = 10;
    if (!digits.empty() && (digits[0] == 'x' || digits[0] == 'X')) {
        base = 16;
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.size() > 8)
        return 0;
    char32_t code = 0;
    for (char c : digits) {
        const int d = plat::HexDigitValue(c);
        if (d < 0 || d >= base)
            return 0;
        code = code * base + d;
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return surrogate || code > 0x10FFFF ? 0 : code;
}

// Decodes the entity or reference at text[pos] ('&'); returns the bytes it consumed (0 when
// it stays as text).
size_t DecodeEntity(std::string_view text, size_t pos, std::string& out)
{
    static constexpr std::pair<std::string_view, char> named[] = {
        {"&quot;", '"'}, {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
    const std::string_view rest = text.substr(pos);
    if (rest.starts_with("&#")) {
        const size_t semi = rest.find(';', 2);
        if (semi == std::string_view::npos)
            return 0;
        const char32_t ch = ReferencedChar(rest.substr(2, semi - 2));
        if (ch == 0)
            return 0;
        plat::Utf8Append(out, ch);
        return semi + 1;
    }
    for (const auto& [entity, ch] : named)
        if (rest.starts_with(entity)) {
            out += ch;
            return entity.size();
        }
    return 0;
}

// Older files carry characters beyond U+FFFF as two three-byte surrogate sequences; they
// become the one four-byte sequence, so the text reads as UTF-8.
std::string JoinSurrogatePairs(std::string_view text)
{
    std::string out;
    size_t done = 0;
    for (size_t i = 0; i + 6 <= text.size(); ++i) {
        const auto b = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
        if (b(0) != 0xED || (b(1) & 0xF0) != 0xA0 || (b(2) & 0xC0) != 0x80 || b(3) != 0xED ||
            (b(4) & 0xF0) != 0xB0 || (b(5) & 0xC0) != 0x80)
            continue;
        const char32_t high = 0xD000 | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        const char32_t low = 0xD000 | ((b(4) & 0x3F) << 6) | (b(5) & 0x3F);
        out.append(text.substr(done, i - done));
        plat::Utf8Append(out, 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00));
        i += 5;
        done = i + 1;
    }
    if (done == 0)
        return std::string(text);
    out.append(text.substr(done));
    return out;
}

} // namespace

void frxAppendEscapedXMLText(std::string& out, std::string_view text)
{
    size_t done = 0;
    for (size_t i = FirstReferenced(text); i < text.size(); i = done + FirstReferenced(text.substr(done))) {
        const char c = text[i];
        out.append(text.data() + done, i - done);
        if (c == '&' && text.substr(i).starts_with("&quot;")) {
            out += "&#34;";
            i += 5;
        } else {
            out += ReferenceOf(c);
        }
        done = i + 1;
    }
    out.append(text.data() + done, text.size() - done);
}

namespace {

// Writes a blank, the name and '="' at `to`; returns the end.
[[gnu::always_inline]] inline char* PutHead(char* to, std::string_view name)
{
    *to++ = ' ';
    frxCopyShort(to, name.data(), name.size());
    to += name.size();
    *to++ = '=';
    *to++ = '"';
    return to;
}

// Names of attributes are short: longer ones take the general way.
constexpr size_t kShortName = 48;

} // namespace

void frxAppendXMLAttribute(std::string& out, std::string_view name, std::string_view value)
{
    // Most values are short and need no reference: the attribute is then put together here and
    // appended in one piece.
    // The value is copied first and looked at in its copy, which is followed by zeros.
    char attribute[160 + kPadding];
    const size_t size = name.size() + value.size() + 4;
    if (size + kPadding <= sizeof attribute) {
        char* to = PutHead(attribute, name);
        std::memset(to + value.size(), 0, kPadding);
        frxCopyShort(to, value.data(), value.size());
        if (!HasReference(to, value.size())) {
            to[value.size()] = '"';
            out.append(attribute, size);
            return;
        }
    }
    out += ' ';
    out += name;
    out += "=\"";
    frxAppendEscapedXMLText(out, value);
    out += '"';
}

void frxAppendXMLAttribute(std::string& out, std::string_view name, int64_t value)
{
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    if (name.size() > kShortName) {
        frxAppendXMLAttribute(out, name, std::string_view(digits, static_cast<size_t>(end - digits)));
        return;
    }
    // The whole attribute in one piece.
    char attribute[kShortName + 3 + sizeof digits + 1];
    char* to = std::copy(digits, end, PutHead(attribute, name));
    *to++ = '"';
    out.append(attribute, static_cast<size_t>(to - attribute));
}

std::string frxXMLAttribute(std::string_view name, std::string_view value)
{
    std::string attribute;
    attribute.reserve(name.size() + value.size() + 4);
    frxAppendXMLAttribute(attribute, name, value);
    return attribute;
}

std::string frxEscapeXMLText(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 16);
    frxAppendEscapedXMLText(out, text);
    return out;
}

std::string frxUnescapeXMLText(std::string_view text)
{
    // Plain ASCII without references (numbers, names, most attributes) stands as it is.
    if (std::all_of(text.begin(), text.end(), [](char c) { return c != '&' && static_cast<unsigned char>(c) < 0x80; }))
        return std::string(text);
    const std::string source = plat::DecodeLegacyText(JoinSurrogatePairs(text));
    if (source.find('&') == std::string::npos)
        return source;
    std::string out;
    out.reserve(source.size());
    for (size_t i = 0; i < source.size();) {
        const size_t used = source[i] == '&' ? DecodeEntity(source, i, out) : 0;
        if (used == 0)
            out += source[i++];
        else
            i += used;
    }
    return out;
}

std::string frxValueToXML(const plat::Variant& value)
{
    switch (value.VarType()) {
    case plat::varBoolean:
        return value.AsBoolean() ? "1" : "0";
    case plat::varSmallint:
    case plat::varInteger:
    case plat::varByte:
    case plat::varShortInt:
    case plat::varWord:
    case plat::varLongWord:
    case plat::varInt64:
        return plat::IntToStr(value.AsInt64());
    case plat::varSingle:
    case plat::varDouble:
    case plat::varCurrency:
        return plat::FloatToStr(value.AsDouble());
    case plat::varDate:
        return plat::DateToStr(value.AsDate());
    case plat::varOleStr:
    case plat::varString:
    case plat::varVariant:
        return frxEscapeXMLText(value.AsString());
    default:
        return {};
    }
}

} // namespace report
