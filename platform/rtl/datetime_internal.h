#pragma once
// Day and time-of-day parts of a TDateTime, shared by the date routines.
#include <cstdint>

#include "platform/rtl/sysutils.h"

namespace plat::detail {

constexpr int64_t kMSecsPerDay = 86400000;

// Whole day (toward zero) and milliseconds of the day, rounded to the nearest millisecond.
void SplitDateTime(TDateTime dt, int64_t& day, int64_t& msOfDay);
// A day and a time fraction (0 <= fraction < 1) as one value.
TDateTime ComposeDateTime(int64_t day, double timeFraction);

} // namespace plat::detail
