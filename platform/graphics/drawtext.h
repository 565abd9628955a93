#pragma once
// Formatted text in a rectangle: alignment, line breaking, ellipses, accelerator prefixes and
// measuring, with the flags of the classic DrawText.
#include <string_view>

#include "platform/graphics/canvas.h"

namespace plat {

enum : unsigned {
    DT_TOP = 0x0000,
    DT_LEFT = 0x0000,
    DT_CENTER = 0x0001,
    DT_RIGHT = 0x0002,
    DT_VCENTER = 0x0004,      // single-line text only
    DT_BOTTOM = 0x0008,       // single-line text only
    DT_WORDBREAK = 0x0010,    // break lines between words to fit the width
    DT_SINGLELINE = 0x0020,   // line breaks do not break the line
    DT_EXPANDTABS = 0x0040,   // tab stops every eight average character widths
    DT_TABSTOP = 0x0080,
    DT_NOCLIP = 0x0100,
    DT_EXTERNALLEADING = 0x0200,
    DT_CALCRECT = 0x0400,     // measure only: the rectangle's right and bottom edge move
    DT_NOPREFIX = 0x0800,     // "&" is an ordinary character
    DT_INTERNAL = 0x1000,
    DT_EDITCONTROL = 0x2000,
    DT_PATH_ELLIPSIS = 0x4000, // shorten the middle of a path, keeping its last part
    DT_END_ELLIPSIS = 0x8000,  // shorten the end
    DT_MODIFYSTRING = 0x10000,
    DT_RTLREADING = 0x20000,
    DT_WORD_ELLIPSIS = 0x40000,
};

// Draws the text in the rectangle with the canvas's font and text colour (over the background
// colour when the background mode is OPAQUE). "&x" underlines x and "&&" shows one "&" unless
// DT_NOPREFIX. Without DT_NOCLIP the text is clipped to the rectangle. With DT_CALCRECT nothing
// is drawn: the rectangle's right edge moves to the widest line's end and its bottom edge below
// the last line. Returns the height of the text, or, for single-line text with DT_VCENTER or
// DT_BOTTOM, the distance from the rectangle's top to the text's bottom. An empty text draws
// nothing, measures as an empty rectangle and returns 0.
int DrawText(TCanvas& canvas, std::string_view text, TRect& rect, unsigned format);

} // namespace plat
