// MSI, PostNet and Codabar.
#include <cstring>

#include "auxreport/core/barcode/barcode_encode.h"

namespace auxreport::barcode {

namespace {

// The four bits of a digit, most significant first: "60" for 1, "51" for 0.
std::string MsiDigit(int d)
{
    std::string modules;
    for (int bit = 3; bit >= 0; --bit) modules += (d >> bit) & 1 ? "60" : "51";
    return modules;
}

// PostNet bars per digit, "1" tall.
constexpr const char* kPostNetBars[10] = {"11000", "00011", "00101", "00110", "01001",
                                          "01010", "01100", "10001", "10010", "10100"};

constexpr const char kCodabarChars[] = "0123456789-$:/.+ABCD";
// Seven elements per character (bar, space, ...), "1" wide.
constexpr const char* kCodabarElements[20] = {
    "0000011", "0000110", "0001001", "1100000", "0010010", "1000010", "0100001",
    "0100100", "0110000", "1001000", "0001100", "0011000", "1000101", "1010001",
    "1010100", "0010101", "0011010", "0101001", "0001011", "0001110"};

int CodabarIndex(char c)
{
    if (c == '\0') return -1;
    const char* p = std::strchr(kCodabarChars, c);
    return p ? int(p - kCodabarChars) : -1;
}

std::string CodabarModules(int index)
{
    std::string modules;
    const char* e = kCodabarElements[index];
    for (int i = 0; i < 7; ++i) {
        const bool wide = e[i] == '1';
        modules += i % 2 == 0 ? (wide ? '6' : '5') : (wide ? '1' : '0');
    }
    return modules;
}

} // namespace

std::string EncodeMsi(TvgrEncodeInput& in)
{
    std::string modules = "60";
    for (char d : in.Text) modules += MsiDigit(d - '0');
    modules += MsiDigit(MsiCheck(in.Text));
    return modules + "515";
}

std::string EncodePostNet(TvgrEncodeInput& in)
{
    std::string modules = "51";
    for (char d : in.Text)
        for (const char* b = kPostNetBars[d - '0']; *b; ++b) modules += *b == '1' ? "51" : "A1";
    return modules + "5";
}

std::string EncodeCodabar(TvgrEncodeInput& in)
{
    std::string modules = CodabarModules(CodabarIndex('A')) + "0";
    for (char c : in.Text) {
        const int index = CodabarIndex(c);
        if (index < 0) BadData(in);
        modules += CodabarModules(index) + "0";
    }
    return modules + CodabarModules(CodabarIndex('B'));
}

} // namespace auxreport::barcode
