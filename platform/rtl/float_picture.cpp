// FormatFloat / FormatCurr: numbers laid out by a picture of "0", "#", ".", ",", "E+"/"E-",
// quoted literals and up to three sections (positive;negative;zero).
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/float_format.h"

namespace plat {

namespace {

using detail::Decimal;

size_t QuotedSpan(std::string_view s, size_t i)
{
    size_t end = s.find(s[i], i + 1);
    return end == std::string_view::npos ? s.size() - i : end - i + 1;
}

// Length of a quoted literal starting at s[i] (quote included), or 0 when s[i] is no quote.
// Called for every character of a picture, so the common answer costs no call.
inline size_t QuotedLength(std::string_view s, size_t i)
{
    return s[i] == '"' || s[i] == '\'' ? QuotedSpan(s, i) : 0;
}

// The first three sections of a picture (positive;negative;zero); any further ones are unused.
struct Sections {
    std::string_view text[3];
    size_t count = 0;
    bool Has(size_t i) const { return count > i && !text[i].empty(); }
};

Sections SplitSections(std::string_view picture)
{
    Sections sections;
    size_t start = 0;
    for (size_t i = 0; i < picture.size() && sections.count < 2;) {
        if (size_t q = QuotedLength(picture, i)) {
            i += q;
        } else if (picture[i] == ';') {
            sections.text[sections.count++] = picture.substr(start, i - start);
            start = ++i;
        } else {
            ++i;
        }
    }
    // The third section ends at the next unquoted ';', if there is one.
    size_t end = picture.size();
    for (size_t i = start; i < picture.size();) {
        if (size_t q = QuotedLength(picture, i)) {
            i += q;
        } else if (picture[i] == ';') {
            end = i;
            break;
        } else {
            ++i;
        }
    }
    sections.text[sections.count++] = picture.substr(start, end - start);
    return sections;
}

// What one section asks for.
struct Section {
    std::string_view text;
    int intPlaces = 0, minInt = 0;  // placeholders before the point, digits always shown
    int fracPlaces = 0, minFrac = 0; // after the point
    bool thousands = false;
    bool scientific = false;
    size_t expStart = 0, expEnd = 0; // the "E+00" part
    char expChar = 'E';
    bool expAlwaysSign = false;
    int expDigits = 0;
    bool quoted = false; // holds a quoted literal
};

Section ParseSection(std::string_view text)
{
    Section s;
    s.text = text;
    bool afterPoint = false;
    int firstZero = -1;
    for (size_t i = 0; i < text.size();) {
        if (size_t q = QuotedLength(text, i)) {
            s.quoted = true;
            i += q;
            continue;
        }
        char c = text[i];
        if ((c == '0' || c == '#') && !s.scientific) {
            if (afterPoint) {
                s.fracPlaces++;
                if (c == '0')
                    s.minFrac = s.fracPlaces;
            } else {
                if (c == '0' && firstZero < 0)
                    firstZero = s.intPlaces;
                s.intPlaces++;
            }
        } else if (c == '.' && !afterPoint && !s.scientific) {
            afterPoint = true;
        } else if (c == ',') {
            s.thousands = true;
        } else if ((c == 'E' || c == 'e') && !s.scientific && i + 1 < text.size() &&
                   (text[i + 1] == '+' || text[i + 1] == '-')) {
            s.scientific = true;
            s.expChar = c;
            s.expAlwaysSign = text[i + 1] == '+';
            s.expStart = i;
            i += 2;
            while (i < text.size() && text[i] == '0') {
                s.expDigits++;
                i++;
            }
            s.expEnd = i;
            s.expDigits = std::min(s.expDigits, 4);
            continue;
        }
        ++i;
    }
    s.minInt = firstZero < 0 ? 0 : s.intPlaces - firstZero;
    return s;
}

std::string PadLeft(std::string s, int width)
{
    if (static_cast<int>(s.size()) < width)
        s.insert(0, width - s.size(), '0');
    return s;
}

// Text written character by character: in a buffer on the stack while it fits (a number's text
// nearly always does), the rest in a string.
class TPictureText {
public:
    void Put(char c)
    {
        if (used_ < sizeof local_)
            local_[used_++] = c;
        else
            more_ += c;
    }
    void Put(std::string_view s)
    {
        for (char c : s)
            Put(c);
    }
    std::string Take() const
    {
        if (more_.empty())
            return std::string(local_, used_);
        return std::string(local_, used_) + more_;
    }

private:
    char local_[48];
    size_t used_ = 0;
    std::string more_;
};

// The characters of a section as the layout takes them, thousands separators left out.
struct LayoutStep {
    enum Kind : uint8_t { Literal, IntPlace, Point, FracPlace, Quoted, Exponent };
    Kind kind = Literal;
    char c = 0;                   // a literal character
    uint32_t from = 0, length = 0; // a quoted literal's text within the section's text
};
using LayoutSteps = std::vector<LayoutStep>;

LayoutSteps StepsOf(const Section& sec)
{
    LayoutSteps steps;
    steps.reserve(sec.text.size());
    bool afterPoint = false;
    std::string_view t = sec.text;
    for (size_t i = 0; i < t.size();) {
        if (size_t q = sec.quoted ? QuotedLength(t, i) : 0) {
            bool closed = q >= 2 && t[i + q - 1] == t[i];
            steps.push_back({LayoutStep::Quoted, 0, static_cast<uint32_t>(i + 1),
                             static_cast<uint32_t>(q - (closed ? 2 : 1))});
            i += q;
            continue;
        }
        if (sec.scientific && i == sec.expStart) {
            steps.push_back({LayoutStep::Exponent});
            i = sec.expEnd;
            continue;
        }
        char c = t[i++];
        if (c == '0' || c == '#') {
            steps.push_back({afterPoint ? LayoutStep::FracPlace : LayoutStep::IntPlace});
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
            steps.push_back({LayoutStep::Point});
        } else if (c != ',') {
            steps.push_back({LayoutStep::Literal, c});
        }
    }
    return steps;
}

// The section's text with the digits put in place of its placeholders; `negative` puts a minus first.
std::string LayOut(const Section& sec, const LayoutSteps& steps, bool negative, std::string_view intDigits,
                   std::string_view fracDigits, std::string_view exponentText, const TFormatSettings& fs)
{
    TPictureText out;
    if (negative)
        out.Put('-');
    const int n = static_cast<int>(intDigits.size());
    auto emitInt = [&](int index) { // one integer digit, with its thousands separator
        out.Put(intDigits[index]);
        int remaining = n - 1 - index;
        if (sec.thousands && remaining > 0 && remaining % 3 == 0)
            out.Put(fs.ThousandSeparator);
    };
    int intSeen = 0, fracSeen = 0;
    for (const LayoutStep& step : steps) {
        switch (step.kind) {
        case LayoutStep::Literal:
            out.Put(step.c);
            break;
        case LayoutStep::Quoted:
            out.Put(sec.text.substr(step.from, step.length));
            break;
        case LayoutStep::Exponent:
            out.Put(exponentText);
            break;
        case LayoutStep::IntPlace: {
            // Placeholders after an exponent are not counted by the section: they have no digit.
            int first = n - sec.intPlaces + intSeen; // digit index for this placeholder
            if (intSeen == 0)
                for (int j = 0; j < std::min(first, n); ++j)
                    emitInt(j);
            if (first >= 0 && first < n)
                emitInt(first);
            intSeen++;
            break;
        }
        case LayoutStep::FracPlace:
            if (fracSeen < static_cast<int>(fracDigits.size()))
                out.Put(fracDigits[fracSeen]);
            fracSeen++;
            break;
        case LayoutStep::Point:
            if (sec.intPlaces == 0)
                for (int j = 0; j < n; ++j)
                    emitInt(j);
            if (!fracDigits.empty())
                out.Put(fs.DecimalSeparator);
            break;
        }
    }
    return out.Take();
}

std::string ApplySection(const Section& sec, bool negative, Decimal d, const TFormatSettings& fs)
{
    std::string intDigits, fracDigits, exponentText;
    if (sec.scientific) {
        detail::RoundDecimal(d, std::max(sec.intPlaces + sec.fracPlaces, 1), 9999);
        size_t k = sec.intPlaces;
        intDigits = d.digits.substr(0, std::min(k, d.digits.size()));
        if (!d.IsZero())
            intDigits.resize(k, '0');
        intDigits = PadLeft(intDigits, std::max(sec.minInt, 1));
        fracDigits = d.digits.size() > k ? d.digits.substr(k) : "";
        int exponent = d.IsZero() ? 0 : d.exponent - static_cast<int>(k);
        exponentText = std::string(1, sec.expChar) + (exponent < 0 ? "-" : (sec.expAlwaysSign ? "+" : "")) +
                       PadLeft(std::to_string(std::abs(exponent)), sec.expDigits);
    } else {
        detail::RoundDecimal(d, d.maxPrecision, sec.fracPlaces);
        intDigits = PadLeft(d.exponent > 0 ? detail::IntegerDigits(d) : "", sec.minInt);
        fracDigits = detail::FractionDigits(d);
    }
    if (static_cast<int>(fracDigits.size()) < sec.minFrac)
        fracDigits.append(sec.minFrac - fracDigits.size(), '0');
    return LayOut(sec, StepsOf(sec), negative, intDigits, fracDigits, exponentText, fs);
}

std::string FormatPicture(std::string_view picture, const Decimal& value, const TFormatSettings& fs)
{
    if (picture.empty() || value.special != Decimal::Finite)
        return detail::FormatDecimal(value, TFloatFormat::ffGeneral, 15, 0, fs);
    Sections sections = SplitSections(picture);
    size_t index = 0;
    if (value.IsZero())
        index = sections.Has(2) ? 2 : 0;
    else if (value.negative)
        index = sections.Has(1) ? 1 : 0;

    Section sec = ParseSection(sections.text[index]);
    // Rounding again to the same places changes nothing, so the section lays out the rounded value.
    Decimal rounded = value;
    detail::RoundDecimal(rounded, sec.scientific ? std::max(sec.intPlaces + sec.fracPlaces, 1) : rounded.maxPrecision,
                         sec.scientific ? 9999 : sec.fracPlaces);
    if (rounded.IsZero() && !value.IsZero() && sections.Has(2))
        return ApplySection(ParseSection(sections.text[2]), false, std::move(rounded), fs);
    return ApplySection(sec, index == 0 && rounded.negative, std::move(rounded), fs);
}

// The pictures reports use most ("# ##0.00", "0.0", "#,##0"): one section of placeholders,
// separators and plain characters, no quotes and no exponent.
bool IsPlainPicture(std::string_view picture)
{
    return !picture.empty() && picture.find_first_of(";\"'Ee") == std::string_view::npos;
}

// Limits of the fast path: integer digits and decimals small enough for the buffers below.
constexpr int kFastDigits = 18;

// The pictures this thread parsed last, by their text: a report formats thousands of numbers
// with the same few pictures. An entry's section is what ParseSection gives for its text.
struct TPlainPictureCache {
    struct Entry {
        std::string picture;
        bool plain = false; // a plain picture within the fast path's limits
        Section section;
        LayoutSteps steps; // of a plain picture
    };
    std::array<Entry, 4> entries;
    size_t next = 0; // the entry to replace next
};

// The only section of a plain picture within the fast path's limits and its layout steps (good
// until the next call); nullptr for any other picture.
const LayoutSteps* PlainSection(std::string_view picture, Section& sec)
{
    if (picture.empty())
        return nullptr;
    thread_local TPlainPictureCache cache;
    for (const TPlainPictureCache::Entry& entry : cache.entries) {
        if (entry.picture == picture) {
            if (!entry.plain)
                return nullptr;
            sec = entry.section;
            sec.text = picture; // the section's text is the caller's
            return &entry.steps;
        }
    }
    TPlainPictureCache::Entry& entry = cache.entries[cache.next];
    cache.next = (cache.next + 1) % cache.entries.size();
    entry.picture.assign(picture);
    entry.section = ParseSection(entry.picture);
    entry.plain = IsPlainPicture(picture) && entry.section.fracPlaces <= kFastDigits &&
                  entry.section.minInt <= kFastDigits;
    entry.steps = entry.plain ? StepsOf(entry.section) : LayoutSteps();
    if (!entry.plain)
        return nullptr;
    sec = entry.section;
    sec.text = picture;
    return &entry.steps;
}

// |value| * 10^decimals rounded to an integer, when that product lies clearly away from a
// half: then the double and its shortest round-trip digits round alike, and the product's own
// rounding error (far below 0.01 under 10^12) cannot change the result.
bool ScaledAwayFromHalves(double value, int decimals, uint64_t& scaled)
{
    static constexpr double kPowers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    if (decimals >= static_cast<int>(std::size(kPowers)))
        return false;
    const double product = std::fabs(value) * kPowers[decimals];
    if (!(product < 1e12))
        return false;
    const double whole = std::floor(product);
    const double part = product - whole;
    if (std::fabs(part - 0.5) < 0.01)
        return false;
    scaled = static_cast<uint64_t>(whole) + (part > 0.5 ? 1 : 0);
    return true;
}

// FormatPicture for a plain picture and a finite double, with the digits kept on the stack;
// false when the value or the picture needs the general path. Rounds the shortest round-trip
// digits halves away from zero, as RoundDecimal does.
bool FormatPlain(std::string_view picture, double value, const TFormatSettings& fs, std::string& out)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e17)
        return false;
    Section sec;
    const LayoutSteps* steps = PlainSection(picture, sec);
    if (!steps)
        return false;

