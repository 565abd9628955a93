#pragma once
// TfrxTBPanel: a panel without bevels that sits on a tool bar to hold a control that is not a
// button (the preview window's zoom box and page number), painted in the button-face colour.
#include <QWidget>

namespace report {

class TfrxTBPanel : public QWidget {
    Q_OBJECT

public:
    explicit TfrxTBPanel(QWidget* parent = nullptr);
    // The panel's width on the tool bar (its height follows the bar).
    void SetPanelWidth(int width);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace report
