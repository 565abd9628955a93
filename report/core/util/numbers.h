#pragma once
// Numbers typed by users or stored in templates, numbers of machine formats, page ranges.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/rtl/stringlist.h"

namespace report {

// Two positions or widths count as the same when they are at most this far apart.
constexpr double kFrxFloatDiff = 0.0001;
// Equal values (the common case) are told at once.
inline bool frxFloatDiffers(double a, double b)
{
    return a != b && (a - b > kFrxFloatDiff || b - a > kFrxFloatDiff);
}

// Reads "1.5", "1,5" and "1 500,5" alike whatever the decimal separator: ',' and '.' both act
// as the separator and blanks are dropped. Raises EConvertError for anything else.
double frxParseFloat(std::string_view text);
// Two decimals ("%2.2f", current separator) for a number with a fraction, else its digits.
std::string frxFloatToText(double value);
// `decimals` decimals with a '.' whatever the current separator; whole numbers as integers.
std::string frxFloatToDotStr(double value, int decimals);
// The same text appended to `out` (the exports' writer of coordinates: no Format call and no
// string of its own for the usual magnitudes).
void frxAppendFloatDot(std::string& out, double value, int decimals);
// Room for that text at any value with at most 20 decimals.
constexpr size_t kFrxFloatDotRoom = 340;
// The same text written at `at`, which has kFrxFloatDotRoom chars of room; returns its end (for
// writers that gather a line of numbers before appending it).
char* frxPutFloatDot(char* at, double value, int decimals);
// Expands "1,3,5-7" into 1, 3, 5, 6, 7 (duplicates kept, blanks ignored); "4-" runs to the last
// page and no range runs past it. A part that is not an integer raises EConvertError.
void frxParsePageNumbers(std::string_view text, plat::TStrings& list, int lastPage);

} // namespace report
