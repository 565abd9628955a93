#include "app/windows/main/task_window.h"

#include "app/windows/main/child_windows.h"

namespace app {

TTaskWindow::TTaskWindow(std::string className, QWidget* parent)
    : plat::TForm(parent), className_(std::move(className))
{
    OnClose = [](plat::TForm* sender, plat::TCloseAction& action) {
        SaveMDIChildPrefs(sender);
        action = plat::caFree;
    };
}

std::string WindowClassName(const QWidget* window)
{
    if (auto* task = qobject_cast<const TTaskWindow*>(window))
        return task->ClassName();
    return window ? window->metaObject()->className() : "";
}

} // namespace app
