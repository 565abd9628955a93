#include "auxreport/preview/vgr_buttons.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "auxreport/core/util/geometry.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/edges.h"
#include "platform/gui/color_dialog.h"

namespace auxreport {

namespace {

QColor ToQColor(plat::TColor color)
{
    const uint32_t rgb = static_cast<uint32_t>(plat::ColorToRGB(color));
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

QRect CellRect(int column, int row)
{
    return QRect(column * 23 + 2, row * 23 + 2, 21, 21);
}

const QRect kSwatch(71, 125, 21, 21);
const QRect kOther(2, 125, 65, 21);
const QRect kTransparent(2, 150, 90, 21);

} // namespace

// ---- TvgrFontComboBox ----

TvgrFontComboBox::TvgrFontComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    FillFonts();
}

void TvgrFontComboBox::FillFonts()
{
    const QString current = currentText();
    clear();
    QStringList families = QFontDatabase::families();
    if (FixedOnly)
        families.erase(std::remove_if(families.begin(), families.end(),
                                      [](const QString& f) { return !QFontDatabase::isFixedPitch(f); }),
                       families.end());
    families.sort(Qt::CaseInsensitive);
    addItems(families);
    for (int i = 0; i < count(); ++i)
        SetItemFace(i);
    setCurrentIndex(findText(current));
}

void TvgrFontComboBox::SetItemFace(int index)
{
    // Each name in its own face at the list's size.
    QFont face(itemText(index));
    face.setPointSize(ListFontSize);
    setItemData(index, face, Qt::FontRole);
}

void TvgrFontComboBox::SelectFontName(const QString& name)
{
    int index = name.isEmpty() ? -1 : findText(name, Qt::MatchFixedString);
    if (index < 0 && !name.isEmpty() && (!FixedOnly || QFontInfo(QFont(name)).fixedPitch())) {
        index = 0;
        while (index < count() && itemText(index).compare(name, Qt::CaseInsensitive) < 0)
            ++index;
        insertItem(index, name);
        SetItemFace(index);
    }
    setCurrentIndex(index);
}

// ---- TvgrDropDownForm ----

// A pop-up: Qt closes it on a click outside it, and it is freed once closed.
TvgrDropDownForm::TvgrDropDownForm(QWidget* owner) : plat::TForm(owner)
{
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
}

TvgrDropDownForm::~TvgrDropDownForm()
{
    Unlink();
}

void TvgrDropDownForm::Unlink()
{
    if (TvgrBaseButton* button = button_) {
        button_ = nullptr;
        if (button->dropDownForm_ == this) {
            button->dropDownForm_ = nullptr;
            button->setDown(false);
        }
    }
}

void TvgrDropDownForm::closeEvent(QCloseEvent* event)
{
    plat::TForm::closeEvent(event);
    if (event->isAccepted())
        Unlink();
}

void TvgrDropDownForm::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers shifts = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (event->key() == Qt::Key_Escape && !(event->modifiers() & shifts)) {
        event->accept();
        Close();
        return;
    }
    plat::TForm::keyPressEvent(event);
}

// A click on the button that dropped the form down only closes it: the press is not passed on
// to the button, which would drop a new one down.
void TvgrDropDownForm::mousePressEvent(QMouseEvent* event)
{
    if (button_ && !rect().contains(event->position().toPoint())) {
        const QPoint onButton = button_->mapFromGlobal(event->globalPosition().toPoint());
        if (button_->rect().contains(onButton))
            setAttribute(Qt::WA_NoMouseReplay);
    }
    plat::TForm::mousePressEvent(event);
}

QPoint vgrDropDownPosition(const QRect& anchor, const QSize& size, const QRect& workArea)
{
    QPoint at(anchor.x(), anchor.y() + anchor.height());
    if (at.x() + size.width() > workArea.x() + workArea.width())
        at.rx() -= size.width();
    if (at.y() + size.height() > workArea.y() + workArea.height())
        at.ry() = anchor.y() - size.height();
    return at;
}

