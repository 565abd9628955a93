#include "auxreport/preview/dialog_buttons.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QPushButton>

#include "auxreport/core/forms/pr_form.h"

namespace auxreport {

void prAddOkCancelButtons(TprForm* form, QBoxLayout* layout, const std::string& okCaption,
                          const std::string& cancelCaption)
{
    auto* buttons = new QDialogButtonBox(form);
    QPushButton* ok = buttons->addButton(QString::fromStdString(okCaption), QDialogButtonBox::AcceptRole);
    ok->setObjectName("bOK");
    ok->setDefault(true);
    buttons->addButton(QString::fromStdString(cancelCaption), QDialogButtonBox::RejectRole)->setObjectName("bCancel");
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, form, [form] { form->SetModalResult(plat::mrOk); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, form, [form] { form->SetModalResult(plat::mrCancel); });
}

} // namespace auxreport
