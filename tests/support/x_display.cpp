#include "support/x_display.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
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

std::vector<const char*> XDisplay::Tools(const XDisplayOptions& options)
{
    std::vector<const char*> tools = {"Xvfb"};
    if (options.windowManager)
        tools.insert(tools.end(), {"openbox", "xprop", "touch"});
    if (!options.keyboardLayout.empty())
        tools.push_back("setxkbmap");
    return tools;
}

void XDisplay::Missing(const char* tool)
{
    missingTool_ = tool;
    why_ = NotInstalled(tool);
}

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
// test processes starting servers at once never share one. Many servers starting at once on a
// busy machine now and then lose one that never tells (it stops, or hangs in its start): a new
// one is started then, up to three in all.
void XDisplay::StartServer(const XDisplayOptions& options)
{
    const QString xvfb = FindTool("Xvfb");
    if (xvfb.isEmpty()) {
        Missing("Xvfb");
        return;
    }
    home_ = std::make_unique<QTemporaryDir>();
    if (!home_->isValid()) {
        why_ = "no folder for Xvfb";
        return;
    }
    for (int attempt = 1; attempt <= 3 && !started(); ++attempt) {
        why_.clear();
        TryServer(xvfb, options, attempt);
    }
}

void XDisplay::TryServer(const QString& xvfb, const XDisplayOptions& options, int attempt)
{
    server_ = std::make_unique<QProcess>();
    const QString screen = QString("%1x%2x24").arg(options.screen.width()).arg(options.screen.height());
    // What the server says on its error channel (the keyboard compiler's warnings at each layout)
    // goes to a file of its own: a pipe nobody reads while the test waits would fill and stop it.
    const QString said = home_->filePath(QString("xvfb%1.log").arg(attempt));
    server_->setStandardErrorFile(said);
    // No reset when the last client goes: without a window manager connected, the keyboard layout
    // set before the program under test connects would be lost between the two.
    server_->start(xvfb, {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"});
    if (server_->waitForStarted())
        serverAfterExit_ = std::make_unique<AfterExit>(EndProcessCommand(server_->processId()));
    QByteArray told;
    QDeadlineTimer deadline(60000);
    while (!told.contains('\n') && !deadline.hasExpired() && server_->state() != QProcess::NotRunning)
        if (server_->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
            told += server_->readAllStandardOutput();
    bool ok = false;
    const int display = told.trimmed().toInt(&ok);
    if (ok) {
        display_ = display;
        // A server killed rather than stopped (with the test, by CTest) leaves its socket's file,
        // and its lock where it made one: they go too, unless another server has the display.
        const std::string pid = std::to_string(server_->processId());
        const std::string lock = "/tmp/.X" + std::to_string(display) + "-lock";
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
        serverAfterExit_ = std::make_unique<AfterExit>(
            EndProcessCommand(server_->processId()) + "; [ \"$(tr -d ' \\n' < " + lock + " 2>/dev/null)\" = " + pid +
            " ] && rm -f " + lock + "; grep -q '@" + socket + "$' /proc/net/unix || rm -f " + socket);
        return;
    }
    const bool stopped = server_->state() == QProcess::NotRunning;
    Stop(server_.get());
    QFile log(said);
    why_ = "Xvfb did not open a display (" + std::string(stopped ? "it stopped" : "no answer in 60 s") + "): " +
           (log.open(QIODevice::ReadOnly) ? log.readAll().right(2000).toStdString() : "");
}

// openbox with its system-wide configuration. It manages the screen once it has started (it runs
// its start-up command then, which makes a file) and has set the root window's
// _NET_SUPPORTING_WM_CHECK, which xprop reads. Many servers starting at once on a busy machine may
// take long: the bound is generous.
void XDisplay::StartWindowManager()
{
    const QString openbox = FindTool("openbox");
    const QString xprop = FindTool("xprop");
    const QString touch = FindTool("touch");
    for (const auto& [path, tool] : {std::pair{openbox, "openbox"}, std::pair{xprop, "xprop"}, std::pair{touch, "touch"}})
        if (path.isEmpty()) {
            Missing(tool);
            return;
        }
    managerHome_ = std::make_unique<QTemporaryDir>();
    if (!managerHome_->isValid()) {
        why_ = "no folder for openbox";
        return;
    }
    const QString ready = managerHome_->filePath("started");
    manager_ = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", name());
    for (const char* folder : {"XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"})
        environment.insert(folder, managerHome_->path());
    manager_->setProcessEnvironment(environment);
    manager_->setProcessChannelMode(QProcess::MergedChannels);
    manager_->setStandardOutputFile(managerHome_->filePath("openbox.log")); // read by nobody while tests run
    manager_->start(openbox, {"--sm-disable", "--startup", QString("'%1' '%2'").arg(touch, ready)});
    if (manager_->waitForStarted())
        managerAfterExit_ = std::make_unique<AfterExit>(EndProcessCommand(manager_->processId()));
    QDeadlineTimer deadline(60000);
    bool started = false;
    while (!deadline.hasExpired() && manager_->state() != QProcess::NotRunning) {
        started = started || QFileInfo::exists(ready);
        if (started) {
            const ToolResult root =
                RunTool(xprop.toStdString(), {"-display", name().toStdString(), "-root", "_NET_SUPPORTING_WM_CHECK"});
            if (root.exitCode == 0 && root.out.find("window id") != std::string::npos) {
                windowManager_ = "openbox";
                return;
            }
        }
        manager_->waitForFinished(25); // a bounded look, again at once when openbox has gone
    }
    QFile log(managerHome_->filePath("openbox.log"));
    why_ = "openbox did not take the screen: " + (log.open(QIODevice::ReadOnly) ? log.readAll().toStdString() : "");
    Stop(manager_.get());
}

void XDisplay::SetKeyboardLayout(const std::string& layout)
{
    const QString setxkbmap = FindTool("setxkbmap");
    if (setxkbmap.isEmpty()) {
        Missing("setxkbmap");
        return;
    }
    const ToolResult set = RunTool(setxkbmap.toStdString(), {"-display", name().toStdString(), layout});
    if (set.exitCode != 0)
        why_ = "setxkbmap " + layout + ": " + set.err;
}

} // namespace testsupport
