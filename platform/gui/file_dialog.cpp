#include "platform/gui/file_dialog.h"

#include <QFileDialog>

#include "platform/rtl/write_policy.h"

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

namespace {

bool Answer(QFileDialog& dialog)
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

} // namespace

bool ExecFileDialog(QFileDialog& dialog)
{
    if (!Answer(dialog))
        return false;
    // A folder the user chose is one a report's script may write in.
    for (const QString& file : dialog.selectedFiles())
        TScriptWritePolicy::Global().AddChosen(file.toStdString());
    return true;
}

} // namespace plat
