#pragma once
// Asking for a file name: callers describe the dialog they want (TFileDialogRequest) and the one
// dialog made here is shown modally, unless a hook stands in for the person (tests answer the
// dialogs this way, never by waiting for one to appear). Dialogs open in the folder of the file
// last chosen in any of them (for as long as the program runs), unless the caller's folder is the
// point.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace plat {

// What a dialog asks for.
enum class TFileDialogKind {
    Open,        // an existing file
    OpenAnyName, // any name; the caller says when the file is not there
    Save,        // a file to write, existing or not
    Folder,      // an existing folder (only folders are listed)
};

// Where a dialog opens.
enum class TDialogFolder {
    LastUsed,  // the folder last used, keeping the file name the caller proposed
    AsGiven,   // the folder the caller set (a template's own folder, a filter's default path)
};

// A file dialog as its caller wants it.
struct TFileDialogRequest {
    QWidget* owner = nullptr;  // the window it is modal to (none: the application)
    TFileDialogKind kind = TFileDialogKind::Open;
    QString name;              // the dialog's object name
    QString caption;           // empty: the dialog's own
    QStringList nameFilters;   // "Description (*.ext *.ext2)"; none: every file
    QString selectedFilter;    // one of nameFilters; empty: the first
    QString folder;            // where it opens; empty: the working folder
    QString fileName;          // the name proposed: in `folder`, or a full path
    QString defaultSuffix;     // added to a name typed without a suffix
    bool confirmOverwrite = true;  // a save dialog asks before a file is replaced
    bool ownDialog = false;        // never the desktop's native dialog
    TDialogFolder where = TDialogFolder::LastUsed;
};

// What was chosen: whether a file was, its full name and the name filter selected. A hook
// answers with the same (a name relative to the dialog's folder will do; an empty filter keeps
// the one selected).
struct TFileChoice {
    bool chosen = false;
    QString fileName;
    QString nameFilter;
};

// The hook is given the request as the dialog opens: `folder` and `fileName` are where it opens
// and the name it proposes once the folder last used has been applied, `selectedFilter` the
// filter selected.
using TFileDialogHook = std::function<TFileChoice(const TFileDialogRequest& request)>;

// Replaces the person answering file dialogs; an empty hook brings the dialog back.
void SetFileDialogHook(TFileDialogHook hook);

// Shows the dialog modally (or asks the hook). The chosen file's folder becomes the folder last
// used; a file chosen in a save dialog is one a report's script may write during the report's
// run (write_policy.h). A dialog that is left, or ends with no file, chooses nothing.
TFileChoice RunFileDialog(const TFileDialogRequest& request);

// Asks for a file to open (an existing one) or to save, the filter given as a
// "description|mask|..." text, proposing `fileName`, which becomes the name chosen when true is
// returned.
bool AskFileName(bool save, const QString& caption, const QString& filter, QString& fileName);

// The folder of the file last chosen through RunFileDialog; empty while none was.
QString LastFileDialogFolder();
// Forgets the folder last used (tests start from none).
void ResetLastFileDialogFolder();

// The Qt name filters of a "description|mask|description|mask" filter text: a description that
// does not show its mask in brackets gets it, "*.*" standing for every file ("*").
QStringList FileDialogNameFilters(const QString& filter);

} // namespace plat
