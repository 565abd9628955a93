#include "auxreport/preview/find_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "auxreport/preview/dialog_buttons.h"

namespace auxreport {

TprPreviewFindForm::TprPreviewFindForm(QWidget* parent) : TprForm(parent)
{
    setObjectName("TprPreviewFindForm");
    setWindowTitle("Find");
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Find what:"));
    text_ = new QLineEdit;
    text_->setObjectName("EDText");
    text_->setMinimumWidth(220);
    row->addWidget(text_);
    layout->addLayout(row);
    auto* options = new QHBoxLayout;
    matchCase_ = new QCheckBox("Match case");
    matchCase_->setObjectName("CBMatchCase");
    options->addWidget(matchCase_);
    auto* direction = new QGroupBox("Direction");
    auto* directionLayout = new QHBoxLayout(direction);
    up_ = new QRadioButton("Up");
    up_->setObjectName("RBUp");
    down_ = new QRadioButton("Down");
    down_->setObjectName("RBDown");
    down_->setChecked(true);
    directionLayout->addWidget(up_);
    directionLayout->addWidget(down_);
    options->addWidget(direction);
    layout->addLayout(options);
    prAddOkCancelButtons(this, layout, "Find next", "Cancel");
    // Without a wait to end, the buttons find and hide.
    connect(findChild<QPushButton*>("bOK"), &QPushButton::clicked, this, [this] { FindNextClicked(); });
    connect(findChild<QPushButton*>("bCancel"), &QPushButton::clicked, this, [this] {
        if (!isModal())
            Hide();
    });
    // A dialog of its content's size in the middle of the screen.
    resize(sizeHint());
    SetBorderStyle(plat::bsDialog);
    SetPosition(plat::poScreenCenter);
}

bool TprPreviewFindForm::Execute(std::string& text, bool& caseSensitive, bool& down)
{
    find_ = nullptr;
    text_->setText(QString::fromStdString(text));
    matchCase_->setChecked(caseSensitive);
    if (ShowModal() != plat::mrOk || text_->text().isEmpty())
        return false;
    text = text_->text().toStdString();
    caseSensitive = matchCase_->isChecked();
    down = down_->isChecked();
    return true;
}

void TprPreviewFindForm::ShowModeless(const std::string& text, bool caseSensitive, bool down, TFind find)
{
    find_ = std::move(find);
    text_->setText(QString::fromStdString(text));
    matchCase_->setChecked(caseSensitive);
    (down ? down_ : up_)->setChecked(true);
    BecomeDialog();
    Show();
    activateWindow();
    text_->setFocus();
    text_->selectAll();
}

void TprPreviewFindForm::FindNextClicked()
{
    if (isModal() || !find_ || text_->text().isEmpty())
        return;
    find_(text_->text().toStdString(), matchCase_->isChecked(), down_->isChecked());
}

void TprPreviewFindForm::MoveOff(const QRect& screenRect)
{
    if (!isVisible())
        return;
    const QScreen* screen = QGuiApplication::screenAt(screenRect.center());
    if (!screen)
        screen = this->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const QRect frame = plat::FrameRect(*this);
    int top = screenRect.bottom() + 1;
    if (area.isValid() && top + frame.height() > area.bottom() + 1)
        top = screenRect.top() - frame.height();
    int left = screenRect.left();
    if (area.isValid() && left + frame.width() > area.right() + 1)
        left = area.right() + 1 - frame.width();
    SetBounds(left, top, Width(), Height());
    raise();
}

void TprPreviewFindForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        !isModal()) {
        event->accept();
        Hide();
        return;
    }
    TprForm::keyPressEvent(event);
}

} // namespace auxreport
