#pragma once
// Rounding, tolerance and hexadecimal routines shared by the expression language, the report
// objects and the barcode generator.
#include <cstdint>
#include <functional>
#include <string>

namespace auxreport {

// Replaces prFloatToIntRound's rounding when set (unset unless a program sets it).
extern std::function<int64_t(double)> prRoundHook;

// The nearest integer, halves to the even neighbour (or prRoundHook when set). A value outside
// the 32-bit range raises a conversion error rather than wrapping.
int32_t prFloatToIntRound(double x);
// The integer part towards zero, as a double.
double prTruncFloat(double x);
// n = 0: nearest integer, halves to even; n > 0: n decimals, halves away from zero; n < 0:
// tens, hundreds and so on, halves away from zero.
double vgrRoundTo(double x, int n);
// x rounded to n decimals (0 to 5), halves to even.
double prRoundDecimals(int n, double x);
bool vgrIsZero(double x, double tolerance = 0);        // tolerance 0 means 1e-12
bool vgrIsZeroExt(long double x, long double tolerance = 0); // tolerance 0 means 1e-16

// Up to 8 hexadecimal digits (the empty text is 0); false for anything else.
bool vgrTryHexToInt(const std::string& text, int32_t& value);
int32_t vgrHexToIntDef(const std::string& text, int32_t def);

} // namespace auxreport