    // Significant digits: value = 0.<digits> * 10^exponent.
    char digits[detail::kShortestDigitsSize];
    int count = 0, exponent = 0;
    if (uint64_t scaled; ScaledAwayFromHalves(value, sec.fracPlaces, scaled)) {
        count = static_cast<int>(std::to_chars(digits, digits + sizeof digits, scaled).ptr - digits);
        exponent = scaled == 0 ? 0 : count - sec.fracPlaces;
        if (scaled == 0)
            count = 0;
    } else if (value != 0) {
        count = detail::ShortestDigits(value, digits, exponent);
    }
    detail::RoundShortestDigits(digits, count, exponent, sec.fracPlaces);
    while (count > 0 && digits[count - 1] == '0')
        --count;
    const bool zero = count == 0;
    if (zero)
        exponent = 0;

    // Integer digits (at least minInt, zero-padded) and fraction digits (at least minFrac).
    char intDigits[2 * kFastDigits + 2], fracDigits[2 * kFastDigits + 2];
    const int intCount = std::max(exponent, 0);
    const int intWidth = std::max(intCount, sec.minInt);
    for (int i = 0; i < intWidth; ++i) {
        int index = i - (intWidth - intCount); // digit index, negative in the padding
        intDigits[i] = index >= 0 && index < count ? digits[index] : '0';
    }
    int fracCount = 0;
    for (int index = exponent; index < count; ++index)
        fracDigits[fracCount++] = index >= 0 ? digits[index] : '0';
    while (fracCount < sec.minFrac)
        fracDigits[fracCount++] = '0';
    out = LayOut(sec, *steps, !zero && value < 0, std::string_view(intDigits, intWidth), std::string_view(fracDigits, fracCount),
                 {}, fs);
    return true;
}

} // namespace

std::string FormatFloat(std::string_view picture, double value)
{
    return FormatFloat(picture, value, FormatSettings());
}

std::string FormatFloat(std::string_view picture, double value, const TFormatSettings& fs)
{
    std::string out;
    if (FormatPlain(picture, value, fs, out))
        return out;
    return detail::FormatFloatGeneral(picture, value, fs);
}

std::string detail::FormatFloatGeneral(std::string_view picture, double value, const TFormatSettings& fs)
{
    return FormatPicture(picture, detail::DecimalFromDouble(value), fs);
}

std::string FormatCurr(std::string_view picture, Currency value)
{
    return FormatPicture(picture, detail::DecimalFromCurrency(value), FormatSettings());
}

} // namespace plat
