#pragma once
// Lets a task window react when it becomes the active child window of the main window (its
// frame is activated), as the register's windows re-read their lists then when asked to.
#include <functional>

#include "platform/gui/form.h"

namespace app {

// Calls `activated` each time the frame of `form` inside the main window becomes active, the
// first time included (an escaping error goes to the application's error handler). The frame is
// looked up when the form is placed in it; a form outside the main window gets no calls.
void OnChildActivate(plat::TForm* form, std::function<void()> activated);

} // namespace app
