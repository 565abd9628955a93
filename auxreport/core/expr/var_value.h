#pragma once
// The generator's own tagged value: what every expression (memo templates, version, group,
// aggregate and variable formulas) computes, with its conversions, the rules by which the
// expression operators combine values, and display formatting.
//
// Text is UTF-8: lengths, widths and alignment count characters (code points).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/sysutils.h"
#include "platform/rtl/variant.h"

namespace plat {
class TComponent;
class TField;
} // namespace plat

namespace auxreport {

enum TprVarValueType : uint8_t {
    prvvtBoolean,
    prvvtInteger,
    prvvtDateTime,
    prvvtString,
    prvvtDouble,
    prvvtObject,
    prvvtNull,
    prvvtNotCalced, // supplied by a later generation pass; never a finished result
};

struct TprVarValue {
    TprVarValueType vType = prvvtNull;
    std::string vString; // meaningful for prvvtString only
    union {
        bool vBoolean;
        int32_t vInteger;
        double vDouble; // also the date-time
        plat::TComponent* vObject;
    };
    TprVarValue() : vDouble(0) {}
};

using TprVarsArray = std::vector<TprVarValue>;

// Setters.
void prVarValueSetNull(TprVarValue& v);
void prVarValueSetBoolean(TprVarValue& v, bool value);
void prVarValueSetInteger(TprVarValue& v, int32_t value);
void prVarValueSetDateTime(TprVarValue& v, plat::TDateTime value);
void prVarValueSetDouble(TprVarValue& v, double value);
void prVarValueSetString(TprVarValue& v, std::string value);
void prVarValueSetObject(TprVarValue& v, plat::TComponent* value);
inline bool prVarValueIsNull(const TprVarValue& v) { return v.vType == prvvtNull; }
inline void prVarValueCopy(const TprVarValue& from, TprVarValue& to) { to = from; }

// Value builders (tests and callers that want an expression value in one step).
TprVarValue prVarOfInteger(int32_t value);
TprVarValue prVarOfDouble(double value);
TprVarValue prVarOfString(std::string value);
TprVarValue prVarOfBoolean(bool value);
TprVarValue prVarOfDateTime(plat::TDateTime value);
TprVarValue prVarOfNull();

// Conversions. A kind that a conversion does not accept, or a text it cannot read, raises
// "Error while calculate expression:" followed by the cause.
std::string prVarValueToString(const TprVarValue& v);
bool prVarValueToBoolean(const TprVarValue& v);
int32_t prVarValueToInteger(const TprVarValue& v);
double prVarValueToDouble(const TprVarValue& v);
plat::TDateTime prVarValueToDateTime(const TprVarValue& v);
plat::TComponent* prVarValueToObject(const TprVarValue& v);
plat::Variant prVarValueToVariant(const TprVarValue& v);
// Raises "Invalid value type" (unwrapped) for a variant type it does not take.
void prVarValueFromVariant(const plat::Variant& variant, TprVarValue& v);
// A field's current value; raises "VarFromField : unknown field type" for other field types.
void prVarValueFromField(const plat::TField& field, TprVarValue& v);
// Whether a field's values become texts (a Null value stays Null).
bool prFieldIsText(const plat::TField& field);
// The same from the field's value already read (field.Value()).
void prVarValueFromFieldValue(const plat::TField& field, const plat::Variant& value, TprVarValue& v);

bool prStrToBool(const std::string& s); // "StrToBool: invalid string [%s]"
std::string prBoolToStr(bool value);
// The text with every "." and "," taken as the locale's decimal separator.
bool prStrToFloatAnySep(const std::string& s, double& value);

// Fit a text into a width of characters.
std::string prAlignLeft(const std::string& s, int width);
std::string prAlignRight(const std::string& s, int width);
std::string prAlignCenter(const std::string& s, int width);

// The display text of a value under a display format; see var_value.cpp for the codes "\ds",
// "\ts" and "\lmn". The process-wide settings are never changed.
std::string prFormatVarValue(const std::string& format, const TprVarValue& value);

// The operators of the expression language: each combines operands into result by the rules
// of the kinds (errors: "Invalid operands types", "Incompatible operands types").
enum class TprOperation : uint8_t { Add, Sub, Mul, Div, Pow, Eq, Ne, Lt, Gt, Le, Ge, And, Or, Not, Neg, Plus };
void prBinaryOperation(TprOperation op, const TprVarValue& left, const TprVarValue& right, TprVarValue& result);
void prUnaryOperation(TprOperation op, const TprVarValue& operand, TprVarValue& result);
// The "<" and ">" rules used by Min and Max; True when left compares so with right.
bool prVarValueLess(const TprVarValue& left, const TprVarValue& right);
bool prVarValueGreater(const TprVarValue& left, const TprVarValue& right);

} // namespace auxreport
