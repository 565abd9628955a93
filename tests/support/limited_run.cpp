#include "support/limited_run.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <new>

namespace testsupport {

namespace {

// Seconds of the clock a child may take for each second of processor time it may spend: bounds
// only a child blocked for ever, as a working one gets at least this share of a processor.
constexpr unsigned kClockPerProcessorSecond = 10;

// The process's present address space, in bytes.
long AddressSpace()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    statm >> pages;
    return pages * sysconf(_SC_PAGESIZE);
}

void WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

} // namespace

LimitedRunResult RunLimited(const std::function<std::string()>& work, long extraMegabytes, unsigned processorSeconds)
{
    LimitedRunResult result;
    int fds[2];
    if (pipe(fds) != 0) {
        result.Failure = "no pipe";
        return result;
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const rlim_t limit = static_cast<rlim_t>(AddressSpace() + extraMegabytes * 1024 * 1024);
        const rlimit space{limit, limit};
        setrlimit(RLIMIT_AS, &space);
        // SIGXCPU at the limit, SIGKILL a second later for a child that catches it.
        const rlimit processor{processorSeconds, processorSeconds + 1};
        setrlimit(RLIMIT_CPU, &processor);
        alarm(processorSeconds * kClockPerProcessorSecond);
        prctl(PR_SET_PDEATHSIG, SIGKILL); // a child blocked for ever does not outlive a test ended from outside
        std::string text;
        int code = 0;
        try {
            text = "=" + work();
        } catch (const std::bad_alloc&) {
            text = "!out of memory";
            code = 1;
        } catch (const std::exception& e) {
            text = std::string("!unexpected exception: ") + e.what();
            code = 1;
        }
        WriteAll(fds[1], text);
        close(fds[1]);
        _exit(code);
    }
    close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
        result.Failure = "signal " + std::to_string(WTERMSIG(status));
    } else if (!text.empty() && text[0] == '=') {
        result.Finished = true;
        result.Text = text.substr(1);
    } else {
        result.Failure = text.empty() ? "no answer" : text.substr(1);
    }
    return result;
}

} // namespace testsupport
