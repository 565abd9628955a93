#include "report/designer/workspace/designer_workspace.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <unordered_set>

#include "platform/graphics/canvas.h"
#include "platform/rtl/rounding.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/bands/subreport.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/report.h"
#include "report/core/model/objects/dmp_objects.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/dmp_page.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/services.h"
#include "report/core/resources/frx_res.h"
#include "report/core/util/numbers.h"
#include "report/designer/controls/popup_form.h"
#include "report/designer/workspace/inplace_memo.h"
#include "report/designer/workspace/ruler.h"

namespace report {

namespace {

constexpr plat::TColor kGuideColor = 0xFFCC00;

} // namespace

TDesignerWorkspace::TDesignerWorkspace(TfrxWorkspaceHost& host, QWidget* parent) : TfrxDesignerWorkspace(host, parent)
{
    setAcceptDrops(true);
}

void TDesignerWorkspace::SetShowGuides(bool on)
{
    showGuides_ = on;
    InvalidateAll();
}

void TDesignerWorkspace::SetTool(int tool)
{
    tool_ = std::clamp(tool, 0, 4);
}

TfrxPublishedStrings* TDesignerWorkspace::HGuides() const
{
    auto* page = qobject_cast<TfrxReportPage*>(Page());
    return page ? page->HGuides() : nullptr;
}

TfrxPublishedStrings* TDesignerWorkspace::VGuides() const
{
    auto* page = qobject_cast<TfrxReportPage*>(Page());
    return page ? page->VGuides() : nullptr;
}

bool TDesignerWorkspace::GuideValue(const std::string& line, double& value)
{
    try {
        value = frxParseFloat(line);
        return std::isfinite(value);
    } catch (const std::exception&) {
        return false;
    }
}

std::vector<double> TDesignerWorkspace::GuideValues(bool vertical) const
{
    std::vector<double> values;
    TfrxPublishedStrings* guides = vertical ? VGuides() : HGuides();
    if (!guides)
        return values;
    for (int i = 0; i < guides->Lines().Count(); ++i) {
        double v;
        if (GuideValue(guides->Lines()[i], v))
            values.push_back(v);
    }
    return values;
}

QScrollArea* TDesignerWorkspace::ScrollBox() const
{
    QWidget* w = parentWidget();
    while (w && !qobject_cast<QScrollArea*>(w))
        w = w->parentWidget();
    return qobject_cast<QScrollArea*>(w);
}

// --- commands ------------------------------------------------------------------------------------------

void TDesignerWorkspace::StartPasteDrag()
{
    pasted_.clear();
    beforePaste_.clear();
    // A paste made while another is still being placed, or while a change of the workspace is
    // untold, adds to objects the window has not recorded: it is told as any other change.
    if (!modified_ && !pasteDrag_) {
        pasted_ = MovingObjects();
        for (const TfrxObjectPlace& place : frxPlacesOf(Objects()))
            if (!pasted_.count(place.Object))
                beforePaste_.push_back(place);
    }
    mode_ = dmMove;
    const TfrxFloatRect b = SelectionBounds();
    MouseDown(Qt::LeftButton, Qt::NoModifier, plat::RoundInt(b.Left * scale_) + 20,
              plat::RoundInt(b.Top * scale_) + 20);
    pasteDrag_ = true;
}

bool TDesignerWorkspace::AddedByTheChange(std::vector<TfrxComponent*>& added)
{
    added.clear();
    const std::unordered_set<TfrxComponent*> pasted = std::move(pasted_);
    const std::vector<TfrxObjectPlace> before = std::move(beforePaste_);
    pasted_.clear();
    beforePaste_.clear();
    if (pasted.empty())
        return false;
    size_t others = 0;
    for (const TfrxObjectPlace& place : frxPlacesOf(Objects())) {
        if (pasted.count(place.Object)) {
            added.push_back(place.Object);
            continue;
        }
        if (others == before.size() || !(place == before[others]))
            break;
        ++others;
    }
    const bool onlyAdded =
        others == before.size() && added.size() == pasted.size() && others + added.size() == Objects().size();
    if (!onlyAdded)
        added.clear();
    return onlyAdded;
}

void TDesignerWorkspace::ForgetObjects()
{
    TfrxDesignerWorkspace::ForgetObjects();
    pasted_.clear();
    beforePaste_.clear();
    snapshot_.clear();
    guideEdges_ = TGuideEdges{};
    virtualGuides_.Clear();
    guideIndex_ = -1;
    rulerLine_ = -1;
    fieldListTarget_ = nullptr;
    if (fieldList_)
        fieldList_->window()->hide();
}

void TDesignerWorkspace::DeleteSelection()
{
    const bool subreport = std::any_of(Selected().begin(), Selected().end(), [](TfrxComponent* c) {
        return qobject_cast<TfrxSubreport*>(c) && !(c->Restrictions() & TfrxComponent::rfDontDelete);
    });
    fieldListTarget_ = nullptr;
    const size_t before = Objects().size();
    TfrxDesignerWorkspace::DeleteSelection();
    if (subreport && Objects().size() != before)
        host_.RebuildPageTabs();
}

void TDesignerWorkspace::BeginInsertion(const QMetaObject* componentClass, double width, double height, uint16_t flags)
{
    TfrxDesignerWorkspace::BeginInsertion(componentClass, width, height, flags);
    snapshot_ = Objects();
    guideEdges_.Valid = false;
}

// --- guides and the rulers ----------------------------------------------------------------------------

bool TDesignerWorkspace::SnapToGuide(double edge, const std::vector<double>& guides, double& step)
{
    for (double g : guides)
        if (std::abs(edge + step - g) < 6) {
            step = g - edge;
            return true;
        }
    return false;
}

namespace {

// A virtual guide found for a dragged rectangle, with what orders it among the others: the
// object's place in the snapshot, vertical edges before horizontal ones, then the dragged edge
// and the object's edge (left or top first).
struct TGuideMatch {
    size_t Order;
    int Axis, DraggedSide, Side;
    TfrxGuideItem Line;
    bool operator<(const TGuideMatch& o) const
    {
        return std::tie(Order, Axis, DraggedSide, Side) < std::tie(o.Order, o.Axis, o.DraggedSide, o.Side);
    }
};

bool LinesUp(double edge, double other)
{
    return std::abs(edge - other) < 0.001;
}

} // namespace

void TDesignerWorkspace::IndexGuideEdges()
{
    TGuideEdges& edges = guideEdges_;
    edges = TGuideEdges{};
    edges.Selection = Selected();
    std::unordered_set<const TfrxComponent*> selected;
    for (TfrxComponent* c : Selected())
        if (IsObjectEntry(c))
            selected.insert(c);
    // An object of the snapshot may be gone since (deleted, cut, or the report loaded again by an
    // undo): only those still on the page are looked at.
    const TfrxObjectList& objects = Objects();
    const std::unordered_set<const TfrxComponent*> present(objects.begin(), objects.end());
    for (size_t i = 0; i < snapshot_.size(); ++i) {
        TfrxComponent* o = snapshot_[i];
        if (!present.count(o) || o == Page() || !IsDrawn(o) || selected.count(o) || qobject_cast<TfrxBand*>(o))
            continue;
        bool moves = false;
        for (TfrxComponent* p = o->Parent(); p && !moves; p = p->Parent())
            moves = selected.count(p) != 0;
        if (moves) {
            edges.Moving.emplace_back(i, o);
            continue;
        }
        const TfrxFloatRect r = AbsBounds(o);
        edges.Vertical.push_back({r.Left, i, 0, r.Left, r.Top});
        edges.Vertical.push_back({r.Right, i, 1, r.Right, r.Top});
        edges.Horizontal.push_back({r.Top, i, 0, r.Left, r.Top});
        edges.Horizontal.push_back({r.Bottom, i, 1, r.Left, r.Bottom});
    }
    const auto byValue = [](const TGuideEdge& a, const TGuideEdge& b) { return a.V < b.V; };
    std::sort(edges.Vertical.begin(), edges.Vertical.end(), byValue);
    std::sort(edges.Horizontal.begin(), edges.Horizontal.end(), byValue);
    edges.Valid = true;
}

void TDesignerWorkspace::AddVirtualGuides(const std::vector<TfrxFloatRect>& dragged)
{
    if (!guideEdges_.Valid || guideEdges_.Selection != Selected())
        IndexGuideEdges();
    const TGuideEdges& edges = guideEdges_;
    std::vector<TGuideMatch> matches;
    for (const TfrxFloatRect& d : dragged) {
        matches.clear();
        const double xs[] = {d.Left, d.Right}, ys[] = {d.Top, d.Bottom};
        for (int k = 0; k < 2; ++k) {
            const auto near = [](const std::vector<TGuideEdge>& sorted, double v) {
                return std::lower_bound(sorted.begin(), sorted.end(), v - 0.001,
                                        [](const TGuideEdge& e, double value) { return e.V < value; });
            };
            for (auto e = near(edges.Vertical, xs[k]); e != edges.Vertical.end() && e->V <= xs[k] + 0.001; ++e)
                if (LinesUp(xs[k], e->V))
                    matches.push_back({e->Order, 0, k, e->Side, {xs[k], d.Top, e->X, e->Y}});
            for (auto e = near(edges.Horizontal, ys[k]); e != edges.Horizontal.end() && e->V <= ys[k] + 0.001; ++e)
                if (LinesUp(ys[k], e->V))
                    matches.push_back({e->Order, 1, k, e->Side, {d.Left, ys[k], e->X, e->Y}});
        }
        for (const auto& [order, o] : edges.Moving) {
            const TfrxFloatRect r = AbsBounds(o);
            for (int k = 0; k < 2; ++k)
                for (int side = 0; side < 2; ++side) {
                    const double ox = side ? r.Right : r.Left, oy = side ? r.Bottom : r.Top;
                    if (LinesUp(xs[k], ox))
                        matches.push_back({order, 0, k, side, {xs[k], d.Top, ox, r.Top}});
                    if (LinesUp(ys[k], oy))
                        matches.push_back({order, 1, k, side, {d.Left, ys[k], r.Left, oy}});
                }
        }
        std::sort(matches.begin(), matches.end());
        for (const TGuideMatch& m : matches)
            virtualGuides_.Add(m.Line.X1, m.Line.Y1, m.Line.X2, m.Line.Y2);
    }
}

void TDesignerWorkspace::AdjustDrag(double& dx, double& dy, bool&)
{
    if (!showGuides_)
        return;
    virtualGuides_.Clear();
    const std::vector<double> hs = GuideValues(false), vs = GuideValues(true);
    auto snapX = [&](std::initializer_list<double> edges) {
        for (double e : edges)
            if (SnapToGuide(e, vs, dx))
                return;
    };
    auto snapY = [&](std::initializer_list<double> edges) {
        for (double e : edges)
            if (SnapToGuide(e, hs, dy))
                return;
    };
    switch (mode_) {
    case dmSizeBand:
        if (resizedBand_ && !resizedBand_->Vertical())
            snapY({resizedBand_->AbsTop() + resizedBand_->Height()});
        break;
    case dmInsertObject:
    case dmInsertLine: {
        const TfrxInsertion& f = insertion_;
        if (mouseDown_) {
            snapX({f.Left});
            snapY({f.Top});
        } else {
            snapX({f.Left, f.Left + f.Width});
            snapY({f.Top, f.Top + f.Height});
            // The frame moves over objects that may have changed since its last step.
            guideEdges_.Valid = false;
            AddVirtualGuides({{f.Left + dx, f.Top + dy, f.Left + f.Width + dx, f.Top + f.Height + dy}});
        }
        break;
    }
    case dmMove: {
        std::vector<TfrxFloatRect> moved;
        for (TfrxComponent* c : Selected()) {
            if (!IsObjectEntry(c))
                continue;
            const TfrxFloatRect r = AbsBounds(c);
            snapX({r.Left, r.Right});
            snapY({r.Top, c->Top(), r.Bottom});
            moved.push_back(r);
        }
        for (TfrxFloatRect& r : moved)
            r = {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
        AddVirtualGuides(moved);
        break;
    }
    case dmSize:
        if (!Selected().empty() && IsObjectEntry(Selected()[0])) {
            const TfrxFloatRect r = AbsBounds(Selected()[0]);
            const int h = handle_;
            if (h == 1 || h == 4 || h == 6)
                snapX({r.Left});
            if (h == 2 || h == 3 || h == 5)
                snapX({r.Right});
            if (h == 1 || h == 3 || h == 7)
                snapY({r.Top});
            if (h == 2 || h == 4 || h == 8)
                snapY({r.Bottom});
        }
        break;
    default:
        break;
    }
}

void TDesignerWorkspace::RulerDragOver(bool leftRuler, int x, int y)
{
    if (!showGuides_ || !qobject_cast<TfrxReportPage*>(Page()))
        return;
    insertState_ = 2;
    rulerLineVertical_ = leftRuler;
    int at = rulerLineVertical_ ? x : y;
    if (AlignToGrid) {
        const double step = (rulerLineVertical_ ? GridX : GridY) * scale_;
        at = static_cast<int>(std::trunc(at / step) * step);
    }
    rulerLine_ = at;
    InvalidateAll();
    TfrxDesignerWorkspace::MouseMove(Qt::NoButton, Qt::NoModifier, x, y);
}

void TDesignerWorkspace::RulerDrop(bool leftRuler, int x, int y)
{
    rulerLine_ = -1;
    insertState_ = 0;
    if (!qobject_cast<TfrxReportPage*>(Page()))
        return;
    const bool vertical = leftRuler;
    double v = (vertical ? x : y) / scale_;
    if (AlignToGrid) {
        const double step = vertical ? GridX : GridY;
        v = std::trunc(v / step) * step;
    }
    (vertical ? VGuides() : HGuides())->Lines().Add(plat::FloatToStr(Round8(v)));
    MarkModified();
    TfrxDesignerWorkspace::MouseUp(Qt::LeftButton, Qt::NoModifier, x, y);
}

bool TDesignerWorkspace::DragOver(QObject* source, QPoint at)
{
    auto* ruler = qobject_cast<TfrxRuler*>(source);
    if (!ruler || !showGuides_ || !qobject_cast<TfrxReportPage*>(Page()))
        return false;
    RulerDragOver(ruler->Vertical(), at.x(), at.y());
    return true;
}

void TDesignerWorkspace::DragLeave(QObject*)
{
    rulerLine_ = -1;
    if (insertState_ == 2 && !insertion_.ComponentClass)
        insertState_ = 0;
    InvalidateAll();
}

void TDesignerWorkspace::DragDrop(QObject* source, QPoint at)
{
    if (auto* ruler = qobject_cast<TfrxRuler*>(source))
        RulerDrop(ruler->Vertical(), at.x(), at.y());
}

void TDesignerWorkspace::GuideUp()
{
    TfrxPublishedStrings* guides = guideVertical_ ? VGuides() : HGuides();
    if (!guides || guideIndex_ < 0 || guideIndex_ >= guides->Lines().Count())
        return;
    double v;
    if (!GuideValue(guides->Lines()[guideIndex_], v))
        return;
    const double limit = (guideVertical_ ? width() : height()) / scale_ - 3;
    if (v < 3 || v > limit) {
        guides->Lines().Delete(guideIndex_);
        MarkModified();
    }
    InvalidateAll();
}

// --- painting --------------------------------------------------------------------------------------------

namespace {

void DrawLine(plat::TCanvas& canvas, int x0, int y0, int x1, int y1)
{
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
}

} // namespace

void TDesignerWorkspace::DrawUnderObjects(plat::TCanvas& canvas)
{
    auto* page = qobject_cast<TfrxReportPage*>(Page());
    if (!page)
        return;
    canvas.Pen().SetMode(plat::pmCopy);
    canvas.Pen().SetStyle(plat::psSolid);
    if (page->Columns() > 1) {
        canvas.Pen().SetColor(0xC0C0C0);
        const plat::TStringList& columns = page->ColumnPositions()->Lines();
        for (int i = 0; i < columns.Count(); ++i) {
            double mm;
            if (!GuideValue(columns[i], mm))
                continue;
            const int x = plat::RoundInt(mm * kFrxMMToPixels * scale_);
            if (x != 0)
                DrawLine(canvas, x, 0, x, height());
        }
    }
    if (showGuides_) {
        canvas.Pen().SetColor(kGuideColor);
        for (double v : GuideValues(false))
            DrawLine(canvas, 0, plat::RoundInt(v * scale_), width(), plat::RoundInt(v * scale_));
        for (double v : GuideValues(true))
            DrawLine(canvas, plat::RoundInt(v * scale_), 0, plat::RoundInt(v * scale_), height());
    }
}

void TDesignerWorkspace::DrawOverObjects(plat::TCanvas& canvas)
{
    TfrxDesignerWorkspace::DrawOverObjects(canvas);
    if (fieldListTarget_ && host_.DropFields()) {
        const QRect r = FieldButtonRect();
        canvas.Brush().SetStyle(plat::bsSolid);
        canvas.Brush().SetColor(plat::clBtnFace);
        canvas.Pen().SetColor(plat::clBtnShadow);
        canvas.Rectangle(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
        canvas.Pen().SetColor(plat::clBlack);
        canvas.Brush().SetColor(plat::clBlack);
        canvas.Polygon({{r.left() + 4, r.top() + 6}, {r.left() + 7, r.top() + 9}, {r.left() + 10, r.top() + 6}});
    }
    canvas.Pen().SetMode(plat::pmCopy);
    canvas.Pen().SetStyle(plat::psSolid);
    if (rulerLine_ >= 0) {
        canvas.Pen().SetColor(plat::clBlack);
        if (rulerLineVertical_)
            DrawLine(canvas, rulerLine_, 0, rulerLine_, height());
        else
            DrawLine(canvas, 0, rulerLine_, width(), rulerLine_);
    }
    if (virtualGuides_.Count() && (mouseDown_ || mode_ == dmInsertObject || mode_ == dmInsertLine)) {
        canvas.Pen().SetColor(kGuideColor);
        for (int i = 0; i < virtualGuides_.Count(); ++i) {
            const TfrxGuideItem& g = virtualGuides_.Items(i);
            DrawLine(canvas, plat::RoundInt(g.X1 * scale_), plat::RoundInt(g.Y1 * scale_),
                     plat::RoundInt(g.X2 * scale_), plat::RoundInt(g.Y2 * scale_));
        }
    }
    virtualGuides_.Clear();
}

// --- mouse and keys ------------------------------------------------------------------------------------

void TDesignerWorkspace::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (frozen_)
        return;
    switch (tool_) {
    case dtHand:
        mode_ = dmNone;
        mouseDown_ = true;
        handLast_ = mapToGlobal(QPoint(x, y));
        return;
    case dtZoom:
    case dtText:
        if (mouseDown_)
            return;
        mode_ = dmSelectionRect;
        rubber_ = {double(x), double(y), double(x), double(y)};
        if (tool_ == dtZoom && button == Qt::RightButton)
            return;
        break;
    case dtFormat:
        mode_ = dmNone;
        return;
    default:
        if (insertState_ == 0 && fieldListTarget_ && host_.DropFields() && FieldButtonRect().contains(x, y)) {
            mode_ = dmNone;
            mouseDown_ = false;
            OpenFieldList();
            return;
        }
        break;
    }
    TfrxDesignerWorkspace::MouseDown(button, shift, x, y);
    snapshot_ = Objects();
    guideEdges_.Valid = false;
}

void TDesignerWorkspace::MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y)
{
    if (frozen_)
        return;
    if (tool_ == dtHand) {
        setCursor(frxCursor(crHand));
        if (mouseDown_) {
            if (QScrollArea* box = ScrollBox()) {
                const QPoint now = mapToGlobal(QPoint(x, y));
                QScrollBar* h = box->horizontalScrollBar();
                QScrollBar* v = box->verticalScrollBar();
                const int oldH = h->value(), oldV = v->value();
                h->setValue(oldH - (now.x() - handLast_.x()));
                v->setValue(oldV - (now.y() - handLast_.y()));
                // The view moved under the mouse: the next step counts from here.
                handLast_ = now;
            }
        }
        return;
    }
    const bool guideDrag = mouseDown_ && mode_ == dmMoveGuide;
    if (!guideDrag)
        TfrxDesignerWorkspace::MouseMove(buttons, shift, x, y);
    if (tool_ == dtZoom)
        setCursor(frxCursor(crZoom));
    else if (tool_ == dtText)
        setCursor(Qt::IBeamCursor);
    else if (tool_ == dtFormat)
        setCursor(frxCursor(crFormat));
    const double px = x / scale_, py = y / scale_;
    if (!mouseDown_ && insertState_ == 0 && (mode_ == dmNone || mode_ == dmMoveGuide) &&
        qobject_cast<TfrxReportPage*>(Page())) {
        if (mode_ == dmMoveGuide)
            mode_ = dmNone;
        // The last guide within 5 units wins, vertical guides after horizontal ones.
        for (bool vertical : {false, true}) {
            const plat::TStringList& lines = (vertical ? VGuides() : HGuides())->Lines();
            for (int i = 0; i < lines.Count(); ++i) {
                double v;
                if (GuideValue(lines[i], v) && std::abs((vertical ? px : py) - v) <= 5) {
                    mode_ = dmMoveGuide;
                    guideIndex_ = i;
                    guideVertical_ = vertical;
                    setCursor(vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
                }
            }
        }
    }
    if (!mouseDown_ && insertState_ == 0 && mode_ == dmNone && !fieldList_)
        FindFieldListTarget(px, py);
    if (guideDrag) {
        TfrxPublishedStrings* guides = guideVertical_ ? VGuides() : HGuides();
        double v;
        if (guides && guideIndex_ < guides->Lines().Count() && GuideValue(guides->Lines()[guideIndex_], v)) {
            double d = guideVertical_ ? px - lastX_ : py - lastY_;
            const double step = guideVertical_ ? GridX : GridY;
            if (AlignToGrid)
                d = std::trunc(d / step) * step;
            if (d != 0) {
                guides->Lines().SetStrings(guideIndex_, plat::FloatToStr(Round8(v + d)));
                (guideVertical_ ? lastX_ : lastY_) += d;
                MarkModified();
                InvalidateAll();
            }
        }
    }
}

void TDesignerWorkspace::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (frozen_)
        return;
    pasteDrag_ = false;
    snapshot_.clear();
    guideEdges_.Valid = false;
    switch (tool_) {
    case dtHand:
        mouseDown_ = false;
        return;
    case dtZoom:
        ZoomUp(button, x, y);
        break;
    case dtText:
        if (mouseDown_) {
            TextUp(x, y);
            return;
        }
        break;
    case dtFormat:
        FormatUp(x, y);
        break;
    default:
        break;
    }
    if (mode_ == dmMoveGuide)
        GuideUp();
    TfrxDesignerWorkspace::MouseUp(button, shift, x, y);
}

void TDesignerWorkspace::ZoomUp(Qt::MouseButton button, int x, int y)
{
    mode_ = dmNone;
    mouseDown_ = false;
    const double l = std::min(rubber_.Left, rubber_.Right), r = std::max(rubber_.Left, rubber_.Right);
    const double t = std::min(rubber_.Top, rubber_.Bottom), b = std::max(rubber_.Top, rubber_.Bottom);
    QScrollArea* box = ScrollBox();
    const QSize view = box ? box->viewport()->size() : size();
    const double old = scale_;
    auto* page = qobject_cast<TfrxReportPage*>(Page());
    const double leftMargin = page ? page->LeftMargin() * kFrxMMToPixels : 0;
    const double topMargin = page ? page->TopMargin() * kFrxMMToPixels : 0;
    if (r - l > 5 && b - t > 5) {
        const double fit = std::min((view.width() - 16) / ((r - l) / old), (view.height() - 16) / ((b - t) / old));
        host_.SetScale(fit);
        if (box) {
            box->horizontalScrollBar()->setValue(plat::RoundInt((l / old + leftMargin) * scale_));
            box->verticalScrollBar()->setValue(plat::RoundInt((t / old + topMargin) * scale_));
        }
        return;
    }
    double scale = old;
    if (button == Qt::LeftButton)
        scale = old >= 1 ? old + 1 : old + 0.25;
    else if (button == Qt::RightButton)
        scale = old >= 2 ? old - 1 : old > 0.4 ? old - 0.25 : old;
    host_.SetScale(scale);
    if (box) {
        box->horizontalScrollBar()->setValue(
            plat::RoundInt((x / old + leftMargin) * scale_) - view.width() / 2);
        box->verticalScrollBar()->setValue(plat::RoundInt((y / old + topMargin) * scale_) - view.height() / 2);
    }
}

void TDesignerWorkspace::TextUp(int x, int y)
{
    mode_ = dmNone;
    mouseDown_ = false;
    if (inplace_->isVisible())
        EndEdit(true);
    double l = std::min(rubber_.Left, rubber_.Right), r = std::max(rubber_.Left, rubber_.Right);
    double t = std::min(rubber_.Top, rubber_.Bottom), b = std::max(rubber_.Top, rubber_.Bottom);
    TfrxCustomMemoView* target = nullptr;
    if (r - l >= 5 && b - t >= 5) {
        l /= scale_, r /= scale_, t /= scale_, b /= scale_;
        if (AlignToGrid) {
            l = std::trunc(l / GridX) * GridX;
            r = std::trunc(r / GridX) * GridX;
            t = std::trunc(t / GridY) * GridY;
            b = std::trunc(b / GridY) * GridY;
        }
        const bool dotMatrix = qobject_cast<TfrxDMPPage*>(Page()) != nullptr;
        insertion_.ComponentClass = dotMatrix ? &TfrxDMPMemoView::staticMetaObject : &TfrxMemoView::staticMetaObject;
        insertion_.Left = l;
        insertion_.Top = t;
        insertion_.Width = r - l;
        insertion_.Height = b - t;
        host_.InsertionFinished(this);
        ArrangeBands(true);
        if (!Selected().empty())
            target = qobject_cast<TfrxCustomMemoView*>(Selected()[0]);
    } else {
        const TfrxFloatRect click{x / scale_, y / scale_, (x + 1) / scale_, (y + 1) / scale_};
        for (TfrxComponent* c : Objects())
            if (auto* memo = qobject_cast<TfrxCustomMemoView*>(c); memo && RubberTakes(memo, click))
                target = memo;
    }
    if (!target) {
        InvalidateAll();
        return;
    }
    SelectOnly(target);
    SelectionChanged();
    StartEdit(target);
}

void TDesignerWorkspace::FormatUp(int x, int y)
{
    auto* source = Selected().empty() ? nullptr : qobject_cast<TfrxView*>(Selected()[0]);
    if (!source)
        return;
    const TfrxFloatRect click{x / scale_, y / scale_, (x + 1) / scale_, (y + 1) / scale_};
    TfrxMemoView* target = nullptr;
    for (TfrxComponent* c : Objects())
        if (auto* memo = qobject_cast<TfrxMemoView*>(c);
            memo && memo != source && !(memo->Restrictions() & TfrxComponent::rfDontModify) && RubberTakes(memo, click))
            target = memo;
    if (!target)
        return;
    target->SetColor(source->Color());
    target->SetFont(source->Font());
    target->SetFrame(source->Frame());
    target->SetBrushStyle(source->BrushStyle());
    if (auto* memo = qobject_cast<TfrxCustomMemoView*>(source)) {
        target->HAlign = memo->HAlign;
        target->VAlign = memo->VAlign;
    }
    MarkModified();
    InvalidateAll();
}

void TDesignerWorkspace::DoubleClick()
{
    if (tool_ == dtSelect)
        TfrxDesignerWorkspace::DoubleClick();
}

void TDesignerWorkspace::KeyDown(QKeyEvent& event)
{
    // A key may move objects under a drag (the bands are stacked again after every arrow).
    guideEdges_.Valid = false;
    if (pasteDrag_ && event.key() == Qt::Key_Escape) {
        TfrxDesignerWorkspace::MouseUp(Qt::LeftButton, Qt::NoModifier, 0, 0);
        pasteDrag_ = false;
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, event.modifiers());
        TfrxDesignerWorkspace::KeyDown(del);
        return;
    }
    TfrxDesignerWorkspace::KeyDown(event);
}

} // namespace report

