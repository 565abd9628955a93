// Round/Trunc/MulDiv and Currency arithmetic.
#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/rtl/sysutils.h"

using namespace plat;

namespace {

TEST(Rounding, RoundGoesHalfToEvenTruncTowardZero)
{
    const std::vector<std::pair<double, int64_t>> round = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {-0.6, -1},
        {4503599627370497.0, 4503599627370497}, {-9223372036854775808.0, INT64_MIN},
    };
    for (const auto& [value, expected] : round)
        EXPECT_EQ(Round(value), expected) << value;
    EXPECT_EQ(Trunc(2.9), 2);
    EXPECT_EQ(Trunc(-2.9), -2);
    EXPECT_DOUBLE_EQ(Frac(-2.75), -0.75);
    EXPECT_DOUBLE_EQ(Int(-2.75), -2.0);
    for (double bad : {std::nan(""), 1e19, -1e19, 9223372036854775808.0, std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(Round(bad), EInvalidOp) << bad;
        EXPECT_THROW(Trunc(bad), EInvalidOp) << bad;
    }
}

TEST(Rounding, MulDivRoundsHalvesAwayFromZero)
{
    struct Case { int a, b, c, expected; };
    const std::vector<Case> cases = {
        {10, 3, 4, 8},   {-10, 3, 4, -8}, {10, -3, 4, -8}, {-10, -3, -4, -8}, {10, 3, -4, -8},
        {7, 1, 2, 4},    {1, 1, 3, 0},    {2, 1, 3, 1},    {5, 7, 0, -1},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, // needs the 64-bit intermediate
        {INT_MAX, 2, 1, -1},                  // result does not fit
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(CurrencyArithmetic, FromDoubleRoundsTheDecimalTextHalfToEven)
{
    const std::vector<std::pair<double, int64_t>> cases = {
        {1.23455, 12346}, {1.23445, 12344}, {0.1 + 0.2, 3000}, {-2.00005, -20000}, {-2.00015, -20002},
        {0.00005, 0}, {123456789.1234, 1234567891234}, {-0.0, 0},
    };
    for (const auto& [value, raw] : cases)
        EXPECT_EQ(Currency::FromDouble(value).raw, raw) << value;
    EXPECT_THROW(Currency::FromDouble(std::nan("")), EInvalidOp);
    EXPECT_THROW(Currency::FromDouble(1e16), EInvalidOp);
    EXPECT_DOUBLE_EQ(Currency::FromRaw(12345).ToDouble(), 1.2345);
}

TEST(CurrencyArithmetic, ProductQuotientAndRoundingHalfToEven)
{
    auto c = [](int64_t raw) { return Currency::FromRaw(raw); };
    EXPECT_EQ((c(15000) * c(10001)).raw, 15002);       // 1.50015 -> 1.5002
    EXPECT_EQ((c(15000) * c(10003)).raw, 15004);       // 1.50045 -> 1.5004
    EXPECT_EQ((c(-15000) * c(10001)).raw, -15002);
    EXPECT_EQ((c(10000) / c(30000)).raw, 3333);
    EXPECT_EQ((c(20000) / c(30000)).raw, 6667);
    EXPECT_EQ((c(1) / c(20000)).raw, 0);               // 0.00005 -> 0
    EXPECT_EQ((c(3) / c(20000)).raw, 2);               // 0.00015 -> 0.0002
    EXPECT_EQ((c(-3) / c(20000)).raw, -2);
    EXPECT_THROW(c(1) / c(0), EZeroDivide);
    EXPECT_THROW(Currency::FromInt(1000000000000LL) * Currency::FromInt(1000000000000LL), EOverflow);
    EXPECT_EQ(Currency::FromInt(3) + Currency::FromRaw(5), c(30005));

    struct Case { int64_t raw; int decimals; int64_t expected; };
    const std::vector<Case> rounding = {
        {12500, 0, 10000}, {25000, 0, 20000}, {35000, 0, 40000}, {-25000, 0, -20000},
        {12345, 2, 12300}, {12350, 2, 12400}, {12250, 2, 12200}, {12345, 4, 12345}, {12345, 3, 12340},
    };
    for (const auto& r : rounding)
        EXPECT_EQ(RoundCurrency(c(r.raw), r.decimals).raw, r.expected) << r.raw << " @" << r.decimals;
}

} // namespace
