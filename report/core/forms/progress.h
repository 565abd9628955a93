#pragma once
// TfrxProgress: the borderless window that shows what a long operation (preparing, printing,
// exporting) is doing, with an optional bar and Cancel, and keeps the window that was active when
// it appeared disabled until it is hidden or destroyed. A request to close it is Cancel (refused
// when Cancel is not shown). Shown while a modal window is up, it belongs to that window, so it
// is not blocked by it.
#include <QPointer>
#include <functional>
#include <string>

#include "platform/gui/form.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

namespace report {

class TfrxProgress : public plat::TForm {
    Q_OBJECT

public:
    explicit TfrxProgress(QWidget* parent = nullptr);
    ~TfrxProgress() override;

    void ShowProgress(int maximum, const std::string& message, bool showCancel, bool showBar);
    // One step forward, unless the position is already at the maximum.
    void Advance();
    void Reset() { SetPosition(0); }
    int Position() const { return position_; }
    void SetPosition(int value);
    const std::string& Message() const { return message_; }
    void SetMessage(const std::string& text);
    bool ShowBar() const { return showBar_; }
    void SetShowBar(bool value);
    bool Terminated() const { return terminated_; }
    void SetTerminated(bool value);
    // Called when Cancel is chosen, at once (a running script is stopped without waiting for the
    // next step).
    std::function<void()> OnTerminate;

    QLabel* LMessage() const { return lMessage_; }
    QProgressBar* Bar() const { return bar_; }
    QPushButton* CancelB() const { return cancelB_; }

protected:
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void EnableActiveWindow();

    QFrame* panel_;
    QLabel* lMessage_;
    QProgressBar* bar_;
    QPushButton* cancelB_;
    QPointer<QWidget> disabledWindow_;
    int position_ = 0;
    bool terminated_ = false;
    std::string message_;
    bool showBar_ = true;
    QPoint dragOffset_;
};

} // namespace report
