#include "support/xvfb_run.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

namespace testsupport {

XvfbRun RunUnderXvfb(const QString& filter, int timeoutMs)
{
    XvfbRun run;
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty())
        return run;
    int display = 90 + QCoreApplication::applicationPid() % 400;
    while (QFile::exists(QString("/tmp/.X%1-lock").arg(display)))
        ++display;
    QProcess server;
    server.start(xvfb, {QString(":%1").arg(display), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    if (!server.waitForStarted(10000))
        return run;
    const QString socket = QString("/tmp/.X11-unix/X%1").arg(display);
    for (int i = 0; i < 200 && !QFile::exists(socket); ++i)
        QThread::msleep(50);
    run.started = QFile::exists(socket);
    if (run.started) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("DISPLAY", QString(":%1").arg(display));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + filter});
        run.finished = program.waitForFinished(timeoutMs);
        if (!run.finished) {
            program.kill();
            program.waitForFinished(5000);
        }
        run.exitCode = program.exitCode();
        run.output = QString::fromLocal8Bit(program.readAll());
    }
    server.terminate();
    server.waitForFinished(5000);
    return run;
}

void ExpectPassed(const XvfbRun& run, const QString& passed)
{
    const std::string output = run.output.toStdString();
    ASSERT_TRUE(run.finished) << output;
    EXPECT_EQ(run.exitCode, 0) << output;
    EXPECT_TRUE(run.output.contains(passed)) << output;
}

} // namespace testsupport
