#pragma once
// The shape object of the banded report: one of eight figures (a horizontal line centred, at
// the bottom or at the top, a vertical line centred, at the left or at the right, a box, an
// ellipse) with a pen and a brush, drawn clipped to its rectangle by the painter of its style.
#include <QObject>

#include "auxreport/core/banded/ex_obj.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/graphics_enums.h"

namespace auxreport {

class TprShapeObjRecVersion : public TprExObjRecVersion {
    Q_OBJECT
    Q_PROPERTY(TprShapeObjStyle Style MEMBER Style)
    Q_PROPERTY(plat::gfx::TPenStyle PenStyle MEMBER PenStyle)
    Q_PROPERTY(int PenColor MEMBER PenColor)
    Q_PROPERTY(int PenWidth MEMBER PenWidth)
    Q_PROPERTY(plat::gfx::TBrushStyle BrushStyle MEMBER BrushStyle)
    Q_PROPERTY(int BrushColor MEMBER BrushColor)
    Q_CLASSINFO("Default.Style", "prssCenterHorzLine")
    Q_CLASSINFO("Default.PenStyle", "psSolid")
    Q_CLASSINFO("Default.PenColor", "0")
    Q_CLASSINFO("Default.PenWidth", "1")
    Q_CLASSINFO("Default.BrushStyle", "bsSolid")
    Q_CLASSINFO("Default.BrushColor", "536870911")

public:
    enum TprShapeObjStyle : uint8_t {
        prssCenterHorzLine,
        prssBottomLine,
        prssTopLine,
        prssCenterVertLine,
        prssLeftLine,
        prssRightLine,
        prssBox,
        prssEllipse
    };
    Q_ENUM(TprShapeObjStyle)

    explicit TprShapeObjRecVersion(plat::TCollection* collection = nullptr) : TprExObjRecVersion(collection) {}

    TprShapeObjStyle Style = prssCenterHorzLine;
    plat::gfx::TPenStyle PenStyle = plat::psSolid;
    int PenColor = plat::clBlack;
    int PenWidth = 1;
    plat::gfx::TBrushStyle BrushStyle = plat::bsSolid;
    int BrushColor = static_cast<int>(plat::clNone);

    void Assign(const TprObjRecVersion* source) override;
    void InitDefaults() override {}
    // The style's painter in the scaled rectangle, the pen scaled by the larger zoom.
    void Draw(plat::TCanvas& canvas, const TprDrawInfo& info) override;
};

class TprShapeObjRec : public TprExObjRec {
    Q_OBJECT
public:
    explicit TprShapeObjRec(IprReportContainer* container = nullptr, TprObj* owner = nullptr)
        : TprExObjRec(container, owner)
    {
    }
    std::string GetVersionClass() const override { return "TprShapeObjRecVersion"; }
};

class TprShapeObj : public TprExObj {
    Q_OBJECT
public:
    explicit TprShapeObj(plat::TComponent* owner = nullptr);
    TprShapeObjRecVersion* DefaultShapeVersion() const
    {
        return dynamic_cast<TprShapeObjRecVersion*>(GetDefaultVersion());
    }
    bool DsgnIsTransparent() const override;
    // "Set size as pen width" for the lines and the "Shape style" submenu.
    void DsgnDefinePopupMenu(QMenu* menu) override;
    void FirstPass() override;
    // The style's name.
    void GetDesc(std::string& text) const override;
    void DrawDesign(QPainter* painter, int param, const QRect& rect) override;

protected:
    std::unique_ptr<TprObjRec> CreateDesignRec() override;
};

// ---- Painters: one per style ----

struct TprShapePen {
    plat::gfx::TPenStyle Style = plat::psSolid;
    plat::TColor Color = plat::clBlack;
    int Width = 1; // device pixels
    plat::gfx::TBrushStyle BrushStyle = plat::bsSolid;
    plat::TColor BrushColor = plat::clNone;
};

class TprShapePainter {
public:
    virtual ~TprShapePainter() = default;
    virtual void Paint(plat::TCanvas& canvas, const plat::TRect& r, const TprShapePen& pen) const
    {
        (void)canvas, (void)r, (void)pen;
    }
};

// Lines: the brush fills the rectangle first, then the line between the style's points.
class TprLineShapePainter : public TprShapePainter {
public:
    void Paint(plat::TCanvas& canvas, const plat::TRect& r, const TprShapePen& pen) const override;
    virtual void GetLinePoints(const plat::TRect& r, int width, plat::TPoint& p1, plat::TPoint& p2) const = 0;
};

// The painter of a style.
const TprShapePainter& prShapePainter(TprShapeObjRecVersion::TprShapeObjStyle style);
// Paints within the rectangle only (also inside the canvas's own clip rectangle).
void prPaintShapeClipped(const TprShapePainter& painter, plat::TCanvas& canvas, const plat::TRect& r,
                         const TprShapePen& pen);

} // namespace auxreport
