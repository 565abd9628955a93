#include "report/core/model/views/shape_view.h"

#include "platform/graphics/canvas.h"
#include "platform/rtl/sysutils.h"
#include "report/core/resources/frx_res.h"

namespace report {

namespace {

// A rectangle with rounded corners of diameter d in the canvas's pen and brush (right and bottom
// edges excluded, as rectangles are).
void DrawRoundRect(plat::TCanvas& canvas, const plat::TRect& r, int d)
{
    const plat::TPen& pen = canvas.Pen();
    const plat::TBrush& brush = canvas.Brush();
    canvas.Paint([&](QPainter& p) {
        const int w = pen.Style() == plat::psClear ? 0 : std::max(1, pen.Width());
        const QRectF box(r.Left + w / 2.0, r.Top + w / 2.0, r.Right - r.Left - w, r.Bottom - r.Top - w);
        if (brush.Style() != plat::bsClear) {
            p.setPen(Qt::NoPen);
            static const Qt::BrushStyle kHatch[] = {Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,
                                                    Qt::VerPattern,   Qt::FDiagPattern, Qt::BDiagPattern,
                                                    Qt::CrossPattern, Qt::DiagCrossPattern};
            p.setBrush(QBrush(plat::ToQColor(brush.Color()), kHatch[brush.Style()]));
            p.drawRoundedRect(QRectF(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1), d / 2.0, d / 2.0);
        }
        if (w > 0) {
            QPen qpen(plat::ToQColor(pen.Color()), w);
            qpen.setJoinStyle(Qt::MiterJoin);
            p.setPen(qpen);
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(box, d / 2.0, d / 2.0);
        }
    });
}

} // namespace

TfrxShapeView::TfrxShapeView(plat::TComponent* owner) : TfrxView(owner)
{
    SetStyleFlags(StyleFlags() & ~TfrxStyleFlags(sfDiffFromDefault));
}

TfrxShapeView* TfrxShapeView::DesignCreate(plat::TComponent* owner, int kind)
{
    auto* shape = new TfrxShapeView(owner);
    if (kind >= skRectangle && kind <= skDiagonal2) shape->SetShape(static_cast<TfrxShapeKind>(kind));
    return shape;
}

std::string TfrxShapeView::GetTypeDescription() const { return frxGetResources().Get("obShape"); }

std::string TfrxShapeView::DiffAttributes(TfrxComponent* reference)
{
    std::string s = TfrxView::DiffAttributes(reference);
    if (auto* ref = qobject_cast<TfrxShapeView*>(reference); ref && ref->shape_ != shape_)
        s += frxAttr("Shape", std::to_string(int(shape_)));
    return s;
}

void TfrxShapeView::DrawOnCanvas(plat::TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY)
{
    BeginDraw(&canvas, scaleX, scaleY, offsetX, offsetY);
    if (FrameLook().Style() != TfrxFrameStyles::fsDouble) {
        PaintShape();
        return;
    }
    // A double frame: the shape in a solid pen, then again inside it.
    Frame()->SetStyle(TfrxFrameStyles::fsSolid);
    const double l = Left(), t = Top(), w0 = Width(), h0 = Height();
    PaintShape();
    const double w = FrameLook().Width();
    switch (shape_) {
    case skRectangle:
    case skRoundRectangle:
    case skEllipse:
        SetBounds(l + 2 * w, t + 2 * w, w0 - 4 * w, h0 - 4 * w);
        break;
    case skTriangle:
        SetBounds(l + 4 * w, t + 4 * w, w0 - 8 * w, h0 - 6 * w);
        break;
    case skDiamond:
        SetBounds(l + 3 * w, t + 3 * w, w0 - 6 * w, h0 - 6 * w);
        break;
    case skDiagonal1:
    case skDiagonal2:
        SetLeft(l + 2 * w);
        break;
    }
    BeginDraw(&canvas, scaleX, scaleY, offsetX, offsetY);
    PaintShape();
    Frame()->SetStyle(TfrxFrameStyles::fsDouble);
    SetLeft(l);
    SetTop(t);
    SetWidth(w0);
    SetHeight(h0);
}

void TfrxShapeView::PaintShape()
{
    plat::TCanvas& canvas = *DrawCanvas;
    plat::TPen& pen = canvas.Pen();
    pen.SetColor(FrameLook().Color());
    pen.SetWidth(DrawFrameWidth);
    canvas.SetBkMode(plat::OPAQUE);
    switch (FrameLook().Style()) {
    case TfrxFrameStyles::fsDash: pen.SetStyle(plat::psDash); break;
    case TfrxFrameStyles::fsDot: pen.SetStyle(plat::psDot); break;
    case TfrxFrameStyles::fsDashDot: pen.SetStyle(plat::psDashDot); break;
    case TfrxFrameStyles::fsDashDotDot: pen.SetStyle(plat::psDashDotDot); break;
    default: pen.SetStyle(plat::psSolid); break; // fsAltDot and fsSquare have no dotted shape
    }
    if (FrameLook().Color() == clTransparent) pen.SetStyle(plat::psClear);

    if (BrushStyle() == plat::bsSolid) {
        if (Color() == clTransparent)
            canvas.Brush().SetStyle(plat::bsClear);
        else
            canvas.Brush().SetColor(Color());
        DrawShapeFigure();
        return;
    }
    if (Color() != clTransparent) {
        canvas.Brush().SetColor(Color());
        DrawShapeFigure();
    }
    canvas.Brush().SetColor(FrameLook().Color());
    canvas.Brush().SetStyle(BrushStyle());
    canvas.SetBkMode(plat::TRANSPARENT); // hatch lines over the fill
    DrawShapeFigure();
}

void TfrxShapeView::DrawShapeFigure()
{
    plat::TCanvas& canvas = *DrawCanvas;
    switch (shape_) {
    case skRectangle:
        canvas.Rectangle(DrawX, DrawY, DrawX1 + 1, DrawY1 + 1);
        break;
    case skRoundRectangle: {
        const int d = curve_ == 0 ? std::min(DrawDX, DrawDY) / 4
                                  : static_cast<int>(plat::Round(curve_ * DrawScaleX * 10));
        DrawRoundRect(canvas, {DrawX, DrawY, DrawX1 + 1, DrawY1 + 1}, d);
        break;
    }
    case skEllipse:
        canvas.Ellipse(DrawX, DrawY, DrawX1 + 1, DrawY1 + 1);
        break;
    case skTriangle:
        canvas.Polygon({{DrawX1, DrawY1}, {DrawX, DrawY1}, {DrawX + DrawDX / 2, DrawY}, {DrawX1, DrawY1}});
        break;
    case skDiamond:
        canvas.Polygon({{DrawX + DrawDX / 2, DrawY},
                        {DrawX1, DrawY + DrawDY / 2},
                        {DrawX + DrawDX / 2, DrawY1},
                        {DrawX, DrawY + DrawDY / 2}});
        break;
    case skDiagonal1:
        DrawThickLine(canvas, DrawX, DrawY1, DrawX1, DrawY, DrawFrameWidth);
        break;
    case skDiagonal2:
        DrawThickLine(canvas, DrawX, DrawY, DrawX1, DrawY1, DrawFrameWidth);
        break;
    }
}

} // namespace report
