#pragma once
// The task windows of the main window's actions, in one table: class name, window name and
// caption, and the factories that make them for a session (registered in one place,
// window_factories.h). A class without a factory opens as an empty task window with that name
// and caption. An open window is found through the session's list of open windows.
#include <functional>
#include <string>
#include <vector>

#include "platform/gui/form.h"

namespace app {

class TSession;

struct TaskWindowInfo {
    const char* className;
    const char* formName;
    const char* caption;
};

const std::vector<TaskWindowInfo>& TaskWindows();
const TaskWindowInfo* FindTaskWindow(const std::string& className);

// Makes a window of the class for the session it is handed.
using TaskWindowFactory = std::function<plat::TForm*(TSession&)>;
// Makes windows of the class with `factory` from now on (an empty factory restores the
// empty window).
void SetTaskWindowFactory(const std::string& className, TaskWindowFactory factory);

// Opens the window of a class in the session's main window through OpenMDIChild (the open
// window of the class is brought forward instead).
void OpenTaskWindow(TSession& session, const std::string& className);

// Report forms previewed from the main window's menu ("TrArkuszInwP", "TrWykazGrup",
// "TrWykazUz"): the preview registered for the form; nothing until one is registered.
using ReportPreview = std::function<void(TSession&)>;
void SetReportPreview(const std::string& formName, ReportPreview preview);
void PreviewReportForm(TSession& session, const std::string& formName);

} // namespace app
