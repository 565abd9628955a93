// An input of the include check, never compiled: a path with backslashes.
#include "platform\rtl\sysutils.h"
