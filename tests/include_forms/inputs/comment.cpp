// An input of the include check, never compiled: an include with a comment inside the directive.
# /* a comment */ include "../rtl/sysutils.h"
