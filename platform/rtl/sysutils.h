#pragma once
// Process-wide format settings and the conversion routines that follow them
// (Format family, number and date conversions, rounding).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/currency.h"
#include "platform/rtl/exceptions.h"

namespace plat {

using TDateTime = double; // days since 1899-12-30, fraction = time of day

// A default-constructed object holds the defaults of a Polish locale.
struct TFormatSettings {
    char ThousandSeparator = ' ';
    char DecimalSeparator = ',';
    int CurrencyDecimals = 2;
    std::string CurrencyString = "zł";
    int CurrencyFormat = 3;   // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    int NegCurrFormat = 8;    // 0 "($1)" 1 "-$1" 2 "$-1" 3 "$1-" 4 "(1$)" 5 "-1$" 6 "1-$" 7 "1$-"
                              // 8 "-1 $" 9 "-$ 1" 10 "1 $-" 11 "$ 1-" 12 "$ -1" 13 "1- $" 14 "($ 1)" 15 "(1 $)"
    char DateSeparator = '-';
    char TimeSeparator = ':';
    std::string ShortDateFormat = "yyyy-MM-dd";
    std::string LongDateFormat = "d MMMM yyyy";
    std::string ShortTimeFormat = "HH:mm";
    std::string LongTimeFormat = "HH:mm:ss";
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";
    std::array<std::string, 12> ShortMonthNames = {"sty", "lut", "mar", "kwi", "maj", "cze",
                                                   "lip", "sie", "wrz", "paź", "lis", "gru"};
    std::array<std::string, 12> LongMonthNames = {"styczeń", "luty", "marzec", "kwiecień",
                                                  "maj", "czerwiec", "lipiec", "sierpień",
                                                  "wrzesień", "październik", "listopad", "grudzień"};
    // Sunday first
    std::array<std::string, 7> ShortDayNames = {"niedz.", "pon.", "wt.", "śr.", "czw.", "pt.", "sob."};
    std::array<std::string, 7> LongDayNames = {"niedziela", "poniedziałek", "wtorek", "środa",
                                               "czwartek", "piątek", "sobota"};
    int TwoDigitYearCenturyWindow = 50;
};

// The one process-wide settings object (starts with the Polish defaults above).
TFormatSettings& FormatSettings();
// Back to the start-up defaults (tests use this between cases).
void ResetFormatSettings();
// The formats the program forces before any window exists, over the defaults: thousands " ",
// decimal ",", four currency decimals, dates "dd-MM-yyyy" and "d MMMM yyyy" with "-", times
// "HH:mm:ss" with ":". The program, the script runner and the tests all start from these.
void ApplyForcedFormatSettings();

// One argument of Format ("array of const").
struct TVarRec {
    enum Kind { vtInteger, vtInt64, vtExtended, vtCurrency, vtString, vtPointer, vtBoolean, vtChar };
    Kind kind = vtInteger;
    int64_t i = 0;
    double d = 0;
    Currency c;
    std::string s;
    const void* p = nullptr;

    TVarRec(int v) : kind(vtInteger), i(v) {}
    TVarRec(unsigned v) : kind(vtInt64), i(v) {}
    TVarRec(long v) : kind(vtInt64), i(v) {}
    TVarRec(long long v) : kind(vtInt64), i(v) {}
    TVarRec(unsigned long v) : kind(vtInt64), i(static_cast<int64_t>(v)) {}
    TVarRec(unsigned long long v) : kind(vtInt64), i(static_cast<int64_t>(v)) {}
    TVarRec(double v) : kind(vtExtended), d(v) {}
    TVarRec(Currency v) : kind(vtCurrency), c(v) {}
    TVarRec(const char* v) : kind(vtString), s(v ? v : "") {}
    TVarRec(std::string v) : kind(vtString), s(std::move(v)) {}
    TVarRec(std::string_view v) : kind(vtString), s(v) {}
    TVarRec(const void* v) : kind(vtPointer), p(v) {}
    TVarRec(bool v) : kind(vtBoolean), i(v) {}
    TVarRec(char v) : kind(vtChar), s(1, v) {}
};

// Format: %d %u %s %f %g %n %m %e %x %p with index ("%1:s"), "-" left justification,
// width and precision (both may be "*"). Raises EConvertError on a bad format or argument.
std::string Format(std::string_view fmt, const std::vector<TVarRec>& args);
std::string Format(std::string_view fmt, const std::vector<TVarRec>& args, const TFormatSettings& fs);

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits);
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits, const TFormatSettings& fs);
// FloatToStrF's fixed and number layouts written without a text of their own, for the values
// laid out most often: a whole number of units of 10^-digits (digits 0 to 6, fewer than 2^52
// units) of no more digits than `precision`. Written from `to` on (room for kFixedCharsRoom
// characters); gives the end, or nullptr for any other value or format (FloatToStrF's to lay out).
inline constexpr size_t kFixedCharsRoom = 48;
char* FloatToFixedChars(char* to, double value, TFloatFormat format, int precision, int digits,
                        const TFormatSettings& fs);
