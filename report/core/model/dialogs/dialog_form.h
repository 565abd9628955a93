#pragma once
// TfrxDialogForm: the window of a dialog page.
#include <functional>

#include "platform/gui/form.h"

namespace report {

class TfrxDialogForm : public plat::TForm {
    Q_OBJECT

public:
    // threadSafe: made for a report in thread-safe mode (no form resource).
    explicit TfrxDialogForm(bool threadSafe = false);

    bool ThreadSafe() const { return threadSafe_; }
    // Called after the user finished moving or sizing the window.
    std::function<void()> OnModify;

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool threadSafe_;
};

} // namespace report
