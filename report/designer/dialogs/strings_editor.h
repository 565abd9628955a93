#pragma once
// TfrxStringsEditorForm ("Lines"): the lines of a string-list property in a text box.
#include "report/designer/dialogs/editor_form.h"

class QPlainTextEdit;
class QToolBar;
class QToolButton;

namespace plat {
class TStrings;
}

namespace report {

class TfrxStringsEditorForm : public TfrxEditorForm {
    Q_OBJECT

public:
    explicit TfrxStringsEditorForm(TfrxCustomDesigner* designer);

    // The opener copies the lines in before showing and takes them back on OK.
    void SetLines(const plat::TStrings& lines);
    void GetLines(plat::TStrings& lines) const;

    QToolBar* ToolBar;
    QToolButton* CancelToolB;
    QToolButton* OkToolB;
    QPlainTextEdit* Memo;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace report
