#pragma once
// TfrxScrollBox: the scroll box that holds the designer's workspace. It keeps the focus for the
// workspace: every key it gets (arrows and Tab included, which a scroll area would otherwise take
// for scrolling and focus moves) is handed on to the key receivers among its content's children.
#include <QScrollArea>

class QKeyEvent;

namespace report {

// What a child of the scroll box implements to get the box's keys.
class TfrxKeyReceiver {
public:
    virtual ~TfrxKeyReceiver() = default;
    virtual void KeyDown(QKeyEvent& event) = 0;
    virtual void KeyUp(QKeyEvent& event) = 0;
};

class TfrxScrollBox : public QScrollArea {
    Q_OBJECT

public:
    explicit TfrxScrollBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // Tab goes to the workspace, not to the next control.
    bool focusNextPrevChild(bool next) override;

private:
    template <class F> void ForEachReceiver(F&& f);
};

} // namespace report
