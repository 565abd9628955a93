// Limits of depth: a script that recurses without end, or a text nested deeper than the stack can
// take, ends with the script error "Stack overflow" and its position; the host goes on, and the
// next script runs. Long flat expressions and moderately deep nesting still compile and run, in
// every language, on the main thread and on a thread with a small stack.
#include "script/fs_script.h"
#include "script/fs_stack.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

using namespace script;

namespace {

std::string Repeat(const std::string& text, int count)
{
    std::string out;
    out.reserve(text.size() * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        out += text;
    return out;
}

// The programs of one language.
struct Language {
    const char* name;
    std::function<std::string()> recursion;                      // calls itself 1,000,000 levels deep
    std::function<std::string(const std::string&)> assignX;       // a program that sets x to an expression
    std::function<std::string(int)> nestedIf;                     // x := 5 under n nested ifs
    std::function<std::string(int)> nestedBlocks;                 // x := 5 in n nested blocks (empty: none)
};

const Language kLanguages[] = {
    {"PascalScript",
     [] {
         return "function F(n: Integer): Integer;\nbegin\n  if n < 1000000 then Result := F(n + 1) else Result := n;\nend;\n"
                "begin\n  F(0);\nend.";
     },
     [](const std::string& e) { return "var x: Integer;\nbegin\n  x := " + e + ";\nend."; },
     [](int n) { return "var x: Integer;\nbegin\n  x := 0;\n  " + Repeat("if x = 0 then ", n) + "x := 5;\nend."; },
     [](int n) {
         return "var x: Integer;\nbegin\n  x := 0;\n  " + Repeat("begin ", n) + "x := 5;" + Repeat(" end", n) + ";\nend.";
     }},
    {"C++Script",
     [] { return "int F(int n)\n{\n  if (n < 1000000) return F(n + 1);\n  return n;\n}\n{\n  F(0);\n}"; },
     [](const std::string& e) { return "int x;\n{\n  x = " + e + ";\n}"; },
     [](int n) { return "int x;\n{\n  x = 0;\n  " + Repeat("if (x == 0) ", n) + "x = 5;\n}"; },
     [](int n) { return "int x;\n{\n  x = 0;\n  " + Repeat("{ ", n) + "x = 5;" + Repeat(" }", n) + "\n}"; }},
    {"JScript",
     [] { return "function F(n)\n{\n  if (n < 1000000) return F(n + 1);\n  return n;\n}\nF(0);"; },
     [](const std::string& e) { return "var x;\nx = " + e + ";"; },
     [](int n) { return "var x;\nx = 0;\n" + Repeat("if (x == 0) ", n) + "x = 5;"; },
     [](int n) { return "var x;\nx = 0;\n" + Repeat("{ ", n) + "x = 5;" + Repeat(" }", n); }},
    {"BasicScript",
     [] { return "Function F(n)\n  If n < 1000000 Then Return F(n + 1)\n  Return n\nEnd Function\nF(0)"; },
     [](const std::string& e) { return "Dim x\nx = " + e; },
     [](int n) { return "Dim x\nx = 0\n" + Repeat("If x = 0 Then\n", n) + "x = 5\n" + Repeat("End If\n", n); },
     {}},
};

void PrintTo(const Language& language, std::ostream* out) { *out << language.name; }

class ScriptLimits : public ::testing::TestWithParam<Language> {
protected:
    // Compiles and runs a text in the language; the error message, or empty.
    std::string Run(TfsScript& script, const std::string& text)
    {
        script.SyntaxType = GetParam().name;
        script.SetText(text);
        if (!script.Compile())
            return script.ErrorMessage;
        try {
            script.Execute();
        } catch (const plat::Exception& e) {
            return e.Message();
        }
        return {};
    }
    // A fresh script that sets x to the expression; x's value, or the error.
    std::string ValueOf(const std::string& expression)
    {
        TfsScript script;
        script.AddRTTIModules();
        const std::string error = Run(script, GetParam().assignX(expression));
        return error.empty() ? script.GetVariableValue("x").AsString() : error;
    }
};

// Runs fn on a thread of its own with a stack of the given size.
void RunOnThread(size_t stackSize, const std::function<void()>& fn)
{
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, stackSize), 0);
    pthread_t thread;
    auto body = [](void* arg) -> void* {
        (*static_cast<const std::function<void()>*>(arg))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, body, const_cast<std::function<void()>*>(&fn)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

} // namespace

TEST_P(ScriptLimits, EndlessRecursionIsAScriptErrorAndTheNextScriptRuns)
{
    TfsScript script;
    script.AddRTTIModules();
    script.SyntaxType = GetParam().name;
    const std::string text = GetParam().recursion();
    script.SetText(text);
    ASSERT_TRUE(script.Compile()) << script.ErrorMessage;
    try {
        script.Execute();
        FAIL() << "no error";
    } catch (const EStackOverflow& e) {
        EXPECT_EQ(e.Message(), "Stack overflow");
        EXPECT_FALSE(e.Position.empty());
    }
    EXPECT_EQ(script.ErrorMessage, "Stack overflow");
    // The position is on the line of the recursive call.
    const size_t call = text.find("F(n + 1)");
    const std::string line = std::to_string(1 + std::count(text.begin(), text.begin() + call, '\n'));
    EXPECT_EQ(script.ErrorPosition.substr(0, line.size() + 1), line + ":") << script.ErrorPosition;
    EXPECT_FALSE(script.IsRunning);

    EXPECT_EQ(ValueOf("6 * 7"), "42");
    script.Clear();
    EXPECT_EQ(Run(script, GetParam().assignX("1 + 1")), "");
}

TEST_P(ScriptLimits, TooDeeplyNestedTextIsACompilationError)
{
    TfsScript script;
    script.AddRTTIModules();
    script.SyntaxType = GetParam().name;
    script.SetText(GetParam().assignX(Repeat("(", 100000) + "1" + Repeat(")", 100000)));
    EXPECT_FALSE(script.Compile());
    EXPECT_EQ(script.ErrorMessage, "Stack overflow");
    EXPECT_FALSE(script.ErrorPosition.empty());
    EXPECT_EQ(ValueOf("2 + 3"), "5");
}

TEST_P(ScriptLimits, LongFlatExpressionsAndDeepNestingWork)
{
    std::string flat = "1";
    for (int i = 1; i < 50000; ++i)
        flat += i % 2 ? " + 2" : " - 1";
    EXPECT_EQ(ValueOf(flat), "25002");
    EXPECT_EQ(ValueOf(Repeat("(1 + ", 2000) + "1" + Repeat(")", 2000)), "2001");
    EXPECT_EQ(ValueOf(Repeat("(", 2000) + "7" + Repeat(")", 2000)), "7");
    // Mixed priorities: 2 * 3 - 1 repeated: each product is an operand of the chain.
    EXPECT_EQ(ValueOf(Repeat("2 * 3 - 1 + ", 1000) + "0"), "5000");

    TfsScript script;
    script.AddRTTIModules();
    EXPECT_EQ(Run(script, GetParam().nestedIf(2000)), "");
    EXPECT_EQ(script.GetVariableValue("x").AsInteger(), 5);
    if (GetParam().nestedBlocks) {
        script.Clear();
        EXPECT_EQ(Run(script, GetParam().nestedBlocks(2000)), "");
        EXPECT_EQ(script.GetVariableValue("x").AsInteger(), 5);
    }
}

// On a thread with a small stack the limits are lower, and still give the script error.
TEST_P(ScriptLimits, SmallThreadStackGivesTheSameErrors)
{
    std::string recursion, nested, flat, shallow;
    RunOnThread(512 * 1024, [&] {
        TfsScript script;
        script.AddRTTIModules();
        recursion = Run(script, GetParam().recursion());
        script.Clear();
        nested = Run(script, GetParam().assignX(Repeat("(1 + ", 20000) + "1" + Repeat(")", 20000)));
        script.Clear();
        std::string text = "1";
        for (int i = 1; i < 50000; ++i)
            text += " + 1";
        flat = Run(script, GetParam().assignX(text));
        flat += script.GetVariableValue("x").AsString();
        script.Clear();
        shallow = Run(script, GetParam().nestedIf(100));
    });
    EXPECT_EQ(recursion, "Stack overflow");
    EXPECT_EQ(nested, "Stack overflow");
    EXPECT_EQ(flat, "50000");
    EXPECT_EQ(shallow, "");
}

INSTANTIATE_TEST_SUITE_P(Languages, ScriptLimits, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             std::string name = info.param.name;
                             return name == "C++Script" ? std::string("CppScript") : name;
                         });

// The error is an ordinary script error: a try statement catches it and the script goes on.
TEST(ScriptLimitsInScript, TryCatchesStackOverflow)
{
    TfsScript script;
    script.AddRTTIModules();
    script.SetText("var caught: String;\n"
                   "function F(n: Integer): Integer;\nbegin\n  Result := F(n + 1);\nend;\n"
                   "begin\n  try\n    F(0);\n  except\n    caught := ExceptionMessage;\n  end;\n  caught := caught + '!';\nend.");
    ASSERT_TRUE(script.Compile()) << script.ErrorMessage;
    script.Execute();
    EXPECT_EQ(script.GetVariableValue("caught").AsString(), "Stack overflow!");
}
