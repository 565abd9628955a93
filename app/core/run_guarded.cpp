#include "app/core/run_guarded.h"

#include <exception>

#include "platform/gui/application.h"

namespace app {

void RunGuarded(QObject* sender, const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception&) {
        plat::Application().HandleGuardedException(std::current_exception(), sender);
    }
}

} // namespace app
