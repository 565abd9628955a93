#pragma once
// The symbologies of the barcode generator: each turns a text into a module string, a text in
// which every character is one bar or space:
//   "0".."3"  space of width class 1..4
//   "5".."8"  full-height bar of width class 1..4
//   "A".."D"  short bar (2/5 of the bar height) of width class 1..4
// The encoders raise EvgrBarcodeError for input they cannot encode; some rewrite the text
// (padding, a leading zero, an appended check digit), which the generator then keeps.
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/exceptions.h"

namespace auxreport {

using plat::Exception;
VK_DECLARE_EXCEPTION(EvgrBarcodeError, Exception)

namespace barcode {

// The text being encoded and the options that change how.
struct TvgrEncodeInput {
    std::string Text;       // in: the text; out: the text as encoded
    bool CheckSum = false;  // add the optional check character
    int CheckSumMethod = 1; // 0 none, 1 modulo 10 (for the appended digit)
    std::string ClassName;  // for the messages
    std::string TypeName;
};

// ---- check characters ----

// The modulo 10 check digit (EAN/UPC rule: weights 3, 1, 3, ... from the rightmost digit).
int Modulo10(std::string_view digits);
// Digits with the modulo 10 digit appended when method is 1; unchanged when it is 0.
std::string AddCheckDigit(std::string_view digits, int method);
// The check digit of the 5-digit add-on (weights 3, 9, 3, ... from the rightmost digit).
int AddOnCheck(std::string_view digits);
// The MSI check digit (doubled odd positions from the right, digit sums added).
int MsiCheck(std::string_view digits);
// The modulo 43 check value of Code 39 character values.
int Modulo43(const std::vector<int>& values);
// Code 93 check values C and K over the character values (0..46).
int Code93CheckC(const std::vector<int>& values);
int Code93CheckK(const std::vector<int>& values, int c);

// ---- module string helpers ----

// Digit widths alternating bar and space ("211412" with barFirst), each element of width k
// written as its module character.
std::string WidthModules(std::string_view widths, bool barFirst);
bool AllDigits(std::string_view text);
// "0"-padded to n digits on the left (a longer text stays unchanged).
std::string PadLeft(std::string_view text, size_t n);
// Raises "<class>:<symbology> bad Data <text>".
[[noreturn]] void BadData(const TvgrEncodeInput& in);

// ---- symbologies ----

std::string Encode2of5Interleaved(TvgrEncodeInput& in);
std::string Encode2of5Industrial(TvgrEncodeInput& in);
std::string Encode2of5Matrix(TvgrEncodeInput& in);
std::string EncodeCode39(TvgrEncodeInput& in);
std::string EncodeCode39Extended(TvgrEncodeInput& in);
// variant 'A', 'B' or 'C'; ean adds the FNC1 character (and the check digit with CheckSum).
std::string EncodeCode128(TvgrEncodeInput& in, char variant, bool ean);
std::string EncodeCode93(TvgrEncodeInput& in);
std::string EncodeCode93Extended(TvgrEncodeInput& in);
std::string EncodeMsi(TvgrEncodeInput& in);
std::string EncodePostNet(TvgrEncodeInput& in);
std::string EncodeCodabar(TvgrEncodeInput& in);
std::string EncodeEan8(TvgrEncodeInput& in);
std::string EncodeEan13(TvgrEncodeInput& in);
std::string EncodeUpcA(TvgrEncodeInput& in);
// numberSystem 0 (UPC-E0) or 1 (UPC-E1)
std::string EncodeUpcE(TvgrEncodeInput& in, int numberSystem);
std::string EncodeUpcSupp5(TvgrEncodeInput& in);
std::string EncodeUpcSupp2(TvgrEncodeInput& in);

// The full-ASCII sequence of a character 0..127 in Code 39's shift notation ("$A", "+A", ...).
std::string FullAsciiSequence(unsigned char c);

} // namespace barcode
} // namespace auxreport
