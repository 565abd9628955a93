#pragma once
// A private CUPS scheduler for tests: its own configuration, cache, state and spool folders in
// a temporary folder, a local socket there and no network listening. Queues write every job
// unchanged into a device file, so a test can compare what a printer would have received.
//
// While the object lives CUPS_SERVER points at its socket, and libcups is told so (it keeps the
// server it read, so one test binary may make one server after another). When the
// machine has no cupsd or lpadmin, or the scheduler does not start, Available() is false and
// SkipReason() says why. The CUPS programs are found in the administrators' folders (/usr/sbin)
// whether or not PATH names them. Should the test process end without the destructor (a crash),
// a watcher stops the scheduler and removes its folder.
#include <QByteArray>
#include <memory>
#include <string>
#include <vector>

#include "support/after_exit.h"
#include "support/temp_dir.h"

class QProcess;

namespace testsupport {

class CupsServer {
public:
    struct Queue {
        std::string Name;
        std::string Model = "Vuskan Test Printer";   // the queue's make and model
        std::string Location;
        std::string Description;
        // Paper sources as the driver names them ("Auto", "Upper", "Lower", "Manual", ...);
        // none: the queue offers no choice.
        std::vector<std::string> InputSlots;
        bool Duplex = false;   // offers one-sided, long-edge and short-edge printing
    };

    CupsServer();
    ~CupsServer();
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    bool Available() const { return reason_.empty(); }
    const std::string& SkipReason() const { return reason_; }
    std::string Socket() const { return dir_.file("cups.sock"); }
    // The scheduler's folder and process (0 when it did not start).
    std::string Folder() const { return dir_.path(); }
    qint64 ProcessId() const;

    // Adds an enabled queue that takes raw jobs (and PDF) and writes them into its device
    // file; returns the device file's path. Fails the test when lpadmin refuses.
    std::string AddQueue(const Queue& queue);
    // Removes every queue: the server as it started, for a test that needs one without printers
    // whatever tests before it added. Fails the test when lpadmin refuses.
    void RemoveQueues();
    // Waits until the queue has no unfinished job (polling, with a generous limit); false
    // when the limit passes.
    bool WaitForJobs(const std::string& queueName);
    // The bytes of a file (a device file); empty when it does not exist.
    static QByteArray ReadFile(const std::string& path);
    // Runs a CUPS command-line tool against this server; its exit code, standard output into out
    // (-1 when the tool is not installed).
    int Run(const std::string& program, const std::vector<std::string>& args, std::string* out = nullptr);

private:
    bool Start();
    bool WaitUntilRunning();
    std::string WritePpd(const Queue& queue);

    // Goes after the folder (declared before it): a process ended while the object goes still
    // leaves nothing.
    std::unique_ptr<AfterExit> cleanUp_;
    TempDir dir_;
    std::string reason_;
    std::unique_ptr<QProcess> daemon_;
    QByteArray oldServer_;
    bool hadOldServer_ = false;
};

} // namespace testsupport
