#pragma once
// Runs a piece of work in a child process whose address space may grow only by a given amount
// over the parent's, and which is stopped once it has spent a number of seconds of processor
// time (a loop that never ends), or ten times as many seconds of the clock (a child blocked for
// ever, which spends none). A busy machine makes the work slower, never more costly, so only a
// hang reaches either bound. For readers of damaged files: a refused input must be refused
// cheaply, without the test itself running out of memory or hanging. The work returns a text
// (typically the error it met), passed back.
#include <functional>
#include <string>

namespace testsupport {

struct LimitedRunResult {
    bool Finished = false; // the work returned (false: killed, crashed or out of memory)
    std::string Text;      // what it returned
    std::string Failure;   // how it ended otherwise ("signal 24", "out of memory", ...)
};

LimitedRunResult RunLimited(const std::function<std::string()>& work, long extraMegabytes, unsigned processorSeconds);

} // namespace testsupport
