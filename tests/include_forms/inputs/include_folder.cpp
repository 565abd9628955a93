// An input of the include check, never compiled: a header of the library through a folder added
// to the include path.
#include <numbered_names.h>
