#pragma once
// A clean-up that outlives the test process: a server a test started and the folder it lives in
// are stopped and removed once the process has ended, whatever ended it (a crash, an abort, a
// kill, a terminal's Ctrl+C, CTest's kill of the test's process tree at its timeout), should the
// destructors that do it never run. The watcher that does it lives in a session of its own and is
// no child of the test, so what ends the test's process group or tree does not end it.
#include <string>
#include <sys/types.h>

namespace testsupport {

class AfterExit {
public:
    // Starts a watcher that runs the shell command `command` once this process has ended.
    explicit AfterExit(const std::string& command);
    // This process is still alive: the watcher ends without running the command.
    ~AfterExit();
    AfterExit(const AfterExit&) = delete;
    AfterExit& operator=(const AfterExit&) = delete;

private:
    pid_t watcher_ = -1;
};

// `text` as one word of a shell command.
std::string ShellQuoted(const std::string& text);

// A shell command for an AfterExit that ends the process of that id (TERM, then KILL when it has
// not gone within five seconds) if it is still the one that has the id now: one started at the
// same moment. "true" when there is no such process now.
std::string EndProcessCommand(long long pid);

// True when the process has ended (or is a zombie nobody reaps).
bool ProcessIsGone(long long pid);

} // namespace testsupport
