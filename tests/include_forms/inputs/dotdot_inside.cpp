// An input of the include check, never compiled: a path from the root that steps back through ".." into another library.
#include "platform/component/../rtl/sysutils.h"
