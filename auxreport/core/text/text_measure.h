#pragma once
// Measuring text, fonts, colours and clip regions for the report objects, the preview and the
// designer. Measuring is done in the fonts' own resolution (the screen's, 96 pixels per inch).
#include "auxreport/core/util/geometry.h"  // prMakeRect
#include <QRegion>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/graphics/canvas.h"
#include "platform/graphics/graphics_objects.h"

namespace auxreport {

// A value of hexadecimal 10000000 or more names a system colour by its low 24 bits; others are
// RGB values and come back unchanged.
plat::TColor vgrColorToRGB(plat::TColor Color);

// Font "handles": independent copies of a font that the caller owns.
std::unique_ptr<plat::TFont> vgrCopyFontHandle(const plat::TFont& Font);
std::unique_ptr<plat::TFont> prCreateFontHandle(const plat::TFont& Font);
// The same turned by 90 degrees (escapement 900 tenths of a degree).
std::unique_ptr<plat::TFont> prCreateRotatedFont(const plat::TFont& Font);
// Sets the canvas's text colour and gives an "Arial" font of the point size (default
// character set), straight or turned by 90 degrees.
std::unique_ptr<plat::TFont> prCreateArialFont(plat::TCanvas& Canvas, int PointSize, plat::TColor Color);
std::unique_ptr<plat::TFont> prCreateRotatedArialFont(plat::TCanvas& Canvas, int PointSize, plat::TColor Color);

// The text height of the font (its cell height).
int vgrGetFontHeight(const plat::TFont& Font);
// The width of the text in the font.
int vgrGetTextWidth(std::string_view Text, const plat::TFont& Font);
// The extent of the letter "W" in a font of that name and point size (X width, Y height).
plat::TPoint prGetFontCharSize(const std::string& FontName, int Size);

// Clip regions. The canvas clips to one rectangle, so a region set as its clip is reduced to
// its bounding rectangle.
std::optional<QRegion> vgrGetClipRegion(const plat::TCanvas& Canvas);
void vgrSetClipRegion(plat::TCanvas& Canvas, const std::optional<QRegion>& Region);

// Region combine modes.
enum : int { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };
// Creates the region from the rectangle when there is none, else combines the rectangle into
// it with the mode.
void prAddRectToRegion(std::optional<QRegion>& Region, const plat::TRect& Rect, int Mode);

// Adjusts per-character advances (one per character of Text) so that they add up to
// TargetWidth instead of CurrentWidth: with Justify and more room, the blanks take the extra
// room (a text without blanks stays as it is); otherwise it is spread evenly over the
// characters. An empty text is left alone.
void vgrSpreadCharWidths(std::span<int> Widths, int TargetWidth, int CurrentWidth, bool Justify,
                         std::string_view Text);

} // namespace auxreport
