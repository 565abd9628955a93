#include "report/designer/controls/selectors.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/graphics/canvas.h"
#include "platform/gui/color_dialog.h"
#include "report/designer/controls/popup_form.h"

namespace report {

namespace {

constexpr plat::TColor kFree = plat::clBtnFace; // 0x8000000F

// A frame of the given width in one colour, inside the rectangle.
void FrameIn(plat::TCanvas& canvas, plat::TRect r, plat::TColor color, int width)
{
    canvas.Brush().SetColor(color);
    for (int i = 0; i < width; ++i) {
        canvas.FrameRect(r);
        r = plat::Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    }
}

} // namespace

// --- the base ----------------------------------------------------------------------------------

TfrxCustomSelector::TfrxCustomSelector(QWidget* opener, int width, int height)
{
    auto* popup = new TfrxPopupForm;
    popup_ = popup;
    setParent(popup);
    setGeometry(0, 0, width, height);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    popup->SetClientWidth(width);
    popup->SetClientHeight(height);
    if (opener) {
        tag_ = opener->property("Tag").toInt();
        popup->move(opener->mapToGlobal(QPoint(0, opener->height())) + QPoint(0, 2));
    }
    popup->show();
    setFocus();
}

void TfrxCustomSelector::HighlightItem(int x, int y, bool pressed)
{
    highlighted_ = true;
    highlightX_ = x;
    highlightY_ = y;
    highlightPressed_ = pressed;
    update();
}

void TfrxCustomSelector::Chosen()
{
    repaint();
    if (OnChange)
        OnChange(this);
    if (popup_)
        popup_->hide();
}

void TfrxCustomSelector::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    plat::TCanvas canvas(&painter);
    canvas.Pen().SetColor(plat::clBtnShadow);
    canvas.Brush().SetColor(plat::clWindow);
    canvas.Rectangle(0, 0, width(), height());
    PaintItems(canvas);
    if (highlighted_)
        DrawHighlight(canvas, highlightX_, highlightY_, highlightPressed_);
}

void TfrxCustomSelector::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    HighlightItem(p.x(), p.y(), true);
}

void TfrxCustomSelector::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    HighlightItem(p.x(), p.y(), false);
}

// --- the palette ------------------------------------------------------------------------------

std::array<plat::TColor, frxPaletteSize>& frxColorPalette()
{
    static std::array<plat::TColor, frxPaletteSize> palette{
        plat::clNone, 0xFFFFFF, 0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
        0x808080,     0xC0C0C0, 0x808000, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF,
        0xCCCCCC,     0xE4E4E4, 0xFFFF00, 0x00CCFF, 0x00CC98, 0x98FFFF, 0xFFCC00, 0xFF98CC,
        0xD8D8D8,     0xF0F0F0, 0xFFFFDC, 0xCAE4FF, 0xCCFFCC, 0xCCFFFF, 0xFFF4CC, 0xCC98FF,
        kFree,        0x46DAFF, 0x9BEBFF, 0x00A47B, 0xFDBD97, 0xFED3BA, 0x6ACFFF, 0xFFF4CC,
        kFree,        kFree,    kFree,    kFree,    kFree,    kFree,    kFree,    kFree,
    };
    return palette;
}

void frxAddCustomColor(plat::TColor color)
{
    auto& palette = frxColorPalette();
    if (std::find(palette.begin(), palette.end(), color) != palette.end())
        return;
    const auto free = std::find(palette.begin() + 38, palette.end(), kFree);
    if (free != palette.end()) {
        *free = color;
        return;
    }
    std::copy(palette.begin() + 41, palette.end(), palette.begin() + 40);
    palette[47] = color;
}

// --- colour selector ----------------------------------------------------------------------------

TfrxColorSelector::TfrxColorSelector(QWidget* opener) : TfrxCustomSelector(opener, 155, 143)
{
    setObjectName("frxColorSelector");
}

