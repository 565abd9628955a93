#pragma once
// The find dialog of the previews: the text, whether the case must match, and the direction of
// the next step. The banded preview asks it modally, once per search; the text preview keeps it
// open beside the text while the user steps from match to match.
#include <functional>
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

    // The dialog's values, handed to the find of a dialog shown without waiting.
    using TFind = std::function<void(const std::string& text, bool caseSensitive, bool down)>;
    // Shows the dialog without waiting, a dialog of its parent's window: every "Find next" with a
    // text hands its values to `find` and the dialog stays; Cancel, Escape and its close button
    // hide it.
    void ShowModeless(const std::string& text, bool caseSensitive, bool down, TFind find);
    // Brings the shown dialog to the front, off the rectangle of the screen it would cover (a
    // match): below it, or above it where it would cross the bottom of the work area; its left
    // edge at the rectangle's left, or where it ends at the work area's right.
    void MoveOff(const QRect& screenRect);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FindNextClicked();

    QLineEdit* text_;
    QCheckBox* matchCase_;
    QRadioButton* up_;
    QRadioButton* down_;
    TFind find_;
};

} // namespace auxreport
