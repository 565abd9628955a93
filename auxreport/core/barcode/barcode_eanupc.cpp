// EAN-8, EAN-13, UPC-A, UPC-E and the UPC add-ons. Digits are written in L-code (odd parity),
// G-code (even parity, the R-code read backwards) or R-code (right half).
#include <algorithm>

#include "auxreport/core/barcode/barcode_encode.h"

namespace auxreport::barcode {

namespace {

// L-code element widths (space, bar, space, bar); the R-code has the same widths bar first.
constexpr const char* kLWidths[10] = {"3211", "2221", "2122", "1411", "1132",
                                      "1231", "1114", "1312", "1213", "3112"};

// Parities of EAN-13 digits 2..7 by the first digit ("G" even, "L" odd).
constexpr const char* kEan13Parity[10] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                          "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
// Parities of UPC-E digits (number system 0) by the check digit ("E" even, "O" odd).
constexpr const char* kUpcEParity[10] = {"EEEOOO", "EEOEOO", "EEOOEO", "EEOOOE", "EOEEOO",
                                         "EOOEEO", "EOOOEE", "EOEOEO", "EOEOOE", "EOOEOE"};
// Parities of the 5-digit add-on by its check digit.
constexpr const char* kSupp5Parity[10] = {"GGLLL", "GLGLL", "GLLGL", "GLLLG", "LGGLL",
                                          "LLGGL", "LLLGG", "LGLGL", "LGLLG", "LLGLG"};
// Parities of the 2-digit add-on by its value modulo 4.
constexpr const char* kSupp2Parity[4] = {"LL", "LG", "GL", "GG"};

std::string LCode(char digit)
{
    return WidthModules(kLWidths[digit - '0'], false);
}

std::string RCode(char digit)
{
    return WidthModules(kLWidths[digit - '0'], true);
}

std::string GCode(char digit)
{
    std::string r = RCode(digit);
    std::reverse(r.begin(), r.end());
    return r;
}

std::string Code(char digit, char parity)
{
    return parity == 'G' ? GCode(digit) : LCode(digit);
}

[[noreturn]] void InvalidLength(const TvgrEncodeInput& in)
{
    throw EvgrBarcodeError("Invalid Text len (" + in.TypeName + ")");
}

// A text longer than the symbol holds would lose digits: refused.
void RequireAtMost(const TvgrEncodeInput& in, size_t n)
{
    if (in.Text.size() > n) InvalidLength(in);
}

// The n data digits of a symbol whose check digit is computed: the text padded to n; one more
// digit (a check digit the text already carries) is allowed and left out.
std::string DataDigits(const TvgrEncodeInput& in, size_t n)
{
    RequireAtMost(in, n + 1);
    return PadLeft(in.Text, n).substr(0, n);
}

// The text padded to the n digits of a symbol whose digits are all given.
std::string FullDigits(const TvgrEncodeInput& in, size_t n)
{
    RequireAtMost(in, n);
    return PadLeft(in.Text, n);
}

// "505", the left digits, "05050", the right digits in R-code, "505".
std::string TwoHalves(std::string_view left, std::string_view leftParity, std::string_view right)
{
    std::string modules = "505";
    for (size_t i = 0; i < left.size(); ++i) modules += Code(left[i], leftParity[i]);
    modules += "05050";
    for (char d : right) modules += RCode(d);
    return modules + "505";
}

// The check digit of a UPC-E symbol: that of the UPC-A number it stands for.
int UpcECheck(std::string_view d, int numberSystem)
{
    std::string a(1, char('0' + numberSystem));
    const std::string_view z = "00000";
    switch (d[5]) {
    case '0': case '1': case '2':
        a.append(d.substr(0, 2)).append(1, d[5]).append(z.substr(0, 4)).append(d.substr(2, 3));
        break;
    case '3':
        a.append(d.substr(0, 3)).append(z).append(d.substr(3, 2));
        break;
    case '4':
        a.append(d.substr(0, 4)).append(z).append(d.substr(4, 1));
        break;
    default:
        a.append(d.substr(0, 5)).append(z.substr(0, 4)).append(1, d[5]);
        break;
    }
    return Modulo10(a);
}

} // namespace

namespace {

// The EAN digits as encoded: the text padded to n, or with CheckSum padded to n - 1 plus its check
// digit. Text becomes those digits, so the digits printed under the bars are the ones they carry.
std::string EanDigits(TvgrEncodeInput& in, size_t n)
{
    const std::string t = in.CheckSum ? AddCheckDigit(PadLeft(in.Text, n - 1), in.CheckSumMethod)
                                      : PadLeft(in.Text, n);
    if (t.size() != n) InvalidLength(in);
    in.Text = t;
    return t;
}

} // namespace

std::string EncodeEan8(TvgrEncodeInput& in)
{
    const std::string t = EanDigits(in, 8);
    return TwoHalves(t.substr(0, 4), "LLLL", t.substr(4));
}

std::string EncodeEan13(TvgrEncodeInput& in)
{
    const std::string t = EanDigits(in, 13);
    return TwoHalves(t.substr(1, 6), kEan13Parity[t[0] - '0'], t.substr(7));
}

std::string EncodeUpcA(TvgrEncodeInput& in)
{
    if (in.CheckSum) in.Text = AddCheckDigit(DataDigits(in, 11), in.CheckSumMethod);
    else in.Text = FullDigits(in, 12);
    if (in.Text.size() != 12) InvalidLength(in);
    return TwoHalves(in.Text.substr(0, 6), "LLLLLL", in.Text.substr(6));
}

std::string EncodeUpcE(TvgrEncodeInput& in, int numberSystem)
{
    const std::string digits = in.CheckSum ? DataDigits(in, 6) : FullDigits(in, 7).substr(0, 6);
    const int check = UpcECheck(digits, numberSystem);
    in.Text = in.CheckSum ? digits + char('0' + check) : PadLeft(in.Text, 7);
    const char* row = kUpcEParity[check];
    // Number system 0 writes the even digits in G-code; number system 1 the odd ones.
    const char gParity = numberSystem == 0 ? 'E' : 'O';
    std::string modules = "505";
    for (size_t i = 0; i < 6; ++i) modules += row[i] == gParity ? GCode(digits[i]) : LCode(digits[i]);
    return modules + "050505";
}

namespace {

// "506", then the digits in their parities separated by "05".
std::string AddOn(std::string_view digits, std::string_view parity)
{
    std::string modules = "506";
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0) modules += "05";
        modules += Code(digits[i], parity[i]);
    }
    return modules;
}

} // namespace

std::string EncodeUpcSupp5(TvgrEncodeInput& in)
{
    const std::string digits = in.CheckSum ? DataDigits(in, 5) : FullDigits(in, 5);
    const int check = AddOnCheck(digits);
    in.Text = in.CheckSum ? digits + char('0' + check) : digits;
    return AddOn(digits, kSupp5Parity[check]);
}

std::string EncodeUpcSupp2(TvgrEncodeInput& in)
{
    const std::string digits = in.CheckSum ? DataDigits(in, 2) : FullDigits(in, 2);
    in.Text = in.CheckSum ? digits + char('0' + AddOnCheck(digits)) : digits;
    return AddOn(digits, kSupp2Parity[std::stoi(digits) % 4]);
}

} // namespace auxreport::barcode
