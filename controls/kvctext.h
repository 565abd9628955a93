#pragma once
// Captions with effects (raised, sunken, shadowed, rotated, letter-spaced) and the layout of a
// button's glyph, caption and drop-down arrow.
#include "controls/kvcdraw.h"
#include "controls/kvcgraph.h"
#include "platform/graphics/drawtext.h"

#include <string_view>

namespace kvc {

// Option bits of the caption routines.
enum : unsigned {
    kTextEnabled = 2,        // the owner is enabled
    kTextSunkenDisabled = 4, // with dsAuto, disabled text is drawn sunken
    kTextClip = 8,           // clip to the clip rectangle (or the text rectangle)
};

// Draws the text in the rectangle with the caption's effects (plainly without a caption).
void Draw3DText(TCanvas& Canvas, std::string_view Text, TKvc3DCaption* Caption, const TRect& Rect,
                unsigned Format, unsigned Options, const TRect* ClipRect);
// Measures the text with the font; on entry Rect's width is the wrapping width. On return Rect
// encloses the text plus the effect offsets plus 2 * (Margin + 1) at the right and bottom. A
// rotated caption gets PosX/PosY that centre the text in the rotated bounds.
void MeasureText(std::string_view Text, TKvc3DCaption* Caption, TRect& Rect, const plat::TFont& Font,
                 bool WordWrap, bool ShowAccel, int Margin, unsigned Format);
// Measures the text (bounds' width less 1 as wrapping width, margin 0) and places it in Bounds.
void CalcTextRect(TKvcAlignment Alignment, std::string_view Text, TKvc3DCaption* Caption,
                  const TRect& Bounds, const plat::TFont& Font, bool WordWrap, bool ShowAccel,
                  unsigned Format, TRect& Result);
// The text-format alignment flags of an alignment.
unsigned AlignmentTextFlags(TKvcAlignment Alignment);

// Lays out and draws glyph (the cell rectangle of Image, with Mask or a mask made from the
// glyph's transparent colour), caption and drop-down arrow in Target.
void DrawGlyphTextLayout(TCanvas& Canvas, std::string_view Text, TKvc3DCaption* Caption,
                         unsigned Format, unsigned Options, bool TransparentGlyph, bool ShowAccel,
                         bool WordWrap, TKvcGlyphTextLayout* Layout, TColor GlyphTransparentColor,
                         TCanvas* Mask, const TRect& Cell, TCanvas* Image, const TRect& Target);

bool IsTrueTypeFont(TCanvas& Canvas);

} // namespace kvc
