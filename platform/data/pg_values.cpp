#include "platform/data/pg_values.h"

#include "platform/data/packed_row.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <algorithm>
#include <cstdio>

#include "platform/rtl/dot_numbers.h"
#include "platform/rtl/hex_digits.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace plat {

namespace {

enum : PgOid {
    kBool = 16, kBytea = 17, kChar = 18, kName = 19, kInt8 = 20, kInt2 = 21, kInt4 = 23,
    kText = 25, kOid = 26, kJson = 114, kFloat4 = 700, kFloat8 = 701, kMoney = 790,
    kBpchar = 1042, kVarchar = 1043, kDate = 1082, kTime = 1083, kTimestamp = 1114,
    kTimestamptz = 1184, kTimetz = 1266, kNumeric = 1700, kUuid = 2950,
};

// "123.4500", "-0.5" → Currency exactly (rounded half to even past four decimals). `exact` is
// cleared for a text Currency does not hold: more than four decimals, more whole digits than it
// has (read as the largest amount of its sign), or no number ("NaN", "Infinity": read as 0).
Currency ParseDecimal(std::string_view s, bool& exact)
{
    constexpr int64_t kLargestWhole = INT64_MAX / 10000;
    bool negative = false;
    int64_t whole = 0, frac = 0;
    int fracDigits = 0;
    bool seenPoint = false, seenDigit = false, tooLarge = false;
    int roundDigit = -1;
    bool sticky = false;
    for (char c : s) {
        if (c == '-') {
            negative = true;
        } else if (c == '.') {
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            seenDigit = true;
            if (!seenPoint) {
                tooLarge = tooLarge || whole > (kLargestWhole - (c - '0')) / 10;
                if (!tooLarge)
                    whole = whole * 10 + (c - '0');
            } else if (fracDigits < 4) {
                frac = frac * 10 + (c - '0');
                ++fracDigits;
            } else if (roundDigit < 0) {
                roundDigit = c - '0';
            } else if (c != '0') {
                sticky = true;
            }
        } else {
            exact = false;
        }
    }
    if (!seenDigit)
        exact = false;
    if (roundDigit > 0 || sticky)
        exact = false;
    while (fracDigits < 4) {
        frac *= 10;
        ++fracDigits;
    }
    if (tooLarge || (whole == kLargestWhole && frac > INT64_MAX % 10000)) {
        exact = false;
        return Currency::FromRaw(negative ? INT64_MIN : INT64_MAX);
    }
    int64_t raw = whole * 10000 + frac;
    if ((roundDigit > 5 || (roundDigit == 5 && (sticky || (raw & 1)))) && raw < INT64_MAX)
        ++raw;
    return Currency::FromRaw(negative ? -raw : raw);
}

double ParseDouble(std::string_view s)
{
    if (s == "NaN")
        return std::nan("");
    if (s == "Infinity")
        return HUGE_VAL;
    if (s == "-Infinity")
        return -HUGE_VAL;
    double d = 0;
    std::from_chars(s.data(), s.data() + s.size(), d);
    return d;
}

// An integer at the start of s, which then starts after it; false when there is none.
template <class T>
bool ReadNumber(std::string_view& s, T& out)
{
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec != std::errc())
        return false;
    s.remove_prefix(static_cast<size_t>(end - s.data()));
    return true;
}

bool Skip(std::string_view& s, char c)
{
    if (s.empty() || s.front() != c)
        return false;
    s.remove_prefix(1);
    return true;
}

// "56" or "56.789123": whole seconds and milliseconds (rounded; never 1000). `exact` is cleared
// when the fraction goes past the millisecond.
void ReadSeconds(std::string_view& s, int& sec, int& ms, bool& exact)
{
    if (!ReadNumber(s, sec))
        return;
    if (!Skip(s, '.'))
        return;
    double fraction = 0, unit = 0.1;
    for (int digit = 1; !s.empty() && s.front() >= '0' && s.front() <= '9'; s.remove_prefix(1), unit /= 10, ++digit) {
        fraction += (s.front() - '0') * unit;
        if (digit > 3 && s.front() != '0')
            exact = false;
    }
    ms = std::min(static_cast<int>(std::lround(fraction * 1000)), 999);
}

