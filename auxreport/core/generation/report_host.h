#pragma once
// The report as the expression language's host: system values, aggregate values, variables,
// components by path, record numbers and the report's unknown-name events. The report derives
// from it (the expression language tells a report by it).
#include "auxreport/core/expr/parser_host.h"

namespace auxreport {

class TprCustomReport;
class TprValues;

// The reference name of the version of the value of that name now being filled; false when
// the list has no such value.
bool prFindValueRef(const TprValues& values, const std::string& name, std::string& key);
// The result of the version a reference names, from the system values or the values (by the
// name before the last "_"); false when there is no such version.
bool prGetValueResult(const TprValues& systemValues, const TprValues& values, const std::string& key,
                      plat::Variant& result);

class TprReportHost : public IprParserHost {
public:
    explicit TprReportHost(TprCustomReport& report) : report_(report) {}

    bool FindSystemValue(const std::string& name, std::string& key) override;
    bool FindReportValue(const std::string& name, std::string& key) override;
    bool GetValueResult(const std::string& key, plat::Variant& result) override;
    int IndexOfVariable(const std::string& name) override;
    bool GetVariable(int index, TprVarValue& value, std::string& formula) override;
    plat::TComponent* FindComponentByPath(const std::string& path) override;
    std::vector<std::string> PropertyNames() override;
    void GetPropertyValue(const std::string& name, TprVarValue& value) override;
    int DatasetLineNo(plat::TComponent* dataset) override;
    bool OnUnknownVariable(const std::string& name, TprVarValue& value) override;
    bool OnUnknownFunction(const std::string& name, const TprVarValue* args, int count, TprVarValue& value) override;
    bool OnUnknownObjFunction(plat::TComponent* component, const std::string& name, const TprVarValue* args,
                              int count, TprVarValue& value) override;
    bool OnUnknownObjProp(plat::TComponent* component, const std::string& propName, const std::string& identName,
                          TprVarValue& value) override;

private:
    TprCustomReport& report_;
};

} // namespace auxreport
