#pragma once
// The progress window of long actions (generation passes, printing, export): a description, a
// bar and a Cancel button. After Cancel (or a request to close the window) the next step raises
// EActionCanceled. Shown while a modal window is up, it belongs to that window, so it is not
// blocked by it.
#include <string>

#include "platform/gui/form.h"
#include "platform/rtl/exceptions.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace auxreport {

// "Action terminated": raised at the next progress step after the user cancelled.
class EActionCanceled : public plat::Exception {
public:
    using plat::Exception::Exception;
    const char* ClassName() const override { return "EActionCanceled"; }
    bool InheritsFrom(const std::string& c) const override
    {
        return c == "EActionCanceled" || plat::Exception::InheritsFrom(c);
    }
};

class TprProgressForm : public plat::TForm {
    Q_OBJECT
public:
    explicit TprProgressForm(QWidget* parent = nullptr);

    // Caption (or "Please wait..." when empty); Max below 1 hides the bar, else the range is
    // 1 to Max at position 1. The description is cleared and the window shown (not modal).
    void Start(const std::string& caption, int max);
    // Shows the description, advances the bar by delta (1 when 0), processes pending events and
    // raises EActionCanceled once Cancel has been pressed.
    void Step(const std::string& description, int delta = 0);
    void bCancelClick();
    bool CancelRequested() const { return cancel_; }

    QLabel* STDesc() const { return description_; }
    QProgressBar* ProgressBar1() const { return bar_; }
    QPushButton* bCancel() const { return cancelButton_; }

private:
    QLabel* description_;
    QProgressBar* bar_;
    QPushButton* cancelButton_;
    bool barShown_ = false;
    bool cancel_ = false;
};

} // namespace auxreport
