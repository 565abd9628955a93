#pragma once
// What an RTF document built by the RTF export refers to by number: its font table (a font is
// numbered from 0 by its first use, with the character set of that use) and its colour table
// (numbered from 1; 0 is the automatic colour). Also the text escaping of RTF and the
// conversion of a rich-text object's RTF into a fragment that uses the document's tables.
#include <string>
#include <vector>

#include "platform/graphics/colors.h"

namespace report {

class TfrxRTFTables {
public:
    // The font's number (text of its 0-based position), entering it when new.
    std::string FontIndex(const std::string& name, int charset);
    // The colour entry's number (text of its 1-based position), entering it when new.
    std::string ColorIndex(const std::string& entry);
    std::string ColorIndexOf(plat::TColor color) { return ColorIndex(ColorEntry(color)); }

    // "\redR\greenG\blueB;" of the colour resolved to RGB (system colours included).
    static std::string ColorEntry(plat::TColor color);

    int FontCount() const { return static_cast<int>(fontNames_.size()); }
    // "{\fN\fcharsetC name}" of font i.
    std::string FontEntry(int i) const;
    const std::vector<std::string>& ColorEntries() const { return colors_; }

    // The fragment that stands for a rich-text object's RTF inside a table cell: the body from
    // its first paragraph on, in one group, its fonts and colours renumbered into these tables;
    // "{" + the error + "}" when the text cannot be taken apart. Empty for an empty text.
    std::string ConvertRichText(const std::string& rtf);

private:
    std::vector<std::string> fontNames_;
    std::vector<int> fontCharsets_;
    std::vector<std::string> colors_;
};

// RTF escaping of a text: "\", "{" and "}" escaped, a line break (CR LF) as "\line" CR LF.
std::u16string frxRTFEscape(const std::u16string& text);
// Characters of an escaped text as 8-bit RTF: below 128 as they are, others "\uN\'3f".
std::string frxRTFCharacters(const std::u16string& text);
// Both steps.
inline std::string frxRTFEncodeText(const std::u16string& text) { return frxRTFCharacters(frxRTFEscape(text)); }

} // namespace report
