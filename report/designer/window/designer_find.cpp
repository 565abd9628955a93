#include "report/designer/window/designer_find.h"

#include <QCheckBox>
#include <QLineEdit>

#include "platform/rtl/sysutils.h"
#include "report/core/preview/search_dialog.h"
#include "report/core/resources/frx_res.h"
#include "report/core/resources/message_boxes.h"
#include "report/designer/code/syntax_memo.h"

namespace report {

bool frxShowDesignerSearchDialog(TfrxDesignerForm::TFindState& state, bool replace)
{
    TfrxSearchDialog dialog;
    dialog.ReplacePanel->setVisible(replace);
    dialog.TopCB->setEnabled(!state.PageCurrent);
    dialog.TopCB->setChecked(state.FromTop);
    dialog.CaseCB->setChecked(state.CaseSensitive);
    dialog.ReplaceE->setText(QString::fromStdString(state.ReplaceWith));
    dialog.adjustSize();
    if (frxShowPreviewDialog(dialog) != plat::mrOk)
        return false;
    state.Text = dialog.TextE->text().toStdString();
    state.ReplaceWith = dialog.ReplaceE->text().toStdString();
    state.CaseSensitive = dialog.CaseCB->isChecked();
    state.FromTop = dialog.TopCB->isChecked();
    return true;
}

int frxCaretTextPosition(const TfrxSyntaxMemo& memo)
{
    const QPoint caret = memo.GetCaretPos();
    int position = caret.x();
    for (int line = 1; line < caret.y() && line <= memo.LineCount(); ++line)
        position += static_cast<int>(QString::fromStdString(memo.Line(line)).toStdU32String().size()) + 2;
    return position;
}

void TfrxDesignerForm::SearchCode()
{
    const auto length = [](const std::string& text) {
        return static_cast<int>(QString::fromStdString(text).toStdU32String().size());
    };
    bool found = false;
    bool all = false;
    while (codeEditor_->Find(find_.Text, find_.CaseSensitive, find_.StartIndex)) {
        found = true;
        if (!find_.Replace)
            return;
        int answer = IDYES;
        if (!all) {
            answer = frxShowConfirmMessage(plat::Format(frxGetResources().Get("dsReplace"), {find_.Text}),
                                           MB_YESNOCANCELALL);
            if (answer == IDALL) {
                all = true;
                answer = IDYES;
            }
        }
        if (answer != IDYES)
            return;
        codeEditor_->SetSelText(find_.ReplaceWith);
        // The search goes on after the replacement.
        find_.StartIndex += length(find_.ReplaceWith) - length(find_.Text);
        SetModified(true);
        if (!all)
            return;
    }
    if (!found)
        frxShowInfoMessage(plat::Format(frxGetResources().Get("dsTextNotFound"), {find_.Text}));
}

} // namespace report
