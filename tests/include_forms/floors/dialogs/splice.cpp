// The directive split over two lines.
#\
include "tests/include_forms/floors/window/designer_form.h"

int SpliceWidth() { return DesignerForm{}.Width; }
