#pragma once
// Asking for a file name through a prepared file dialog, with a replaceable answer: the dialog
// is shown modally unless a hook stands in for the person (tests answer the dialogs this way,
// never by waiting for one to appear). Dialogs open in the folder of the file last chosen in any
// of them (for as long as the program runs), unless the caller's folder is the point.
#include <QString>
#include <QStringList>
#include <functional>

class QFileDialog;

namespace plat {

// The choice a hook makes: whether a file was chosen, its name and the name filter selected
// (an empty filter keeps the dialog's current one).
struct TFileChoice {
    bool chosen = false;
    QString fileName;
    QString nameFilter;
};

using TFileDialogHook = std::function<TFileChoice(const QFileDialog& dialog)>;

// Replaces the person answering file dialogs; an empty hook brings the dialog back.
void SetFileDialogHook(TFileDialogHook hook);

// Where a dialog opens.
enum class TDialogFolder {
    LastUsed,  // the folder last used, keeping the file name the caller proposed
    AsGiven,   // the folder the caller set (a template's own folder, a filter's default path)
};

// Shows the dialog modally (or asks the hook) and tells whether a file was chosen; the choice is
// then read as usual from the dialog's selectedFiles() and selectedNameFilter(). The chosen
// file's folder becomes the folder last used; a file chosen in a save dialog is one a report's
// script may write during the report's run (write_policy.h).
bool ExecFileDialog(QFileDialog& dialog, TDialogFolder folder = TDialogFolder::LastUsed);

// Asks for a file to open (an existing one) or to save, in a dialog made here and run through
// ExecFileDialog: the caption, the filter as a "description|mask|..." text, and the file name
// proposed, which becomes the name chosen when true is returned.
bool AskFileName(bool save, const QString& caption, const QString& filter, QString& fileName);

// The folder of the file last chosen through ExecFileDialog; empty while none was.
QString LastFileDialogFolder();
// Forgets the folder last used (tests start from none).
void ResetLastFileDialogFolder();

// The Qt name filters of a "description|mask|description|mask" filter text: a description that
// does not show its mask in brackets gets it, "*.*" standing for every file ("*").
QStringList FileDialogNameFilters(const QString& filter);

} // namespace plat
