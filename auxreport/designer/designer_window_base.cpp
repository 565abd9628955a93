#include "auxreport/designer/designer_window_base.h"

#include <QAction>

#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/model/registries.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "platform/component/classes.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

TprDesignerCommandHooks& prDesignerCommandHooks()
{
    static TprDesignerCommandHooks hooks;
    return hooks;
}

TprCustomDesignerForm::TprCustomDesignerForm(QWidget* parent) : TprDesigner(parent) {}

TprCustomDesignerForm::~TprCustomDesignerForm() = default;

QAction* TprCustomDesignerForm::Action(const std::string& name) const
{
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second.data();
}

QAction* TprCustomDesignerForm::AddNamedAction(QAction* action)
{
    actions_[action->objectName().toStdString()] = action;
    return action;
}

std::string TprCustomDesignerForm::GetFileName() const
{
    return GetDesignerPanel()->FileName();
}

void TprCustomDesignerForm::SetFileName(const std::string& value)
{
    GetDesignerPanel()->SetFileName(value);
}

std::string TprCustomDesignerForm::GetSelectionInfo() const
{
    const TprCustomDesignerPanel* panel = GetDesignerPanel();
    const int count = panel->GetSelectedCount();
    if (count == 0)
        return prLoadStr(-401);
    if (count == 1) {
        const TprDesignComponent* c = panel->GetSelectedObject(0);
        return plat::Format("%s : %s", {c->Name(), plat::RegisteredClassName(c)});
    }
    return prLoadStrFmt(-402, {count});
}

// ---- Commands ----

void TprCustomDesignerForm::NewTemplate()
{
    GetDesignerPanel()->NewTemplate();
}

bool TprCustomDesignerForm::OpenTemplate()
{
    return GetDesignerPanel()->OpenTemplate();
}

bool TprCustomDesignerForm::SaveTemplate()
{
    return GetDesignerPanel()->SaveTemplate();
}

bool TprCustomDesignerForm::SaveTemplateAs()
{
    return GetDesignerPanel()->SaveTemplateAs();
}

void TprCustomDesignerForm::PrintReport()
{
    GetDesignerPanel()->PrintReport();
}

void TprCustomDesignerForm::PreviewReport()
{
    GetDesignerPanel()->PreviewReport();
}

void TprCustomDesignerForm::EditGroups()
{
    if (prDesignerCommandHooks().EditGroups)
        prDesignerCommandHooks().EditGroups(GetDesignerPanel());
}

void TprCustomDesignerForm::EditValues()
{
    if (prDesignerCommandHooks().EditValues)
        prDesignerCommandHooks().EditValues(GetDesignerPanel());
}

void TprCustomDesignerForm::EditVariables()
{
    if (prDesignerCommandHooks().EditVariables)
        prDesignerCommandHooks().EditVariables(GetDesignerPanel());
}

void TprCustomDesignerForm::InsertBandMenuItemClick(QAction* item)
{
    GetDesignerPanel()->InsertBand(static_cast<TprBandType>(item->data().toInt()));
}

void TprCustomDesignerForm::InsertObjectButtonClick(QAction* button)
{
    button->setChecked(true);
    const int index = button->data().toInt();
    GetDesignerPanel()->InsertingObjClass =
        index < 0 ? std::string() : prObjRegInfos().at(static_cast<size_t>(index)).ClassName;
}

// ---- Panel events ----

void TprCustomDesignerForm::ConnectDesignerPanel()
{
    TprCustomDesignerPanel* p = GetDesignerPanel();
    p->OnInplaceEditObject = [this](TprCustomDesignerPanel*, TprObj*) { DoInplaceEditObject(); };
    p->OnSaveInplaceEditObject = [this](TprCustomDesignerPanel*) { DoSaveInplaceEditObject(); };
    p->OnEndInplaceEditObject = [this](TprCustomDesignerPanel*) { DoEndInplaceEditObject(); };
    p->OnObjectResized = [this](TprCustomDesignerPanel*, TprDesignComponent*) { DoObjectResized(); };
    p->OnObjectDrag = [this](TprCustomDesignerPanel*, TprDesignComponent*) { DoObjectDrag(); };
    p->OnSelectionChanged = [this](TprCustomDesignerPanel*, int) { SelectionChanged(); };
    p->OnFileNameChanged = [this](TprCustomDesignerPanel*) { FileNameChanged(); };
    // The report's template events, when it has them, stand in for the dialogs and the file.
    p->OnSaveTemplate = [this](TprCustomDesignerPanel* panel, std::unique_ptr<plat::TStream>& stream, bool& cancel,
                               bool& binary, bool saveAs) {
        TprCustomReport* report = Report();
        if (!report || !report->OnDesignerSaveTemplate)
            return;
        std::string fileName = panel->FileName();
        report->OnDesignerSaveTemplate(report, fileName, stream, cancel, binary, saveAs);
        panel->SetFileName(fileName);
    };
    p->OnOpenTemplate = [this](TprCustomDesignerPanel* panel, std::unique_ptr<plat::TStream>& stream, bool& cancel,
                               bool& binary) {
        TprCustomReport* report = Report();
        if (!report || !report->OnDesignerOpenTemplate)
            return;
        std::string fileName = panel->FileName();
        report->OnDesignerOpenTemplate(report, fileName, stream, cancel, binary);
        panel->SetFileName(fileName);
    };
    const TprDesignerCommandHooks& hooks = prDesignerCommandHooks();
    if (hooks.ShowPropsForm)
        p->OnShowPropsForm = hooks.ShowPropsForm;
    if (hooks.ToggleFindForm)
        p->OnShowFindForm = hooks.ToggleFindForm;
}

void TprCustomDesignerForm::DoInplaceEditObject()
{
    ClearShortCuts();
    UpdateToolbars();
}

void TprCustomDesignerForm::DoEndInplaceEditObject()
{
    RestoreShortCuts();
    UpdateToolbars();
}

void TprCustomDesignerForm::DoSaveInplaceEditObject()
{
    RestoreShortCuts();
    UpdateToolbars();
}

void TprCustomDesignerForm::DoObjectResized()
{
    UpdateStatusBar();
}

void TprCustomDesignerForm::DoObjectDrag()
{
    UpdateStatusBar();
}

void TprCustomDesignerForm::SelectionChanged()
{
    UpdateToolbars();
    UpdateStatusBar();
}

void TprCustomDesignerForm::FileNameChanged()
{
    SetCaption(prLoadStrFmt(-171, {GetDesignerPanel()->FileName()}));
}

void TprCustomDesignerForm::UpdateDesignerView()
{
    GetDesignerPanel()->UpdateDesigner();
    UpdateToolbars();
}

void TprCustomDesignerForm::DoAfterCreate()
{
    FileNameChanged();
    ConnectDesignerPanel();
    TprCustomDesignerPanel* panel = GetDesignerPanel();
    if (TprCustomReport* report = panel->GetReport(); report && report->GetPagesCount() == 0)
        panel->InsertPage(-1);
    TprDesigner::DoAfterCreate();
}

// ---- Settings ----

void TprCustomDesignerForm::LoadFromIni(plat::TCustomIniFile& ini, const std::string& section)
{
    GetDesignerPanel()->LoadFromIni(ini, section);
    TprDesigner::LoadFromIni(ini, section);
}

void TprCustomDesignerForm::SaveToIni(plat::TCustomIniFile& ini, const std::string& section)
{
    GetDesignerPanel()->SaveToIni(ini, section);
    TprDesigner::SaveToIni(ini, section);
}

} // namespace auxreport
