#include "report/core/preview/preview_dialog.h"

namespace report {

TfrxPreviewModalHook& frxPreviewModalHook()
{
    static TfrxPreviewModalHook hook;
    return hook;
}

int frxShowPreviewDialog(TfrxPreviewDialog& dialog)
{
    dialog.FormShow();
    int result = plat::mrCancel;
    if (const TfrxPreviewModalHook& hook = frxPreviewModalHook()) {
        dialog.SetModalResult(plat::mrNone);
        hook(dialog);
        if (dialog.ModalResult() != plat::mrNone)
            result = dialog.ModalResult();
        else
            dialog.SetModalResult(plat::mrCancel);
    } else {
        result = dialog.ShowModal();
    }
    dialog.FormHide();
    return result;
}

} // namespace report
