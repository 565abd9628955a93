#include "auxreport/core/expr/date_routines.h"

#include <cmath>
#include <utility>

#include "auxreport/core/util/ui_texts.h"

namespace auxreport {

bool vgrTryStrToDateTime(const std::string& text, plat::TDateTime& value)
{
    // The platform's reading follows the locale's date order, separators, two-number dates
    // (current year) and two-digit-year window, with an optional time after the date.
    return plat::TryStrToDateTime(text, value) || plat::TryStrToTime(text, value);
}

bool vgrTryStrToTime(const std::string& text, plat::TDateTime& value)
{
    return plat::TryStrToTime(text, value);
}

plat::TDateTime prIncDay(plat::TDateTime d, int n)
{
    return d + n;
}

int prDaysBetweenInclusive(plat::TDateTime a, plat::TDateTime b)
{
    const double days = std::trunc(a) - std::trunc(b) + 1;
    return days < 0 ? 0 : static_cast<int>(days);
}

int prDaysInMonth(int year, int month)
{
    return plat::DaysInMonth(year, month);
}

plat::TDateTime prFirstDayOfMonth(int month, int year)
{
    return plat::EncodeDate(year, month, 1);
}

plat::TDateTime prLastDayOfMonth(int month, int year)
{
    if (month < 1 || month > 12)
        return plat::EncodeDate(year, 1, 1);
    // The calendar's own leap-year rule: February 2100 has 28 days.
    return plat::EncodeDate(year, month, plat::DaysInMonth(year, month));
}

std::string prGetMonthName(int n)
{
    return n >= 1 && n <= 12 ? prLoadStr(-259 - n) : std::string();
}

void prDateDiff(plat::TDateTime a, plat::TDateTime b, int& years, int& months, int& days)
{
    if (a > b)
        std::swap(a, b);
    int y1, m1, d1, y2, m2, d2;
    plat::DecodeDate(a, y1, m1, d1);
    plat::DecodeDate(b, y2, m2, d2);
    years = y2 - y1;
    months = m2 - m1;
    if (m2 < m1) {
        months += 12;
        --years;
    }
    days = 0;
    if (d2 < d1) {
        days = plat::DaysInMonth(y1, m1);
        if (months == 0) {
            months = 11;
            --years;
        } else {
            --months;
        }
    }
    days += d2 - d1;
}

double prMonthsBetween(plat::TDateTime a, plat::TDateTime b)
{
    int years, months, days;
    prDateDiff(a, b, years, months, days);
    double result = years * 12 + months;
    if (days > 20)
        result += 1;
    else if (days >= 15)
        result += 0.75;
    else if (days >= 7)
        result += 0.5;
    else if (days >= 2)
        result += 0.25;
    return result;
}

int32_t prIncYM(int32_t ym, int32_t n)
{
    // Month arithmetic on YYYYMM: count months from year 0 and back.
    const int64_t months = static_cast<int64_t>(ym / 100) * 12 + (ym % 100 - 1) + n;
    const int64_t year = months >= 0 ? months / 12 : -((-months + 11) / 12);
    const int64_t month = months - year * 12 + 1;
    return static_cast<int32_t>(year * 100 + month);
}

} // namespace auxreport
