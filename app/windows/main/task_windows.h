#pragma once
// The task windows of the main window's actions, in one table: class name, window name and
// caption. Each class has one global reference (cleared when its window goes). Until a
// window's own implementation registers its factory, the class opens as an empty task window
// with that name and caption.
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "platform/gui/form.h"

namespace app {

struct TaskWindowInfo {
    const char* className;
    const char* formName;
    const char* caption;
};

const std::vector<TaskWindowInfo>& TaskWindows();
const TaskWindowInfo* FindTaskWindow(const std::string& className);

using TaskWindowFactory = std::function<plat::TForm*()>;
// Makes windows of the class with `factory` from now on (an empty factory restores the
// empty window).
void SetTaskWindowFactory(const std::string& className, TaskWindowFactory factory);

// The global reference of a class's window.
QPointer<plat::TForm>& TaskWindowReference(const std::string& className);
// The open window of the class, or nullptr.
plat::TForm* TaskWindow(const std::string& className);

// Opens the window of a class through OpenMDIChild.
void OpenTaskWindow(const std::string& className);

// Report forms previewed from the main window's menu ("TrArkuszInwP", "TrWykazGrup",
// "TrWykazUz"): the preview registered for the form; nothing until one is registered.
void SetReportPreview(const std::string& formName, std::function<void()> preview);
void PreviewReportForm(const std::string& formName);

} // namespace app
