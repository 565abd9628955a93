#pragma once
// The graphic property objects a control owns and publishes: bevels, glyph-and-text layouts,
// gradients, caption effects and area fills. A setter stores a changed value and calls Change;
// Change fires OnChange unless an update bracket is open. The owner points OnChange at its own
// repaint handler. Sub-objects (bitmaps, brush, gradient) report to SubObjectChanged.
#include "controls/kvcclasses.h"
#include "controls/kvcdraw.h"
#include "controls/kvcenums.h"
#include "platform/graphics/bitmap.h"

#include <memory>
#include <vector>

namespace kvc {

// Raises plat::EConvertError "Cannot assign a <source> to a <target>".
[[noreturn]] void AssignError(const QObject* Source, const QObject* Target);

class TKvcBevel : public TKvcObject {
    Q_OBJECT
    Q_PROPERTY(kvc::kvcgfx::TKvcBevelStyle StyleInner READ StyleInner WRITE SetStyleInner)
    Q_PROPERTY(kvc::kvcgfx::TKvcBevelStyle StyleOuter READ StyleOuter WRITE SetStyleOuter)
    Q_PROPERTY(int WidthInner READ WidthInner WRITE SetWidthInner)
    Q_PROPERTY(int WidthOuter READ WidthOuter WRITE SetWidthOuter)
    Q_PROPERTY(int BorderColor READ BorderColor WRITE SetBorderColor)
    Q_PROPERTY(kvc::kvcgfx::TKvcFrameSides BorderSides READ BorderSides WRITE SetBorderSides)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(int BorderInnerWidth READ BorderInnerWidth WRITE SetBorderInnerWidth)
    Q_PROPERTY(kvc::kvcgfx::TKvcEdgeStyle EdgeStyle READ EdgeStyle WRITE SetEdgeStyle)
    Q_PROPERTY(int LightColor READ LightColor WRITE SetLightColor)
    Q_PROPERTY(kvc::kvcgfx::TKvcBevelMode Mode READ Mode WRITE SetMode)
    Q_PROPERTY(int ShadowColor READ ShadowColor WRITE SetShadowColor)
    Q_PROPERTY(kvc::kvcgfx::TKvcBorderStyle StandardStyle READ StandardStyle WRITE SetStandardStyle)
    Q_CLASSINFO("Default.StyleInner", "bvNone")
    Q_CLASSINFO("Default.StyleOuter", "bvNone")
    Q_CLASSINFO("Default.WidthInner", "1")
    Q_CLASSINFO("Default.WidthOuter", "1")
    Q_CLASSINFO("Default.BorderWidth", "0")
    Q_CLASSINFO("Default.BorderInnerWidth", "0")
    Q_CLASSINFO("Default.EdgeStyle", "etEtched")

public:
    TKvcBevel();

    TKvcBevelStyle StyleInner() const { return styleInner_; }
    void SetStyleInner(TKvcBevelStyle v) { SetStyle(styleInner_, styleOuter_, v); }
    TKvcBevelStyle StyleOuter() const { return styleOuter_; }
    void SetStyleOuter(TKvcBevelStyle v) { SetStyle(styleOuter_, styleInner_, v); }
    int WidthInner() const { return widthInner_; }
    void SetWidthInner(int v) { Set(widthInner_, v); }
    int WidthOuter() const { return widthOuter_; }
    void SetWidthOuter(int v) { Set(widthOuter_, v); }
    int BorderColor() const { return borderColor_; }
    void SetBorderColor(int v) { Set(borderColor_, v); }
    TKvcFrameSides BorderSides() const { return borderSides_; }
    void SetBorderSides(TKvcFrameSides v) { Set(borderSides_, v); }
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int v) { Set(borderWidth_, v); }
    int BorderInnerWidth() const { return borderInnerWidth_; }
    void SetBorderInnerWidth(int v) { Set(borderInnerWidth_, v); }
    TKvcEdgeStyle EdgeStyle() const { return edgeStyle_; }
    void SetEdgeStyle(TKvcEdgeStyle v) { Set(edgeStyle_, v); }
    int LightColor() const { return lightColor_; }
    void SetLightColor(int v) { Set(lightColor_, v); }
    TKvcBevelMode Mode() const { return mode_; }
    void SetMode(TKvcBevelMode v) { Set(mode_, v); }
    int ShadowColor() const { return shadowColor_; }
    void SetShadowColor(int v) { Set(shadowColor_, v); }
    TKvcBorderStyle StandardStyle() const { return standardStyle_; }
    void SetStandardStyle(TKvcBorderStyle v);

