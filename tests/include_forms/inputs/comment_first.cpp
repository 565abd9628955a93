// An input of the include check, never compiled: a comment before the "#".
/* the names */ #include "platform/rtl/sysutils.h"
