#pragma once
// Shaping one line of text for the PDF export: FriBidi gives the bidirectional levels and the
// visual order of the runs, HarfBuzz turns each run into glyph indices of the font file with
// advances at 1000 units per em.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct hb_font_t;

namespace report {

struct TfrxShapedGlyph {
    uint16_t Glyph = 0;
    int Advance = 0; // thousandths of an em
    int Cluster = 0; // index in the line of the first character the glyph stands for
};

// The line's glyphs in visual (left-to-right) order; right-to-left sets the paragraph's base
// direction. Kerning is left out, so a glyph's advance is the same wherever it stands and the
// font's width table describes every use.
std::vector<TfrxShapedGlyph> frxShapeText(hb_font_t* font, const std::u32string& line, bool rightToLeft);

// Whether shaping leaves the character as it is in this font: its own glyph with the font's
// advance, whatever stands beside it. A left-to-right line of such characters is mapped
// glyph by glyph without running the shaper.
bool frxPlainCharacter(hb_font_t* font, char32_t c);

// The glyphs of a left-to-right line whose characters are all plain in the font and stand in
// no pair the font's positioning moves, as frxShapeText gives them, written over glyphs; false
// (glyphs undefined) when the line is not such a line.
bool frxPlainGlyphs(hb_font_t* font, std::u16string_view line, std::vector<uint16_t>& glyphs);

} // namespace report
