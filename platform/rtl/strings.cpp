// Case change, comparison and UTF-8 handling of the system's text.
//
// Collation follows the Polish alphabet (a ą b c ć d e ę f g h i j k l ł m n ń o ó p q r s ś t u
// v w x y z ź ż) in three levels: first the letters themselves, then accents of letters that are
// not Polish letters of their own (é sorts with e, after it), then case (lower before upper).
// Blanks and punctuation sort before digits, digits before letters, Latin letters before other
// scripts. The tables are built from Qt's Unicode data, so nothing depends on installed locales.
#include "platform/rtl/strings.h"

#include <QChar>
#include <algorithm>
#include <QList>
#include <QString>

#include <array>
#include <vector>

namespace plat {

// ---------------------------------------------------------------------------------------------
// UTF-8

bool Utf8NextSequence(std::string_view s, size_t& pos, char32_t& ch)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ch = b0;
        ++pos;
        return true;
    }
    int extra = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, value = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, value = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, value = b0 & 0x07, minimum = 0x10000;
    } else {
        ch = b0;
        ++pos;
        return false;
    }
    if (pos + extra >= s.size()) { // the sequence is cut short
        ch = b0;
        ++pos;
        return false;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            ch = b0;
            ++pos;
            return false;
        }
        value = (value << 6) | (b & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ch = b0;
        ++pos;
        return false;
    }
    ch = value;
    pos += extra + 1;
    return true;
}