void TfrxColorSelector::PaintItems(plat::TCanvas& canvas)
{
    const auto& palette = frxColorPalette();
    canvas.Pen().SetColor(0x808080);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 8; ++j) {
            const int x = 8 + 18 * j, y = 8 + 18 * i;
            canvas.Brush().SetColor(i == 0 && j == 0 ? plat::clWhite : palette[static_cast<size_t>(i * 8 + j)]);
            canvas.Rectangle(x, y, x + 12, y + 12);
        }
    canvas.MoveTo(10, 10);
    canvas.LineTo(18, 18);
    canvas.MoveTo(17, 10);
    canvas.LineTo(9, 18);

    const plat::TRect button = plat::Rect(8, 116, width() - 9, height() - 9);
    canvas.Brush().SetColor(plat::clBtnFace);
    canvas.FillRect(button);
    canvas.Pen().SetColor(plat::clBtnHighlight);
    canvas.MoveTo(button.Left, button.Bottom - 1);
    canvas.LineTo(button.Left, button.Top);
    canvas.LineTo(button.Right - 1, button.Top);
    canvas.Pen().SetColor(plat::clBtnShadow);
    canvas.LineTo(button.Right - 1, button.Bottom - 1);
    canvas.LineTo(button.Left, button.Bottom - 1);
    canvas.Font().SetColor(plat::clBtnText);
    canvas.Brush().SetStyle(plat::bsClear);
    canvas.TextOut((width() - canvas.TextWidth(btnCaption_)) / 2, 118, btnCaption_);
}

void TfrxColorSelector::DrawHighlight(plat::TCanvas& canvas, int x, int y, bool)
{
    const int row = (y - 5) / 18;
    plat::TRect r;
    if (row > 5) {
        r = plat::Rect(5, 113, width() - 6, height() - 6);
    } else {
        const int column = std::min((x - 5) / 18, 7);
        r = plat::Rect(5 + 18 * column, 5 + 18 * row, 23 + 18 * column, 23 + 18 * row);
    }
    FrameIn(canvas, r, 0xC56A31, 1);
    FrameIn(canvas, plat::Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1), 0xE8E6E2, 2);
}

void TfrxColorSelector::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    const int column = std::min((p.x() - 5) / 18, 7);
    const int row = (p.y() - 5) / 18;
    if (row < 6) {
        color_ = frxColorPalette()[static_cast<size_t>(std::max(row, 0) * 8 + std::max(column, 0))];
        Chosen();
        return;
    }
    ChooseOther();
}

// "Other...": the popup shrinks out of sight while the colour dialog is open.
void TfrxColorSelector::ChooseOther()
{
    QPointer<TfrxColorSelector> alive(this);
    if (Popup())
        Popup()->SetClientHeight(0);
    plat::TColor color = color_;
    const bool ok = plat::ChooseColor(color);
    if (!alive)
        return;
    if (!ok) {
        if (Popup())
            Popup()->hide();
        return;
    }
    color_ = color;
    frxAddCustomColor(color);
    Chosen();
}

// --- line selector --------------------------------------------------------------------------------

TfrxLineSelector::TfrxLineSelector(QWidget* opener) : TfrxCustomSelector(opener, 98, 106)
{
    setObjectName("frxLineSelector");
}

namespace {

// The entry under a point: 0 to 5.
int LineEntryAt(int y)
{
    int c = y - 5;
    if (c < 0)
        c = y + 10;
    return std::min(c / 16, 5);
}

} // namespace

void TfrxLineSelector::PaintItems(plat::TCanvas& canvas)
{
    const int right = width() - 8;
    auto line = [&](int y) {
        canvas.MoveTo(7, y);
        canvas.LineTo(right, y);
    };
    canvas.Pen().SetColor(plat::clBlack);
    canvas.Brush().SetStyle(plat::bsClear);
    for (int i = 0; i < 6; ++i) {
        const int y = 12 + 16 * i;
        if (i < 5) {
            canvas.Pen().SetStyle(static_cast<plat::TPenStyle>(i));
            line(y);
            line(y + 1);
        } else {
            canvas.Pen().SetStyle(plat::psSolid);
            for (int dy : {-2, -1, 2, 3})
                line(y + dy);
        }
    }
    canvas.Pen().SetStyle(plat::psSolid);
}

void TfrxLineSelector::DrawHighlight(plat::TCanvas& canvas, int, int y, bool pressed)
{
    const int entry = LineEntryAt(y);
    FrameIn(canvas, plat::Rect(5, 5 + 16 * entry, width() - 5, 21 + 16 * entry), plat::clBtnShadow, pressed ? 2 : 1);
}

void TfrxLineSelector::mouseReleaseEvent(QMouseEvent* event)
{
    style_ = LineEntryAt(event->position().toPoint().y());
    Chosen();
}

} // namespace report
