#pragma once
// The base of the task windows that open inside the main window. Each task window class has
// one global reference (cleared when its window goes) and a class name by which the main
// window tells whether a window of that class is open. Closing a task window stores its
// bounds and state, then frees it.
#include <string>

#include "platform/gui/form.h"

namespace app {

class TTaskWindow : public plat::TForm {
    Q_OBJECT
public:
    explicit TTaskWindow(std::string className, QWidget* parent = nullptr);

    const std::string& ClassName() const { return className_; }

private:
    std::string className_;
};

// The class name of a task window (its meta-object's name for other widgets).
std::string WindowClassName(const QWidget* window);

} // namespace app
