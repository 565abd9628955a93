// The one file that includes the lower floor's reaching header: of the upper floor, where what the
// header reads is no fault.
#include "tests/include_forms/floors/dialogs/reaching.h"

int ReachingUserWidth() { return ReachingWidth(); }
