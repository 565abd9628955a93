// An input of the include check, never compiled: a header of another library, reached from beside the file through "..".
#include "../rtl/sysutils.h"
