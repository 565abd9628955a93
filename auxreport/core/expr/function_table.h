#pragma once
// The tables the expression language calls into: built-in functions by name, object functions
// by the class of a component named before a ".", and the property getters of three component
// classes (datasets of the platform, the report, program-written data sources).
#include <string>
#include <vector>

#include "auxreport/core/expr/var_value.h"

namespace plat {
class TComponent;
class TDataSet;
} // namespace plat

namespace auxreport {

class TprParser;

using TprFuncHandler = void (*)(TprParser& parser, const TprVarValue* args, int count, TprVarValue& result);
struct TprFuncInfo {
    const char* name;
    TprFuncHandler handler;
    int minArgs;
    int maxArgs; // -1: no limit
};

using TprObjFuncHandler = void (*)(TprParser& parser, plat::TComponent* object, const TprVarValue* args, int count,
                                   TprVarValue& result);
struct TprObjFuncInfo {
    bool (*belongs)(const plat::TComponent* object);
    const char* name;
    TprObjFuncHandler handler;
    int minArgs;
    int maxArgs;
};

struct TprPropClassInfo {
    bool (*belongs)(const plat::TComponent* object);
    // Reads the member; raises "Unknown property [%s] class [%s]" for a name it does not know.
    void (*getValue)(TprParser& parser, plat::TComponent* object, const std::string& name, TprVarValue& result);
    // The property names the designer offers.
    std::vector<std::string> (*names)();
};

// The built-in function of that name (case-insensitive), or nullptr.
const TprFuncInfo* prFindFunction(const std::string& name);
const std::vector<TprFuncInfo>& prFunctions();
// The first object-function row whose class the object belongs to and whose name matches.
const TprObjFuncInfo* prFindObjFunction(const plat::TComponent* object, const std::string& name);
// The object-function rows in table order.
const std::vector<TprObjFuncInfo>& prObjFunctions();
// The first property-class row whose class the object belongs to, -1 when none.
int prFindPropClass(const plat::TComponent* object);
const TprPropClassInfo& prPropClass(int row);

// A property read kept by a compiled expression between evaluations. For a data set it holds
// what the member names (a field, "RecordCount" or "RecNo") and the field's place in the data
// set, found on the first read and checked at each read against the fields as they are now;
// the field's value is read into storage kept here, so that a text is copied only into the
// result.
struct TprPropertyHandle {
    enum class TMember : uint8_t { Unbound, Field, RecordCount, RecNo, Other };
    const plat::TComponent* object = nullptr;
    int row = -1;
    TMember member = TMember::Unbound;
    plat::TDataSet* dataSet = nullptr;
    int fieldIndex = -1;
    plat::Variant fieldValue;
};
// Reads the member of the object as prPropClass(row).getValue does, through the handle.
void prReadProperty(TprParser& parser, int row, plat::TComponent* object, const std::string& member,
                    TprPropertyHandle& handle, TprVarValue& result);
// When the member is a data set's text field holding a text, appends that text to out straight
// from the field and returns true; otherwise appends nothing and returns false (the member is
// then read through prReadProperty, which also raises its errors).
bool prAppendFieldText(int row, plat::TComponent* object, const std::string& member, TprPropertyHandle& handle,
                       std::string& out);

// The class name of a component as messages show it (without a C++ namespace).
std::string prClassNameOf(const plat::TComponent* object);

} // namespace auxreport
