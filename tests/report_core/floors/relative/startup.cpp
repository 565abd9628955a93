// An input of the floor check, never compiled: the top floor's file naming an engine header by
// its folder below the library's root.
#include "engine/report_engine.h"
