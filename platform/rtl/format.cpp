// Format: printf-style layout of "array of const" arguments.
#include <algorithm>
#include <cstdio>

#include "platform/rtl/float_format.h"

namespace plat {

namespace {

bool FormatIsDigit(char c)
{
    return c >= '0' && c <= '9';
}

class Formatter {
public:
    Formatter(std::string_view fmt, const std::vector<TVarRec>& args, const TFormatSettings& fs)
        : fmt_(fmt), args_(args), fs_(fs) {}

    std::string Run()
    {
        while (pos_ < fmt_.size()) {
            char c = fmt_[pos_++];
            if (c != '%') {
                out_ += c;
            } else if (pos_ < fmt_.size() && fmt_[pos_] == '%') {
                out_ += '%';
                ++pos_;
            } else {
                Specifier();
            }
        }
        return out_;
    }

private:
    [[noreturn]] void Fail() const
    {
        throw EConvertError("Format '" + std::string(fmt_) + "' invalid or incompatible with argument");
    }

    const TVarRec& NextArg()
    {
        if (argIndex_ < 0 || argIndex_ >= static_cast<int>(args_.size()))
            Fail();
        return args_[argIndex_++];
    }

    bool AtNumber() const
    {
        return pos_ < fmt_.size() && (FormatIsDigit(fmt_[pos_]) || fmt_[pos_] == '*');
    }

    // A number of the specifier, or "*" taking it from the next argument.
    int Number()
    {
        if (fmt_[pos_] == '*') {
            ++pos_;
            const TVarRec& a = NextArg();
            if (a.kind != TVarRec::vtInteger && a.kind != TVarRec::vtInt64)
                Fail();
            return static_cast<int>(std::clamp<int64_t>(a.i, -1000000, 1000000));
        }
        int v = 0;
        while (pos_ < fmt_.size() && FormatIsDigit(fmt_[pos_]))
            v = std::min(v * 10 + (fmt_[pos_++] - '0'), 1000000);
        return v;
    }

    void Specifier()
    {
        bool left = false;
        int width = -1, precision = -1;
        if (AtNumber()) {
            int v = Number();
            if (pos_ < fmt_.size() && fmt_[pos_] == ':') {
                ++pos_;
                argIndex_ = v;
            } else {
                width = v;
            }
        }
        if (width < 0) {
            if (pos_ < fmt_.size() && fmt_[pos_] == '-') {
                left = true;
                ++pos_;
            }
            if (AtNumber())
                width = Number();
        }
        if (pos_ < fmt_.size() && fmt_[pos_] == '.') {
            ++pos_;
            precision = AtNumber() ? Number() : 0;
        }
        if (pos_ >= fmt_.size())
            Fail();
        char type = fmt_[pos_++];
        if (type >= 'a' && type <= 'z')
            type = static_cast<char>(type - 'a' + 'A');
        std::string text = Convert(type, precision, NextArg());
        size_t len = detail::CodePointCount(text);
        if (width > 0 && static_cast<size_t>(width) > len) {
            std::string pad(width - len, ' ');
            text = left ? text + pad : pad + text;
        }
        out_ += text;
    }

    static bool IsInteger(const TVarRec& a) { return a.kind == TVarRec::vtInteger || a.kind == TVarRec::vtInt64; }

    // Unsigned view of an integer argument: 32 bits for Integer, 64 for Int64.
    static uint64_t Unsigned(const TVarRec& a)
    {
        return a.kind == TVarRec::vtInteger ? static_cast<uint32_t>(a.i) : static_cast<uint64_t>(a.i);
    }

    static std::string ZeroPad(std::string digits, int precision)
    {
        if (precision > static_cast<int>(digits.size()))
            digits.insert(0, precision - digits.size(), '0');
        return digits;
    }

    static std::string Hex(uint64_t v)
    {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(v));
        return buf;
    }

    std::string Convert(char type, int precision, const TVarRec& a)
    {
        switch (type) {
        case 'D': {
            if (!IsInteger(a))
                Fail();
            uint64_t magnitude = a.i < 0 ? 0 - static_cast<uint64_t>(a.i) : static_cast<uint64_t>(a.i);
            return (a.i < 0 ? "-" : "") + ZeroPad(std::to_string(magnitude), precision);
        }
        case 'U':
            if (!IsInteger(a))
                Fail();
            return ZeroPad(std::to_string(Unsigned(a)), precision);
        case 'X':
            if (!IsInteger(a))
                Fail();
            return ZeroPad(Hex(Unsigned(a)), precision);
        case 'P':
            if (a.kind != TVarRec::vtPointer)
                Fail();
            return ZeroPad(Hex(reinterpret_cast<uintptr_t>(a.p)), sizeof(void*) * 2);
        case 'S': {
            if (a.kind != TVarRec::vtString && a.kind != TVarRec::vtChar)
                Fail();
            if (precision < 0)
                return a.s;
            return Truncate(a.s, precision);
        }
        case 'E': return Float(a, TFloatFormat::ffExponent, precision < 0 ? 15 : precision, 3);
        case 'F': return Float(a, TFloatFormat::ffFixed, 18, precision < 0 ? 2 : precision);
        case 'G': return Float(a, TFloatFormat::ffGeneral, precision < 0 ? 15 : precision, 3);
        case 'N': return Float(a, TFloatFormat::ffNumber, 18, precision < 0 ? 2 : precision);
        case 'M': return Float(a, TFloatFormat::ffCurrency, 18, precision < 0 ? fs_.CurrencyDecimals : precision);
        default: Fail();
        }
    }

    std::string Float(const TVarRec& a, TFloatFormat format, int precision, int digits)
    {
        detail::Decimal d;
        if (a.kind == TVarRec::vtExtended)
            d = detail::DecimalFromDouble(a.d);
        else if (a.kind == TVarRec::vtCurrency)
            d = detail::DecimalFromCurrency(a.c);
        else
            Fail();
        if (d.maxPrecision > 18 && precision == 18)
            precision = d.maxPrecision;
        return detail::FormatDecimal(std::move(d), format, precision, digits, fs_);
    }

    // The first `count` characters (code points) of UTF-8 text.
    static std::string Truncate(const std::string& s, int count)
    {
        size_t i = 0;
        for (int n = 0; i < s.size(); ++i) {
            if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && n++ == count)
                break;
        }
        return s.substr(0, i);
    }

    std::string_view fmt_;
    const std::vector<TVarRec>& args_;
    const TFormatSettings& fs_;
    size_t pos_ = 0;
    int argIndex_ = 0;
    std::string out_;
};

} // namespace

std::string Format(std::string_view fmt, const std::vector<TVarRec>& args)
{
    return Format(fmt, args, FormatSettings());
}

std::string Format(std::string_view fmt, const std::vector<TVarRec>& args, const TFormatSettings& fs)
{
    return Formatter(fmt, args, fs).Run();
}

} // namespace plat
