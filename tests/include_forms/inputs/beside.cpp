// An input of the include check, never compiled: a header beside the file, by its name alone.
#include "numbered_names.h"
