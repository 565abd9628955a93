#include "report/core/controls/combo_box.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <climits>
#include <cmath>

namespace report {

namespace {

QColor Colour(plat::TColor c)
{
    return plat::ToQColor(c);
}

int ComboRound(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

// A one-pixel outline along the inside of the rectangle.
void Outline(QPainter& painter, const QRect& r, plat::TColor colour)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    painter.setPen(Colour(colour));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r.adjusted(0, 0, -1, -1));
}

} // namespace

plat::TColor frxBlend(plat::TColor c1, plat::TColor c2, int percent)
{
    const plat::TColor a = plat::ColorToRGB(c1), b = plat::ColorToRGB(c2);
    const int base = percent < 100 ? 100 : 1000;
    plat::TColor result = 0;
    for (int shift : {0, 8, 16}) {
        const int x = static_cast<int>((a >> shift) & 0xFF), y = static_cast<int>((b >> shift) & 0xFF);
        const int mixed = (x * percent + y * (base - percent) + base / 2) / base;
        result |= static_cast<plat::TColor>(std::clamp(mixed, 0, 255)) << shift;
    }
    return result;
}

TfrxCustomComboBox::TfrxCustomComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setAttribute(Qt::WA_Hover);
    lineEdit()->setFrame(false);
    lineEdit()->installEventFilter(this);
    UpdateItemHeight();
    resize(100, sizeHint().height());
}

TfrxCustomComboBox::~TfrxCustomComboBox() = default;

void TfrxCustomComboBox::SetReadOnly(bool v)
{
    readOnly_ = v;
    lineEdit()->setReadOnly(v);
}

void TfrxCustomComboBox::SetImageIndent(int v)
{
    imageIndent_ = v;
    PlaceEdit();
    update();
}

int TfrxCustomComboBox::DropDownHeight() const
{
    const int n = std::min(maxVisibleItems(), count());
    if (maxVisibleItems() > 0 && count() > 0)
        return n * itemHeight_ + 2;
    return itemHeight_ + 2;
}

int TfrxCustomComboBox::ButtonState() const
{
    if (droppedDown_)
        return 2;
    return Hot() ? 1 : 0;
}

bool TfrxCustomComboBox::Hot() const
{
    return droppedDown_ || lineEdit()->hasFocus() || mouseInside_;
}

void TfrxCustomComboBox::PlaceEdit()
{
    lineEdit()->setGeometry(imageIndent_ + 3, 3, width() - buttonWidth_ - imageIndent_ - 8, height() - 6);
}

void TfrxCustomComboBox::UpdateItemHeight()
{
    itemHeight_ = QFontMetrics(font()).height();
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setUniformItemSizes(true);
}

void TfrxCustomComboBox::showPopup()
{
    droppedDown_ = true;
    QComboBox::showPopup();
    QWidget* list = view()->window();
    list->removeEventFilter(this);
    list->installEventFilter(this);
    const int listHeight = DropDownHeight();
    const int fontHeight = QFontMetrics(font()).height();
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const int screenBottom = shown ? shown->geometry().bottom() : INT_MAX;
    dropsUpward_ = mapToGlobal(QPoint(width(), fontHeight + listHeight + 6)).y() > screenBottom;
    const QPoint at = mapToGlobal(dropsUpward_ ? QPoint(0, -listHeight) : QPoint(0, height()));
    list->setGeometry(at.x(), at.y(), listWidth_ > 0 ? listWidth_ : width(), listHeight);
    emit DroppedDownChanged(true);
    update();
}

void TfrxCustomComboBox::hidePopup()
{
    QComboBox::hidePopup();
    droppedDown_ = false;
    emit DroppedDownChanged(false);
    update();
}

QRect TfrxCustomComboBox::ButtonRect() const
{
    return QRect(QPoint(width() - buttonWidth_ - 3, 1), QPoint(width() - 2, height() - 2));
}

void TfrxCustomComboBox::PaintImageArea(QPainter& painter, int, const QRect& rect)
{
    if (imageIndent_ > 0)
        painter.fillRect(rect, Colour(plat::clWindow));
}

