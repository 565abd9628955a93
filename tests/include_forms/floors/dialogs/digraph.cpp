// "%:" for "#".
%:include "tests/include_forms/floors/window/designer_form.h"

int DigraphWidth() { return DesignerForm{}.Width; }
