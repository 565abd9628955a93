#include "app/core/run_guarded.h"

#include <exception>

#include "platform/gui/application.h"

namespace app {

void RunGuarded(QObject* sender, const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        plat::Application().HandleException(e, sender);
    }
}

} // namespace app
