#include "report/designer/dialogs/sys_memo_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/rtl/stringlist.h"
#include "report/core/controls/combo_edit.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/resources/frx_res.h"

namespace report {

namespace {

const char* const kSysVariableKeys[] = {"vt1", "vt2", "vt3", "vt4", "vt5", "vt6"};

// The data band of that name among the objects of the designer's current page.
TfrxDataBand* FindPageDataBand(TfrxCustomDesigner* designer, const QString& name)
{
    if (!designer || !designer->Page() || name.isEmpty())
        return nullptr;
    for (TfrxComponent* c : designer->Page()->GetAllObjects())
        if (auto* band = qobject_cast<TfrxDataBand*>(c); band && QString::fromStdString(band->Name()) == name)
            return band;
    return nullptr;
}

} // namespace

TfrxSysMemoEditorForm::TfrxSysMemoEditorForm(TfrxCustomDesigner* designer) : TfrxEditorForm(designer)
{
    Setup("frxSysMemoEditorForm", 3300);

    auto* layout = new QVBoxLayout(this);
    SysRB = new QRadioButton(frxDesignerText(3307), this);
    SysRB->setObjectName("SysRB");
    SysVariableCB = new QComboBox(this);
    SysVariableCB->setObjectName("SysVariableCB");
    SysVariableCB->setEditable(true);
    for (const char* key : kSysVariableKeys)
        SysVariableCB->addItem(frxDesignerText(key));
    AggregateRB = new QRadioButton(frxDesignerText(3306), this);
    AggregateRB->setObjectName("AggregateRB");
    layout->addWidget(SysRB);
    layout->addWidget(SysVariableCB);
    layout->addWidget(AggregateRB);

    AggregatePanel = new QWidget(this);
    AggregatePanel->setObjectName("AggregatePanel");
    auto* grid = new QGridLayout(AggregatePanel);
    grid->setContentsMargins(16, 0, 0, 0);
    auto addRow = [&](int row, int id, QWidget* box) {
        grid->addWidget(new QLabel(frxDesignerText(id), AggregatePanel), row, 0);
        grid->addWidget(box, row, 1);
    };
    FunctionCB = new QComboBox(AggregatePanel);
    FunctionCB->setObjectName("FunctionCB");
    FunctionCB->addItems({"SUM", "MIN", "MAX", "AVG", "COUNT"});
    DataBandCB = new QComboBox(AggregatePanel);
    DataBandCB->setObjectName("DataBandCB");
    DataSetCB = new QComboBox(AggregatePanel);
    DataSetCB->setObjectName("DataSetCB");
    DataFieldCB = new QComboBox(AggregatePanel);
    DataFieldCB->setObjectName("DataFieldCB");
    ExpressionE = new TfrxComboEdit(AggregatePanel);
    ExpressionE->setObjectName("ExpressionE");
    addRow(0, 3304, FunctionCB);
    addRow(1, 3301, DataBandCB);
    addRow(2, 3302, DataSetCB);
    addRow(3, 3303, DataFieldCB);
    addRow(4, 3305, ExpressionE);
    CountInvisibleCB = new QCheckBox(frxDesignerText(3308), AggregatePanel);
    CountInvisibleCB->setObjectName("CountInvisibleCB");
    RunningTotalCB = new QCheckBox(frxDesignerText(3310), AggregatePanel);
    RunningTotalCB->setObjectName("RunningTotalCB");
    grid->addWidget(CountInvisibleCB, 5, 0, 1, 2);
    grid->addWidget(RunningTotalCB, 6, 0, 1, 2);
    SampleL = new QLabel(AggregatePanel);
    SampleL->setObjectName("SampleL");
    SampleL->setAutoFillBackground(true);
    QPalette infoPalette = SampleL->palette();
    infoPalette.setColor(QPalette::Window, infoPalette.color(QPalette::ToolTipBase));
    SampleL->setPalette(infoPalette);
    SampleL->setMinimumHeight(36);
    SampleL->setWordWrap(true);
    grid->addWidget(SampleL, 7, 0, 1, 2);
    layout->addWidget(AggregatePanel);

    TextRB = new QRadioButton(frxDesignerText(3309), this);
    TextRB->setObjectName("TextRB");
    TextE = new QLineEdit(this);
    TextE->setObjectName("TextE");
    layout->addWidget(TextRB);
    layout->addWidget(TextE);
    layout->addStretch();

    layout->addLayout(OkCancelRow(OkB, CancelB));
    SysRB->setChecked(true);
    SetClientWidth(290);
    SetClientHeight(435);

    for (QRadioButton* rb : {SysRB, AggregateRB, TextRB})
        connect(rb, &QRadioButton::toggled, this, [this] {
            UpdateEnabled();
            UpdateSample();
        });
    connect(FunctionCB, &QComboBox::currentIndexChanged, this, [this] { UpdateSample(); });
    connect(DataBandCB, &QComboBox::currentIndexChanged, this, [this] { DataBandChanged(); });
    connect(DataSetCB, &QComboBox::currentIndexChanged, this, [this] { DataSetChanged(); });
    connect(DataFieldCB, &QComboBox::currentIndexChanged, this, [this] {
        ExpressionE->setEditText({});
        UpdateSample();
    });
    connect(ExpressionE, &QComboBox::editTextChanged, this, [this] { UpdateSample(); });
    connect(CountInvisibleCB, &QCheckBox::toggled, this, [this] { UpdateSample(); });
    connect(RunningTotalCB, &QCheckBox::toggled, this, [this] { UpdateSample(); });
    BindExpressionButton(ExpressionE);
}

void TfrxSysMemoEditorForm::FormShow()
{
    const QSignalBlocker bandBlocker(DataBandCB);
    const QSignalBlocker setBlocker(DataSetCB);
    DataBandCB->clear();
    DataBandCB->addItem({});
    if (Designer() && Designer()->Page())
        for (TfrxComponent* c : Designer()->Page()->GetAllObjects())
            if (qobject_cast<TfrxDataBand*>(c))
                DataBandCB->addItem(QString::fromStdString(c->Name()));
    frxListDataSetNames(Report(), DataSetCB);

    // Only a trailing line break goes: the text itself is kept whole.
    std::string text = text_;
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text.resize(text.size() - 2);
    else if (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();

    if (aggregateOnly_) {
        SetCaption(frxGetResources().Get("agAggregate"));
        AggregateRB->setChecked(true);
        for (QWidget* w : std::initializer_list<QWidget*>{SysRB, SysVariableCB, TextRB, TextE})
            w->hide();
        SetClientHeight(AggregatePanel->sizeHint().height() + 4 + 18 + 33 + AggregateRB->sizeHint().height());
    } else {
        const QString q = QString::fromStdString(text);
        if (!q.isEmpty() && SysVariableCB->findText(q) < 0) {
            TextRB->setChecked(true);
            TextE->setText(q);
            TextE->setFocus();
        } else {
            SysRB->setChecked(true);
            SysVariableCB->setEditText(q);
            if (q.isEmpty())
                SysVariableCB->setCurrentIndex(0);
        }
    }
    UpdateEnabled();
    UpdateSample();
}

void TfrxSysMemoEditorForm::DataBandChanged()
{
    TfrxDataBand* band = FindPageDataBand(Designer(), DataBandCB->currentText());
    if (band && band->DataSet() && !qobject_cast<TfrxUserDataSet*>(band->DataSet()) && Report()) {
        const QString alias = QString::fromStdString(Report()->GetDataSetAlias(band->DataSet()));
        DataSetCB->setCurrentIndex(DataSetCB->findText(alias));
        DataSetChanged();
        return;
    }
    UpdateSample();
}

void TfrxSysMemoEditorForm::DataSetChanged()
{
    {
        const QSignalBlocker blocker(DataFieldCB);
        frxListFieldNames(Report(), DataSetCB->currentText(), DataFieldCB);
    }
    ExpressionE->setEditText({});
    UpdateSample();
}

std::string TfrxSysMemoEditorForm::AggregateText() const
{
    int flags = 0;
    if (CountInvisibleCB->isChecked())
        flags += 1;
    if (RunningTotalCB->isChecked())
        flags += 2;
    const std::string function = FunctionCB->currentText().toStdString();
    const std::string band = DataBandCB->currentText().toStdString();
    std::string text = function + "(";
    if (function != "COUNT") {
        const std::string expression = ExpressionE->currentText().toStdString();
        if (!expression.empty())
            text += expression;
        else
            text += "<" + DataSetCB->currentText().toStdString() + ".\"" + DataFieldCB->currentText().toStdString() +
                    "\">";
        if (!band.empty())
            text += "," + band;
        if (!band.empty() && flags != 0)
            text += "," + std::to_string(flags);
    } else {
        text += band;
        if (flags != 0)
            text += "," + std::to_string(flags);
    }
    return text + ")";
}

void TfrxSysMemoEditorForm::UpdateSample()
{
    SampleL->setText(AggregateRB->isChecked() ? QString::fromStdString(AggregateText()) : QString());
}

void TfrxSysMemoEditorForm::UpdateEnabled()
{
    SysVariableCB->setEnabled(SysRB->isChecked());
    AggregatePanel->setEnabled(AggregateRB->isChecked());
    TextE->setEnabled(TextRB->isChecked());
}

void TfrxSysMemoEditorForm::FormHide(int modalResult)
{
    if (modalResult != plat::mrOk)
        return;
    if (SysRB->isChecked())
        text_ = SysVariableCB->currentText().toStdString();
    else if (AggregateRB->isChecked())
        text_ = "[" + AggregateText() + "]";
    else
        text_ = TextE->text().toStdString();
}

} // namespace report
