#pragma once
// The simple HTML-like tags of text objects (<b>, <i>, <u>, <strike>, <sub>, <sup>, <nowrap>,
// <font color=...>): the parser removes them from a line and gives every visible character a
// style record, kept per wrapped line.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/colors.h"

namespace report {

struct TfrxHTMLTag {
    int TextPos = 0;    // 1-based position of the character in the source text
    int FontSize = 0;   // points
    int Lowered = 0;    // 1 for a subscript
    uint8_t FontStyle = 0; // 1 bold, 2 italic, 4 underline, 8 strike-out
    plat::TColor FontColor = 0;
    bool SameAsPrevious = false;
    bool Reduced = false;
    bool NoWrap = false;

    bool SameStyle(const TfrxHTMLTag& o) const
    {
        return FontStyle == o.FontStyle && FontColor == o.FontColor && FontSize == o.FontSize &&
               Lowered == o.Lowered && NoWrap == o.NoWrap;
    }
};

// The style records of one wrapped line.
using TfrxHTMLTags = std::vector<TfrxHTMLTag>;

class TfrxHTMLTagsList {
public:
    bool TagsAllowed = true;

    // Sets the defaults and current values and frees all lines.
    void SetDefaults(plat::TColor color, int size, uint8_t style);
    // Removes the recognised tags from the text and adds a record for each character left to
    // the last line (created when there is none). A text empty afterwards becomes one blank.
    void ParseTags(std::u16string& text);
    void NewLine() { lines_.emplace_back(); }
    // Moves the records of the last line from index n on to a new line. With the hyphen flag
    // the old line gets a copy of record n - 1 (for the hyphen).
    void SplitLine(int n, bool hyphen);

    int Count() const { return static_cast<int>(lines_.size()); }
    TfrxHTMLTags& Line(int index) { return lines_[index]; }
    const TfrxHTMLTags& Line(int index) const { return lines_[index]; }
    void RemoveLinesFrom(int index) { lines_.resize(std::min<size_t>(index, lines_.size())); }

    int TextPos = 1;
    int CurSize = 0, CurLowered = 0;
    uint8_t CurStyle = 0;
    plat::TColor CurColor = 0;
    bool CurNoWrap = false;
    plat::TColor DefaultColor = 0;
    int DefaultSize = 0;
    uint8_t DefaultStyle = 0;

private:
    // Reads a recognised tag at pos; returns its length (0 when the text there is no tag).
    size_t ReadTag(const std::u16string& text, size_t pos);
    void AddCurrentTag();
    // The records of a text of that many characters without tags, all in the current style.
    void AddPlainText(size_t length);
    const TfrxHTMLTag* PreviousTag() const;

    std::vector<TfrxHTMLTags> lines_;
};

} // namespace report
