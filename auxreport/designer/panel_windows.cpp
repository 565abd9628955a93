// The designer panel's tool windows (objects properties, find) and the windows of the report's
// groups, aggregate values and variables.
#include "auxreport/core/generation/group.h"
#include "auxreport/core/generation/values.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "auxreport/designer/groups_editor.h"
#include "auxreport/designer/objects_props_form.h"
#include "auxreport/designer/template_find_form.h"
#include "auxreport/designer/values_editor.h"
#include "auxreport/designer/variables_editor.h"

namespace auxreport {

TprObjectsPropsForm* TprCustomDesignerPanel::ObjectsPropsForm()
{
    if (!propsForm_) {
        auto* form = new TprObjectsPropsForm(this);
        form->AfterCreate();
        form->SetOpacity(OpacityObjectsPropsForm());
        propsForm_ = form;
    }
    return static_cast<TprObjectsPropsForm*>(propsForm_.data());
}

TprTemplateFindForm* TprCustomDesignerPanel::FindForm()
{
    if (!findForm_) {
        auto* form = new TprTemplateFindForm(this);
        form->AfterCreate();
        form->SetOpacity(OpacityFindForm());
        findForm_ = form;
        form->OnEditOwner = [this](QObject* owner) {
            if (qobject_cast<TprGroup*>(owner))
                EditGroups();
            else if (qobject_cast<TprValue*>(owner))
                EditValues();
            else if (auto* variable = qobject_cast<TprVariable*>(owner))
                EditVariables(variable);
        };
    }
    return static_cast<TprTemplateFindForm*>(findForm_.data());
}

void TprCustomDesignerPanel::ShowToolForm(TprToolWindowForm* form, bool visible)
{
    if (!form)
        return;
    if (!visible) {
        form->hide();
        return;
    }
    form->UpdateInfo();
    form->show();
    form->raise();
    form->ActivateFirstControl();
}

void TprCustomDesignerPanel::SetPropsFormVisible(bool visible)
{
    ShowToolForm(visible ? ObjectsPropsForm() : propsForm_.data(), visible);
}

void TprCustomDesignerPanel::SetFindFormVisible(bool visible)
{
    ShowToolForm(visible ? FindForm() : findForm_.data(), visible);
}

bool TprCustomDesignerPanel::PropsFormVisible() const
{
    return propsForm_ && propsForm_->isVisible();
}

bool TprCustomDesignerPanel::FindFormVisible() const
{
    return findForm_ && findForm_->isVisible();
}

void TprCustomDesignerPanel::EditGroups()
{
    if (TprCustomReport* report = GetReport()) {
        TprFormPtr<TprGroupsEditorForm> form = prCreateForm<TprGroupsEditorForm>();
        form->EditGroups(report);
        UpdateDesigner();
    }
}

void TprCustomDesignerPanel::EditValues()
{
    if (TprCustomReport* report = GetReport()) {
        TprFormPtr<TprValuesEditorForm> form = prCreateForm<TprValuesEditorForm>();
        form->EditValues(report);
    }
}

void TprCustomDesignerPanel::EditVariables(TprVariable* variable)
{
    if (TprCustomReport* report = GetReport()) {
        TprFormPtr<TprVariablesEditorForm> form = prCreateForm<TprVariablesEditorForm>(this);
        form->EditVariables(report, variable);
    }
}

} // namespace auxreport
