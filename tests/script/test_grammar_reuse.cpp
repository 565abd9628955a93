// Parsers share a language's grammar once read: scripts of several languages compiled in turn
// each get their own, and a language registered again with another grammar uses the new one.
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

TEST(GrammarReuse, LanguagesCompiledInTurnKeepTheirOwnGrammar)
{
    const struct {
        const char* language;
        const char* text;
    } scripts[] = {
        {"PascalScript", "begin R := 'pascal ' + IntToStr(1 + 2); end."},
        {"BasicScript", "R = \"basic \" & IntToStr(2 * 3)"},
        {"PascalScript", "begin R := 'pascal again'; end."},
        {"C++Script", "{ R = \"c++ \" + IntToStr(4); }"},
        {"JScript", "R = \"js \" + IntToStr(5);"},
    };
    const char* expected[] = {"pascal 3", "basic 6", "pascal again", "c++ 4", "js 5"};
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < std::size(scripts); ++i)
            EXPECT_EQ(RunScript(scripts[i].language, scripts[i].text), expected[i]) << scripts[i].language;
}

TEST(GrammarReuse, ALanguageRegisteredAgainUsesItsNewGrammar)
{
    fsRegisterLanguage("@Reused", fsPascalScriptGrammar());
    EXPECT_EQ(RunScript("@Reused", "begin R := 'as pascal'; end."), "as pascal");
    fsRegisterLanguage("@Reused", fsBasicScriptGrammar());
    EXPECT_EQ(RunScript("@Reused", "R = \"as basic\""), "as basic");
    EXPECT_NE(RunScript("@Reused", "begin R := 'as pascal'; end."), "as pascal");
}
