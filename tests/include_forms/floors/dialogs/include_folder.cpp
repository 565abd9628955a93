// The upper floor's folder added to the include path: the header named alone, in angle brackets.
#include <designer_form.h>

int IncludeFolderWidth() { return DesignerForm{}.Width; }
