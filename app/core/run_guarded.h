#pragma once
// Running a handler the way an event would: an error escaping it goes to the application's
// error handler (shown and logged) instead of unwinding through the event loop.
#include <functional>

class QObject;

namespace app {

// Runs `action`; an escaping error goes to the application's error handler with `sender`.
void RunGuarded(QObject* sender, const std::function<void()>& action);

} // namespace app
