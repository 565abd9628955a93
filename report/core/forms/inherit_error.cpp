#include "report/core/forms/inherit_error.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "report/core/forms/form_texts.h"

namespace report {

TfrxInheritErrorForm::TfrxInheritErrorForm(QWidget* parent) : plat::TForm(parent)
{
    SetName("frxInheritErrorForm");
    SetBorderStyle(plat::bsDialog);
    SetClientWidth(256);
    SetClientHeight(152);
    SetPosition(plat::poScreenCenter);
    QFont font("Tahoma");
    font.setPixelSize(11);
    setFont(font);
    setLayoutDirection(QApplication::layoutDirection());
    SetCaption(ResText("6000"));

    image_ = new QLabel(this);
    image_->setObjectName("Image1");
    image_->setGeometry(12, 16, 32, 32);
    image_->setAutoFillBackground(true);
    image_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));

    messageL_ = new QLabel(ResQText("6001"), this);
    messageL_->setObjectName("MessageL");
    messageL_->setGeometry(60, 16, 185, 41);
    messageL_->setWordWrap(true);
    messageL_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    deleteRB_ = new QRadioButton(ResQText("6002"), this);
    deleteRB_->setObjectName("DeleteRB");
    deleteRB_->setGeometry(12, 68, 229, 17);
    deleteRB_->setChecked(true);

    renameRB_ = new QRadioButton(ResQText("6003"), this);
    renameRB_->setObjectName("RenameRB");
    renameRB_->setGeometry(12, 88, 229, 17);

    okB_ = new QPushButton(ResQText("1"), this);
    okB_->setObjectName("OkB");
    okB_->setGeometry(48, 120, 75, 25);
    okB_->setDefault(true);
    connect(okB_, &QPushButton::clicked, this, [this] { SetModalResult(plat::mrOk); });

    cancelB_ = new QPushButton(ResQText("2"), this);
    cancelB_->setObjectName("CancelB");
    cancelB_->setGeometry(128, 120, 75, 25);
    connect(cancelB_, &QPushButton::clicked, this, [this] { SetModalResult(plat::mrCancel); });
    OnKeyPress = [this](plat::TForm*, char32_t& key) {
        if (key == 27)
            SetModalResult(plat::mrCancel);
    };
}

} // namespace report
