// A support-floor file that reaches up to the model: the support library does not see the
// model's headers, so this file must not compile.
#include "report/core/util/geometry.h"
#include "report/core/model/report.h"
