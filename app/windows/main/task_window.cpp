#include "app/windows/main/task_window.h"

#include "app/windows/main/child_windows.h"

namespace app {

TTaskWindow::TTaskWindow(TSession& session, std::string className, QWidget* parent)
    : plat::TForm(parent), session_(session), className_(std::move(className))
{
    OnClose = [this](plat::TForm*, plat::TCloseAction& action) {
        SaveMDIChildPrefs(session_, this);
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
