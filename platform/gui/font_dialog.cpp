#include "platform/gui/font_dialog.h"

#include <QFontDialog>

#include "platform/graphics/graphics_objects.h"
#include "platform/gui/modal_window.h"

namespace plat {

namespace {

TFontDialogHook& FontDialogHookSlot()
{
    static TFontDialogHook hook;
    return hook;
}

// The font the dialog opens on: the canvas font as a person sees it named and sized.
QFont DialogFont(const TFont& font)
{
    QFont result = font.ToQFont();
    if (font.Size() > 0)
        result.setPointSize(font.Size());
    return result;
}

void TakeDialogFont(TFont& font, const QFont& chosen)
{
    font.SetName(chosen.family().toStdString());
    font.SetSize(chosen.pointSize() > 0 ? chosen.pointSize() : chosen.pixelSize() * 72 / 96);
    gfx::TFontStyles style;
    style.setFlag(gfx::fsBold, chosen.bold());
    style.setFlag(gfx::fsItalic, chosen.italic());
    style.setFlag(gfx::fsUnderline, chosen.underline());
    style.setFlag(gfx::fsStrikeOut, chosen.strikeOut());
    font.SetStyle(style);
}

} // namespace

void SetFontDialogHook(TFontDialogHook hook)
{
    FontDialogHookSlot() = std::move(hook);
}

bool ChooseFont(QFont& font, QWidget* parent)
{
    if (FontDialogHookSlot()) {
        QFont edited = font;
        if (!FontDialogHookSlot()(edited))
            return false;
        font = edited;
        return true;
    }
    QFontDialog dialog(font, parent);
    if (ExecBox(dialog, nullptr, true) != QDialog::Accepted)
        return false;
    font = dialog.selectedFont();
    return true;
}

bool ChooseFont(TFont& font, QWidget* parent)
{
    QFont chosen = DialogFont(font);
    if (!ChooseFont(chosen, parent))
        return false;
    TakeDialogFont(font, chosen);
    return true;
}

} // namespace plat
