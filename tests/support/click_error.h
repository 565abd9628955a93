#pragma once
// The error a click raises: a handler of a button's click (a script's, say) that lets an error go
// hands it to whoever clicked, which in the program is the window system's error handling. Header
// only: the tests that include it link Qt Widgets.
#include <QAbstractButton>
#include <string>

#include "platform/rtl/exceptions.h"

namespace testsupport {

// The message of the error the click on the button raised; empty when none did.
inline std::string ErrorOfClick(QAbstractButton& button)
{
    try {
        button.click();
    } catch (const plat::Exception& e) {
        return e.Message();
    }
    return {};
}

} // namespace testsupport