// "2024-01-31", "2024-01-31 12:34:56.789", "12:34:56", with an optional zone that is ignored.
// `exact` is cleared for what a TDateTime holds only nearly: a fraction past the millisecond,
// 24:00:00 (read as the day's last millisecond), a time of day with its zone (the zone is not
// held), and a date beyond the calendar (read as its first or last moment).
TDateTime ParseDateTime(std::string_view s, bool hasDate, bool hasTime, bool& exact)
{
    if (hasDate && (s == "infinity" || s == "-infinity")) {
        exact = false;
        return s.front() == '-' ? FirstMoment() : LastMoment();
    }
    int y = 1899, mo = 12, d = 30, h = 0, mi = 0, sec = 0, ms = 0;
    if (hasDate) {
        if (!(ReadNumber(s, y) && Skip(s, '-') && ReadNumber(s, mo) && Skip(s, '-') && ReadNumber(s, d))) {
            exact = false;
            return 0;
        }
        if (s.size() >= 3 && s.substr(s.size() - 3) == " BC") {
            exact = false;
            return FirstMoment();
        }
        if (y > 9999) {
            exact = false;
            return LastMoment();
        }
        if (!Skip(s, ' '))
            s = {};
    }
    if (hasTime && !s.empty()) {
        if (ReadNumber(s, h) && Skip(s, ':') && ReadNumber(s, mi)) {
            if (Skip(s, ':'))
                ReadSeconds(s, sec, ms, exact);
            if (!hasDate && !s.empty())
                exact = false;
        } else {
            h = mi = 0;
        }
    }
    if (h >= 24) {
        exact = false;
        h = 23;
        mi = sec = 59;
        ms = 999;
    }
    TDateTime date = 0, time = 0;
    if ((hasDate && !TryEncodeDate(y, mo, d, date)) || !TryEncodeTime(h, mi, sec, ms, time)) {
        exact = false;
        return 0;
    }
    return date >= 0 ? date + time : date - time;
}

std::string HexDecode(std::string_view s)
{
    std::string out;
    if (s.size() < 2 || s[0] != '\\' || s[1] != 'x')
        return std::string(s);
    out.reserve(s.size() / 2);
    for (size_t i = 2; i + 1 < s.size(); i += 2)
        out += static_cast<char>(HexDigitValue(s[i]) * 16 + HexDigitValue(s[i + 1]));
    return out;
}

// An integer column's text; a text that is no number reads as 0.
long long ParseInteger(std::string_view s)
{
    long long v = 0;
    ReadNumber(s, v);
    return v;
}

std::string HexEncode(const std::string& s)
{
    static const char* digits = "0123456789abcdef";
    std::string out = "\\x";
    for (unsigned char c : s) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string FormatIsoDateTime(TDateTime dt)
{
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(dt, y, mo, d, h, mi, s, ms);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", y, mo, d, h, mi, s, ms);
    return buf;
}

std::string FormatCurrencyText(Currency c)
{
    int64_t raw = c.raw;
    bool negative = raw < 0;
    uint64_t a = negative ? static_cast<uint64_t>(-(raw + 1)) + 1 : static_cast<uint64_t>(raw);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%llu.%04llu", negative ? "-" : "",
                  static_cast<unsigned long long>(a / 10000), static_cast<unsigned long long>(a % 10000));
    return buf;
}

} // namespace

TDateTime FirstMoment() { return EncodeDate(1, 1, 1); }
TDateTime LastMoment() { return EncodeDate(9999, 12, 31) + EncodeTime(23, 59, 59, 999); }

PgFieldInfo FieldInfoFromOid(PgOid oid, int typmod)
{
    PgFieldInfo info;
    switch (oid) {
    case kBool: info.type = TFieldType::ftBoolean; break;
    case kInt2: info.type = TFieldType::ftSmallint; break;
    case kInt4: case kOid: info.type = TFieldType::ftInteger; break;
    case kInt8: info.type = TFieldType::ftLargeint; break;
    case kFloat4: case kFloat8: info.type = TFieldType::ftFloat; break;
    case kMoney: info.type = TFieldType::ftCurrency; break;
    case kNumeric: {
        int scale = typmod >= 4 ? ((typmod - 4) & 0xffff) : -1;
        info.precision = typmod >= 4 ? ((typmod - 4) >> 16) : 0;
        info.type = scale >= 0 && scale <= 4 ? TFieldType::ftBCD : TFieldType::ftFloat;
        info.size = scale < 0 ? 0 : scale;
        break;
    }
    case kText: case kJson: info.type = TFieldType::ftMemo; break;
    case kVarchar: case kName: case kChar:
        info.type = TFieldType::ftString;
        info.size = typmod >= 4 ? typmod - 4 : (oid == kName ? 63 : oid == kChar ? 1 : 0);
        break;
    case kBpchar:
        info.type = TFieldType::ftFixedChar;
        info.size = typmod >= 4 ? typmod - 4 : 1;
        break;
    case kDate: info.type = TFieldType::ftDate; break;
    case kTime: case kTimetz: info.type = TFieldType::ftTime; break;
    case kTimestamp: case kTimestamptz: info.type = TFieldType::ftDateTime; break;
    case kBytea: info.type = TFieldType::ftBlob; break;
    case kUuid: info.type = TFieldType::ftGuid; info.size = 38; break;
    default: info.type = TFieldType::ftString; break;
    }
    return info;
}