namespace report {

// --- drops from the data tree ----------------------------------------------------------------------------

std::string TDesignerWorkspace::NameOfDroppedText(const std::string& text)
{
    std::string name;
    for (unsigned char ch : text) {
        const bool letter = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_';
        if (letter || (!name.empty() && ch >= '0' && ch <= '9'))
            name += static_cast<char>(ch);
    }
    const long length = QString::fromStdString(text).toUcs4().size();
    if (name.empty() || static_cast<long>(name.size()) < length * 2 / 3)
        return "Memo";
    return name;
}

bool TDesignerWorkspace::DataTreeDragOver(const TfrxDataTreeSource& tree, int x, int y)
{
    if (!host_.CanInsertObjects() || tree.SelectedItemText().empty() || !qobject_cast<TfrxReportPage*>(Page()))
        return false;
    if (!insertion_.ComponentClass &&
        (tree.InsertFieldChecked() || tree.InsertCaptionChecked() || !tree.OnDataPage())) {
        int w = 10;
        if (TfrxReport* report = Page()->GetReport()) {
            const std::string text = tree.SelectedItemText();
            plat::TComponent* dataSet = nullptr;
            std::string field;
            report->SplitDataFieldRef(text.size() >= 2 ? text.substr(1, text.size() - 2) : text, dataSet, field);
            if (auto* ds = qobject_cast<TfrxDataSet*>(dataSet); ds && !field.empty()) {
                try {
                    w = ds->GetDisplayWidth(field);
                } catch (const std::exception&) {
                    w = 10;
                }
            }
        }
        const double width = std::nearbyint(std::min(w, 50) * 8 / GridX) * GridX;
        BeginInsertion(&TfrxMemoView::staticMetaObject, width, host_.DefaultObjectHeight(), 0);
    }
    insertState_ = 2;
    TDesignerWorkspace::MouseMove(Qt::NoButton, Qt::NoModifier, x - 8, y - 8);
    return true;
}

const TfrxDataTreeSource* TDesignerWorkspace::DataTreeOfDrag(const QDropEvent& event) const
{
    const TfrxDataTreeSource* tree = host_.DataTree();
    const QMimeData* data = event.mimeData();
    if (!tree || !data || !data->hasFormat(kFrxDataTreeMimeType))
        return nullptr;
    const std::string dragged = data->data(kFrxDataTreeMimeType).toStdString();
    return !dragged.empty() && dragged == tree->SelectedItemText() ? tree : nullptr;
}

void TDesignerWorkspace::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void TDesignerWorkspace::dragMoveEvent(QDragMoveEvent* event)
{
    const TfrxDataTreeSource* tree = DataTreeOfDrag(*event);
    const QPoint at = event->position().toPoint();
    if (!frozen_ && tree && DataTreeDragOver(*tree, at.x(), at.y())) {
        // A copy: the tree keeps its node.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TDesignerWorkspace::dragLeaveEvent(QDragLeaveEvent*)
{
    MouseLeave();
}

void TDesignerWorkspace::dropEvent(QDropEvent* event)
{
    const TfrxDataTreeSource* tree = DataTreeOfDrag(*event);
    if (frozen_ || !tree || insertState_ != 2) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const QPoint at = event->position().toPoint();
    DataTreeDrop(*tree, at.x(), at.y());
    // A drop that inserted nothing (no box checked on the data page) ends the drag as well.
    if (insertState_ == 2)
        BeginInsertion(nullptr, 0, 0, 0);
}

TfrxCustomMemoView* TDesignerWorkspace::DropMemo(const std::string& name)
{
    TfrxCustomMemoView* memo = qobject_cast<TfrxDMPPage*>(Page())
                                   ? static_cast<TfrxCustomMemoView*>(new TfrxDMPMemoView(Page()))
                                   : new TfrxMemoView(Page());
    TfrxReport* report = Page()->GetReport();
    if (name.empty()) {
        memo->MakeUniqueName();
    } else if (name == "Memo" || (report && report->FindObject(name))) {
        for (int n = 1;; ++n)
            if (!report || !report->FindObject(name + std::to_string(n))) {
                memo->SetName(name + std::to_string(n));
                break;
            }
    } else {
        memo->SetName(name);
    }
    memo->SetIsDesigning(true);
    return memo;
}

void TDesignerWorkspace::DataTreeDrop(const TfrxDataTreeSource& tree, int x, int y)
{
    if (!qobject_cast<TfrxReportPage*>(Page()) || tree.SelectedItemText().empty())
        return;
    const std::string text = tree.SelectedItemText();
    const bool dataPage = tree.OnDataPage();
    if (!(tree.InsertFieldChecked() || tree.InsertCaptionChecked() || !dataPage))
        return;
    Selected().clear();
    TfrxReport* report = Page()->GetReport();
    const std::string inner = text.size() >= 2 ? text.substr(1, text.size() - 2) : text;
    plat::TComponent* dataSet = nullptr;
    std::string field;
    if (report)
        report->SplitDataFieldRef(inner, dataSet, field);
    auto place = [&](TfrxCustomMemoView* memo) {
        memo->SetBounds(Round8(insertion_.Left), Round8(insertion_.Top), Round8(insertion_.Width),
                        Round8(insertion_.Height));
        host_.ApplySampleFormat(*memo);
        Objects().push_back(memo);
        Selected().push_back(memo);
    };
    TfrxComponent* last = nullptr;
    TfrxCustomMemoView* memo = DropMemo(NameOfDroppedText(text));
    if (dataPage && !tree.InsertFieldChecked()) {
        delete memo;
    } else {
        auto* ds = qobject_cast<TfrxDataSet*>(dataSet);
        memo->SetDataSet(ds);
        memo->SetDataField(field);
        if (!ds && field.empty()) {
            const std::string shown = "[" + (!text.empty() && text[0] == '<' ? inner : text) + "]";
            memo->SetText(QString::fromStdString(shown).toStdU16String());
        }
        place(memo);
        insertion_.Top -= memo->Height();
        last = memo;
    }
    if (dataPage && tree.InsertCaptionChecked()) {
        TfrxCustomMemoView* caption = DropMemo({});
        caption->SetText(QString::fromStdString(field).toStdU16String());
        place(caption);
        last = caption;
    }
    if (Selected().empty())
        Selected().push_back(Page());
    if (last)
        host_.ObjectInserted(last);
    BeginInsertion(nullptr, 0, 0, 0);
    MarkModified();
    mouseDown_ = true;
    TDesignerWorkspace::MouseUp(Qt::LeftButton, Qt::NoModifier, x, y);
    SelectionChanged();
}

} // namespace report

namespace report {

// --- the drop-down field list -----------------------------------------------------------------------------

QRect TDesignerWorkspace::FieldButtonRect() const
{
    if (!fieldListTarget_)
        return {};
    const int right = plat::RoundInt((fieldListTarget_->AbsLeft() + fieldListTarget_->Width()) * scale_);
    const int top = plat::RoundInt(fieldListTarget_->AbsTop() * scale_) + 2;
    return QRect(right - 16, top, 16, 16);
}

void TDesignerWorkspace::FindFieldListTarget(double x, double y)
{
    TfrxMemoView* found = nullptr;
    for (auto it = Objects().rbegin(); it != Objects().rend() && !found; ++it) {
        auto* memo = qobject_cast<TfrxMemoView*>(*it);
        if (!memo)
            continue;
        auto* band = qobject_cast<TfrxDataBand*>(memo->Parent());
        if (!band || !band->DataSet())
            continue;
        const double l = memo->AbsLeft(), t = memo->AbsTop();
        if (x < l || x > l + memo->Width() - 4 || y < t || y > t + memo->Height())
            continue;
        try {
            if (band->DataSet()->FieldsCount() > 0)
                found = memo;
        } catch (const std::exception&) {
        }
    }
    if (found != fieldListTarget_) {
        fieldListTarget_ = found;
        Redraw();
    }
}

void TDesignerWorkspace::OpenFieldList()
{
    TfrxMemoView* memo = fieldListTarget_;
    auto* band = memo ? qobject_cast<TfrxDataBand*>(memo->Parent()) : nullptr;
    if (!band || !band->DataSet())
        return;
    plat::TStringList fields;
    try {
        band->DataSet()->GetFieldList(fields);
    } catch (const std::exception&) {
        return;
    }
    // The popup window frees itself when it loses activation; the list fills it.
    auto* popup = new TfrxPopupForm;
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* list = new QListWidget(popup);
    layout->addWidget(list);
    list->setObjectName("FieldList");
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < fields.Count(); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(fields[i]), list);
        item->setSizeHint(QSize(120, 16));
        TfrxImageList& images = frxGetResources().GetDesignerButtonImages();
        if (54 < images.Count())
            item->setIcon(QIcon(QPixmap::fromImage(images.Image(54))));
        if (fields[i] == memo->DataField())
            list->setCurrentItem(item);
    }
    const int right = plat::RoundInt((memo->AbsLeft() + memo->Width()) * scale_);
    const int left = std::max(0, right - 140);
    const QPoint topLeft = mapToGlobal(QPoint(left, plat::RoundInt(memo->AbsTop() * scale_) + 18));
    // Sized as a form is (a borderless one keeps the size it is given).
    popup->SetBounds(topLeft.x(), topLeft.y(), right - left, 162);
    connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { FieldChosen(item->text()); });
    fieldList_ = list;
    popup->show();
    list->setFocus();
}

void TDesignerWorkspace::FieldChosen(const QString& field)
{
    TfrxMemoView* memo = fieldListTarget_;
    auto* band = memo ? qobject_cast<TfrxDataBand*>(memo->Parent()) : nullptr;
    if (fieldList_)
        fieldList_->window()->hide();
    if (!band)
        return;
    memo->SetDataSet(band->DataSet());
    memo->SetDataField(field.toStdString());
    MarkModified();
    FlushModified();
    InvalidateAll();
}

} // namespace report
