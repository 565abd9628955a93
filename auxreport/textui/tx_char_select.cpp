#include "auxreport/textui/tx_char_select.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "auxreport/text/tx_char_grid.h"
#include "auxreport/text/tx_fixed_font.h"
#include "platform/graphics/canvas.h"

namespace auxreport {

namespace {

// The value of one hexadecimal digit, -1 for any other character.
int CharSelectHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

} // namespace

// ---- TprOemCharSelectForm ----

TprOemCharSelectForm::TprOemCharSelectForm(QWidget* owner) : TvgrDropDownForm(owner)
{
    setObjectName("TprOemCharSelectForm");
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setFixedSize(388, 248);
    auto* panel = new QWidget(this);
    panel->setObjectName("Panel1");
    panel->setGeometry(8, 8, 369, 201);
    grid_ = new TprTxCharGrid(panel);
    grid_->setGeometry(0, 0, 369, 201);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { GridClick(); });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { bOkClick(); });
    auto* hexLabel = new QLabel("Hex:", this);
    hexLabel->setGeometry(8, 219, 28, 16);
    edCodeHex_ = new QLineEdit(this);
    edCodeHex_->setObjectName("edCodeHex");
    edCodeHex_->setMaxLength(2);
    edCodeHex_->setGeometry(38, 216, 40, 22);
    // Upper case, as typed.
    connect(edCodeHex_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.toUpper()) {
            const int at = edCodeHex_->cursorPosition();
            edCodeHex_->setText(text.toUpper());
            edCodeHex_->setCursorPosition(at);
        }
    });
    connect(edCodeHex_, &QLineEdit::textChanged, this, [this] { edCodeHexChange(); });
    auto* decLabel = new QLabel("Dec:", this);
    decLabel->setGeometry(90, 219, 28, 16);
    edCodeDec_ = new QLineEdit(this);
    edCodeDec_->setObjectName("edCodeDec");
    edCodeDec_->setMaxLength(3);
    edCodeDec_->setGeometry(120, 216, 40, 22);
    connect(edCodeDec_, &QLineEdit::textChanged, this, [this] { edCodeDecChange(); });
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("bOk");
    ok->setDefault(true);
    ok->setGeometry(222, 214, 75, 25);
    connect(ok, &QPushButton::clicked, this, [this] { bOkClick(); });
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("bCancel");
    cancel->setGeometry(302, 214, 75, 25);
    connect(cancel, &QPushButton::clicked, this, [this] { Close(); });
    ShowCode(0, false, true, true);
    grid_->setFocus();
}

int TprOemCharSelectForm::GetSelectedCode() const
{
    return grid_->SelectedChar();
}

void TprOemCharSelectForm::SetSelectedCode(int code)
{
    ShowCode(code, true, true, true);
}

void TprOemCharSelectForm::ShowCode(int code, bool grid, bool hex, bool dec)
{
    const bool was = syncing_;
    syncing_ = true;
    if (grid)
        grid_->SetSelectedChar(code);
    if (hex)
        edCodeHex_->setText(QString::asprintf("%02X", code & 255));
    if (dec)
        edCodeDec_->setText(QString::number(code & 255));
    syncing_ = was;
}

void TprOemCharSelectForm::GridClick()
{
    if (!syncing_)
        ShowCode(grid_->SelectedChar(), false, true, true);
}

void TprOemCharSelectForm::edCodeDecChange()
{
    if (syncing_)
        return;
    bool ok = false;
    int code = edCodeDec_->text().toInt(&ok);
    if (!ok || code < 0 || code > 255)
        code = 0;
    ShowCode(code, true, true, false);
}

void TprOemCharSelectForm::edCodeHexChange()
{
    if (syncing_)
        return;
    const QString text = edCodeHex_->text();
    int code = 0;
    if (text.size() == 1) {
        code = std::max(0, CharSelectHexDigit(text[0]));
    } else if (text.size() == 2) {
        const int high = CharSelectHexDigit(text[0]), low = CharSelectHexDigit(text[1]);
        code = high >= 0 && low >= 0 ? high * 16 + low : 0;
    }
    ShowCode(code, true, false, true);
}

void TprOemCharSelectForm::bOkClick()
{
    if (OnCharSelected)
        OnCharSelected(this);
    Close();
}

void TprOemCharSelectForm::keyPressEvent(QKeyEvent* event)
{
    // OK is the default button: Enter anywhere in the form chooses.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        event->accept();
        bOkClick();
        return;
    }
    TvgrDropDownForm::keyPressEvent(event);
}

void TprOemCharSelectForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- TprOemCharSelectButton ----

TprOemCharSelectButton::TprOemCharSelectButton(QWidget* parent) : TvgrBaseButton(parent)
{
    DropDownArrow = true;
    resize(40, 28);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, [this] { DropDown(); });
}

void TprOemCharSelectButton::SetSelectedChar(unsigned char value)
{
    if (hasChar_ && value == selectedChar_)
        return;
    selectedChar_ = value;
    hasChar_ = true;
    update();
}

void TprOemCharSelectButton::SetHasChar(bool value)
{
    if (value == hasChar_)
        return;
    hasChar_ = value;
    update();
}

void TprOemCharSelectButton::SetZeroIsEmpty(bool value)
{
    if (value == zeroIsEmpty_)
        return;
    zeroIsEmpty_ = value;
    update();
}

TvgrDropDownFormClass TprOemCharSelectButton::GetDropDownFormClass() const
{
    return [](QWidget* owner) -> TvgrDropDownForm* { return new TprOemCharSelectForm(owner); };
}

TprOemCharSelectForm* TprOemCharSelectButton::SelectForm() const
{
    return qobject_cast<TprOemCharSelectForm*>(DropDownForm());
}

void TprOemCharSelectButton::DropDown()
{
    TvgrBaseButton::DropDown();
    TprOemCharSelectForm* form = SelectForm();
    if (!form)
        return;
    form->SetSelectedCode(selectedChar_);
    form->OnCharSelected = [this](TprOemCharSelectForm* f) {
        SetSelectedChar(static_cast<unsigned char>(f->GetSelectedCode()));
    };
}

void TprOemCharSelectButton::PaintContent(plat::TCanvas& canvas, bool, const plat::TRect& rect, bool pressed, bool,
                                          bool)
{
    if (!hasChar_ || (zeroIsEmpty_ && selectedChar_ == 0))
        return;
    QRect r(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
    if (pressed)
        r.translate(1, 1);
    const QFont font = prTxCreateOEMFont(TprFixedFont::kDefaultName, 12);
    const QString text(prTxScreenChar(selectedChar_, OEM_CHARSET));
    canvas.Paint([&](QPainter& p) {
        p.setFont(font);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawText(QRect(r.left() + 1, r.top(), r.width() - 1, r.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    });
}

} // namespace auxreport
