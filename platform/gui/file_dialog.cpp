#include "platform/gui/file_dialog.h"

#include <QFileDialog>

namespace plat {

namespace {

TFileDialogHook& Hook()
{
    static TFileDialogHook hook;
    return hook;
}

} // namespace

void SetFileDialogHook(TFileDialogHook hook)
{
    Hook() = std::move(hook);
}

bool ExecFileDialog(QFileDialog& dialog)
{
    if (!Hook())
        return dialog.exec() == QDialog::Accepted;
    const TFileChoice choice = Hook()(dialog);
    if (!choice.chosen)
        return false;
    if (!choice.nameFilter.isEmpty())
        dialog.selectNameFilter(choice.nameFilter);
    dialog.selectFile(choice.fileName);
    return true;
}

} // namespace plat
