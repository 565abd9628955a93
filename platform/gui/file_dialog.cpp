#include "platform/gui/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "platform/gui/modal_window.h"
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

// The request as the dialog opens: in the folder last used (when it asks for that and the folder
// is still there), proposing the same name, with a name filter selected.
TFileDialogRequest AsOpened(const TFileDialogRequest& request)
{
    TFileDialogRequest opened = request;
    if (opened.selectedFilter.isEmpty() && !opened.nameFilters.isEmpty())
        opened.selectedFilter = opened.nameFilters.first();
    const QString folder = LastFolder();
    if (request.where != TDialogFolder::LastUsed || folder.isEmpty() || !QDir(folder).exists())
        return opened;
    opened.folder = folder;
    if (!request.fileName.isEmpty()) {
        const QFileInfo proposed(QDir(request.folder).filePath(request.fileName));
        opened.fileName = proposed.isDir() ? QString() : proposed.fileName();
    }
    return opened;
}

void SetMode(QFileDialog& dialog, TFileDialogKind kind)
{
    switch (kind) {
    case TFileDialogKind::Open:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case TFileDialogKind::OpenAnyName:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    case TFileDialogKind::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    case TFileDialogKind::Folder:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
}

// Sets the dialog up as asked. The proposed name comes last: in a save dialog, selecting a filter
// changes the suffix of the name shown.
void SetUp(QFileDialog& dialog, const TFileDialogRequest& request)
{
    dialog.setObjectName(request.name);
    dialog.setOption(QFileDialog::DontUseNativeDialog, request.ownDialog);
    SetMode(dialog, request.kind);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (!request.nameFilters.isEmpty())
        dialog.setNameFilters(request.nameFilters);
    if (!request.selectedFilter.isEmpty())
        dialog.selectNameFilter(request.selectedFilter);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
}

bool Choose(QFileDialog& dialog, const TFileDialogRequest& opened)
{
    if (!FileDialogHookSlot())
        return ExecBox(dialog, nullptr, true) == QDialog::Accepted;
    const TFileChoice choice = FileDialogHookSlot()(opened);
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

TFileChoice RunFileDialog(const TFileDialogRequest& request)
{
    const TFileDialogRequest opened = AsOpened(request);
    QFileDialog dialog(opened.owner, opened.caption, opened.folder);
    SetUp(dialog, opened);
    if (!Choose(dialog, opened))
        return {};
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return {};
    const QFileInfo file(chosen.first());
    LastFolder() = file.isDir() ? file.absoluteFilePath() : file.absolutePath();
    // A file the user chose to save is one a report's script may write.
    if (request.kind == TFileDialogKind::Save)
        for (const QString& name : chosen)
            TScriptWritePolicy::Global().AddChosen(name.toStdString());
    return {true, chosen.first(), dialog.selectedNameFilter()};
}

bool AskFileName(bool save, const QString& caption, const QString& filter, QString& fileName)
{
    TFileDialogRequest request;
    request.kind = save ? TFileDialogKind::Save : TFileDialogKind::Open;
    request.caption = caption;
    request.nameFilters = FileDialogNameFilters(filter);
    request.fileName = fileName;
    const TFileChoice choice = RunFileDialog(request);
    if (!choice.chosen)
        return false;
    fileName = choice.fileName;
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
