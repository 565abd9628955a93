// An input of the include check, never compiled: a header from outside the project in quotes.
#include "zlib.h"
