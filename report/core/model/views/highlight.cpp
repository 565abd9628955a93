#include "report/core/model/views/highlight.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/rtl/sysutils.h"
#include "report/core/model/views/frame.h"

namespace report {

TfrxHighlight::TfrxHighlight() : color_(clTransparent) {}

TfrxHighlight::~TfrxHighlight() = default;

plat::TFont* TfrxHighlight::Font() const
{
    if (!font_) {
        font_ = std::make_unique<plat::TFont>();
        font_->SetName("Arial");
        font_->SetSize(10);
        font_->SetColor(plat::clRed);
        font_->SetCharset(plat::DEFAULT_CHARSET);
    }
    return font_.get();
}

void TfrxHighlight::Assign(const TfrxHighlight& source)
{
    // Two fonts not yet made are both the default one.
    if (font_ || source.font_)
        Font()->Assign(*source.Font());
    color_ = source.color_;
    condition_ = source.condition_;
}

namespace {

// The value as a whole number of units of 10^-decimals, when that number, written with
// `decimals` decimals, is the value's shortest round-trip text rounded to them (what the
// platform's float layouts print): it is when the number converts back to the value exactly
// and no other number of so many decimals lies as near (|scaled| < 2^52).
bool ScaledExactly(double value, int decimals, long long& scaled)
{
    static constexpr double kScales[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    if (decimals < 0 || decimals > 6 || !std::isfinite(value)) return false;
    const double scale = kScales[decimals];
    const double units = value * scale;
    if (!(std::fabs(units) < 4503599627370496.0) || units != std::trunc(units)) return false;
    if (units / scale != value) return false;
    scaled = static_cast<long long>(units);
    return true;
}

// `magnitude` units of 10^-decimals as FloatToStrF's fixed and number layouts write it: the
// integer digits (grouped by `thousands` unless it is 0), then the separator and the decimals.
// Written from `to` on (room for 48 characters); gives the end.
char* WriteFixed(char* to, unsigned long long magnitude, int decimals, char thousands, char separator)
{
    char digits[24];
    const int count = static_cast<int>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
    const int integer = count - decimals;
    if (integer <= 0) *to++ = '0';
    for (int i = 0; i < integer; ++i) {
        *to++ = digits[i];
        const int remaining = integer - 1 - i;
        if (thousands != 0 && remaining > 0 && remaining % 3 == 0) *to++ = thousands;
    }
    if (decimals > 0) {
        *to++ = separator;
        for (int i = integer; i < 0; ++i) *to++ = '0';
        for (int i = std::max(integer, 0); i < count; ++i) *to++ = digits[i];
    }
    return to;
}

} // namespace

// A numeric picture of one float specifier, "text%[-][width][.precision]Ttext" with T one of
// E, F, G and N and no other "%": read once, then laid out for every value as Format lays it
// out. Any other picture (Simple false) goes to Format itself.
struct TfrxFormat::TNumberPicture {
    std::string Source;
    bool Simple = false;
    std::string Before;
    std::string After;
    plat::TFloatFormat Float = plat::TFloatFormat::ffGeneral;
    int Precision = 0;
    int Digits = 0;
    int Width = -1;
    bool Left = false;

    explicit TNumberPicture(const std::string& source) : Source(source) { Read(); }

    void Read()
    {
        const size_t percent = Source.find('%');
        if (percent == std::string::npos || Source.find('%', percent + 1) != std::string::npos) return;
        size_t pos = percent + 1;
        const auto number = [&] {
            int v = 0;
            for (; pos < Source.size() && Source[pos] >= '0' && Source[pos] <= '9'; ++pos)
                if ((v = v * 10 + (Source[pos] - '0')) > 100000) return -2;
            return v;
        };
        Left = pos < Source.size() && Source[pos] == '-';
        if (Left) ++pos;
        if (pos < Source.size() && Source[pos] >= '0' && Source[pos] <= '9') Width = number();
        int precision = -1;
        if (pos < Source.size() && Source[pos] == '.') {
            ++pos;
            precision = number();
        }
        if (pos >= Source.size() || Width < -1 || precision < -1) return;
        switch (Source[pos] & ~0x20) { // the letter's case does not matter
        case 'E': Float = plat::TFloatFormat::ffExponent, Precision = precision < 0 ? 15 : precision, Digits = 3; break;
        case 'F': Float = plat::TFloatFormat::ffFixed, Precision = 18, Digits = precision < 0 ? 2 : precision; break;
        case 'G': Float = plat::TFloatFormat::ffGeneral, Precision = precision < 0 ? 15 : precision, Digits = 3; break;
        case 'N': Float = plat::TFloatFormat::ffNumber, Precision = 18, Digits = precision < 0 ? 2 : precision; break;
        default: return;
        }
        Before = Source.substr(0, percent);
        After = Source.substr(pos + 1);
        Simple = true;
    }

