#include "report/designer/workspace/ruler.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <string>

#include "platform/graphics/canvas.h"
#include "platform/rtl/rounding.h"
#include "report/designer/workspace/workspace.h"

namespace report {

namespace {

// Pixels between two ticks at scale 1, and the ticks between majors and middles.
struct TickScale {
    double step;
    int major;
    int middle;
};

TickScale TicksOf(TfrxRuler::TfrxRulerUnits units, bool vertical)
{
    switch (units) {
    case TfrxRuler::ruCM:
        return {3.77953, 10, 5};
    case TfrxRuler::ruInches:
        return {9.6, 10, 5};
    case TfrxRuler::ruChars:
        return {vertical ? 1.7 : 0.96, 10, 5};
    case TfrxRuler::ruPixels:
        break;
    }
    return {1, 100, 50};
}

} // namespace

TfrxRuler::TfrxRuler(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
}

void TfrxRuler::SetOffset(int v) { offset_ = v; update(); }
void TfrxRuler::SetScale(double v) { scale_ = v; update(); }
void TfrxRuler::SetStart(int v) { start_ = v; update(); }
void TfrxRuler::SetUnits(TfrxRulerUnits v) { units_ = v; update(); }
void TfrxRuler::SetPosition(double v) { position_ = v; update(); }
void TfrxRuler::SetSize(int v) { size_ = v; update(); }
void TfrxRuler::SetAlign(TAlign v) { align_ = v; update(); }

void TfrxRuler::paintEvent(QPaintEvent*)
{
    // Drawn whole into an image first, so that the ruler never flickers.
    QImage image(size(), QImage::Format_RGB32);
    {
        plat::TCanvas canvas(&image);
        PaintRuler(canvas);
    }
    QPainter(this).drawImage(0, 0, image);
}

TfrxRuler::~TfrxRuler()
{
    if (dragging_)
        QApplication::restoreOverrideCursor();
}

bool TfrxRuler::DragOver(QObject* source, QPoint)
{
    return qobject_cast<TfrxDesignerWorkspace*>(source) != nullptr;
}

void TfrxRuler::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !dragging_)
        pressedAt_ = event->position().toPoint();
}

void TfrxRuler::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || pressedAt_.x() < 0)
        return;
    if (!dragging_) {
        if ((event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance())
            return;
        dragging_ = true;
        QApplication::setOverrideCursor(QCursor(Qt::ForbiddenCursor));
    }
    DragTo(event->globalPosition().toPoint());
}

void TfrxRuler::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressedAt_ = {-1, -1};
    if (!dragging_)
        return;
    const QPoint global = event->globalPosition().toPoint();
    DragTo(global);
    Drop(global);
}

namespace {

// The first drag target at the global point among the controls of the window and their parents.
QWidget* DragTargetAt(QWidget* window, const QPoint& global)
{
    for (QWidget* w = window->childAt(window->mapFromGlobal(global)); w; w = w->parentWidget()) {
        if (dynamic_cast<TfrxDragTarget*>(w))
            return w;
        if (w == window)
            break;
    }
    return nullptr;
}

} // namespace

void TfrxRuler::DragTo(const QPoint& global)
{
    QWidget* under = DragTargetAt(window(), global);
    if (under != target_ && target_)
        dynamic_cast<TfrxDragTarget*>(target_.data())->DragLeave(this);
    target_ = under;
    accepted_ = under && dynamic_cast<TfrxDragTarget*>(under)->DragOver(this, under->mapFromGlobal(global));
    QApplication::changeOverrideCursor(QCursor(accepted_ ? DragCursor() : Qt::ForbiddenCursor));
}

void TfrxRuler::Drop(const QPoint& global)
{
    dragging_ = false;
    QApplication::restoreOverrideCursor();
    QWidget* target = target_;
    target_ = nullptr;
    if (!target)
        return;
    auto* receiver = dynamic_cast<TfrxDragTarget*>(target);
    if (accepted_)
        receiver->DragDrop(this, target->mapFromGlobal(global));
    else
        receiver->DragLeave(this);
    accepted_ = false;
}

void TfrxRuler::PaintRuler(plat::TCanvas& canvas)
{
    const bool vertical = Vertical();
    const int along = vertical ? height() : width();
    const int across = vertical ? width() : height();
    auto line = [&](int pos, int from, int length) {
        if (vertical) {
            canvas.MoveTo(from, pos);
            canvas.LineTo(from + length, pos);
        } else {
            canvas.MoveTo(pos, from);
            canvas.LineTo(pos, from + length);
        }
    };

    canvas.Brush().SetStyle(plat::bsSolid);
    canvas.Brush().SetColor(plat::clBtnFace);
    canvas.FillRect({0, 0, width(), height()});
    canvas.Brush().SetColor(plat::clWindow);
    const int stripEnd = size_ ? offset_ + size_ : along;
    if (vertical)
        canvas.FillRect({3, offset_, across - 5, stripEnd});
    else
        canvas.FillRect({offset_, 3, stripEnd, across - 5});

    canvas.Font().SetName("Arial");
    canvas.Font().SetSize(7);
    canvas.Font().SetColor(plat::clBlack);
    canvas.Font().SetEscapement(vertical ? 900 : 0);
    canvas.Brush().SetStyle(plat::bsClear);
    canvas.Pen().SetColor(plat::clBlack);
    canvas.Pen().SetStyle(plat::psSolid);

    const TickScale ticks = TicksOf(units_, vertical);
    const double step = ticks.step * scale_;
    const bool pixels = units_ == ruPixels;
    const double length = (size_ ? size_ : along) + start_;
    int widest = plat::RoundInt(length / step) + start_;
    if (!pixels)
        widest /= 10;
    const int textWidth = canvas.TextWidth(std::to_string(widest));
    const int textHeight = canvas.TextHeight("0");

    int origin = offset_ - start_;
    if (units_ == ruChars)
        origin += plat::RoundInt((vertical ? 8.5 : 4.8) * scale_);

    const double majorWidth = ticks.major * step;
    int labelEvery = ticks.major;
    if (textWidth > 1.5 * majorWidth)
        labelEvery *= 4;
    else if (textWidth > 0.7 * majorWidth)
        labelEvery *= 2;
    for (int n = 0; n * step < length; ++n) {
        const int at = plat::RoundInt(n * step) + origin;
        if (at < offset_)
            continue;
        int tick = 2;
        if (n == 0)
            tick = 0;
        else if (n % ticks.major == 0)
            tick = 6;
        else if (n % ticks.middle == 0)
            tick = majorWidth < 21 ? 0 : 4;
        else if (pixels || majorWidth < 41)
            tick = 0;
        if (n % ticks.major == 0 && n % labelEvery == 0) {
            const std::string number = std::to_string(pixels ? n : n / 10);
            const int w = canvas.TextWidth(number);
            if (vertical)
                canvas.TextOut(across - textHeight - 6, at + w / 2, number);
            else
                canvas.TextOut(at - w / 2, 4, number);
        } else if (tick > 0) {
            line(at, (13 - tick) / 2 + 3, tick);
        }
    }

    const int pointer = plat::RoundInt(pixels ? position_ * step : position_ * step * 10) + origin;
    if (pointer >= offset_)
        line(pointer, 3, 13);
}

} // namespace report
