#pragma once
// TfrxShapeView: a rectangle, rounded rectangle, ellipse, triangle, diamond or diagonal line
// in the frame's pen and the view's fill.
#include "report/core/model/views/view.h"

namespace report {

class TfrxShapeView : public TfrxView {
    Q_OBJECT
    Q_PROPERTY(plat::gfx::TBrushStyle BrushStyle READ BrushStyle WRITE SetBrushStyle)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_CLASSINFO("Type.Color", "TColor")
    Q_PROPERTY(int Cursor READ Cursor WRITE SetCursor)
    Q_CLASSINFO("Type.Cursor", "TCursor")
    Q_PROPERTY(int Curve READ Curve WRITE SetCurve)
    Q_PROPERTY(report::TfrxFrame* Frame READ Frame WRITE SetFrame)
    Q_PROPERTY(report::TfrxShapeView::TfrxShapeKind Shape READ Shape WRITE SetShape)
    Q_PROPERTY(QString TagStr READ QTagStr WRITE SetQTagStr)
    Q_PROPERTY(QString URL READ QURL WRITE SetQURL)
    Q_CLASSINFO("Default.BrushStyle", "bsSolid")
    Q_CLASSINFO("Default.Color", "536870911")
    Q_CLASSINFO("Default.Cursor", "0")
    Q_CLASSINFO("Default.Curve", "0")
    Q_CLASSINFO("Default.Shape", "skRectangle")

public:
    enum TfrxShapeKind { skRectangle, skRoundRectangle, skEllipse, skTriangle, skDiamond, skDiagonal1, skDiagonal2 };
    Q_ENUM(TfrxShapeKind)

    explicit TfrxShapeView(plat::TComponent* owner);
    // The designer's constructor: the kind number becomes the shape.
    static TfrxShapeView* DesignCreate(plat::TComponent* owner, int kind);

    TfrxShapeKind Shape() const { return shape_; }
    void SetShape(TfrxShapeKind v) { shape_ = v; }
    int Curve() const { return curve_; }
    void SetCurve(int v) { curve_ = v; }

    std::string GetTypeDescription() const override;
    std::string DiffAttributes(TfrxComponent* reference) override;
    void DrawOnCanvas(plat::TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY) override;

private:
    void PaintShape();
    void DrawShapeFigure();

    TfrxShapeKind shape_ = skRectangle;
    int curve_ = 0;
};

using TfrxShapeKind = TfrxShapeView::TfrxShapeKind;

// Registers the view classes under their plain names (idempotent).
void frxRegisterViewClasses();

} // namespace report
