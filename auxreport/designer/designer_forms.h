#pragma once
// The dialogs of the banded designer panel: its options and the report parameters.
#include "auxreport/core/forms/pr_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace auxreport {

class TprDesignerPanel;
class TprReport;

// Grid and snapping, tool-window opacities, rulers and band caption strips of a panel.
class TprDesignerPanelOptionsForm : public TprForm {
    Q_OBJECT
public:
    explicit TprDesignerPanelOptionsForm(QWidget* parent = nullptr);
    // Shows the panel's values; after OK writes them back and returns true.
    bool EditOptions(TprDesignerPanel* panel);

private:
    void Fill(TprDesignerPanel* panel);
    void Store(TprDesignerPanel* panel) const;
    QCheckBox *showGrid_, *useGrid_;
    QSpinBox* gridSize_;
    QComboBox* stuckMode_;
    QSpinBox* stuckOffs_;
    QCheckBox *stuckToBands_, *stuckToObjects_, *stuckOver_;
    QSpinBox* opacity_[4];
    QCheckBox *horRulerVisible_, *verRulerVisible_;
    QComboBox *horRulerUnits_, *verRulerUnits_;
    QCheckBox *horCaptionsVisible_, *verCaptionsVisible_;
};

// The report's printer (from the printer list) and title.
class TprReportParamsForm : public TprForm {
    Q_OBJECT
public:
    explicit TprReportParamsForm(QWidget* parent = nullptr);
    bool EditReportParams(TprReport* report);

private:
    QComboBox* printer_;
    QLineEdit* title_;
};

} // namespace auxreport
