// Whatever a host call raises while a script runs stays the script's error: a lack of memory
// (std::bad_alloc, a container's length_error, the platform's EOutOfMemory) becomes "out of
// memory in script", any other exception the platform's with its text, and the script's error
// fields name the innermost statement it left, in every language; a script's try/except catches
// it. Single calls that would build too large a piece (a stream grown past the ceiling, an
// endless device read whole) are refused before they allocate, in a child process limited to
// 100 MB. While the host works in the middle of a run (the window system let in, a debugger on a
// line), the script's bounds do not hold it.
#include "platform/rtl/script_bounds.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/write_policy.h"
#include "run_text.h"
#include "script/fs_script.h"
#include "support/limited_run.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <sys/stat.h>

#include <new>
#include <stdexcept>
#include <string>

using namespace script;

namespace {

constexpr long kMemoryMegabytes = 100;
constexpr unsigned kSeconds = 20; // of processor time, far beyond what a refusal takes; only a hang reaches it

// The host function Throw(Kind) raises one kind of exception.
plat::Variant Throw(const TfsObjectRef&, const TfsClassType*, const std::string&, TfsMethodHelper* m)
{
    switch (m->GetParamValue(0).AsInteger()) {
    case 1: throw std::bad_alloc();
    case 2: throw std::length_error("vector::_M_default_append");
    case 3: throw std::runtime_error("boom");
    case 4: throw 42;
    case 5: throw plat::EOutOfMemory("Out of memory");
    default: throw plat::EConvertError("'x' is not a valid integer value");
    }
}

struct ThrowCase {
    int kind;
    const char* message;
    const char* className;
};

const ThrowCase kThrows[] = {
    {1, "out of memory in script", "EOutOfMemory"},
    {2, "out of memory in script", "EOutOfMemory"},
    {3, "boom", "Exception"},
    {4, "Unknown exception", "Exception"},
    {5, "out of memory in script", "EOutOfMemory"},
    {6, "'x' is not a valid integer value", "EConvertError"},
};

// Programs calling Throw(K) on line 4, and one that calls it from a procedure (line 3) that the
// main block calls.
struct LanguagePrograms {
    const char* language;
    std::string (*callOnLine4)(int kind);
    std::string (*callInProcedure)(int kind);
};

std::string K(int kind) { return std::to_string(kind); }

const LanguagePrograms kLanguages[] = {
    {"PascalScript", [](int k) { return "var x: Integer;\nbegin\n  x := 1;\n  Throw(" + K(k) + ");\nend."; },
     [](int k) { return "procedure P;\nbegin\n  Throw(" + K(k) + ");\nend;\n\nbegin\n  P;\nend."; }},
    {"C++Script", [](int k) { return "int x;\n{\n  x = 1;\n  Throw(" + K(k) + ");\n}"; },
     [](int k) { return "void P()\n{\n  Throw(" + K(k) + ");\n}\n\n{\n  P();\n}"; }},
    {"BasicScript", [](int k) { return "Dim x\nx = 1\n\nThrow(" + K(k) + ")\n"; },
     [](int k) { return "Sub P\n\n  Throw(" + K(k) + ")\nEnd Sub\n\nP\n"; }},
    {"JScript", [](int k) { return "var x;\nx = 1;\n\nThrow(" + K(k) + ");"; },
     [](int k) { return "function P()\n{\n  Throw(" + K(k) + ");\n}\n\nP();"; }},
};

class ScriptHostErrors : public ::testing::Test {
protected:
    // Compiles the text with the host function Throw and runs it; the message of its error.
    std::string Run(TfsScript& script, const std::string& language, const std::string& text)
    {
        script.AddRTTIModules();
        script.AddMethod("procedure Throw(Kind: Integer)", Throw);
        return scripttest::RunText(script, language, text);
    }
};

std::string Line(const std::string& position) { return position.substr(0, position.find(':')); }

} // namespace

