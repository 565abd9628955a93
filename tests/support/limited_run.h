#pragma once
// Runs a piece of work in a child process whose address space may grow only by a given amount
// over the parent's, and which the alarm stops after a number of seconds. For readers of
// damaged files: a refused input must be refused cheaply, without the test itself running out
// of memory or hanging. The work returns a text (typically the error it met), passed back.
#include <functional>
#include <string>

namespace testsupport {

struct LimitedRunResult {
    bool Finished = false; // the work returned (false: killed, crashed or out of memory)
    std::string Text;      // what it returned
    std::string Failure;   // how it ended otherwise ("signal 14", "out of memory", ...)
};

LimitedRunResult RunLimited(const std::function<std::string()>& work, long extraMegabytes, unsigned seconds);

} // namespace testsupport
