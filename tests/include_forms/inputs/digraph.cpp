// An input of the include check, never compiled: "%:" for "#".
%:include "platform/rtl/sysutils.h"
