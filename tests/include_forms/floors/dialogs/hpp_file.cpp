// Reaches the upper floor through a .hpp header of its own floor.
#include "tests/include_forms/floors/dialogs/helpers.hpp"

int HppFileWidth() { return DesignerForm{}.Width; }
