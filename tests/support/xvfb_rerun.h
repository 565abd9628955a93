#pragma once
// Runs tests of the calling test binary once more under a real X server (Xvfb), for behaviour
// that the offscreen platform may not show (window-manager events, real window handles).
#include <string>

namespace testsupport {

struct XvfbRerun {
    bool skipped = false;   // no Xvfb on this machine, or already under a real display
    std::string why;        // why skipped, or the child's output
    bool passed = false;    // the child ran the named tests and all of them passed
};

// Starts Xvfb on a free display, runs this binary with --gtest_filter=`filter` on it (platform
// xcb) and waits at most `timeoutMs`; passed when it reports `tests` tests passed (0: every test
// the filter names, however many).
XvfbRerun RerunUnderXvfb(const std::string& filter, int tests, int timeoutMs = 240000);

} // namespace testsupport
