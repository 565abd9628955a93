#pragma once
// Helpers shared by the benchmarks: wall-clock and processor timing, the median of runs, and
// the peak resident memory of a program run as a process of its own (so that two measured
// programs never share a heap).
#include <sys/wait.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace benchutil {

// Wall-clock seconds taken by f(): for paths that wait on another process (a server).
template <class F> double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Processor seconds of the calling thread taken by f() (user and system, page faults
// included): for work done within the process, so that other load on the machine does not
// count.
template <class F> double CpuSeconds(F&& f)
{
    auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    const double start = now();
    f();
    return now() - start;
}

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

inline double Min(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

inline double Max(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// The resident memory of this process now, in KiB (-1 when unknown).
inline long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// Runs the program (argv[0] is looked up on PATH) under /usr/bin/time with the extra
// environment variables given, its standard output going to /dev/null, and returns its peak
// resident memory in KiB; -1 when it could not be run or did not exit with 0. The program is
// started by time, a small process, because a process's peak counts what it held before it
// replaced itself with the program: forked from this one, it would count this one's memory.
inline long ChildPeakKiB(const std::vector<std::string>& argv,
                         const std::vector<std::pair<std::string, std::string>>& env = {})
{
    char report[] = "/tmp/vuskan-bench-peak-XXXXXX";
    const int reportFd = mkstemp(report);
    if (reportFd < 0)
        return -1;
    close(reportFd);
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, STDOUT_FILENO);
        for (const auto& [name, value] : env)
            setenv(name.c_str(), value.c_str(), 1);
        std::vector<std::string> command = {"/usr/bin/time", "-f", "%M", "-o", report};
        command.insert(command.end(), argv.begin(), argv.end());
        std::vector<char*> args;
        for (const std::string& a : command)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    long kib = -1;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        std::ifstream in(report);
        in >> kib;
        if (!in)
            kib = -1;
    }
    unlink(report);
    return kib;
}

// Keeps the memory the process frees for its next use instead of handing it back to the system
// (the C library's trim threshold set to 1 GiB). The program itself never does this, so a
// benchmark uses it only where it favours the baseline, not the program (the card list's bare
// client, which holds the largest result). Child processes started for peak-memory figures keep
// the default.
inline void KeepFreedMemory() { mallopt(M_TRIM_THRESHOLD, 1 << 30); }

// The path of the running program (to start it again as a child).
inline std::string ThisProgram()
{
    std::vector<char> path(4096);
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    return n > 0 ? std::string(path.data(), static_cast<size_t>(n)) : std::string();
}

// Runs this program again with the arguments (a shell word list) in a process of its own; its
// output is passed through, except the lines that begin with tag and a space, which come back
// without them. Nothing when it could not run or failed.
inline std::optional<std::vector<std::string>> RunSelf(const std::string& arguments, const std::string& tag)
{
    const std::string command = "'" + ThisProgram() + "' " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::vector<std::string> tagged;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        const std::string text = line;
        if (text.rfind(tag + " ", 0) == 0)
            tagged.push_back(text.substr(tag.size() + 1));
        else
            std::fputs(line, stdout);
    }
    std::fflush(stdout);
    if (pclose(pipe) != 0)
        return std::nullopt;
    return tagged;
}

} // namespace benchutil
