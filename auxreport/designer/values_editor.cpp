#include "auxreport/designer/values_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/generation/group.h"
#include "auxreport/core/generation/values.h"
#include "auxreport/core/util/messages.h"
#include "auxreport/designer/format_expression_form.h"
#include "auxreport/designer/props_form.h"
#include "auxreport/preview/dialog_buttons.h"
#include "platform/rtl/strings.h"

namespace auxreport {

namespace {

template <class E>
QString EnumName(E value)
{
    return QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value));
}

template <class E>
QStringList EnumNames()
{
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    QStringList names;
    for (int i = 0; i < meta.keyCount(); ++i)
        names << meta.key(i);
    return names;
}

// The value of an enumeration name; false for a name that is not one.
template <class E>
bool EnumValue(const std::string& name, E& value)
{
    bool ok = false;
    const int v = QMetaEnum::fromType<E>().keyToValue(name.c_str(), &ok);
    if (ok)
        value = static_cast<E>(v);
    return ok;
}

QComboBox* List(const char* name, const QStringList& items = {})
{
    auto* list = prNamed(new QComboBox, name);
    list->addItems(items);
    return list;
}

// Chooses the entry equal to the text (none when it is not listed).
void ChooseText(QComboBox* list, const std::string& text)
{
    list->setCurrentIndex(text.empty() ? -1 : list->findText(QString::fromStdString(text), Qt::MatchFixedString));
}

std::string ChosenText(const QComboBox* list)
{
    return list->currentIndex() < 0 ? std::string() : list->currentText().toStdString();
}

bool ValueNameTaken(const TprValues* values, const std::string& name)
{
    for (int i = 0; i < values->Count(); ++i)
        if (plat::AnsiSameText(values->GetItem(i)->Name(), name))
            return true;
    return false;
}

} // namespace

// ---- TprValueEditorForm ----

