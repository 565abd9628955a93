#include "support/xvfb_rerun.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>

namespace testsupport {

XvfbRerun RerunUnderXvfb(const std::string& filter, int tests, int timeoutMs)
{
    XvfbRerun result;
    if (QGuiApplication::platformName() != "offscreen") {
        result.skipped = true;
        result.why = "already under " + QGuiApplication::platformName().toStdString();
        return result;
    }
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty()) {
        result.skipped = true;
        result.why = "no Xvfb";
        return result;
    }
    // Xvfb takes a free display itself (its lock file is made atomically) and tells its number:
    // two test processes starting servers at once never share one.
    QProcess server;
    server.start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    QByteArray told;
    QDeadlineTimer deadline(20000);
    while (!told.contains('\n') && !deadline.hasExpired() && server.state() != QProcess::NotRunning)
        if (server.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
            told += server.readAllStandardOutput();
    bool ok = false;
    const int display = told.trimmed().toInt(&ok);
    if (!ok) {
        server.kill();
        server.waitForFinished(5000);
        result.why = "Xvfb did not open a display";
        return result;
    }

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("DISPLAY", QString(":%1").arg(display));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromStdString("--gtest_filter=" + filter)});
    const bool finished = child.waitForFinished(timeoutMs);
    if (!finished) {
        child.kill();
        child.waitForFinished(5000);
    }
    server.terminate();
    server.waitForFinished(5000);
    const QByteArray output = child.readAll();
    result.why = output.toStdString();
    result.passed = finished && child.exitCode() == 0 &&
                    output.contains(tests > 0 ? QString("[  PASSED  ] %1 test").arg(tests).toUtf8()
                                              : QByteArray("[  PASSED  ]")) &&
                    !output.contains("[  FAILED  ]");
    return result;
}

} // namespace testsupport
