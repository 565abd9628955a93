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
    // Window events the dialog page turns into script events.
    std::function<void()> OnActivate, OnDeactivate, OnClick, OnResize, OnMouseMove;
    // The key's code and shift state as scripts read them (platform/gui/virtual_keys.h); the
    // handler's code set to 0 swallows the key.
    std::function<void(int& key, int shift)> OnKeyDown, OnKeyUp;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool threadSafe_;
};

} // namespace report
