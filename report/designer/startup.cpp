#include "report/designer/startup.h"

#include "platform/component/classes.h"
#include "report/core/resources/frx_res.h"
#include "report/core/startup.h"
#include "report/designer/code/code_utils.h"
#include "report/designer/designer.h"
#include "report/designer/inspector/component_editors.h"
#include "report/designer/inspector/registrations.h"
#include "report/designer/inspector/report_editors.h"
#include "report/designer/inspector/standard_editors.h"
#include "report/designer/resources/designer_images.h"
#include "report/designer/resources/designer_text_table.h"
#include "report/designer/resources/object_images.h"
#include "report/designer/window/designer_form.h"
#include "report/designer/wizards/std_wizard.h"
#include "report/designer/wizards/wizard_images.h"

namespace report {

void frxStartUpDesigner()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    frxStartUp();
    frxGetResources().LoadFromXMLString(kDesignerTextTable);
    frxAddDesignerButtonImages(frxGetResources());
    frxAddWizardImages(frxGetResources());
    frxAddObjectButtonImages(frxGetResources());
    frxRegisterStandardPropertyEditors();
    frxRegisterDesignerObjects();
    frxRegisterComponentEditors();
    frxRegisterReportPropertyEditors();
    frxRegisterHiddenProperties();
    frxRegisterScriptTemplates();
    plat::RegisterClass<TfrxDesigner>("TfrxDesigner");
    frxRegisterStdWizards();
    frxInstallDesignerForm();
}

} // namespace report
