#pragma once
// Currency: a fixed-point number, a 64-bit integer scaled by 10,000.
#include <cstdint>
#include <compare>

namespace plat {

struct Currency {
    int64_t raw = 0; // value * 10000

    constexpr Currency() = default;
    static constexpr Currency FromRaw(int64_t r) { Currency c; c.raw = r; return c; }
    // Nearest representable value; halves go to the even neighbour.
    static Currency FromDouble(double v);
    static constexpr Currency FromInt(int64_t v) { return FromRaw(v * 10000); }
    double ToDouble() const { return static_cast<double>(raw) / 10000.0; }

    friend constexpr bool operator==(Currency a, Currency b) { return a.raw == b.raw; }
    friend constexpr auto operator<=>(Currency a, Currency b) { return a.raw <=> b.raw; }
    friend constexpr Currency operator+(Currency a, Currency b) { return FromRaw(a.raw + b.raw); }
    friend constexpr Currency operator-(Currency a, Currency b) { return FromRaw(a.raw - b.raw); }
    constexpr Currency operator-() const { return FromRaw(-raw); }
    // Product and quotient rounded half-to-even to four decimals.
    friend Currency operator*(Currency a, Currency b);
    friend Currency operator/(Currency a, Currency b); // EZeroDivide for a zero divisor
};

// Rounds to the given number of decimals (0..4), halves to even (the platform's rule).
Currency RoundCurrency(Currency value, int decimals);

} // namespace plat
