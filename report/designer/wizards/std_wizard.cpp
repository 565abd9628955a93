#include "report/designer/wizards/std_wizard.h"

#include <memory>

#include "report/core/model/pages/dialog_page.h"
#include "report/core/model/pages/dmp_page.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/registries.h"
#include "report/core/model/report.h"
#include "report/core/resources/frx_res.h"
#include "report/designer/wizards/std_wizard_form.h"
#include "report/designer/wizards/wizard_host.h"

namespace report {

namespace {

template <class Wizard>
TfrxWizardClass StdWizardClass(const char* name)
{
    return {name, [](plat::TComponent* owner) -> std::unique_ptr<TfrxCustomWizard> {
                return std::make_unique<Wizard>(owner);
            }};
}

bool RunStdWizardForm(TfrxCustomDesigner* designer, bool dotMatrix)
{
    if (!designer)
        return false;
    return frxReplaceDesignerReport(designer, [designer, dotMatrix] {
        TfrxStdWizardForm form(designer, dotMatrix);
        return form.Execute();
    });
}

bool MakeEmptyWizardReport(TfrxCustomDesigner* designer, bool dotMatrix)
{
    if (!designer)
        return false;
    return frxReplaceDesignerReport(designer, [designer, dotMatrix] {
        designer->ResetSelection();
        try {
            frxMakeWizardPages(*designer->Report(), dotMatrix);
        } catch (...) {
            designer->ReloadReport();
            throw;
        }
        designer->ReloadReport();
        return true;
    });
}

} // namespace

std::string TfrxStdWizard::GetDescription() { return frxGetResources().Get("wzStd"); }

bool TfrxStdWizard::Execute() { return RunStdWizardForm(Designer(), false); }

std::string TfrxDotMatrixWizard::GetDescription() { return frxGetResources().Get("wzDMP"); }

bool TfrxDotMatrixWizard::Execute() { return RunStdWizardForm(Designer(), true); }

std::string TfrxStdEmptyWizard::GetDescription() { return frxGetResources().Get("wzStdEmpty"); }

bool TfrxStdEmptyWizard::Execute() { return MakeEmptyWizardReport(Designer(), false); }

std::string TfrxDMPEmptyWizard::GetDescription() { return frxGetResources().Get("wzDMPEmpty"); }

bool TfrxDMPEmptyWizard::Execute() { return MakeEmptyWizardReport(Designer(), true); }

void frxRegisterStdWizards()
{
    TfrxWizardCollection& registry = frxGetWizardRegistry();
    registry.Register(StdWizardClass<TfrxStdWizard>("TfrxStdWizard"), 1);
    registry.Register(StdWizardClass<TfrxStdEmptyWizard>("TfrxStdEmptyWizard"), 0);
    registry.Register(StdWizardClass<TfrxDotMatrixWizard>("TfrxDotMatrixWizard"), 1);
    registry.Register(StdWizardClass<TfrxDMPEmptyWizard>("TfrxDMPEmptyWizard"), 0);
}

void frxUnregisterStdWizards()
{
    TfrxWizardCollection& registry = frxGetWizardRegistry();
    for (const char* name : {"TfrxStdWizard", "TfrxStdEmptyWizard", "TfrxDotMatrixWizard", "TfrxDMPEmptyWizard"})
        registry.Unregister(name);
}

bool frxReplaceDesignerReport(TfrxCustomDesigner* designer, const std::function<bool()>& replace)
{
    if (TfrxWizardHost* host = frxWizardHostOf(designer))
        return host->ReplaceReport(replace);
    return replace();
}

void frxMakeWizardPages(TfrxReport& report, bool dotMatrix)
{
    report.Clear();
    report.SetFileName({});
    report.SetDotMatrixReport(dotMatrix);
    auto* data = new TfrxDataPage(&report);
    data->SetName("Data");
    TfrxReportPage* page = dotMatrix ? new TfrxDMPPage(&report) : new TfrxReportPage(&report);
    page->SetName("Page1");
    page->ResetToPrinterDefaults();
}

} // namespace report
