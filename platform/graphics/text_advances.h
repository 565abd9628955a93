#pragma once
// Text measured and drawn character by character: the advance of every character (what the
// extent-with-fit measuring of a device context gives) and text output at given advances (an
// advance array, as justified output uses). A character is a code point of the UTF-8 text.
#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <QStringView>
#include <string_view>
#include <vector>

#include "platform/graphics/canvas.h"

namespace plat {

// The text a canvas keeps back (see TCanvas::SetGatherText): glyphs of one raw font, each with
// its pen position, drawn in one colour.
struct TGatheredText {
    QRawFont Raw;
    QColor Color;
    std::vector<quint32> Glyphs;
    std::vector<QPointF> Positions;
    bool Empty() const { return Glyphs.empty(); }
};

// The advance of each character of the text in the canvas's drawing font (the character extra
// included). They are the differences of the rounded positions at which TextOut places the
// characters, so they add up to the text's width. Control characters (CR, LF, tab, ...)
// advance by 0.
std::vector<int> CharAdvances(const TCanvas& canvas, std::string_view text);

// The width of the text in the canvas's drawing font given its advances (those CharAdvances
// gives): their sum where that is the text's width (TextWidth) to the pixel, that is for a line
// of characters that take room from left to right (no control characters, no right-to-left
// scripts) short enough to be shaped whole; otherwise measured. So a line is shaped once for
// both its width and its advances.
int WidthOfAdvances(const TCanvas& canvas, std::string_view text, const std::vector<int>& advances);

// Draws the text like TextOut (font, escapement, text colour, background when OPAQUE, clip
// rectangle), but each character starts at the sum of the advances of the characters before
// it. Characters past the end of the array take no room; the background covers the sum of the
// advances. The pen position does not move.
void TextOutAdvances(TCanvas& canvas, int x, int y, std::string_view text,
                     const std::vector<int>& advances);

// Draws the text as TextOut does, each glyph where the text's shaped line places it and the pen
// moved to the text's end; a line plain in the font (see TPlainCharacters) goes to engines that
// take glyph runs as one run of the font's glyphs at those places, laid out without shaping it.
void TextOutGlyphs(TCanvas& canvas, int x, int y, std::string_view text);

// Draws a line in one font with every character at its own place: the character that starts at
// text[i] (a UTF-16 unit) has its pen at (x[i], baseline); the entries of second halves of
// surrogate pairs are not read. Paint engines that take glyph runs (raster images, PDF) get the
// characters as one run of glyphs of the raw font, in one call. Characters the font has no glyph
// for (the painter finds them in another font), marks, controls and format characters go to the
// painter as text one by one; so does everything on other engines (recorders and pictures keep
// the text they are given) and in an underlined, struck-out or overlined font (Qt strokes a glyph
// run's lines off the run under a moved painter). The painter's pen gives the colour.
void DrawCharsAt(QPainter& painter, const QFont& font, const QRawFont& raw, QStringView text, const double* x,
                 double baseline);

} // namespace plat