std::optional<std::string> ToPgText(const Variant& v, TFieldType type)
{
    if (v.IsNull() || v.IsEmpty())
        return std::nullopt;
    switch (v.VarType()) {
    case varBoolean: return std::string(v.AsBoolean() ? "true" : "false");
    case varSmallint: case varInteger: case varShortInt: case varByte: case varWord:
    case varLongWord: case varInt64:
        return std::to_string(v.AsInt64());
    case varSingle: case varDouble: return DotNumber(v.AsDouble());
    case varCurrency: return FormatCurrencyText(v.AsCurrency());
    case varDate:
        if (type == TFieldType::ftDate)
            return FormatIsoDateTime(v.AsDate()).substr(0, 10);
        if (type == TFieldType::ftTime)
            return FormatIsoDateTime(v.AsDate()).substr(11);
        return FormatIsoDateTime(v.AsDate());
    default:
        break;
    }
    std::string s = v.AsString();
    if (type == TFieldType::ftBlob)
        return HexEncode(s);
    return s;
}

namespace {

// Takes one decoded value the way a row builder does, into a Variant.
struct VariantSink {
    Variant value;
    void AddBoolean(bool v) { value = Variant(v); }
    void AddSmallint(short v) { value = Variant(v); }
    void AddInteger(int32_t v) { value = Variant(v); }
    void AddInt64(int64_t v) { value = Variant(static_cast<long long>(v)); }
    void AddDouble(double v) { value = Variant(v); }
    void AddCurrency(Currency v) { value = Variant(v); }
    void AddDate(TDateTime v) { value = VarFromDateTime(v); }
    void AddText(std::string_view v) { value = Variant(v); }
};

// Whether a number read from a floating column's text gives that text back: the server writes
// a float the shortest way that reads back as itself, as DotNumber does; a numeric with all its
// digits (and trailing zeros of its scale).
bool FloatGivesBack(double value, std::string_view text)
{
    if (text.find('.') != std::string_view::npos && text.find_first_of("eE") == std::string_view::npos) {
        while (!text.empty() && text.back() == '0')
            text.remove_suffix(1);
        if (!text.empty() && text.back() == '.')
            text.remove_suffix(1);
    }
    return DotNumber(value) == text;
}

// A value received as text for a field of the given type, read straight from the text and
// handed to `out` (a Variant or the next column of a row). Returns whether the value holds what
// the text says exactly (see FromPgText).
template <class Sink>
bool DecodePgText(std::string_view text, TFieldType type, Sink& out)
{
    bool exact = true;
    switch (type) {
    case TFieldType::ftBoolean: out.AddBoolean(text == "t" || text == "true"); break;
    case TFieldType::ftSmallint: out.AddSmallint(static_cast<short>(ParseInteger(text))); break;
    case TFieldType::ftInteger: case TFieldType::ftWord: case TFieldType::ftAutoInc:
        out.AddInteger(static_cast<int32_t>(ParseInteger(text)));
        break;
    case TFieldType::ftLargeint: out.AddInt64(ParseInteger(text)); break;
    case TFieldType::ftFloat: {
        const double value = ParseDouble(text);
        exact = FloatGivesBack(value, text);
        out.AddDouble(value);
        break;
    }
    case TFieldType::ftCurrency: {
        // money: "$1,234.56", "-$1,234.56" or "($1,234.56)"
        std::string digits;
        bool negative = text.find('-') != std::string::npos || text.find('(') != std::string::npos;
        for (char c : text)
            if ((c >= '0' && c <= '9') || c == '.')
                digits += c;
        double d = ParseDouble(digits);
        out.AddDouble(negative ? -d : d);
        break;
    }
    case TFieldType::ftBCD: out.AddCurrency(ParseDecimal(text, exact)); break;
    case TFieldType::ftDate: out.AddDate(ParseDateTime(text, true, false, exact)); break;
    case TFieldType::ftTime: out.AddDate(ParseDateTime(text, false, true, exact)); break;
    case TFieldType::ftDateTime: out.AddDate(ParseDateTime(text, true, true, exact)); break;
    case TFieldType::ftBlob: out.AddText(HexDecode(text)); break;
    case TFieldType::ftGuid: {
        // "{" + the text in capitals + "}", made on the stack for every text of a uuid's length.
        char local[64];
        std::string large;
        const size_t length = text.size() + 2;
        char* guid = length <= sizeof local ? local : (large.resize(length), large.data());
        guid[0] = '{';
        for (size_t i = 0; i < text.size(); ++i)
            guid[i + 1] = text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 'a' + 'A') : text[i];
        guid[length - 1] = '}';
        out.AddText(std::string_view(guid, length));
        break;
    }
    default: out.AddText(text); break;
    }
    return exact;
}

} // namespace

Variant FromPgText(std::string_view text, PgOid oid, TFieldType type, bool* exact)
{
    (void)oid;
    VariantSink sink;
    const bool held = DecodePgText(text, type, sink);
    if (exact)
        *exact = held;
    return std::move(sink.value);
}

bool AppendPgText(PackedRowBuilder& row, std::string_view text, TFieldType type) { return DecodePgText(text, type, row); }

} // namespace plat
