#include "script/fs_tools.h"

#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "script/fs_text.h"

namespace script {

namespace {

std::string TypeNameKey(const std::string& name) { return fsFromChars(fsToChars(name).substr(0, 32)); }

bool IsOneOf(TfsVarType kind, std::initializer_list<TfsVarType> kinds)
{
    for (TfsVarType k : kinds)
        if (k == kind)
            return true;
    return false;
}

} // namespace

bool fsKindsCompatible(TfsVarType target, const std::string& targetTypeName, TfsVarType source,
                       const std::string& sourceTypeName, const TfsClassInherits& classInherits)
{
    switch (target) {
    case vkInteger: return IsOneOf(source, {vkInteger, vkFloat, vkVariant, vkEnum, vkInt64});
    case vkBoolean: return IsOneOf(source, {vkBoolean, vkVariant});
    case vkFloat: return IsOneOf(source, {vkInteger, vkFloat, vkVariant});
    case vkChar:
    case vkString:
    case vkInt64: return IsOneOf(source, {vkChar, vkString, vkVariant});
    case vkClass:
        if (source == vkVariant)
            return true;
        return source == vkClass && classInherits &&
               classInherits(TypeNameKey(targetTypeName), TypeNameKey(sourceTypeName));
    case vkArray: return IsOneOf(source, {vkArray, vkVariant});
    case vkVariant: return true;
    case vkEnum:
        if (IsOneOf(source, {vkInteger, vkVariant, vkInt64}))
            return true;
        return source == vkEnum &&
               plat::AnsiSameText(TypeNameKey(targetTypeName), TypeNameKey(sourceTypeName));
    default: return false;
    }
}

TfsPoint fsParseLineColumn(const std::string& position)
{
    TfsPoint point;
    if (position.empty())
        return point;
    const size_t colon = position.find(':');
    point.Y = plat::StrToInt(position.substr(0, colon));
    point.X = plat::StrToInt(colon == std::string::npos ? std::string() : position.substr(colon + 1));
    return point;
}

} // namespace script
