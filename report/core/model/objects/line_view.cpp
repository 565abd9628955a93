#include "report/core/model/objects/line_view.h"

#include <cmath>

#include "platform/graphics/canvas.h"
#include "platform/rtl/sysutils.h"
#include "report/core/resources/frx_res.h"

namespace report {

TfrxCustomLineView::TfrxCustomLineView(plat::TComponent* owner) : TfrxStretcheable(owner)
{
    SetStyleFlags(StyleFlags() & ~TfrxStyleFlags(sfDiffFromDefault));
}

TfrxCustomLineView* TfrxCustomLineView::DesignCreate(plat::TComponent* owner, int kind)
{
    auto* line = new TfrxLineView(owner);
    line->Diagonal = kind >= 1;
    line->ArrowEnd = kind == 2 || kind == 4;
    line->ArrowStart = kind == 3 || kind == 4;
    return line;
}

std::string TfrxCustomLineView::GetTypeDescription() const { return frxGetResources().Get("obLine"); }

void TfrxCustomLineView::DrawOnCanvas(plat::TCanvas& canvas, double scaleX, double scaleY, double offsetX,
                                      double offsetY)
{
    if (!Diagonal) {
        if (Width() <= Height()) {
            SetWidth(0);
            Frame()->SetTyp(TfrxFrameStyles::ftLeft);
        } else {
            SetHeight(0);
            Frame()->SetTyp(TfrxFrameStyles::ftTop);
        }
    }
    BeginDraw(&canvas, scaleX, scaleY, offsetX, offsetY);
    if (Diagonal)
        DrawDiagonalLine();
    else
        PaintFrame();
    DrawArrows();
}

void TfrxCustomLineView::DrawDiagonalLine()
{
    if (FrameLook().Color() == clTransparent || FrameLook().Width() == 0) return;
    plat::TCanvas& canvas = *DrawCanvas;
    if (Color() == clTransparent)
        canvas.Brush().SetStyle(plat::bsClear);
    else
        canvas.Brush().SetColor(Color());
    plat::TPen& pen = canvas.Pen();
    pen.SetColor(FrameLook().Color());
    pen.SetWidth(1);
    switch (FrameLook().Style()) {
    case TfrxFrameStyles::fsDash: pen.SetStyle(plat::psDash); break;
    case TfrxFrameStyles::fsDot: pen.SetStyle(plat::psDot); break;
    case TfrxFrameStyles::fsDashDot: pen.SetStyle(plat::psDashDot); break;
    case TfrxFrameStyles::fsDashDotDot: pen.SetStyle(plat::psDashDotDot); break;
    default: pen.SetStyle(plat::psSolid); break;
    }
    DrawThickLine(canvas, DrawX, DrawY, DrawX1, DrawY1, DrawFrameWidth);
}

void TfrxCustomLineView::DrawArrows()
{
    if (ArrowStart) DrawArrow(DrawX, DrawY, DrawX1, DrawY1);
    if (ArrowEnd) DrawArrow(DrawX1, DrawY1, DrawX, DrawY);
}

TfrxCustomLineView::TArrow TfrxCustomLineView::ArrowPoints(int x1, int y1, int x2, int y2) const
{
    const double w = DrawScaleX * ArrowWidth;
    const double l = DrawScaleX * ArrowLength;
    double xb, yb;
    TArrow a{double(x1), double(y1), 0, 0, 0, 0};
    if (std::abs(x1 - x2) > 8) {
        const double k = double(y1 - y2) / (x1 - x2);
        const double t = double(x1 * y2 - y1 * x2) / (x1 - x2);
        const double qa = 1 + k * k;
        const double qb = 2 * (k * (t - y1) - x1);
        const double qc = double(x1) * x1 + (t - y1) * (t - y1) - l * l;
        const double d = std::sqrt(std::max(0.0, qb * qb - 4 * qa * qc));
        xb = (-qb + d) / (2 * qa);
        if ((xb > x1 && xb > x2) || (xb < x1 && xb < x2)) xb = (-qb - d) / (2 * qa);
        yb = t + k * xb;
        if (y1 != y2) {
            const double q = std::atan(k);
            a.W1X = xb + w * std::sin(q);
            a.W1Y = yb - w * std::cos(q);
            a.W2X = xb - w * std::sin(q);
            a.W2Y = yb + w * std::cos(q);
        } else {
            a.W1X = a.W2X = xb;
            a.W1Y = yb - w;
            a.W2Y = yb + w;
        }
    } else {
        xb = x1;
        yb = y1 - l;
        if ((yb > y1 && yb > y2) || (yb < y1 && yb < y2)) yb = y1 + l;
        a.W1X = xb - w;
        a.W1Y = yb;
        a.W2X = xb + w;
        a.W2Y = yb;
    }
    return a;
}

void TfrxCustomLineView::DrawArrow(int x1, int y1, int x2, int y2)
{
    plat::TCanvas& canvas = *DrawCanvas;
    const TArrow a = ArrowPoints(x1, y1, x2, y2);
    const plat::TPoint tip{plat::RoundInt(a.TipX), plat::RoundInt(a.TipY)};
    const plat::TPoint w1{plat::RoundInt(a.W1X), plat::RoundInt(a.W1Y)};
    const plat::TPoint w2{plat::RoundInt(a.W2X), plat::RoundInt(a.W2Y)};
    canvas.Pen().SetStyle(plat::psSolid);
    canvas.Pen().SetColor(FrameLook().Color());
    if (ArrowSolid) {
        canvas.Pen().SetWidth(1);
        canvas.Brush().SetColor(FrameLook().Color());
        canvas.Polygon({tip, w1, w2, tip});
    } else {
        canvas.Pen().SetWidth(plat::RoundInt(FrameLook().Width() * DrawScaleX));
        canvas.Polyline({w1, tip, w2});
    }
}

} // namespace report
