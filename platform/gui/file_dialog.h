#pragma once
// Asking for a file name through a prepared file dialog, with a replaceable answer: the dialog
// is shown modally unless a hook stands in for the person (tests answer the dialogs this way,
// never by waiting for one to appear).
#include <QString>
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

// Shows the dialog modally (or asks the hook) and tells whether a file was chosen; the choice is
// then read as usual from the dialog's selectedFiles() and selectedNameFilter().
bool ExecFileDialog(QFileDialog& dialog);

} // namespace plat
