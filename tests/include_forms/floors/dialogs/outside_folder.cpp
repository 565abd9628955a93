// A folder outside the library added to the include path, whose header is a link to the upper
// floor's: the header named alone, in angle brackets, as a system header is.
#include <window_form.h>

int OutsideFolderWidth() { return DesignerForm{}.Width; }
