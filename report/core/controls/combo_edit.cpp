#include "report/core/controls/combo_edit.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

TfrxComboEdit::TfrxComboEdit(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // An edit without a drop-down: the list's arrow takes no room.
    setStyleSheet("QComboBox::drop-down { width: 0px; border: none; } QComboBox::down-arrow { image: none; }");
    panel_ = new QFrame(this);
    panel_->setObjectName("Panel");
    auto* layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(0, 0, 0, 0);
    button_ = new QToolButton(panel_);
    button_->setObjectName("Button");
    button_->setAutoRaise(true);
    button_->setText("...");
    layout->addWidget(button_);
    connect(button_, &QToolButton::clicked, this, [this] {
        setFocus();
        if (OnButtonClick)
            OnButtonClick(*this);
    });
    resize(width(), 21);
}

TfrxComboEdit::~TfrxComboEdit() = default;

void TfrxComboEdit::SetButtonEnabled(bool v)
{
    buttonEnabled_ = v;
    button_->setEnabled(v && isEnabled());
}

QString TfrxComboEdit::ButtonHint() const
{
    return button_->toolTip();
}

void TfrxComboEdit::SetButtonHint(const QString& hint)
{
    button_->setToolTip(hint);
}

QIcon TfrxComboEdit::Glyph() const
{
    return button_->icon();
}

void TfrxComboEdit::SetGlyph(const QIcon& glyph)
{
    button_->setIcon(glyph);
    button_->setText(glyph.isNull() ? QStringLiteral("...") : QString());
}

void TfrxComboEdit::PlaceParts()
{
    const int h = height();
    panel_->setGeometry(width() - h + 2, 2, h - 4, h - 4);
    lineEdit()->resize(width() - h - 4, lineEdit()->height());
}

void TfrxComboEdit::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    PlaceParts();
}

void TfrxComboEdit::showEvent(QShowEvent* event)
{
    QComboBox::showEvent(event);
    PlaceParts();
}

void TfrxComboEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TfrxComboEdit::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        button_->setEnabled(buttonEnabled_ && isEnabled());
}

} // namespace report
