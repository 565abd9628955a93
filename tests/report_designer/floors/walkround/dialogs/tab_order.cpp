// An input of the floor check, never compiled: an editor dialog that names the window's header
// with an empty folder name in its path.
#include "report/designer//window/designer_form.h"
