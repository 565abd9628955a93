#include "report/designer/dialogs/report_data_form.h"

#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <optional>

#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"
#include "report/core/model/report.h"
#include "report/designer/designer.h"
#include "report/designer/dialogs/conn_editor.h"

namespace report {

namespace {

// The dialog's size for the rest of the run.
std::optional<QSize>& ReportDataFormSize()
{
    static std::optional<QSize> size;
    return size;
}

// The report a data set belongs to, through its owners (none for a free one).
const TfrxReport* ReportOwningDataSet(const plat::TComponent* dataSet)
{
    for (const plat::TComponent* owner = dataSet->Owner(); owner; owner = owner->Owner())
        if (const auto* report = qobject_cast<const TfrxReport*>(owner))
            return report;
    return nullptr;
}

bool IsStandaloneDesigner()
{
    const TfrxDesigner* component = frxDesignerComponent();
    return component && component->Standalone();
}

} // namespace

TfrxReportDataForm::TfrxReportDataForm(TfrxCustomDesigner* designer)
    : TfrxEditorForm(designer), connectionMode_(IsStandaloneDesigner())
{
    Setup("frxReportDataForm", connectionMode_ ? 5800 : 2800, plat::bsSizeable);
    DataSetsLB = new QListWidget(this);
    DataSetsLB->setObjectName("DataSetsLB");
    OkB = new QPushButton(frxDesignerText(1), this);
    OkB->setObjectName("OkB");
    OkB->setDefault(true);
    CancelB = new QPushButton(frxDesignerText(2), this);
    CancelB->setObjectName("CancelB");
    resize(300, 300);

    connect(OkB, &QPushButton::clicked, this, [this] { SetModalResult(plat::mrOk); });
    connect(CancelB, &QPushButton::clicked, this, [this] { SetModalResult(plat::mrCancel); });
    connect(DataSetsLB, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { ItemTicked(DataSetsLB->row(item)); });
}

void TfrxReportDataForm::resizeEvent(QResizeEvent* event)
{
    TfrxEditorForm::resizeEvent(event);
    const int w = width(), h = height();
    const QSize button = OkB->sizeHint().expandedTo(QSize(75, 25));
    DataSetsLB->setGeometry(4, 4, w - 8, h - button.height() - 12);
    CancelB->setGeometry(w - 4 - button.width(), h - 4 - button.height(), button.width(), button.height());
    OkB->setGeometry(CancelB->x() - 4 - button.width(), CancelB->y(), button.width(), button.height());
}

void TfrxReportDataForm::FormShow()
{
    if (const auto& size = ReportDataFormSize())
        resize(*size);
    filling_ = true;
    DataSetsLB->clear();
    dataSets_.clear();
    if (connectionMode_)
        FillConnections();
    else
        FillDataSets();
    filling_ = false;
}

void TfrxReportDataForm::FillConnections()
{
    TfrxReport* report = Report();
    const std::string current = report ? report->ReportOptions()->ConnectionName() : std::string();
    for (const TfrxConnectionRow& row : frxLoadConnections()) {
        auto* item = new QListWidgetItem(QString::fromStdString(row.Name), DataSetsLB);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(plat::AnsiSameText(row.Name, current) ? Qt::Checked : Qt::Unchecked);
    }
}

void TfrxReportDataForm::FillDataSets()
{
    TfrxReport* report = Report();
    if (!report)
        return;
    plat::TStringList candidates;
    if (report->EnabledDataSets().Count() > 0) {
        for (int i = 0; i < report->EnabledDataSets().Count(); ++i)
            if (plat::TComponent* dataSet = report->EnabledDataSets()[i]->DataSet())
                candidates.AddObject(frxDataSetUserName(dataSet), dataSet);
    } else {
        report->ListAvailableDataSets(candidates);
    }
    candidates.Sort();
    for (int i = 0; i < candidates.Count(); ++i) {
        auto* dataSet = static_cast<plat::TComponent*>(candidates.Objects(i));
        const TfrxReport* owner = ReportOwningDataSet(dataSet);
        if (owner && owner != report)
            continue; // another report's own data set
        auto* item = new QListWidgetItem(QString::fromStdString(candidates[i]), DataSetsLB);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(report->DataSets().FindDataSet(dataSet) ? Qt::Checked : Qt::Unchecked);
        dataSets_.push_back(dataSet);
    }
}

void TfrxReportDataForm::ItemTicked(int row)
{
    if (filling_ || !connectionMode_ || DataSetsLB->item(row)->checkState() != Qt::Checked)
        return;
    filling_ = true;
    for (int i = 0; i < DataSetsLB->count(); ++i)
        if (i != row)
            DataSetsLB->item(i)->setCheckState(Qt::Unchecked);
    filling_ = false;
}

void TfrxReportDataForm::FormHide(int modalResult)
{
    ReportDataFormSize() = size();
    TfrxReport* report = Report();
    if (modalResult != plat::mrOk || !report)
        return;
    if (connectionMode_) {
        report->ReportOptions()->SetConnectionName({});
        for (int i = 0; i < DataSetsLB->count(); ++i)
            if (DataSetsLB->item(i)->checkState() == Qt::Checked)
                report->ReportOptions()->SetConnectionName(DataSetsLB->item(i)->text().toStdString());
        return;
    }
    report->DataSets().Clear();
    for (int i = 0; i < DataSetsLB->count(); ++i)
        if (DataSetsLB->item(i)->checkState() == Qt::Checked)
            report->DataSets().AddDataSet(dataSets_[static_cast<size_t>(i)]);
}

} // namespace report
