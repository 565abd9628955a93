// An input of the include check, never compiled: a path from the root.
#include "/usr/include/stdio.h"
