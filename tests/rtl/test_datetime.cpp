// TDateTime arithmetic, FormatDateTime pictures and the text-to-date routines.
#include <cmath>

#include <QDateTime>

#include "register_settings.h"

using namespace plat;

namespace {

using DateTimeTest = testsupport::RegisterSettingsTest;

TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return EncodeDate(y, mo, d) + EncodeTime(h, mi, s, ms);
}

std::string Ymd(TDateTime dt)
{
    return FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", dt);
}

template <typename F>
void ExpectDateConvertError(F&& f, const std::string& message)
{
    try {
        f();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), message);
    }
}

TEST(DateArithmetic, SerialsCountDaysFrom1899_12_30)
{
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_EQ(EncodeDate(2000, 1, 1), 36526);
    EXPECT_EQ(EncodeDate(2024, 2, 29), 45351);
    EXPECT_EQ(EncodeDate(1899, 12, 29), -1);
    EXPECT_EQ(EncodeDate(1, 1, 1), -693593);
    for (auto [y, m, d] : {std::tuple{2023, 2, 29}, {2024, 13, 1}, {0, 1, 1}, {2024, 4, 31}, {10000, 1, 1}, {2024, 1, 0}})
        ExpectDateConvertError([&] { EncodeDate(y, m, d); }, "Invalid argument to date encode");
    ExpectDateConvertError([] { EncodeTime(24, 0, 0, 0); }, "Invalid argument to time encode");

    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(-1.25, y, mo, d, h, mi, s, ms); // negative: the fraction is still the time
    EXPECT_EQ(std::vector<int>({y, mo, d, h, mi, s, ms}), std::vector<int>({1899, 12, 29, 6, 0, 0, 0}));
    DecodeDateTime(At(9999, 12, 31, 23, 59, 59, 999), y, mo, d, h, mi, s, ms);
    EXPECT_EQ(std::vector<int>({y, mo, d, h, mi, s, ms}), std::vector<int>({9999, 12, 31, 23, 59, 59, 999}));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2023, 2), 28);
}

TEST(DateArithmetic, DayOfWeekStartsOnSunday)
{
    EXPECT_EQ(DayOfWeek(0), 7);                      // 1899-12-30, a Saturday
    EXPECT_EQ(DayOfWeek(EncodeDate(2023, 12, 31)), 1);
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 1, 1) + 0.75), 2);
    EXPECT_EQ(DayOfWeek(-1), 6);
}

TEST(DateArithmetic, IncMonthClampsTheDayAndKeepsTheTime)
{
    const std::vector<std::tuple<TDateTime, int, TDateTime>> cases = {
        {At(2024, 1, 31), 1, At(2024, 2, 29)},
        {At(2023, 1, 31), 1, At(2023, 2, 28)},
        {At(2024, 3, 31), -1, At(2024, 2, 29)},
        {At(2024, 12, 15), 1, At(2025, 1, 15)},
        {At(2024, 1, 15), -13, At(2022, 12, 15)},
        {At(2024, 1, 31, 12, 30), 1, At(2024, 2, 29, 12, 30)},
        {At(2024, 5, 31), 0, At(2024, 5, 31)},
    };
    for (const auto& [from, months, expected] : cases)
        EXPECT_EQ(Ymd(IncMonth(from, months)), Ymd(expected)) << Ymd(from) << " + " << months;
}

TEST(DateArithmetic, NowFollowsTheLocalClock)
{
    QDateTime qt = QDateTime::currentDateTime();
    TDateTime expected = At(qt.date().year(), qt.date().month(), qt.date().day(), qt.time().hour(),
                            qt.time().minute(), qt.time().second());
    EXPECT_NEAR(Now(), expected, 60.0 / 86400);
    EXPECT_EQ(Date(), std::floor(Now()));
    EXPECT_LT(Time(), 1.0);
}

TEST_F(DateTimeTest, FormatDateTimePictures)
{
    const TDateTime tue = At(2024, 3, 5, 14, 7, 9, 45);
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"dd-MM-yyyy", "05-03-2024"},
        {"d MMMM yyyy", "5 marzec 2024"},
        {"HH:mm:ss", "14:07:09"},
        {"yyyy-mm-dd", "2024-03-05"},
        {"hh:nn", "14:07"},
        {"d/m/yy", "5-3-24"},
        {"y", "24"},
        {"ddd, dddd", "wt., wtorek"},
        {"mmm mmmm", "mar marzec"},
        {"ddddd", "05-03-2024"},
        {"dddddd", "5 marzec 2024"},
        {"c", "05-03-2024 14:07:09"},
        {"t|tt", "14:07:09|14:07:09"},
        {"h:n:s.z", "14:7:9.45"},
        {"hh:nn:ss.zzz", "14:07:09.045"},
        {"dd.mm.yyyy hh:mm", "05.03.2024 14:07"},
        {"h am/pm", "2 pm"},
        {"hh AM/PM", "02 PM"},
        {"h a/p", "2 p"},
        {"h ampm", "2 PM"},
        {"\"dnia\" d 'godz.' h", "dnia 5 godz. 14"},
        {"", "05-03-2024 14:07:09"},
    };
    for (const auto& [picture, expected] : cases)
        EXPECT_EQ(FormatDateTime(picture, tue), expected) << picture;
}

