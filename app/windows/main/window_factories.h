#pragma once
// Hands the real window classes to the task-window table (and the report previews to the
// main window's menu). Called once at start-up, before the main window is made.

namespace app {

void RegisterWindowFactories();

} // namespace app
