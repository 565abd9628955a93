#include "support/cups_server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <sstream>
#ifdef VUSKAN_HAVE_CUPS
#include <cups/cups.h>
#endif

#include "support/tool_run.h"

namespace testsupport {

namespace {

constexpr int kStartLimitMs = 30000;
constexpr int kJobLimitMs = 60000;
constexpr int kPollMs = 50;

void WriteText(const std::string& path, const std::string& text)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()))
        ADD_FAILURE() << "cannot write " << path;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// The full path of a CUPS program, or "" when it is not installed. The scheduler and the queue
// tool lie in the administrators' folders, which a user's PATH usually lacks; the client tools
// in /usr/bin.
QString CupsTool(const QString& name)
{
    return FindTool(name, {"/usr/sbin", "/usr/local/sbin", "/sbin"});
}

// libcups reads CUPS_SERVER once and keeps the server and its connection for the process: it is
// told that the variable changed, so each server of a test binary is the one its jobs reach.
void ForgetCupsServer()
{
#ifdef VUSKAN_HAVE_CUPS
    cupsSetServer(nullptr);
#endif
}

} // namespace

CupsServer::CupsServer()
{
    hadOldServer_ = qEnvironmentVariableIsSet("CUPS_SERVER");
    oldServer_ = qgetenv("CUPS_SERVER");
    if (Start()) {
        qputenv("CUPS_SERVER", QByteArray::fromStdString(Socket()));
        ForgetCupsServer();
    }
}

CupsServer::~CupsServer()
{
    if (daemon_ && daemon_->state() != QProcess::NotRunning) {
        daemon_->terminate();
        if (!daemon_->waitForFinished(10000)) {
            daemon_->kill();
            daemon_->waitForFinished(5000);
        }
    }
    if (hadOldServer_)
        qputenv("CUPS_SERVER", oldServer_);
    else
        qunsetenv("CUPS_SERVER");
    ForgetCupsServer();
}

bool CupsServer::Start()
{
    const QString cupsd = CupsTool("cupsd");
    if (cupsd.isEmpty()) {
        reason_ = "cupsd is not installed (Debian package cups-daemon)";
        return false;
    }
    for (const char* tool : {"lpadmin", "lpstat"}) {
        if (CupsTool(tool).isEmpty()) {
            reason_ = std::string(tool) + " is not installed (Debian package cups-client)";
            return false;
        }
    }
    // Should the test process end before the scheduler has started (or before the destructor has
    // done its work), the folder goes all the same.
    cleanUp_ = std::make_unique<AfterExit>("rm -rf " + ShellQuoted(dir_.path()));
    // Jobs run as the scheduler's own user when it is started as root: the folders must be
    // reachable for it.
    QFile::setPermissions(QString::fromStdString(dir_.path()),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                              QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                              QFileDevice::ExeOther);
    for (const char* sub : {"etc", "cache", "state", "spool", "tmp", "log"})
        QDir().mkpath(QString::fromStdString(dir_.file(sub)));
    WriteText(dir_.file("etc/cupsd.conf"),
              "Listen " + Socket() + "\n"
              "Browsing No\n"
              "BrowseLocalProtocols none\n"
              "WebInterface No\n"
              "DefaultAuthType None\n"
              "LogLevel warn\n"
              "<Policy default>\n"
              "  <Limit All>\n"
              "    Order allow,deny\n"
              "    Allow all\n"
              "  </Limit>\n"
              "</Policy>\n");
    WriteText(dir_.file("etc/cups-files.conf"),
              "ServerRoot " + dir_.file("etc") + "\n"
              "CacheDir " + dir_.file("cache") + "\n"
              "StateDir " + dir_.file("state") + "\n"
              "RequestRoot " + dir_.file("spool") + "\n"
              "TempDir " + dir_.file("tmp") + "\n"
              "AccessLog " + dir_.file("log/access_log") + "\n"
              "ErrorLog " + dir_.file("log/error_log") + "\n"
              "PageLog " + dir_.file("log/page_log") + "\n"
              "Printcap " + dir_.file("printcap") + "\n"
              "FileDevice Yes\n");
    daemon_ = std::make_unique<QProcess>();
    daemon_->setProcessChannelMode(QProcess::MergedChannels);
    daemon_->setStandardOutputFile(QString::fromStdString(dir_.file("log/cupsd.out")));
    daemon_->start(cupsd, {"-f", "-c", QString::fromStdString(dir_.file("etc/cupsd.conf")), "-s",
                           QString::fromStdString(dir_.file("etc/cups-files.conf"))});
    if (!daemon_->waitForStarted(kStartLimitMs)) {
        reason_ = "cupsd does not start: " + daemon_->errorString().toStdString();
        return false;
    }
    // Should the test process end without the destructor (a crash, a Ctrl+C, CTest's timeout), the
    // scheduler is stopped and its folder removed all the same.
    cleanUp_ = std::make_unique<AfterExit>(EndProcessCommand(daemon_->processId()) + "; rm -rf " +
                                           ShellQuoted(dir_.path()));
    return WaitUntilRunning();
}

