#include "auxreport/designer/variables_editor.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QToolBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "auxreport/core/expr/var_value.h"
#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/generation/values.h"
#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/designer/list_editor_form.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

constexpr int kVariablesFormat = 22;
const char* const kTypeNames[] = {"prvvtBoolean", "prvvtInteger", "prvvtDateTime", "prvvtString",
                                  "prvvtDouble",  "prvvtObject",  "prvvtNull",     "prvvtNotCalced"};

TprVariable* VariableOf(const QTreeWidgetItem* item)
{
    return static_cast<TprVariable*>(item->data(0, Qt::UserRole).value<QObject*>());
}

// The fields of format 22: each ended by a zero byte.
std::vector<std::string> SplitZeroFields(const QByteArray& bytes)
{
    std::vector<std::string> fields;
    int start = 0;
    for (int i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\0') {
            fields.push_back(bytes.mid(start, i - start).toStdString());
            start = i + 1;
        }
    return fields;
}

// One pasted variable, checked before anything is made.
struct PastedVariable {
    std::string Name;
    bool Formula = false;
    TprVarValue Value;
};

// Converts a pasted type and value; false with the error's text when they do not convert.
bool ConvertPasted(const std::string& type, const std::string& text, PastedVariable& out, std::string& error)
{
    try {
        if (type == "formula") {
            out.Formula = true;
            prVarValueSetString(out.Value, text);
        } else if (type == "prvvtInteger") {
            prVarValueSetInteger(out.Value, plat::StrToInt(text));
        } else if (type == "prvvtDateTime") {
            prVarValueSetDateTime(out.Value, plat::StrToDateTime(text));
        } else if (type == "prvvtDouble") {
            prVarValueSetDouble(out.Value, plat::StrToFloat(text));
        } else if (type == "prvvtNull") {
            prVarValueSetNull(out.Value);
        } else if (type == "prvvtString") {
            prVarValueSetString(out.Value, text);
        } else {
            prVarValueSetString(out.Value, "");
        }
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

} // namespace

int prVariableTypeIndex(const TprVariable* variable)
{
    if (variable->IsFormula)
        return 0;
    switch (variable->Value.vType) {
    case prvvtInteger: return 1;
    case prvvtDateTime: return 2;
    case prvvtString: return 3;
    case prvvtDouble: return 4;
    case prvvtNull: return 5;
    default: return -1;
    }
}

std::string prVariableTypeText(const TprVariable* variable)
{
    static const char* const texts[] = {"Formula", "Integer", "Date", "String", "Double", "Null"};
    const int index = prVariableTypeIndex(variable);
    return index >= 0 ? texts[index] : "Common";
}

std::string prVariableValueText(const TprVariable* variable)
{
    return variable->IsFormula ? variable->GetFormula() : prVarValueToString(variable->Value);
}

void prSetVariableFromText(TprVariable* variable, const std::string& text)
{
    int integer = 0;
    double number = 0;
    plat::TDateTime date = 0;
    if (text.empty())
        variable->SetIsNull(true);
    else if (text[0] == '=')
        variable->SetFormula(text.substr(1));
    else if (plat::TryStrToInt(text, integer) && text.find_first_not_of("+-0123456789") == std::string::npos)
        variable->SetAsInteger(integer);
    else if (plat::TryStrToFloat(text, number))
        variable->SetAsDouble(number);
    else if (plat::TryStrToDateTime(text, date))
        variable->SetAsDateTime(date);
    else
        variable->SetAsString(text);
}

TprVariablesEditorForm::TprVariablesEditorForm(QWidget* parent) : TprForm(parent)
{
    setObjectName("TprVariablesEditorForm");
    auto* layout = new QVBoxLayout(this);
    auto* toolBar = prNamed(new QToolBar, "ToolBar");
    layout->addWidget(toolBar);
    const struct { const char* name; const char* caption; QKeySequence key; void (TprVariablesEditorForm::*run)(); } defs[] = {
        {"aNewVersion", "Add variable", QKeySequence(Qt::Key_Insert), &TprVariablesEditorForm::AddVariable},
        {"aEditVersion", "Edit variable", QKeySequence(), nullptr},
        {"aDelVersion", "Delete variable", QKeySequence(Qt::CTRL | Qt::Key_Delete), &TprVariablesEditorForm::DeleteSelected},
        {"aCut", "Cut", QKeySequence(Qt::CTRL | Qt::Key_X), nullptr},
        {"aCopy", "Copy", QKeySequence(Qt::CTRL | Qt::Key_C), &TprVariablesEditorForm::CopySelected},
        {"aPaste", "Paste", QKeySequence(Qt::CTRL | Qt::Key_V), &TprVariablesEditorForm::Paste}};
    for (int i = 0; i < 6; ++i) {
        auto* action = new QAction(defs[i].caption, this);
        action->setObjectName(defs[i].name);
        action->setToolTip(defs[i].caption);
        action->setShortcut(defs[i].key);
        QPixmap glyph;
        if (prLoadResBitmap(glyph, QString(defs[i].name).mid(1).toUpper().toStdString()))
            action->setIcon(QIcon(glyph));
        if (i == 3)
            toolBar->addSeparator();
        toolBar->addAction(action);
        const auto run = defs[i].run;
        connect(action, &QAction::triggered, this, [this, i, run] {
            if (run)
                (this->*run)();
            else if (i == 1)
                value_->setFocus();
            else if (i == 3) {
                CopySelected();
                DeleteSelected();
            }
            UpdateActions();
        });
    }
    lv_ = prNamed(new QTreeWidget, "LV");
    lv_->setColumnCount(3);
    lv_->setHeaderLabels({"Name", "Type", "Value"});
    lv_->setRootIsDecorated(false);
    lv_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lv_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    lv_->setColumnWidth(0, 150);
    lv_->setColumnWidth(2, 220);
    lv_->installEventFilter(this);
    layout->addWidget(lv_, 1);
    auto* bottom = prNamed(new QWidget, "PBottom");
    auto* grid = new QHBoxLayout(bottom);
    grid->addWidget(new QLabel("Name:"));
    name_ = prNamed(new QLineEdit, "EDName");
    grid->addWidget(name_);
    grid->addWidget(new QLabel("Type:"));
    type_ = prNamed(new QComboBox, "EDType");
    type_->addItems({"Formula", "Integer", "Date", "String", "Double", "Null"});
    grid->addWidget(type_);
    layout->addWidget(bottom);
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(new QLabel("Value:"));
    value_ = prNamed(new QLineEdit, "EDValue");
    valueRow->addWidget(value_);
    layout->addLayout(valueRow);
    connect(name_, &QLineEdit::textEdited, this, [this] { nameChanged_ = true; });
    connect(value_, &QLineEdit::textEdited, this, [this] { valueChanged_ = true; });
    for (QLineEdit* edit : {name_, value_}) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::returnPressed, this, [this] {
            ApplyEdits();
            lv_->setFocus();
        });
    }
    connect(type_, &QComboBox::activated, this, [this](int index) { TypeClick(index); });
    connect(lv_, &QTreeWidget::itemSelectionChanged, this, [this] {
        ShowSelection();
        UpdateActions();
    });
    connect(lv_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 0 && !showing_)
            ItemRenamed(item);
    });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { UpdateActions(); });
    resize(540, 360);
}