void Utf8Append(std::string& out, char32_t ch)
{
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

bool IsValidUtf8(std::string_view s)
{
    size_t pos = 0;
    char32_t ch;
    while (pos < s.size())
        if (!Utf8Next(s, pos, ch))
            return false;
    return true;
}

size_t Utf8Length(std::string_view s)
{
    size_t pos = 0;
    size_t count = 0;
    char32_t ch;
    while (pos < s.size()) {
        Utf8Next(s, pos, ch);
        ++count;
    }
    return count;
}

std::u16string Utf8ToUtf16(std::string_view s)
{
    std::u16string out;
    out.reserve(s.size());
    size_t pos = 0;
    char32_t ch;
    while (pos < s.size()) {
        if (!Utf8Next(s, pos, ch))
            ch = 0xFFFD;
        if (ch >= 0x10000) {
            ch -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (ch >> 10));
            out += static_cast<char16_t>(0xDC00 + (ch & 0x3FF));
        } else {
            out += static_cast<char16_t>(ch);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t ch = s[i];
        if (ch >= 0xD800 && ch <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            ch = 0x10000 + ((ch - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (ch >= 0xD800 && ch <= 0xDFFF) {
            ch = 0xFFFD; // a lone surrogate
        }
        Utf8Append(out, ch);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Case

namespace {

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Applies a character mapping to every valid character; invalid bytes stay as they are. ASCII
// characters, most of any name, are mapped by the cheap mapping of that range, which agrees
// with the full one there.
template <typename Map>
std::string MapChars(std::string_view s, char (*ascii)(char), Map map)
{
    std::string out;
    out.reserve(s.size());
    size_t pos = 0;
    while (pos < s.size()) {
        if (static_cast<unsigned char>(s[pos]) < 0x80) {
            out.push_back(ascii(s[pos++]));
            continue;
        }
        const size_t start = pos;
        char32_t ch;
        if (Utf8Next(s, pos, ch))
            Utf8Append(out, map(ch));
        else
            out.append(s.substr(start, pos - start));
    }
    return out;
}

} // namespace

std::string AnsiUpperCase(std::string_view s)
{
    return MapChars(s, AsciiUpper, [](char32_t c) { return QChar::toUpper(c); });
}

std::string AnsiLowerCase(std::string_view s)
{
    return MapChars(s, AsciiLower, [](char32_t c) { return QChar::toLower(c); });
}

std::string UpperCase(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = AsciiUpper(c);
    return out;
}

std::string LowerCase(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = AsciiLower(c);
    return out;
}

int CompareText(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int ca = static_cast<unsigned char>(AsciiUpper(a[i]));
        const int cb = static_cast<unsigned char>(AsciiUpper(b[i]));
        if (ca != cb)
            return ca - cb;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool SameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CompareText(a, b) == 0;
}

// ---------------------------------------------------------------------------------------------
// Collation

namespace {

struct CollationWeight {
    uint32_t primary = 0;   // class in the top byte, position within the class below
    uint32_t secondary = 0; // 0, or the accent of a letter sorted with its base letter
    uint32_t tertiary = 0;  // 0 lower case or caseless, 1 upper case
};

enum : uint32_t {
    kClassIgnorable = 0,
    kClassPunctuation = 1,
    kClassDigit = 2,
    kClassLatin = 3,
    kClassOtherLetter = 4,
    kClassOther = 5,
};

constexpr uint32_t Primary(uint32_t cls, uint32_t value) { return (cls << 24) | value; }

// Position of a lower-case letter in the Polish alphabet (1-based), 0 when it is not one of them.
uint32_t PolishLetterPosition(char32_t lower)
{
    static const char32_t alphabet[] = {U'a', U'ą', U'b', U'c', U'ć', U'd', U'e', U'ę', U'f',
                                        U'g', U'h', U'i', U'j', U'k', U'l', U'ł', U'm', U'n',
                                        U'ń', U'o', U'ó', U'p', U'q', U'r', U's', U'ś', U't',
                                        U'u', U'v', U'w', U'x', U'y', U'z', U'ź', U'ż'};
    for (uint32_t i = 0; i < std::size(alphabet); ++i)
        if (alphabet[i] == lower)
            return i + 1;
    return 0;
}

// The base letter and first accent of a character with a canonical decomposition.
char32_t StripAccent(char32_t ch, char32_t& accent)
{
    accent = 0;
    for (int depth = 0; depth < 4; ++depth) {
        if (QChar::decompositionTag(ch) != QChar::Canonical)
            break;
        const QString parts = QChar::decomposition(ch);
        const QList<uint> ucs = parts.toUcs4();
        if (ucs.size() < 2)
            break;
        ch = ucs[0];
        accent = ucs[1];
    }
    return ch;
}

CollationWeight ComputeWeight(char32_t ch)
{
    CollationWeight w;
    const char32_t lower = QChar::toLower(ch);
    w.tertiary = (lower != ch) ? 1 : 0;
    if (const uint32_t pos = PolishLetterPosition(lower)) {
        w.primary = Primary(kClassLatin, pos);
        return w;
    }
    if (QChar::isLetter(ch)) {
        char32_t accent = 0;
        const char32_t base = StripAccent(lower, accent);
        if (const uint32_t pos = PolishLetterPosition(base)) {
            w.primary = Primary(kClassLatin, pos);
            w.secondary = accent;
            return w;
        }
        w.primary = Primary(kClassOtherLetter, lower);
        return w;
    }
    if (QChar::isDigit(ch)) {
        w.primary = Primary(kClassDigit, static_cast<uint32_t>(QChar::digitValue(ch)));
        w.secondary = ch;
        return w;
    }
    const auto category = QChar::category(ch);
    if (category == QChar::Other_Control || category == QChar::Other_Format) {
        w.primary = Primary(kClassIgnorable, 0);
        return w;
    }
    if (category == QChar::Other_NotAssigned)
        w.primary = Primary(kClassOther, ch);
    else
        w.primary = Primary(kClassPunctuation, ch);
    return w;
}

// Weights of the first part of the BMP are computed once; the rest on demand.
constexpr char32_t kTableSize = 0x3000;

const std::vector<CollationWeight>& WeightTable()
{
    static const std::vector<CollationWeight> table = [] {
        std::vector<CollationWeight> t(kTableSize);
        for (char32_t c = 0; c < kTableSize; ++c)
            t[c] = ComputeWeight(c);
        return t;
    }();
    return table;
}

CollationWeight WeightOf(std::string_view s, size_t& pos)
{
    char32_t ch;
    if (!Utf8Next(s, pos, ch)) {
        CollationWeight w; // a stray byte: after everything else, by its value
        w.primary = Primary(kClassOther, 0x110000 + ch);
        return w;
    }
    return ch < kTableSize ? WeightTable()[ch] : ComputeWeight(ch);
}

// Compares one level: the sequences of non-zero weights picked by `level`.
template <typename Level>
int CompareLevel(std::string_view a, std::string_view b, Level level)
{
    size_t pa = 0, pb = 0;
    for (;;) {
        uint32_t wa = 0, wb = 0;
        while (pa < a.size() && wa == 0)
            wa = level(WeightOf(a, pa));
        while (pb < b.size() && wb == 0)
            wb = level(WeightOf(b, pb));
        if (wa != wb)
            return wa < wb ? -1 : 1;
        if (wa == 0)
            return 0; // both ended
    }
}

// Level weights are shifted by one so that 0 can mean "nothing at this position".
int CompareCollated(std::string_view a, std::string_view b, bool caseSensitive)
{
    if (int r = CompareLevel(a, b, [](const CollationWeight& w) { return w.primary == 0 ? 0u : w.primary; }))
        return r;
    // Accents and case are compared position by position over the characters that have a
    // primary weight, so that "ab" and "áb" differ only at the first character.
    const auto positional = [](uint32_t CollationWeight::*field) {
        return [field](const CollationWeight& w) { return w.primary == 0 ? 0u : (w.*field) + 1; };
    };
    if (int r = CompareLevel(a, b, positional(&CollationWeight::secondary)))
        return r;
    if (!caseSensitive)
        return 0;
    if (int r = CompareLevel(a, b, positional(&CollationWeight::tertiary)))
        return r;
    // Only ignorable characters differ: keep the order total.
    const int r = a.compare(b);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

} // namespace

int AnsiCompareStr(std::string_view a, std::string_view b) { return CompareCollated(a, b, true); }

int AnsiCompareText(std::string_view a, std::string_view b) { return CompareCollated(a, b, false); }

namespace {

// Printable ASCII has no ignorable characters and no accents: two such texts are the same
// without case exactly when their ASCII lower-case forms are equal.
bool PrintableAscii(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

} // namespace

bool AnsiSameText(std::string_view a, std::string_view b)
{
    if (PrintableAscii(a) && PrintableAscii(b))
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
    return AnsiCompareText(a, b) == 0;
}

} // namespace plat