void TfrxCustomComboBox::PaintFrame(QPainter& painter, bool hot)
{
    const QRect r = rect();
    Outline(painter, r, hot ? plat::clHighlight : plat::clBtnFace);
    Outline(painter, r.adjusted(1, 1, -1, -1), plat::clWindow);
    Outline(painter, r.adjusted(2, 2, -2 - (buttonWidth_ + 2), -2), plat::clWindow);
}

void TfrxCustomComboBox::PaintArrow(QPainter& painter, plat::TColor colour)
{
    const int x = ComboRound(buttonWidth_ / 2.0) + width() - buttonWidth_ - 4;
    const int y = ComboRound((height() - 4) / 2.0) + 1;
    painter.setPen(Colour(colour));
    for (int i = 0; i < 3; ++i)
        painter.drawLine(x + i, y + i, x - i + 4, y + i);
}

void TfrxCustomComboBox::PaintButton(QPainter& painter, int state)
{
    const QRect button = ButtonRect();
    const int separatorX = width() - buttonWidth_ - 4;
    plat::TColor separator = plat::clHighlight, arrow = plat::clBtnText;
    if (state == 0) {
        painter.fillRect(button, Colour(plat::clBtnFace));
        Outline(painter, button, plat::clWindow);
        separator = plat::clWindow;
    } else {
        painter.fillRect(button, Colour(frxBlend(plat::clHighlight, plat::clWindow, state == 1 ? 30 : 50)));
        if (state == 2)
            arrow = plat::clCaptionText;
    }
    painter.setPen(Colour(separator));
    painter.drawLine(separatorX, 1, separatorX, height() - 2);
    PaintArrow(painter, arrow);
}

void TfrxCustomComboBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!isEnabled()) {
        painter.fillRect(rect(), Colour(plat::clBtnFace));
        Outline(painter, rect(), plat::clBtnShadow);
        PaintArrow(painter, plat::clGrayText);
        return;
    }
    painter.fillRect(rect().adjusted(1, 1, -1, -1), Colour(plat::clWindow));
    PaintImageArea(painter, currentIndex(), QRect(QPoint(3, 3), QPoint(imageIndent_ + 2, height() - 4)));
    const bool hot = Hot();
    PaintFrame(painter, hot);
    PaintButton(painter, ButtonState());
}

void TfrxCustomComboBox::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    PlaceEdit();
}

void TfrxCustomComboBox::showEvent(QShowEvent* event)
{
    QComboBox::showEvent(event);
    PlaceEdit();
}

void TfrxCustomComboBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && (readOnly_ || ButtonRect().contains(event->pos()))) {
        // The press that closed the open list may come here again once the list has gone: it
        // must not open the list anew.
        if (event->timestamp() != closingPress_) {
            if (droppedDown_) {
                hidePopup();
            } else {
                showPopup();
                releaseOpened_ = true;
            }
        }
        event->accept();
        return;
    }
    QComboBox::mousePressEvent(event);
}

void TfrxCustomComboBox::enterEvent(QEnterEvent* event)
{
    QComboBox::enterEvent(event);
    mouseInside_ = true;
    update();
}

void TfrxCustomComboBox::leaveEvent(QEvent* event)
{
    QComboBox::leaveEvent(event);
    mouseInside_ = false;
    update();
}

void TfrxCustomComboBox::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        UpdateItemHeight();
    if (event->type() == QEvent::FontChange || event->type() == QEvent::EnabledChange)
        update();
}

bool TfrxCustomComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    if (watched == view()->window() && ListMouseEvent(static_cast<QWidget*>(watched), event))
        return true;
    return QComboBox::eventFilter(watched, event);
}

// The open list has the mouse: the release of the press that opened it comes to the list, which
// would close at once with nothing chosen. That release is let go when it lands outside the list
// (over an item it picks the item, as a drag from the button into the list does). A press on the
// button closes the list, which then remembers that press.
bool TfrxCustomComboBox::ListMouseEvent(QWidget* list, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    if (event->type() == QEvent::MouseButtonPress) {
        releaseOpened_ = false;
        if (ButtonRect().contains(mapFromGlobal(global)))
            closingPress_ = mouse->timestamp();
        return false;
    }
    const bool opening = releaseOpened_;
    releaseOpened_ = false;
    const QWidget* items = view()->viewport();
    return opening && !items->rect().contains(items->mapFromGlobal(global)) && list->isVisible();
}

} // namespace report
