#pragma once
// Date routines of the expression language: reading dates and times from text by the locale's
// formats without raising, calendar arithmetic on dates and on year-month numbers (YYYYMM).
#include <cstdint>
#include <string>

#include "platform/rtl/sysutils.h"

namespace auxreport {

// A date, optionally followed by a time, or a time alone, by the locale's formats.
bool vgrTryStrToDateTime(const std::string& text, plat::TDateTime& value);
// A time that uses up the whole text.
bool vgrTryStrToTime(const std::string& text, plat::TDateTime& value);

plat::TDateTime prIncDay(plat::TDateTime d, int n);
// Whole days of a minus whole days of b, plus one; never below 0.
int prDaysBetweenInclusive(plat::TDateTime a, plat::TDateTime b);
int prDaysInMonth(int year, int month);
plat::TDateTime prFirstDayOfMonth(int month, int year);
// A month outside 1 to 12 counts as January. Raises for a year outside the calendar.
plat::TDateTime prLastDayOfMonth(int month, int year);
// The generator's month names (1 to 12); the empty text otherwise.
std::string prGetMonthName(int n);

// Years, months and days between two dates in either order.
void prDateDiff(plat::TDateTime a, plat::TDateTime b, int& years, int& months, int& days);
// Months between two dates; leftover days add a quarter, a half, three quarters or a month.
double prMonthsBetween(plat::TDateTime a, plat::TDateTime b);
// A year-month number moved by n months.
int32_t prIncYM(int32_t ym, int32_t n);

} // namespace auxreport
