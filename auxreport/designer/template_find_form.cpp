#include "auxreport/designer/template_find_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/band.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/generation/group.h"
#include "auxreport/core/generation/report_obj.h"
#include "auxreport/core/generation/values.h"
#include "auxreport/core/model/obj_rec.h"
#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "platform/component/classes.h"

namespace auxreport {

namespace {

constexpr int kInitialWidths[] = {36, 20, 171, 63, 173};

// The version index of a version of an object, -1 when it is none of its versions.
int VersionIndex(const TprObj* object, const QObject* version)
{
    const TprObjRec* rec = object->DRec();
    for (int i = 0; i < rec->VersionCount(); ++i)
        if (rec->Version(i) == version)
            return i;
    return -1;
}

bool IsOwnedByReport(const QObject* owner, const TprCustomReport* report)
{
    if (!owner)
        return false;
    if (owner == report)
        return true;
    if (auto* component = qobject_cast<const plat::TComponent*>(owner); component && component->Owner() == report)
        return true;
    if (auto* value = qobject_cast<const TprValue*>(owner))
        return value->Collection() == report->Values();
    if (auto* variable = qobject_cast<const TprVariable*>(owner))
        return variable->Collection() == report->Variables();
    return false;
}

// A name is found like any text, but it names its component for expressions, links and the
// program: replacing touches texts and expressions only.
bool IsNameProperty(const TprTemplateFoundObject& item)
{
    return item.PropPath == "Name";
}

// Replace all never renames anything (a name is how expressions, links and the program reach
// what it names), so the matches found in names are passed over; the author is told so.
std::string NamesLeftText(int names, bool onlyNames)
{
    const std::string matches = names == 1 ? "1 match" : std::to_string(names) + " matches";
    if (onlyNames)
        return "Nothing replaced: the text was found only in names (" + matches +
               "), and Replace all leaves names unchanged.";
    return "Names are left unchanged: " + matches + " in Name passed over.";
}

} // namespace

TprTemplateFindForm::TprTemplateFindForm(TprCustomDesignerPanel* panel) : TprCustomTemplateFindForm(panel)
{
    setObjectName("TprTemplateFindForm");
    setWindowTitle("Find in template");
    auto* layout = new QVBoxLayout(this);
    pages_ = prNamed(new QTabWidget, "PageControl");
    auto* parameters = prNamed(new QWidget, "PFindParameters");
    auto* form = new QFormLayout(parameters);
    findText_ = prNamed(new QComboBox, "EDFindText");
    findText_->setEditable(true);
    form->addRow("Text to find:", findText_);
    replaceText_ = prNamed(new QComboBox, "EDReplaceText");
    replaceText_->setEditable(true);
    form->addRow("Replace with:", replaceText_);
    wholeWords_ = prNamed(new QCheckBox("Whole words only"), "CBWholeWordsOnly");
    caseSensitive_ = prNamed(new QCheckBox("Case sensitive"), "CBCaseSensitive");
    prompt_ = prNamed(new QCheckBox("Prompt on replace"), "CBPromptOnReplace");
    prompt_->setChecked(true);
    for (QCheckBox* box : {wholeWords_, caseSensitive_, prompt_})
        form->addRow(box);
    find_ = prNamed(new QPushButton("Find"), "bFind");
    find_->setDefault(true);
    replaceAll_ = prNamed(new QPushButton("Replace all"), "bReplaceAll");
    form->addRow(find_, replaceAll_);
    pages_->addTab(parameters, "Parameters");
    grid_ = prNamed(new QTableWidget(1, 5), "Grid");
    grid_->setHorizontalHeaderLabels({QString(QChar(0x2116)), "", "Object", "Property", "Text"});
    grid_->verticalHeader()->hide();
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setWordWrap(false);
    for (int i = 0; i < 5; ++i)
        grid_->setColumnWidth(i, kInitialWidths[i]);
    pages_->addTab(grid_, "Found list");
    layout->addWidget(pages_);
    connect(findText_, &QComboBox::editTextChanged, this, [this] { UpdateButtons(); });
    connect(find_, &QPushButton::clicked, this, [this] { FindClick(); });
    connect(replaceAll_, &QPushButton::clicked, this, [this] { ReplaceAllClick(); });
    connect(grid_, &QTableWidget::cellClicked, this, [this] { GridClick(); });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { GridDblClick(); });
    UpdateButtons();
    resize(480, 260);
}

