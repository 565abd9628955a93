// Reaches the upper floor through a .inc file of its own floor.
#include "tests/include_forms/floors/dialogs/tables.inc"

int IncFileWidth() { return DesignerForm{}.Width; }
