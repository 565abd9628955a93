// An input of the include check, never compiled: the directive split over two lines.
#\
include "platform/rtl/sysutils.h"
