#pragma once
// A header of the lower floor that reaches the upper floor's through a header the build makes, and
// that only a file of the upper floor includes (window/reaching_user.cpp): no object of its own
// floor reads it.
#include <generated_form.h>

inline int ReachingWidth() { return DesignerForm{}.Width; }
