#pragma once
// TfrxDataBandEditorForm ("Select DataSet"): the data set of a data band, or "[not assigned]"
// with a number of records.
#include "report/designer/dialogs/editor_form.h"

class QListWidget;
class QPushButton;
class QSpinBox;

namespace report {

class TfrxDataBand;

class TfrxDataBandEditorForm : public TfrxEditorForm {
    Q_OBJECT

public:
    TfrxDataBandEditorForm(TfrxCustomDesigner* designer, TfrxDataBand* band);

    TfrxDataBand* DataBand() const { return band_; }

    QListWidget* DatasetsLB;
    QSpinBox* RecordsE;

protected:
    void FormShow() override;
    void FormHide(int modalResult) override;

private:
    TfrxDataBand* band_;
};

} // namespace report
