// A comment before the "#".
/* the window */ #include "tests/include_forms/floors/window/designer_form.h"

int CommentFirstWidth() { return DesignerForm{}.Width; }
