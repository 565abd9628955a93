#pragma once
// TfrxGroupEditorForm ("Group"): what a group header breaks on (a data field or an expression)
// and its options.
#include "report/designer/dialogs/editor_form.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace report {

class TfrxComboEdit;
class TfrxGroupHeader;

class TfrxGroupEditorForm : public TfrxEditorForm {
    Q_OBJECT

public:
    TfrxGroupEditorForm(TfrxCustomDesigner* designer, TfrxGroupHeader* header);

    TfrxGroupHeader* GroupHeader() const { return header_; }

    QRadioButton* DataFieldRB;
    QComboBox* DataSetCB;
    QComboBox* DataFieldCB;
    QRadioButton* ExpressionRB;
    TfrxComboEdit* ExpressionE;
    QCheckBox* KeepGroupTogetherCB;
    QCheckBox* StartNewPageCB;
    QCheckBox* OutlineCB;
    QCheckBox* DrillDownCB;
    QCheckBox* ResetPageNumbersCB;

protected:
    void FormShow() override;
    void FormHide(int modalResult) override;

private:
    void DataSetChanged();
    void UpdateEnabled();

    TfrxGroupHeader* header_;
};

} // namespace report