QRect vgrWorkArea(const QPoint& at)
{
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// ---- TvgrColorPaletteForm ----

TvgrColorPaletteForm::TvgrColorPaletteForm(QWidget* owner) : TvgrDropDownForm(owner)
{
    setObjectName("TvgrColorPaletteForm");
    SetFormStyle(plat::fsStayOnTop);
    setFixedSize(94, 173);
    setMouseTracking(true);
}

plat::TColor TvgrColorPaletteForm::PaletteColor(int column, int row)
{
    static const uint32_t colors[5][4] = {{0xFFFFFF, 0x000000, 0xC0C0C0, 0x808080},
                                          {0x0000FF, 0x000080, 0x00FFFF, 0x008080},
                                          {0x00FF00, 0x008000, 0xFFFF00, 0x808000},
                                          {0xFF0000, 0x800000, 0xFF00FF, 0x800080},
                                          {0x8000000F, 0x8000000D, 0x80000014, 0x80000003}};
    return static_cast<plat::TColor>(colors[row][column]);
}

void TvgrColorPaletteForm::SetSelectedColor(plat::TColor color)
{
    if (color == selected_)
        return;
    bool found = color == kvgrTransparent;
    for (int c = 0; c < 4 && !found; ++c)
        for (int r = 0; r < 5 && !found; ++r)
            if (plat::ColorToRGB(PaletteColor(c, r)) == plat::ColorToRGB(color)) {
                color = PaletteColor(c, r);
                found = true;
            }
    if (!found)
        OtherColor = color;
    selected_ = color;
    update();
}

int TvgrColorPaletteForm::HitTest(const QPoint& p, int& column, int& row) const
{
    if (p.x() >= 2 && p.x() < 94 && p.y() >= 2 && p.y() < 117) {
        column = std::min(3, (p.x() - 2) / 23);
        row = std::min(4, (p.y() - 2) / 23);
        return 1;
    }
    if (kSwatch.contains(p))
        return 2;
    if (kOther.contains(p))
        return 3;
    if (kTransparent.contains(p))
        return 4;
    return 0;
}

void TvgrColorPaletteForm::Choose(plat::TColor color)
{
    SetSelectedColor(color);
    const plat::TColor rgb = color == kvgrTransparent ? color : plat::ColorToRGB(color);
    if (OnSelected)
        OnSelected(this, rgb);
    close();
}

void TvgrColorPaletteForm::ClickAt(const QPoint& p)
{
    int column = 0, row = 0;
    switch (HitTest(p, column, row)) {
    case 1: Choose(PaletteColor(column, row)); break;
    case 2: Choose(OtherColor); break;
    case 3: {
        plat::TColor chosen = OtherColor;
        if (AskOtherColor(chosen)) {
            OtherColor = chosen;
            Choose(chosen);
        }
        break;
    }
    case 4: Choose(kvgrTransparent); break;
    default: break;
    }
}

// The colour dialog opens with the palette put aside (a pop-up would take the dialog's clicks);
// cancelling it brings the palette back.
bool TvgrColorPaletteForm::AskOtherColor(plat::TColor& color)
{
    QPointer<TvgrColorPaletteForm> alive(this);
    hide();
    const bool ok = plat::ChooseColor(color, parentWidget());
    if (!alive)
        return false;
    if (!ok)
        show();
    return ok;
}

void TvgrColorPaletteForm::mouseReleaseEvent(QMouseEvent* event)
{
    ClickAt(event->position().toPoint());
}

void TvgrColorPaletteForm::mouseMoveEvent(QMouseEvent* event)
{
    hot_ = event->position().toPoint();
    update();
}

void TvgrColorPaletteForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Button));
    int hc = -1, hr = -1;
    const int hotKind = HitTest(hot_, hc, hr);
    auto swatch = [&](const QRect& r, plat::TColor color, bool hot, bool selected) {
        QRect inner = r;
        if (hot || selected) {
            p.setPen(pal.color(QPalette::Highlight));
            p.drawRect(inner.adjusted(0, 0, -1, -1));
            inner = inner.adjusted(1, 1, -1, -1);
        }
        if (hot)
            p.fillRect(inner, pal.color(QPalette::Light));
        const QRect colour = r.adjusted(4, 4, -4, -4);
        p.setPen(pal.color(QPalette::Highlight));
        p.drawRect(colour.adjusted(0, 0, -1, -1));
        p.fillRect(colour.adjusted(1, 1, -1, -1), ToQColor(color));
    };
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 5; ++r)
            swatch(CellRect(c, r), PaletteColor(c, r), hotKind == 1 && hc == c && hr == r,
                   PaletteColor(c, r) == selected_);
    p.setPen(pal.color(QPalette::Mid));
    p.drawLine(2, 120, 92, 120);
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(2, 121, 92, 121);
    swatch(kSwatch, OtherColor, hotKind == 2, selected_ == OtherColor);
    auto textButton = [&](const QRect& r, const std::string& caption, bool hot, bool selected) {
        QRect inner = r;
        if (hot || selected) {
            p.setPen(pal.color(QPalette::Highlight));
            p.drawRect(inner.adjusted(0, 0, -1, -1));
            inner = inner.adjusted(1, 1, -1, -1);
        }
        p.fillRect(inner, pal.color(hot ? QPalette::Light : QPalette::Button));
        p.setPen(pal.color(QPalette::ButtonText));
        p.drawText(r, Qt::AlignCenter | Qt::TextShowMnemonic, QString::fromStdString(caption));
    };
    textButton(kOther, OtherString, hotKind == 3, false);
    textButton(kTransparent, TransparentString, hotKind == 4, selected_ == kvgrTransparent);
}

