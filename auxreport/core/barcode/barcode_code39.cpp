// Code 39 and its full-ASCII form.
#include <cstring>

#include "auxreport/core/barcode/barcode_encode.h"

namespace auxreport::barcode {

namespace {

// The characters in the order of their values (0..42), then the start/stop character.
constexpr const char kCode39Chars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";

// Nine elements per character (bar, space, bar, ...), "1" wide.
constexpr const char* kCode39Elements[44] = {
    "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000",
    "000100101", "100100100", "001100100", "100001001", "001001001", "101001000", "000011001",
    "100011000", "001011000", "000001101", "100001100", "001001100", "000011100", "100000011",
    "001000011", "101000010", "000010011", "100010010", "001010010", "000000111", "100000110",
    "001000110", "000010110", "110000001", "011000001", "111000000", "010010001", "110010000",
    "011010000", "010000101", "110000100", "011000100", "010101000", "010100010", "010001010",
    "000101010", "010010100"};

constexpr int kStartStop = 43;

// The value of a character, -1 outside the set (the start/stop character included).
int Code39Value(char c)
{
    if (c == '\0' || c == '*') return -1;
    const char* p = std::strchr(kCode39Chars, c);
    return p ? int(p - kCode39Chars) : -1;
}

std::string CharModules(int value)
{
    std::string modules;
    const char* e = kCode39Elements[value];
    for (int i = 0; i < 9; ++i) {
        const bool wide = e[i] == '1';
        modules += i % 2 == 0 ? (wide ? '6' : '5') : (wide ? '1' : '0');
    }
    return modules + "0";
}

// Code 39 of a text in the Code 39 set.
std::string EncodeCode39Text(const TvgrEncodeInput& in, std::string_view text)
{
    std::vector<int> values;
    for (char c : text) {
        const int v = Code39Value(c);
        if (v < 0) BadData(in);
        values.push_back(v);
    }
    std::string modules = CharModules(kStartStop);
    for (int v : values) modules += CharModules(v);
    if (in.CheckSum) modules += CharModules(Modulo43(values));
    std::string stop = CharModules(kStartStop);
    stop.pop_back(); // no gap after the stop character
    return modules + stop;
}

} // namespace

std::string FullAsciiSequence(unsigned char c)
{
    auto shifted = [](char shift, char letter) { return std::string{shift, letter}; };
    if (c == 0) return "%U";
    if (c <= 26) return shifted('$', char('A' + c - 1));
    if (c <= 31) return shifted('%', char('A' + c - 27));
    if (c == ' ' || c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))
        return std::string(1, char(c));
    if (c <= ',') return shifted('/', char('A' + c - '!'));
    if (c == '/') return "/O";
    if (c == ':') return "/Z";
    if (c <= '?') return shifted('%', char('F' + c - ';'));
    if (c == '@') return "%V";
    if (c <= '_') return shifted('%', char('K' + c - '['));
    if (c == '`') return "%W";
    if (c <= 'z') return shifted('+', char('A' + c - 'a'));
    return shifted('%', char('P' + c - '{')); // { | } ~ DEL
}

std::string EncodeCode39(TvgrEncodeInput& in)
{
    return EncodeCode39Text(in, in.Text);
}

std::string EncodeCode39Extended(TvgrEncodeInput& in)
{
    std::string sequence;
    for (char c : in.Text) {
        if (static_cast<unsigned char>(c) > 127) BadData(in);
        sequence += FullAsciiSequence(static_cast<unsigned char>(c));
    }
    return EncodeCode39Text(in, sequence);
}

} // namespace auxreport::barcode