TEST_F(ScriptHostErrors, AnyExceptionOfAHostCallIsTheScriptsErrorOnItsLine)
{
    for (const LanguagePrograms& language : kLanguages)
        for (const ThrowCase& c : kThrows) {
            SCOPED_TRACE(std::string(language.language) + " " + K(c.kind));
            TfsScript script;
            EXPECT_EQ(Run(script, language.language, language.callOnLine4(c.kind)), c.message);
            EXPECT_EQ(script.ErrorMessage, c.message);
            EXPECT_EQ(Line(script.ErrorPosition), "4") << script.ErrorPosition;

            TfsScript nested;
            EXPECT_EQ(Run(nested, language.language, language.callInProcedure(c.kind)), c.message);
            EXPECT_EQ(Line(nested.ErrorPosition), "3") << "the innermost statement: " << nested.ErrorPosition;
            EXPECT_FALSE(nested.IsRunning);
        }
}

TEST_F(ScriptHostErrors, AScriptCatchesAConvertedException)
{
    for (const ThrowCase& c : kThrows) {
        TfsScript script;
        std::string shown;
        fsSetShowMessageHandler([&shown](const std::string& text) { shown += text; });
        EXPECT_EQ(Run(script, "PascalScript",
                      "begin\n  try\n    Throw(" + K(c.kind) + ");\n  except\n"
                      "    ShowMessage(ExceptionClassName + ': ' + ExceptionMessage);\n  end;\n"
                      "  Throw(" + K(c.kind) + ");\nend."),
                  c.message);
        fsSetShowMessageHandler(nullptr);
        EXPECT_EQ(shown, std::string(c.className) + ": " + c.message);
        EXPECT_EQ(Line(script.ErrorPosition), "7") << "the second error has its own place";
    }
}

TEST_F(ScriptHostErrors, TheScriptKnowsThePlaceOfItsOwnErrorOnly)
{
    TfsScript script;
    script.AddRTTIModules();
    script.AddMethod("procedure Throw(Kind: Integer)", Throw);
    script.SetText("begin\n  Throw(3);\nend.");
    ASSERT_TRUE(script.Compile());
    try {
        script.Execute();
        FAIL() << "no error";
    } catch (const plat::Exception& e) {
        EXPECT_EQ(e.Message(), "boom");
        EXPECT_EQ(script.RunErrorPlace(std::current_exception()), "2:3");
    }
    try {
        throw plat::Exception("boom");
    } catch (const plat::Exception&) {
        EXPECT_EQ(script.RunErrorPlace(std::current_exception()), "");
    }
}

namespace {

// Runs a Pascal program in a child process limited to 100 MB: the error that ended it with the
// line it names ("message @ line"), "ran" when none did, or why the child failed.
std::string LimitedRun(const std::string& text)
{
    const testsupport::LimitedRunResult r = testsupport::RunLimited(
        [&] {
            TfsScript script;
            script.AddRTTIModules();
            script.SetText(text);
            if (!script.Compile())
                return "compile: " + script.ErrorMessage;
            try {
                script.Execute();
            } catch (const plat::Exception& e) {
                return e.Message() + " @ " + Line(script.ErrorPosition);
            }
            return std::string("ran");
        },
        kMemoryMegabytes, kSeconds);
    return r.Finished ? r.Text : "FAILED: " + r.Failure;
}

} // namespace

TEST_F(ScriptHostErrors, SingleCallsThatWouldBuildTooMuchAreRefusedBeforeTheyAllocate)
{
    const std::string fifo = testsupport::TempDir().path() + "-fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        const char* what;
        std::string statement; // on line 4
        std::string expected;
    } cases[] = {
        {"a stream written far past its end", "M.Seek(4000000000000000000, 0); M.Write('x', 1);",
         "out of memory in script @ 4"},
        {"a stream written 3 GB on", "M.Seek(3000000000, 0); M.Write('x', 1);", "out of memory in script @ 4"},
        {"a stream's position set 3 GB on", "M.Position := 3000000000; M.Write('x', 1);",
         "out of memory in script @ 4"},
        {"a stream seeking past the largest offset", "M.Seek(9000000000000000000, 0); M.Seek(9000000000000000000, 1);"
                                                     " M.Write('x', 1);",
         "out of memory in script @ 4"},
        {"an endless device into a string list", "L.LoadFromFile('/dev/zero');", "out of memory in script @ 4"},
        {"an endless device as a stream", "S := TFileStream.Create('/dev/zero', fmOpenRead); L.LoadFromStream(S);",
         "out of memory in script @ 4"},
        {"an endless device copied", "S := TFileStream.Create('/dev/zero', fmOpenRead); M.CopyFrom(S, 2000000000);",
         "out of memory in script @ 4"},
        {"an endless device as a document", "X.LoadFromFile('/dev/urandom');", "out of memory in script @ 4"},
        {"an endless device as an ini file", "I := TIniFile.Create('/dev/zero'); I.ReadString('a', 'b', '');",
         "out of memory in script @ 4"},
        {"a pipe nobody writes", "L.LoadFromFile('" + fifo + "');", "ran"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LimitedRun("var M: TMemoryStream; L: TStringList; S: TFileStream; X: TfsXMLDocument; I: TIniFile;\n"
                             "begin\n  M := TMemoryStream.Create; L := TStringList.Create; X := TfsXMLDocument.Create;\n  " +
                             c.statement + "\nend."),
                  c.expected)
            << c.what;
    ::unlink(fifo.c_str());
}

