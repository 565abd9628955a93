// Code 128 (character sets A, B and C) and its EAN/GS1 form, which starts with FNC1.
#include "auxreport/core/barcode/barcode_encode.h"

namespace auxreport::barcode {

namespace {

// Element widths per value 0..105 (bar, space, bar, space, bar, space).
constexpr const char* kCode128Widths[106] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212",
    "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221",
    "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122", "321221",
    "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131",
    "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111",
    "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242",
    "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232"};

constexpr int kFnc1 = 102;
constexpr int kStartA = 103;
constexpr const char* kStop128 = "2331112";

// The value of a character in set A (ASCII 0..95) or B (ASCII 32..127); -1 outside.
int Code128Value(unsigned char c, char variant)
{
    if (variant == 'A') {
        if (c < 32) return c + 64;
        return c <= 95 ? c - 32 : -1;
    }
    return c >= 32 && c <= 127 ? c - 32 : -1;
}

std::vector<int> Code128Values(const TvgrEncodeInput& in, char variant)
{
    std::vector<int> values;
    if (variant == 'C') {
        for (size_t i = 0; i + 1 < in.Text.size(); i += 2)
            values.push_back((in.Text[i] - '0') * 10 + (in.Text[i + 1] - '0'));
        return values;
    }
    for (char c : in.Text) {
        const int v = Code128Value(static_cast<unsigned char>(c), variant);
        if (v < 0) BadData(in);
        values.push_back(v);
    }
    return values;
}

} // namespace

std::string EncodeCode128(TvgrEncodeInput& in, char variant, bool ean)
{
    const int start = kStartA + (variant - 'A');
    std::vector<int> values;
    if (ean) {
        values.push_back(kFnc1);
        if (in.CheckSum) {
            // The appended digit is a modulo 10 check over digits; of any other text it means nothing.
            if (!AllDigits(in.Text)) throw EvgrBarcodeError("Barcode must be numeric");
            in.Text = AddCheckDigit(in.Text, in.CheckSumMethod);
        }
    }
    if (variant == 'C' && in.Text.size() % 2 != 0) in.Text = "0" + in.Text;
    for (int v : Code128Values(in, variant)) values.push_back(v);

    int sum = start;
    for (size_t i = 0; i < values.size(); ++i) sum += values[i] * int(i + 1);

    std::string modules = WidthModules(kCode128Widths[start], true);
    for (int v : values) modules += WidthModules(kCode128Widths[v], true);
    modules += WidthModules(kCode128Widths[sum % 103], true);
    return modules + WidthModules(kStop128, true);
}

} // namespace auxreport::barcode
