// The nearest int of a floating value: halves to even, and an error past the int64 range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/rounding.h"

TEST(RoundInt, NearestWithHalvesToEven)
{
    const struct {
        double v;
        int expected;
    } cases[] = {{0.4, 0}, {0.5, 0}, {1.5, 2}, {2.5, 2}, {2.500001, 3}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
                 {-2.6, -3}, {2147483646.5, 2147483646}, {-2147483647.4, -2147483647}};
    for (const auto& c : cases)
        EXPECT_EQ(plat::RoundInt(c.v), c.expected) << c.v;
}

TEST(RoundInt, NoNumberOrPastInt64Raises)
{
    EXPECT_THROW(plat::RoundInt(std::numeric_limits<double>::quiet_NaN()), plat::EInvalidOp);
    EXPECT_THROW(plat::RoundInt(1e300), plat::EInvalidOp);
    EXPECT_THROW(plat::RoundInt(-1e300), plat::EInvalidOp);
}

// Rounding halves away from zero in place gives what the library's rounding gives: the nearest
// below a half down, on both sides of zero, far from it and beyond an int.
TEST(RoundHalfAway, RoundsAsTheLibraryRounds)
{
    std::vector<double> values = {0.0, -0.0, 0.49999999999999994, -0.49999999999999994, 0.5, -0.5, 1.5, -1.5,
                                  2.5, -2.5, 1e9 + 0.5, -1e9 - 0.5, 2147483646.5, -2147483647.5, 2147483647.0,
                                  -2147483648.0, 3e9 + 0.5, -3e9, 1e12};
    for (int i = -4000; i <= 4000; ++i) {
        values.push_back(i * 0.125);
        values.push_back(i * (300 / 96.0));
        values.push_back(std::nextafter(i + 0.5, 0.0));
        values.push_back(std::nextafter(i + 0.5, 1e9));
    }
    for (const double v : values)
        EXPECT_EQ(plat::RoundHalfAway(v), static_cast<int>(std::lround(v))) << std::hexfloat << v;
}
