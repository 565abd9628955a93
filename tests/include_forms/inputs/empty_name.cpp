// An input of the include check, never compiled: a path from the root with an empty folder name.
#include "platform//rtl/sysutils.h"
