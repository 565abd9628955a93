#pragma once
// Find..., Replace... and Find Next of the designer window: the search dialog that asks for the
// texts, and the search in the code editor on the Code tab.
#include "report/designer/window/designer_form.h"

namespace report {

class TfrxSyntaxMemo;

// The search dialog (the one shared with the preview): its replace panel shown for Replace,
// "Search from top" disabled while a page is current. On OK the state takes the find text, the
// replacement, the case switch and "Search from top"; false when cancelled.
bool frxShowDesignerSearchDialog(TfrxDesignerForm::TFindState& state, bool replace);

// The caret's place as a search position of the editor: 1-based, lines joined with CR LF.
int frxCaretTextPosition(const TfrxSyntaxMemo& memo);

} // namespace report
