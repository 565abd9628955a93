#pragma once
// The base of the preview's small modal dialogs (search, page settings): what the dialog does
// when shown and when closed, so that a dialog answered through the test hook behaves as one
// the user answered.
#include <QString>
#include <functional>

#include "platform/gui/form.h"

namespace report {

class TfrxPreviewDialog : public plat::TForm {
    Q_OBJECT

public:
    explicit TfrxPreviewDialog(QWidget* parent = nullptr) : plat::TForm(parent) {}
    // Fills the controls before the dialog is shown.
    virtual void FormShow() {}
    // After the dialog closed, with its ModalResult.
    virtual void FormHide() {}
};

// Answers a preview dialog instead of the user (tests, batch runs): the hook sets the controls
// and presses a button (which sets ModalResult); a dialog left without a result is cancelled.
using TfrxPreviewModalHook = std::function<void(TfrxPreviewDialog& dialog)>;
TfrxPreviewModalHook& frxPreviewModalHook();

// The numbered text of the library's text table, for a control.
QString frxResQString(int id);

// Gives a control made in code its design name.
template <class T>
T* frxNamed(T* control, const char* name)
{
    control->setObjectName(name);
    return control;
}

// Shows the dialog modally (or hands it to the hook); the modal result.
int frxShowPreviewDialog(TfrxPreviewDialog& dialog);

} // namespace report