TEST_F(DateTimeTest, FormatDateTimeEdges)
{
    EXPECT_EQ(FormatDateTime("c", At(2024, 3, 5)), "05-03-2024"); // midnight: no time
    EXPECT_EQ(FormatDateTime("dddd d mmmm", At(2024, 12, 1)), "niedziela 1 grudzień");
    EXPECT_EQ(FormatDateTime("ddd mmm", At(2024, 10, 12)), "sob. paź");
    EXPECT_EQ(FormatDateTime("h:nn am/pm", At(2024, 1, 1, 0, 30)), "12:30 am");
    EXPECT_EQ(FormatDateTime("h am/pm", At(2024, 1, 1, 12)), "12 pm");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", -1.25), "1899-12-29 06:00");
    // A time a hair before midnight rounds to the next day, never to 24:00.
    EXPECT_EQ(Ymd(EncodeDate(2024, 3, 5) + 0.9999999999), "2024-03-06 00:00:00.000");
    EXPECT_EQ(DateToStr(At(2024, 3, 5, 10)), "05-03-2024");
    EXPECT_EQ(TimeToStr(At(2024, 3, 5, 9, 5, 3)), "09:05:03");
    EXPECT_EQ(DateTimeToStr(At(2024, 3, 5, 9, 5, 3)), "05-03-2024 09:05:03");
}

TEST_F(DateTimeTest, StrToDateReadsTheShortDateOrder)
{
    int thisYear, m, d;
    DecodeDate(Now(), thisYear, m, d);
    const std::vector<std::pair<const char*, TDateTime>> valid = {
        {"05-03-2024", At(2024, 3, 5)},
        {" 5-3-2024 ", At(2024, 3, 5)},
        {"29-02-2024", At(2024, 2, 29)},
        {"05-03", At(thisYear, 3, 5)},
    };
    for (const auto& [text, expected] : valid)
        EXPECT_EQ(StrToDate(text), expected) << text;
    // Two-digit years fall in the 100 years that end 50 years from now.
    int yy = (thisYear + 10) % 100;
    EXPECT_EQ(StrToDate("01-01-" + std::to_string(100 + yy).substr(1)), At(thisYear + 10, 1, 1));
    yy = (thisYear - 60) % 100;
    EXPECT_EQ(StrToDate("01-01-" + std::to_string(100 + yy).substr(1)), At(thisYear + 40, 1, 1));

    for (const char* text : {"31-02-2024", "2024-03-05", "05/03/2024", "abc", "", "05-03-2024 10:00", "05--2024"})
        ExpectDateConvertError([&] { StrToDate(text); }, std::string("'") + text + "' is not a valid date");
}

TEST_F(DateTimeTest, StrToTimeAndStrToDateTime)
{
    const std::vector<std::pair<const char*, TDateTime>> times = {
        {"14:07:09", EncodeTime(14, 7, 9, 0)},   {"14:07", EncodeTime(14, 7, 0, 0)},
        {"2:07 PM", EncodeTime(14, 7, 0, 0)},    {"12:00 am", 0},
        {"14:07:09.045", EncodeTime(14, 7, 9, 45)}, {"9 pm", EncodeTime(21, 0, 0, 0)},
    };
    for (const auto& [text, expected] : times)
        EXPECT_DOUBLE_EQ(StrToTime(text), expected) << text;
    for (const char* text : {"14", "25:00", "14:60", "13:00 PM", "x", "14:07:"})
        ExpectDateConvertError([&] { StrToTime(text); }, std::string("'") + text + "' is not a valid time");

    EXPECT_EQ(Ymd(StrToDateTime("05-03-2024 14:07:09")), "2024-03-05 14:07:09.000");
    EXPECT_EQ(Ymd(StrToDateTime("05-03-2024")), "2024-03-05 00:00:00.000");
    EXPECT_DOUBLE_EQ(StrToDateTime("14:07"), EncodeTime(14, 7, 0, 0));
    for (const char* text : {"05-03-2024 x", "x", "05-03-2024 14"})
        ExpectDateConvertError([&] { StrToDateTime(text); }, std::string("'") + text + "' is not a valid date and time");
}

TEST(DateTimeDefaults, PolishLocaleWritesAndReadsIsoDates)
{
    ResetFormatSettings();
    EXPECT_EQ(DateToStr(At(2024, 3, 5)), "2024-03-05");
    EXPECT_EQ(StrToDate("2024-03-05"), At(2024, 3, 5));
    EXPECT_EQ(FormatDateTime("t", At(2024, 3, 5, 8, 4, 2)), "08:04");
}

} // namespace
