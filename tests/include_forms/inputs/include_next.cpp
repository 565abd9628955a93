// An input of the include check, never compiled: the next header of the name on the include path.
#include_next "platform/rtl/sysutils.h"
