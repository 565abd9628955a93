#pragma once
// Runs the command-line tools tests check their output with (qpdf, pdftotext, pdftoppm, xmllint,
// python3, zbarimg, ...), never waiting without end: a tool that does not start, or does not end
// within the limit, is killed and counts as failed. The limit is generous (a loaded machine
// starts a tool slowly) and well within CTest's limit for a test.
//
// A test names the programs it needs at its start, and skips, naming the one missing, on a
// machine without it:
//
//   VUSKAN_NEEDS_TOOLS("qpdf", "pdftotext");
//
// Under VUSKAN_REQUIRE_TOOLS (.ci/run) the missing program fails the test instead, naming it. A
// program is run by its name only once the test process has looked for it so (RunTool fails the
// test otherwise, on every machine), and then by the full path found.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace testsupport {

// Whether this run needs every tool the tests use (VUSKAN_REQUIRE_TOOLS set, and not to 0; .ci/run
// sets it): a test that would skip for want of a tool fails instead, naming it.
bool ToolsRequired();

// The full path of a program the tests use (a checking tool, a server, an X server), looked for in
// `folders` first (for python3, /usr/bin: the system's), then on PATH; a name with a slash is taken as it is. "" when it is not
// installed, which under ToolsRequired() fails the current test, naming the program. Tests look
// for their programs only through it (the check SuiteTools.LookedForThroughFindTool holds them to
// it).
QString FindTool(const QString& name, const QStringList& folders = {});

// The first of the programs that FindTool does not find, "" when it finds them all.
std::string MissingTool(std::initializer_list<const char*> names);

// What a test that skips for want of a program says.
std::string NotInstalled(const std::string& name);

inline constexpr int kToolLimitMs = 120000;

struct ToolResult {
    int exitCode = -1; // -1 when the tool could not be started, crashed or was stopped
    std::string out;
    std::string err;    // the tool's standard error, or why it did not run to its end
};

// The environment the checking tools run in: this process's, in the C.UTF-8 locale, so that a
// tool's own messages and numbers read the same whatever locale the tests run under.
QProcessEnvironment ToolEnvironment();

// Runs the program with the arguments, the input on its standard input. A program given by its name
// (no slash) must have been looked for through FindTool (VUSKAN_NEEDS_TOOLS) by this process: it
// runs from the path found; one never looked for fails the test, naming it, and is not run.
ToolResult RunTool(const std::string& program, const std::vector<std::string>& args, const std::string& input = {},
                   int limitMs = kToolLimitMs);

// The same in the environment given (a program under test that must see the run's locale or
// variables of its own).
ToolResult RunToolIn(const QProcessEnvironment& environment, const std::string& program,
                     const std::vector<std::string>& args, const std::string& input = {}, int limitMs = kToolLimitMs);

} // namespace testsupport

// At the start of a test or of its fixture's SetUp: skips the test, naming the program, when one
// of the programs is not installed (under ToolsRequired() FindTool has failed it then, naming it).
#define VUSKAN_NEEDS_TOOLS(...)                                                                        \
    if (const std::string vuskanMissingTool = ::testsupport::MissingTool({__VA_ARGS__});               \
        vuskanMissingTool.empty()) {                                                                   \
    } else                                                                                             \
        GTEST_SKIP() << ::testsupport::NotInstalled(vuskanMissingTool)
