#include "auxreport/designer/groups_editor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/band.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/generation/group.h"
#include "auxreport/core/util/messages.h"
#include "auxreport/designer/props_form.h"
#include "auxreport/designer/select_field_form.h"
#include "auxreport/preview/dialog_buttons.h"
#include "platform/component/component.h"
#include "platform/rtl/strings.h"

namespace auxreport {

namespace {

// The detail bands of every page of the report, page by page in band-list order.
std::vector<TprBand*> DetailBands(const TprCustomReport* report)
{
    std::vector<TprBand*> bands;
    for (int p = 0; p < report->GetPagesCount(); ++p)
        for (TprBand* band : report->GetPage(p)->Bands())
            if (band->BandType() == bthDetail || band->BandType() == btvDetail)
                bands.push_back(band);
    return bands;
}

bool GroupNameTaken(const TprCustomReport* report, const std::string& name)
{
    for (const TprGroup* g : report->Groups())
        if (plat::AnsiSameText(g->Name(), name))
            return true;
    return false;
}

} // namespace

// ---- TprGroupEditorForm ----

TprGroupEditorForm::TprGroupEditorForm(QWidget* parent) : TprForm(parent)
{
    setObjectName("TprGroupEditorForm");
    setWindowTitle("Group editor");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    name_ = prNamed(new QLineEdit, "EDName");
    form->addRow("Group name:", name_);
    auto* validRow = new QHBoxLayout;
    valid_ = prNamed(new QLineEdit, "EDValid");
    auto* field = prGlyphButton(new QToolButton, "SBDBFieldName", "OPEN", "...", "Select database field");
    validRow->addWidget(valid_);
    validRow->addWidget(field);
    form->addRow("Valid:", validRow);
    detailBand_ = prNamed(new QComboBox, "CBDetailBand");
    form->addRow("Detail band:", detailBand_);
    layout->addLayout(form);
    prAddOkCancelButtons(this, layout);
    QPushButton* ok = findChild<QPushButton*>("bOK");
    disconnect(ok, &QPushButton::clicked, nullptr, nullptr);
    connect(ok, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(field, &QToolButton::clicked, this, [this] { TprSelectFieldForm::SelectField(group_->Report(), valid_); });
    resize(360, 150);
}

bool TprGroupEditorForm::EditGroup(TprGroup* group)
{
    group_ = group;
    name_->setText(QString::fromStdString(group->Name()));
    valid_->setText(group->QValid());
    if (TprCustomReport* report = group->Report())
        for (TprBand* band : DetailBands(report))
            detailBand_->addItem(QString::fromStdString(band->Name()), QVariant::fromValue<QObject*>(band));
    detailBand_->setCurrentIndex(detailBand_->findData(QVariant::fromValue<QObject*>(group->DetailBand())));
    return ShowModal() == plat::mrOk;
}

void TprGroupEditorForm::OkClick()
{
    const char* error = name_->text().trimmed().isEmpty()    ? "Group name not defined"
                        : valid_->text().trimmed().isEmpty() ? "Group valid not defined"
                        : detailBand_->currentIndex() < 0    ? "Group detail band not defined"
                                                             : nullptr;
    if (error) {
        prShowError(error);
        return;
    }
    try {
        group_->SetName(name_->text().toStdString());
    } catch (const std::exception& e) {
        prShowError(e.what());
        return;
    }
    group_->SetQValid(valid_->text());
    group_->SetDetailBand(static_cast<TprBand*>(detailBand_->currentData().value<QObject*>()));
    if (TprCustomReport* report = group_->Report())
        report->NotifyTemplateChanged(nullptr, true);
    SetModalResult(plat::mrOk);
}

// ---- TprGroupsEditorForm ----

std::function<bool(TprGroup*)> TprGroupsEditorForm::GroupDialogHook;

TprGroupsEditorForm::TprGroupsEditorForm()
    : TprListEditorForm(20, {"Name", "Valid", "Detail band"},
                        {"Add group...", "Edit group...", "Delete group...", "Cut", "Copy", "Paste"})
{
    setObjectName("TprGroupsEditorForm");
}

void TprGroupsEditorForm::SetReport(TprCustomReport* report)
{
    report_ = report;
    setWindowTitle(QString::asprintf("Groups for report [%s]", report->Name().c_str()));
    RefreshGrid();
}

void TprGroupsEditorForm::EditGroups(TprCustomReport* report)
{
    SetReport(report);
    ShowModal();
}

int TprGroupsEditorForm::ItemCount() const
{
    return static_cast<int>(report_->Groups().size());
}

QStringList TprGroupsEditorForm::ItemCells(int index) const
{
    const TprGroup* g = report_->Groups()[static_cast<size_t>(index)];
    return {QString::fromStdString(g->Name()), g->QValid(),
            g->DetailBand() ? QString::fromStdString(g->DetailBand()->Name()) : QString("(none)")};
}

bool TprGroupsEditorForm::RunGroupDialog(TprGroup* group)
{
    if (GroupDialogHook)
        return GroupDialogHook(group);
    TprFormPtr<TprGroupEditorForm> dialog = prCreateForm<TprGroupEditorForm>(this);
    return dialog->EditGroup(group);
}

void TprGroupsEditorForm::AddItem()
{
    auto* group = new TprGroup(report_);
    group->SetName(prMakeUniqueComponentName(group));
    if (!RunGroupDialog(group)) {
        delete group;
        return;
    }
    RefreshGrid();
    SetCurrentItem(ItemCount() - 1);
}

void TprGroupsEditorForm::EditItem(int index)
{
    if (RunGroupDialog(report_->Groups()[static_cast<size_t>(index)]))
        RefreshGrid();
}

void TprGroupsEditorForm::DeleteItem(int index)
{
    delete report_->Groups()[static_cast<size_t>(index)];
}

std::vector<std::string> TprGroupsEditorForm::ItemFields(int index) const
{
    const TprGroup* g = report_->Groups()[static_cast<size_t>(index)];
    return {g->Name(), g->Valid, g->DetailBand() ? g->DetailBand()->Name() : std::string()};
}

void TprGroupsEditorForm::PasteItem(const std::vector<std::string>& fields)
{
    auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    auto* group = new TprGroup(report_);
    // A taken name gives the group a new one, as Add names it.
    group->SetName(!field(0).empty() && !GroupNameTaken(report_, field(0)) && plat::IsValidIdent(field(0))
                       ? field(0)
                       : prMakeUniqueComponentName(group));
    group->Valid = field(1);
    for (TprBand* band : DetailBands(report_))
        if (plat::AnsiSameText(band->Name(), field(2))) {
            group->SetDetailBand(band);
            break;
        }
}

} // namespace auxreport
