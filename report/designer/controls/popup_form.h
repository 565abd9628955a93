#pragma once
// TfrxPopupForm: the borderless window that drops down under a tool-bar button or an inspector
// row to hold a selector or a list. It closes and frees itself when it loses activation (a click
// elsewhere, Esc, the application losing the focus) and notes the time of that moment, so that
// a click which closed the window is not taken as a click that opens a new one.
#include <cstdint>

#include "platform/gui/form.h"

namespace report {

class TfrxPopupForm : public plat::TForm {
    Q_OBJECT

public:
    // Made without owner: the window frees itself.
    TfrxPopupForm();

protected:
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void LoseActivation();
    bool gone_ = false;
};

// The tick count (plat::GetTickCount) at which a popup window last lost activation; 0 before.
std::uint32_t frxPopupFormCloseTime();

} // namespace report
