// An input of the floor check, never compiled: an editor dialog that includes a header of the
// object inspector, the floor above its own.
#include "report/designer/inspector/property_editor.h"
