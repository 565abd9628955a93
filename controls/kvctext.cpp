#include "controls/kvctext.h"

#include <cmath>
#include <numbers>

namespace kvc {

using namespace plat;

namespace {

struct Copy {
    int Shift;
    TColor Colour;
};

// Restores the canvas state a caption routine changes.
struct CanvasState {
    explicit CanvasState(TCanvas& c)
        : canvas(c), colour(c.Font().Color()), escapement(c.Font().Escapement()),
          extra(c.TextCharacterExtra()), hadClip(c.HasClipRect()), clip(c.ClipRect())
    {
    }
    ~CanvasState()
    {
        canvas.Font().SetColor(colour);
        canvas.Font().SetEscapement(escapement);
        canvas.SetTextCharacterExtra(extra);
        if (hadClip)
            canvas.SetClipRect(clip);
        else
            canvas.ClearClipRect();
    }
    TCanvas& canvas;
    TColor colour;
    int escapement, extra;
    bool hadClip;
    TRect clip;
};

} // namespace

void Draw3DText(TCanvas& Canvas, std::string_view Text, TKvc3DCaption* Caption, const TRect& Rect,
                unsigned Format, unsigned Options, const TRect* ClipRect)
{
    if (Text.empty() || IsRectEmpty(Rect))
        return;
    if (!Caption) {
        TRect r = Rect;
        DrawText(Canvas, Text, r, Format);
        return;
    }
    auto* fx = qobject_cast<TKvcFxCaption*>(Caption);
    const bool rotated = fx && fx->Angle() != 0;
    CanvasState saved(Canvas);
    if (Options & kTextClip) {
        const TRect c = ClipRect ? *ClipRect : Rect;
        Canvas.SetClipRect(saved.hadClip ? IntersectRect(saved.clip, c) : c);
    }
    TKvcThreeDStyle style = Caption->Style();
    TColor M;
    if ((Options & kTextEnabled) || Caption->DisabledStyle() == dsNone) {
        M = (style == tdPColorSunken || style == tdPColorRaised) ? Canvas.Brush().Color() : Canvas.Font().Color();
    } else {
        M = clGrayText;
        if (Caption->DisabledStyle() == ds3d || (Caption->DisabledStyle() == dsAuto && (Options & kTextSunkenDisabled)))
            style = tdSunken;
    }
    TRect W = Rect;
    if (rotated) {
        Canvas.Font().SetEscapement(fx->Angle() * 10);
        W.Left += fx->PosX();
        W.Top += fx->PosY();
    }
    if (Caption->Tracing() != 0)
        Canvas.SetTextCharacterExtra(Caption->Tracing());
    Canvas.Brush().SetStyle(bsClear);
    const int L = Caption->LightDepth(), S = Caption->ShadowDepth();
    const TColor light = Caption->LightColor(), shadow = Caption->ShadowColor();
    int shrink = 0;
    std::vector<Copy> copies;
    switch (style) {
    case tdNone: copies = {{0, M}}; break;
    case tdSunken: shrink = L; copies = {{L, light}, {-L, M}}; break;
    case tdRaised: shrink = L; copies = {{0, light}, {L, M}}; break;
    case tdSunkenShadow:
    case tdPColorSunken: shrink = L + S; copies = {{0, shadow}, {L + S, light}, {-L, M}}; break;
    case tdRaisedShadow:
    case tdPColorRaised: shrink = L + S; copies = {{L + S, shadow}, {-(L + S), light}, {L, M}}; break;
    case tdShadow: shrink = S; copies = {{S, shadow}, {-S, M}}; break;
    }
    W.Right -= shrink;
    for (const Copy& c : copies) {
        Canvas.Font().SetColor(c.Colour);
        if (rotated) {
            W.Left += c.Shift;
            W.Top += c.Shift;
            Canvas.TextOut(W.Left, W.Top, Text);
        } else {
            W = OffsetRect(W, c.Shift, c.Shift);
            TRect r = W;
            DrawText(Canvas, Text, r, Format);
        }
    }
}

void MeasureText(std::string_view Text, TKvc3DCaption* Caption, TRect& Rect, const TFont& Font,
                 bool WordWrap, bool ShowAccel, int Margin, unsigned Format)
{
    TCanvas canvas;
    canvas.SetFont(Font);
    auto* fx = qobject_cast<TKvcFxCaption*>(Caption);
    const int effect = Caption ? Caption->EffectOffset() : 0;
    if (Caption && Caption->Tracing() != 0)
        canvas.SetTextCharacterExtra(Caption->Tracing());
    if (fx && fx->Angle() != 0) {
        const int w = canvas.TextWidth(Text), h = canvas.TextHeight(Text);
        TRect R = plat::Rect(0, 0, w + effect, h + effect);
        RotatedBounds(R, fx->Angle());
        const double a = fx->Angle() * std::numbers::pi / 180.0;
        const int cx = R.Width() / 2, cy = R.Height() / 2, hw = w / 2, hh = h / 2;
        const int k = Caption->EffectHalfDepth();
        fx->SetPosX(int(std::nearbyint(cx - hw * std::cos(a) - hh * std::sin(a))) - k);
        fx->SetPosY(int(std::nearbyint(hw * std::sin(a) + cy - hh * std::cos(a))) - k);
        Rect = OffsetRect(R, Rect.Left, Rect.Top);
    } else {
        if (fx)
            fx->SetPosition(0, 0);
        unsigned format = Format | DT_CALCRECT | DT_EXPANDTABS;
        if (WordWrap)
            format |= DT_WORDBREAK;
        if (!ShowAccel)
            format |= DT_NOPREFIX;
        std::string_view text = Text;
        if (text.empty() || (text == "&" && ShowAccel))
            text = " ";
        DrawText(canvas, text, Rect, format);
        Rect.Right += effect;
        Rect.Bottom += effect;
    }
    Rect.Right += 2 * (Margin + 1);
    Rect.Bottom += 2 * (Margin + 1);
}

void CalcTextRect(TKvcAlignment Alignment, std::string_view Text, TKvc3DCaption* Caption,
                  const TRect& Bounds, const TFont& Font, bool WordWrap, bool ShowAccel,
                  unsigned Format, TRect& Result)
{
    TRect size = plat::Rect(0, 0, Bounds.Width() - 1, 0);
    MeasureText(Text, Caption, size, Font, WordWrap, ShowAccel, 0, Format);
    AlignRect(Alignment, size, Bounds, Result);
}

unsigned AlignmentTextFlags(TKvcAlignment Alignment)
{
    static const unsigned flags[] = {0,           DT_CENTER,   DT_RIGHT,
                                     DT_VCENTER,  DT_VCENTER | DT_CENTER, DT_VCENTER | DT_RIGHT,
                                     DT_BOTTOM,   DT_BOTTOM | DT_CENTER,  DT_BOTTOM | DT_RIGHT};
    return flags[Alignment];
}

void DrawGlyphTextLayout(TCanvas& Canvas, std::string_view Text, TKvc3DCaption* Caption,
                         unsigned Format, unsigned Options, bool TransparentGlyph, bool ShowAccel,
                         bool WordWrap, TKvcGlyphTextLayout* Layout, TColor GlyphTransparentColor,
                         TCanvas* Mask, const TRect& Cell, TCanvas* Image, const TRect& Target)
{
    TKvcGlyphTextLayout defaults;
    TKvcGlyphTextLayout& layout = Layout ? *Layout : defaults;
    const bool hasGlyph = Image && !IsRectEmpty(Cell);
    const bool hasText = !Text.empty();
    const int spacing = (hasGlyph != hasText) ? 0 : layout.Spacing();
    TRect T, G;
    if (hasText) {
        T = plat::Rect(0, 0, Target.Width(), 0);
        MeasureText(Text, Caption, T, Canvas.Font(), WordWrap, ShowAccel, 0, Format);
        T = OffsetRect(T, -T.Left, -T.Top);
    }
    if (hasGlyph)
        G = plat::Rect(0, 0, Cell.Width(), Cell.Height());
    auto* buttonLayout = qobject_cast<TKvcButtonLayout*>(&layout);
    const bool arrow = buttonLayout && buttonLayout->Arrow();
    const int arrowSize = arrow ? buttonLayout->ArrowSize() : 0;
    const int aw = 2 * arrowSize - 1;
    const int indent = arrow ? buttonLayout->ArrowIndent() : 0;
    const TKvcArrowPosition arrowPos = arrow ? buttonLayout->ArrowPosition() : apRightText;
    if (arrow) {
        if (arrowPos == apRightText || arrowPos == apLeftText)
            T.Right += aw + indent;
        else
            G.Right += aw + indent;
    }
    const int tw = T.Width(), th = T.Height(), gw = G.Width(), gh = G.Height();
    const TKvcTextArrange arrange = layout.AlignText2Glyph();
    const bool sideBySide = arrange == taLeft || arrange == taLeftTop || arrange == taRight || arrange == taRightTop;
    int blockW, blockH, dT = 0, dG = 0;
    if (sideBySide) {
        blockH = std::max(th, gh);
        (th < gh ? dT : dG) = (blockH - std::min(th, gh)) / 2;
        blockW = tw + spacing + gw;
    } else {
        blockW = std::max(tw, gw);
        (tw < gw ? dT : dG) = (blockW - std::min(tw, gw)) / 2;
        blockH = th + spacing + gh;
    }
    TPoint tMove, gMove;
    switch (arrange) {
    case taLeft: tMove = {0, dT}; gMove = {tw + spacing, dG}; break;
    case taLeftTop: tMove = {0, dT}; gMove = {tw + spacing, 0}; break;
    case taRight: tMove = {gw + spacing, dT}; gMove = {0, dG}; break;
    case taRightTop: tMove = {gw + spacing, dT}; gMove = {0, 0}; break;
    case taTop: tMove = {dT, 0}; gMove = {dG, th + spacing}; break;
    case taTopLeft: tMove = {dT, 0}; gMove = {0, th + spacing}; break;
    case taBottom: tMove = {dT, gh + spacing}; gMove = {dG, 0}; break;
    case taBottomLeft: tMove = {dT, gh + spacing}; gMove = {0, 0}; break;
    }
    T = OffsetRect(T, tMove.X, tMove.Y);
    G = OffsetRect(G, gMove.X, gMove.Y);
    TRect block;
    AlignRect(layout.Alignment(), plat::Rect(0, 0, blockW, blockH), Target, block);
    T = OffsetRect(T, block.Left + 1, block.Top + 1);
    G = OffsetRect(G, block.Left, block.Top);
    if (arrow && arrowPos == apLeftText)
        T = OffsetRect(T, indent + aw, 0);
    T = OffsetRect(T, layout.OffsetX(), layout.OffsetY());
    G = OffsetRect(G, layout.OffsetX(), layout.OffsetY());
    if (hasText) {
        Canvas.Brush().SetStyle(bsClear);
        unsigned format = Format | DT_EXPANDTABS | DT_WORDBREAK;
        if (WordWrap)
            format |= AlignmentTextFlags(layout.Alignment());
        if (!ShowAccel)
            format |= DT_NOPREFIX;
        Draw3DText(Canvas, Text, Caption, T, format, Options, nullptr);
    }
    const bool enabled = Options & kTextEnabled;
    if (arrow && (arrowPos == apRightText || arrowPos == apLeftText)) {
        const int y = T.Top + T.Height() / 2 - arrowSize / 2;
        const int x = arrowPos == apLeftText ? T.Left - (indent + aw)
                      : WordWrap            ? T.Right - (arrowSize + 1)
                                            : T.Right - aw - 1;
        DrawArrow(Canvas, x, y, arrowSize, buttonLayout->ArrowColor(), true, enabled);
    }
    if (arrow && arrowPos == apLeftGlyph)
        G = OffsetRect(G, indent + aw, 0);
    if (hasGlyph) {
        uint16_t flags = 0;
        if (TransparentGlyph)
            flags = Mask ? dbMasked : dbTransparent;
        TRect covered;
        DrawBitmapExt(Canvas, Bounds(G.Left, G.Top, Cell.Width(), Cell.Height()), Image, Cell, flags,
                      GlyphTransparentColor, Mask, nullptr, covered);
    }
    if (arrow && (arrowPos == apRightGlyph || arrowPos == apLeftGlyph)) {
        const int y = G.Top + G.Height() / 2 - arrowSize / 2;
        const int x = arrowPos == apRightGlyph ? G.Right - aw : G.Left - (indent + aw);
        DrawArrow(Canvas, x, y, arrowSize, buttonLayout->ArrowColor(), true, enabled);
    }
}

bool IsTrueTypeFont(TCanvas& Canvas) { return Canvas.TextMetrics().TrueType; }

} // namespace kvc