    // Pixels the bevel takes on every side.
    int Extent() const { return extent_; }
    void Assign(const QObject* Source);
    void Change() override;
    // Paints the bevel and returns the rectangle inside it. Transparent: the border frames and
    // shadow corners are left out (the rectangle still shrinks by them).
    TRect PaintBevel(TCanvas& Canvas, const TRect& Rect, bool Transparent);

private:
    void SetStyle(TKvcBevelStyle& field, TKvcBevelStyle& other, TKvcBevelStyle value);
    void CalcExtent();

    TKvcBevelStyle styleInner_ = bvNone, styleOuter_ = bvNone;
    int widthInner_ = 1, widthOuter_ = 1;
    int borderColor_ = plat::clBtnFace;
    TKvcFrameSides borderSides_ = fsBottom | fsLeft | fsRight | fsTop;
    int borderWidth_ = 0, borderInnerWidth_ = 0;
    TKvcEdgeStyle edgeStyle_ = etEtched;
    int lightColor_ = plat::clBtnHighlight;
    TKvcBevelMode mode_ = bmCustom;
    int shadowColor_ = plat::clBtnShadow;
    TKvcBorderStyle standardStyle_ = lsSingleLowered;
    int extent_ = 0;
};

// Draws one bevel of the style (nothing for width 0, bvNone and bvShadow) and shrinks R by it.
bool DrawBevelStyle(TCanvas& Canvas, TRect& R, TKvcBevelStyle Style, TColor LightColor,
                    TColor ShadowColor, int Width);
// A drop shadow of depth d at the right and bottom, then n frame lines.
void DrawShadowBevel(TCanvas& Canvas, TRect& R, TColor FrameColor, TColor ShadowColor,
                     TColor CornerColor, int Depth, int Lines, bool Transparent);

class TKvcGlyphTextLayout : public TKvcObject {
    Q_OBJECT
    Q_PROPERTY(kvc::kvcgfx::TKvcAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(kvc::kvcgfx::TKvcTextArrange AlignText2Glyph READ AlignText2Glyph WRITE SetAlignText2Glyph)
    Q_PROPERTY(int OffsetX READ OffsetX WRITE SetOffsetX)
    Q_PROPERTY(int OffsetY READ OffsetY WRITE SetOffsetY)
    Q_PROPERTY(int Spacing READ Spacing WRITE SetSpacing)
    Q_CLASSINFO("Default.Alignment", "agTopLeft")
    Q_CLASSINFO("Default.AlignText2Glyph", "taRight")
    Q_CLASSINFO("Default.OffsetX", "0")
    Q_CLASSINFO("Default.OffsetY", "0")
    Q_CLASSINFO("Default.Spacing", "2")

public:
    TKvcAlignment Alignment() const { return alignment_; }
    void SetAlignment(TKvcAlignment v) { Set(alignment_, v); }
    TKvcTextArrange AlignText2Glyph() const { return arrange_; }
    void SetAlignText2Glyph(TKvcTextArrange v) { Set(arrange_, v); }
    int OffsetX() const { return offsetX_; }
    void SetOffsetX(int v) { Set(offsetX_, v); }
    int OffsetY() const { return offsetY_; }
    void SetOffsetY(int v) { Set(offsetY_, v); }
    int Spacing() const { return spacing_; }
    void SetSpacing(int v) { Set(spacing_, v); }
    virtual void Assign(const QObject* Source);

protected:
    void CopyLayout(const TKvcGlyphTextLayout& s);

    TKvcAlignment alignment_ = agTopLeft;
    TKvcTextArrange arrange_ = taRight;
    int offsetX_ = 0, offsetY_ = 0, spacing_ = 2;
};

class TKvcButtonLayout : public TKvcGlyphTextLayout {
    Q_OBJECT
    Q_PROPERTY(kvc::kvcgfx::TKvcAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool Arrow READ Arrow WRITE SetArrow)
    Q_PROPERTY(int ArrowColor READ ArrowColor WRITE SetArrowColor)
    Q_PROPERTY(int ArrowIndent READ ArrowIndent WRITE SetArrowIndent)
    Q_PROPERTY(kvc::kvcgfx::TKvcArrowPosition ArrowPosition READ ArrowPosition WRITE SetArrowPosition)
    Q_PROPERTY(int ArrowSize READ ArrowSize WRITE SetArrowSize)
    Q_CLASSINFO("Default.Alignment", "agCenter")
    Q_CLASSINFO("Default.Arrow", "false")
    Q_CLASSINFO("Default.ArrowColor", "0")
    Q_CLASSINFO("Default.ArrowIndent", "3")
    Q_CLASSINFO("Default.ArrowPosition", "apRightText")
    Q_CLASSINFO("Default.ArrowSize", "3")

public:
    TKvcButtonLayout() { alignment_ = agCenter; }

