#pragma once
// The base of the task windows that open inside the main window. A task window is made with
// the session it serves and a class name by which the session's list of open windows finds it.
// Closing a task window stores its bounds and state, then frees it.
#include <string>

#include "platform/gui/form.h"

namespace app {

class TSession;

class TTaskWindow : public plat::TForm {
    Q_OBJECT
public:
    TTaskWindow(TSession& session, std::string className, QWidget* parent = nullptr);

    const std::string& ClassName() const { return className_; }
    // Moves to the row the search window chose (the key of the searched list); the windows the
    // search window serves override it.
    virtual void GoToSearchResult(const std::string& key) { (void)key; }

protected:
    TSession& session_;   // the session the window serves

private:
    std::string className_;
};

// The class name of a task window (its meta-object's name for other widgets).
std::string WindowClassName(const QWidget* window);

} // namespace app
