// An input of the include check, never compiled: a header beside the file, through ".".
#include "./numbered_names.h"
