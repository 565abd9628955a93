#pragma once
// The find dialog of the banded preview: the text, whether the case must match, and the
// direction of the next step.
#include <string>

#include "auxreport/core/forms/pr_form.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace auxreport {

class TprPreviewFindForm : public TprForm {
    Q_OBJECT
public:
    explicit TprPreviewFindForm(QWidget* parent = nullptr);
    // True after "Find next" with a text; the dialog's values in the arguments.
    bool Execute(std::string& text, bool& caseSensitive, bool& down);

private:
    QLineEdit* text_;
    QCheckBox* matchCase_;
    QRadioButton* down_;
};

} // namespace auxreport
