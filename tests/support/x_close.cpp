#include "support/x_close.h"

#include <QGuiApplication>
#include <QWidget>

#include "support/x_requests.h"
#include "support/xvfb_rerun.h"

namespace testsupport {

bool XCloseByWindowManager(const QWidget& window)
{
    if (QGuiApplication::platformName() != "xcb" || WindowManagerOfThisRun().empty())
        return false;
    return XAskToClose(static_cast<unsigned long>(window.winId()));
}

} // namespace testsupport