bool CupsServer::WaitUntilRunning()
{
    QDeadlineTimer deadline(kStartLimitMs);
    while (!deadline.hasExpired()) {
        if (daemon_->state() == QProcess::NotRunning) {
            reason_ = "cupsd stopped at start: " + ReadFile(dir_.file("log/cupsd.out")).toStdString() +
                      ReadFile(dir_.file("log/error_log")).toStdString();
            return false;
        }
        std::string out;
        if (QFileInfo::exists(QString::fromStdString(Socket())) && Run("lpstat", {"-r"}, &out) == 0 &&
            out.find("not running") == std::string::npos)
            return true;
        QThread::msleep(kPollMs);
    }
    reason_ = "cupsd did not answer on " + Socket();
    return false;
}

int CupsServer::Run(const std::string& program, const std::vector<std::string>& args, std::string* out)
{
    QProcess process;
    QProcessEnvironment env = ToolEnvironment();
    env.insert("CUPS_SERVER", QString::fromStdString(Socket()));
    process.setProcessEnvironment(env);
    QStringList list;
    for (const auto& a : args)
        list << QString::fromStdString(a);
    const QString tool = CupsTool(QString::fromStdString(program));
    if (tool.isEmpty()) {
        if (out)
            *out = program + " is not installed";
        return -1;
    }
    process.start(tool, list);
    if (!process.waitForFinished(kJobLimitMs)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (out)
        *out = process.readAllStandardOutput().toStdString() + process.readAllStandardError().toStdString();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

std::string CupsServer::WritePpd(const Queue& queue)
{
    // A pass-through driver: raw jobs and PDF reach the device unchanged.
    std::string ppd =
        "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
        "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"VUSKAN.PPD\"\n"
        "*Manufacturer: \"Vuskan\"\n*Product: \"(Test)\"\n*PSVersion: \"(3010.000) 0\"\n"
        "*LanguageLevel: \"3\"\n*ColorDevice: False\n*DefaultColorSpace: Gray\n*FileSystem: False\n"
        "*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
        "*ModelName: " + Quoted(queue.Model) + "\n*ShortNickName: " + Quoted(queue.Model) +
        "\n*NickName: " + Quoted(queue.Model) + "\n"
        "*cupsFilter: \"application/vnd.cups-raw 0 gziptoany\"\n"
        "*cupsFilter: \"application/pdf 0 gziptoany\"\n"
        "*OpenUI *PageSize/Media Size: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n"
        "*DefaultPageSize: A4\n*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
        "*CloseUI: *PageSize\n"
        "*OpenUI *PageRegion: PickOne\n*OrderDependency: 10 AnySetup *PageRegion\n"
        "*DefaultPageRegion: A4\n*PageRegion A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
        "*CloseUI: *PageRegion\n"
        "*DefaultImageableArea: A4\n*ImageableArea A4/A4: \"18 36 577 806\"\n"
        "*DefaultPaperDimension: A4\n*PaperDimension A4/A4: \"595 842\"\n";
    if (!queue.InputSlots.empty()) {
        ppd += "*OpenUI *InputSlot/Media Source: PickOne\n*OrderDependency: 10 AnySetup *InputSlot\n"
               "*DefaultInputSlot: " + queue.InputSlots.front() + "\n";
        for (const auto& slot : queue.InputSlots)
            ppd += "*InputSlot " + slot + "/" + slot + ": \"\"\n";
        ppd += "*CloseUI: *InputSlot\n";
    }
    if (queue.Duplex)
        ppd += "*OpenUI *Duplex/2-Sided Printing: PickOne\n*OrderDependency: 10 AnySetup *Duplex\n"
               "*DefaultDuplex: None\n*Duplex None/Off: \"\"\n*Duplex DuplexNoTumble/Long Edge: \"\"\n"
               "*Duplex DuplexTumble/Short Edge: \"\"\n*CloseUI: *Duplex\n";
    const std::string path = dir_.file(queue.Name + ".ppd");
    WriteText(path, ppd);
    return path;
}

std::string CupsServer::AddQueue(const Queue& queue)
{
    EXPECT_TRUE(Available()) << reason_;
    const std::string device = dir_.file(queue.Name + ".prn");
    std::vector<std::string> args = {"-p", queue.Name, "-E", "-v", "file:" + device, "-P", WritePpd(queue)};
    if (!queue.Location.empty())
        args.insert(args.end(), {"-L", queue.Location});
    if (!queue.Description.empty())
        args.insert(args.end(), {"-D", queue.Description});
    std::string out;
    EXPECT_EQ(Run("lpadmin", args, &out), 0) << out;
    return device;
}

void CupsServer::RemoveQueues()
{
    std::string names;
    Run("lpstat", {"-e"}, &names);
    std::istringstream lines(names);
    for (std::string name; std::getline(lines, name);) {
        // A queue's name has no blank; a line with one is lpstat's word that there is none.
        if (name.empty() || name.find_first_of(" \t") != std::string::npos)
            continue;
        std::string out;
        EXPECT_EQ(Run("lpadmin", {"-x", name}, &out), 0) << name << ": " << out;
    }
}

bool CupsServer::WaitForJobs(const std::string& queueName)
{
    QDeadlineTimer deadline(kJobLimitMs);
    while (!deadline.hasExpired()) {
        std::string out;
        if (Run("lpstat", {"-o", queueName}, &out) == 0 && out.find_first_not_of(" \n") == std::string::npos)
            return true;
        QThread::msleep(kPollMs);
    }
    return false;
}

qint64 CupsServer::ProcessId() const
{
    return daemon_ && daemon_->state() != QProcess::NotRunning ? daemon_->processId() : 0;
}

QByteArray CupsServer::ReadFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace testsupport
