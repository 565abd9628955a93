#include "auxreport/designer/band_strips.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QScreen>
#include <QTransform>
#include <algorithm>

#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/core/generation/report_obj.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "auxreport/preview/preview_icons.h"
#include "platform/component/classes.h"
#include "platform/graphics/colors.h"

namespace auxreport {

namespace {

constexpr int kMenuArea = 12; // the menu area at the start of a cell
constexpr int kEdgeZone = 2;  // pixels around an edge that grab it

QFont StripFont()
{
    QFont font("Arial");
    font.setPointSize(8);
    return font;
}

QColor SystemColor(plat::TColor color)
{
    return plat::ToQColor(color);
}

// A raised or sunken 3D edge on the chosen sides.
void DrawEdge(QPainter& painter, const QRect& r, bool sunken, bool left, bool top, bool right, bool bottom)
{
    const QColor light = SystemColor(plat::clBtnHighlight);
    const QColor dark = SystemColor(plat::clBtnShadow);
    painter.setPen(sunken ? dark : light);
    if (left)
        painter.drawLine(r.left(), r.top(), r.left(), r.bottom());
    if (top)
        painter.drawLine(r.left(), r.top(), r.right(), r.top());
    painter.setPen(sunken ? light : dark);
    if (right)
        painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
    if (bottom)
        painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
}

// The three lines of a small triangle: pointing right (vertical lines) or down (horizontal).
void DrawTriangle(QPainter& painter, const QRect& m, bool down)
{
    if (down) {
        const int x = m.left() + (m.width() - 5) / 2, y = m.top() + (m.height() - 3) / 2;
        for (int i = 0; i < 3; ++i)
            painter.drawLine(x + i, y + i, x + 4 - i, y + i);
    } else {
        const int x = m.left() + (m.width() - 3) / 2, y = m.top() + (m.height() - 5) / 2;
        for (int i = 0; i < 3; ++i)
            painter.drawLine(x + i, y + i, x + i, y + 4 - i);
    }
}

bool BandHasSelectedObject(const TprCustomDesignerPanel* panel, const TprBand* band)
{
    for (TprObj* obj : band->Objects())
        if (panel->IsSelected(obj))
            return true;
    return false;
}

QRect ToRect(const plat::TRect& r)
{
    return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
}

// The description of a linked object for a menu: at most 40 characters and "...".
std::string LinkCaption(const TprObj* obj)
{
    std::string text;
    obj->GetDesc(text);
    const QString q = QString::fromStdString(text);
    return q.size() > 40 ? (q.left(40) + "...").toStdString() : text;
}

} // namespace

// ---- Hint ----

TprBandHintForm::TprBandHintForm(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName("TprBandHintForm");
    setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette p = palette();
    p.setColor(QPalette::Window, SystemColor(plat::clInfoBk));
    p.setColor(QPalette::WindowText, SystemColor(plat::clInfoText));
    setPalette(p);
    setAutoFillBackground(true);
}

QPoint TprBandHintForm::HintPosition(const QRect& rect, const QSize& size, bool horizontal, const QRect& screen)
{
    int x, y;
    if (horizontal) {
        x = rect.right() + 1;
        if (x + size.width() > screen.right() + 1 && rect.left() - size.width() >= screen.left())
            x = rect.left() - size.width();
        y = std::max(screen.top(), rect.top());
        if (y + size.height() > screen.bottom() + 1)
            y = std::max(screen.top(), screen.bottom() + 1 - size.height());
    } else {
        y = rect.bottom() + 1;
        if (y + size.height() > screen.bottom() + 1 && rect.top() - size.height() >= screen.top())
            y = rect.top() - size.height();
        x = std::max(screen.left(), rect.left());
        if (x + size.width() > screen.right() + 1)
            x = std::max(screen.left(), screen.right() + 1 - size.width());
    }
    return QPoint(x, y);
}

void TprBandHintForm::ShowHint(const QRect& rect, const TprBand* band, bool horizontal)
{
    caption_ = QString::fromStdString(band->GetCaption());
    glyph_ = prBandTypeIcon(band->BandType()).pixmap(16, 16);
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    const int border = 2;
    const QSize size(4 + glyph_.width() + 4 + fm.horizontalAdvance(caption_) + border + 4,
                     4 + std::max(glyph_.height(), fm.height()) + border + 4);
    QScreen* screen = QGuiApplication::screenAt(rect.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    setGeometry(QRect(HintPosition(rect, size, horizontal, area), size));
    show();
    update();
}

void TprBandHintForm::HideHint()
{
    hide();
}

void TprBandHintForm::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    painter.setPen(SystemColor(plat::clInfoText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawPixmap(4, 4, glyph_);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    const QFontMetrics fm(bold);
    painter.drawText(4 + glyph_.width() + 4, 4 + fm.ascent(), caption_);
}

// ---- Strips ----

TprBandCaptions::TprBandCaptions(TprCustomDesignerPanel* panel, QWidget* parent)
    : QWidget(parent), panel_(panel), menu_(new QMenu(this)), hint_(new TprBandHintForm(this))
{
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    menu_->setObjectName("BandMenu");
}

TprBandCaptions::~TprBandCaptions() = default;

int TprBandCaptions::GetStripSize()
{
    return std::max(22, 6 + QFontMetrics(StripFont()).boundingRect("W").height());
}

plat::TRect TprBandCaptions::GetBandRect(const TprBand* band) const
{
    return panel_->GetComponentRect(band);
}

std::vector<TprBand*> TprBandCaptions::ShownBands() const
{
    std::vector<TprBand*> bands;
    if (TprCustomPage* page = panel_->GetActivePage())
        for (int i = 0; i < page->Bands().Count(); ++i)
            if (TprBand* band = page->Bands().GetItem(i); band->IsHorizontal() == Horizontal())
                bands.push_back(band);
    return bands;
}

void TprBandCaptions::SetHighlightedBand(TprBand* band)
{
    if (band == highlighted_)
        return;
    highlighted_ = band;
    update();
    if (!band) {
        hint_->HideHint();
        return;
    }
    QRect r;
    bool horizontal = true;
    GetHintRect(r, horizontal);
    hint_->ShowHint(r, band, horizontal);
}

void TprBandCaptions::UpdateCursor(int kind)
{
    if (kind == cursorKind_)
        return;
    cursorKind_ = kind;
    if (kind == hkTop || kind == hkBottom)
        setCursor(Qt::SizeVerCursor);
    else if (kind == hkLeft || kind == hkRight)
        setCursor(Qt::SizeHorCursor);
    else
        setCursor(Qt::ArrowCursor);
}

void TprBandCaptions::mousePressEvent(QMouseEvent* event)
{
    if (!panel_->GetActivePage())
        return;
    const QPoint p = event->position().toPoint();
    last_ = down_ = p;
    TprBand* band = nullptr;
    int kind = hkNone;
    GetHitInfo(p.x(), p.y(), kind, band);
    dragBand_ = band;
    dragMode_ = kind;
    if (!band)
        return;
    switch (kind) {
    case hkBody:
        if (event->modifiers() & Qt::ShiftModifier) {
            ToggleSelected(band);
        } else {
            panel_->SelectOnly(band);
        }
        update();
        break;
    case hkMenu:
        SetHighlightedBand(nullptr);
        popupBand_ = band;
        PopupBandMenu();
        dragMode_ = hkNone;
        break;
    default:
        DrawDragFrame(p.x(), p.y());
        break;
    }
}

void TprBandCaptions::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    TprBand* band = nullptr;
    int kind = hkNone;
    GetHitInfo(p.x(), p.y(), kind, band);
    UpdateCursor(kind);
    if (dragMode_ == hkNone || dragMode_ == hkBody) {
        if (!(event->buttons() & Qt::LeftButton))
            SetHighlightedBand(band);
        return;
    }
    const bool vertical = dragMode_ == hkTop || dragMode_ == hkBottom;
    if ((vertical && p.y() != last_.y()) || (!vertical && p.x() != last_.x())) {
        last_ = p;
        DrawDragFrame(p.x(), p.y());
    }
}

void TprBandCaptions::mouseReleaseEvent(QMouseEvent* event)
{
    if (!panel_->GetActivePage())
        return;
    const QPoint p = event->position().toPoint();
    TprBand* band = dragBand_;
    const int mode = dragMode_;
    dragMode_ = hkNone;
    if (auto* frame = panel_->DesignerBox()->viewport()->findChild<QRubberBand*>("DragFrame"))
        frame->hide();
    if (!band || mode < hkTop || mode > hkRight)
        return;
    const int dTop = mode == hkTop ? p.y() - down_.y() : 0;
    const int dBottom = mode == hkBottom ? p.y() - down_.y() : 0;
    const int dLeft = mode == hkLeft ? p.x() - down_.x() : 0;
    const int dRight = mode == hkRight ? p.x() - down_.x() : 0;
    const plat::TRect r = GetBandRect(band);
    if ((dTop || dBottom || dLeft || dRight) && r.Left + dLeft < r.Right + dRight && r.Top + dTop < r.Bottom + dBottom) {
        TprCustomDesignerBox* box = panel_->DesignerBox();
        TprDesignerUpdate update;
        box->BeginUpdate(update);
        box->ResizeComponent(band, dTop, dLeft, dBottom, dRight, &update);
        box->EndUpdate(update);
        panel_->UpdateDesigner();
    }
    update();
}

void TprBandCaptions::mouseDoubleClickEvent(QMouseEvent* event)
{
    (void)event;
    // The second press of a double click arrives as this event alone and is ignored, so a
    // double click acts as its first press did.
}

void TprBandCaptions::ToggleSelected(TprBand* band)
{
    if (panel_->IsSelected(band))
        panel_->RemoveFromSelection(band);
    else
        panel_->AddToSelection(band);
    update();
}

void TprBandCaptions::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (dragMode_ == hkNone)
        SetHighlightedBand(nullptr);
}

plat::TRect TprBandCaptions::DraggedRect(int x, int y) const
{
    plat::TRect r = GetBandRect(dragBand_);
    switch (dragMode_) {
    case hkTop: r.Top += y - down_.y(); break;
    case hkBottom: r.Bottom += y - down_.y(); break;
    case hkLeft: r.Left += x - down_.x(); break;
    case hkRight: r.Right += x - down_.x(); break;
    default: break;
    }
    return r;
}

void TprBandCaptions::DrawDragFrame(int x, int y)
{
    if (!dragBand_ || dragMode_ < hkTop || dragMode_ > hkRight)
        return;
    QWidget* viewport = panel_->DesignerBox()->viewport();
    auto* frame = viewport->findChild<QRubberBand*>("DragFrame");
    if (!frame) {
        frame = new QRubberBand(QRubberBand::Rectangle, viewport);
        frame->setObjectName("DragFrame");
    }
    frame->setGeometry(ToRect(DraggedRect(x, y)).normalized());
    frame->show();
}

void TprBandCaptions::PopupBandMenu()
{
    QPointer<TprBand> band = popupBand_;
    if (!band)
        return;
    prClearPopupMenu(menu_);
    for (QMenu* sub : menu_->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        sub->deleteLater();
    band->DsgnDefinePopupMenu(menu_);
    if (!menu_->actions().isEmpty())
        menu_->addSeparator();
    TprCustomDesignerPanel* panel = panel_;
    const int linkKind = GetLinkKind();
    prAddPopupMenuItemByStrID(
        menu_, nullptr, -424, "",
        [panel, band, linkKind](QAction*) {
            if (band)
                panel->DesignerBox()->StartLink(band, linkKind);
        },
        "", 1, true, false);
    if (!band->ResizeObjs.Empty()) {
        QMenu* remove = menu_->addMenu(QString::fromStdString(prLoadStr(17)));
        remove->setObjectName("DeleteLinkMenu");
        int index = 0;
        for (TprObj* obj : band->ResizeObjs) {
            QPointer<TprObj> linked(obj);
            prAddPopupMenuItem(
                menu_, remove, LinkCaption(obj), plat::RegisteredClassName(obj),
                [panel, band, linked](QAction*) {
                    if (band && linked)
                        panel->RemoveBandLink(band, linked);
                },
                "", index++, true, false);
        }
    }
    menu_->addSeparator();
    prAddPopupMenuItemByStrID(
        menu_, nullptr, 80, "PROPERTIES",
        [panel, band](QAction*) {
            if (!band)
                return;
            panel->SelectOnly(band);
            panel->SetPropsFormVisible(true);
        },
        "", 2, true, false);
    menu_->popup(MenuPoint(band));
}

void TprBandCaptions::PaintCells(QPainter& painter)
{
    painter.fillRect(rect(), SystemColor(plat::clBtnFace));
    if (!panel_->GetActivePage())
        return;
    for (TprBand* band : ShownBands()) {
        QFont font = StripFont();
        font.setBold(BandHasSelectedObject(panel_, band));
        painter.setFont(font);
        PaintCell(painter, band, GetBandRect(band));
    }
}

// ---- The strip of horizontal bands ----

TprHorBandCaptions::TprHorBandCaptions(TprCustomDesignerPanel* panel, QWidget* parent) : TprBandCaptions(panel, parent)
{
    setObjectName("HorBandsCaptions");
    setFixedWidth(GetStripSize());
}

void TprHorBandCaptions::GetHitInfo(int x, int y, int& kind, TprBand*& band) const
{
    kind = hkNone;
    band = nullptr;
    for (TprBand* b : ShownBands()) {
        if (x < 2 || x > width())
            continue;
        const plat::TRect r = GetBandRect(b);
        if (std::abs(y - r.Bottom) <= kEdgeZone) {
            kind = hkBottom;
            band = b;
            return;
        }
        if (std::abs(y - r.Top) <= kEdgeZone) {
            kind = hkTop;
            band = b;
        } else if (r.Top <= y && y <= r.Top + kMenuArea) {
            kind = hkMenu;
            band = b;
            return;
        } else if (r.Top <= y && y <= r.Bottom) {
            kind = hkBody;
            band = b;
            return;
        }
    }
}

void TprHorBandCaptions::GetHintRect(QRect& rect, bool& horizontal) const
{
    plat::TRect r = GetBandRect(HighlightedBand());
    r.Left = 0;
    r.Top = std::max(0, r.Top);
    r.Right = width();
    rect = QRect(mapToGlobal(QPoint(r.Left, r.Top)), mapToGlobal(QPoint(r.Right - 1, r.Bottom - 1)));
    horizontal = true;
}

QPoint TprHorBandCaptions::MenuPoint(const TprBand* band) const
{
    return mapToGlobal(QPoint(width(), GetBandRect(band).Top));
}

void TprHorBandCaptions::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    PaintCells(painter);
}

void TprHorBandCaptions::PaintCell(QPainter& painter, const TprBand* band, const plat::TRect& r)
{
    const bool lit = band == HighlightedBand();
    const bool selected = GetDesignerPanel()->IsSelected(band);
    QRect c(QPoint(2, r.Top), QPoint(width() - 1, r.Bottom - 1));
    const QColor text = SystemColor(lit ? plat::clHighlightText : plat::clBtnText);
    if (lit)
        painter.fillRect(c, SystemColor(plat::clHighlight));
    if (c.height() < kMenuArea) {
        DrawEdge(painter, c, selected, true, true, true, false);
    } else {
        const QRect m(c.left(), c.top(), c.width(), kMenuArea);
        if (lit) {
            DrawEdge(painter, m, selected, true, true, false, true);
            DrawEdge(painter, QRect(QPoint(c.left(), m.bottom() + 1), c.bottomRight()), selected, true, true, false,
                     true);
        } else {
            DrawEdge(painter, c, selected, true, true, false, true);
        }
        painter.setPen(text);
        DrawTriangle(painter, m, false);
        c.setTop(m.bottom() + 1);
    }
    c.adjust(2, 2, 0, -2);
    if (c.height() > 20) {
        const QPixmap picture = prBandTypeIcon(band->BandType()).pixmap(16, 16);
        painter.drawPixmap(c.left() + (c.width() - 16) / 2, c.bottom() + 1 - 18, picture);
        c.setBottom(c.bottom() - 22);
    }
    if (c.height() <= 0)
        return;
    // The caption runs upward from the cell's bottom, cut to the cell with "...".
    const QFontMetrics fm(painter.font());
    const QString caption = fm.elidedText(QString::fromStdString(band->GetCaption()), Qt::ElideRight, c.height());
    painter.save();
    painter.setClipRect(c);
    painter.setPen(text);
    painter.translate(c.left() + (c.width() + fm.ascent() - fm.descent()) / 2, c.bottom());
    painter.rotate(-90);
    painter.drawText(0, 0, caption);
    painter.restore();
}

// ---- The strip of vertical bands ----

TprVerBandCaptions::TprVerBandCaptions(TprCustomDesignerPanel* panel, QWidget* parent) : TprBandCaptions(panel, parent)
{
    setObjectName("VerBandsCaptions");
    setFixedHeight(GetStripSize());
}

void TprVerBandCaptions::GetHitInfo(int x, int y, int& kind, TprBand*& band) const
{
    kind = hkNone;
    band = nullptr;
    for (TprBand* b : ShownBands()) {
        if (y < 2 || y > height())
            continue;
        const plat::TRect r = GetBandRect(b);
        if (std::abs(x - r.Right) <= kEdgeZone) {
            kind = hkRight;
            band = b;
            return;
        }
        if (std::abs(x - r.Left) <= kEdgeZone) {
            kind = hkLeft;
            band = b;
        } else if (r.Right - kMenuArea <= x && x <= r.Right) {
            kind = hkMenu;
            band = b;
            return;
        } else if (r.Left <= x && x <= r.Right) {
            kind = hkBody;
            band = b;
            return;
        }
    }
}

void TprVerBandCaptions::GetHintRect(QRect& rect, bool& horizontal) const
{
    plat::TRect r = GetBandRect(HighlightedBand());
    r.Left = std::max(0, r.Left);
    r.Top = 0;
    r.Bottom = height();
    rect = QRect(mapToGlobal(QPoint(r.Left, r.Top)), mapToGlobal(QPoint(r.Right - 1, r.Bottom - 1)));
    horizontal = false;
}

QPoint TprVerBandCaptions::MenuPoint(const TprBand* band) const
{
    return mapToGlobal(QPoint(GetBandRect(band).Right - kMenuArea, height()));
}

void TprVerBandCaptions::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    PaintCells(painter);
}

