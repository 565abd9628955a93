#include "report/designer/controls/popup_form.h"

#include <QEvent>
#include <QFont>
#include <QHideEvent>
#include <QPalette>

#include "platform/graphics/colors.h"
#include "platform/gui/application.h"

namespace report {

namespace {

std::uint32_t popupCloseTime = 0;

} // namespace

std::uint32_t frxPopupFormCloseTime()
{
    return popupCloseTime;
}

// A pop-up window of Qt: it has no frame, stays above the others and is closed by Qt on a
// click outside it and on Esc.
TfrxPopupForm::TfrxPopupForm()
{
    setObjectName("frxPopupForm");
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    SetBorderStyle(plat::bsNone);
    SetFormStyle(plat::fsStayOnTop);
    setFont(QFont("Tahoma", 8));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, plat::ToQColor(plat::clBtnFace));
    setPalette(palette);
    setAutoFillBackground(true);
}

// Hidden by whatever means (Qt closing the pop-up, the selector after a choice), the window has
// lost activation: it notes the time and frees itself once the event loop comes back.
void TfrxPopupForm::LoseActivation()
{
    if (gone_)
        return;
    gone_ = true;
    popupCloseTime = plat::GetTickCount();
    deleteLater();
}

void TfrxPopupForm::hideEvent(QHideEvent* event)
{
    plat::TForm::hideEvent(event);
    LoseActivation();
}

void TfrxPopupForm::changeEvent(QEvent* event)
{
    plat::TForm::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        hide();
}

} // namespace report