std::string FloatToStr(double value); // 15 significant digits
std::string FloatToStr(double value, const TFormatSettings& fs);
std::string CurrToStr(Currency value);
std::string CurrToStrF(Currency value, TFloatFormat format, int digits);
std::string FormatFloat(std::string_view picture, double value);
std::string FormatFloat(std::string_view picture, double value, const TFormatSettings& fs);
std::string FormatCurr(std::string_view picture, Currency value);

std::string IntToStr(int64_t value);
// Upper-case hexadecimal, at least `digits` digits; a negative value shows its two's complement
// (32 bits for int, 64 bits for int64).
std::string IntToHex(int64_t value, int digits);
std::string IntToHex(int value, int digits);
std::string IntToHex(uint32_t value, int digits);
std::string IntToHex(uint64_t value, int digits);
// Decimal or "$"/"x"/"0x" hexadecimal with an optional sign; leading blanks are skipped,
// anything after the number (trailing blanks too) makes the text invalid.
int StrToInt(std::string_view s);            // EConvertError "'xx' is not a valid integer value"
int64_t StrToInt64(std::string_view s);
int StrToIntDef(std::string_view s, int def);
bool TryStrToInt(std::string_view s, int& value);
bool TryStrToInt64(std::string_view s, int64_t& value);
double StrToFloat(std::string_view s);       // EConvertError "'xx' is not a valid floating point value"
double StrToFloat(std::string_view s, const TFormatSettings& fs);
bool TryStrToFloat(std::string_view s, double& value);
bool TryStrToFloat(std::string_view s, double& value, const TFormatSettings& fs);
Currency StrToCurr(std::string_view s);
bool TryStrToCurr(std::string_view s, Currency& value);

// Rounding: Round is half-to-even; Trunc cuts toward zero. Both raise EInvalidOp outside int64.
int64_t Round(double value);
int64_t Trunc(double value);
double Frac(double value);
double Int(double value);
// a * b / c with a 64-bit intermediate, halves away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);

// Dates and times.
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool TryEncodeDate(int year, int month, int day, TDateTime& date);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& time);
TDateTime EncodeDate(int year, int month, int day);          // EConvertError "Invalid argument to date encode"
TDateTime EncodeTime(int hour, int min, int sec, int msec);  // EConvertError "Invalid argument to time encode"
void DecodeDate(TDateTime date, int& year, int& month, int& day);
void DecodeTime(TDateTime time, int& hour, int& min, int& sec, int& msec);
void DecodeDateTime(TDateTime dt, int& year, int& month, int& day, int& hour, int& min, int& sec, int& msec);
int DayOfWeek(TDateTime date); // 1 = Sunday .. 7 = Saturday
TDateTime IncMonth(TDateTime date, int months = 1);
TDateTime Now();
TDateTime Date();
TDateTime Time();

std::string FormatDateTime(std::string_view picture, TDateTime dt);
std::string FormatDateTime(std::string_view picture, TDateTime dt, const TFormatSettings& fs);
std::string DateToStr(TDateTime d);
std::string TimeToStr(TDateTime t);
std::string DateTimeToStr(TDateTime dt);
TDateTime StrToDate(std::string_view s);     // EConvertError "'xx' is not a valid date"
TDateTime StrToTime(std::string_view s);     // EConvertError "'xx' is not a valid time"
TDateTime StrToDateTime(std::string_view s); // EConvertError "'xx' is not a valid date and time"
bool TryStrToDate(std::string_view s, TDateTime& value);
bool TryStrToTime(std::string_view s, TDateTime& value);
bool TryStrToDateTime(std::string_view s, TDateTime& value);

// Text helpers that do not depend on the locale (Trim removes control characters and blanks).
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
std::string StringReplaceAll(std::string_view s, std::string_view from, std::string_view to);
std::string QuotedStr(std::string_view s);

} // namespace plat
