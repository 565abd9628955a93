#include "report/core/model/dialogs/dialog_form.h"

#include <QFont>

#include "platform/graphics/colors.h"

namespace report {

TfrxDialogForm::TfrxDialogForm(bool threadSafe) : threadSafe_(threadSafe)
{
    setObjectName("frxDialogForm");
    if (threadSafe_) return;
    SetCaption(" ");
    SetClientWidth(115);
    SetClientHeight(59);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, plat::ToQColor(plat::clBtnFace));
    setPalette(pal);
    QFont font("Tahoma");
    font.setPixelSize(11);
    setFont(font);
    // Its own close query refuses: the page decides when the window closes.
    OnCloseQuery = [](plat::TForm*, bool& canClose) { canClose = false; };
}

void TfrxDialogForm::moveEvent(QMoveEvent* event)
{
    plat::TForm::moveEvent(event);
    if (OnModify && isVisible()) OnModify();
}

void TfrxDialogForm::resizeEvent(QResizeEvent* event)
{
    plat::TForm::resizeEvent(event);
    if (OnModify && isVisible()) OnModify();
}

} // namespace report
