#include "platform/gui/color_dialog.h"

#include <QColorDialog>

#include "platform/gui/modal_window.h"

namespace plat {

namespace {

TColorDialogHook& ColorDialogHookSlot()
{
    static TColorDialogHook hook;
    return hook;
}

} // namespace

void SetColorDialogHook(TColorDialogHook hook)
{
    ColorDialogHookSlot() = std::move(hook);
}

bool ChooseColor(TColor& color, QWidget* parent)
{
    if (ColorDialogHookSlot()) {
        TColor edited = color;
        if (!ColorDialogHookSlot()(edited))
            return false;
        color = edited;
        return true;
    }
    QColorDialog dialog(ToQColor(color == clNone ? clWhite : color), parent);
    if (ExecBox(dialog) != QDialog::Accepted || !dialog.selectedColor().isValid())
        return false;
    color = FromQColor(dialog.selectedColor());
    return true;
}

void SetCustomColor(int index, TColor color)
{
    Q_ASSERT(index >= 0 && index < QColorDialog::customCount());
    QColorDialog::setCustomColor(index, ToQColor(color));
}

} // namespace plat
