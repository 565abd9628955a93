#pragma once
// The ruler base of both designers: a ruler lies on its designer panel's page tabs and measures
// the page shown there.
#include <QWidget>

namespace auxreport {

class TprCustomDesignerPanel;

class TprCustomDesignerRuler : public QWidget {
    Q_OBJECT
public:
    explicit TprCustomDesignerRuler(TprCustomDesignerPanel* panel) : panel_(panel) {}
    TprCustomDesignerPanel* GetDesignerPanel() const { return panel_; }

private:
    TprCustomDesignerPanel* panel_;
};

} // namespace auxreport
