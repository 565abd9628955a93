#include "report/core/model/views/highlight.h"

#include <charconv>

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

// A numeric picture, read once: how its values are laid out. A picture of one float specifier,
// "text%[-][width][.precision]Ttext" with T one of E, F, G and N and no other "%", is laid out
// here as Format lays it out; pictures with "#" or a leading "0" go to FormatFloat, those with
// "d" or "u" to Format with the whole value, and any other to Format itself.
struct TfrxFormat::TNumberPicture {
    enum TRoute { rtFormatFloat, rtWhole, rtFormat, rtLayout };
    std::string Source;
    TRoute Route = rtFormat;
    std::string Before;
    std::string After;
    plat::TFloatFormat Float = plat::TFloatFormat::ffGeneral;
    int Precision = 0;
    int Digits = 0;
    int Width = -1;
    bool Left = false;

    explicit TNumberPicture(const std::string& source) : Source(source)
    {
        if (Source.find('#') != std::string::npos || (!Source.empty() && Source[0] == '0'))
            Route = rtFormatFloat;
        else if (Source.find_first_of("du") != std::string::npos)
            Route = rtWhole;
        else if (ReadFloatSpecifier())
            Route = rtLayout;
    }

    bool ReadFloatSpecifier()
    {
        const size_t percent = Source.find('%');
        if (percent == std::string::npos || Source.find('%', percent + 1) != std::string::npos) return false;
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
        if (pos >= Source.size() || Width < -1 || precision < -1) return false;
        switch (Source[pos] & ~0x20) { // the letter's case does not matter
        case 'E': Float = plat::TFloatFormat::ffExponent, Precision = precision < 0 ? 15 : precision, Digits = 3; break;
        case 'F': Float = plat::TFloatFormat::ffFixed, Precision = 18, Digits = precision < 0 ? 2 : precision; break;
        case 'G': Float = plat::TFloatFormat::ffGeneral, Precision = precision < 0 ? 15 : precision, Digits = 3; break;
        case 'N': Float = plat::TFloatFormat::ffNumber, Precision = 18, Digits = precision < 0 ? 2 : precision; break;
        default: return false;
        }
        Before = Source.substr(0, percent);
        After = Source.substr(pos + 1);
        return true;
    }

    // The value laid out by a float specifier, added to the end of `out`.
    void AppendLayout(double value, std::string& out) const
    {
        char fixedText[plat::kFixedCharsRoom];
        std::string general;
        std::string_view number;
        if (const char* end = plat::FloatToFixedChars(fixedText, value, Float, Precision, Digits, plat::FormatSettings())) {
            number = std::string_view(fixedText, static_cast<size_t>(end - fixedText));
        } else {
            general = plat::FloatToStrF(value, Float, Precision, Digits);
            number = general;
        }
        size_t pad = 0;
        // A character has at most four bytes: a number of at least four times the width needs no count.
        if (Width > 0 && static_cast<size_t>(Width) > number.size() / 4) {
            size_t length = 0; // in characters
            for (char c : number)
                length += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            pad = static_cast<size_t>(Width) > length ? Width - length : 0;
        }
        if (!Before.empty()) out += Before;
        if (pad != 0 && !Left) out.append(pad, ' ');
        out += number;
        if (pad != 0 && Left) out.append(pad, ' ');
        if (!After.empty()) out += After;
    }
};

namespace {

// Whole numbers as their digits (integers, and doubles of at most 15 digits as FloatToStr's
// general layout gives them), added to `out`; false for any other value.
bool AppendWholeNumber(const plat::Variant& value, std::string& out)
{
    char digits[plat::kFixedCharsRoom];
    const char* end = nullptr;
    if (value.VarType() == plat::varDouble)
        end = plat::FloatToFixedChars(digits, value.AsDouble(), plat::TFloatFormat::ffFixed, 15, 0,
                                      plat::FormatSettings());
    else if (plat::VarTypeIsInteger(value.VarType()))
        end = std::to_chars(digits, digits + sizeof digits, value.AsInt64()).ptr;
    if (!end) return false;
    out.append(digits, static_cast<size_t>(end - digits));
    return true;
}

} // namespace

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
    switch (const TNumberPicture& picture = NumberPicture(); picture.Route) {
    case TNumberPicture::rtFormatFloat: out += plat::FormatFloat(FormatStr, value.AsDouble()); break;
    case TNumberPicture::rtWhole: out += plat::Format(FormatStr, {static_cast<long long>(value.AsInt64())}); break;
    case TNumberPicture::rtLayout: picture.AppendLayout(value.AsDouble(), out); break;
    case TNumberPicture::rtFormat: out += plat::Format(FormatStr, {value.AsDouble()}); break;
    }
    if (DecimalSeparator.size() != 1 && ThousandSeparator.size() != 1) return;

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
    else if (kind_ != fkText)
        out += FormatValue(value);
    else if (!value.IsNull() && !AppendWholeNumber(value, out))
        out += value.AsString();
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
        std::string text;
        return AppendWholeNumber(value, text) ? text : value.AsString();
    }
    }
}

} // namespace report
