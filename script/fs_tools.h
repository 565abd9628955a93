#pragma once
// Type tools shared by the compiler and the runtime: the value kinds of script values, their
// compatibility rules and the parsing of "line:column" position texts.
#include <functional>
#include <string>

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

} // namespace script
