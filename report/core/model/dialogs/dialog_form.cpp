#include "report/core/model/dialogs/dialog_form.h"

#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/graphics/colors.h"
#include "platform/gui/virtual_keys.h"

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
    if (OnResize) OnResize();
}

bool TfrxDialogForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && OnActivate) OnActivate();
    if (event->type() == QEvent::WindowDeactivate && OnDeactivate) OnDeactivate();
    return plat::TForm::event(event);
}

void TfrxDialogForm::keyPressEvent(QKeyEvent* event)
{
    if (plat::SwallowedByHandler(*event, OnKeyDown)) {
        event->accept();
        return;
    }
    plat::TForm::keyPressEvent(event);
}

void TfrxDialogForm::keyReleaseEvent(QKeyEvent* event)
{
    if (plat::SwallowedByHandler(*event, OnKeyUp)) {
        event->accept();
        return;
    }
    plat::TForm::keyReleaseEvent(event);
}

void TfrxDialogForm::mouseReleaseEvent(QMouseEvent* event)
{
    plat::TForm::mouseReleaseEvent(event);
    if (OnClick && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) OnClick();
}

void TfrxDialogForm::mouseMoveEvent(QMouseEvent* event)
{
    plat::TForm::mouseMoveEvent(event);
    if (OnMouseMove) OnMouseMove();
}

} // namespace report
