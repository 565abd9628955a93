#pragma once
// The property forms of the banded designer's report objects: memo, rich text, picture, shape and
// barcode, registered under the names the object registry gives them ("TprMemoEditorForm" ...).

namespace auxreport {

// Registers the five object editors with the property-form registry.
void prRegisterObjectEditors();

} // namespace auxreport
