#pragma once
// The upper floor's header that the files of the lower floor (dialogs/) reach, each its own way.
struct DesignerForm {
    int Width = 800;
};
