#include "auxreport/designer/format_expression_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "auxreport/core/expr/function_table.h"
#include "auxreport/core/expr/var_value.h"
#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/generation/values.h"
#include "auxreport/core/util/datasets.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "auxreport/designer/props_form.h"
#include "auxreport/preview/dialog_buttons.h"
#include "platform/data/dataset.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

QToolButton* GlyphButton(const char* name, const char* glyph, const char* hint)
{
    return prGlyphButton(new QToolButton, name, glyph, hint, hint);
}

// The standard formats: text, code, string-table id of the format (0: the short date format).
struct StandardFormat {
    const char* Text;
    char Code;
    int FormatID;
    double Sample;
};
constexpr StandardFormat kStandardFormats[] = {
    {"Simple currency format", 'r', -412, 1123.4567891256}, {"Short currency format", 's', -411, 1123.4567891256},
    {"Currency format", 'c', -410, 1123.4567891256},        {"Percent format", 'p', -413, 45.12345678},
    {"Short date format", 'd', 0, 0},                       {"Currency with delimiters", 'q', -414, 1123.4567891256},
    {"Bank currency", 'b', -415, 1123.4567891256}};

const char* const kTypeSections[] = {"", "Number", "Date", "Time", "DateTime", "Text"};

std::string FormatOrThrow(const std::string& format, const TprVarValue& value)
{
    return prFormatVarValue(format, value);
}

TprVarValue DoubleValue(double d)
{
    TprVarValue v;
    prVarValueSetDouble(v, d);
    return v;
}

TprVarValue DateValue(plat::TDateTime d)
{
    TprVarValue v;
    prVarValueSetDateTime(v, d);
    return v;
}

} // namespace

// ---- TprSelectFormatForm ----

TprSelectFormatForm::TprSelectFormatForm(QWidget* parent) : TprForm(parent)
{
    setObjectName("TprSelectFormatForm");
    setWindowTitle("Display format");
    auto* layout = new QVBoxLayout(this);
    useAlign_ = prNamed(new QCheckBox("Use justify"), "CBUseAlign");
    layout->addWidget(useAlign_);
    auto* justify = new QGroupBox(" Justify: ");
    auto* justifyLayout = new QHBoxLayout(justify);
    left_ = prNamed(new QRadioButton("To left"), "RBLeft");
    center_ = prNamed(new QRadioButton("Center"), "RBCenter");
    right_ = prNamed(new QRadioButton("To right"), "RBRight");
    left_->setChecked(true);
    for (QRadioButton* b : {left_, center_, right_})
        justifyLayout->addWidget(b);
    justifyLayout->addWidget(new QLabel("Width (in symbols):"));
    width_ = prNamed(new QSpinBox, "UDWidth");
    width_->setRange(1, 32767);
    justifyLayout->addWidget(width_);
    layout->addWidget(justify);
    useFormat_ = prNamed(new QCheckBox("Use display format"), "CBUseFormat");
    useFormat_->setChecked(true);
    layout->addWidget(useFormat_);
    auto* format = new QGroupBox(" Display format: ");
    auto* grid = new QGridLayout(format);
    grid->addWidget(new QLabel("Value type:"), 0, 0);
    types_ = prNamed(new QListWidget, "LBTypes");
    types_->addItems({"Standart", "Number", "Date", "Time", "Date and time", "Text"});
    grid->addWidget(types_, 1, 0, 3, 1);
    grid->addWidget(new QLabel("Format:"), 0, 1);
    formats_ = prNamed(new QListWidget, "LBFormats");
    grid->addWidget(formats_, 1, 1);
    auto* editRow = new QHBoxLayout;
    newFormat_ = prNamed(new QLineEdit, "EDNewFormat");
    add_ = prGlyphButton(new QToolButton, "bAdd", "NEWVERSION", "+", "Add format");
    delete_ = prGlyphButton(new QToolButton, "bDelete", "DELVERSION", "-", "Delete format");
    editRow->addWidget(newFormat_);
    editRow->addWidget(add_);
    editRow->addWidget(delete_);
    grid->addLayout(editRow, 2, 1);
    grid->addWidget(new QLabel("Samples:"), 0, 2);
    results_ = prNamed(new QListWidget, "LBResults");
    results_->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(results_, 1, 2, 3, 1);
    layout->addWidget(format);
    prAddOkCancelButtons(this, layout);
    ok_ = findChild<QPushButton*>("bOK");
    connect(useAlign_, &QCheckBox::toggled, this, [this] { UpdateControls(); });
    connect(useFormat_, &QCheckBox::toggled, this, [this] { UpdateControls(); });
    connect(types_, &QListWidget::currentRowChanged, this, [this] { TypeClick(); });
    connect(formats_, &QListWidget::currentRowChanged, this, [this] { FormatClick(); });
    connect(newFormat_, &QLineEdit::textChanged, this, [this] {
        UpdateSamples();
        UpdateControls();
    });
    connect(add_, &QToolButton::clicked, this, [this] { AddFormat(); });
    connect(delete_, &QToolButton::clicked, this, [this] { DeleteFormat(); });
    types_->setCurrentRow(0);
    resize(560, 340);
}