QAction* TprVariablesEditorForm::Action(const char* name) const
{
    return findChild<QAction*>(name);
}

bool TprVariablesEditorForm::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == name_ || watched == value_) && event->type() == QEvent::FocusOut)
        ApplyEdits();
    // Enter in the list itself; an Enter that reaches the list from its in-place editor belongs
    // to the editor, which commits its name by itself.
    if (watched == lv_ && event->type() == QEvent::KeyPress && lv_->hasFocus()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !lv_->selectedItems().isEmpty()) {
            value_->setFocus();
            return true;
        }
    }
    return TprForm::eventFilter(watched, event);
}

void TprVariablesEditorForm::SetReport(TprCustomReport* report, TprVariable* variable)
{
    report_ = report;
    setWindowTitle(QString::asprintf("Variables for report [%s]", report->Name().c_str()));
    const QSignalBlocker block(lv_);
    lv_->clear();
    QTreeWidgetItem* focus = nullptr;
    TprVariables* variables = report->Variables();
    for (int i = 0; i < variables->Count(); ++i) {
        QTreeWidgetItem* item = AddItem(variables->Items(i));
        if (variables->Items(i) == variable || !focus)
            focus = item;
    }
    if (focus) {
        lv_->setCurrentItem(focus);
        focus->setSelected(true);
    }
    ShowSelection();
    UpdateActions();
}

void TprVariablesEditorForm::EditVariables(TprCustomReport* report, TprVariable* variable)
{
    SetReport(report, variable);
    ShowModal();
}

QTreeWidgetItem* TprVariablesEditorForm::AddItem(TprVariable* variable)
{
    const bool was = showing_;
    showing_ = true;
    auto* item = new QTreeWidgetItem(lv_);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    item->setData(0, Qt::UserRole, QVariant::fromValue<QObject*>(variable));
    RefreshItem(item);
    showing_ = was;
    return item;
}

