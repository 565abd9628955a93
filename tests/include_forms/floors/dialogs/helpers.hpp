#pragma once
// A header of another extension, of the lower floor, that includes upward.
#include "tests/include_forms/floors/window/designer_form.h"
