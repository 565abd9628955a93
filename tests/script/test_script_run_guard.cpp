// A running script lets the window system in: a timer fires while an endless loop runs, and its
// handler can terminate the script, in the main block and in a procedure the host calls; calls
// into the script from that handler are refused rather than run inside the loop. Strings, arrays
// and lists a script builds stop with "out of memory in script" long before the machine's memory
// is gone.
#include "script/fs_script.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <sys/resource.h>

#include <string>

using namespace script;

namespace {

// Peak resident memory of this process so far, in bytes.
long long PeakResident()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<long long>(usage.ru_maxrss) * 1024;
}

constexpr long long kOneGigabyte = 1LL << 30;

class ScriptGuard : public ::testing::Test {
protected:
    ScriptGuard() { script.AddRTTIModules(); }
    void Compile(const std::string& language, const std::string& text)
    {
        script.SyntaxType = language;
        script.SetText(text);
        ASSERT_TRUE(script.Compile()) << script.ErrorMessage;
    }
    // Runs the main block; the message of the error that ended it, empty when none did.
    std::string Execute()
    {
        try {
            script.Execute();
        } catch (const plat::Exception& e) {
            return e.Message();
        }
        return {};
    }
    TfsScript script;
};

// A program of the language, run in a script of its own, ends with "out of memory in script"
// while the process's memory stays far below a gigabyte.
void EndsOutOfMemory(const std::string& language, const std::string& text)
{
    SCOPED_TRACE(text);
    TfsScript program;
    program.AddRTTIModules();
    program.SyntaxType = language;
    program.SetText(text);
    ASSERT_TRUE(program.Compile()) << program.ErrorMessage;
    std::string error;
    try {
        program.Execute();
    } catch (const plat::Exception& e) {
        error = e.Message();
    }
    EXPECT_EQ(error, "out of memory in script");
    EXPECT_LT(PeakResident(), kOneGigabyte);
}

} // namespace

TEST_F(ScriptGuard, ATimerTerminatesAnEndlessLoopAndCannotReenterTheScript)
{
    Compile("PascalScript", "var Entered: Integer;\nprocedure Mark;\nbegin\n  Entered := Entered + 1;\nend;\n\n"
                            "procedure Loop;\nbegin\n  while True do ;\nend;\n\n"
                            "begin\n  Entered := 0;\n  while True do ;\nend.");
    int fired = 0;
    QTimer timer;
    timer.setInterval(100);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++fired;
        script.RunFunction("Mark"); // refused: the script is inside its loop
        script.Terminate();
    });
    timer.start();
    EXPECT_EQ(Execute(), "");
    EXPECT_GE(fired, 1);
    EXPECT_EQ(script.GetVariableValue("Entered").AsInteger(), 0);

    // A procedure called by the host is stopped the same way; afterwards calls run again.
    const int before = fired;
    script.RunFunction("Loop");
    EXPECT_GT(fired, before);
    timer.stop();
    script.RunFunction("Mark");
    EXPECT_EQ(script.GetVariableValue("Entered").AsInteger(), 1);
}

// Each kind of growth in a test of its own: each copies hundreds of megabytes before its bound,
// which takes long on a busy machine.
TEST_F(ScriptGuard, GrowingStringsEndWithTheScriptError)
{
    EndsOutOfMemory("PascalScript", "var s: String;\nbegin\n  s := 'x';\n  while True do s := s + s;\nend.");
    EndsOutOfMemory("C++Script", "string s;\n{\n  s = \"x\";\n  while (true) s += s;\n}");
    EndsOutOfMemory("JScript", "var s = \"x\";\nwhile (true) s = s + s;");
}

TEST_F(ScriptGuard, StringsAndArraysAskedTooLargeAtOnceEndWithTheScriptError)
{
    EndsOutOfMemory("PascalScript",
                    "var a: Variant;\nbegin\n  a := VarArrayCreate([0, 2000000000], varVariant);\nend.");
    EndsOutOfMemory("PascalScript", "var a: array of Integer;\nbegin\n  SetLength(a, 2000000000);\nend.");
    EndsOutOfMemory("PascalScript", "var s: String;\nbegin\n  SetLength(s, 2000000000);\nend.");
}

TEST_F(ScriptGuard, AGrowingListEndsWithTheScriptError)
{
    EndsOutOfMemory("PascalScript", "var L: TStringList; s: String; i: Integer;\nbegin\n  s := 'x';\n"
                                    "  for i := 1 to 20 do s := s + s;\n  L := TStringList.Create;\n"
                                    "  while True do L.Add(s);\nend.");
}

TEST_F(ScriptGuard, AnArrayDeclaredTooLargeIsACompileError)
{
    script.SetText("var a: array[0..2000000000] of Integer;\nbegin\nend.");
    EXPECT_FALSE(script.Compile());
    EXPECT_EQ(script.ErrorMessage, "out of memory in script");
}
