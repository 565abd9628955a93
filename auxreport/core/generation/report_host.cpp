#include "auxreport/core/generation/report_host.h"

#include "auxreport/core/generation/custom_report.h"
#include "platform/rtl/strings.h"

namespace auxreport {

bool prFindValueRef(const TprValues& values, const std::string& name, std::string& key)
{
    const int i = values.IndexByName(name);
    if (i < 0)
        return false;
    key = values.GetItem(i)->GetVersionRefName();
    return true;
}

bool prGetValueResult(const TprValues& systemValues, const TprValues& values, const std::string& key,
                      plat::Variant& result)
{
    const size_t underscore = key.rfind('_');
    const std::string name = underscore == std::string::npos ? key : key.substr(0, underscore);
    const TprValues& list = systemValues.IndexByName(name) >= 0 ? systemValues : values;
    TprValueVersion* version = list.FindVersionByRef(key);
    if (!version)
        return false;
    result = version->Result.IsEmpty() ? plat::Null() : version->Result;
    return true;
}

bool TprReportHost::FindSystemValue(const std::string& name, std::string& key)
{
    return prFindValueRef(*report_.SystemValues(), name, key);
}

bool TprReportHost::FindReportValue(const std::string& name, std::string& key)
{
    return prFindValueRef(*report_.Values(), name, key);
}

bool TprReportHost::GetValueResult(const std::string& key, plat::Variant& result)
{
    return prGetValueResult(*report_.SystemValues(), *report_.Values(), key, result);
}

int TprReportHost::IndexOfVariable(const std::string& name)
{
    return report_.Variables()->IndexByName(name);
}

bool TprReportHost::GetVariable(int index, TprVarValue& value, std::string& formula)
{
    TprVariable* v = report_.Variables()->Items(index);
    if (v->IsFormula) {
        formula = v->GetFormula();
        return true;
    }
    value = v->Value;
    return false;
}

plat::TComponent* TprReportHost::FindComponentByPath(const std::string& path)
{
    if (path.empty())
        return nullptr;
    const size_t dot = path.find('.');
    const std::string first = path.substr(0, dot);
    plat::TComponent* found = nullptr;
    if (plat::AnsiSameText(first, report_.Name()) && !report_.Name().empty())
        found = &report_;
    if (!found)
        found = report_.FindComponent(first);
    if (!found)
        for (const auto& [name, component] : report_.GetAvailableComponents())
            if (plat::AnsiSameText(name, dot == std::string::npos ? path : first)) {
                found = component;
                break;
            }
    if (!found && report_.Owner())
        found = report_.Owner()->FindComponent(first);
    // Further names walk the components of the one found.
    for (size_t at = dot; found && at != std::string::npos;) {
        const size_t next = path.find('.', at + 1);
        found = found->FindComponent(path.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
        at = next;
    }
    return found;
}

std::vector<std::string> TprReportHost::PropertyNames()
{
    return {"StartDateTime"};
}

void TprReportHost::GetPropertyValue(const std::string& name, TprVarValue& value)
{
    if (plat::AnsiSameText(name, "StartDateTime"))
        prVarValueSetDateTime(value, report_.StartDateTime);
    else
        prVarValueSetNull(value);
}

int TprReportHost::DatasetLineNo(plat::TComponent* dataset)
{
    return report_.GetRecNoOfDataset(dataset);
}

bool TprReportHost::OnUnknownVariable(const std::string& name, TprVarValue& value)
{
    bool processed = false;
    if (report_.OnUnknownVariable)
        report_.OnUnknownVariable(&report_, name, value, processed);
    return processed;
}

bool TprReportHost::OnUnknownFunction(const std::string& name, const TprVarValue* args, int count, TprVarValue& value)
{
    bool processed = false;
    if (report_.OnUnknownFunction)
        report_.OnUnknownFunction(&report_, name, args, count, value, processed);
    return processed;
}

bool TprReportHost::OnUnknownObjFunction(plat::TComponent* component, const std::string& name,
                                         const TprVarValue* args, int count, TprVarValue& value)
{
    bool processed = false;
    if (report_.OnUnknownObjFunction)
        report_.OnUnknownObjFunction(&report_, component, name, args, count, value, processed);
    return processed;
}

bool TprReportHost::OnUnknownObjProp(plat::TComponent* component, const std::string& propName,
                                     const std::string& identName, TprVarValue& value)
{
    bool processed = false;
    if (report_.OnUnknownObjProp)
        report_.OnUnknownObjProp(&report_, component, propName, identName, value, processed);
    return processed;
}

} // namespace auxreport
