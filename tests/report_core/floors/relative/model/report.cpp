// An input of the floor check, never compiled: a model file that names its own header by its
// place beside it.
#include "report.h"