void TprTemplateFindForm::UpdateButtons()
{
    const bool any = !findText_->currentText().isEmpty();
    find_->setEnabled(any);
    replaceAll_->setEnabled(any);
}

void TprTemplateFindForm::AddToHistory(QComboBox* combo)
{
    const QString text = combo->currentText();
    if (!text.isEmpty() && combo->findText(text, Qt::MatchFixedString) < 0) {
        combo->addItem(text);
        combo->setCurrentText(text);
    }
}

void TprTemplateFindForm::SearchTemplate(TprTemplateFoundList& list, const std::string& text, bool caseSensitive,
                                         bool wholeWords, std::vector<QPointer<QObject>>* roots)
{
    list.Clear();
    if (roots)
        roots->clear();
    TprCustomReport* report = DesignerPanel()->GetReport();
    if (!report)
        return;
    auto find = [&](QObject* object, QObject* owner) {
        prFindTextInObject(object, owner, text, wholeWords, caseSensitive, list);
        if (roots)
            roots->resize(static_cast<size_t>(list.Count()), object);
    };
    find(report, report);
    for (TprGroup* g : report->Groups())
        find(g, g);
    for (int i = 0; report->Values() && i < report->Values()->Count(); ++i)
        find(report->Values()->GetItem(i), report->Values()->GetItem(i));
    for (int i = 0; report->Variables() && i < report->Variables()->Count(); ++i)
        find(report->Variables()->Items(i), report->Variables()->Items(i));
    for (int p = 0; p < report->GetPagesCount(); ++p) {
        TprCustomPage* page = report->GetPage(p);
        find(page, page);
        for (TprBand* band : page->Bands()) {
            find(band, band);
            for (TprObj* object : band->Objects()) {
                find(object, object);
                for (int v = 0; v < object->DRec()->VersionCount(); ++v)
                    find(object->DRec()->Version(v), object);
            }
        }
    }
}

std::string TprTemplateFindForm::GetFoundObjectText(int index) const
{
    const TprTemplateFoundObject& item = found_.GetItem(index);
    QObject* owner = item.Owner;
    TprCustomReport* report = DesignerPanel()->GetReport();
    char text[512];
    if (owner == report)
        return "Report";
    if (auto* g = qobject_cast<TprGroup*>(owner))
        return "Group: " + g->Name();
    if (auto* v = qobject_cast<TprValue*>(owner))
        return "Aggregate variable: " + v->Name();
    if (auto* v = qobject_cast<TprVariable*>(owner))
        return "Variable: " + v->Name;
    if (auto* page = qobject_cast<TprCustomPage*>(owner)) {
        std::snprintf(text, sizeof text, "Page: \u2116 %d (%s)", report->IndexOfPage(page) + 1, page->Name().c_str());
        return text;
    }
    if (auto* band = qobject_cast<TprBand*>(owner))
        return "Band: " + band->GetCaption();
    if (auto* object = qobject_cast<TprObj*>(owner)) {
        std::string desc;
        object->GetDesc(desc);
        const int version = VersionIndex(object, roots_[static_cast<size_t>(index)]);
        return version >= 0 ? std::to_string(version + 1) + ": " + desc : desc;
    }
    return owner ? plat::RegisteredClassName(owner) : std::string();
}

std::string TprTemplateFindForm::GetFoundObjectGlyph(int index) const
{
    QObject* owner = found_.GetItem(index).Owner;
    if (qobject_cast<TprObj*>(owner))
        return plat::RegisteredClassName(owner);
    if (auto* band = qobject_cast<TprBand*>(owner))
        return prBandTypeName(band->BandType());
    if (qobject_cast<TprGroup*>(owner))
        return "GROUPS";
    if (qobject_cast<TprValue*>(owner))
        return "FUNC";
    if (qobject_cast<TprVariable*>(owner))
        return "VARIABLES";
    return {};
}

