#include "support/x_display.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>

#include "support/tool_run.h"

namespace testsupport {

namespace {

void Stop(QProcess* process)
{
    if (!process || process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    if (!process->waitForFinished(5000)) {
        process->kill();
        process->waitForFinished(5000);
    }
}

} // namespace

XDisplay::XDisplay(const XDisplayOptions& options)
{
    StartServer(options);
    if (!started())
        return;
    if (options.windowManager)
        StartWindowManager();
    if (!options.keyboardLayout.empty())
        SetKeyboardLayout(options.keyboardLayout);
}

XDisplay::~XDisplay()
{
    Stop(manager_.get());
    Stop(server_.get());
}

// Xvfb takes a free display itself (its lock file is made atomically) and tells its number: two
// test processes starting servers at once never share one.
void XDisplay::StartServer(const XDisplayOptions& options)
{
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty()) {
        why_ = "no Xvfb";
        return;
    }
    server_ = std::make_unique<QProcess>();
    const QString screen = QString("%1x%2x24").arg(options.screen.width()).arg(options.screen.height());
    server_->start(xvfb, {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"});
    QByteArray told;
    QDeadlineTimer deadline(20000);
    while (!told.contains('\n') && !deadline.hasExpired() && server_->state() != QProcess::NotRunning)
        if (server_->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
            told += server_->readAllStandardOutput();
    bool ok = false;
    const int display = told.trimmed().toInt(&ok);
    if (!ok) {
        Stop(server_.get());
        why_ = "Xvfb did not open a display";
        return;
    }
    display_ = display;
}

// openbox with its system-wide configuration; it manages the screen once it has set the root
// window's _NET_SUPPORTING_WM_CHECK, which xprop reads.
void XDisplay::StartWindowManager()
{
    const QString openbox = QStandardPaths::findExecutable("openbox");
    const QString xprop = QStandardPaths::findExecutable("xprop");
    if (openbox.isEmpty() || xprop.isEmpty()) {
        why_ = openbox.isEmpty() ? "no openbox" : "no xprop";
        return;
    }
    manager_ = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", name());
    manager_->setProcessEnvironment(environment);
    manager_->setProcessChannelMode(QProcess::MergedChannels);
    manager_->start(openbox, {"--sm-disable"});
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() && manager_->state() != QProcess::NotRunning) {
        const ToolResult root = RunTool(xprop.toStdString(),
                                        {"-display", name().toStdString(), "-root", "_NET_SUPPORTING_WM_CHECK"});
        if (root.exitCode == 0 && root.out.find("window id") != std::string::npos) {
            windowManager_ = "openbox";
            return;
        }
        QThread::msleep(50);
    }
    why_ = "openbox did not take the screen: " + manager_->readAll().toStdString();
    Stop(manager_.get());
}

void XDisplay::SetKeyboardLayout(const std::string& layout)
{
    const QString setxkbmap = QStandardPaths::findExecutable("setxkbmap");
    if (setxkbmap.isEmpty()) {
        why_ = "no setxkbmap";
        return;
    }
    const ToolResult set = RunTool(setxkbmap.toStdString(), {"-display", name().toStdString(), layout});
    if (set.exitCode != 0)
        why_ = "setxkbmap " + layout + ": " + set.err;
}

} // namespace testsupport
