#pragma once
// Splitting a text into lines: at line breaks only, or word-wrapped to a number of characters
// (the text-mode generator) or to a width in pixels (memo objects).
//
// Positions and lengths count characters (code points of the UTF-8 text). A line break is one
// of CR, LF, CR LF or LF CR, so CR CR is two breaks. The only blank is the space (code 32).
#include <string_view>
#include <vector>

#include "platform/graphics/canvas.h"

namespace auxreport {

struct TvgrWrapLine {
    int Start = 1;                  // 1-based position of the line's first character
    int Length = 0;                 // its characters, trailing blanks not counted
    bool EndsWithLineBreak = false; // ended by a line break rather than by the width

    bool operator==(const TvgrWrapLine&) const = default;
};
using TvgrWrapLineDynArray = std::vector<TvgrWrapLine>;

// The position after the line break at the 0-based character position (unchanged when there
// is none).
size_t vgrSkipLineBreak(std::u32string_view text, size_t pos);

// Lines ending at line breaks only. EndsWithLineBreak is off for a break that is the text's
// last character.
void vgrSplitLines(std::string_view Text, TvgrWrapLineDynArray& Lines, bool DeleteEmptyLines);
// Word wrap to at most MaxChars characters a line (a longer word is cut).
void vgrWrapByCharCount(std::string_view Text, int MaxChars, TvgrWrapLineDynArray& Lines,
                        bool DeleteEmptyLines);
// Word wrap to lines narrower than MaxWidth pixels in the canvas's font.
void vgrWrapByPixelWidth(const plat::TCanvas& Canvas, std::string_view Text, int MaxWidth,
                         TvgrWrapLineDynArray& Lines, bool DeleteEmptyLines);

// Word wrap when WordWrap is on and the limit above 0, else split at line breaks; then, with
// DeleteEmptyLinesAtEnd on and DeleteEmptyLines off, empty lines are removed from the end
// (the first line is always kept).
void vgrWrapTextByCharCount(std::string_view Text, int MaxChars, TvgrWrapLineDynArray& Lines,
                            bool WordWrap, bool DeleteEmptyLines, bool DeleteEmptyLinesAtEnd);
void vgrWrapTextByWidth(const plat::TCanvas& Canvas, std::string_view Text, int MaxWidth,
                        TvgrWrapLineDynArray& Lines, bool WordWrap, bool DeleteEmptyLines,
                        bool DeleteEmptyLinesAtEnd);

} // namespace auxreport
