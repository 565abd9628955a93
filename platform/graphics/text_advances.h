#pragma once
// Text measured and drawn character by character: the advance of every character (what the
// extent-with-fit measuring of a device context gives) and text output at given advances (an
// advance array, as justified output uses). A character is a code point of the UTF-8 text.
#include <string_view>
#include <vector>

#include "platform/graphics/canvas.h"

namespace plat {

// The advance of each character of the text in the canvas's drawing font (the character extra
// included). They are the differences of the rounded positions at which TextOut places the
// characters, so they add up to the text's width. Control characters (CR, LF, tab, ...)
// advance by 0.
std::vector<int> CharAdvances(const TCanvas& canvas, std::string_view text);

// Draws the text like TextOut (font, escapement, text colour, background when OPAQUE, clip
// rectangle), but each character starts at the sum of the advances of the characters before
// it. Characters past the end of the array take no room; the background covers the sum of the
// advances. The pen position does not move.
void TextOutAdvances(TCanvas& canvas, int x, int y, std::string_view text,
                     const std::vector<int>& advances);

} // namespace plat
