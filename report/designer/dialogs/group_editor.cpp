#include "report/designer/dialogs/group_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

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
    SetName("frxGroupEditorForm");
    SetBorderStyle(plat::bsDialog);
    SetPosition(plat::poScreenCenter);
    SetCaption(frxGetResText(3200));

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

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OkB = new QPushButton(frxDesignerText(1), this);
    OkB->setObjectName("OkB");
    OkB->setDefault(true);
    CancelB = new QPushButton(frxDesignerText(2), this);
    CancelB->setObjectName("CancelB");
    buttons->addWidget(OkB);
    buttons->addWidget(CancelB);
    layout->addLayout(buttons);

    connect(OkB, &QPushButton::clicked, this, [this] { SetModalResult(plat::mrOk); });
    connect(CancelB, &QPushButton::clicked, this, [this] { SetModalResult(plat::mrCancel); });
    connect(DataFieldRB, &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
    connect(DataSetCB, &QComboBox::currentIndexChanged, this, [this] { DataSetChanged(); });
    ExpressionE->OnButtonClick = [this](TfrxComboEdit&) {
        const std::string result = Host().EditExpressionText(ExpressionE->currentText().toStdString());
        if (!result.empty())
            ExpressionE->setEditText(QString::fromStdString(result));
    };
}

void TfrxGroupEditorForm::FormShow()
{
    TfrxReport* report = Report();
    {
        const QSignalBlocker blocker(DataSetCB);
        DataSetCB->clear();
        if (report) {
            plat::TStringList names;
            report->ListDataSets(names);
            for (int i = 0; i < names.Count(); ++i)
                DataSetCB->addItem(QString::fromStdString(names.Strings(i)));
        }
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
    DataFieldCB->clear();
    if (TfrxReport* report = Report())
        if (auto* ds = qobject_cast<TfrxDataSet*>(report->GetDataset(DataSetCB->currentText().toStdString()))) {
            plat::TStringList fields;
            ds->GetFieldList(fields);
            for (int i = 0; i < fields.Count(); ++i)
                DataFieldCB->addItem(QString::fromStdString(fields.Strings(i)));
        }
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
