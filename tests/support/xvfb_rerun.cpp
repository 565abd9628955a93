#include "support/xvfb_rerun.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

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
    int display = 90 + QCoreApplication::applicationPid() % 400;
    while (QFile::exists(QString("/tmp/.X%1-lock").arg(display)))
        ++display;
    QProcess server;
    server.start(xvfb, {QString(":%1").arg(display), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    if (!server.waitForStarted(10000)) {
        result.why = "Xvfb did not start";
        return result;
    }
    const QString socket = QString("/tmp/.X11-unix/X%1").arg(display);
    for (int i = 0; i < 200 && !QFile::exists(socket); ++i)
        QThread::msleep(50);
    if (!QFile::exists(socket)) {
        server.kill();
        server.waitForFinished(5000);
        result.why = "Xvfb did not open its display";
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
