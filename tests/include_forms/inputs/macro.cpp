// An input of the include check, never compiled: a header named by a macro.
#include VK_HEADER
