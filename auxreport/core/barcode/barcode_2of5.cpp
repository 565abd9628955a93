// The three 2 of 5 symbologies. Every digit is five elements, two of them wide.
#include "auxreport/core/barcode/barcode_encode.h"

namespace auxreport::barcode {

namespace {

// The elements of the digits 0..9, "1" wide and "0" narrow.
constexpr const char* kDigitElements[10] = {"00110", "10001", "01001", "11000", "00101",
                                            "10100", "01100", "00011", "10010", "01010"};

const char* Elements(char digit)
{
    return kDigitElements[digit - '0'];
}

char Bar(char element)
{
    return element == '1' ? '6' : '5';
}

char Space(char element)
{
    return element == '1' ? '1' : '0';
}

} // namespace

std::string Encode2of5Interleaved(TvgrEncodeInput& in)
{
    // Digits go in pairs: an odd count gets a leading zero rather than losing its last digit.
    if (in.Text.size() % 2 != 0) in.Text = "0" + in.Text;
    std::string modules = "5050";
    for (size_t i = 0; i + 1 < in.Text.size(); i += 2) {
        const char* bars = Elements(in.Text[i]);
        const char* spaces = Elements(in.Text[i + 1]);
        for (int e = 0; e < 5; ++e) {
            modules += Bar(bars[e]);
            modules += Space(spaces[e]);
        }
    }
    return modules + "605";
}

std::string Encode2of5Industrial(TvgrEncodeInput& in)
{
    std::string modules = "606050";
    for (char digit : in.Text)
        for (const char* e = Elements(digit); *e; ++e) modules += *e == '1' ? "60" : "50";
    return modules + "605060";
}

std::string Encode2of5Matrix(TvgrEncodeInput& in)
{
    std::string modules = "705050";
    for (char digit : in.Text) {
        const char* e = Elements(digit);
        for (int i = 0; i < 5; ++i) modules += i % 2 == 0 ? Bar(e[i]) : Space(e[i]);
        modules += '0';
    }
    return modules + "70505";
}

} // namespace auxreport::barcode
