#pragma once
// Asking for a colour, with a replaceable answer: the platform's colour dialog is shown modally
// unless a hook stands in for the person (tests answer colour dialogs this way, never by waiting
// for one to appear). Every window that lets the user pick any colour asks through here.
#include <functional>

#include "platform/graphics/colors.h"

class QWidget;

namespace plat {

// Edits the colour it is given (the one the dialog opens on) and tells whether one was chosen.
using TColorDialogHook = std::function<bool(TColor& color)>;

// Replaces the person answering colour dialogs; an empty hook brings the dialog back.
void SetColorDialogHook(TColorDialogHook hook);

// Shows the colour dialog opened on the colour (white for none) or asks the hook. True when a
// colour was chosen: it is then in `color`; a cancelled dialog leaves `color` as it was.
bool ChooseColor(TColor& color, QWidget* parent = nullptr);

// Sets one of the dialog's custom colours (index 0 to 15), offered by every later dialog.
void SetCustomColor(int index, TColor color);

} // namespace plat
