#pragma once
// Decimal digits of a number, the common ground of every number-to-text routine: a double
// gives its shortest round-trip digits, a Currency its exact digits. Rounding works on these
// decimal digits (halves away from zero), so 2.675 rounds to 2.68 as written.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/currency.h"

namespace plat::detail {

struct Decimal {
    enum Special { Finite, NaN, PosInf, NegInf };
    Special special = Finite;
    bool negative = false;
    std::string digits;   // significant digits, no leading or trailing zeros; empty for zero
    int exponent = 0;     // value = 0.<digits> * 10^exponent
    int maxPrecision = 18; // significant digits the source can carry (19 for Currency)

    bool IsZero() const { return special == Finite && digits.empty(); }
};

Decimal DecimalFromDouble(double value);
Decimal DecimalFromCurrency(Currency value);
// Digits as read from text (may have leading/trailing zeros): value = 0.<digits> * 10^exponent.
Decimal DecimalFromDigits(bool negative, std::string digits, int exponent);

// Shortest round-trip digits of a finite, nonzero |value| into `digits` (kShortestDigitsSize
// chars); returns their count and sets `exponent` so that |value| = 0.<digits> * 10^exponent.
constexpr int kShortestDigitsSize = 24;
int ShortestDigits(double value, char* digits, int& exponent);
// Such digits rounded to `decimals` places after the point, halves away from zero; zeros may
// remain at the end, and no digits left means zero.
void RoundShortestDigits(char* digits, int& count, int& exponent, int decimals);

// At most `precision` significant digits and `decimals` digits after the point; halves away
// from zero. A value that rounds to zero loses its sign.
void RoundDecimal(Decimal& d, int precision, int decimals);

// Value * 10000 rounded half-to-even; false when it does not fit in int64.
bool DecimalToCurrencyRaw(const Decimal& d, int64_t& raw);

// Integer digits and fraction digits of a finite decimal (no sign, no separator).
std::string IntegerDigits(const Decimal& d);
std::string FractionDigits(const Decimal& d);

// Characters (code points) of UTF-8 text.
size_t CodePointCount(std::string_view s);

} // namespace plat::detail