TvgrColorPaletteForm* vgrShowColorPalette(QWidget* owner, int x, int y, plat::TColor selected, plat::TColor other,
                                          std::function<void(TvgrColorPaletteForm*, plat::TColor)> onSelected,
                                          const std::string& otherString, const std::string& transparentString)
{
    auto* form = new TvgrColorPaletteForm(owner);
    form->OtherColor = other;
    form->SetSelectedColor(selected);
    form->OnSelected = std::move(onSelected);
    form->OtherString = otherString;
    form->TransparentString = transparentString;
    form->move(vgrDropDownPosition(QRect(x, y, 0, 0), form->size(), vgrWorkArea(QPoint(x, y))));
    form->show();
    return form;
}

// ---- Buttons ----

TvgrBaseButton::TvgrBaseButton(QWidget* parent) : QPushButton(parent) {}

TvgrBaseButton::~TvgrBaseButton()
{
    // The form is a child of the button: freed with it, after this part of the button is gone.
    if (TvgrDropDownForm* form = dropDownForm_) {
        form->button_ = nullptr;
        delete form;
    }
}

void TvgrBaseButton::DropDown()
{
    const TvgrDropDownFormClass formClass = GetDropDownFormClass();
    if (!formClass)
        return;
    if (TvgrDropDownForm* open = dropDownForm_)
        open->Close();
    TvgrDropDownForm* form = formClass(this);
    form->button_ = this;
    dropDownForm_ = form;
    const QRect onScreen(mapToGlobal(QPoint(0, 0)), size());
    form->move(vgrDropDownPosition(onScreen, form->size(), vgrWorkArea(onScreen.bottomLeft())));
    setDown(true);
    form->Show();
}

void TvgrBaseButton::SetHot(bool hot)
{
    if (hot == hot_)
        return;
    hot_ = hot;
    update();
}

void TvgrBaseButton::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    SetHot(true);
}

void TvgrBaseButton::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    SetHot(false);
}

void TvgrBaseButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    plat::TCanvas canvas(&painter);
    PaintButton(canvas, !isEnabled(), isDown(), hasFocus(), hot_);
}

