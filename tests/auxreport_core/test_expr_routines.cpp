// Number and date routines of the expression language.
#include <gtest/gtest.h>

#include "auxreport/core/expr/date_routines.h"
#include "auxreport/core/expr/number_routines.h"
#include "register_formats.h"

using namespace auxreport;

class RoutinesTest : public auxtest::RegisterFormatsTest {};

TEST_F(RoutinesTest, Rounding)
{
    const struct {
        double x;
        int n;
        double expected;
    } cases[] = {
        {2.5, 0, 2}, {3.5, 0, 4}, {-2.5, 0, -2}, {0.125, 2, 0.13}, {2.125, 2, 2.13}, {-2.125, 2, -2.13},
        {1234, -2, 1200}, {1250, -2, 1300}, {-1250, -2, -1300}, {1.23456789, 7, 1.2345679}, {0.5, 1, 0.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(vgrRoundTo(c.x, c.n), c.expected) << c.x << " " << c.n;
    EXPECT_DOUBLE_EQ(prRoundDecimals(2, 0.125), 0.12); // halves to even
    EXPECT_DOUBLE_EQ(prRoundDecimals(0, 2.5), 2);
    EXPECT_EQ(prFloatToIntRound(2.5), 2);
    EXPECT_EQ(prFloatToIntRound(-3.5), -4);
    EXPECT_THROW(prFloatToIntRound(3e9), plat::EConvertError);
    prRoundHook = [](double x) { return static_cast<int64_t>(x + 100); };
    EXPECT_EQ(prFloatToIntRound(1.2), 101);
    prRoundHook = nullptr;
    EXPECT_DOUBLE_EQ(prTruncFloat(-2.7), -2);
    EXPECT_TRUE(vgrIsZero(1e-13));
    EXPECT_FALSE(vgrIsZero(1e-11));
    EXPECT_TRUE(vgrIsZero(0.05, 0.1));
    EXPECT_TRUE(vgrIsZeroExt(1e-17L));
}

TEST_F(RoutinesTest, Hexadecimal)
{
    int32_t v = 0;
    EXPECT_TRUE(vgrTryHexToInt("FF", v));
    EXPECT_EQ(v, 255);
    EXPECT_TRUE(vgrTryHexToInt("", v));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(vgrTryHexToInt("ffffffff", v));
    EXPECT_EQ(v, -1);
    EXPECT_FALSE(vgrTryHexToInt("123456789", v));
    EXPECT_FALSE(vgrTryHexToInt("1G", v));
    EXPECT_EQ(vgrHexToIntDef("1G", 7), 7);
    EXPECT_EQ(vgrHexToIntDef("1b", 7), 27);
}

TEST_F(RoutinesTest, ReadingDates)
{
    plat::TDateTime d = 0;
    EXPECT_TRUE(vgrTryStrToDateTime("05-03-2004", d));
    EXPECT_DOUBLE_EQ(d, plat::EncodeDate(2004, 3, 5));
    int y, m, day;
    plat::DecodeDate(plat::Date(), y, m, day);
    EXPECT_TRUE(vgrTryStrToDateTime("05-03", d));
    EXPECT_DOUBLE_EQ(d, plat::EncodeDate(y, 3, 5));
    EXPECT_FALSE(vgrTryStrToDateTime("31-02-2004", d));
    EXPECT_TRUE(vgrTryStrToDateTime("05-03-04", d));
    EXPECT_DOUBLE_EQ(d, plat::EncodeDate(2004, 3, 5));
    EXPECT_TRUE(vgrTryStrToDateTime("05-03-2004 13:30", d));
    EXPECT_DOUBLE_EQ(d, plat::EncodeDate(2004, 3, 5) + plat::EncodeTime(13, 30, 0, 0));
    EXPECT_TRUE(vgrTryStrToDateTime("13:30", d));
    EXPECT_DOUBLE_EQ(d, plat::EncodeTime(13, 30, 0, 0));
    EXPECT_FALSE(vgrTryStrToDateTime("12.05.2003", d)); // not the locale's separator
    EXPECT_FALSE(vgrTryStrToTime("25:00", d));
}

TEST_F(RoutinesTest, Calendar)
{
    EXPECT_EQ(prDaysInMonth(1900, 2), 28);
    EXPECT_EQ(prDaysInMonth(2000, 2), 29);
    EXPECT_DOUBLE_EQ(prLastDayOfMonth(2, 2100), plat::EncodeDate(2100, 2, 28));
    EXPECT_DOUBLE_EQ(prLastDayOfMonth(2, 2004), plat::EncodeDate(2004, 2, 29));
    EXPECT_DOUBLE_EQ(prLastDayOfMonth(13, 2004), plat::EncodeDate(2004, 1, 1));
    EXPECT_DOUBLE_EQ(prFirstDayOfMonth(3, 2004), plat::EncodeDate(2004, 3, 1));
    EXPECT_EQ(prGetMonthName(1), "January");
    EXPECT_EQ(prGetMonthName(12), "December");
    EXPECT_EQ(prGetMonthName(0), "");
    EXPECT_EQ(prDaysBetweenInclusive(plat::EncodeDate(2004, 3, 5) + 0.9, plat::EncodeDate(2004, 3, 5)), 1);

    int years, months, days;
    prDateDiff(plat::EncodeDate(2004, 2, 25), plat::EncodeDate(2003, 1, 31), years, months, days);
    EXPECT_EQ(std::tuple(years, months, days), std::tuple(1, 0, 25)); // borrows January's 31 days
    prDateDiff(plat::EncodeDate(2003, 1, 31), plat::EncodeDate(2003, 3, 1), years, months, days);
    EXPECT_EQ(std::tuple(years, months, days), std::tuple(0, 1, 1));
    EXPECT_DOUBLE_EQ(prMonthsBetween(plat::EncodeDate(2004, 1, 1), plat::EncodeDate(2004, 2, 3)), 1.25);
    EXPECT_DOUBLE_EQ(prMonthsBetween(plat::EncodeDate(2004, 1, 1), plat::EncodeDate(2004, 2, 10)), 1.5);
    EXPECT_DOUBLE_EQ(prMonthsBetween(plat::EncodeDate(2004, 1, 1), plat::EncodeDate(2004, 2, 18)), 1.75);
    EXPECT_DOUBLE_EQ(prMonthsBetween(plat::EncodeDate(2004, 1, 1), plat::EncodeDate(2004, 2, 2)), 1);

    EXPECT_EQ(prIncYM(200312, 1), 200401);
    EXPECT_EQ(prIncYM(200301, -3), 200210);
    EXPECT_EQ(prIncYM(200306, 24), 200506);
    EXPECT_EQ(prIncYM(200306, -18), 200112);
    EXPECT_EQ(prIncYM(200301, -1), 200212);
}
