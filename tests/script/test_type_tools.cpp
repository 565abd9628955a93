#include "script/fs_messages.h"
#include "script/fs_tools.h"

#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace script;

TEST(TypeTools, KindCompatibilityTable)
{
    // For every target, the sources it accepts (class and enumeration sources checked below).
    const std::vector<std::pair<TfsVarType, std::vector<TfsVarType>>> table = {
        {vkInteger, {vkInteger, vkFloat, vkVariant, vkEnum, vkInt64}},
        {vkBoolean, {vkBoolean, vkVariant}},
        {vkFloat, {vkInteger, vkFloat, vkVariant}},
        {vkChar, {vkChar, vkString, vkVariant}},
        {vkString, {vkChar, vkString, vkVariant}},
        {vkInt64, {vkChar, vkString, vkVariant}},
        {vkClass, {vkVariant}},
        {vkArray, {vkArray, vkVariant}},
        {vkVariant, {vkInteger, vkBoolean, vkFloat, vkChar, vkString, vkClass, vkArray, vkVariant,
                     vkEnum, vkConstructor, vkInt64}},
        {vkEnum, {vkInteger, vkVariant, vkInt64}},
        {vkConstructor, {}},
    };
    const auto never = [](const std::string&, const std::string&) { return false; };
    for (const auto& [target, accepted] : table)
        for (int s = vkInteger; s <= vkInt64; ++s) {
            const auto source = static_cast<TfsVarType>(s);
            const bool expected = std::find(accepted.begin(), accepted.end(), source) != accepted.end();
            EXPECT_EQ(fsKindsCompatible(target, "TA", source, "TB", never), expected)
                << "target " << target << " source " << s;
        }
}

TEST(TypeTools, ClassesAndEnumerationsByTypeName)
{
    std::string askedTarget, askedSource;
    const auto inherits = [&](const std::string& target, const std::string& source) {
        askedTarget = target;
        askedSource = source;
        return target == "TControl" && source == "TButton";
    };
    EXPECT_TRUE(fsKindsCompatible(vkClass, "TControl", vkClass, "TButton", inherits));
    EXPECT_FALSE(fsKindsCompatible(vkClass, "TButton", vkClass, "TControl", inherits));
    EXPECT_FALSE(fsKindsCompatible(vkClass, "TControl", vkClass, "TButton", nullptr));

    const std::string longName(40, 'N');
    fsKindsCompatible(vkClass, longName, vkClass, longName + "x", inherits);
    EXPECT_EQ(askedTarget, std::string(32, 'N'));
    EXPECT_EQ(askedSource, std::string(32, 'N'));

    EXPECT_TRUE(fsKindsCompatible(vkEnum, "TAlign", vkEnum, "talign", inherits));
    EXPECT_FALSE(fsKindsCompatible(vkEnum, "TAlign", vkEnum, "TAnchors", inherits));
    EXPECT_TRUE(fsKindsCompatible(vkEnum, longName + "a", vkEnum, longName + "b", inherits));
}

TEST(TypeTools, ParseLineColumn)
{
    const TfsPoint p = fsParseLineColumn("12:5");
    EXPECT_EQ(p.X, 5);
    EXPECT_EQ(p.Y, 12);
    const TfsPoint empty = fsParseLineColumn("");
    EXPECT_EQ(empty.X, 0);
    EXPECT_EQ(empty.Y, 0);
    EXPECT_THROW(fsParseLineColumn("12"), plat::EConvertError);
    EXPECT_THROW(fsParseLineColumn("a:1"), plat::EConvertError);
}

TEST(TypeTools, MessagesAreReplaceableByKey)
{
    ASSERT_EQ(fsMessages().size(), 17u);
    EXPECT_EQ(SLangNotFound, "Language '%s' not found");
    EXPECT_EQ(SIdUndeclared, "Undeclared identifier: ");
    EXPECT_EQ(SStringError, "Strings doesn't have properties or methods");
    EXPECT_EQ(SEventError, "Event handler must be a procedure");

    const std::string saved = SIncompatibleTypes;
    EXPECT_TRUE(fsSetMessage("SIncompatibleTypes", "Niezgodne typy"));
    EXPECT_EQ(SIncompatibleTypes, "Niezgodne typy");
    EXPECT_FALSE(fsSetMessage("SNoSuchKey", "x"));
    SIncompatibleTypes = saved;
}
