// The processes below a process, and their end as CTest gives it to a test past its timeout.
#pragma once

#include <dirent.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

// The processes whose parent is `pid`.
inline std::vector<long long> ChildrenOfProcess(long long pid)
{
    std::vector<long long> children;
    DIR* proc = ::opendir("/proc");
    while (dirent* entry = proc ? ::readdir(proc) : nullptr) {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        std::getline(stat, line);
        const size_t end = line.rfind(')');
        long long parent = 0;
        if (end != std::string::npos && std::sscanf(line.c_str() + end + 1, " %*c %lld", &parent) == 1 &&
            parent == pid)
            children.push_back(std::atoll(entry->d_name));
    }
    if (proc)
        ::closedir(proc);
    return children;
}

// What CTest does to a test past its timeout: the test stopped, everything below it killed, then
// the test.
inline void KillTheTreeAsCTestDoes(long long pid)
{
    ::kill(pid_t(pid), SIGSTOP);
    for (long long child : ChildrenOfProcess(pid))
        KillTheTreeAsCTestDoes(child);
    ::kill(pid_t(pid), SIGKILL);
}

} // namespace testsupport