TprValueEditorForm::TprValueEditorForm(QWidget* parent) : TprForm(parent)
{
    setObjectName("TprValueEditorForm");
    setWindowTitle("Aggregate variable editor");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    name_ = prNamed(new QLineEdit, "EDName");
    top->addRow("Var name:", name_);
    layout->addLayout(top);
    auto* pages = prNamed(new QTabWidget, "PageControl");
    auto* method = new QWidget;
    auto* methodForm = new QFormLayout(method);
    aggFunction_ = List("CBAggFunction", EnumNames<TprValue::TprAggFunction>());
    methodForm->addRow("Aggregate function:", aggFunction_);
    calcOn_ = List("CBCalcOn", EnumNames<TprValue::TprCalcValueType>());
    methodForm->addRow("Calc method:", calcOn_);
    dataSet_ = List("CBDataSetName");
    methodForm->addRow("Dataset:", dataSet_);
    crossTab_ = List("CBCrossTabHorzDataSetName");
    methodForm->addRow("Horizontal dataset (for CrossTab):", crossTab_);
    auto* formulaRow = new QHBoxLayout;
    formula_ = prNamed(new QLineEdit, "EDFormula");
    auto* expression = prGlyphButton(new QToolButton, "SBExpression", "OPEN", "...", "Expression builder");
    formulaRow->addWidget(formula_);
    formulaRow->addWidget(expression);
    methodForm->addRow("Formula:", formulaRow);
    accumulate_ = prNamed(new QCheckBox("Accumulate value"), "CBAccumulate");
    methodForm->addRow(accumulate_);
    pages->addTab(method, "Method of calc var");
    auto* scope = new QWidget;
    auto* scopeForm = new QFormLayout(scope);
    resetOn_ = List("CBResetOn", EnumNames<TprValue::TprResetValueType>());
    scopeForm->addRow("Scope", resetOn_);
    group_ = List("CBGroup");
    scopeForm->addRow("Group:", group_);
    resetDataSet_ = List("CBResetDataSetName");
    scopeForm->addRow("Dataset:", resetDataSet_);
    pages->addTab(scope, "Scope of visiblity var");
    layout->addWidget(pages);
    prAddOkCancelButtons(this, layout);
    QPushButton* ok = findChild<QPushButton*>("bOK");
    disconnect(ok, &QPushButton::clicked, nullptr, nullptr);
    connect(ok, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(calcOn_, &QComboBox::currentIndexChanged, this, [this] { UpdateEnabled(); });
    connect(resetOn_, &QComboBox::currentIndexChanged, this, [this] { UpdateEnabled(); });
    connect(expression, &QToolButton::clicked, this, [this] {
        std::string text = formula_->text().toStdString();
        TprFormatExpressionForm::EditExpression(value_->GetReport(), formula_, false, text);
    });
    resize(420, 280);
}

void TprValueEditorForm::UpdateEnabled()
{
    crossTab_->setEnabled(calcOn_->currentIndex() == TprValue::cvtCrossTab);
    group_->setEnabled(resetOn_->currentIndex() == TprValue::rvtGroup);
    resetDataSet_->setEnabled(resetOn_->currentIndex() == TprValue::rvtDataSetEof);
}

bool TprValueEditorForm::EditValue(TprValue* value)
{
    value_ = value;
    TprCustomReport* report = value->GetReport();
    for (const auto& [name, component] : report->GetAvailableDatasets())
        for (QComboBox* list : {dataSet_, crossTab_, resetDataSet_})
            list->addItem(QString::fromStdString(name));
    for (TprGroup* g : report->Groups())
        group_->addItem(QString::fromStdString(g->Name()), QVariant::fromValue<QObject*>(g));
    accumulate_->setChecked(value->Accumulate);
    name_->setText(value->QName());
    formula_->setText(value->QFormula());
    ChooseText(dataSet_, value->DataSetName);
    ChooseText(crossTab_, value->CrossTabHorzDataSetName);
    ChooseText(resetDataSet_, value->ResetDataSetName);
    aggFunction_->setCurrentIndex(value->AggFunction);
    calcOn_->setCurrentIndex(value->CalcOn);
    resetOn_->setCurrentIndex(value->ResetOn);
    group_->setCurrentIndex(group_->findData(QVariant::fromValue<QObject*>(value->Group())));
    UpdateEnabled();
    return ShowModal() == plat::mrOk;
}

const char* TprValueEditorForm::Check() const
{
    const int calc = calcOn_->currentIndex();
    const int reset = resetOn_->currentIndex();
    if (formula_->text().trimmed().isEmpty() && aggFunction_->currentIndex() != TprValue::prafCount)
        return "Formula not defined";
    if ((calc == TprValue::cvtDataSetNext || calc == TprValue::cvtCrossTab) && dataSet_->currentIndex() < 0)
        return "Dataset not defined";
    if (calc == TprValue::cvtCrossTab && crossTab_->currentIndex() < 0)
        return "Horizontal dataset not defined (used for CrossTab)";
    if (calc == TprValue::cvtEventOnReset)
        return "Invalid method of calculate var";
    if (reset == TprValue::rvtGroup && group_->currentIndex() < 0)
        return "Not defined group that describe scope visiblity of var";
    if (reset == TprValue::rvtDataSetEof && resetDataSet_->currentIndex() < 0)
        return "Not defined dataset that describe scope visiblity of var";
    return nullptr;
}

void TprValueEditorForm::OkClick()
{
    if (const char* error = Check()) {
        prShowError(error);
        return;
    }
    try {
        value_->SetName(name_->text().toStdString());
    } catch (const std::exception& e) {
        prShowError(e.what());
        return;
    }
    value_->Accumulate = accumulate_->isChecked();
    value_->AggFunction = static_cast<TprValue::TprAggFunction>(std::max(0, aggFunction_->currentIndex()));
    value_->SetFormula(formula_->text().toStdString());
    value_->CalcOn = static_cast<TprValue::TprCalcValueType>(std::max(0, calcOn_->currentIndex()));
    value_->DataSetName = ChosenText(dataSet_);
    value_->CrossTabHorzDataSetName = ChosenText(crossTab_);
    value_->ResetOn = static_cast<TprValue::TprResetValueType>(std::max(0, resetOn_->currentIndex()));
    value_->SetGroup(static_cast<TprGroup*>(group_->currentData().value<QObject*>()));
    value_->ResetDataSetName = ChosenText(resetDataSet_);
    value_->GetReport()->NotifyTemplateChanged(nullptr, true);
    SetModalResult(plat::mrOk);
}

// ---- TprValuesEditorForm ----

std::function<bool(TprValue*)> TprValuesEditorForm::ValueDialogHook;

TprValuesEditorForm::TprValuesEditorForm()
    : TprListEditorForm(19,
                        {"Var name", "Agg. function", "Formula", "Calc method", "Calc dataset", "CrossTab dataset",
                         "Scope of visibility", "Scope group", "Scope dataset"},
                        {"Add aggregate variable", "Edit aggregate variable", "Delete aggregate variable", "Cut",
                         "Copy", "Paste"})
{
    setObjectName("TprValuesEditorForm");
}

void TprValuesEditorForm::SetReport(TprCustomReport* report)
{
    report_ = report;
    setWindowTitle(QString::asprintf("Aggregate variables for report [%s]", report->Name().c_str()));
    RefreshGrid();
}

void TprValuesEditorForm::EditValues(TprCustomReport* report)
{
    SetReport(report);
    ShowModal();
}

TprValue* TprValuesEditorForm::Item(int index) const
{
    return report_->Values()->GetItem(index);
}

int TprValuesEditorForm::ItemCount() const
{
    return report_->Values()->Count();
}

QStringList TprValuesEditorForm::ItemCells(int index) const
{
    const TprValue* v = Item(index);
    return {v->QName(),
            EnumName(v->AggFunction),
            v->QFormula(),
            EnumName(v->CalcOn),
            v->QDataSetName(),
            v->QCrossName(),
            EnumName(v->ResetOn),
            v->Group() ? QString::fromStdString(v->Group()->Name()) : QString("(none)"),
            v->QResetDataSetName()};
}

bool TprValuesEditorForm::RunValueDialog(TprValue* value)
{
    if (ValueDialogHook)
        return ValueDialogHook(value);
    TprFormPtr<TprValueEditorForm> dialog = prCreateForm<TprValueEditorForm>(this);
    return dialog->EditValue(value);
}

void TprValuesEditorForm::AddItem()
{
    TprValue* value = report_->Values()->Add();
    if (!RunValueDialog(value)) {
        delete value;
        return;
    }
    RefreshGrid();
    SetCurrentItem(ItemCount() - 1);
}

void TprValuesEditorForm::EditItem(int index)
{
    if (RunValueDialog(Item(index)))
        RefreshGrid();
}

void TprValuesEditorForm::DeleteItem(int index)
{
    delete Item(index);
}

std::vector<std::string> TprValuesEditorForm::ItemFields(int index) const
{
    const TprValue* v = Item(index);
    return {v->Name(),
            v->Group() ? v->Group()->Name() : std::string(),
            EnumName(v->AggFunction).toStdString(),
            v->Formula(),
            EnumName(v->ResetOn).toStdString(),
            EnumName(v->CalcOn).toStdString(),
            v->DataSetName,
            v->ResetDataSetName,
            v->CrossTabHorzDataSetName};
}

void TprValuesEditorForm::PasteItem(const std::vector<std::string>& fields)
{
    auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    TprValues* values = report_->Values();
    // A taken name gets the lowest free number appended.
    std::string name = field(0);
    if (!name.empty() && ValueNameTaken(values, name)) {
        int n = 1;
        while (ValueNameTaken(values, name + std::to_string(n)))
            ++n;
        name += std::to_string(n);
    }
    TprValue* value = values->Add();
    value->SetName(name);
    for (TprGroup* g : report_->Groups())
        if (plat::AnsiSameText(g->Name(), field(1)))
            value->SetGroup(g);
    EnumValue(field(2), value->AggFunction);
    value->SetFormula(field(3));
    EnumValue(field(4), value->ResetOn);
    EnumValue(field(5), value->CalcOn);
    value->DataSetName = field(6);
    value->ResetDataSetName = field(7);
    value->CrossTabHorzDataSetName = field(8);
}

} // namespace auxreport
