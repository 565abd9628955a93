#pragma once
// The OK and Cancel buttons of the preview's modal dialogs ("bOK", default, and "bCancel"),
// which end the form's modal run with mrOk or mrCancel.
#include <string>

class QBoxLayout;

namespace auxreport {

class TprForm;

void prAddOkCancelButtons(TprForm* form, QBoxLayout* layout, const std::string& okCaption = "OK",
                          const std::string& cancelCaption = "Cancel");

} // namespace auxreport
