#include "auxreport/designer/band_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/band_kinds.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/generation/group.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "auxreport/designer/objects_props_form.h"
#include "auxreport/preview/designer_functions.h"

namespace auxreport {

namespace {

constexpr uint32_t Kinds(std::initializer_list<int> kinds)
{
    uint32_t bits = 0;
    for (int k : kinds)
        bits |= 1u << k;
    return bits;
}
constexpr uint32_t KindRange(int from, int to)
{
    uint32_t bits = 0;
    for (int k = from; k <= to; ++k)
        bits |= 1u << k;
    return bits;
}
constexpr uint32_t kAllKinds = KindRange(0, 17);
constexpr int kNoListItem = -1;

bool IsDetailKind(int kind)
{
    return kind == bthDetail || kind == btvDetail;
}

// A fixed list whose first item is "(none)" without an object.
QComboBox* NoneList(const char* name)
{
    auto* list = new QComboBox;
    list->setObjectName(name);
    list->addItem("(none)");
    return list;
}

void AddReference(QComboBox* list, const std::string& name, QObject* object)
{
    list->addItem(QString::fromStdString(name), QVariant::fromValue(object));
}

// Selects the item whose object is the common reference: none when the bands differ or the
// reference is not listed, "(none)" for an empty one.
void SelectByObject(QComboBox* list, const std::vector<QObject*>& bands, const std::string& path)
{
    QVariant value;
    if (!prGetObjectsCommonPropValue(bands, path, value)) {
        list->setCurrentIndex(kNoListItem);
        return;
    }
    QObject* object = value.value<QObject*>();
    list->setCurrentIndex(object ? list->findData(QVariant::fromValue(object)) : 0);
}

QString QName(const plat::TComponent* component)
{
    return QString::fromStdString(component->Name());
}

} // namespace

TprBandEditorForm::TprBandEditorForm(QWidget* parent, TprCustomDesignerPanel* panel) : TprPropsForm(parent, panel)
{
    QFormLayout* common = AddTab("Common");
    name_ = new QLineEdit;
    name_->setObjectName("EDName");
    common->addRow("Name:", name_);
    QComboBox* resize = AddList(common, "CBResizeMode", "Size:", "ResizeMode",
                                {"No change", "Size depends from max bottom in objects",
                                 "Size depends from max bottom in objects list",
                                 "Size depends from min bottom in objects list"});
    QCheckBox* useV = AddCheck(common, "CBUseVerticalBands", "Use vertical bands", "UseVerticalBands");
    QCheckBox* useH = AddCheck(common, "CBUseHorizontalBands", "Use horizontal bands", "UseHorizontalBands");
    QCheckBox* visible = AddCheck(common, "CBVisible", "Visible", "Visible");

    QFormLayout* data = AddTab("Data");
    data->addRow("Dataset:", dataSet_ = NoneList("EDDataSet"));
    data->addRow("Group:", group_ = NoneList("EDGroup"));
    data->addRow("Detail band:", detailBand_ = NoneList("EDDetailBand"));
    data->addRow("Parent:", parent_ = NoneList("EDParent"));
    data->addRow("Sub report:", subReport_ = NoneList("EDSubReport"));

    auto addMoveList = [this](const char* caption, const char* listName, const char* up, const char* down,
                              QListWidget*& list, QPushButton*& upButton, QPushButton*& downButton) {
        auto* page = new QWidget;
        auto* grid = new QGridLayout(page);
        list = new QListWidget;
        list->setObjectName(listName);
        upButton = prGlyphButton(new QPushButton, up, "MOVEUP", "Move up", "Move up");
        downButton = prGlyphButton(new QPushButton, down, "MOVEDOWN", "Move down", "Move down");
        grid->addWidget(list, 0, 0, 3, 1);
        grid->addWidget(upButton, 0, 1);
        grid->addWidget(downButton, 1, 1);
        PC()->addTab(page, caption);
        connect(list, &QListWidget::currentRowChanged, this, [this] { UpdateMoveButtons(); });
    };
    addMoveList("Groups", "LBGroups", "bGroupUp", "bGroupDown", groups_, groupUp_, groupDown_);
    addMoveList("Child bands", "LBChilds", "bChildUp", "bChildDown", childs_, childUp_, childDown_);
    connect(groupUp_, &QPushButton::clicked, this, [this] { MoveGroup(-1); });
    connect(groupDown_, &QPushButton::clicked, this, [this] { MoveGroup(1); });
    connect(childUp_, &QPushButton::clicked, this, [this] { MoveChild(-1); });
    connect(childDown_, &QPushButton::clicked, this, [this] { MoveChild(1); });

    QFormLayout* columns = AddTab("Columns");
    QComboBox* direction = AddList(columns, "EDColDirection", "Columns mode:", "ColDirection",
                                   {"prcdTopBottomLeftRight", "prcdLeftRightTopBottom"});
    // 0 (shown blank) stands for counts that differ: it is never written.
    colCount_ = new QSpinBox;
    colCount_->setObjectName("UDColCount");
    colCount_->setRange(0, 999);
    colCount_->setSpecialValueText(" ");
    columns->addRow("Columns count:", colCount_);

    QFormLayout* other = AddTab("Other");
    other->addRow("On page mast exists band:", printWithBand_ = NoneList("EDPrintWithBand"));
    QCheckBox* first = AddCheck(other, "CBPrintOnFirstPage", "Print on first page", "PrintOnFirstPage");
    QCheckBox* last = AddCheck(other, "CBPrintOnLastPage", "Print on last page", "PrintOnLastPage");
    QCheckBox* reprint = AddCheck(other, "CBReprintOnEachPage", "Reprint on each page", "ReprintOnEachPage");
    QCheckBox* split = AddCheck(other, "CBCanSplit", "Can split", "CanSplit");
    QCheckBox* link = AddCheck(other, "CBLinkToDetail", "Print with detail", "LinkToDetail");
    QCheckBox* newPage = AddCheck(other, "CBStartNewPage", "Start new page", "StartNewPage");
    QCheckBox* after = AddCheck(other, "CBPrintAfterLastBandOnPage", "Print after last band on page",
                                "PrintAfterLastBandOnPage");
    other->addRow("Print with child detail:", printWithChildDetail_ = NoneList("EDPrintWithChildDetail"));

    QFormLayout* conditions = AddTab("Conditions");
    QLineEdit* valid =
        AddEdit(conditions, "EDValid", "Process records of dataset while condition is true::", "Valid");
    QLineEdit* formula = AddEdit(conditions, "EDVisibleFormula", "Print band if condition is true:", "VisibleFormula");
    // -1 (shown blank) stands for minimums that differ.
    minDataRecords_ = new QSpinBox;
    minDataRecords_->setObjectName("edMinDataRecords");
    minDataRecords_->setRange(-1, 32767);
    minDataRecords_->setSpecialValueText(" ");
    conditions->addRow(
        "Band will be visible only if the group data has the specified number of records at least:",
        minDataRecords_);

    rules_ = {{resize, kAllKinds},
              {useV, KindRange(4, 8)},
              {useH, KindRange(13, 17)},
              {visible, kAllKinds},
              {dataSet_, Kinds({4, 13})},
              {group_, Kinds({7, 8, 16, 17})},
              {detailBand_, Kinds({5, 6, 14, 15})},
              {parent_, Kinds({4, 13})},
              {subReport_, Kinds({1}) | KindRange(4, 8)},
              {direction, KindRange(4, 8)},
              {colCount_, KindRange(4, 8)},
              {printWithBand_, Kinds({1, 10})},
              {first, Kinds({2, 3, 11, 12})},
              {last, Kinds({3, 12})},
              {reprint, Kinds({5, 7, 14, 16})},
              {split, kAllKinds & ~Kinds({0, 2, 3, 9, 11, 12})},
              {link, KindRange(5, 8) | KindRange(14, 17)},
              {newPage, Kinds({4, 7, 13, 16})},
              {after, Kinds({3, 12})},
              {printWithChildDetail_, Kinds({4, 13})},
              {valid, Kinds({4, 13})},
              {formula, kAllKinds},
              {minDataRecords_, Kinds({7, 8, 16, 17})}};
}

TprBand* TprBandEditorForm::GetEditedBand() const
{
    return DesignerPanel()->GetSelectedCount() ? dynamic_cast<TprBand*>(DesignerPanel()->GetSelectedObject(0))
                                               : nullptr;
}

std::vector<QObject*> TprBandEditorForm::Bands() const
{
    const auto& selected = DesignerPanel()->SelectedObjects();
    return std::vector<QObject*>(selected.begin(), selected.end());
}

void TprBandEditorForm::UpdateControlsEnabled(int kind, int count)
{
    auto enable = [](QWidget* control, bool on) {
        control->setEnabled(on);
        for (QFormLayout* form : control->parentWidget()->findChildren<QFormLayout*>())
            if (QWidget* label = form->labelForField(control))
                label->setEnabled(on);
    };
    for (const Rule& rule : rules_)
        enable(rule.Control, (rule.Kinds >> kind) & 1u);
    enable(name_, count == 1);
    const bool lists = count == 1 && IsDetailKind(kind);
    for (QWidget* w : {static_cast<QWidget*>(groups_), static_cast<QWidget*>(childs_)})
        w->setEnabled(lists);
}

void TprBandEditorForm::FillReferenceLists(TprBand* band, int kind, int count)
{
    TprCustomReport* report = band->Page() ? band->Page()->Report() : band->Report();
    groups_->clear();
    childs_->clear();
    for (QComboBox* list : {dataSet_, group_, detailBand_, parent_, printWithBand_, printWithChildDetail_, subReport_})
        while (list->count() > 1)
            list->removeItem(1);
    if (report) {
        for (const auto& [name, component] : report->GetAvailableDatasets())
            AddReference(dataSet_, name, component);
        for (const auto& [name, component] : report->GetAvailableReports())
            AddReference(subReport_, name, component);
    }
    const bool horizontal = prIsHorizontalBandType(static_cast<TprBandType>(kind));
    const TprBandType detailKind = horizontal ? bthDetail : btvDetail;
    if (count == 1 && IsDetailKind(kind)) {
        const TprDetailLists* lists = horizontal ? &static_cast<TprCustomHDetailBand*>(band)->Lists
                                                 : &static_cast<TprCustomVDetailBand*>(band)->Lists;
        for (TprGroup* g : lists->Groups)
            groups_->addItem(QName(g));
        groups_->setCurrentRow(groups_->count() ? 0 : -1);
        for (TprBand* child : lists->OfType(detailKind)) {
            childs_->addItem(QName(child));
            AddReference(printWithChildDetail_, child->Name(), child);
        }
        childs_->setCurrentRow(childs_->count() ? 0 : -1);
    }
    const TprBands empty;
    const TprBands& pageBands = band->Page() ? band->Page()->Bands() : empty;
    if (report && (kind == bthGroupHeader || kind == bthGroupFooter || kind == btvGroupHeader ||
                   kind == btvGroupFooter))
        for (TprGroup* g : report->Groups())
            if (g->DetailBand() && g->DetailBand()->BandType() == detailKind)
                AddReference(group_, g->Name(), g);
    const bool detailPart = kind == bthDetailHeader || kind == bthDetailFooter || kind == btvDetailHeader ||
                            kind == btvDetailFooter;
    for (TprBand* other : pageBands) {
        const int otherKind = other->BandType();
        if (detailPart && otherKind == detailKind)
            AddReference(detailBand_, other->Name(), other);
        if (IsDetailKind(kind) && other != band && otherKind == kind)
            AddReference(parent_, other->Name(), other);
        if ((kind == bthSummary || kind == btvSummary) && other != band &&
            prIsHorizontalBandType(other->BandType()) == horizontal)
            AddReference(printWithBand_, other->Name(), other);
    }
}

void TprBandEditorForm::LoadFromSelection()
{
    TprBand* band = GetEditedBand();
    if (!band)
        return;
    const int count = DesignerPanel()->GetSelectedCount();
    const int kind = band->BandType();
    UpdateControlsEnabled(kind, count);
    FillReferenceLists(band, kind, count);
    name_->setText(count == 1 ? QName(band) : QString());
    LoadCommonValues();
    UpdateMoveButtons();
}

void TprBandEditorForm::LoadCommonValues()
{
    const std::vector<QObject*> bands = Bands();
    LoadBound(bands);
    colCount_->setValue(prGetObjectsPropValueDef(bands, "ColCount", 0).toInt());
    minDataRecords_->setValue(prGetObjectsPropValueDef(bands, "MinDataRecords", -1).toInt());
    prSelectComboByObjectsProp(dataSet_, bands, "DataSetName");
    prSelectComboByObjectsProp(subReport_, bands, "SubReportName");
    SelectByObject(printWithBand_, bands, "PrintWithBand");
    SelectByObject(group_, bands, "Group");
    SelectByObject(detailBand_, bands, "DetailBand");
    SelectByObject(parent_, bands, "ParentDetail");
    SelectByObject(printWithChildDetail_, bands, "PrintWithChildDetail");
}

void TprBandEditorForm::Apply()
{
    TprBand* band = GetEditedBand();
    if (!band)
        return;
    // A bad name raises here: nothing else is written.
    if (name_->isEnabled() && name_->text().toStdString() != band->Name())
        band->SetName(name_->text().toStdString());
    const std::vector<QObject*> bands = Bands();
    ApplyBound(bands);
    prSetObjectsPropValue(bands, "ColCount", colCount_->value(), colCount_->value() <= 0);
    for (const auto& [list, path] : {std::pair{dataSet_, "DataSetName"}, std::pair{subReport_, "SubReportName"}})
        prSetObjectsPropValue(bands, path, QString::fromStdString(prGetComboSelectedText(list)),
                              list->currentIndex() < 0);
    for (const auto& [list, path] :
         {std::pair{group_, "Group"}, std::pair{printWithBand_, "PrintWithBand"},
          std::pair{detailBand_, "DetailBand"}, std::pair{parent_, "ParentDetail"},
          std::pair{printWithChildDetail_, "PrintWithChildDetail"}})
        prSetObjectsPropValue(bands, path, QVariant::fromValue(prGetComboSelectedObject(list)),
                              list->currentIndex() < 0);
    prSetObjectsPropValue(bands, "MinDataRecords", minDataRecords_->value(), minDataRecords_->value() < 0);
    DesignerPanel()->UpdateDesigner();
    TprPropsForm::Apply();
}

void TprBandEditorForm::UpdateMoveButtons()
{
    groupUp_->setEnabled(groups_->isEnabled() && groups_->currentRow() > 0);
    groupDown_->setEnabled(groups_->isEnabled() && groups_->currentRow() >= 0 &&
                           groups_->currentRow() < groups_->count() - 1);
    childUp_->setEnabled(childs_->isEnabled() && childs_->currentRow() > 0);
    childDown_->setEnabled(childs_->isEnabled() && childs_->currentRow() >= 0 &&
                           childs_->currentRow() < childs_->count() - 1);
}

void TprBandEditorForm::Reordered()
{
    UpdateMoveButtons();
    DesignerPanel()->UpdateDesigner();
    DesignerPanel()->NotifyTemplateChanged(true);
}

void TprBandEditorForm::MoveGroup(int delta)
{
    TprBand* band = GetEditedBand();
    const int row = groups_->currentRow();
    const int target = row + delta;
    if (!band || row < 0 || target < 0 || target >= groups_->count())
        return;
    TprDetailLists& lists = band->BandType() == bthDetail ? static_cast<TprCustomHDetailBand*>(band)->Lists
                                                          : static_cast<TprCustomVDetailBand*>(band)->Lists;
    std::swap(lists.Groups[static_cast<size_t>(row)], lists.Groups[static_cast<size_t>(target)]);
    groups_->insertItem(target, groups_->takeItem(row));
    groups_->setCurrentRow(target);
    Reordered();
}

void TprBandEditorForm::MoveChild(int delta)
{
    TprBand* band = GetEditedBand();
    const int row = childs_->currentRow();
    const int target = row + delta;
    if (!band || row < 0 || target < 0 || target >= childs_->count())
        return;
    TprDetailLists& lists = band->BandType() == bthDetail ? static_cast<TprCustomHDetailBand*>(band)->Lists
                                                          : static_cast<TprCustomVDetailBand*>(band)->Lists;
    const std::vector<TprBand*> children = lists.OfType(band->BandType());
    lists.Bands.Exchange(children[static_cast<size_t>(row)], children[static_cast<size_t>(target)]);
    childs_->insertItem(target, childs_->takeItem(row));
    childs_->setCurrentRow(target);
    Reordered();
}

void prRegisterBandEditor()
{
    prRegisterPropsForm("TprBandEditorForm", [](QWidget* parent, TprCustomDesignerPanel* panel) {
        return std::unique_ptr<TprPropsForm>(std::make_unique<TprBandEditorForm>(parent, panel));
    });
}

} // namespace auxreport