void TprTemplateFindForm::RefreshGrid()
{
    grid_->clearContents();
    grid_->setRowCount(std::max(1, found_.Count()));
    for (int i = 0; i < found_.Count(); ++i) {
        const TprTemplateFoundObject& item = found_.GetItem(i);
        auto* number = new QTableWidgetItem(QString::number(i + 1));
        number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid_->setItem(i, 0, number);
        auto* glyph = new QTableWidgetItem;
        QPixmap picture;
        const std::string glyphName = GetFoundObjectGlyph(i);
        if (!glyphName.empty() && prLoadResBitmap(picture, glyphName))
            glyph->setIcon(QIcon(picture));
        grid_->setItem(i, 1, glyph);
        grid_->setItem(i, 2, new QTableWidgetItem(QString::fromStdString(GetFoundObjectText(i))));
        grid_->setItem(i, 3, new QTableWidgetItem(QString::fromStdString(item.PropPath)));
        // Single-line cells: the lines of a text are shown side by side.
        grid_->setItem(i, 4, new QTableWidgetItem(QString::fromStdString(item.PropValue).replace("\r\n", " ")));
    }
}

void TprTemplateFindForm::UpdateInfo()
{
    TprCustomReport* report = DesignerPanel()->GetReport();
    for (int i = found_.Count() - 1; i >= 0; --i)
        if (!report || !IsOwnedByReport(found_.GetItem(i).Owner, report)) {
            found_.DeleteItem(i);
            roots_.erase(roots_.begin() + i);
        }
    RefreshGrid();
}

void TprTemplateFindForm::ActivateFirstControl()
{
    activateWindow();
    pages_->setCurrentIndex(0);
    findText_->setFocus(Qt::TabFocusReason);
    findText_->lineEdit()->selectAll();
}

bool TprTemplateFindForm::Search()
{
    grid_->setCurrentCell(0, 0);
    SearchTemplate(found_, findText_->currentText().toStdString(), caseSensitive_->isChecked(),
                   wholeWords_->isChecked(), &roots_);
    RefreshGrid();
    if (found_.Count() == 0) {
        prShowError("String not found in template");
        return false;
    }
    pages_->setCurrentIndex(1);
    return true;
}

void TprTemplateFindForm::FindClick()
{
    AddToHistory(findText_);
    Search();
}

