#include "support/xvfb_rerun.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>

namespace testsupport {

XvfbRerun RerunUnderXvfb(const std::string& filter, int tests, int timeoutMs, const XDisplayOptions& options)
{
    XvfbRerun result;
    if (QGuiApplication::platformName() != "offscreen") {
        result.skipped = true;
        result.why = "already under " + QGuiApplication::platformName().toStdString();
        return result;
    }
    const XDisplay display(options);
    if (!display.started()) {
        result.skipped = display.why() == "no Xvfb";
        result.why = display.why();
        return result;
    }

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("DISPLAY", display.name());
    environment.insert("VUSKAN_X_WINDOW_MANAGER", QString::fromStdString(display.windowManager()));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromStdString("--gtest_filter=" + filter)});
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
    return result;
}

std::string WindowManagerOfThisRun()
{
    if (QGuiApplication::platformName() != "xcb")
        return {};
    return qEnvironmentVariable("VUSKAN_X_WINDOW_MANAGER").toStdString();
}

} // namespace testsupport
