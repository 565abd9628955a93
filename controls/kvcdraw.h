#pragma once
// Drawing routines of the control library: the standard borders, speed-button faces and
// drop-down arrows; copying bitmaps (or canvas areas) into rectangles placed plainly, centred,
// stretched or tiled, opaque or see-through; mask pairs, grey and embossed-disabled glyphs,
// solid bitmaps and the placement of a rectangle by an alignment.
//
// This platform has no colour palettes: dbRealizePalette is accepted and has no effect.
#include "controls/kvcenums.h"
#include "controls/kvcutils.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/edges.h"

#include <cstdint>

namespace kvc {

using plat::TCanvas;
using plat::TBitmap;
using plat::TColor;
using plat::TPoint;
using plat::Bounds;
using plat::InflateRect;
using plat::IsRectEmpty;
using plat::OffsetRect;

// Button states.
enum : uint8_t {
    bsUp = 0, bsDisabled = 1, bsHot = 2, bsLatched = 3, bsPushed = 4, bsDropped = 6,
    bsDisabledLatched = 7
};

// Drawing flags of the bitmap routines.
enum : uint16_t {
    dbClip = 0x0001,
    dbCenter = 0x0008,
    dbStretch = 0x0010,
    dbTile = 0x0020,
    dbTransparent = 0x0040,
    dbBitmapTransparent = 0x0080,
    dbMasked = 0x0100,
    dbFitHeight = 0x0200,
    dbFitWidth = 0x0400,
    dbRealizePalette = 0x1000,
};

// Pixels a border of the style takes per side: 0 none, 1 the single styles, 2 the others.
int BorderStyleWidth(TKvcBorderStyle Style);
// Draws the border and shrinks Rect to the area inside it. ExtraFlags: edge flags added to the
// main edges (0, or BF_RECT for button faces).
bool DrawBorderStyle(TCanvas& Canvas, TRect& Rect, TKvcBorderStyle Style, unsigned ExtraFlags);
// Background and frame of a speed-button face in the state; Rect comes back as the face shrunk
// by 3 on every side (moved by (1, 1) when down).
void DrawButtonFace(TCanvas& Canvas, bool Hot, TRect& Rect, TColor Colour, uint8_t State,
                    TKvcUserButtonStyle Style);
// A filled triangle Size rows high (2..15) with its top-left corner at (X, Y).
void DrawArrow(TCanvas& Canvas, int X, int Y, int Size, TColor Colour, bool PointsDown, bool Enabled);
// The face style a button of ubsAutoDetect draws with.
TKvcUserButtonStyle ResolveButtonStyle(TKvcUserButtonStyle Style);

// The core copy. Source: the canvas to copy from (none with dbBitmapTransparent, which copies
// SourceBitmap through the brush copy); Mask: the ready mask canvas of dbMasked. Covered
// receives the area the placement covers (the destination rectangle when it has no size).
void DrawBitmapExt(TCanvas& Dest, const TRect& DestRect, TCanvas* Source, const TRect& SourceRect,
                   uint16_t Flags, TColor TransparentColor, TCanvas* Mask, TBitmap* SourceBitmap,
                   TRect& Covered);
// The whole bitmap into the rectangle (nothing for an empty bitmap).
void DrawBitmap(TCanvas& Dest, const TRect& DestRect, TBitmap* Bitmap, TRect& Covered,
                TColor TransparentColor, uint16_t Flags);
// As DrawBitmap, honouring dbClip; ClipOffset packs a horizontal shift in its low 16 bits and a
// vertical one in its high 16 bits (0: none).
void DrawBitmapClipped(TCanvas& Dest, const TRect& DestRect, TBitmap* Bitmap,
                       TColor TransparentColor, uint32_t ClipOffset, uint16_t Flags);
void DrawCanvasClipped(TCanvas& Dest, const TRect& DestRect, TCanvas* Source, TCanvas* Mask,
                       TBitmap* SourceBitmap, TColor TransparentColor, uint32_t ClipOffset,
                       uint16_t Flags, const TRect& SourceRect);
// The clip rectangle of DrawCanvasClipped and the fills: Rect moved by the packed offset.
TRect ShiftByPackedOffset(const TRect& Rect, uint32_t Offset);

// Image: a copy of the source area whose transparent pixels are black; Mask: white where the
// source has the transparent colour, black elsewhere (monochrome).
void MakeMaskPair(TCanvas& Source, const TRect& SourceRect, TBitmap* Mask, TColor TransparentColor,
                  TBitmap* Image);
void MakeMaskPairFromBitmap(TBitmap& Source, TBitmap* Mask, TBitmap* Image, TColor TransparentColor);
// Dest becomes Source in four grey levels (white, highlight, shadow, black) by brightness
// relative to the glyph's average; pixels of the background colour (pixel (0, 0)) stay.
void MakeGreyGlyph(TBitmap& Dest, TBitmap& Source);
// Dest becomes the embossed look of Source's dark pixels over Source's transparent colour.
void MakeDisabledGlyph(TBitmap& Dest, TBitmap& Source, int X, int Y);
// The bitmap takes the rectangle's size and is filled with the colour.
void FillBitmap(TBitmap* Bitmap, const TRect& Rect, TColor Colour);
// SizeRect's size placed in Target by the alignment (offsets may be negative).
void AlignRect(TKvcAlignment Alignment, const TRect& SizeRect, const TRect& Target, TRect& Result);

} // namespace kvc