    // The value laid out, added to the end of `out`.
    void AppendLayout(double value, std::string& out) const
    {
        char fixedText[48];
        std::string general;
        std::string_view number;
        long long scaled = 0;
        const bool fixed = Float == plat::TFloatFormat::ffFixed || Float == plat::TFloatFormat::ffNumber;
        if (fixed && ScaledExactly(value, Digits, scaled)) {
            const auto& fs = plat::FormatSettings();
            char* end = fixedText;
            if (scaled < 0) *end++ = '-';
            const unsigned long long magnitude = scaled < 0 ? 0 - static_cast<unsigned long long>(scaled) : scaled;
            const char thousands = Float == plat::TFloatFormat::ffNumber ? fs.ThousandSeparator : 0;
            end = WriteFixed(end, magnitude, Digits, thousands, fs.DecimalSeparator);
            number = std::string_view(fixedText, static_cast<size_t>(end - fixedText));
        } else {
            general = plat::FloatToStrF(value, Float, Precision, Digits);
            number = general;
        }
        size_t length = 0; // in characters
        for (char c : number)
            length += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        const size_t pad = Width > 0 && static_cast<size_t>(Width) > length ? Width - length : 0;
        out += Before;
        if (!Left) out.append(pad, ' ');
        out += number;
        if (Left) out.append(pad, ' ');
        out += After;
    }
};

TfrxFormat::TfrxFormat() = default;

TfrxFormat::~TfrxFormat() = default;

const TfrxFormat::TNumberPicture& TfrxFormat::NumberPicture() const
{
    if (!picture_ || picture_->Source != FormatStr) picture_ = std::make_unique<TNumberPicture>(FormatStr);
    return *picture_;
}

void TfrxFormat::Assign(const TfrxFormat& source)
{
    DecimalSeparator = source.DecimalSeparator;
    ThousandSeparator = source.ThousandSeparator;
    FormatStr = source.FormatStr;
    kind_ = source.kind_;
}

void TfrxFormat::AppendNumeric(const plat::Variant& value, std::string& out) const
{
    const size_t start = out.size();
    if (FormatStr.find('#') != std::string::npos || (!FormatStr.empty() && FormatStr[0] == '0'))
        out += plat::FormatFloat(FormatStr, value.AsDouble());
    else if (FormatStr.find_first_of("du") != std::string::npos)
        out += plat::Format(FormatStr, {static_cast<long long>(value.AsInt64())});
    else if (const TNumberPicture& picture = NumberPicture(); picture.Simple)
        picture.AppendLayout(value.AsDouble(), out);
    else
        out += plat::Format(FormatStr, {value.AsDouble()});

    // Own separators replace the settings' ones in this value's text only.
    const auto& fs = plat::FormatSettings();
    const std::string_view text = std::string_view(out).substr(start);
    size_t decimalPos = std::string::npos;
    if (DecimalSeparator.size() == 1 && DecimalSeparator[0] != fs.DecimalSeparator)
        decimalPos = text.rfind(fs.DecimalSeparator);
    if (ThousandSeparator.size() == 1 && ThousandSeparator[0] != fs.ThousandSeparator)
        for (size_t i = start; i < out.size(); ++i)
            if (out[i] == fs.ThousandSeparator) out[i] = ThousandSeparator[0];
    if (decimalPos != std::string::npos) out[start + decimalPos] = DecimalSeparator[0];
}

void TfrxFormat::AppendValue(const plat::Variant& value, std::string& out) const
{
    if (kind_ == fkNumeric && !value.IsNull())
        AppendNumeric(value, out);
    else
        out += FormatValue(value);
}

std::string TfrxFormat::FormatValue(const plat::Variant& value) const
{
    if (value.IsNull()) return {};
    switch (kind_) {
    case fkNumeric: {
        std::string text;
        AppendNumeric(value, text);
        return text;
    }
    case fkDateTime:
        return plat::FormatDateTime(FormatStr, value.AsDate());
    case fkBoolean: {
        // "false text,true text"; the texts stay whole, however long.
        auto comma = FormatStr.find(',');
        bool isTrue = value.VarType() == plat::varBoolean ? value.AsBoolean() : false;
        if (!isTrue && value.VarType() != plat::varBoolean && value.VarType() != plat::varString) {
            // A number equal to True (-1) counts as True.
            try { isTrue = value.AsInt64() == -1; } catch (const plat::Exception&) {}
        }
        if (isTrue) return comma == std::string::npos ? std::string() : FormatStr.substr(comma + 1);
        return FormatStr.substr(0, comma);
    }
    case fkText:
    default: {
        // Whole numbers below 10^15 print as their digits (FloatToStr's general layout).
        long long whole = 0;
        if (value.VarType() == plat::varDouble && std::fabs(value.AsDouble()) < 1e15 &&
            ScaledExactly(value.AsDouble(), 0, whole))
            return std::to_string(whole);
        return value.AsString();
    }
    }
}

} // namespace report
