// An input of the floor check, never compiled: an editor dialog that reaches the window's header,
// a floor above its own, through its own folder and "..".
#include "report/designer/dialogs/../window/designer_form.h"
