// A script whose code runs is not cleared under it: clearing it, removing the items an owner added,
// clearing its statements or compiling into its running main block, from a host call the script
// makes (as a report's handler that shows the report again makes), is refused with an error the
// script meets on that statement; the script runs as before afterwards. The same holds for a script
// whose child's code runs (the expressions of a report). What the script's constructors made and
// left to no one goes when the script is next cleared.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/rtl/exceptions.h"
#include "script/fs_classes.h"
#include "script/fs_script.h"

using namespace script;

namespace {

struct TInUseCase {
    const char* what;
    std::function<void(TfsScript&)> change;
};

const TInUseCase kChanges[] = {
    {"Clear", [](TfsScript& s) { s.Clear(); }},
    {"RemoveOwnerItems", [](TfsScript& s) { s.RemoveOwnerItems(nullptr); }},
    {"ClearStatements", [](TfsScript& s) { s.ClearStatements(); }},
    {"Compile", [](TfsScript& s) { s.Compile(); }},
};

// Registers "procedure Host" on the script, which does the change to the target.
void AddHost(TfsScript& script, TfsScript& target, const std::function<void(TfsScript&)>& change)
{
    script.AddMethod("procedure Host", [&target, change](const TfsObjectRef&, const TfsClassType*, const std::string&,
                                                         TfsMethodHelper*) {
        change(target);
        return plat::Variant(0);
    });
}

std::string ErrorOf(const std::function<void()>& run)
{
    try {
        run();
    } catch (const plat::Exception& e) {
        return e.Message();
    }
    return {};
}

} // namespace

TEST(ScriptInUse, AScriptIsNotClearedOrCompiledUnderItsRunningCode)
{
    for (const TInUseCase& c : kChanges) {
        SCOPED_TRACE(c.what);
        TfsScript s;
        s.AddRTTIModules();
        AddHost(s, s, c.change);
        s.SetText("var N: Integer;\nprocedure P;\nbegin\n  N := N + 1;\n  Host;\n  N := N + 10;\nend;\n\nbegin\n  P;\nend.");
        ASSERT_TRUE(s.Compile()) << s.ErrorMessage;
        EXPECT_FALSE(s.InUse());
        for (int run = 0; run < 2; ++run) {
            const std::string error = ErrorOf([&] { s.Execute(); });
            EXPECT_NE(error.find("while it runs"), std::string::npos) << "[" << error << "]";
            EXPECT_EQ(s.ErrorPosition, "5:3");
            EXPECT_FALSE(s.InUse());
        }
        EXPECT_EQ(s.GetVariableValue("N").AsInteger(), 2) << "the script ran twice as it was";
        s.Clear();
        EXPECT_EQ(s.FindOwnName("P"), nullptr);
    }
}

TEST(ScriptInUse, AScriptIsNotClearedUnderTheRunningCodeOfItsChild)
{
    TfsScript parent;
    parent.AddRTTIModules();
    parent.SetText("var N: Integer;\nbegin\nend.");
    ASSERT_TRUE(parent.Compile());
    TfsScript child;
    child.ParentScript = &parent;
    AddHost(parent, parent, [](TfsScript& s) { s.Clear(); });
    child.SetText("function F: Variant;\nbegin\n  N := 5;\n  Host;\n  Result := N;\nend;\n\nbegin\nend.");
    ASSERT_TRUE(child.Compile()) << child.ErrorMessage;
    const std::string error = ErrorOf([&] { (void)child.FindOwnName("F")->ReadValue(); });
    EXPECT_NE(error.find("while it runs"), std::string::npos) << "[" << error << "]";
    EXPECT_EQ(parent.GetVariableValue("N").AsInteger(), 5);
    // The child's own table is not the parent's: it may be cleared while the parent's code runs.
    child.Clear();
    EXPECT_EQ(child.FindOwnName("F"), nullptr);
}

TEST(ScriptInUse, WhatTheScriptMadeAndLeftToNoOneGoesWithTheNextClear)
{
    TfsScript s;
    s.AddRTTIModules();
    s.SetText("var L, Freed: TStringList;\nbegin\n  L := TStringList.Create;\n  L.Add('zostaje');\n"
              "  Freed := TStringList.Create;\n  Freed.Free;\nend.");
    ASSERT_TRUE(s.Compile()) << s.ErrorMessage;
    s.Execute();
    const plat::Variant left = s.GetVariableValue("L");
    EXPECT_TRUE(fsVariantToObject(left));
    s.Clear();
    EXPECT_THROW(fsVariantToObject(left), plat::EInvalidCast);
}