void TprVerBandCaptions::PaintCell(QPainter& painter, const TprBand* band, const plat::TRect& r)
{
    const bool lit = band == HighlightedBand();
    const bool selected = GetDesignerPanel()->IsSelected(band);
    QRect c(QPoint(r.Left, 2), QPoint(r.Right - 1, height() - 1));
    const QColor text = SystemColor(lit ? plat::clHighlightText : plat::clBtnText);
    if (lit)
        painter.fillRect(c, SystemColor(plat::clHighlight));
    DrawEdge(painter, c, selected, true, true, true, false);
    painter.setPen(text);
    if (c.width() >= kMenuArea) {
        const QRect m(c.right() + 1 - kMenuArea, c.top(), kMenuArea, c.height());
        DrawTriangle(painter, m, true);
        c.setRight(m.left() - 1);
    }
    c.adjust(2, 2, -2, 0);
    if (c.width() > 20) {
        const QPixmap picture = prBandTypeIcon(band->BandType()).pixmap(16, 16);
        painter.drawPixmap(c.left() + 2, c.top() + (c.height() - 16) / 2, picture);
        c.setLeft(c.left() + 22);
    }
    if (c.width() <= 0)
        return;
    const QFontMetrics fm(painter.font());
    const QString caption = fm.elidedText(QString::fromStdString(band->GetCaption()), Qt::ElideRight, c.width());
    painter.save();
    painter.setClipRect(c);
    painter.drawText(c, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
    painter.restore();
}

// ---- Object-links button ----

TprObjectLinksButton::TprObjectLinksButton(QWidget* parent) : QPushButton(parent)
{
    setObjectName("ObjectLinksButton");
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(12, 12);
}

void TprObjectLinksButton::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    const QColor frame = SystemColor(hot_ ? plat::clHighlight : plat::clBtnFace);
    const QColor mark = SystemColor(hot_ ? plat::clHighlightText : plat::clBtnText);
    painter.fillRect(rect(), hot_ ? frame : SystemColor(plat::clBtnFace));
    painter.setPen(frame);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(mark);
    DrawTriangle(painter, rect(), true);
}

void TprObjectLinksButton::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    hot_ = true;
    update();
}

void TprObjectLinksButton::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    hot_ = false;
    update();
}

} // namespace auxreport
