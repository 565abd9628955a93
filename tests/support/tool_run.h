#pragma once
// Runs the command-line tools tests check their output with (qpdf, pdftotext, pdftoppm, xmllint,
// python3, zbarimg, ...), never waiting without end: a tool that does not start, or does not end
// within the limit, is killed and counts as failed. The limit is generous (a loaded machine
// starts a tool slowly) and well within CTest's limit for a test.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace testsupport {

// Whether this run needs every tool the tests use (VUSKAN_REQUIRE_TOOLS set, and not to 0; .ci/run
// sets it): a test that would skip for want of a tool fails instead, naming it.
bool ToolsRequired();

// The full path of a program the tests use (a checking tool, a server, an X server), looked for in
// `folders` first, then on PATH; a name with a slash is taken as it is. "" when it is not
// installed, which under ToolsRequired() fails the current test, naming the program. Tests look
// for their programs only through it (the check SuiteTools.LookedForThroughFindTool holds them to
// it).
QString FindTool(const QString& name, const QStringList& folders = {});

inline constexpr int kToolLimitMs = 120000;

struct ToolResult {
    int exitCode = -1; // -1 when the tool could not be started, crashed or was stopped
    std::string out;
    std::string err;    // the tool's standard error, or why it did not run to its end
};

// The environment the checking tools run in: this process's, in the C.UTF-8 locale, so that a
// tool's own messages and numbers read the same whatever locale the tests run under.
QProcessEnvironment ToolEnvironment();

// Runs the program with the arguments, the input on its standard input.
ToolResult RunTool(const std::string& program, const std::vector<std::string>& args, const std::string& input = {},
                   int limitMs = kToolLimitMs);

// The same in the environment given (a program under test that must see the run's locale or
// variables of its own).
ToolResult RunToolIn(const QProcessEnvironment& environment, const std::string& program,
                     const std::vector<std::string>& args, const std::string& input = {}, int limitMs = kToolLimitMs);

} // namespace testsupport
