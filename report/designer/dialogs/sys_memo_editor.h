#pragma once
// TfrxSysMemoEditorForm ("System Memo"): the one-line content of a system-text object — a system
// variable, an aggregate such as [SUM(<Orders."Amount">,MasterData1,2)] or plain text. In
// aggregate-only mode ("Insert Aggregate") the memo editor uses it to make an aggregate.
#include <string>

#include "report/designer/dialogs/editor_form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace report {

class TfrxComboEdit;

class TfrxSysMemoEditorForm : public TfrxEditorForm {
    Q_OBJECT

public:
    explicit TfrxSysMemoEditorForm(TfrxCustomDesigner* designer);

    // In: the current text (a trailing line break is dropped); out after OK: the result.
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text) { text_ = text; }
    bool AggregateOnly() const { return aggregateOnly_; }
    void SetAggregateOnly(bool v) { aggregateOnly_ = v; }

    // The aggregate as the controls build it, without the square brackets.
    std::string AggregateText() const;

    QRadioButton* SysRB;
    QRadioButton* AggregateRB;
    QRadioButton* TextRB;
    QComboBox* SysVariableCB;
    QWidget* AggregatePanel;
    QComboBox* FunctionCB;
    QComboBox* DataBandCB;
    QComboBox* DataSetCB;
    QComboBox* DataFieldCB;
    TfrxComboEdit* ExpressionE;
    QCheckBox* CountInvisibleCB;
    QCheckBox* RunningTotalCB;
    QLabel* SampleL;
    QLineEdit* TextE;

protected:
    void FormShow() override;
    void FormHide(int modalResult) override;

private:
    void DataBandChanged();
    void DataSetChanged();
    void UpdateSample();
    void UpdateEnabled();

    std::string text_;
    bool aggregateOnly_ = false;
};

} // namespace report
