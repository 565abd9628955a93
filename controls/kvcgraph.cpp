#include "controls/kvcgraph.h"

#include "platform/rtl/sysutils.h"

#include <cmath>

namespace kvc {

using namespace plat;

void AssignError(const QObject* Source, const QObject* Target)
{
    const std::string from = Source ? Source->metaObject()->className() : "nil";
    throw plat::EConvertError("Cannot assign a " + from + " to a " + Target->metaObject()->className());
}

// ---------------------------------------------------------------------------------------------
// Bevel

TKvcBevel::TKvcBevel() { CalcExtent(); }

void TKvcBevel::SetStyle(TKvcBevelStyle& field, TKvcBevelStyle& other, TKvcBevelStyle value)
{
    if (field == value)
        return;
    // A shadow is both bevels at once.
    if (value == bvShadow)
        other = bvShadow;
    else if (field == bvShadow)
        other = bvNone;
    field = value;
    Change();
}

void TKvcBevel::SetStandardStyle(TKvcBorderStyle v)
{
    if (v == standardStyle_)
        return;
    standardStyle_ = v;
    if (mode_ == bmStandard)
        Change();
}

void TKvcBevel::CalcExtent()
{
    switch (mode_) {
    case bmCustom:
        if (styleInner_ == bvShadow) {
            extent_ = widthInner_ + borderInnerWidth_;
        } else {
            extent_ = borderWidth_ + borderInnerWidth_;
            for (auto [style, width] : {std::pair{styleOuter_, widthOuter_}, std::pair{styleInner_, widthInner_}}) {
                if (style == bvNone)
                    continue;
                extent_ += width + ((style == bvFrameLowered || style == bvFrameRaised) ? 1 : 0);
            }
        }
        break;
    case bmStandard: extent_ = BorderStyleWidth(standardStyle_) + borderInnerWidth_; break;
    case bmEdge: extent_ = (borderSides_ ? 2 : 0) + borderInnerWidth_; break;
    case bmWindows: extent_ = borderInnerWidth_ + 2; break;
    }
}

void TKvcBevel::Change()
{
    CalcExtent();
    TKvcObject::Change();
}

void TKvcBevel::Assign(const QObject* Source)
{
    if (Source == this)
        return;
    auto* s = qobject_cast<const TKvcBevel*>(Source);
    if (!s)
        AssignError(Source, this);
    styleInner_ = s->styleInner_;
    styleOuter_ = s->styleOuter_;
    widthInner_ = s->widthInner_;
    widthOuter_ = s->widthOuter_;
    borderColor_ = s->borderColor_;
    borderSides_ = s->borderSides_;
    borderWidth_ = s->borderWidth_;
    borderInnerWidth_ = s->borderInnerWidth_;
    edgeStyle_ = s->edgeStyle_;
    lightColor_ = s->lightColor_;
    mode_ = s->mode_;
    shadowColor_ = s->shadowColor_;
    standardStyle_ = s->standardStyle_;
    Change();
}

namespace {

void Frames(TCanvas& Canvas, TRect& R, int N, TColor Colour, bool Transparent)
{
    if (Transparent) {
        R = InflateRect(R, -N, -N);
        return;
    }
    Canvas.Brush().SetBitmap(nullptr);
    Canvas.Brush().SetColor(Colour);
    for (int i = 0; i < N; ++i) {
        Canvas.FrameRect(R);
        R = InflateRect(R, -1, -1);
    }
}

unsigned EdgeKind(TKvcEdgeStyle Style)
{
    static const unsigned kinds[] = {BDR_RAISEDINNER, BDR_RAISEDOUTER, BDR_SUNKENINNER, BDR_SUNKENOUTER,
                                     EDGE_BUMP,       EDGE_ETCHED,     EDGE_RAISED,     EDGE_SUNKEN};
    return kinds[Style];
}

unsigned SideFlags(TKvcFrameSides Sides)
{
    const auto flag = [Sides](TKvcFrameSide side, unsigned bit) { return Sides.testFlag(side) ? bit : 0u; };
    return flag(fsBottom, BF_BOTTOM) | flag(fsLeft, BF_LEFT) | flag(fsRight, BF_RIGHT) | flag(fsTop, BF_TOP);
}

} // namespace

bool DrawBevelStyle(TCanvas& Canvas, TRect& R, TKvcBevelStyle Style, TColor LightColor,
                    TColor ShadowColor, int Width)
{
    if (Width <= 0 || Style == bvNone || Style == bvShadow)
        return false;
    const bool raised = Style == bvRaised || Style == bvFrameRaised;
    TColor tl = raised ? LightColor : ShadowColor, br = raised ? ShadowColor : LightColor;
    if (Style == bvNormal)
        tl = br = clBlack;
    Canvas.Brush().SetBitmap(nullptr);
    if (Style == bvFrameLowered || Style == bvFrameRaised) {
        for (int i = 0; i < Width; ++i) {
            Canvas.Brush().SetColor(br);
            Canvas.FrameRect(plat::Rect(R.Left + i + 1, R.Top + i + 1, R.Right, R.Bottom));
            Canvas.Brush().SetColor(tl);
            Canvas.FrameRect(plat::Rect(R.Left, R.Top, R.Right - i - 1, R.Bottom - i - 1));
        }
        R = InflateRect(R, -(Width + 1), -(Width + 1));
        return true;
    }
    --R.Bottom;
    if (Width == 1) {
        --R.Right;
        Canvas.Pen().SetStyle(psSolid);
        Canvas.Pen().SetWidth(1);
        Canvas.Pen().SetColor(tl);
        Canvas.Polyline({{R.Left, R.Bottom}, {R.Left, R.Top}, {R.Right, R.Top}});
        Canvas.Pen().SetColor(br);
        Canvas.Polyline({{R.Right, R.Top}, {R.Right, R.Bottom}, {R.Left, R.Bottom}});
        R = InflateRect(R, -1, -1);
    } else {
        const int w = Width;
        TRect I = plat::Rect(R.Left + w, R.Top + w, R.Right - w, R.Bottom - w);
        Canvas.Pen().SetStyle(psClear);
        Canvas.Brush().SetStyle(bsSolid);
        Canvas.Brush().SetColor(br);
        Canvas.Polygon({{R.Left, R.Bottom + 1}, {I.Left, I.Bottom}, {I.Right, I.Bottom}, {I.Right, I.Top},
                        {R.Right, R.Top}, {R.Right, R.Bottom + 1}});
        --I.Right;
        Canvas.Brush().SetColor(tl);
        Canvas.Polygon({{R.Left, R.Bottom}, {I.Left, I.Bottom}, {I.Left, I.Top}, {I.Right, I.Top},
                        {R.Right - 1, R.Top}, {R.Left, R.Top}});
        Canvas.Pen().SetStyle(psSolid);
        R = InflateRect(R, -w, -w);
    }
    ++R.Right;
    ++R.Bottom;
    return true;
}

void DrawShadowBevel(TCanvas& Canvas, TRect& R, TColor FrameColor, TColor ShadowColor,
                     TColor CornerColor, int Depth, int Lines, bool Transparent)
{
    const int d = Depth;
    Canvas.Brush().SetBitmap(nullptr);
    Canvas.Brush().SetStyle(bsSolid);
    Canvas.Brush().SetColor(ShadowColor);
    Canvas.FillRect(plat::Rect(R.Right - d, R.Top + d, R.Right, R.Bottom));
    Canvas.FillRect(plat::Rect(R.Left + d, R.Bottom - d, R.Right, R.Bottom));
    if (!Transparent) {
        Canvas.Brush().SetColor(CornerColor);
        Canvas.FillRect(plat::Rect(R.Right - d, R.Top, R.Right, R.Top + d));
        Canvas.FillRect(plat::Rect(R.Left, R.Bottom - d, R.Left + d, R.Bottom));
    }
    R = plat::Rect(R.Left, R.Top, R.Right - d, R.Bottom - d);
    Canvas.Brush().SetColor(FrameColor);
    for (int i = 0; i < Lines; ++i) {
        Canvas.FrameRect(R);
        R = InflateRect(R, -1, -1);
    }
    Canvas.Pen().SetWidth(1);
}

TRect TKvcBevel::PaintBevel(TCanvas& Canvas, const TRect& Rect, bool Transparent)
{
    TRect R = Rect;
    if (extent_ <= 0)
        return R;
    switch (mode_) {
    case bmCustom:
        if (styleOuter_ == bvShadow) {
            DrawShadowBevel(Canvas, R, lightColor_, shadowColor_, borderColor_, widthOuter_, widthInner_, Transparent);
        } else {
            DrawBevelStyle(Canvas, R, styleOuter_, lightColor_, shadowColor_, widthOuter_);
            Frames(Canvas, R, borderWidth_, borderColor_, Transparent);
            DrawBevelStyle(Canvas, R, styleInner_, lightColor_, shadowColor_, widthInner_);
        }
        break;
    case bmStandard: DrawBorderStyle(Canvas, R, standardStyle_, 0); break;
    case bmEdge:
        if (borderSides_) {
            TRect e = R;
            DrawEdge(Canvas, e, EdgeKind(edgeStyle_), SideFlags(borderSides_));
            R = InflateRect(R, -2, -2);
        }
        break;
    case bmWindows: DrawBorderStyle(Canvas, R, lsLoweredExt, 0); break;
    }
    Frames(Canvas, R, borderInnerWidth_, borderColor_, Transparent);
    return R;
}

// ---------------------------------------------------------------------------------------------
// Layouts

void TKvcGlyphTextLayout::CopyLayout(const TKvcGlyphTextLayout& s)
{
    alignment_ = s.alignment_;
    arrange_ = s.arrange_;
    offsetX_ = s.offsetX_;
    offsetY_ = s.offsetY_;
    spacing_ = s.spacing_;
}

void TKvcGlyphTextLayout::Assign(const QObject* Source)
{
    if (Source == this)
        return;
    auto* s = qobject_cast<const TKvcGlyphTextLayout*>(Source);
    if (!s)
        AssignError(Source, this);
    CopyLayout(*s);
    Change();
}

void TKvcButtonLayout::Assign(const QObject* Source)
{
    if (Source == this)
        return;
    auto* s = qobject_cast<const TKvcButtonLayout*>(Source);
    if (!s) {
        TKvcGlyphTextLayout::Assign(Source);
        return;
    }
    BeginUpdate();
    CopyLayout(*s);
    arrow_ = s->arrow_;
    arrowColor_ = s->arrowColor_;
    arrowIndent_ = s->arrowIndent_;
    arrowPosition_ = s->arrowPosition_;
    arrowSize_ = s->arrowSize_;
    EndUpdate(true);
}

// ---------------------------------------------------------------------------------------------
// Gradient

void MakeGradientColors(TColor Start, TColor End, int Count, std::vector<TColor>& List)
{
    if (Count <= 0)
        return;
    const TColor s = ColorToRGB(Start), e = ColorToRGB(End);
    auto channel = [&](int a, int b, int i) { return Count == 1 ? a : a + MulDiv(i, b - a, Count - 1); };
    for (int i = 0; i < Count; ++i)
        List.push_back(RGB(channel(GetRValue(s), GetRValue(e), i), channel(GetGValue(s), GetGValue(e), i),
                           channel(GetBValue(s), GetBValue(e), i)));
}

void TKvcGradient::RebuildColors()
{
    colors_.clear();
    palette_.clear();
    MakeGradientColors(color_, endColor_, colorCount_, colors_);
    if (paletteRealize_)
        palette_ = colors_;
}

void TKvcGradient::SetColor(int v)
{
    if (v == color_)
        return;
    color_ = v;
    Change();
}

void TKvcGradient::Change()
{
    RebuildColors();
    TKvcObject::Change();
}

void TKvcGradient::Assign(const QObject* Source)
{
    if (Source == this)
        return;
    auto* s = qobject_cast<const TKvcGradient*>(Source);
    if (!s)
        AssignError(Source, this);
    BeginUpdate();
    colorCount_ = s->colorCount_;
    color_ = s->color_;
    style_ = s->style_;
    endColor_ = s->endColor_;
    paletteRealize_ = s->paletteRealize_;
    EndUpdate(true);
}

void FillGradient(TCanvas& Canvas, const TRect& Rect, TKvcGradientStyle Style, uint32_t Offset,
                  uint32_t Flags, const std::vector<TColor>& Colors)
{
    if (Colors.empty() || IsRectEmpty(Rect))
        return;
    const int W = Rect.Width(), H = Rect.Height(), N = int(Colors.size());
    const bool offscreen = Flags & 0x0004;
    std::unique_ptr<TBitmap> buffer;
    TCanvas* c = &Canvas;
    if (offscreen) {
        buffer = std::make_unique<TBitmap>(W, H);
        c = &buffer->Canvas();
    }
    const bool clip = (Flags & 0x0001) && !offscreen;
    const bool hadClip = c->HasClipRect();
    const TRect oldClip = c->ClipRect();
    if (clip) {
        const TRect r = ShiftByPackedOffset(Rect, Offset);
        c->SetClipRect(hadClip ? IntersectRect(oldClip, r) : r);
    }
    TRect C;
    switch (Style) {
    case gstHorizontal:
    case gstVertical: C = plat::Rect(0, 0, W, H); break;
    case gstSquare:
    case gstElliptic: C = plat::Rect(W / 2, H / 2, W / 2, H / 2); break;
    case gstTopLeft: C = plat::Rect(0, 0, 1, 1); break;
    case gstTopRight: C = plat::Rect(W, 1, W + 1, 0); break;
    case gstBottomLeft: C = plat::Rect(1, H, 0, H + 1); break;
    case gstBottomRight: C = plat::Rect(W, H, W + 1, H + 1); break;
    }
    if (!offscreen)
        C = OffsetRect(C, Rect.Left, Rect.Top);
    c->Brush().SetBitmap(nullptr);
    c->Brush().SetStyle(bsSolid);
    c->Pen().SetStyle(psClear);
    if (Style == gstHorizontal) {
        for (int i = 0; i < N; ++i) {
            c->Brush().SetColor(Colors[i]);
            c->FillRect(plat::Rect(C.Left + MulDiv(i, W, N), C.Top, C.Left + MulDiv(i + 1, W, N), C.Bottom));
        }
    } else {
        for (int i = N - 1; i >= 0; --i) {
            const int k = i + 1, dx = MulDiv(k, W, N), dy = MulDiv(k, H, N);
            c->Brush().SetColor(Colors[i]);
            switch (Style) {
            case gstVertical:
                c->FillRect(plat::Rect(C.Left, C.Top + MulDiv(i, H, N), C.Right, C.Top + MulDiv(k, H, N)));
                break;
            case gstSquare:
                c->Rectangle(C.Left - dx / 2, C.Top - dy / 2, C.Left + dx / 2 + 2, C.Top + dy / 2 + 2);
                break;
            case gstElliptic: {
                const int ex = int(std::nearbyint(dx / 1.4)), ey = int(std::nearbyint(dy / 1.4));
                c->Ellipse(C.Left - ex, C.Top - ey, C.Left + ex, C.Top + ey);
                break;
            }
            case gstTopLeft: c->Rectangle(C.Left, C.Top, C.Right + dx, C.Bottom + dy); break;
            case gstTopRight: c->Rectangle(C.Left - dx, C.Top + dy, C.Right, C.Bottom); break;
            case gstBottomLeft: c->Rectangle(C.Left + dx, C.Top - dy, C.Right, C.Bottom); break;
            case gstBottomRight: c->Rectangle(C.Left - dx, C.Top - dy, C.Right, C.Bottom); break;
            default: break;
            }
        }
    }
    c->Pen().SetStyle(psSolid);
    if (clip) {
        if (hadClip)
            c->SetClipRect(oldClip);
        else
            c->ClearClipRect();
    }
    if (offscreen)
        Canvas.BitBlt(Rect.Left, Rect.Top, W, H, c, 0, 0, SRCCOPY);
}

// ---------------------------------------------------------------------------------------------
// Captions

void TKvc3DCaption::CopyCaption(const TKvc3DCaption& s)
{
    disabledStyle_ = s.disabledStyle_;
    lightDepth_ = s.lightDepth_;
    shadowDepth_ = s.shadowDepth_;
    lightColor_ = s.lightColor_;
    shadowColor_ = s.shadowColor_;
    style_ = s.style_;
    tracing_ = s.tracing_;
}

void TKvc3DCaption::Assign(const QObject* Source)
{
    if (Source == this)
        return;
    auto* s = qobject_cast<const TKvc3DCaption*>(Source);
    if (!s)
        AssignError(Source, this);
    CopyCaption(*s);
    Change();
}

int TKvc3DCaption::EffectOffset() const
{
    switch (style_) {
    case tdSunken:
    case tdRaised: return lightDepth_;
    case tdSunkenShadow:
    case tdRaisedShadow:
    case tdPColorSunken:
    case tdPColorRaised: return lightDepth_ + shadowDepth_;
    case tdShadow: return shadowDepth_;
    default: return 0;
    }
}

int TKvc3DCaption::EffectHalfDepth() const
{
    switch (style_) {
    case tdSunken:
    case tdRaised: return std::max(0, lightDepth_ / 2 - 1);
    case tdSunkenShadow:
    case tdRaisedShadow:
    case tdPColorSunken:
    case tdPColorRaised: return std::max(0, (lightDepth_ + shadowDepth_) / 2 - 1);
    case tdShadow: return std::max(0, shadowDepth_ / 2 - 1);
    default: return 0;
    }
}

void TKvcFxCaption::SetPosition(int X, int Y)
{
    BeginUpdate();
    SetPosX(X);
    SetPosY(Y);
    EndUpdate(false);
}

void TKvcFxCaption::Assign(const QObject* Source)
{
    if (Source == this)
        return;
    auto* s = qobject_cast<const TKvcFxCaption*>(Source);
    if (!s) {
        TKvc3DCaption::Assign(Source);
        return;
    }
    CopyCaption(*s);
    angle_ = s->angle_;
    posX_ = s->posX_;
    posY_ = s->posY_;
    Change();
}

// ---------------------------------------------------------------------------------------------
// Fills

TKvcShapeFill::TKvcShapeFill()
    : bitmap_(std::make_unique<TBitmap>()), listBitmap_(std::make_unique<TBitmap>()),
      gradient_(std::make_unique<TKvcGradient>())
{
    bitmap_->OnChange = [this](TGraphicsObject&) { SubObjectChanged(this); };
    gradient_->OnChange = [this](QObject*) { SubObjectChanged(this); };
}

TKvcShapeFill::~TKvcShapeFill()
{
    bitmap_->OnChange = nullptr;
    gradient_->OnChange = nullptr;
}

void TKvcShapeFill::SetListBitmap(const TBitmap* v)
{
    if (v)
        listBitmap_->Assign(*v);
    else
        listBitmap_->SetSize(0, 0);
}

void TKvcShapeFill::CopyShape(TKvcShapeFill& s)
{
    bitmap_->Assign(*s.bitmap_);
    listBitmap_->Assign(*s.listBitmap_);
    gradient_->Assign(s.gradient_.get());
}

void TKvcShapeFill::Assign(const QObject* Source)
{
    if (Source == this)
        return;
    auto* s = qobject_cast<TKvcShapeFill*>(const_cast<QObject*>(Source));
    if (!s)
        AssignError(Source, this);
    BeginUpdate();
    CopyShape(*s);
    style_ = s->style_;
    tileMode_ = s->tileMode_;
    EndUpdate(true);
}

TKvcFillObject::TKvcFillObject() : brush_(std::make_unique<plat::TBrush>())
{
    brush_->OnChange = [this](TGraphicsObject&) { SubObjectChanged(this); };
    BeginUpdate();
    SetStyle(sfNone);
    EndUpdate(false);
}

TKvcFillObject::~TKvcFillObject() { brush_->OnChange = nullptr; }

void TKvcFillObject::Assign(const QObject* Source)
{
    if (Source == this)
        return;
    auto* s = qobject_cast<TKvcFillObject*>(const_cast<QObject*>(Source));
    if (!s) {
        TKvcShapeFill::Assign(Source);
        return;
    }
    BeginUpdate();
    brush_->Assign(*s->brush_);
    options_ = s->options_;
    CopyShape(*s);
    SetStyle(s->style_);
    SetTileMode(s->tileMode_);
    EndUpdate(true);
}

void TKvcFillObject::FillBackground(TCanvas& Canvas, const TRect& Rect, TColor BackColor)
{
    if (!(options_ & foFillInner))
        return;
    Canvas.Brush().SetBitmap(nullptr);
    Canvas.Brush().SetStyle(bsSolid);
    Canvas.Brush().SetColor(BackColor);
    Canvas.FillRect(Rect);
}

bool TKvcFillObject::PaintFillClipped(TCanvas& Canvas, const TRect& Rect, uint32_t Offset, TColor BackColor)
{
    if (style_ == sfGradient && (options_ & foGrUseBitmap))
        return PaintFill(Canvas, Rect, BackColor);
    const bool hadClip = Canvas.HasClipRect();
    const TRect oldClip = Canvas.ClipRect();
    const TRect r = ShiftByPackedOffset(Rect, Offset);
    Canvas.SetClipRect(hadClip ? IntersectRect(oldClip, r) : r);
    const bool result = PaintFill(Canvas, Rect, BackColor);
    if (hadClip)
        Canvas.SetClipRect(oldClip);
    else
        Canvas.ClearClipRect();
    return result;
}

bool TKvcFillObject::PaintBitmapFill(TCanvas& Canvas, const TRect& Rect, TBitmap& Bitmap, TColor BackColor)
{
    if (Bitmap.Empty()) {
        FillBackground(Canvas, Rect, BackColor);
        return false;
    }
    uint16_t flags = (options_ & foQuickDraw) ? 0 : dbRealizePalette;
    TRect covered;
    switch (tileMode_) {
    case tmNone: {
        FillBackground(Canvas, Rect, BackColor);
        TRect placed;
        AlignRect(alignment_, plat::Rect(0, 0, Bitmap.Width(), Bitmap.Height()), Rect, placed);
        placed = OffsetRect(placed, offsetX_, offsetY_);
        DrawBitmap(Canvas, placed, &Bitmap, covered, 0, flags);
        break;
    }
    case tmCenter:
        FillBackground(Canvas, Rect, BackColor);
        DrawBitmap(Canvas, Rect, &Bitmap, covered, 0, flags | dbCenter);
        break;
    case tmStretch: DrawBitmap(Canvas, Rect, &Bitmap, covered, 0, flags | dbStretch); break;
    case tmTile: DrawBitmap(Canvas, Rect, &Bitmap, covered, 0, flags | dbTile); break;
    }
    return true;
}

bool TKvcFillObject::PaintFill(TCanvas& Canvas, const TRect& Rect, TColor BackColor)
{
    switch (style_) {
    case sfNone: return false;
    case sfBrushBitmap: {
        std::unique_ptr<TBitmap> pattern;
        if (!bitmap_->Empty()) {
            // Pattern brushes of this platform take any size; the whole bitmap is the pattern.
            Canvas.Brush().SetBitmap(bitmap_.get());
        }
        Canvas.FillRect(Rect);
        Canvas.Brush().SetBitmap(nullptr);
        return true;
    }
    case sfBrush:
        Canvas.Brush().Assign(*brush_);
        Canvas.Pen().SetColor(BackColor);
        if (brush_->Style() != bsSolid)
            Canvas.SetBkColor(BackColor);
        Canvas.FillRect(Rect);
        return true;
    case sfBitmap: return PaintBitmapFill(Canvas, Rect, *bitmap_, BackColor);
    case sfBitmapList: return PaintBitmapFill(Canvas, Rect, *listBitmap_, BackColor);
    case sfGradient: {
        uint32_t flags = (options_ & foGrUseBitmap) ? 0x0004 : 0;
        if (gradient_->PaletteRealize())
            flags |= 0x1000;
        FillGradient(Canvas, Rect, gradient_->Style(), 0, flags, gradient_->Colors());
        return true;
    }
    }
    return false;
}

} // namespace kvc
