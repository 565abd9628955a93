// An input of the floor check, never compiled: a model file that names a support header (a floor
// below) from its own folder's parent.
#include "report/core/model/report.h"
#include "../util/geometry.h"