void TprVariablesEditorForm::RefreshItem(QTreeWidgetItem* item)
{
    const bool was = showing_;
    showing_ = true;
    const TprVariable* v = VariableOf(item);
    item->setText(0, v->QName());
    item->setText(1, QString::fromStdString(prVariableTypeText(v)));
    item->setText(2, QString::fromStdString(prVariableValueText(v)));
    showing_ = was;
}

std::vector<TprVariable*> TprVariablesEditorForm::SelectedVariables() const
{
    std::vector<TprVariable*> selected;
    for (int i = 0; i < lv_->topLevelItemCount(); ++i)
        if (lv_->topLevelItem(i)->isSelected())
            selected.push_back(VariableOf(lv_->topLevelItem(i)));
    return selected;
}

void TprVariablesEditorForm::ShowSelection()
{
    const std::vector<TprVariable*> selected = SelectedVariables();
    const bool one = selected.size() == 1;
    name_->setEnabled(one);
    type_->setEnabled(!selected.empty());
    value_->setEnabled(!selected.empty());
    name_->setText(one ? selected[0]->QName() : QString());
    int type = selected.empty() ? -1 : prVariableTypeIndex(selected[0]);
    std::string value = selected.empty() ? std::string() : prVariableValueText(selected[0]);
    for (const TprVariable* v : selected) {
        if (prVariableTypeIndex(v) != type)
            type = -1;
        if (prVariableValueText(v) != value)
            value.clear();
    }
    type_->setCurrentIndex(type);
    value_->setText(QString::fromStdString(value));
    nameChanged_ = valueChanged_ = false;
}

bool TprVariablesEditorForm::NameTaken(const std::string& name, const TprVariable* except) const
{
    TprVariables* variables = report_->Variables();
    for (int i = 0; i < variables->Count(); ++i)
        if (variables->Items(i) != except && plat::AnsiSameText(variables->Items(i)->Name, name))
            return true;
    return false;
}

void TprVariablesEditorForm::Changed()
{
    report_->NotifyTemplateChanged(nullptr, true);
}

void TprVariablesEditorForm::ApplyEdits()
{
    if (!report_ || (!nameChanged_ && !valueChanged_))
        return;
    bool changed = false;
    const std::string name = name_->text().trimmed().toStdString();
    for (int i = 0; i < lv_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lv_->topLevelItem(i);
        if (!item->isSelected())
            continue;
        TprVariable* v = VariableOf(item);
        if (nameChanged_) {
            // An empty name is refused as in-place renaming refuses it.
            if (name.empty())
                break;
            if (NameTaken(name, v)) {
                nameChanged_ = valueChanged_ = false;
                prShowError("Variable with this name already exists");
                return;
            }
            v->Name = name;
        }
        if (valueChanged_)
            prSetVariableFromText(v, value_->text().toStdString());
        RefreshItem(item);
        changed = true;
    }
    ShowSelection();
    if (changed)
        Changed();
}

void TprVariablesEditorForm::TypeClick(int index)
{
    for (int i = 0; i < lv_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lv_->topLevelItem(i);
        if (!item->isSelected())
            continue;
        TprVariable* v = VariableOf(item);
        const std::string text = prVariableValueText(v);
        int integer = 0;
        double number = 0;
        switch (index) {
        case 0: v->SetFormula(text); break;
        case 1:
            if (v->Value.vType == prvvtDouble || v->Value.vType == prvvtDateTime)
                v->SetAsInteger(static_cast<int>(v->Value.vDouble));
            else if (plat::TryStrToInt(text, integer))
                v->SetAsInteger(integer);
            break;
        case 2:
            if (v->Value.vType == prvvtDouble || v->Value.vType == prvvtInteger)
                v->SetAsDateTime(v->Value.vType == prvvtDouble ? v->Value.vDouble : v->Value.vInteger);
            else if (plat::TDateTime d = 0; plat::TryStrToDateTime(text, d))
                v->SetAsDateTime(d);
            break;
        case 3: v->SetAsString(text); break;
        case 4:
            if (v->Value.vType == prvvtInteger)
                v->SetAsDouble(v->Value.vInteger);
            else if (v->Value.vType == prvvtDateTime)
                v->SetAsDouble(v->Value.vDouble);
            else if (plat::TryStrToFloat(text, number))
                v->SetAsDouble(number);
            break;
        case 5: v->SetIsNull(true); break;
        default: break;
        }
        RefreshItem(item);
    }
    ShowSelection();
    Changed();
}

std::string TprVariablesEditorForm::MakeNewVariableName() const
{
    for (int n = 1;; ++n) {
        const std::string name = "Variable" + std::to_string(n);
        if (!NameTaken(name, nullptr))
            return name;
    }
}

