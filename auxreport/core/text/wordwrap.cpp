#include "auxreport/core/text/wordwrap.h"

#include <functional>
#include <optional>

#include "platform/graphics/text_advances.h"
#include "platform/rtl/strings.h"

namespace auxreport {

namespace {

constexpr char32_t CR = 13, LF = 10, Blank = 32;

bool IsBreak(char32_t c)
{
    return c == CR || c == LF;
}

std::u32string Characters(std::string_view text)
{
    std::u32string chars;
    size_t pos = 0;
    char32_t ch = 0;
    while (pos < text.size()) {
        plat::Utf8Next(text, pos, ch);
        chars += ch;
    }
    return chars;
}

size_t SkipBlanks(std::u32string_view s, size_t pos)
{
    while (pos < s.size() && s[pos] == Blank) ++pos;
    return pos;
}

TvgrWrapLine MakeLine(std::u32string_view s, size_t start, size_t end, bool endsWithBreak)
{
    while (end > start && s[end - 1] == Blank) --end;
    return {int(start + 1), int(end - start), endsWithBreak};
}

// Says whether the character at a position still fits on the line that begins at `start`.
using TFits = std::function<bool(size_t start, size_t pos)>;

void Wrap(std::u32string_view s, const TFits& fits, TvgrWrapLineDynArray& lines, bool deleteEmpty)
{
    lines.clear();
    size_t pos = 0;
    while (pos < s.size()) {
        const size_t start = pos;
        while (pos < s.size() && !IsBreak(s[pos]) && fits(start, pos)) ++pos;
        const bool endsWithBreak = pos < s.size() && IsBreak(s[pos]);
        size_t end = pos;
        if (pos < s.size() && !endsWithBreak) { // stopped by the limit
            if (pos == start) {
                end = pos = start + 1;
            } else if (s[pos] == Blank) {
                pos = SkipBlanks(s, pos);
            } else {
                size_t blank = pos - 1;
                while (blank > start && s[blank] != Blank) --blank;
                if (blank > start) {
                    end = blank;
                    pos = SkipBlanks(s, blank);
                }
            }
        }
        pos = vgrSkipLineBreak(s, pos);
        const TvgrWrapLine line = MakeLine(s, start, end, endsWithBreak);
        if (!deleteEmpty || line.Length > 0) lines.push_back(line);
    }
}

// Whether the text is one level line of characters that take room from left to right (no
// control characters, no right-to-left scripts) that fits within the width as a whole: its
// width is then the sum of its characters' advances, and every character fits.
bool FitsWhole(const plat::TCanvas& canvas, std::string_view text, int maxWidth)
{
    size_t pos = 0;
    char32_t ch = 0;
    while (pos < text.size()) {
        if (!plat::Utf8Next(text, pos, ch) || ch < Blank || ch == 0x7F || ch >= 0x590) return false;
    }
    return canvas.TextWidth(text) < maxWidth;
}

// A text without line breaks as its one line, its characters counted without decoding it whole;
// nothing for a text with a line break.
std::optional<TvgrWrapLine> WholeLine(std::string_view text)
{
    int count = 0, trailingBlanks = 0;
    size_t pos = 0;
    char32_t ch = 0;
    while (pos < text.size()) {
        plat::Utf8Next(text, pos, ch);
        if (IsBreak(ch))
            return std::nullopt;
        ++count;
        trailingBlanks = ch == Blank ? trailingBlanks + 1 : 0;
    }
    return TvgrWrapLine{1, count - trailingBlanks, false};
}

void DropEmptyLinesAtEnd(TvgrWrapLineDynArray& lines)
{
    while (lines.size() > 1 && lines.back().Length == 0) lines.pop_back();
}

} // namespace

size_t vgrSkipLineBreak(std::u32string_view text, size_t pos)
{
    if (pos >= text.size() || !IsBreak(text[pos])) return pos;
    const char32_t first = text[pos++];
    if (pos < text.size() && IsBreak(text[pos]) && text[pos] != first) ++pos;
    return pos;
}

void vgrSplitLines(std::string_view Text, TvgrWrapLineDynArray& Lines, bool DeleteEmptyLines)
{
    if (const std::optional<TvgrWrapLine> line = WholeLine(Text)) { // most memos: one line
        Lines.clear();
        if (!Text.empty() && (!DeleteEmptyLines || line->Length > 0)) Lines.push_back(*line);
        return;
    }
    const std::u32string s = Characters(Text);
    Lines.clear();
    size_t pos = 0;
    while (pos < s.size()) {
        const size_t start = pos;
        while (pos < s.size() && !IsBreak(s[pos])) ++pos;
        const bool endsWithBreak = pos + 1 < s.size();
        const TvgrWrapLine line = MakeLine(s, start, pos, endsWithBreak);
        pos = vgrSkipLineBreak(s, pos);
        if (!DeleteEmptyLines || line.Length > 0) Lines.push_back(line);
    }
}

void vgrWrapByCharCount(std::string_view Text, int MaxChars, TvgrWrapLineDynArray& Lines,
                        bool DeleteEmptyLines)
{
    const std::u32string s = Characters(Text);
    const size_t max = MaxChars > 0 ? size_t(MaxChars) : 0;
    Wrap(s, [max](size_t start, size_t pos) { return pos - start < max; }, Lines, DeleteEmptyLines);
}

void vgrWrapByPixelWidth(const plat::TCanvas& Canvas, std::string_view Text, int MaxWidth,
                         TvgrWrapLineDynArray& Lines, bool DeleteEmptyLines)
{
    if (FitsWhole(Canvas, Text, MaxWidth)) { // most texts: measured without their advances
        vgrSplitLines(Text, Lines, DeleteEmptyLines);
        return;
    }
    const std::u32string s = Characters(Text);
    const std::vector<int> widths = plat::CharAdvances(Canvas, Text);
    // The width of the line so far, kept while the walk moves forward.
    size_t lineStart = SIZE_MAX;
    long long used = 0;
    auto fits = [&](size_t start, size_t pos) {
        if (start != lineStart) {
            lineStart = start;
            used = 0;
        }
        if (used + widths[pos] >= MaxWidth) return false;
        used += widths[pos];
        return true;
    };
    Wrap(s, fits, Lines, DeleteEmptyLines);
}

void vgrWrapTextByCharCount(std::string_view Text, int MaxChars, TvgrWrapLineDynArray& Lines,
                            bool WordWrap, bool DeleteEmptyLines, bool DeleteEmptyLinesAtEnd)
{
    if (WordWrap && MaxChars > 0) vgrWrapByCharCount(Text, MaxChars, Lines, DeleteEmptyLines);
    else vgrSplitLines(Text, Lines, DeleteEmptyLines);
    if (DeleteEmptyLinesAtEnd && !DeleteEmptyLines) DropEmptyLinesAtEnd(Lines);
}

void vgrWrapTextByWidth(const plat::TCanvas& Canvas, std::string_view Text, int MaxWidth,
                        TvgrWrapLineDynArray& Lines, bool WordWrap, bool DeleteEmptyLines,
                        bool DeleteEmptyLinesAtEnd)
{
    if (WordWrap && MaxWidth > 0) vgrWrapByPixelWidth(Canvas, Text, MaxWidth, Lines, DeleteEmptyLines);
    else vgrSplitLines(Text, Lines, DeleteEmptyLines);
    if (DeleteEmptyLinesAtEnd && !DeleteEmptyLines) DropEmptyLinesAtEnd(Lines);
}

} // namespace auxreport
