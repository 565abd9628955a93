#include "report/core/forms/password.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "report/core/forms/form_texts.h"

namespace report {

namespace {

// A small key symbol for the window's picture.
QPixmap KeySymbol()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(QColor(128, 96, 0), 2));
    p.setBrush(QColor(255, 208, 0));
    p.drawEllipse(3, 3, 14, 14);
    p.drawRect(15, 9, 14, 3);
    p.drawRect(24, 12, 3, 5);
    p.setBrush(Qt::white);
    p.drawEllipse(7, 7, 5, 5);
    return pixmap;
}

} // namespace

TfrxPasswordForm::TfrxPasswordForm(QWidget* parent) : plat::TForm(parent)
{
    SetName("frxPasswordForm");
    SetBorderStyle(plat::bsDialog);
    SetClientWidth(252);
    SetClientHeight(92);
    SetPosition(plat::poScreenCenter);
    setFont(QFont("Tahoma", 8));
    setLayoutDirection(QApplication::layoutDirection());
    SetCaption(ResText("5000"));

    image1_ = new QLabel(this);
    image1_->setObjectName("Image1");
    image1_->setGeometry(8, 8, 32, 32);
    image1_->setPixmap(KeySymbol());

    passwordL_ = new QLabel(ResQText("5001"), this);
    passwordL_->setObjectName("PasswordL");
    passwordL_->setGeometry(88, 8, 157, 16);

    passwordE_ = new QLineEdit(this);
    passwordE_->setObjectName("PasswordE");
    passwordE_->setGeometry(88, 28, 157, 21);
    passwordE_->setEchoMode(QLineEdit::Password);

    okB_ = new QPushButton(ResQText("1"), this);
    okB_->setObjectName("OkB");
    okB_->setGeometry(88, 60, 75, 25);
    okB_->setDefault(true);
    connect(okB_, &QPushButton::clicked, this, [this] { SetModalResult(plat::mrOk); });

    cancelB_ = new QPushButton(ResQText("2"), this);
    cancelB_->setObjectName("CancelB");
    cancelB_->setGeometry(168, 60, 75, 25);
    connect(cancelB_, &QPushButton::clicked, this, [this] { SetModalResult(plat::mrCancel); });
    OnKeyPress = [this](plat::TForm*, char32_t& key) {
        if (key == 27)
            SetModalResult(plat::mrCancel);
    };

    setTabOrder(passwordE_, okB_);
    setTabOrder(okB_, cancelB_);
    passwordE_->setFocus();
}

} // namespace report
