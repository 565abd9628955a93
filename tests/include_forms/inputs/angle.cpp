// An input of the include check, never compiled: a header of the project in angle brackets.
#include <platform/rtl/sysutils.h>
