// Includes only its own floor's header: no fault.
#include "tests/include_forms/floors/dialogs/style.h"

int PlainMargin() { return DialogStyle{}.Margin; }
