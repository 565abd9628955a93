// The script engine's shortcuts give what the general way gives: parsers share a language's
// grammar once read (scripts of several languages compiled in turn each get their own, and a
// language registered again with another grammar uses the new one), and numbers of mixed kinds
// compare as numbers.
#include <gtest/gtest.h>

#include "script/fs_languages.h"
#include "script/fs_script.h"

using namespace script;

namespace {

// Compiles and runs a script whose main block sets R; the value of R, or the compile error.
std::string RunScript(const std::string& language, const std::string& text)
{
    TfsScript script;
    script.AddRTTIModules();
    script.AddVariable("R", "Variant", plat::Null());
    script.SyntaxType = language;
    script.SetText(text);
    if (!script.Compile())
        return "error: " + script.ErrorMessage;
    script.Execute();
    return script.GetVariableValue("R").AsString();
}

} // namespace

TEST(ScriptShortcuts, LanguagesCompiledInTurnKeepTheirOwnGrammar)
{
    const struct {
        const char* language;
        const char* text;
        const char* expected;
    } scripts[] = {
        {"PascalScript", "begin R := 'pascal ' + IntToStr(1 + 2); end.", "pascal 3"},
        {"BasicScript", "R = \"basic \" & IntToStr(2 * 3)", "basic 6"},
        {"PascalScript", "begin R := 'pascal again'; end.", "pascal again"},
        {"C++Script", "{ R = \"c++ \" + IntToStr(4); }", "c++ 4"},
        {"JScript", "R = \"js \" + IntToStr(5);", "js 5"},
    };
    for (int round = 0; round < 2; ++round)
        for (const auto& s : scripts)
            EXPECT_EQ(RunScript(s.language, s.text), s.expected) << s.language;
}

TEST(ScriptShortcuts, ALanguageRegisteredAgainUsesItsNewGrammar)
{
    fsRegisterLanguage("@Reused", fsPascalScriptGrammar());
    EXPECT_EQ(RunScript("@Reused", "begin R := 'as pascal'; end."), "as pascal");
    fsRegisterLanguage("@Reused", fsBasicScriptGrammar());
    EXPECT_EQ(RunScript("@Reused", "R = \"as basic\""), "as basic");
    EXPECT_NE(RunScript("@Reused", "begin R := 'as pascal'; end."), "as pascal");
}

TEST(ScriptShortcuts, IntegersAndDoublesCompareAsNumbers)
{
    const struct {
        const char* condition;
        bool expected;
    } cases[] = {
        {"1.5 > 1", true},   {"2 > 2.0", false},  {"2 >= 2.0", true}, {"-0.5 < 0", true},
        {"1 = 1.0", true},   {"1 <> 1.0", false}, {"3 <= 2.5", false}, {"0.1 + 0.2 > 0.3", true},
        {"2 > 10", false},   {"1e300 * 10 > 1", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunScript("PascalScript", std::string("begin if ") + c.condition +
                                                " then R := 'yes' else R := 'no'; end."),
                  c.expected ? "yes" : "no")
            << c.condition;
}
