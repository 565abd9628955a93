#pragma once
// What an expression parser asks of its report: system and aggregate values by name and their
// current results by key, report variables, components by dotted path, the report's own
// property names ("StartDateTime"), record numbers of data walks and the four unknown-name
// events. The report component implements it; a parser without a host resolves nothing.
#include <string>
#include <vector>

#include "auxreport/core/expr/var_value.h"
#include "platform/rtl/variant.h"

namespace plat {
class TComponent;
}

namespace auxreport {

class IprParserHost {
public:
    virtual ~IprParserHost() = default;

    // A system value ("Page", "PagesCount") or an aggregate value of that name: true with the key
    // that the value gives for its current calculation.
    virtual bool FindSystemValue(const std::string& name, std::string& key) = 0;
    virtual bool FindReportValue(const std::string& name, std::string& key) = 0;
    // The current result of the value entry under key; false when there is none.
    virtual bool GetValueResult(const std::string& key, plat::Variant& result) = 0;

    // The index of a report variable, -1 when there is none.
    virtual int IndexOfVariable(const std::string& name) = 0;
    // A variable's value; returns true, with formula set, when it holds a formula instead.
    virtual bool GetVariable(int index, TprVarValue& value, std::string& formula) = 0;

    // The component named by a dotted path (names joined by "."), or nullptr.
    virtual plat::TComponent* FindComponentByPath(const std::string& path) = 0;

    // The names of report properties usable as plain identifiers, and their values.
    virtual std::vector<std::string> PropertyNames() = 0;
    virtual void GetPropertyValue(const std::string& name, TprVarValue& value) = 0;
    // The record number the report keeps for a dataset during generation, -1 when none.
    virtual int DatasetLineNo(plat::TComponent* dataset) = 0;

    // The unknown-name events; each returns whether a handler supplied value.
    virtual bool OnUnknownVariable(const std::string& name, TprVarValue& value) = 0;
    virtual bool OnUnknownFunction(const std::string& name, const TprVarValue* args, int count,
                                   TprVarValue& value) = 0;
    virtual bool OnUnknownObjFunction(plat::TComponent* component, const std::string& name,
                                      const TprVarValue* args, int count, TprVarValue& value) = 0;
    virtual bool OnUnknownObjProp(plat::TComponent* component, const std::string& propName,
                                  const std::string& identName, TprVarValue& value) = 0;
};

// A group of a report as the expression language sees it (its "LineNo" and "GroupValue").
class IprExprGroup {
public:
    virtual ~IprExprGroup() = default;
    virtual int GroupLineNo() = 0;
    virtual plat::Variant GetGroupValue() = 0;
};

} // namespace auxreport
