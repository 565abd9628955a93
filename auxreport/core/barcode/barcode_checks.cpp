// Check characters and the module string helpers shared by the symbologies.
#include <algorithm>
#include <cassert>

#include "auxreport/core/barcode/barcode_encode.h"

namespace auxreport::barcode {

int Modulo10(std::string_view digits)
{
    int sum = 0;
    int weight = 3;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum += (*it - '0') * weight;
        weight = 4 - weight;
    }
    return (10 - sum % 10) % 10;
}

std::string AddCheckDigit(std::string_view digits, int method)
{
    std::string result(digits);
    if (method == 1) result += char('0' + Modulo10(digits));
    return result;
}

int AddOnCheck(std::string_view digits)
{
    int sum = 0;
    int weight = 3;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum += (*it - '0') * weight;
        weight = 12 - weight;
    }
    return sum % 10;
}

int MsiCheck(std::string_view digits)
{
    // The digit sum of the doubled number made of the odd positions equals the sum of the
    // digit sums of each doubled digit, so no large number is ever formed.
    int sum = 0;
    bool odd = true;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it, odd = !odd) {
        const int d = *it - '0';
        sum += odd ? (2 * d) / 10 + (2 * d) % 10 : d;
    }
    return (10 - sum % 10) % 10;
}

int Modulo43(const std::vector<int>& values)
{
    int sum = 0;
    for (int v : values) sum += v;
    return sum % 43;
}

namespace {

int WeightedSum(const std::vector<int>& values, int firstWeight, int maxWeight)
{
    int sum = 0;
    int weight = firstWeight;
    for (auto it = values.rbegin(); it != values.rend(); ++it) {
        sum += *it * weight;
        weight = weight == maxWeight ? 1 : weight + 1;
    }
    return sum;
}

} // namespace

int Code93CheckC(const std::vector<int>& values)
{
    return WeightedSum(values, 1, 20) % 47;
}

int Code93CheckK(const std::vector<int>& values, int c)
{
    return (c + WeightedSum(values, 2, 15)) % 47;
}

std::string WidthModules(std::string_view widths, bool barFirst)
{
    std::string modules;
    bool bar = barFirst;
    for (char w : widths) {
        assert(w >= '1' && w <= '4');
        modules += char((bar ? '5' : '0') + (w - '1'));
        bar = !bar;
    }
    return modules;
}

bool AllDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string PadLeft(std::string_view text, size_t n)
{
    return text.size() >= n ? std::string(text) : std::string(n - text.size(), '0') + std::string(text);
}

void BadData(const TvgrEncodeInput& in)
{
    throw EvgrBarcodeError(in.ClassName + ":" + in.TypeName + " bad Data <" + in.Text + ">");
}

} // namespace auxreport::barcode
