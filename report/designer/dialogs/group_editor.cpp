#include "report/designer/dialogs/group_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/rtl/stringlist.h"
#include "report/core/controls/combo_edit.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/report.h"
#include "report/core/resources/frx_res.h"

namespace report {

TfrxGroupEditorForm::TfrxGroupEditorForm(TfrxCustomDesigner* designer, TfrxGroupHeader* header)
    : TfrxEditorForm(designer), header_(header)
{
    Setup("frxGroupEditorForm", 3200);

    auto* layout = new QVBoxLayout(this);
    auto* breakGB = new QGroupBox(frxDesignerText(3201), this);
    breakGB->setObjectName("BreakOnGB");
    auto* breakGrid = new QGridLayout(breakGB);
    DataFieldRB = new QRadioButton(frxDesignerText(3203), breakGB);
    DataFieldRB->setObjectName("DataFieldRB");
    DataSetCB = new QComboBox(breakGB);
    DataSetCB->setObjectName("DataSetCB");
    DataFieldCB = new QComboBox(breakGB);
    DataFieldCB->setObjectName("DataFieldCB");
    ExpressionRB = new QRadioButton(frxDesignerText(3204), breakGB);
    ExpressionRB->setObjectName("ExpressionRB");
    ExpressionE = new TfrxComboEdit(breakGB);
    ExpressionE->setObjectName("ExpressionE");
    breakGrid->addWidget(DataFieldRB, 0, 0, 1, 2);
    breakGrid->addWidget(DataSetCB, 1, 0);
    breakGrid->addWidget(DataFieldCB, 1, 1);
    breakGrid->addWidget(ExpressionRB, 2, 0, 1, 2);
    breakGrid->addWidget(ExpressionE, 3, 0, 1, 2);
    DataFieldRB->setChecked(true);
    layout->addWidget(breakGB);

    auto* optionsGB = new QGroupBox(frxDesignerText(3202), this);
    optionsGB->setObjectName("OptionsGB");
    auto* options = new QVBoxLayout(optionsGB);
    KeepGroupTogetherCB = new QCheckBox(frxDesignerText(3205), optionsGB);
    KeepGroupTogetherCB->setObjectName("KeepGroupTogetherCB");
    StartNewPageCB = new QCheckBox(frxDesignerText(3206), optionsGB);
    StartNewPageCB->setObjectName("StartNewPageCB");
    OutlineCB = new QCheckBox(frxDesignerText(3207), optionsGB);
    OutlineCB->setObjectName("OutlineCB");
    DrillDownCB = new QCheckBox(frxDesignerText("bvDrillDown"), optionsGB);
    DrillDownCB->setObjectName("DrillDownCB");
    ResetPageNumbersCB = new QCheckBox(frxDesignerText("bvResetPageNo"), optionsGB);
    ResetPageNumbersCB->setObjectName("ResetPageNumbersCB");
    for (QCheckBox* box : {KeepGroupTogetherCB, StartNewPageCB, OutlineCB, DrillDownCB, ResetPageNumbersCB})
        options->addWidget(box);
    layout->addWidget(optionsGB);

    layout->addLayout(OkCancelRow(OkB, CancelB));
    SetClientWidth(std::max(320, sizeHint().width()));
    SetClientHeight(sizeHint().height());

    connect(DataFieldRB, &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
    connect(DataSetCB, &QComboBox::currentIndexChanged, this, [this] { DataSetChanged(); });
    BindExpressionButton(ExpressionE);
}

void TfrxGroupEditorForm::FormShow()
{
    TfrxReport* report = Report();
    {
        const QSignalBlocker blocker(DataSetCB);
        frxListDataSetNames(report, DataSetCB);
    }
    const std::string& condition = header_->Condition();
    plat::TComponent* dataSet = nullptr;
    std::string fieldName;
    if (report)
        report->SplitDataFieldRef(condition, dataSet, fieldName);
    auto* ds = qobject_cast<TfrxDataSet*>(dataSet);
    if (condition.empty()) {
        DataSetCB->setCurrentIndex(DataSetCB->count() > 0 ? 0 : -1);
        DataSetChanged();
        DataFieldRB->setChecked(true);
        DataFieldCB->setFocus();
    } else if (ds && ds->HasField(fieldName)) {
        DataSetCB->setCurrentIndex(DataSetCB->findText(QString::fromStdString(report->GetDataSetAlias(ds))));
        DataSetChanged();
        DataFieldCB->setCurrentIndex(DataFieldCB->findText(QString::fromStdString(fieldName)));
        DataFieldRB->setChecked(true);
    } else {
        ExpressionE->setEditText(QString::fromStdString(condition));
        ExpressionRB->setChecked(true);
    }
    KeepGroupTogetherCB->setChecked(header_->KeepTogether());
    StartNewPageCB->setChecked(header_->StartNewPage());
    OutlineCB->setChecked(!QString::fromStdString(header_->OutlineText()).trimmed().isEmpty());
    DrillDownCB->setChecked(header_->DrillDown());
    ResetPageNumbersCB->setChecked(header_->ResetPageNumbers());
    UpdateEnabled();
}

void TfrxGroupEditorForm::DataSetChanged()
{
    frxListFieldNames(Report(), DataSetCB->currentText(), DataFieldCB);
}

void TfrxGroupEditorForm::UpdateEnabled()
{
    const bool field = DataFieldRB->isChecked();
    DataSetCB->setEnabled(field);
    DataFieldCB->setEnabled(field);
    ExpressionE->setEnabled(!field);
}

void TfrxGroupEditorForm::FormHide(int modalResult)
{
    if (modalResult != plat::mrOk)
        return;
    const std::string condition =
        DataFieldRB->isChecked()
            ? DataSetCB->currentText().toStdString() + ".\"" + DataFieldCB->currentText().toStdString() + "\""
            : ExpressionE->currentText().toStdString();
    header_->SetCondition(condition);
    header_->SetKeepTogether(KeepGroupTogetherCB->isChecked());
    header_->SetStartNewPage(StartNewPageCB->isChecked());
    header_->SetOutlineText(OutlineCB->isChecked() ? condition : std::string());
    header_->SetDrillDown(DrillDownCB->isChecked());
    header_->SetResetPageNumbers(ResetPageNumbersCB->isChecked());
}

} // namespace report
