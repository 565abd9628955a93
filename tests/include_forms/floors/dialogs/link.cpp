// Names a link in its own folder that leads to the upper floor's header.
#include "tests/include_forms/floors/dialogs/form_link.h"

int LinkWidth() { return DesignerForm{}.Width; }
