#pragma once
// Test helpers: the register's number and date formats for the duration of a test, and a
// stand-in for the report side of the expression parser.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "auxreport/core/expr/parser.h"
#include "platform/component/component.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace auxtest {

// Decimal ",", thousands " ", dates "dd-MM-yyyy" with "-", times "HH:mm:ss".
inline void ApplyRegisterFormats()
{
    plat::ApplyForcedFormatSettings();
}

class RegisterFormatsTest : public ::testing::Test {
protected:
    void SetUp() override { ApplyRegisterFormats(); }
    void TearDown() override { plat::ResetFormatSettings(); }
};

// The report side of the parser: aggregate and system values with a current result, variables
// (constants or formulas), components by name, "StartDateTime" and the unknown-name events.
class StubHost : public auxreport::IprParserHost {
public:
    struct Variable {
        std::string name;
        auxreport::TprVarValue value;
        std::string formula; // a formula variable when not empty
    };

    std::map<std::string, plat::Variant> reportValues; // name -> current result (key = name + "#1")
    std::map<std::string, plat::Variant> systemValues;
    std::vector<Variable> variables;
    std::map<std::string, plat::TComponent*> components;
    std::map<const plat::TComponent*, int> lineNumbers;
    plat::TDateTime startDateTime = 0;
    bool answerUnknown = false; // the events supply a value when set
    std::vector<std::string> eventLog;

    bool FindSystemValue(const std::string& name, std::string& key) override { return Find(systemValues, name, key); }
    bool FindReportValue(const std::string& name, std::string& key) override { return Find(reportValues, name, key); }
    bool GetValueResult(const std::string& key, plat::Variant& result) override
    {
        const std::string name = key.substr(0, key.find('#'));
        for (auto* m : {&reportValues, &systemValues})
            if (auto it = m->find(name); it != m->end()) {
                result = it->second;
                return true;
            }
        return false;
    }
    int IndexOfVariable(const std::string& name) override
    {
        for (size_t i = 0; i < variables.size(); ++i)
            if (plat::SameText(variables[i].name, name))
                return static_cast<int>(i);
        return -1;
    }
    bool GetVariable(int index, auxreport::TprVarValue& value, std::string& formula) override
    {
        const Variable& v = variables[static_cast<size_t>(index)];
        value = v.value;
        formula = v.formula;
        return !v.formula.empty();
    }
    plat::TComponent* FindComponentByPath(const std::string& path) override
    {
        auto it = components.find(path);
        return it == components.end() ? nullptr : it->second;
    }
    std::vector<std::string> PropertyNames() override { return {"StartDateTime"}; }
    void GetPropertyValue(const std::string&, auxreport::TprVarValue& value) override
    {
        auxreport::prVarValueSetDateTime(value, startDateTime);
    }
    int DatasetLineNo(plat::TComponent* dataset) override
    {
        auto it = lineNumbers.find(dataset);
        return it == lineNumbers.end() ? -1 : it->second;
    }
    bool OnUnknownVariable(const std::string& name, auxreport::TprVarValue& value) override
    {
        eventLog.push_back("variable " + name);
        if (answerUnknown)
            auxreport::prVarValueSetString(value, "var:" + name);
        return answerUnknown;
    }
    bool OnUnknownFunction(const std::string& name, const auxreport::TprVarValue*, int count,
                           auxreport::TprVarValue& value) override
    {
        eventLog.push_back("function " + name + "/" + std::to_string(count));
        if (answerUnknown)
            auxreport::prVarValueSetInteger(value, count);
        return answerUnknown;
    }
    bool OnUnknownObjFunction(plat::TComponent*, const std::string& name, const auxreport::TprVarValue*, int count,
                              auxreport::TprVarValue& value) override
    {
        eventLog.push_back("objfunction " + name + "/" + std::to_string(count));
        if (answerUnknown)
            auxreport::prVarValueSetInteger(value, count);
        return answerUnknown;
    }
    bool OnUnknownObjProp(plat::TComponent*, const std::string& propName, const std::string& identName,
                          auxreport::TprVarValue& value) override
    {
        eventLog.push_back("objprop " + propName + " " + identName);
        if (answerUnknown)
            auxreport::prVarValueSetString(value, propName);
        return answerUnknown;
    }

private:
    static bool Find(const std::map<std::string, plat::Variant>& m, const std::string& name, std::string& key)
    {
        for (const auto& [n, v] : m)
            if (plat::SameText(n, name)) {
                key = n + "#1";
                return true;
            }
        return false;
    }
};

// The value of a one-pass expression, or the message it fails with.
inline auxreport::TprVarValue Calc(auxreport::TprParser& p, const std::string& text)
{
    auxreport::TprVarValue v;
    p.CalcOnePass(text, v);
    return v;
}

inline std::string ErrorOf(auxreport::TprParser& p, const std::string& text)
{
    try {
        Calc(p, text);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

// A value as "Kind:text" for compact expectations.
inline std::string Show(const auxreport::TprVarValue& v)
{
    using namespace auxreport;
    switch (v.vType) {
    case prvvtBoolean: return std::string("Boolean:") + (v.vBoolean ? "true" : "false");
    case prvvtInteger: return "Integer:" + std::to_string(v.vInteger);
    case prvvtDateTime: return "DateTime:" + plat::FormatDateTime("dd-MM-yyyy hh:nn:ss", v.vDouble);
    case prvvtString: return "String:" + v.vString;
    case prvvtDouble: return "Double:" + plat::FloatToStr(v.vDouble);
    case prvvtObject: return "Object";
    case prvvtNull: return "Null";
    default: return "NotCalced";
    }
}

} // namespace auxtest
