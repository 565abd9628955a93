#include "support/after_exit.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

extern char** environ;

namespace testsupport {

namespace {

// Starts `argv` in a session of its own, as no child of this process: a terminal's Ctrl+C (sent to
// the test's process group) and a kill of the test's process tree (CTest's, at its timeout) leave
// it alone. Returns its process id, or -1. Between fork and exec only calls safe in a child of a
// process with threads.
pid_t StartDetached(const char* const argv[])
{
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return -1;
    const pid_t middle = ::fork();
    if (middle == 0) {
        ::setsid();
        const pid_t watcher = ::fork();
        if (watcher == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            for (int fd : {0, 1, 2})
                ::dup2(null, fd);
            ::close_range(3, ~0U, 0);
            // A folder every user may enter, and one the clean-up never removes from under it.
            if (::chdir("/") == 0)
                ::execve(argv[0], const_cast<char* const*>(argv), environ);
            ::_exit(127);
        }
        const ssize_t written = ::write(report[1], &watcher, sizeof watcher);
        ::_exit(written == sizeof watcher ? 0 : 1);
    }
    ::close(report[1]);
    pid_t watcher = -1;
    if (middle < 0 || ::read(report[0], &watcher, sizeof watcher) != sizeof watcher)
        watcher = -1;
    ::close(report[0]);
    while (middle > 0 && ::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }
    return watcher;
}

} // namespace

AfterExit::AfterExit(const std::string& command)
{
    // The watcher looks once a second whether this process is still there (it is not this
    // process's child, so it cannot wait for it).
    const std::string script = "while kill -0 " + std::to_string(::getpid()) + " 2>/dev/null; do sleep 1; done; " +
                               command;
    const char* argv[] = {"/bin/sh", "-c", script.c_str(), nullptr};
    watcher_ = StartDetached(argv);
}

AfterExit::~AfterExit()
{
    // Not this process's child: the system reaps it.
    if (watcher_ > 0)
        ::kill(watcher_, SIGKILL);
}

std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

namespace {

// The fields of /proc/<pid>/stat after the program's name in brackets (the state first), or "".
std::string StatAfterName(long long pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t end = line.rfind(") ");
    return end == std::string::npos ? std::string() : line.substr(end + 2);
}

} // namespace

bool ProcessIsGone(long long pid)
{
    const std::string fields = StatAfterName(pid);
    return fields.empty() || fields[0] == 'Z';
}

std::string EndProcessCommand(long long pid)
{
    // The start time is the 20th field after the name (the 22nd of the line).
    std::istringstream fields(StatAfterName(pid));
    std::string start;
    for (int i = 0; i < 20 && fields >> start; ++i) {
    }
    if (start.empty() || ProcessIsGone(pid))
        return "true";
    const std::string p = std::to_string(pid);
    // Alive and still the same process: not a zombie, started at the same moment.
    const std::string same = "{ set -- $(sed 's/.*) //' /proc/" + p + "/stat 2>/dev/null) x; [ \"$1\" != Z ] && [ \"${20}\" = " +
                             start + " ]; }";
    return "if " + same + "; then kill " + p + "; for i in 1 2 3 4 5 6 7 8 9 10; do " + same +
           " || break; sleep 0.5; done; " + same + " && kill -9 " + p + "; fi";
}

} // namespace testsupport