    bool Arrow() const { return arrow_; }
    void SetArrow(bool v) { Set(arrow_, v); }
    int ArrowColor() const { return arrowColor_; }
    void SetArrowColor(int v) { Set(arrowColor_, v); }
    int ArrowIndent() const { return arrowIndent_; }
    void SetArrowIndent(int v) { Set(arrowIndent_, v); }
    TKvcArrowPosition ArrowPosition() const { return arrowPosition_; }
    void SetArrowPosition(TKvcArrowPosition v) { Set(arrowPosition_, v); }
    int ArrowSize() const { return arrowSize_; }
    void SetArrowSize(int v) { Set(arrowSize_, v); }
    void Assign(const QObject* Source) override;

private:
    bool arrow_ = false;
    int arrowColor_ = 0, arrowIndent_ = 3;
    TKvcArrowPosition arrowPosition_ = apRightText;
    int arrowSize_ = 3;
};

class TKvcGradient : public TKvcObject {
    Q_OBJECT
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(int ColorCount READ ColorCount WRITE SetColorCount)
    Q_PROPERTY(kvc::kvcgfx::TKvcGradientStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(int EndColor READ EndColor WRITE SetEndColor)
    Q_PROPERTY(bool PaletteRealize READ PaletteRealize WRITE SetPaletteRealize)
    Q_CLASSINFO("Default.Color", "16711680")
    Q_CLASSINFO("Default.ColorCount", "16")
    Q_CLASSINFO("Default.Style", "gstVertical")
    Q_CLASSINFO("Default.EndColor", "0")
    Q_CLASSINFO("Default.PaletteRealize", "false")

public:
    TKvcGradient() { RebuildColors(); }

    int Color() const { return color_; }
    void SetColor(int v);
    int ColorCount() const { return colorCount_; }
    void SetColorCount(int v) { Set(colorCount_, v); }
    TKvcGradientStyle Style() const { return style_; }
    void SetStyle(TKvcGradientStyle v) { Set(style_, v); }
    int EndColor() const { return endColor_; }
    void SetEndColor(int v) { Set(endColor_, v); }
    bool PaletteRealize() const { return paletteRealize_; }
    void SetPaletteRealize(bool v) { Set(paletteRealize_, v); }

    // The ColorCount steps from Color to EndColor (RGB values).
    const std::vector<TColor>& Colors() const { return colors_; }
    // The logical palette of the steps while PaletteRealize is set (empty otherwise).
    const std::vector<TColor>& Palette() const { return palette_; }
    void Assign(const QObject* Source);
    void Change() override;

private:
    void RebuildColors();

    int color_ = 0xFF0000, colorCount_ = 16;
    TKvcGradientStyle style_ = gstVertical;
    int endColor_ = 0;
    bool paletteRealize_ = false;
    std::vector<TColor> colors_, palette_;
};

// Count steps from Start to End, each channel Start + MulDiv(i, End - Start, Count - 1).
void MakeGradientColors(TColor Start, TColor End, int Count, std::vector<TColor>& List);
// Flags: 0x0001 clip to the rectangle (shifted by Offset), 0x0004 draw off-screen first,
// 0x1000 use the palette (no effect on this platform).
void FillGradient(TCanvas& Canvas, const TRect& Rect, TKvcGradientStyle Style, uint32_t Offset,
                  uint32_t Flags, const std::vector<TColor>& Colors);

class TKvc3DCaption : public TKvcObject {
    Q_OBJECT
    Q_PROPERTY(kvc::kvcgfx::TKvcDisabledStyle DisabledStyle READ DisabledStyle WRITE SetDisabledStyle)
    Q_PROPERTY(int LightDepth READ LightDepth WRITE SetLightDepth)
    Q_PROPERTY(int ShadowDepth READ ShadowDepth WRITE SetShadowDepth)
    Q_PROPERTY(int LightColor READ LightColor WRITE SetLightColor)
    Q_PROPERTY(int ShadowColor READ ShadowColor WRITE SetShadowColor)
    Q_PROPERTY(kvc::kvcgfx::TKvcThreeDStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(int Tracing READ Tracing WRITE SetTracing)
    Q_CLASSINFO("Default.DisabledStyle", "dsAuto")
    Q_CLASSINFO("Default.LightDepth", "1")
    Q_CLASSINFO("Default.ShadowDepth", "1")
    Q_CLASSINFO("Default.Style", "tdNone")
    Q_CLASSINFO("Default.Tracing", "0")

public:
    TKvcDisabledStyle DisabledStyle() const { return disabledStyle_; }
    void SetDisabledStyle(TKvcDisabledStyle v) { Set(disabledStyle_, v); }
    int LightDepth() const { return lightDepth_; }
    void SetLightDepth(int v) { Set(lightDepth_, uint8_t(v)); }
    int ShadowDepth() const { return shadowDepth_; }
    void SetShadowDepth(int v) { Set(shadowDepth_, uint8_t(v)); }
    int LightColor() const { return lightColor_; }
    void SetLightColor(int v) { Set(lightColor_, v); }
    int ShadowColor() const { return shadowColor_; }
    void SetShadowColor(int v) { Set(shadowColor_, v); }
    TKvcThreeDStyle Style() const { return style_; }
    void SetStyle(TKvcThreeDStyle v) { Set(style_, v); }
    int Tracing() const { return tracing_; }
    void SetTracing(int v) { Set(tracing_, v); }
    virtual void Assign(const QObject* Source);

    // Pixels the effect adds at the right and bottom, and its half-depth (at least 0).
    int EffectOffset() const;
    int EffectHalfDepth() const;

protected:
    void CopyCaption(const TKvc3DCaption& s);

private:
    TKvcDisabledStyle disabledStyle_ = dsAuto;
    uint8_t lightDepth_ = 1, shadowDepth_ = 1;
    int lightColor_ = plat::clBtnHighlight, shadowColor_ = plat::clBtnShadow;
    TKvcThreeDStyle style_ = tdNone;
    int tracing_ = 0;
};

class TKvcFxCaption : public TKvc3DCaption {
    Q_OBJECT
    Q_PROPERTY(int Angle READ Angle WRITE SetAngle)
    Q_PROPERTY(int PosX READ PosX WRITE SetPosX)
    Q_PROPERTY(int PosY READ PosY WRITE SetPosY)
    Q_CLASSINFO("Default.Angle", "0")
    Q_CLASSINFO("Default.PosX", "0")
    Q_CLASSINFO("Default.PosY", "0")

public:
    int Angle() const { return angle_; }
    void SetAngle(int v) { Set(angle_, v == 360 ? 0 : v); }
    int PosX() const { return posX_; }
    void SetPosX(int v) { Set(posX_, int(int16_t(v))); }
    int PosY() const { return posY_; }
    void SetPosY(int v) { Set(posY_, int(int16_t(v))); }
    // Sets both without notification.
    void SetPosition(int X, int Y);
    void Assign(const QObject* Source) override;

private:
    int angle_ = 0, posX_ = 0, posY_ = 0;
};

class TKvcShapeFill : public TKvcObject {
    Q_OBJECT
    Q_PROPERTY(kvc::kvcgfx::TKvcFillStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(kvc::kvcgfx::TKvcTileMode TileMode READ TileMode WRITE SetTileMode)
    Q_CLASSINFO("Default.TileMode", "tmTile")

public:
    TKvcShapeFill();
    ~TKvcShapeFill() override;

    TBitmap& Bitmap() { return *bitmap_; }
    void SetBitmap(const TBitmap& v) { bitmap_->Assign(v); }
    TKvcFillStyle Style() const { return style_; }
    void SetStyle(TKvcFillStyle v) { Set(style_, v); }
    TKvcGradient& Gradient() { return *gradient_; }
    void SetGradient(const TKvcGradient& v) { gradient_->Assign(&v); }
    TKvcTileMode TileMode() const { return tileMode_; }
    void SetTileMode(TKvcTileMode v) { Set(tileMode_, v); }
    // Filled by the owning control from its image list; no change notification.
    TBitmap& ListBitmap() { return *listBitmap_; }
    void SetListBitmap(const TBitmap* v);
    virtual void Assign(const QObject* Source);

protected:
    void CopyShape(TKvcShapeFill& s);

    std::unique_ptr<TBitmap> bitmap_, listBitmap_;
    std::unique_ptr<TKvcGradient> gradient_;
    TKvcFillStyle style_ = sfBrush;
    TKvcTileMode tileMode_ = tmTile;
};

class TKvcFillObject : public TKvcShapeFill {
    Q_OBJECT
    Q_PROPERTY(kvc::kvcgfx::TKvcAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(int OffsetX READ OffsetX WRITE SetOffsetX)
    Q_PROPERTY(int OffsetY READ OffsetY WRITE SetOffsetY)
    Q_PROPERTY(kvc::kvcgfx::TKvcFillOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(kvc::kvcgfx::TKvcFillStyle Style READ Style WRITE SetStyle)
    Q_CLASSINFO("Default.Alignment", "agTopLeft")
    Q_CLASSINFO("Default.OffsetX", "0")
    Q_CLASSINFO("Default.OffsetY", "0")

public:
    TKvcFillObject();
    ~TKvcFillObject() override;

    TKvcAlignment Alignment() const { return alignment_; }
    void SetAlignment(TKvcAlignment v) { SetPlacement(alignment_, v); }
    plat::TBrush& Brush() { return *brush_; }
    void SetBrush(const plat::TBrush& v) { brush_->Assign(v); }
    int OffsetX() const { return offsetX_; }
    void SetOffsetX(int v) { SetPlacement(offsetX_, v); }
    int OffsetY() const { return offsetY_; }
    void SetOffsetY(int v) { SetPlacement(offsetY_, v); }
    TKvcFillOptions Options() const { return options_; }
    void SetOptions(TKvcFillOptions v) { Set(options_, v); }
    void Assign(const QObject* Source) override;

    // Fills Rect clipped to it (moved by Offset when not 0); BackColor is the owner's colour.
    bool PaintFillClipped(TCanvas& Canvas, const TRect& Rect, uint32_t Offset, TColor BackColor);
    bool PaintFill(TCanvas& Canvas, const TRect& Rect, TColor BackColor);

private:
    // Alignment and offsets matter only for an unscaled, untiled bitmap fill.
    template <class T>
    void SetPlacement(T& field, T value)
    {
        if (Store(field, value) && (style_ == sfBitmap || style_ == sfBitmapList) &&
            tileMode_ == tmNone)
            Change();
    }
    bool PaintBitmapFill(TCanvas& Canvas, const TRect& Rect, TBitmap& Bitmap, TColor BackColor);
    void FillBackground(TCanvas& Canvas, const TRect& Rect, TColor BackColor);

    TKvcAlignment alignment_ = agTopLeft;
    std::unique_ptr<plat::TBrush> brush_;
    int offsetX_ = 0, offsetY_ = 0;
    TKvcFillOptions options_ = foFillInner | foGrUseBitmap;
};

} // namespace kvc
