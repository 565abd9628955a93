// Painting of the workspace (background, grid, objects with the designer's decorations, handles,
// rubber band and insertion frame) and of the paper around it. Every paint is drawn into the
// backing image first and copied to the screen in one piece. While the selection is dragged, the
// objects that stay in place are kept in an image of their own and only the moving ones are
// drawn again.
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cassert>
#include <vector>
#include <string>
#include <unordered_set>
#include <utility>

#include "platform/graphics/canvas.h"
#include "platform/rtl/rounding.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/dialogs/dialog_component.h"
#include "report/core/model/dialogs/dialog_control.h"
#include "report/core/model/objects/line_view.h"
#include "report/core/model/pages/dialog_page.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/resources/frx_res.h"
#include "report/designer/workspace/workspace.h"

namespace report {

namespace {

constexpr plat::TColor kBandFrame = 0x808080;
constexpr plat::TColor kDataCaption = 0x30A7E0;
constexpr plat::TColor kVerticalDataCaption = 0xEEBB00;

bool IsDataBandKind(TfrxBand* band)
{
    return qobject_cast<TfrxDataBand*>(band) != nullptr;
}

void SetPen(plat::TCanvas& canvas, plat::TColor color, plat::TPenStyle style = plat::psSolid,
            plat::TPenMode mode = plat::pmCopy)
{
    canvas.Pen().SetColor(color);
    canvas.Pen().SetStyle(style);
    canvas.Pen().SetMode(mode);
    canvas.Pen().SetWidth(1);
}

void Line(plat::TCanvas& canvas, int x0, int y0, int x1, int y1)
{
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
}

void FrameOnly(plat::TCanvas& canvas, int l, int t, int r, int b)
{
    canvas.Brush().SetStyle(plat::bsClear);
    canvas.Rectangle(l, t, r, b);
}

void DrawButtonImage(plat::TCanvas& canvas, int x, int y, int index)
{
    TfrxImageList& images = frxGetResources().GetDesignerButtonImages();
    if (index < images.Count())
        images.Draw(canvas, x, y, index);
}

} // namespace

// --- the frame ----------------------------------------------------------------------------------------

namespace {

// Up to this many pixels a surface is drawn whole; past it (the page at the highest zooms grows
// to many times a screen) only the part shown and the part a paint asks for.
constexpr qint64 kWholeSurfacePixels = 16'000'000;

QRect SurfaceArea(const QWidget& widget, const QRect& asked)
{
    if (qint64(widget.width()) * widget.height() <= kWholeSurfacePixels)
        return widget.rect();
    return asked | widget.visibleRegion().boundingRect();
}

// A painter over the image that holds the part `area` of a widget, in the widget's coordinates.
void PaintAt(QPainter& painter, const QRect& area)
{
    painter.translate(-area.topLeft());
}

} // namespace

void TfrxDesignerWorkspace::paintEvent(QPaintEvent* event)
{
    if (!frameValid_ || frameSize_ != size() || !frameArea_.contains(event->rect()))
        RenderFrame(SurfaceArea(*this, event->rect()));
    QPainter(this).drawImage(frameArea_.topLeft(), frame_);
}

void TfrxDesignerWorkspace::Redraw()
{
    // Whatever asks for a redraw may have changed what the move run keeps, unless the run asked.
    if (!keepRun_)
        moveRun_.reset();
    frameValid_ = false;
    update();
}

void TfrxDesignerWorkspace::InvalidateAll()
{
    stillValid_ = false;
    dragEnded_ = false;
    Redraw();
}

void TfrxDesignerWorkspace::RenderFrame(const QRect& area)
{
    assert(!area.isEmpty());
    drawnCount_ = 0;
    handlesWorkedOut_ = 0;
    frameValid_ = true;
    frameArea_ = area;
    frameSize_ = size();
    const bool dragEnded = std::exchange(dragEnded_, false);
    const bool dragging = mouseDown_ && mode_ == dmMove && !frozen_;
    // The bare page of the frame before is let go (a frame drawn afresh keeps its own), and the
    // drag's last frame unless this is the frame after its drop.
    bare_ = QImage();
    bareValid_ = false;
    if (!dragging && !dragEnded) {
        dragBare_ = QImage();
        dragBarePlaces_.clear();
    }
    // The move run keeps layers of the whole workspace, so it serves whole frames only.
    if (area == rect() && moveRun_ && RenderMoveStep())
        return;
    if (dragging) {
        // The still layer drawn for more than is asked serves each step of the drag.
        if (stillValid_ && stillSize_ == size() && stillArea_.contains(area)) {
            frameArea_ = stillArea_;
        } else {
            movingSet_ = MovingObjects();
            const TfrxObjectList drawn = DrawnObjects();
            stillDrawn_ = frxPlacesOf(drawn);
            stillMoves_.assign(drawn.size(), false);
            for (size_t i = 0; i < drawn.size(); ++i)
                stillMoves_[i] = movingSet_.count(drawn[i]) != 0;
            stillArea_ = area;
            stillSize_ = size();
            stillValid_ = true;
            if (area == rect() && PageUnderPasteServes(stillDrawn_, stillMoves_)) {
                still_ = underPaste_;
            } else {
                still_ = QImage(area.size(), QImage::Format_RGB32);
                DrawPage(still_, area, DrawFilter::Still);
            }
            underPaste_ = QImage();
            underPastePlaces_.clear();
        }
        frame_ = still_;
        {
            QPainter painter(&frame_);
            PaintAt(painter, frameArea_);
            plat::TCanvas canvas(&painter);
            drawFilter_ = DrawFilter::Moving;
            DrawObjects(canvas);
            drawFilter_ = DrawFilter::All;
        }
        const bool whole = frameArea_ == rect();
        dragBare_ = whole ? frame_ : QImage();
        dragBarePlaces_ = whole ? frxPlacesOf(DrawnObjects()) : std::vector<TfrxObjectPlace>();
        // As the drop leaves them: rounded to eight places, which no pixel tells apart.
        for (TfrxObjectPlace& place : dragBarePlaces_) {
            place.Left = Round8(place.Left);
            place.Top = Round8(place.Top);
            place.Width = Round8(place.Width);
            place.Height = Round8(place.Height);
        }
        FinishFrame(false);
        return;
    }
    if (area == rect() && ((dragEnded && RenderDragEnd()) || RenderPreparedRun()))
        return;
    if (frame_.size() != area.size())
        frame_ = QImage(area.size(), QImage::Format_RGB32);
    DrawPage(frame_, area, DrawFilter::All);
    FinishFrame(true);
}

void TfrxDesignerWorkspace::DrawPage(QImage& image, const QRect& area, DrawFilter filter)
{
    // One painter for the whole image: the canvas begins none per drawing step.
    QPainter painter(&image);
    PaintAt(painter, area);
    plat::TCanvas canvas(&painter);
    PaintBackground(canvas);
    drawFilter_ = filter;
    if (!frozen_) {
        DrawUnderObjects(canvas);
        DrawObjects(canvas);
    }
    drawFilter_ = DrawFilter::All;
}

bool TfrxDesignerWorkspace::RenderDragEnd()
{
    if (frozen_ || stillArea_ != rect() || stillSize_ != size())
        return false;
    const TfrxObjectList objects = DrawnObjects();
    const std::unordered_set<TfrxComponent*> moving = MovingObjects();
    std::vector<bool> moves(objects.size());
    for (size_t i = 0; i < objects.size(); ++i)
        moves[i] = moving.count(objects[i]) != 0;
    // What stays is drawn before every moved object, as a full frame draws it, and stands as the
    // image shows it; the moved objects, drawn afresh, keep their turns in the drawing order (a
    // band they were moved into may be their parent now).
    const auto firstMoving = std::find(moves.begin(), moves.end(), true);
    if (moves != stillMoves_ || std::find(firstMoving, moves.end(), false) != moves.end())
        return false;
    const std::vector<TfrxObjectPlace> now = frxPlacesOf(objects);
    for (size_t i = 0; i < now.size(); ++i)
        if (moves[i] ? now[i].Object != stillDrawn_[i].Object : !(now[i] == stillDrawn_[i]))
            return false;
    movingSet_ = moving;
    // The drag's last frame, when the drop left every object where that frame drew it.
    const QImage dragBare = std::exchange(dragBare_, QImage());
    const std::vector<TfrxObjectPlace> dragBarePlaces = std::exchange(dragBarePlaces_, {});
    if (!dragBare.isNull() && dragBare.size() == still_.size() && dragBarePlaces == now)
        frame_ = dragBare;
    else
        DrawMovingOver(still_);
    preparedFor_ = Selected();
    if (!moveRun_) {
        moveRun_ = std::make_unique<TfrxMoveRun>();
        moveRun_->Still = still_;
        moveRun_->Drawn = now;
        moveRun_->Moves = moves;
        moveRun_->Built = true;
    }
    FinishFrame(true);
    return true;
}

void TfrxDesignerWorkspace::FinishFrame(bool keepBare)
{
    // The page as drawn so far is kept (shared until the painter below writes) for a move run
    // that may begin next.
    bareValid_ = keepBare && frameArea_ == rect() && !frozen_ && frame_.size() == size();
    bare_ = bareValid_ ? frame_ : QImage();
    QPainter painter(&frame_);
    PaintAt(painter, frameArea_);
    plat::TCanvas canvas(&painter);
    if (!frozen_)
        DrawOverObjects(canvas);
    DrawOverlay(canvas);
}

bool TfrxDesignerWorkspace::Passes(TfrxComponent* c) const
{
    switch (drawFilter_) {
    case DrawFilter::Still:
        return !movingSet_.count(c);
    case DrawFilter::Moving:
        return movingSet_.count(c) != 0;
    case DrawFilter::Area:
        return drawArea_.intersects(DrawnExtent(c));
    case DrawFilter::StillArea:
        return !movingSet_.count(c) && drawArea_.intersects(DrawnExtent(c));
    case DrawFilter::All:
        break;
    }
    return true;
}

void TfrxDesignerWorkspace::PaintBackground(plat::TCanvas& canvas)
{
    canvas.Brush().SetStyle(plat::bsSolid);
    canvas.Brush().SetColor(backColor_);
    canvas.FillRect({0, 0, width(), height()});
    if (showGrid_)
        DrawGrid(canvas);
    if (auto* page = qobject_cast<TfrxReportPage*>(Page()); page && !frozen_)
        page->PaintBackPicture(canvas, scale_, scale_, -margins_[0] * scale_, -margins_[1] * scale_);
}

void TfrxDesignerWorkspace::DrawGrid(plat::TCanvas& canvas)
{
    const int w = width(), h = height();
    if (gridKind_ == 0 || gridKind_ == 3 || gridKind_ == 4) {
        if (GridX * scale_ <= 2 || GridY * scale_ <= 2)
            return;
        // One row of dots made once and stamped on every grid row.
        const plat::TColor color = gridKind_ == 3 ? plat::clBlack : 0x808080;
        QImage row(w, 1, QImage::Format_RGB32);
        row.fill(plat::ToQColor(backColor_));
        const QRgb dot = plat::ToQColor(color).rgb();
        for (int k = 0;; ++k) {
            const int x = plat::RoundInt(k * GridX * scale_);
            if (x >= w)
                break;
            row.setPixel(x, 0, dot);
        }
        canvas.Paint([&](QPainter& p) {
            for (int k = 0;; ++k) {
                const int y = plat::RoundInt(k * GridY * scale_);
                if (y >= h)
                    break;
                p.drawImage(0, y, row);
            }
        });
        return;
    }
    if (gridKind_ != 1 && gridKind_ != 2)
        return;
    const double step = (gridKind_ == 1 ? 3.77953 : 9.6) * scale_;
    const plat::TColor base = LCDGrid ? 0xE2E2E2 : 0xE8E8E8;
    const int extent = std::max(w, h);
    // Solid lines of one pixel across the whole workspace, each column then row of pixels
    // filled at once.
    canvas.Paint([&](QPainter& p) {
        for (int k = 0; k * step < extent; ++k) {
            if (gridKind_ == 1 && k % 5 != 0)
                continue;
            const QColor color = plat::ToQColor(k % 10 == 0 ? base : base + 0x101010);
            const int at = plat::RoundInt(k * step);
            p.fillRect(QRect(at, 0, 1, h), color);
            p.fillRect(QRect(0, at, w, 1), color);
        }
    });
}

void TfrxDesignerWorkspace::DrawObjects(plat::TCanvas& canvas)
{
    // Drawing shows the objects as they stand: the bands were fitted to the page where they
    // were placed (ArrangeBands).
    for (TfrxComponent* c : Objects())
        if (c != Page() && IsDrawn(c) && Passes(c))
            DrawObject(canvas, c);
}

void TfrxDesignerWorkspace::DrawOverObjects(plat::TCanvas& canvas)
{
    if (!mouseDown_)
        DrawHandles(canvas);
}

// --- one object ------------------------------------------------------------------------------------------

TfrxPixelEdges TfrxDesignerWorkspace::EdgesOf(TfrxComponent* c, QPoint origin) const
{
    // As the objects place themselves (TfrxView::BeginDraw): the origin added before rounding.
    const double ox = origin.x(), oy = origin.y(), left = c->AbsLeft(), top = c->AbsTop();
    return {frxDrawPixel(ox + left * scale_), frxDrawPixel(oy + top * scale_),
            frxDrawPixel(ox + (left + c->Width()) * scale_), frxDrawPixel(oy + (top + c->Height()) * scale_)};
}

bool TfrxDesignerWorkspace::HasEventMarks(TfrxComponent* c)
{
    auto* rc = static_cast<TfrxReportComponent*>(c);
    auto* band = qobject_cast<TfrxBand*>(c);
    return !rc->OnBeforePrint().empty() || !rc->OnAfterPrint().empty() || !rc->OnAfterData().empty() ||
           !rc->OnPreviewClick().empty() || (band && !band->OnAfterCalcHeight().empty());
}

bool TfrxDesignerWorkspace::HasHatch(TfrxComponent* c)
{
    auto* view = qobject_cast<TfrxView*>(c);
    return view && view->BrushStyle() != plat::bsSolid && view->BrushStyle() != plat::bsClear;
}

void TfrxDesignerWorkspace::DrawObject(plat::TCanvas& canvas, TfrxComponent* c)
{
    ++drawnCount_;
    // Each object begins with the same pen, whatever the one drawn before it left: a frame
    // drawn from kept images draws fewer objects, or others before it.
    SetPen(canvas, plat::clBlack);
    // In design mode an object draws itself without sizing itself to its text.
    c->SetIsDesigning(true);
    auto* band = qobject_cast<TfrxBand*>(c);
    const double ox = drawOrigin_.x(), oy = drawOrigin_.y();
    static_cast<TfrxReportComponent*>(c)->DrawOnCanvas(canvas, scale_, scale_, ox, oy);

    const auto [x, y, x1, y1] = EdgesOf(c, drawOrigin_);
    if (band)
        DrawBandDecorations(canvas, band, x, y, x1, y1);
    else
        DrawViewDecorations(canvas, c, x, y, x1, y1);

    if (HasEventMarks(c)) {
        const double top = band && !band->Vertical() ? 2 - bandHeader_ : 1;
        SetPen(canvas, plat::clRed);
        static constexpr int kLength[] = {7, 5, 3, 1};
        for (int i = 0; i < 4; ++i) {
            const int sx = plat::RoundInt(ox + (c->AbsLeft() + 2 + i) * scale_);
            const int sy = plat::RoundInt(oy + (c->AbsTop() + top + i) * scale_);
            Line(canvas, sx, sy, sx, sy + std::max(1, plat::RoundInt(kLength[i] * scale_)));
        }
    }
    if (c->IsFromAncestor())
        DrawButtonImage(canvas, x, y, 99);
}

void TfrxDesignerWorkspace::DrawBandDecorations(plat::TCanvas& canvas, TfrxBand* band, int x, int y, int x1, int y1)
{
    const int header = plat::RoundInt(bandHeader_ * scale_);
    SetPen(canvas, kBandFrame);
    canvas.Font().SetName("Tahoma");
    canvas.Font().SetSize(std::max(1, plat::RoundInt(8 * scale_)));
    canvas.Font().SetColor(plat::clBlack);
    const std::string kind = frxGetResources().Get(band->GetKindName()) + ": ";
    const std::string name = band->Name();
    if (band->Vertical()) {
        FrameOnly(canvas, x - header, y, x1, y1);
        if (!showBandCaptions_)
            return;
        canvas.Brush().SetStyle(plat::bsSolid);
        canvas.Brush().SetColor(IsDataBandKind(band) ? kVerticalDataCaption : plat::clBtnFace);
        canvas.FillRect({x - header + 1, y + 1, x, y1 - 1});
        canvas.Brush().SetStyle(plat::bsClear);
        canvas.Font().SetEscapement(900);
        canvas.Font().SetStyle(plat::fsBold);
        const int tx = x - header + 2, ty = y1 - 4;
        canvas.TextOut(tx, ty, kind);
        const int bold = canvas.TextWidth(kind);
        canvas.Font().SetStyle({});
        canvas.TextOut(tx, ty - bold, name);
        canvas.Font().SetEscapement(0);
        return;
    }
    FrameOnly(canvas, x, y - header, x1, y1);
    if (showBandCaptions_) {
        canvas.Brush().SetStyle(plat::bsSolid);
        canvas.Brush().SetColor(IsDataBandKind(band) ? kDataCaption : plat::clBtnFace);
        canvas.FillRect({x + 1, y - header + 1, x1 - 1, y});
        canvas.Brush().SetStyle(plat::bsClear);
        canvas.Font().SetStyle(plat::fsBold);
        const int ty = y - header + (header - canvas.TextHeight(kind)) / 2;
        canvas.TextOut(x + 6, ty, kind);
        const int after = x + 6 + canvas.TextWidth(kind);
        canvas.Font().SetStyle({});
        canvas.TextOut(after, ty, name);
        std::string right;
        bool picture = false;
        if (auto* data = qobject_cast<TfrxDataBand*>(band)) {
            if (data->DataSet() && band->GetReport()) {
                right = band->GetReport()->GetDataSetAlias(data->DataSet());
                picture = true;
            } else if (data->RowCount() != 0) {
                right = std::to_string(data->RowCount());
                picture = true;
            }
        } else if (auto* group = qobject_cast<TfrxGroupHeader*>(band)) {
            right = group->Condition();
        }
        if (!right.empty()) {
            const int rx = x1 - 4 - canvas.TextWidth(right);
            canvas.TextOut(rx, ty, right);
            if (picture && scale_ > 0.7)
                DrawButtonImage(canvas, rx - 18, y - header + (header - 16) / 2, 53);
        }
    }
    if (auto* data = qobject_cast<TfrxDataBand*>(band); data && data->Columns() > 1) {
        SetPen(canvas, plat::clBlack, plat::psDot);
        const double span = data->ColumnWidth() + data->ColumnGap();
        for (int i = 0; i < data->Columns(); ++i) {
            const int l = x + plat::RoundInt(i * span * scale_);
            FrameOnly(canvas, l, y, l + plat::RoundInt(data->ColumnWidth() * scale_), y1);
        }
    }
}

void TfrxDesignerWorkspace::DrawViewDecorations(plat::TCanvas& canvas, TfrxComponent* c, int x, int y, int x1, int y1)
{
    auto* view = qobject_cast<TfrxView*>(c);
    if (!view || qobject_cast<TfrxCustomLineView*>(c) || qobject_cast<TfrxDialogComponent*>(c) ||
        qobject_cast<TfrxDialogControl*>(c) || qobject_cast<TfrxDataPage*>(Page()))
        return;
    using F = TfrxFrameStyles;
    const auto typ = view->FrameLook().Typ();
    if ((typ & F::ftLeft) && (typ & F::ftRight) && (typ & F::ftTop) && (typ & F::ftBottom))
        return;
    const int three = std::max(1, plat::RoundInt(3 * scale_)), four = std::max(1, plat::RoundInt(4 * scale_));
    const int r = x1 - 1, b = y1 - 1;
    SetPen(canvas, plat::clBlack);
    canvas.Lines({{{x, y}, {x, y + three}},
                  {{x, y}, {x + four, y}},
                  {{x, b}, {x, b - three}},
                  {{x, b}, {x + four, b}},
                  {{r, y}, {r - three, y}},
                  {{r, y}, {r, y + four}},
                  {{r, b}, {r - three, b}},
                  {{r, b}, {r, b - four}}});
}

std::vector<plat::TCanvas::TXorRect> TfrxDesignerWorkspace::HandleSquares()
{
    const int n = HandleSize();
    const int selected = SelectedCount();
    TfrxComponent* bottomRight = selected > 1 ? BottomRightObject() : nullptr;
    std::vector<plat::TCanvas::TXorRect> squares;
    squares.reserve(Selected().size() * 4);
    auto square = [&](int x, int y, plat::TColor color) {
        const int cx = x - n / 2, cy = y - n / 2;
        squares.push_back({{cx, cy, cx + n, cy + n}, color});
    };
    for (TfrxComponent* c : Selected()) {
        if (!IsObjectEntry(c))
            continue;
        ++handlesWorkedOut_;
        // The corner handles stand where the object's edges are drawn.
        const auto [l, t, r, b] = EdgesOf(c, {});
        square(l, t, plat::clWhite);
        square(r, b, c == bottomRight ? 0x808000 : plat::clWhite);
        if (qobject_cast<TfrxCustomLineView*>(c))
            continue;
        square(r, t, plat::clWhite);
        square(l, b, plat::clWhite);
        if (selected == 1)
            for (int h = 5; h <= 8; ++h) {
                const TfrxFloatPoint p = HandlePoint(c, h);
                square(frxDrawPixel(p.X * scale_), frxDrawPixel(p.Y * scale_), plat::clWhite);
            }
    }
    return squares;
}

void TfrxDesignerWorkspace::DrawHandles(plat::TCanvas& canvas)
{
    // A handle is a square drawn with an inverting pen and brush of one colour, which inverts the
    // whole square with that colour once: all of them are inverted in one step.
    std::vector<plat::TCanvas::TXorRect> squares;
    if (!MovedHandles(squares))
        squares = HandleSquares();
    canvas.Brush().SetStyle(plat::bsSolid);
    SetPen(canvas, plat::clWhite, plat::psSolid, plat::pmXor);
    canvas.XorRects(squares);
    if (!squares.empty())
        canvas.Brush().SetColor(squares.back().Color);
    SetPen(canvas, plat::clBlack);
}

void TfrxDesignerWorkspace::DrawOverlay(plat::TCanvas& canvas)
{
    canvas.Brush().SetStyle(plat::bsClear);
    if (mouseDown_ && mode_ == dmSelectionRect) {
        SetPen(canvas, 0xC0C0C0, plat::psDot, plat::pmXor);
        const int l = plat::RoundInt(std::min(rubber_.Left, rubber_.Right));
        const int t = plat::RoundInt(std::min(rubber_.Top, rubber_.Bottom));
        const int r = plat::RoundInt(std::max(rubber_.Left, rubber_.Right));
        const int b = plat::RoundInt(std::max(rubber_.Top, rubber_.Bottom));
        canvas.Rectangle(l, t, r + 1, b + 1);
    }
    const TfrxInsertion& f = insertion_;
    auto px = [this](double v) { return plat::RoundInt(v * scale_); };
    if (insertState_ != 0 && mode_ == dmInsertObject) {
        SetPen(canvas, plat::clBlack, plat::psDot);
        const int l = px(std::min(f.Left, f.Left + f.Width)), r = px(std::max(f.Left, f.Left + f.Width));
        const int t = px(std::min(f.Top, f.Top + f.Height)), b = px(std::max(f.Top, f.Top + f.Height));
        canvas.Rectangle(l, t, r + 1, b + 1);
    } else if (insertState_ != 0 && mode_ == dmInsertLine) {
        SetPen(canvas, 0xC0C0C0, plat::psSolid, plat::pmXor);
        if (!mouseDown_) {
            const int cx = px(f.Left), cy = px(f.Top);
            Line(canvas, cx - 4, cy, cx + 6, cy);
            Line(canvas, cx, cy - 4, cx, cy + 6);
        } else {
            double ex = f.Left + f.Width, ey = f.Top + f.Height;
            if (f.Flags == 0) {
                if (std::abs(f.Width) > std::abs(f.Height))
                    ey = f.Top;
                else
                    ex = f.Left;
            }
            Line(canvas, px(f.Left), px(f.Top), px(ex), px(ey));
        }
    }
    SetPen(canvas, plat::clBlack);
}

// --- the paper ------------------------------------------------------------------------------------------

TMarginsPanel::TMarginsPanel(TfrxDesignerWorkspace* workspace, QWidget* parent)
    : QWidget(parent), workspace_(workspace), color_(plat::clWindow)
{
    setObjectName("MarginsPanel");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void TMarginsPanel::paintEvent(QPaintEvent* event)
{
    const QRect area = SurfaceArea(*this, event->rect());
    QImage image(area.size(), QImage::Format_RGB32);
    if (area == rect()) {
        plat::TCanvas canvas(&image);
        PaintPaper(canvas);
    } else {
        QPainter painter(&image);
        PaintAt(painter, area);
        plat::TCanvas canvas(&painter);
        PaintPaper(canvas);
    }
    QPainter(this).drawImage(area.topLeft(), image);
}

void TMarginsPanel::PaintPaper(plat::TCanvas& canvas)
{
    const int w = width(), h = height();
    canvas.Brush().SetStyle(plat::bsSolid);
    canvas.Brush().SetColor(color_);
    canvas.FillRect({0, 0, w, h});
    SetPen(canvas, 0x505050);
    FrameOnly(canvas, 0, 0, w - 1, h - 1);
    canvas.Polyline({{1, h - 1}, {w - 1, h - 1}, {w - 1, 0}});
    canvas.SetPixel(0, h - 1, 0x808080);
    canvas.SetPixel(w - 1, 0, 0x808080);
    const double scale = workspace_->Scale();
    const int l = plat::RoundInt(workspace_->LeftMargin() * scale);
    const int t = plat::RoundInt(workspace_->TopMargin() * scale);
    const int r = w - plat::RoundInt(workspace_->RightMargin() * scale) + 1;
    const int b = h - plat::RoundInt(workspace_->BottomMargin() * scale) + 1;
    SetPen(canvas, 0xC0C0C0, plat::psDot);
    canvas.Polyline({{l - 1, t - 1}, {l - 1, b}, {r, b}, {r, t - 1}, {l - 1, t - 1}});
}

void TMarginsPanel::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = workspace_->mapFrom(parentWidget(), mapToParent(event->position().toPoint()));
    workspace_->MouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void TMarginsPanel::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(workspace_->cursor());
    if (workspace_->InsertState() != 0 && !workspace_->IsMouseDown()) {
        workspace_->MouseLeave();
        return;
    }
    const QPoint p = workspace_->mapFrom(parentWidget(), mapToParent(event->position().toPoint()));
    workspace_->MouseMove(event->buttons(), event->modifiers(), p.x(), p.y());
}

void TMarginsPanel::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = workspace_->mapFrom(parentWidget(), mapToParent(event->position().toPoint()));
    workspace_->MouseUp(event->button(), event->modifiers(), p.x(), p.y());
}

} // namespace report
