#pragma once
// TfrxFormatEditorForm ("Display Format"): edits a copy of a display format — kind, format string
// and decimal separator. The opener copies the object's format into Format() before showing and
// reads it back on OK; embedded in the memo editor, its three groups move onto a page.
#include <memory>

#include "report/designer/dialogs/editor_form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace report {

class TfrxFormat;

class TfrxFormatEditorForm : public TfrxEditorForm {
    Q_OBJECT

public:
    explicit TfrxFormatEditorForm(TfrxCustomDesigner* designer);
    ~TfrxFormatEditorForm() override;

    // The format edited (owned by the form).
    TfrxFormat& Format() const { return *format_; }

    // Moves the three groups onto the page and fills them at once.
    void EmbedInto(QWidget* page);
    // The show and hide steps, run by the memo editor when embedded.
    void ShowStep() { FormShow(); }
    void HideStep(int modalResult) { FormHide(modalResult); }

    QGroupBox* CategoryGB;
    QListWidget* CategoryLB;
    QGroupBox* FormatGB;
    QListWidget* FormatLB;
    QGroupBox* FormatStrGB;
    QLabel* FormatL;
    QLineEdit* FormatE;
    QLabel* SeparatorL;
    QLineEdit* SeparatorE;

protected:
    void FormShow() override;
    void FormHide(int modalResult) override;

private:
    void CategoryChanged();
    void FormatChosen();

    std::unique_ptr<TfrxFormat> format_;
};

} // namespace report