void TprSelectFormatForm::TypeClick()
{
    const int type = types_->currentRow();
    formats_->clear();
    if (type == 0)
        for (const StandardFormat& f : kStandardFormats)
            formats_->addItem(f.Text);
    else if (type > 0)
        for (const std::string& f : userFormats_[static_cast<size_t>(type)])
            formats_->addItem(QString::fromStdString(f));
    formats_->setCurrentRow(formats_->count() ? 0 : -1);
    FormatClick();
}

void TprSelectFormatForm::FormatClick()
{
    QListWidgetItem* item = formats_->currentItem();
    newFormat_->setText(item ? item->text() : QString());
    UpdateSamples();
    UpdateControls();
}

void TprSelectFormatForm::UpdateSamples()
{
    results_->clear();
    const int type = types_->currentRow();
    const std::string format = newFormat_->text().toStdString();
    const plat::TDateTime now = plat::Now();
    std::vector<std::string> samples;
    try {
        if (type == 0 && formats_->currentRow() >= 0) {
            const StandardFormat& f = kStandardFormats[formats_->currentRow()];
            if (f.FormatID == 0) {
                samples.push_back(FormatOrThrow(plat::FormatSettings().ShortDateFormat, DateValue(now)));
            } else {
                const std::string text = prLoadStr(f.FormatID);
                samples.push_back(FormatOrThrow(text, DoubleValue(f.Sample)));
                samples.push_back(FormatOrThrow(text, DoubleValue(-f.Sample)));
            }
        } else if (type == 1) {
            samples.push_back(FormatOrThrow(format, DoubleValue(1123.4567891256)));
            samples.push_back(FormatOrThrow(format, DoubleValue(-1123.4567891256)));
        } else if (type >= 2 && type <= 4) {
            const double day = static_cast<double>(static_cast<int64_t>(now));
            const plat::TDateTime value = type == 2 ? day : type == 3 ? now - day : now;
            samples.push_back(FormatOrThrow(format, DateValue(value)));
        }
    } catch (const std::exception&) {
        // A format the formatter refuses shows no samples.
        samples.clear();
    }
    for (const std::string& s : samples)
        results_->addItem(QString::fromStdString(s));
}

