#include "report/core/preview/preview_dialog.h"

#include "report/core/resources/frx_res.h"

namespace report {

QString frxResQString(int id)
{
    return QString::fromStdString(frxGetResText(id));
}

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