void TprVariablesEditorForm::AddVariable()
{
    TprVariable* v = report_->Variables()->Add();
    v->Name = MakeNewVariableName();
    v->SetAsString("");
    lv_->clearSelection();
    QTreeWidgetItem* item = AddItem(v);
    lv_->setCurrentItem(item);
    item->setSelected(true);
    Changed();
    lv_->editItem(item, 0);
}

void TprVariablesEditorForm::ItemRenamed(QTreeWidgetItem* item)
{
    TprVariable* v = VariableOf(item);
    const std::string name = item->text(0).trimmed().toStdString();
    if (name.empty() || name == v->Name) {
        RefreshItem(item);
        return;
    }
    if (NameTaken(name, v)) {
        RefreshItem(item);
        // Told once the list has taken the editor back: a message box shown while the editor
        // commits would take its focus and make it commit again.
        QTimer::singleShot(0, this, [] { prShowError("Variable with this name already exists"); });
        return;
    }
    v->Name = name;
    RefreshItem(item);
    ShowSelection();
    Changed();
}

void TprVariablesEditorForm::DeleteSelected()
{
    const QList<QTreeWidgetItem*> items = lv_->selectedItems();
    if (items.isEmpty())
        return;
    {
        const QSignalBlocker block(lv_);
        for (QTreeWidgetItem* item : items) {
            delete VariableOf(item);
            delete item;
        }
    }
    if (QTreeWidgetItem* current = lv_->currentItem())
        current->setSelected(true);
    ShowSelection();
    Changed();
}

void TprVariablesEditorForm::CopySelected()
{
    QByteArray bytes;
    for (const TprVariable* v : SelectedVariables()) {
        bytes += QByteArray::fromStdString(v->Name) + '\0';
        bytes += QByteArray(v->IsFormula ? "formula" : kTypeNames[v->Value.vType]) + '\0';
        bytes += QByteArray::fromStdString(prVariableValueText(v)) + '\0';
    }
    if (bytes.isEmpty())
        return;
    auto* data = new QMimeData;
    data->setData(prClipboardFormatName(kVariablesFormat), bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

void TprVariablesEditorForm::Paste()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(prClipboardFormatName(kVariablesFormat)))
        return;
    const std::vector<std::string> fields = SplitZeroFields(data->data(prClipboardFormatName(kVariablesFormat)));
    // The whole block is checked first: a bad field pastes nothing.
    std::vector<PastedVariable> pasted;
    for (size_t i = 0; i < fields.size(); i += 3) {
        PastedVariable p;
        p.Name = fields[i];
        std::string error;
        const std::string type = i + 1 < fields.size() ? fields[i + 1] : std::string();
        const std::string text = i + 2 < fields.size() ? fields[i + 2] : std::string();
        if (!ConvertPasted(type, text, p, error)) {
            prShowError("Variables not pasted: " + error);
            return;
        }
        pasted.push_back(std::move(p));
    }
    lv_->clearSelection();
    QTreeWidgetItem* last = nullptr;
    for (const PastedVariable& p : pasted) {
        TprVariable* v = report_->Variables()->Add();
        v->Name = p.Name.empty() || NameTaken(p.Name, v) ? MakeNewVariableName() : p.Name;
        if (p.Formula)
            v->SetFormula(p.Value.vString);
        else
            v->Value = p.Value;
        last = AddItem(v);
        last->setSelected(true);
    }
    if (last)
        lv_->setCurrentItem(last, 0, QItemSelectionModel::NoUpdate);
    ShowSelection();
    Changed();
}

void TprVariablesEditorForm::UpdateActions()
{
    const bool any = !lv_->selectedItems().isEmpty();
    for (const char* name : {"aEditVersion", "aDelVersion", "aCut", "aCopy"})
        Action(name)->setEnabled(any);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    Action("aPaste")->setEnabled(data && data->hasFormat(prClipboardFormatName(kVariablesFormat)));
}

void TprVariablesEditorForm::LoadFromIni(plat::TCustomIniFile& ini, const std::string& section)
{
    TprForm::LoadFromIni(ini, section);
    for (int i = 0; i < 3; ++i)
        lv_->setColumnWidth(i, ini.ReadInteger(section, "Col" + std::to_string(i), lv_->columnWidth(i)));
}

void TprVariablesEditorForm::SaveToIni(plat::TCustomIniFile& ini, const std::string& section)
{
    TprForm::SaveToIni(ini, section);
    for (int i = 0; i < 3; ++i)
        ini.WriteInteger(section, "Col" + std::to_string(i), lv_->columnWidth(i));
}

} // namespace auxreport
