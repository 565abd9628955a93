// TDateTime: days since 1899-12-30; the fraction is the time of day (also for negative values,
// whose whole part is the day and whose fraction, taken as positive, the time).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/rtl/datetime_internal.h"

namespace plat {

namespace detail {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

constexpr int64_t kUnixToSerial = 25569; // 1970-01-01 as a day serial

} // namespace

void SplitDateTime(TDateTime dt, int64_t& day, int64_t& msOfDay)
{
    if (!std::isfinite(dt) || std::fabs(dt) > 3.0e6) {
        day = 0;
        msOfDay = 0;
        return;
    }
    int64_t total = static_cast<int64_t>(std::llround(std::fabs(dt) * kMSecsPerDay));
    day = total / kMSecsPerDay;
    msOfDay = total % kMSecsPerDay;
    if (dt < 0)
        day = -day;
}

TDateTime ComposeDateTime(int64_t day, double timeFraction)
{
    return day < 0 ? day - timeFraction : day + timeFraction;
}

} // namespace detail

using detail::kMSecsPerDay;

bool IsLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

bool TryEncodeDate(int year, int month, int day, TDateTime& date)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    date = static_cast<double>(detail::DaysFromCivil(year, month, day) + detail::kUnixToSerial);
    return true;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& time)
{
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
        return false;
    time = (((hour * 60.0 + min) * 60.0 + sec) * 1000.0 + msec) / kMSecsPerDay;
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime d;
    if (!TryEncodeDate(year, month, day, d))
        throw EConvertError("Invalid argument to date encode");
    return d;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec)
{
    TDateTime t;
    if (!TryEncodeTime(hour, min, sec, msec, t))
        throw EConvertError("Invalid argument to time encode");
    return t;
}

void DecodeDate(TDateTime date, int& year, int& month, int& day)
{
    int64_t serial, ms;
    detail::SplitDateTime(date, serial, ms);
    detail::CivilFromDays(serial - detail::kUnixToSerial, year, month, day);
}

void DecodeTime(TDateTime time, int& hour, int& min, int& sec, int& msec)
{
    int64_t serial, ms;
    detail::SplitDateTime(time, serial, ms);
    msec = static_cast<int>(ms % 1000);
    sec = static_cast<int>(ms / 1000 % 60);
    min = static_cast<int>(ms / 60000 % 60);
    hour = static_cast<int>(ms / 3600000);
}

void DecodeDateTime(TDateTime dt, int& year, int& month, int& day, int& hour, int& min, int& sec, int& msec)
{
    DecodeDate(dt, year, month, day);
    DecodeTime(dt, hour, min, sec, msec);
}

int DayOfWeek(TDateTime date)
{
    int64_t serial, ms;
    detail::SplitDateTime(date, serial, ms);
    // Day 0 (1899-12-30) was a Saturday.
    return static_cast<int>(((serial % 7) + 7 + 6) % 7) + 1;
}

TDateTime IncMonth(TDateTime date, int months)
{
    int64_t serial, ms;
    detail::SplitDateTime(date, serial, ms);
    int y, m, d;
    detail::CivilFromDays(serial - detail::kUnixToSerial, y, m, d);
    int64_t index = static_cast<int64_t>(y) * 12 + (m - 1) + months;
    int64_t year = index >= 0 ? index / 12 : (index - 11) / 12;
    int month = static_cast<int>(index - year * 12) + 1;
    TDateTime result;
    if (year < 1 || year > 9999 || !TryEncodeDate(static_cast<int>(year), month,
                                                  std::min(d, DaysInMonth(static_cast<int>(year), month)), result))
        throw EConvertError("Invalid argument to date encode");
    return detail::ComposeDateTime(static_cast<int64_t>(result), static_cast<double>(ms) / kMSecsPerDay);
}

TDateTime Now()
{
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    if (ms < 0)
        ms += 1000;
    std::tm local{};
    localtime_r(&t, &local);
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), ms);
}

TDateTime Date()
{
    return std::floor(Now());
}

TDateTime Time()
{
    TDateTime now = Now();
    return now - std::floor(now);
}

} // namespace plat
