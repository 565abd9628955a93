#pragma once
// Asking for a font, with a replaceable answer: the platform's font dialog is shown modally
// unless a hook stands in for the person (tests answer font dialogs this way, never by waiting
// for one to appear). Every window that lets the user pick a font asks through here.
#include <QFont>
#include <functional>

class QWidget;

namespace plat {

class TFont;

// Edits the font it is given (the one the dialog opens on) and tells whether one was chosen.
using TFontDialogHook = std::function<bool(QFont& font)>;

// Replaces the person answering font dialogs; an empty hook brings the dialog back.
void SetFontDialogHook(TFontDialogHook hook);

// Shows the font dialog opened on the font or asks the hook. True when a font was chosen: it is
// then in `font`; a cancelled dialog leaves `font` as it was.
bool ChooseFont(QFont& font, QWidget* parent = nullptr);

// The same for a canvas font: the dialog opens on its name, size in points and style, and a
// chosen font gives it a new name, size and style (its colour and character set stay).
bool ChooseFont(TFont& font, QWidget* parent = nullptr);

} // namespace plat
