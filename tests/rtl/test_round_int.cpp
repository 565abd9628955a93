// The nearest int of a floating value: halves to even, and an error past the int64 range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
