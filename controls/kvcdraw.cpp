#include "controls/kvcdraw.h"

#include "controls/kvcapplication.h"

#include <cmath>
#include <vector>

namespace kvc {

using namespace plat;

// ---------------------------------------------------------------------------------------------
// Borders

int BorderStyleWidth(TKvcBorderStyle Style)
{
    switch (Style) {
    case lsNone: return 0;
    case lsSingle:
    case lsSingleRaised:
    case lsSingleLowered: return 1;
    default: return 2;
    }
}

bool DrawBorderStyle(TCanvas& Canvas, TRect& Rect, TKvcBorderStyle Style, unsigned ExtraFlags)
{
    const unsigned F = ExtraFlags | BF_ADJUST;
    auto edge = [&](unsigned kind, unsigned flags) { DrawEdge(Canvas, Rect, kind, flags); };
    switch (Style) {
    case lsNone: break;
    case lsSingle:
        edge(BDR_SUNKENOUTER, F | BF_SOFT | BF_LEFT | BF_TOP);
        edge(BDR_RAISEDOUTER, BF_RIGHT | BF_BOTTOM);
        break;
    case lsLowered: edge(EDGE_SUNKEN, F | BF_SOFT | BF_RECT); break;
    case lsRaised: edge(EDGE_RAISED, F | BF_SOFT | BF_RECT); break;
    case lsRaisedspb:
    case lsRaisedExt:
        edge(BDR_RAISEDOUTER, F | BF_SOFT | BF_RECT);
        edge(BDR_RAISEDINNER, BF_RIGHT | BF_BOTTOM | BF_ADJUST);
        if (Style == lsRaisedExt) {
            ++Rect.Top;
            ++Rect.Left;
        }
        break;
    case lsLoweredspb:
        edge(BDR_SUNKENOUTER, F | BF_RECT);
        edge(BDR_SUNKENINNER, F | BF_LEFT | BF_TOP);
        break;
    case lsLoweredExt:
        edge(BDR_SUNKENOUTER, F | BF_RECT);
        edge(BDR_SUNKENINNER, BF_LEFT | BF_TOP | BF_ADJUST);
        --Rect.Right;
        --Rect.Bottom;
        break;
    case lsFrameInset: edge(EDGE_ETCHED, F | BF_RECT); break;
    case lsFrameOffset:
        edge(BDR_RAISEDINNER, F | BF_RECT);
        edge(BDR_SUNKENOUTER, F | BF_RECT);
        break;
    case lsWindowBorder:
        edge(BDR_RAISEDOUTER, F | BF_RIGHT | BF_BOTTOM);
        ++Rect.Top;
        ++Rect.Left;
        edge(BDR_RAISEDINNER, F | BF_RECT);
        break;
    case lsSingleRaised: edge(BDR_RAISEDINNER, F | BF_RECT); break;
    case lsSingleLowered: edge(BDR_SUNKENOUTER, F | BF_RECT); break;
    case lsDoubleRaised:
        edge(BDR_RAISEDINNER, F | BF_RECT);
        edge(BDR_RAISEDINNER, F | BF_RECT);
        break;
    case lsDoubleLowered:
        edge(BDR_SUNKENOUTER, F | BF_RECT);
        edge(BDR_SUNKENOUTER, F | BF_RECT);
        break;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Button faces and arrows

TKvcUserButtonStyle ResolveButtonStyle(TKvcUserButtonStyle Style)
{
    // The new-style controls of the desktop are always on here.
    return Style == ubsAutoDetect ? ubsWin40 : Style;
}

namespace {

enum FaceKind { fkClassic, fk3D, fkFramed, fkFlat, fkIntegrated };

FaceKind KindOf(TKvcUserButtonStyle Style)
{
    switch (Style) {
    case ubsWin31: return fkClassic;
    case ubsWin40: return fk3D;
    case ubsDelphi: return fkFramed;
    case ubsIntegrated: return fkIntegrated;
    default: return fkFlat;
    }
}

bool IsExplorer(TKvcUserButtonStyle Style) { return Style == ubsExplorer || Style == ubsExplorerColored; }

void SolidFill(TCanvas& Canvas, const TRect& R, TColor Colour)
{
    Canvas.Brush().SetBitmap(nullptr);
    Canvas.Brush().SetColor(Colour);
    Canvas.Brush().SetStyle(bsSolid);
    Canvas.FillRect(R);
}

void PenLine(TCanvas& Canvas, TColor Colour, std::initializer_list<TPoint> Points)
{
    Canvas.Pen().SetStyle(psSolid);
    Canvas.Pen().SetWidth(1);
    Canvas.Pen().SetColor(Colour);
    Canvas.Polyline(std::vector<TPoint>(Points));
}

void PenRectangle(TCanvas& Canvas, TColor Colour, const TRect& R)
{
    Canvas.Pen().SetStyle(psSolid);
    Canvas.Pen().SetWidth(1);
    Canvas.Pen().SetColor(Colour);
    Canvas.Brush().SetStyle(bsClear);
    Canvas.Rectangle(R);
}

} // namespace

void DrawButtonFace(TCanvas& Canvas, bool Hot, TRect& Rect, TColor Colour, uint8_t State,
                    TKvcUserButtonStyle Style)
{
    Style = ResolveButtonStyle(Style);
    const FaceKind kind = KindOf(Style);
    const bool down = State == 3 || State == 4 || State == 6 || State == 7;
    const TRect face = Rect;
    if (!IsExplorer(Style)) {
        if (State == 3 && !(kind == fkFlat && Hot)) {
            Canvas.Brush().SetBitmap(KvcGlobalApplication().GetPatternBitmap(Colour));
            Canvas.FillRect(Rect);
            Canvas.Brush().SetBitmap(nullptr);
        } else {
            SolidFill(Canvas, Rect, Colour);
        }
    }
    switch (kind) {
    case fkClassic:
        DrawEdge(Canvas, Rect, BDR_SUNKENOUTER, BF_SOFT | BF_LEFT | BF_TOP);
        DrawEdge(Canvas, Rect, BDR_RAISEDOUTER, BF_RIGHT | BF_BOTTOM);
        for (TPoint p : {TPoint{Rect.Left, Rect.Top}, TPoint{Rect.Left, Rect.Bottom - 1},
                         TPoint{Rect.Right - 1, Rect.Top}, TPoint{Rect.Right - 1, Rect.Bottom - 1}})
            Canvas.SetPixel(p.X, p.Y, clBtnFace);
        Rect = InflateRect(Rect, -1, -1);
        if (down) {
            DrawEdge(Canvas, Rect, BDR_SUNKENINNER, BF_LEFT | BF_TOP);
        } else {
            DrawEdge(Canvas, Rect, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
            DrawEdge(Canvas, Rect, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
        }
        break;
    case fk3D: DrawBorderStyle(Canvas, Rect, down ? lsLowered : lsRaisedspb, BF_RECT); break;
    case fkFramed:
        PenRectangle(Canvas, clBlack, Rect);
        if (down) {
            PenLine(Canvas, 0x808080, {{Rect.Left + 1, Rect.Top + 1}, {Rect.Right - 1, Rect.Top + 1}});
            PenLine(Canvas, 0x808080, {{Rect.Left + 1, Rect.Top + 1}, {Rect.Left + 1, Rect.Bottom - 1}});
        } else {
            TRect inner = InflateRect(Rect, -1, -1);
            DrawEdge(Canvas, inner, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
        }
        break;
    case fkFlat:
        if ((Style == ubsDelphiFlat || Style == ubsNavigator) && (down || Hot)) {
            Canvas.Rectangle(Rect);
            Rect = InflateRect(Rect, -1, -1);
        }
        if (down)
            DrawEdge(Canvas, Rect, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
        else if (Hot)
            DrawEdge(Canvas, Rect, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
        else if (!IsExplorer(Style))
            SolidFill(Canvas, Rect, Colour);
        break;
    case fkIntegrated:
        if (down) {
            PenRectangle(Canvas, 0x808080, Rect);
        } else {
            PenRectangle(Canvas, clBlack, Rect);
            PenLine(Canvas, clBtnFace,
                    {{Rect.Right - 2, Rect.Top}, {Rect.Left, Rect.Top}, {Rect.Left, Rect.Bottom - 1}});
            PenRectangle(Canvas, clWhite, plat::Rect(Rect.Left + 1, Rect.Top + 1, Rect.Right - 1, Rect.Bottom - 1));
            PenLine(Canvas, 0x808080,
                    {{Rect.Right - 2, Rect.Top + 1}, {Rect.Right - 2, Rect.Bottom - 2}, {Rect.Left, Rect.Bottom - 2}});
        }
        break;
    }
    Rect = InflateRect(face, -3, -3);
    if (down)
        Rect = OffsetRect(Rect, 1, 1);
}

void DrawArrow(TCanvas& Canvas, int X, int Y, int Size, TColor Colour, bool PointsDown, bool Enabled)
{
    if (Size < 2 || Size > 15)
        return;
    if (!Enabled) {
        DrawArrow(Canvas, X + 1, Y + 1, Size, clHighlightText, PointsDown, true);
        Colour = clGrayText;
    }
    Canvas.Pen().SetWidth(1);
    Canvas.Pen().SetStyle(psSolid);
    Canvas.Pen().SetColor(Colour);
    if (PointsDown) {
        for (int i = 0; i <= Size - 2; ++i) {
            Canvas.MoveTo(X + i, Y + i);
            Canvas.LineTo(X + i + 2 * (Size - i) - 1, Y + i);
        }
        Canvas.SetPixel(X + Size - 1, Y + Size - 1, Colour);
    } else {
        const int cx = X + Size / 2;
        for (int i = 0; i < Size; ++i) {
            Canvas.MoveTo(cx - i, Y + i);
            Canvas.LineTo(cx + i + 1, Y + i);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Bitmaps

namespace {

struct Placement {
    std::vector<TRect> Tiles; // where the source goes (one entry unless tiled)
    TRect Area;               // the placement (X, Y, X+W, Y+H)
};

int RoundHalfEven(double v) { return int(std::nearbyint(v)); }

Placement Place(const TRect& D, int SW, int SH, uint16_t Flags)
{
    const int DW = D.Width(), DH = D.Height();
    Placement p;
    if (Flags & dbStretch) {
        TRect a = Bounds(D.Left, D.Top, DW, DH);
        const bool fitW = Flags & dbFitWidth, fitH = Flags & dbFitHeight;
        if (SW <= 0 || SH <= 0) {
            // An empty source has no aspect to keep.
            if (fitW || fitH) a = Bounds(D.Left, D.Top, 0, 0);
        } else if (fitW && fitH) {
            FitRectKeepAspect(plat::Rect(0, 0, SW, SH), D, a);
        } else if (fitW) {
            a = Bounds(D.Left, D.Top, DW, RoundHalfEven(double(DW) / SW * SH));
        } else if (fitH) {
            a = Bounds(D.Left, D.Top, RoundHalfEven(double(DH) / SH * SW), DH);
        }
        p.Area = a;
        p.Tiles = {a};
    } else if (Flags & dbCenter) {
        p.Area = Bounds(D.Left + (DW - SW) / 2, D.Top + (DH - SH) / 2, SW, SH);
        p.Tiles = {p.Area};
    } else {
        p.Area = Bounds(D.Left, D.Top, SW, SH);
        p.Tiles = {p.Area};
    }
    if ((Flags & dbTile) && !(Flags & dbStretch)) {
        p.Area = Bounds(D.Left, D.Top, SW, SH);
        p.Tiles.clear();
        if (SW <= 0 || SH <= 0) {
            p.Tiles = {p.Area};
        } else {
            for (int row = 0; row < DH / SH + 2; ++row)
                for (int col = 0; col < DW / SW + 2; ++col)
                    p.Tiles.push_back(Bounds(D.Left + col * SW, D.Top + row * SH, SW, SH));
        }
    }
    return p;
}

void MaskedBlit(TCanvas& Dest, const std::vector<TRect>& Tiles, TCanvas& Mask, TCanvas& Image,
                const TRect& SourceRect)
{
    const TColor bk = Dest.BkColor(), text = Dest.TextColor();
    Dest.SetBkColor(clWhite);
    Dest.SetTextColor(clBlack);
    for (const TRect& t : Tiles) {
        Dest.StretchBlt(t, &Mask, SourceRect, SRCAND);
        Dest.StretchBlt(t, &Image, SourceRect, SRCPAINT);
    }
    Dest.SetBkColor(bk);
    Dest.SetTextColor(text);
}

} // namespace

void DrawBitmapExt(TCanvas& Dest, const TRect& DestRect, TCanvas* Source, const TRect& SourceRect,
                   uint16_t Flags, TColor TransparentColor, TCanvas* Mask, TBitmap* SourceBitmap,
                   TRect& Covered)
{
    Covered = {};
    if (IsRectEmpty(DestRect))
        return;
    const Placement p = Place(DestRect, SourceRect.Width(), SourceRect.Height(), Flags);
    Covered = (p.Area.Width() == 0 || p.Area.Height() == 0) ? DestRect : p.Area;
    if (IsRectEmpty(SourceRect))
        return;
    if (Flags & dbBitmapTransparent) {
        if (!SourceBitmap)
            return;
        Dest.Brush().SetColor(TransparentColor);
        for (const TRect& t : p.Tiles)
            Dest.BrushCopy(t, *SourceBitmap, SourceRect, SourceBitmap->TransparentColor());
    } else if ((Flags & dbMasked) && Mask) {
        if (Source)
            MaskedBlit(Dest, p.Tiles, *Mask, *Source, SourceRect);
    } else if (Flags & dbTransparent) {
        if (!Source)
            return;
        TBitmap mask, image;
        MakeMaskPair(*Source, SourceRect, &mask, TransparentColor, &image);
        MaskedBlit(Dest, p.Tiles, mask.Canvas(), image.Canvas(), plat::Rect(0, 0, image.Width(), image.Height()));
    } else if (Source) {
        for (const TRect& t : p.Tiles)
            Dest.StretchBlt(t, Source, SourceRect, SRCCOPY);
    }
}

void DrawBitmap(TCanvas& Dest, const TRect& DestRect, TBitmap* Bitmap, TRect& Covered,
                TColor TransparentColor, uint16_t Flags)
{
    Covered = {};
    if (!Bitmap || Bitmap->Empty())
        return;
    TCanvas* source = (Flags & dbBitmapTransparent) ? nullptr : &Bitmap->Canvas();
    DrawBitmapExt(Dest, DestRect, source, plat::Rect(0, 0, Bitmap->Width(), Bitmap->Height()), Flags,
                  TransparentColor, nullptr, Bitmap, Covered);
}

TRect ShiftByPackedOffset(const TRect& Rect, uint32_t Offset)
{
    if (Offset == 0)
        return Rect;
    return OffsetRect(Rect, int16_t(Offset & 0xFFFF), int16_t(Offset >> 16));
}

void DrawCanvasClipped(TCanvas& Dest, const TRect& DestRect, TCanvas* Source, TCanvas* Mask,
                       TBitmap* SourceBitmap, TColor TransparentColor, uint32_t ClipOffset,
                       uint16_t Flags, const TRect& SourceRect)
{
    const bool clip = Flags & dbClip;
    const bool hadClip = Dest.HasClipRect();
    const TRect oldClip = Dest.ClipRect();
    if (clip) {
        const TRect c = ShiftByPackedOffset(DestRect, ClipOffset);
        Dest.SetClipRect(hadClip ? IntersectRect(oldClip, c) : c);
    }
    TRect covered;
    DrawBitmapExt(Dest, DestRect, Source, SourceRect, Flags, TransparentColor, Mask, SourceBitmap, covered);
    if (clip) {
        if (hadClip)
            Dest.SetClipRect(oldClip);
        else
            Dest.ClearClipRect();
    }
}

void DrawBitmapClipped(TCanvas& Dest, const TRect& DestRect, TBitmap* Bitmap,
                       TColor TransparentColor, uint32_t ClipOffset, uint16_t Flags)
{
    if (!Bitmap || Bitmap->Empty())
        return;
    TCanvas* source = (Flags & dbBitmapTransparent) ? nullptr : &Bitmap->Canvas();
    DrawCanvasClipped(Dest, DestRect, source, nullptr, Bitmap, TransparentColor, ClipOffset, Flags,
                      plat::Rect(0, 0, Bitmap->Width(), Bitmap->Height()));
}

// ---------------------------------------------------------------------------------------------
// Masks and glyph variants

void MakeMaskPair(TCanvas& Source, const TRect& SourceRect, TBitmap* Mask, TColor TransparentColor,
                  TBitmap* Image)
{
    if (!Mask || !Image)
        return;
    const TColor key = ColorToRGB(TransparentColor);
    const int w = SourceRect.Width(), h = SourceRect.Height();
    const TRect whole = plat::Rect(0, 0, w, h);
    Image->SetPixelFormat(pfDevice);
    Image->SetSize(w, h);
    Image->Canvas().SetCopyMode(SRCCOPY);
    Image->Canvas().CopyRect(whole, Source, SourceRect);
    Mask->SetMonochrome(false);
    Mask->SetSize(w, h);
    Mask->Canvas().SetCopyMode(SRCCOPY);
    Mask->Canvas().CopyRect(whole, Source, SourceRect);
    Mask->Mask(key);
    TCanvas& ic = Image->Canvas();
    ic.SetBkColor(clBlack);
    ic.SetTextColor(clWhite);
    ic.BitBlt(0, 0, w, h, &Mask->Canvas(), 0, 0, SRCAND);
}

void MakeMaskPairFromBitmap(TBitmap& Source, TBitmap* Mask, TBitmap* Image, TColor TransparentColor)
{
    MakeMaskPair(Source.Canvas(), plat::Rect(0, 0, Source.Width(), Source.Height()), Mask,
                 TransparentColor, Image);
}

void MakeGreyGlyph(TBitmap& Dest, TBitmap& Source)
{
    Dest.Assign(Source);
    if (Source.Empty())
        return;
    const QImage& src = Source.Image();
    const uint32_t background = src.pixel(0, 0) & 0xFFFFFF;
    auto brightness = [](uint32_t p) { return int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF); };
    long long sum = 0;
    int count = 0;
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const uint32_t p = src.pixel(x, y) & 0xFFFFFF;
            if (p == background)
                continue;
            sum += brightness(p);
            ++count;
        }
    const int b = count ? RoundHalfEven(double(sum) / count - 200) : 0;
    QImage& dst = Dest.Image();
    for (int y = 0; y < dst.height(); ++y)
        for (int x = 0; x < dst.width(); ++x) {
            const uint32_t p = dst.pixel(x, y) & 0xFFFFFF;
            if (p == background)
                continue;
            const int v = brightness(p);
            const TColor c = v > b + 550 ? clWhite : v > b + 250 ? clBtnHighlight : v > b + 50 ? clBtnShadow : clBlack;
            dst.setPixel(x, y, ToPixel(c));
        }
}

void MakeDisabledGlyph(TBitmap& Dest, TBitmap& Source, int X, int Y)
{
    TBitmap mono;
    mono.Assign(Source);
    mono.Canvas().Brush().SetColor(clBlack);
    mono.SetPixelFormat(pf1bit);
    const int w = Source.Width(), h = Source.Height();
    Dest.SetPixelFormat(pfDevice);
    Dest.SetSize(w, h);
    TCanvas& dc = Dest.Canvas();
    dc.Brush().SetBitmap(nullptr);
    dc.Brush().SetColor(Source.TransparentColor());
    dc.FillRect(plat::Rect(0, 0, w, h));
    dc.SetTextColor(clBlack);
    dc.SetBkColor(clWhite);
    constexpr uint32_t kBrushThroughSource = 0x00E20746;
    dc.Brush().SetColor(clBtnHighlight);
    dc.SetTextColor(clBlack);
    dc.SetBkColor(clWhite);
    dc.BitBlt(X + 1, Y + 1, w, h, &mono.Canvas(), 0, 0, kBrushThroughSource);
    dc.Brush().SetColor(clBtnShadow);
    dc.SetTextColor(clBlack);
    dc.SetBkColor(clWhite);
    dc.BitBlt(X, Y, w, h, &mono.Canvas(), 0, 0, kBrushThroughSource);
}

void FillBitmap(TBitmap* Bitmap, const TRect& Rect, TColor Colour)
{
    if (!Bitmap || IsRectEmpty(Rect))
        return;
    Bitmap->SetSize(Rect.Width(), Rect.Height());
    TCanvas& c = Bitmap->Canvas();
    c.Brush().SetBitmap(nullptr);
    c.Brush().SetColor(Colour);
    c.FillRect(plat::Rect(0, 0, Rect.Width(), Rect.Height()));
}

void AlignRect(TKvcAlignment Alignment, const TRect& SizeRect, const TRect& Target, TRect& Result)
{
    const int w = SizeRect.Width(), h = SizeRect.Height();
    const int W = Target.Width(), H = Target.Height();
    const int row = int(Alignment) / 3, col = int(Alignment) % 3;
    const int dy = row == 0 ? 0 : row == 1 ? (H - h) / 2 : H - h;
    const int dx = col == 0 ? 0 : col == 1 ? (W - w) / 2 : W - w;
    Result = Bounds(Target.Left + dx, Target.Top + dy, w, h);
}

} // namespace kvc
