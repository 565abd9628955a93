#include "auxreport/designer/select_field_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/util/datasets.h"
#include "auxreport/preview/dialog_buttons.h"
#include "platform/data/dataset.h"
#include "platform/rtl/strings.h"

namespace auxreport {

namespace {

// The list entry whose text equals the name, ignoring case; -1 when none.
int FindRow(const QListWidget* list, const std::string& name)
{
    for (int i = 0; i < list->count(); ++i)
        if (plat::AnsiSameText(list->item(i)->text().toStdString(), name))
            return i;
    return -1;
}

} // namespace

TprSelectFieldForm::TprSelectFieldForm(QWidget* parent) : TprForm(parent)
{
    setObjectName("TprSelectFieldForm");
    setWindowTitle("Select database field");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Data source:"));
    dataSets_ = prNamed(new QListWidget, "EDDataSet");
    layout->addWidget(dataSets_);
    layout->addWidget(new QLabel("Fields list:"));
    fields_ = prNamed(new QListWidget, "LBFields");
    QPixmap glyph;
    if (prLoadResBitmap(glyph, "FIELD"))
        fields_->setIconSize(glyph.size());
    layout->addWidget(fields_, 1);
    prAddOkCancelButtons(this, layout);
    // OK closes only with a data source and a field chosen.
    QPushButton* ok = findChild<QPushButton*>("bOK");
    disconnect(ok, &QPushButton::clicked, nullptr, nullptr);
    connect(ok, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(fields_, &QListWidget::itemDoubleClicked, this, [this] { OkClick(); });
    connect(dataSets_, &QListWidget::currentRowChanged, this, [this] { DataSetClick(); });
    resize(300, 360);
}

plat::TComponent* TprSelectFieldForm::ChosenDataSet() const
{
    QListWidgetItem* item = dataSets_->currentItem();
    return item ? static_cast<plat::TComponent*>(item->data(Qt::UserRole).value<QObject*>()) : nullptr;
}

void TprSelectFieldForm::DataSetClick()
{
    plat::TComponent* source = ChosenDataSet();
    if (!source)
        return;
    fields_->clear();
    std::vector<std::string> names;
    if (auto* data = qobject_cast<plat::TDataSet*>(source)) {
        // A closed data set is opened for its fields and closed again.
        const bool wasActive = data->Active();
        if (!wasActive)
            data->Open();
        data->GetFieldNames(names);
        if (!wasActive)
            data->Close();
    } else if (auto* own = qobject_cast<TprDataset*>(source)) {
        own->GetFieldNames(names);
    }
    QPixmap glyph;
    const bool hasGlyph = prLoadResBitmap(glyph, "FIELD");
    for (const std::string& name : names) {
        auto* item = new QListWidgetItem(QString::fromStdString(name), fields_);
        if (hasGlyph)
            item->setIcon(QIcon(glyph));
    }
    fields_->setCurrentRow(fields_->count() > 0 ? 0 : -1);
}

void TprSelectFieldForm::OkClick()
{
    if (dataSets_->currentRow() < 0 || fields_->currentRow() < 0)
        return;
    SetModalResult(plat::mrOk);
}

bool TprSelectFieldForm::Run(TprCustomReport* report, QWidget* target)
{
    for (const auto& [name, component] : report->GetAvailableDatasets()) {
        auto* item = new QListWidgetItem(QString::fromStdString(name), dataSets_);
        item->setData(Qt::UserRole, QVariant::fromValue<QObject*>(component));
        // An open data set is shown in bold.
        if (auto* data = qobject_cast<plat::TDataSet*>(component); data && data->Active()) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
        }
    }
    dataSets_->setCurrentRow(FindRow(dataSets_, dataSetName_));
    if (const int row = FindRow(fields_, fieldName_); row >= 0)
        fields_->setCurrentRow(row);
    if (ShowModal() != plat::mrOk)
        return false;
    dataSetName_ = dataSets_->currentItem()->text().toStdString();
    fieldName_ = fields_->currentItem()->text().toStdString();
    const QString text = QString::fromStdString(dataSetName_ + "." + fieldName_);
    // Straight into the target: the clipboard is left alone.
    if (auto* edit = qobject_cast<QLineEdit*>(target))
        edit->setText(text);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(target))
        memo->insertPlainText("[" + text + "]");
    return true;
}

bool TprSelectFieldForm::SelectField(TprCustomReport* report, QWidget* target)
{
    TprFormPtr<TprSelectFieldForm> form = prCreateForm<TprSelectFieldForm>();
    return form->Run(report, target);
}

void TprSelectFieldForm::LoadFromIni(plat::TCustomIniFile& ini, const std::string& section)
{
    TprForm::LoadFromIni(ini, section);
    dataSetName_ = ini.ReadString(section, "DataSetName", "");
    fieldName_ = ini.ReadString(section, "FieldName", "");
}

void TprSelectFieldForm::SaveToIni(plat::TCustomIniFile& ini, const std::string& section)
{
    TprForm::SaveToIni(ini, section);
    if (dataSetName_.empty() || fieldName_.empty())
        return;
    ini.WriteString(section, "DataSetName", dataSetName_);
    ini.WriteString(section, "FieldName", fieldName_);
}

} // namespace auxreport
