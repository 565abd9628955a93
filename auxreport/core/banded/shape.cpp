#include "auxreport/core/banded/shape.h"

#include <QMenu>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "auxreport/core/banded/draw_routines.h"
#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/util/geometry.h"
#include "auxreport/core/util/ui_texts.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

using Style = TprShapeObjRecVersion::TprShapeObjStyle;

// ---- Painters ----

void TprLineShapePainter::Paint(plat::TCanvas& canvas, const plat::TRect& r, const TprShapePen& pen) const
{
    if (pen.BrushStyle != plat::bsClear && pen.BrushColor != plat::clNone) {
        prSelectBrush(canvas, pen.BrushStyle, pen.BrushColor);
        canvas.FillRect(r);
    }
    if (pen.Style == plat::psClear || pen.Color == plat::clNone)
        return;
    plat::TPoint p1, p2;
    GetLinePoints(r, pen.Width, p1, p2);
    prSelectPen(canvas, pen.Style, pen.Width, pen.Color);
    canvas.MoveTo(p1.X, p1.Y);
    canvas.LineTo(p2.X, p2.Y);
}

namespace {

class TprCenterHorzLinePainter : public TprLineShapePainter {
    void GetLinePoints(const plat::TRect& r, int, plat::TPoint& p1, plat::TPoint& p2) const override
    {
        const int y = r.Top + (r.Bottom - r.Top) / 2;
        p1 = {r.Left, y}, p2 = {r.Right, y};
    }
};

class TprBottomLinePainter : public TprLineShapePainter {
    void GetLinePoints(const plat::TRect& r, int w, plat::TPoint& p1, plat::TPoint& p2) const override
    {
        const int y = r.Bottom - w / 2 - w % 2;
        p1 = {r.Left, y}, p2 = {r.Right, y};
    }
};

class TprTopLinePainter : public TprLineShapePainter {
    void GetLinePoints(const plat::TRect& r, int w, plat::TPoint& p1, plat::TPoint& p2) const override
    {
        const int y = r.Top + (w - 1) / 2;
        p1 = {r.Left, y}, p2 = {r.Right, y};
    }
};

class TprCenterVertLinePainter : public TprLineShapePainter {
    void GetLinePoints(const plat::TRect& r, int, plat::TPoint& p1, plat::TPoint& p2) const override
    {
        const int x = r.Left + (r.Right - r.Left) / 2;
        p1 = {x, r.Top}, p2 = {x, r.Bottom};
    }
};

class TprLeftLinePainter : public TprLineShapePainter {
    void GetLinePoints(const plat::TRect& r, int w, plat::TPoint& p1, plat::TPoint& p2) const override
    {
        const int x = r.Left + (w - 1) / 2;
        p1 = {x, r.Top}, p2 = {x, r.Bottom};
    }
};

class TprRightLinePainter : public TprLineShapePainter {
    void GetLinePoints(const plat::TRect& r, int w, plat::TPoint& p1, plat::TPoint& p2) const override
    {
        const int x = r.Right - w / 2 - w % 2;
        p1 = {x, r.Top}, p2 = {x, r.Bottom};
    }
};

// Box and ellipse: the figure's outline centred on a rectangle inset by half the pen.
class TprFigurePainter : public TprShapePainter {
public:
    void Paint(plat::TCanvas& canvas, const plat::TRect& r, const TprShapePen& pen) const override
    {
        prSelectPen(canvas, pen.Style, pen.Width, pen.Color);
        prSelectBrush(canvas, pen.BrushStyle, pen.BrushColor);
        const int h = pen.Width / 2, c = 1 - pen.Width % 2;
        Figure(canvas, plat::TRect{r.Left + h, r.Top + h, r.Right + c - h, r.Bottom + c - h});
    }

protected:
    virtual void Figure(plat::TCanvas& canvas, const plat::TRect& r) const = 0;
};

class TprBoxPainter : public TprFigurePainter {
    void Figure(plat::TCanvas& canvas, const plat::TRect& r) const override { canvas.Rectangle(r); }
};

class TprEllipsePainter : public TprFigurePainter {
    void Figure(plat::TCanvas& canvas, const plat::TRect& r) const override { canvas.Ellipse(r); }
};

TprShapePen PenOf(const TprShapeObjRecVersion& v, int width)
{
    return {v.PenStyle, static_cast<plat::TColor>(v.PenColor), width, v.BrushStyle,
            static_cast<plat::TColor>(v.BrushColor)};
}

bool IsLine(Style style) { return style <= TprShapeObjRecVersion::prssRightLine; }

} // namespace

