#include "platform/graphics/edges.h"

namespace plat {

namespace {

struct EdgeColors {
    TColor topLeft;
    TColor bottomRight;
};

EdgeColors OuterColors(unsigned edge, unsigned flags)
{
    if (flags & BF_MONO) return {clWindowFrame, clWindowFrame};
    if (flags & BF_FLAT) return {clBtnShadow, clBtnShadow};
    const bool soft = flags & BF_SOFT;
    if (edge & BDR_RAISEDOUTER) return {soft ? clBtnHighlight : cl3DLight, cl3DDkShadow};
    return {soft ? cl3DDkShadow : clBtnShadow, clBtnHighlight};
}

EdgeColors InnerColors(unsigned edge, unsigned flags)
{
    if (flags & BF_MONO) return {clWindow, clWindow};
    if (flags & BF_FLAT) return {clBtnFace, clBtnFace};
    const bool soft = flags & BF_SOFT;
    if (edge & BDR_RAISEDINNER) return {soft ? cl3DLight : clBtnHighlight, clBtnShadow};
    return {soft ? clBtnShadow : cl3DDkShadow, cl3DLight};
}

void FillSpan(QPainter& p, int left, int top, int right, int bottom, TColor c)
{
    if (right > left && bottom > top) p.fillRect(QRect(left, top, right - left, bottom - top), ToQColor(c));
}

// One line of the edge on the flagged sides of r.
void DrawEdgeLine(QPainter& p, const TRect& r, unsigned flags, EdgeColors colors)
{
    // The bottom and right lines, when drawn, own the corners they share with the others.
    const int leftEnd = flags & BF_BOTTOM ? r.Bottom - 1 : r.Bottom;
    const int topEnd = flags & BF_RIGHT ? r.Right - 1 : r.Right;
    if (flags & BF_LEFT) FillSpan(p, r.Left, r.Top, r.Left + 1, leftEnd, colors.topLeft);
    if (flags & BF_TOP) FillSpan(p, r.Left, r.Top, topEnd, r.Top + 1, colors.topLeft);
    if (flags & BF_RIGHT) FillSpan(p, r.Right - 1, r.Top, r.Right, r.Bottom, colors.bottomRight);
    if (flags & BF_BOTTOM) FillSpan(p, r.Left, r.Bottom - 1, r.Right, r.Bottom, colors.bottomRight);
}

TRect Shrink(TRect r, unsigned flags)
{
    if (flags & BF_LEFT) ++r.Left;
    if (flags & BF_TOP) ++r.Top;
    if (flags & BF_RIGHT) --r.Right;
    if (flags & BF_BOTTOM) --r.Bottom;
    return r;
}

} // namespace

bool DrawEdge(TCanvas& canvas, TRect& rect, unsigned edge, unsigned flags)
{
    const bool outer = edge & BDR_OUTER, inner = edge & BDR_INNER;
    TRect r = rect;
    canvas.Paint([&](QPainter& p) {
        if (outer) {
            DrawEdgeLine(p, r, flags, OuterColors(edge, flags));
            r = Shrink(r, flags);
        }
        if (inner) {
            DrawEdgeLine(p, r, flags, InnerColors(edge, flags));
            r = Shrink(r, flags);
        }
        if (flags & BF_MIDDLE)
            FillSpan(p, r.Left, r.Top, r.Right, r.Bottom, flags & (BF_FLAT | BF_MONO) ? clWindow : clBtnFace);
    });
    if (flags & BF_ADJUST) {
        r = rect;
        if (outer) r = Shrink(r, flags);
        if (inner) r = Shrink(r, flags);
        rect = r;
    }
    return true;
}

void DrawFocusRect(TCanvas& canvas, const TRect& rect)
{
    if (IsRectEmpty(rect)) return;
    std::vector<QPoint> points;
    auto add = [&points](int x, int y) {
        if (((x + y) & 1) == 0) points.emplace_back(x, y);
    };
    for (int x = rect.Left; x < rect.Right; ++x) {
        add(x, rect.Top);
        if (rect.Bottom - 1 > rect.Top) add(x, rect.Bottom - 1);
    }
    for (int y = rect.Top + 1; y < rect.Bottom - 1; ++y) {
        add(rect.Left, y);
        if (rect.Right - 1 > rect.Left) add(rect.Right - 1, y);
    }
    canvas.PlotPixels(points, clWhite, R2_NOT);
}

} // namespace plat
