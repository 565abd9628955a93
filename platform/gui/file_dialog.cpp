#include "platform/gui/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "platform/rtl/write_policy.h"

namespace plat {

namespace {

TFileDialogHook& FileDialogHookSlot()
{
    static TFileDialogHook hook;
    return hook;
}

QString& LastFolder()
{
    static QString folder;
    return folder;
}

// Moves the dialog to the folder last used, keeping the file name it proposes.
void OpenInLastFolder(QFileDialog& dialog)
{
    const QString folder = LastFolder();
    if (folder.isEmpty() || !QDir(folder).exists())
        return;
    QString proposed;
    if (const QStringList selected = dialog.selectedFiles(); !selected.isEmpty() && !QFileInfo(selected.first()).isDir())
        proposed = QFileInfo(selected.first()).fileName();
    dialog.setDirectory(folder);
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
}

bool Choose(QFileDialog& dialog)
{
    if (!FileDialogHookSlot())
        return dialog.exec() == QDialog::Accepted;
    const TFileChoice choice = FileDialogHookSlot()(dialog);
    if (!choice.chosen)
        return false;
    if (!choice.nameFilter.isEmpty())
        dialog.selectNameFilter(choice.nameFilter);
    dialog.selectFile(choice.fileName);
    return true;
}

} // namespace

void SetFileDialogHook(TFileDialogHook hook)
{
    FileDialogHookSlot() = std::move(hook);
}

bool ExecFileDialog(QFileDialog& dialog, TDialogFolder folder)
{
    if (folder == TDialogFolder::LastUsed)
        OpenInLastFolder(dialog);
    if (!Choose(dialog))
        return false;
    if (const QStringList chosen = dialog.selectedFiles(); !chosen.isEmpty()) {
        const QFileInfo file(chosen.first());
        LastFolder() = file.isDir() ? file.absoluteFilePath() : file.absolutePath();
    }
    // A file the user chose to save is one a report's script may write.
    if (dialog.acceptMode() == QFileDialog::AcceptSave)
        for (const QString& file : dialog.selectedFiles())
            TScriptWritePolicy::Global().AddChosen(file.toStdString());
    return true;
}

bool AskFileName(bool save, const QString& caption, const QString& filter, QString& fileName)
{
    QFileDialog dialog(nullptr, caption);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (const QStringList filters = FileDialogNameFilters(filter); !filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    if (!ExecFileDialog(dialog) || dialog.selectedFiles().isEmpty())
        return false;
    fileName = dialog.selectedFiles().first();
    return true;
}

QString LastFileDialogFolder()
{
    return LastFolder();
}

void ResetLastFileDialogFolder()
{
    LastFolder().clear();
}

QStringList FileDialogNameFilters(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList result;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString mask = parts[i + 1] == "*.*" ? QString("*") : parts[i + 1];
        result << (parts[i].contains('(') ? parts[i] : parts[i] + " (" + mask + ")");
    }
    return result;
}

} // namespace plat