void TvgrBaseButton::PaintButton(plat::TCanvas& canvas, bool disabled, bool pressed, bool focused, bool hot)
{
    plat::TRect r = plat::Rect(0, 0, width(), height());
    if (!isFlat()) {
        // The classic push button: a soft raised frame, sunken while down.
        plat::DrawEdge(canvas, r, pressed ? plat::EDGE_SUNKEN : plat::EDGE_RAISED,
                       plat::BF_RECT | plat::BF_SOFT | plat::BF_MIDDLE | plat::BF_ADJUST);
    } else if (disabled || (!pressed && !hot)) {
        canvas.Brush().SetColor(plat::clBtnFace);
        canvas.FillRect(r);
    } else {
        plat::TRect frame = r;
        plat::DrawEdge(canvas, frame, pressed ? plat::BDR_SUNKENOUTER : plat::BDR_RAISEDINNER,
                       plat::BF_RECT | plat::BF_MIDDLE);
    }
    r = plat::InflateRect(r, -1, -1);
    if (ShowFocusRect()) {
        if (focused && !disabled)
            plat::DrawFocusRect(canvas, r);
        r = plat::InflateRect(r, -2, -2);
    }
    if (DropDownArrow) {
        // A black triangle three rows high at the right, then a shadow-and-highlight separator.
        const int m = r.Top + (r.Bottom - r.Top) / 2 - 1;
        canvas.Brush().SetColor(plat::clBlack);
        for (int row = 0; row < 3; ++row)
            canvas.FillRect(plat::Rect(r.Right - 7 + row, m + row, r.Right - 2 - row, m + row + 1));
        r.Right -= 10;
        canvas.Brush().SetColor(plat::clBtnShadow);
        canvas.FillRect(plat::Rect(r.Right, r.Top + 1, r.Right + 1, r.Bottom - 2));
        canvas.Brush().SetColor(plat::clBtnHighlight);
        canvas.FillRect(plat::Rect(r.Right + 1, r.Top + 1, r.Right + 2, r.Bottom - 2));
    }
    PaintContent(canvas, disabled, r, pressed, focused, hot);
}

void TvgrBaseButton::PaintContent(plat::TCanvas&, bool, const plat::TRect&, bool, bool, bool) {}

TvgrColorButton::TvgrColorButton(QWidget* parent) : TvgrBaseButton(parent)
{
    DropDownArrow = true;
    resize(45, 22);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, [this] { DropDown(); });
}

TvgrDropDownFormClass TvgrColorButton::GetDropDownFormClass() const
{
    return [](QWidget* owner) -> TvgrDropDownForm* { return new TvgrColorPaletteForm(owner); };
}

TvgrColorPaletteForm* TvgrColorButton::Palette() const
{
    return qobject_cast<TvgrColorPaletteForm*>(DropDownForm());
}

void TvgrColorButton::SetSelectedColor(plat::TColor color)
{
    selected_ = color;
    update();
}

void TvgrColorButton::DropDown()
{
    TvgrBaseButton::DropDown();
    TvgrColorPaletteForm* palette = Palette();
    if (!palette)
        return;
    palette->OtherColor = OtherColor;
    palette->SetSelectedColor(selected_);
    palette->OtherString = OtherString;
    palette->TransparentString = TransparentString;
    palette->OnSelected = [this](TvgrColorPaletteForm* form, plat::TColor color) {
        OtherColor = form->OtherColor;
        SetSelectedColor(color);
        if (OnColorSelected)
            OnColorSelected(this, color);
    };
}

void TvgrColorButton::PaintContent(plat::TCanvas& canvas, bool, const plat::TRect& rect, bool pressed, bool, bool)
{
    plat::TRect r = rect;
    if (pressed) {
        ++r.Left;
        ++r.Top;
    }
    if (selected_ == kvgrTransparent || selected_ == kvgrValuesDiffer)
        return;
    r.Left += 2;
    r.Right -= 4;
    plat::DrawEdge(canvas, r, plat::BDR_SUNKENOUTER, plat::BF_RECT | plat::BF_ADJUST);
    canvas.Brush().SetColor(plat::ColorToRGB(selected_));
    canvas.FillRect(r);
}

} // namespace auxreport
