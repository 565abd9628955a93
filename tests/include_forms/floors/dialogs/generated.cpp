// A header the build makes, which includes the upper floor's.
#include <generated_form.h>

int GeneratedWidth() { return DesignerForm{}.Width; }
