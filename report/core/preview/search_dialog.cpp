#include "report/core/preview/search_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "report/core/resources/frx_res.h"

namespace report {

std::string& TfrxSearchDialog::LastSearchText()
{
    static std::string text;
    return text;
}

TfrxSearchDialog::TfrxSearchDialog(QWidget* parent) : TfrxPreviewDialog(parent)
{
    SetName("frxSearchDialog");
    SetBorderStyle(plat::bsDialog);
    SetPosition(plat::poScreenCenter);
    SetCaption(frxGetResText(300));
    auto* layout = new QVBoxLayout(this);

    ReplacePanel = frxNamed(new QWidget(this), "ReplacePanel");
    auto* replaceLayout = new QVBoxLayout(ReplacePanel);
    replaceLayout->setContentsMargins(0, 0, 0, 0);
    ReplaceL = frxNamed(new QLabel(frxResQString(303), ReplacePanel), "ReplaceL");
    ReplaceE = frxNamed(new QLineEdit(ReplacePanel), "ReplaceE");
    ReplaceL->setBuddy(ReplaceE);
    replaceLayout->addWidget(ReplaceL);
    replaceLayout->addWidget(ReplaceE);
    ReplacePanel->hide();
    layout->addWidget(ReplacePanel);

    Panel2 = frxNamed(new QWidget(this), "Panel2");
    auto* textLayout = new QVBoxLayout(Panel2);
    textLayout->setContentsMargins(0, 0, 0, 0);
    TextL = frxNamed(new QLabel(frxResQString(301), Panel2), "TextL");
    TextE = frxNamed(new QLineEdit(Panel2), "TextE");
    TextL->setBuddy(TextE);
    textLayout->addWidget(TextL);
    textLayout->addWidget(TextE);
    layout->addWidget(Panel2);

    Panel3 = frxNamed(new QWidget(this), "Panel3");
    auto* optionsLayout = new QHBoxLayout(Panel3);
    optionsLayout->setContentsMargins(0, 0, 0, 0);
    SearchL = frxNamed(new QGroupBox(frxResQString(302), Panel3), "SearchL");
    auto* checks = new QVBoxLayout(SearchL);
    CaseCB = frxNamed(new QCheckBox(frxResQString(305), SearchL), "CaseCB");
    TopCB = frxNamed(new QCheckBox(frxResQString(304), SearchL), "TopCB");
    checks->addWidget(TopCB);
    checks->addWidget(CaseCB);
    optionsLayout->addWidget(SearchL, 1);
    auto* buttons = new QVBoxLayout;
    OkB = frxNamed(new QPushButton(frxResQString(1), Panel3), "OkB");
    CancelB = frxNamed(new QPushButton(frxResQString(2), Panel3), "CancelB");
    OkB->setDefault(true);
    buttons->addWidget(OkB);
    buttons->addWidget(CancelB);
    buttons->addStretch();
    optionsLayout->addLayout(buttons);
    layout->addWidget(Panel3);
    connect(OkB, &QPushButton::clicked, this, [this] { SetModalResult(plat::mrOk); });
    connect(CancelB, &QPushButton::clicked, this, [this] { SetModalResult(plat::mrCancel); });
    // The dialog opens at its content's size, at least as wide as designed.
    const QSize content = sizeHint();
    SetClientWidth(std::max(252, content.width()));
    SetClientHeight(content.height());
}

void TfrxSearchDialog::FormShow()
{
    TextE->setText(QString::fromStdString(LastSearchText()));
    TextE->selectAll();
    TextE->setFocus();
}

void TfrxSearchDialog::FormHide()
{
    if (ModalResult() == plat::mrOk)
        LastSearchText() = TextE->text().toStdString();
}

void TfrxSearchDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        // There is no help viewer here: F1 does nothing.
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        SetModalResult(plat::mrCancel);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OkB->click();
        return;
    }
    TfrxPreviewDialog::keyPressEvent(event);
}

} // namespace report