bool TprTemplateFindForm::ReplaceFoundItem(int index, std::string& error)
{
    const TprTemplateFoundObject& item = found_.GetItem(index);
    QObject* root = roots_[static_cast<size_t>(index)];
    QObject* target = qobject_cast<TprObjRecVersion*>(root) ? root : item.Owner.data();
    if (!target)
        return true;
    try {
        prReplaceTextInProperty(target, item.PropPath, findText_->currentText().toStdString(),
                                replaceText_->currentText().toStdString(), wholeWords_->isChecked(),
                                caseSensitive_->isChecked());
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

void TprTemplateFindForm::ReplaceAllClick()
{
    AddToHistory(findText_);
    AddToHistory(replaceText_);
    if (!Search())
        return;
    const std::string findText = findText_->currentText().toStdString();
    const std::string replaceText = replaceText_->currentText().toStdString();
    std::string refused;
    int names = 0;
    bool cancelled = false;
    for (int i = 0; i < found_.Count(); ++i) {
        if (IsNameProperty(found_.GetItem(i))) {
            ++names;
            continue;
        }
        if (prompt_->isChecked()) {
            grid_->setCurrentCell(i, 0);
            const std::string question = "Replace text [" + findText + "]\r\nwith text [" + replaceText +
                                         "]?\r\n\r\nObject: [" + GetFoundObjectText(i) + "]\r\nProperty: [" +
                                         found_.GetItem(i).PropPath + "]";
            const int answer = prMessageBox(question, "Attention", 3 | 32);
            if (answer == 2) {
                cancelled = true;
                break;
            }
            if (answer != 6)
                continue;
        }
        // A property that refuses the new text is reported; the others are still replaced.
        std::string error;
        if (!ReplaceFoundItem(i, error))
            refused += GetFoundObjectText(i) + " (" + found_.GetItem(i).PropPath + "): " + error + "\n";
    }
    DesignerPanel()->UpdateDesigner();
    DesignerPanel()->NotifyTemplateChanged(true);
    if (!refused.empty())
        prShowError("Text not replaced in:\n" + refused);
    else if (names > 0 && !cancelled)
        prShowInfo(NamesLeftText(names, names == found_.Count()), "Attention");
}

void TprTemplateFindForm::GridClick()
{
    const int row = grid_->currentRow();
    if (row < 0 || row >= found_.Count())
        return;
    QObject* owner = found_.GetItem(row).Owner;
    TprCustomDesignerPanel* panel = DesignerPanel();
    if (auto* component = qobject_cast<TprDesignComponent*>(owner);
        component && (qobject_cast<TprObj*>(owner) || qobject_cast<TprBand*>(owner))) {
        panel->ShowComponent(component);
        panel->SelectOnly(component);
    } else if (auto* page = qobject_cast<TprCustomPage*>(owner)) {
        panel->SetActivePageIndex(panel->GetReport()->IndexOfPage(page));
    }
}

void TprTemplateFindForm::GridDblClick()
{
    const int row = grid_->currentRow();
    if (row < 0 || row >= found_.Count())
        return;
    QObject* owner = found_.GetItem(row).Owner;
    TprCustomDesignerPanel* panel = DesignerPanel();
    GridClick();
    if (qobject_cast<TprObj*>(owner) || qobject_cast<TprBand*>(owner)) {
        panel->SetPropsFormVisible(true);
    } else if (qobject_cast<TprCustomPage*>(owner)) {
        panel->EditPageParams(panel->ActivePageIndex());
    } else if (owner != panel->GetReport() && OnEditOwner) {
        OnEditOwner(owner);
    }
}

void TprTemplateFindForm::LoadFromIni(plat::TCustomIniFile& ini, const std::string& section)
{
    TprCustomTemplateFindForm::LoadFromIni(ini, section);
    for (int i = 0; i < 5; ++i)
        grid_->setColumnWidth(i, ini.ReadInteger(section, "Col" + std::to_string(i), kInitialWidths[i]));
    wholeWords_->setChecked(ini.ReadBool(section, "WholeWordsOnly", false));
    caseSensitive_->setChecked(ini.ReadBool(section, "CaseSensitive", false));
    prompt_->setChecked(ini.ReadBool(section, "PromptOnReplace", true));
    for (auto [combo, key] : {std::pair{findText_, std::string("FindText")}, std::pair{replaceText_, std::string("ReplaceText")}}) {
        combo->clear();
        const int count = ini.ReadInteger(section, key + "ItemsCount", 0);
        for (int n = 1; n <= count; ++n)
            combo->addItem(QString::fromStdString(ini.ReadString(section, key + "Item" + std::to_string(n), "")));
        combo->setCurrentText(QString());
    }
    UpdateButtons();
}

void TprTemplateFindForm::SaveToIni(plat::TCustomIniFile& ini, const std::string& section)
{
    TprCustomTemplateFindForm::SaveToIni(ini, section);
    for (int i = 0; i < 5; ++i)
        ini.WriteInteger(section, "Col" + std::to_string(i), grid_->columnWidth(i));
    ini.WriteBool(section, "WholeWordsOnly", wholeWords_->isChecked());
    ini.WriteBool(section, "CaseSensitive", caseSensitive_->isChecked());
    ini.WriteBool(section, "PromptOnReplace", prompt_->isChecked());
    for (auto [combo, key] : {std::pair{findText_, std::string("FindText")}, std::pair{replaceText_, std::string("ReplaceText")}}) {
        ini.WriteInteger(section, key + "ItemsCount", combo->count());
        for (int n = 1; n <= combo->count(); ++n)
            ini.WriteString(section, key + "Item" + std::to_string(n), combo->itemText(n - 1).toStdString());
    }
}

} // namespace auxreport
