#include "report/core/script/report_scripting.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/dialog_page.h"
#include "script/fs_classes.h"
#include "report/core/model/report.h"
#include "report/core/resources/frx_res.h"
#include "report/core/script/class_rtti.h"
#include "script/fs_run_guard.h"

namespace report {

namespace {

// A report object's expression, evaluated by its report; a text object's current value is the
// script's "Value" meanwhile (its highlight condition reads it).
// The report an object belongs to: the root of its tree, found without asking every node on
// the way whether it is a report (this runs for every expression a report evaluates).
TfrxReport* ReportOf(TfrxComponent& object)
{
    TfrxComponent* root = &object;
    while (root->Parent())
        root = root->Parent();
    if (auto* report = qobject_cast<TfrxReport*>(root))
        return report;
    return object.GetReport();
}

plat::Variant EvaluateWithReport(TfrxComponent& object, const std::string& expression)
{
    TfrxReport* report = ReportOf(object);
    if (!report)
        throw plat::Exception(object.Name() + ": no report to evaluate " + expression);
    if (auto* memo = qobject_cast<TfrxCustomMemoView*>(&object)) {
        report->SetScriptValue(memo->Value);
        if (TfrxExpressionSlot* slot = memo->ExpressionSlot())
            return report->Calc(expression, *slot);
    }
    return report->Calc(expression);
}

// A dialog page's event: its script procedure with the page first, then the event's values,
// which come back changed.
void CallDialogEvent(TfrxDialogPage& page, const std::string& event, std::vector<plat::Variant>& params)
{
    TfrxReport* report = page.GetReport();
    if (!report)
        return;
    std::vector<plat::Variant> values{script::fsObjectToVariant(&page)};
    values.insert(values.end(), params.begin(), params.end());
    plat::Variant array = plat::VarArrayOf(values);
    report->CallScriptEventWithParams(event, array, true);
    for (size_t i = 0; i < params.size(); ++i)
        params[i] = array.GetElement({static_cast<int>(i + 1)});
}

// An error of a script's handler of a form's or control's event, told as the report's other
// script errors are.
std::string HandlerErrorText(const std::string& place, const std::string& message)
{
    return plat::Format(frxGetResources().Get("clScrError"), {place, message});
}

} // namespace

void frxStartReportScripting()
{
    frxExpressionEvaluator() = EvaluateWithReport;
    TfrxDialogPage::ScriptHook() = CallDialogEvent;
    script::fsSetHandlerErrorText(HandlerErrorText);
    frxRegisterClassRTTI();
}

void frxStopReportScripting()
{
    frxUnregisterClassRTTI();
    script::fsSetHandlerErrorText(nullptr);
    frxExpressionEvaluator() = nullptr;
    TfrxDialogPage::ScriptHook() = nullptr;
}

} // namespace report