bool TprSelectFormatForm::Listed(const QString& text) const
{
    for (int i = 0; i < formats_->count(); ++i)
        if (formats_->item(i)->text().compare(text, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void TprSelectFormatForm::UpdateControls()
{
    const bool align = useAlign_->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(left_), static_cast<QWidget*>(center_), static_cast<QWidget*>(right_),
                       static_cast<QWidget*>(width_)})
        w->setEnabled(align);
    const bool format = useFormat_->isChecked();
    const int type = types_->currentRow();
    const bool user = format && type > 0;
    types_->setEnabled(format);
    newFormat_->setEnabled(user);
    formats_->setEnabled(format && type >= 0);
    delete_->setEnabled(user && formats_->currentRow() >= 0);
    add_->setEnabled(user && !newFormat_->text().trimmed().isEmpty() && !Listed(newFormat_->text()));
    ok_->setEnabled(align || (format && !newFormat_->text().isEmpty()));
}

void TprSelectFormatForm::AddFormat()
{
    const int type = types_->currentRow();
    const QString text = newFormat_->text();
    if (type <= 0 || text.trimmed().isEmpty() || Listed(text))
        return;
    userFormats_[static_cast<size_t>(type)].push_back(text.toStdString());
    formats_->addItem(text);
    UpdateControls();
}

void TprSelectFormatForm::DeleteFormat()
{
    const int type = types_->currentRow();
    const int row = formats_->currentRow();
    if (type <= 0 || row < 0)
        return;
    auto& list = userFormats_[static_cast<size_t>(type)];
    list.erase(list.begin() + row);
    delete formats_->takeItem(row);
    UpdateControls();
}

std::string TprSelectFormatForm::Prefix() const
{
    std::string prefix = ":";
    if (useAlign_->isChecked())
        prefix += std::to_string(width_->value()) + (center_->isChecked() ? "c" : right_->isChecked() ? "r" : "l");
    if (useFormat_->isChecked()) {
        std::string format;
        if (types_->currentRow() == 0) {
            if (formats_->currentRow() >= 0)
                format = std::string(1, kStandardFormats[formats_->currentRow()].Code);
        } else {
            format = newFormat_->text().toStdString();
        }
        prefix += "<" + format + ">";
    }
    return prefix;
}

bool TprSelectFormatForm::Execute(std::string& prefix)
{
    if (ShowModal() != plat::mrOk)
        return false;
    prefix = Prefix();
    return true;
}

void TprSelectFormatForm::LoadFromIni(plat::TCustomIniFile& ini, const std::string& section)
{
    TprForm::LoadFromIni(ini, section);
    for (int type = 1; type <= 5; ++type) {
        plat::TStringList lines;
        ini.ReadSectionValues(section + kTypeSections[type], lines);
        auto& list = userFormats_[static_cast<size_t>(type)];
        list.clear();
        for (int i = 0; i < lines.Count(); ++i) {
            const std::string line = lines[i];
            const size_t eq = line.find('=');
            list.push_back(eq == std::string::npos ? line : line.substr(eq + 1));
        }
    }
    TypeClick();
}

void TprSelectFormatForm::SaveToIni(plat::TCustomIniFile& ini, const std::string& section)
{
    TprForm::SaveToIni(ini, section);
    for (int type = 1; type <= 5; ++type) {
        const std::string name = section + kTypeSections[type];
        ini.EraseSection(name);
        const auto& list = userFormats_[static_cast<size_t>(type)];
        for (size_t i = 0; i < list.size(); ++i)
            ini.WriteString(name, std::to_string(i), list[i]);
    }
}

// ---- TprFormatExpressionForm ----

namespace {

enum ObjectItemKind { kHeader = 0, kFunction = 1, kProperty = 2, kField = 3 };

} // namespace

TprFormatExpressionForm::TprFormatExpressionForm(QWidget* parent) : TprForm(parent)
{
    setObjectName("TprFormatExpressionForm");
    setWindowTitle("Expression builder");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    category_ = prNamed(new QComboBox, "CBCategory");
    category_->addItems({"Variable of report", "Object property or method"});
    top->addRow("Category:", category_);
    layout->addLayout(top);
    notebook_ = prNamed(new QStackedWidget, "Notebook1");
    systemVars_ = prNamed(new QListWidget, "LBSystemVars");
    notebook_->addWidget(systemVars_);
    auto* objects = new QWidget;
    auto* objectsLayout = new QFormLayout(objects);
    objectName_ = prNamed(new QComboBox, "CBObjectName");
    objectsLayout->addRow("Object name:", objectName_);
    object_ = prNamed(new QListWidget, "LBObject");
    objectsLayout->addRow(object_);
    notebook_->addWidget(objects);
    layout->addWidget(notebook_, 1);
    auto* bottom = new QGridLayout;
    bottom->addWidget(new QLabel("Expression:"), 0, 0);
    expression_ = prNamed(new QLineEdit, "EDExpression");
    bottom->addWidget(expression_, 0, 1);
    paste_ = GlyphButton("bPaste", "PASTE", "Paste selected object in expression");
    bottom->addWidget(paste_, 0, 2);
    displayFormatLabel_ = new QLabel("Mask:");
    bottom->addWidget(displayFormatLabel_, 1, 0);
    displayFormat_ = prNamed(new QLineEdit, "EDDisplayFormat");
    bottom->addWidget(displayFormat_, 1, 1);
    chooseFormat_ = GlyphButton("bDisplayFormat", "PROPERTIES", "Select display format");
    bottom->addWidget(chooseFormat_, 1, 2);
    layout->addLayout(bottom);
    prAddOkCancelButtons(this, layout);
    format_ = prCreateForm<TprSelectFormatForm>(this);
    format_->setWindowFlags(Qt::Dialog);
    connect(category_, &QComboBox::currentIndexChanged, this, [this](int index) {
        notebook_->setCurrentIndex(std::max(0, index));
        UpdatePasteButton();
    });
    connect(objectName_, &QComboBox::currentIndexChanged, this, [this] { ObjectNameClick(); });
    connect(systemVars_, &QListWidget::currentRowChanged, this, [this] { UpdatePasteButton(); });
    connect(object_, &QListWidget::currentRowChanged, this, [this] { UpdatePasteButton(); });
    connect(systemVars_, &QListWidget::itemDoubleClicked, this, [this] { PasteClick(); });
    connect(object_, &QListWidget::itemDoubleClicked, this, [this] { PasteClick(); });
    connect(paste_, &QToolButton::clicked, this, [this] { PasteClick(); });
    connect(chooseFormat_, &QToolButton::clicked, this, [this] {
        std::string prefix;
        if (format_->Execute(prefix))
            displayFormat_->setText(QString::fromStdString(prefix));
    });
    resize(420, 400);
}

TprFormatExpressionForm::~TprFormatExpressionForm() = default;

void TprFormatExpressionForm::AddObjectItems(const char* header, const std::vector<std::string>& names, int kind)
{
    if (names.empty())
        return;
    auto* head = new QListWidgetItem(header, object_);
    head->setData(Qt::UserRole, kHeader);
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
    static const char* const glyphs[] = {"", "FUNC", "PROP", "FIELD"};
    QPixmap glyph;
    const bool hasGlyph = prLoadResBitmap(glyph, glyphs[kind]);
    for (const std::string& name : names) {
        auto* item = new QListWidgetItem(QString::fromStdString(name), object_);
        item->setData(Qt::UserRole, kind);
        if (hasGlyph)
            item->setIcon(QIcon(glyph));
    }
}

void TprFormatExpressionForm::ObjectNameClick()
{
    object_->clear();
    auto* component = static_cast<plat::TComponent*>(objectName_->currentData().value<QObject*>());
    if (component) {
        std::vector<std::string> fields;
        if (auto* data = qobject_cast<plat::TDataSet*>(component)) {
            // A data set that cannot be opened lists no fields.
            try {
                const bool wasActive = data->Active();
                if (!wasActive)
                    data->Open();
                data->GetFieldNames(fields);
                if (!wasActive)
                    data->Close();
            } catch (const std::exception&) {
                fields.clear();
            }
        } else if (auto* own = qobject_cast<TprDataset*>(component)) {
            own->GetFieldNames(fields);
        }
        AddObjectItems("Fields:", fields, kField);
        std::vector<std::string> functions;
        for (const TprObjFuncInfo& f : prObjFunctions())
            if (f.belongs(component))
                functions.push_back(f.name);
        AddObjectItems("Functions:", functions, kFunction);
        const int row = prFindPropClass(component);
        AddObjectItems("Properties:", row >= 0 ? prPropClass(row).names() : std::vector<std::string>(), kProperty);
    }
    UpdatePasteButton();
}

std::string TprFormatExpressionForm::PasteText() const
{
    if (category_->currentIndex() == 0) {
        QListWidgetItem* item = systemVars_->currentItem();
        return item ? item->text().toStdString() : std::string();
    }
    auto* component = static_cast<plat::TComponent*>(objectName_->currentData().value<QObject*>());
    QListWidgetItem* item = object_->currentItem();
    if (!component || !item || item->data(Qt::UserRole).toInt() == kHeader)
        return {};
    std::string text = item->text().toStdString();
    if (component != static_cast<QObject*>(report_))
        text = component->Name() + "." + text;
    if (item->data(Qt::UserRole).toInt() == kFunction)
        text += "()";
    return text;
}

void TprFormatExpressionForm::UpdatePasteButton()
{
    paste_->setEnabled(!PasteText().empty());
}

void TprFormatExpressionForm::PasteClick()
{
    const std::string text = PasteText();
    // Straight into the expression at the caret: the clipboard is left alone.
    if (!text.empty())
        expression_->insert(QString::fromStdString(text));
}

bool TprFormatExpressionForm::Run(TprCustomReport* report, QWidget* target, bool allowFormat, std::string& expression)
{
    report_ = report;
    expression_->setText(QString::fromStdString(expression));
    for (QWidget* w : {static_cast<QWidget*>(chooseFormat_), static_cast<QWidget*>(displayFormat_),
                       static_cast<QWidget*>(displayFormatLabel_)})
        w->setEnabled(allowFormat);
    for (TprValues* values : {report->SystemValues(), report->Values()})
        for (int i = 0; values && i < values->Count(); ++i)
            systemVars_->addItem(values->GetItem(i)->QName());
    if (TprVariables* variables = report->Variables())
        for (int i = 0; i < variables->Count(); ++i)
            systemVars_->addItem(variables->Items(i)->QName());
    {
        const QSignalBlocker block(objectName_);
        for (const auto& [name, component] : report->GetAvailableComponents())
            objectName_->addItem(QString::fromStdString(component == static_cast<QObject*>(report) ? "Report" : name),
                                 QVariant::fromValue<QObject*>(component));
        objectName_->setCurrentIndex(-1);
        for (int i = 0; i < objectName_->count(); ++i)
            if (plat::AnsiSameText(objectName_->itemText(i).toStdString(), storedObjectName_))
                objectName_->setCurrentIndex(i);
    }
    ObjectNameClick();
    category_->setCurrentIndex(std::clamp(storedCategory_, 0, 1));
    notebook_->setCurrentIndex(category_->currentIndex());
    UpdatePasteButton();
    if (ShowModal() != plat::mrOk)
        return false;
    storedCategory_ = category_->currentIndex();
    if (objectName_->currentIndex() >= 0)
        storedObjectName_ = objectName_->currentText().toStdString();
    const std::string result =
        (allowFormat ? displayFormat_->text().toStdString() : std::string()) + expression_->text().toStdString();
    expression = result;
    if (auto* edit = qobject_cast<QLineEdit*>(target))
        edit->setText(QString::fromStdString(result));
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(target))
        memo->insertPlainText(QString::fromStdString("[" + result + "]"));
    else if (auto* rich = qobject_cast<QTextEdit*>(target))
        rich->insertPlainText(QString::fromStdString("[" + result + "]"));
    return true;
}

