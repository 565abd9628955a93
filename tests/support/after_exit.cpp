#include "support/after_exit.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace testsupport {

AfterExit::AfterExit(const std::string& command)
{
    // The watcher looks once a second whether this process is still there (it is not this
    // process's child for long once the process is gone, so it cannot wait for it).
    const std::string script = "while kill -0 " + std::to_string(::getpid()) + " 2>/dev/null; do sleep 1; done; " +
                               command;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {0, 1, 2})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    // A folder every user may enter, and one the clean-up never removes from under it.
    posix_spawn_file_actions_addchdir_np(&actions, "/");
    const char* argv[] = {"/bin/sh", "-c", script.c_str(), nullptr};
    if (posix_spawn(&watcher_, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) != 0)
        watcher_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

AfterExit::~AfterExit()
{
    if (watcher_ <= 0)
        return;
    ::kill(watcher_, SIGKILL);
    while (::waitpid(watcher_, nullptr, 0) < 0 && errno == EINTR) {
    }
}

std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace testsupport
