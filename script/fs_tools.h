#pragma once
// Type tools shared by the compiler and the runtime: the value kinds of script values, their
// compatibility rules and the parsing of "line:column" position texts.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/sysutils.h"
#include "platform/rtl/variant.h"

namespace script {

// The type code of every script variable, expression and node.
enum TfsVarType {
    vkInteger = 0,
    vkBoolean = 1,
    vkFloat = 2,
    vkChar = 3,
    vkString = 4,
    vkClass = 5,
    vkArray = 6,
    vkVariant = 7,
    vkEnum = 8,
    vkConstructor = 9,
    vkInt64 = 10,
};

// Tells whether the script class named target is the host class of the class named source or
// one of its ancestors (the script's class table answers it).
using TfsClassInherits = std::function<bool(const std::string& target, const std::string& source)>;

// Whether a target of one kind accepts a value of another kind. Type names take part with at
// most their first 32 characters.
bool fsKindsCompatible(TfsVarType target, const std::string& targetTypeName, TfsVarType source,
                       const std::string& sourceTypeName, const TfsClassInherits& classInherits);

struct TfsPoint {
    int X = 0; // column
    int Y = 0; // line
};

// "12:5" gives X = 5, Y = 12; an empty text gives 0, 0. A text without valid numbers raises
// the integer-conversion error.
TfsPoint fsParseLineColumn(const std::string& position);

class TfsScript;
class TfsCustomVariable;
class TfsXMLItem;
class TfsClassType;

// The kind of the item of that name in the script and its parents; vkClass when none.
TfsVarType fsTypeKindOf(const std::string& typeName, const TfsScript* script);
// True when both names are script classes and the source's host class is the target's or
// descends from it.
bool fsClassInherits(const std::string& target, const std::string& source, const TfsScript* script);
// fsKindsCompatible with the script's class table.
bool fsKindsCompatible(TfsVarType target, const std::string& targetTypeName, TfsVarType source,
                       const std::string& sourceTypeName, const TfsScript* script);
// Whether a variable accepts the value of an expression: as fsKindsCompatible, except that a
// floating value never goes into an integer variable.
bool fsIsCompatible(const TfsCustomVariable* variable, const TfsCustomVariable* expression, const TfsScript* script);
// The display name of a kind ("Integer", "Extended", ...; the type name for classes and enums).
std::string fsKindName(TfsVarType kind, const std::string& typeName);

// The value of a number or string literal as the lexer returns it: 'text' is a string, an
// integer that fits 32 bits is an Integer, a larger one an Int64, anything else a float
// written with ".". Raises EConvertError for other texts.
plat::Variant fsTextToValue(const std::string& text);

// A host routine described by its declaration, e.g. "function Pos(substr, s: String): Integer"
// or "procedure DecodeDate(Date: TDateTime; var Year, Month, Day: Word)". The result owns its
// parameters (TfsParamItem children); the caller owns the result.
std::unique_ptr<TfsCustomVariable> fsParseMethodSyntax(const std::string& syntax, const TfsScript* script);

// The elements of a one-dimensional variant array as Format arguments (strings are passed
// whole); and one argument back as a value.
std::vector<plat::TVarRec> fsVariantToVarRecs(const plat::Variant& values);
plat::Variant fsVarRecToVariant(const plat::TVarRec& rec);

// The contents tree shown by the designer: Functions, Classes, Types, Variables, Constants.
void fsBuildContentsXML(const TfsScript* script, TfsXMLItem* item, bool functionsOnly = false);
// One child per member of every script class whose host class is cls or descends from it.
void fsBuildClassMembersXML(const TfsScript* script, const TfsClassType* cls, TfsXMLItem* item);

} // namespace script