const TprShapePainter& prShapePainter(Style style)
{
    static const TprCenterHorzLinePainter centerHorz;
    static const TprBottomLinePainter bottom;
    static const TprTopLinePainter top;
    static const TprCenterVertLinePainter centerVert;
    static const TprLeftLinePainter left;
    static const TprRightLinePainter right;
    static const TprBoxPainter box;
    static const TprEllipsePainter ellipse;
    static const std::array<const TprShapePainter*, 8> table = {&centerHorz, &bottom, &top,  &centerVert,
                                                                 &left,       &right,  &box,  &ellipse};
    return *table.at(static_cast<size_t>(style));
}

void prPaintShapeClipped(const TprShapePainter& painter, plat::TCanvas& canvas, const plat::TRect& r,
                         const TprShapePen& pen)
{
    const std::optional<plat::TRect> saved = canvas.HasClipRect() ? std::optional(canvas.ClipRect()) : std::nullopt;
    canvas.SetClipRect(saved ? plat::IntersectRect(*saved, r) : r);
    painter.Paint(canvas, r, pen);
    if (saved)
        canvas.SetClipRect(*saved);
    else
        canvas.ClearClipRect();
}

// ---- Version ----

void TprShapeObjRecVersion::Assign(const TprObjRecVersion* source)
{
    if (auto* s = dynamic_cast<const TprShapeObjRecVersion*>(source)) {
        Style = s->Style;
        PenStyle = s->PenStyle;
        PenColor = s->PenColor;
        PenWidth = s->PenWidth;
        BrushStyle = s->BrushStyle;
        BrushColor = s->BrushColor;
    }
    TprExObjRecVersion::Assign(source);
}

void TprShapeObjRecVersion::Draw(plat::TCanvas& canvas, const TprDrawInfo& info)
{
    const int width = std::max(static_cast<int>(std::lround(std::max(info.ZoomX, info.ZoomY) * PenWidth)), 1);
    prPaintShapeClipped(prShapePainter(Style), canvas, GetScaledDrawRect(info), PenOf(*this, width));
}

// ---- Object ----

TprShapeObj::TprShapeObj(plat::TComponent* owner) : TprExObj(owner) { InitDesignRec(); }

std::unique_ptr<TprObjRec> TprShapeObj::CreateDesignRec()
{
    auto rec = std::make_unique<TprShapeObjRec>(nullptr, this);
    rec->Versions()->Add();
    return rec;
}

bool TprShapeObj::DsgnIsTransparent() const
{
    const TprShapeObjRecVersion* v = DefaultShapeVersion();
    return v && (v->Style == TprShapeObjRecVersion::prssEllipse || v->BrushStyle == plat::bsClear ||
                 v->BrushColor == static_cast<int>(plat::clNone));
}

void TprShapeObj::GetDesc(std::string& text) const
{
    const TprShapeObjRecVersion* v = DefaultShapeVersion();
    text = prLoadStr(-513 - (v ? v->Style : 0));
}

void TprShapeObj::FirstPass()
{
    BeginFirstPass(); // a handler's answer changes nothing for shapes
    TprObjRec& a = *ARec();
    a.SetRect(DRec()->Left, DRec()->Top, DRec()->Right, DRec()->Bottom);
    TprExObj::FirstPass();
}

void TprShapeObj::DrawDesign(QPainter* painter, int param, const QRect& rect)
{
    (void)param;
    TprShapeObjRecVersion* v = DefaultShapeVersion();
    if (!painter || !v)
        return;
    plat::TCanvas canvas(painter);
    const plat::TRect r{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    prPaintShapeClipped(prShapePainter(v->Style), canvas, r, PenOf(*v, v->PenWidth));
    prDrawCornerTicks(canvas, r);
}

void TprShapeObj::DsgnDefinePopupMenu(QMenu* menu)
{
    TprExObj::DsgnDefinePopupMenu(menu);
    TprShapeObjRecVersion* v = DefaultShapeVersion();
    if (!v)
        return;
    if (!menu->isEmpty())
        prAddPopupMenuItemByStrID(menu, nullptr, 0, "", nullptr, "", 0, true, false);
    prAddPopupMenuItemByStrID(
        menu, nullptr, -529, "",
        [this](QAction*) {
            TprShapeObjRecVersion* d = DefaultShapeVersion();
            TprObjRec* rec = DRec();
            if (d->Style <= TprShapeObjRecVersion::prssTopLine)
                rec->Bottom = rec->Top + d->PenWidth;
            else
                rec->Right = rec->Left + d->PenWidth;
            NotifyChanged();
        },
        "", 0, IsLine(v->Style), false);
    QMenu* styles = menu->addMenu(QString::fromStdString(prLoadStr(-512)));
    for (int s = 0; s <= TprShapeObjRecVersion::prssEllipse; ++s)
        prAddPopupMenuItemByStrID(
            menu, styles, -513 - s, "",
            [this, s](QAction*) {
                DefaultShapeVersion()->Style = static_cast<Style>(s);
                NotifyChanged();
            },
            "", s, true, v->Style == s);
}

} // namespace auxreport
