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
        propsForm_ = new TprObjectsPropsForm(this);
        propsForm_->AfterCreate();
        propsForm_->SetOpacity(OpacityObjectsPropsForm());
    }
    return propsForm_;
}

TprTemplateFindForm* TprCustomDesignerPanel::FindForm()
{
    if (!findForm_) {
        findForm_ = new TprTemplateFindForm(this);
        findForm_->AfterCreate();
        findForm_->SetOpacity(OpacityFindForm());
        findForm_->OnEditOwner = [this](QObject* owner) {
            if (qobject_cast<TprGroup*>(owner))
                EditGroups();
            else if (qobject_cast<TprValue*>(owner))
                EditValues();
            else if (auto* variable = qobject_cast<TprVariable*>(owner))
                EditVariables(variable);
        };
    }
    return findForm_;
}

void TprCustomDesignerPanel::SetPropsFormVisible(bool visible)
{
    TprObjectsPropsForm* form = ObjectsPropsForm();
    if (visible) {
        form->UpdateInfo();
        form->show();
        form->raise();
        form->ActivateFirstControl();
    } else {
        form->hide();
    }
}

void TprCustomDesignerPanel::SetFindFormVisible(bool visible)
{
    TprTemplateFindForm* form = FindForm();
    if (visible) {
        form->UpdateInfo();
        form->show();
        form->raise();
    } else {
        form->hide();
    }
}

void TprCustomDesignerPanel::UpdateToolWindows()
{
    if (propsForm_ && propsForm_->isVisible())
        propsForm_->UpdateInfo();
    if (findForm_ && findForm_->isVisible())
        findForm_->UpdateInfo();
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