// Found by the fuzzer of script sequences: an XML item given nothing, or an object of another
// class, to take in ended the program.
TEST_F(ScriptHostErrors, AnXmlItemGivenWhatIsNoXmlItemToTakeIsAScriptError)
{
    const struct {
        const char* what;
        std::string statement; // on line 4
    } cases[] = {
        {"nothing added", "X.Root.AddItem(nil);"},
        {"nothing inserted", "X.Root.InsertItem(0, nil);"},
        {"a string list added", "V := L; X.Root.AddItem(V);"},
        {"a document inserted", "V := X; X.Root.InsertItem(0, V);"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LimitedRun("var L: TStringList; X: TfsXMLDocument; V: Variant;\n"
                             "begin\n  L := TStringList.Create; X := TfsXMLDocument.Create;\n  " +
                             c.statement + "\nend."),
                  "Invalid object reference @ 4")
            << c.what;
}

TEST_F(ScriptHostErrors, AUnitNamingAnEndlessDeviceIsACompilationError)
{
    const testsupport::LimitedRunResult r = testsupport::RunLimited(
        [] {
            TfsScript script;
            script.AddRTTIModules();
            script.SetText("uses '/dev/zero';\nbegin\nend.");
            return script.Compile() ? std::string("compiled") : script.ErrorPosition + " " + script.ErrorMessage;
        },
        kMemoryMegabytes, kSeconds);
    EXPECT_EQ(r.Finished ? r.Text : "FAILED: " + r.Failure, "1:1 Out of memory");
}

TEST_F(ScriptHostErrors, TheHostsOwnWorkInTheMiddleOfARunIsNotBound)
{
    testsupport::TempDir temp;
    const std::string outside = temp.file("host.txt");
    plat::TScriptWritePolicy::Global().SetTempAllowed(false);
    auto hostWrites = [&] {
        try {
            plat::TFileStream(outside, plat::fmCreate).WriteBytes("host");
            return std::string("written");
        } catch (const plat::Exception& e) {
            return e.Message();
        }
    };

    // A timer's handler, let in while the script loops.
    TfsScript script;
    script.AddRTTIModules();
    script.SetText("begin\n  while True do ;\nend.");
    ASSERT_TRUE(script.Compile());
    std::string fromTimer;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        EXPECT_FALSE(plat::TScriptBounds::InForce());
        fromTimer = hostWrites();
        script.Terminate();
    });
    timer.start(10);
    script.Execute();
    EXPECT_EQ(fromTimer, "written");

    // A debugger's handler on a line; the script itself stays bound.
    TfsScript debugged;
    debugged.AddRTTIModules();
    debugged.SetText("var L: TStringList;\nbegin\n  L := TStringList.Create;\n  L.SaveToFile('" + outside + "');\nend.");
    ASSERT_TRUE(debugged.Compile());
    std::string fromLine;
    debugged.OnRunLine = [&](TfsScript*, const std::string&, const std::string&) { fromLine = hostWrites(); };
    EXPECT_THROW(debugged.Execute(), plat::EScriptWriteRefused);
    EXPECT_EQ(fromLine, "written");
    EXPECT_FALSE(plat::TScriptBounds::InForce()) << "nothing in force after the runs";
    plat::TScriptWritePolicy::Global().SetTempAllowed(true);
}
