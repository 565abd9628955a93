// An input of the floor check, never compiled: a model file that includes a header of the
// printing floor, two floors above its own.
#include "report/core/model/report.h"
#include "report/core/printing/printers.h"