bool TprFormatExpressionForm::EditExpression(TprCustomReport* report, QWidget* target, bool allowFormat,
                                             std::string& expression, QWidget* owner)
{
    TprFormPtr<TprFormatExpressionForm> form = prCreateForm<TprFormatExpressionForm>();
    form->SetDialogOwner(owner ? owner : target);
    return form->Run(report, target, allowFormat, expression);
}

void TprFormatExpressionForm::LoadFromIni(plat::TCustomIniFile& ini, const std::string& section)
{
    TprForm::LoadFromIni(ini, section);
    storedCategory_ = ini.ReadInteger(section, "Category", 0);
    storedObjectName_ = ini.ReadString(section, "ObjectName", "");
}

void TprFormatExpressionForm::SaveToIni(plat::TCustomIniFile& ini, const std::string& section)
{
    TprForm::SaveToIni(ini, section);
    ini.WriteInteger(section, "Category", storedCategory_);
    if (!storedObjectName_.empty())
        ini.WriteString(section, "ObjectName", storedObjectName_);
}

bool prEditExpression(TprCustomDesignerPanel* panel, QWidget* parent, std::string& expression, bool allowFormat)
{
    return TprFormatExpressionForm::EditExpression(panel->GetReport(), nullptr, allowFormat, expression, parent);
}

} // namespace auxreport
