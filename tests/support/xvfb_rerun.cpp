#include "support/xvfb_rerun.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <iterator>
#include <memory>
#include <vector>

#include "support/after_exit.h"
#include "support/tool_run.h"

namespace testsupport {

namespace {

// The X tools the tests under the rerun read their windows with (x_window_props.h, x_window.h).
constexpr const char* kWindowTools[] = {"xprop", "xwininfo"};

// The first program the rerun needs that is not installed, looked for before anything starts.
std::string MissingXTool(const XDisplayOptions& options)
{
    std::vector<const char*> tools = XDisplay::Tools(options);
    tools.insert(tools.end(), std::begin(kWindowTools), std::end(kWindowTools));
    for (const char* tool : tools)
        if (FindTool(tool).isEmpty())
            return tool;
    return {};
}

// Whether the child's tests were skipped for want of a program (and none failed).
bool SkippedForAMissingTool(const QByteArray& output)
{
    return output.contains("[  SKIPPED ]") && output.contains(" is not installed") && !output.contains("[  FAILED  ]");
}

} // namespace

XvfbRerun RerunUnderXvfb(const std::string& filter, int tests, int timeoutMs, const XDisplayOptions& options)
{
    XvfbRerun result;
    if (QGuiApplication::platformName() != "offscreen") {
        result.skipped = true;
        result.why = "already under " + QGuiApplication::platformName().toStdString();
        return result;
    }
    if (const std::string missing = MissingXTool(options); !missing.empty()) {
        result.skipped = true;
        result.why = NotInstalled(missing);
        return result;
    }
    const XDisplay display(options);
    if (!display.started() || (options.windowManager && display.windowManager().empty())) {
        result.why = display.why();
        return result;
    }

    QProcess child;
    // The child works in a folder of its own: a random run that saves a file under a name it
    // typed leaves it there, not where the suite was started.
    const QTemporaryDir work;
    if (work.isValid())
        child.setWorkingDirectory(work.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("DISPLAY", display.name());
    environment.insert("VUSKAN_X_WINDOW_MANAGER", QString::fromStdString(display.windowManager()));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromStdString("--gtest_filter=" + filter)});
    // The child ends with this test, even when this process is killed and its X servers go.
    const std::unique_ptr<AfterExit> childAfterExit =
        child.waitForStarted() ? std::make_unique<AfterExit>(EndProcessCommand(child.processId())) : nullptr;
    const bool finished = child.waitForFinished(timeoutMs);
    if (!finished) {
        child.kill();
        child.waitForFinished(5000);
    }
    const QByteArray output = child.readAll();
    // The child's own "[  SKIPPED ]" lines, quoted in a failure, would make CTest count this
    // test as skipped rather than failed.
    const QByteArray quoted = QByteArray(output).replace("[  SKIPPED ]", "[  skipped ]");
    result.why = (display.why().empty() ? "" : display.why() + "\n") + quoted.toStdString();
    result.passed = finished && child.exitCode() == 0 &&
                    output.contains(tests > 0 ? QString("[  PASSED  ] %1 test").arg(tests).toUtf8()
                                              : QByteArray("[  PASSED  ]")) &&
                    !output.contains("[  FAILED  ]");
    // A test of the child that needs a program missing here skips, and so does the rerun.
    result.skipped = !result.passed && finished && child.exitCode() == 0 && SkippedForAMissingTool(output);
    return result;
}

namespace {

const char kSharedSettings[] = "VUSKAN_TEST_SHARED_SETTINGS";

} // namespace

TwoScreensRerun RerunOnALargeThenASmallScreen(const std::string& largeFilter, const std::string& smallFilter,
                                              int timeoutMs)
{
    TwoScreensRerun result;
    const QTemporaryDir shared;
    if (!shared.isValid()) {
        result.large.why = "no temporary folder for the shared settings";
        return result;
    }
    qputenv(kSharedSettings, shared.path().toUtf8()); // the children take this process's environment
    XDisplayOptions options;
    options.screen = QSize(1400, 1050);
    result.large = RerunUnderXvfb(largeFilter, 1, timeoutMs, options);
    if (result.large.passed) {
        options.screen = QSize(800, 600);
        result.small = RerunUnderXvfb(smallFilter, 1, timeoutMs, options);
    }
    qunsetenv(kSharedSettings);
    return result;
}

std::string SharedSettingsFolder()
{
    return qEnvironmentVariable(kSharedSettings).toStdString();
}

bool OnTwoScreens()
{
    return !SharedSettingsFolder().empty() && !WindowManagerOfThisRun().empty();
}

std::string WindowManagerOfThisRun()
{
    if (QGuiApplication::platformName() != "xcb")
        return {};
    return qEnvironmentVariable("VUSKAN_X_WINDOW_MANAGER").toStdString();
}

} // namespace testsupport
