#pragma once
// Runs tests of the calling test binary once more under a real X server (Xvfb) with a window
// manager, for behaviour that the offscreen platform does not show (placement, stacking, frames,
// window-manager events, real window handles and their hints).
#include <string>

#include "support/x_display.h"

namespace testsupport {

struct XvfbRerun {
    bool skipped = false;   // no Xvfb on this machine, or already under a real display
    std::string why;        // why skipped, or the child's output
    bool passed = false;    // the child ran the named tests and all of them passed
};

// Starts Xvfb on a free display with openbox managing it (see XDisplay), runs this binary with
// --gtest_filter=`filter` on it (platform xcb) and waits at most `timeoutMs`; passed when it
// reports `tests` tests passed (0: every test the filter names, however many). The child finds
// the window manager's name in VUSKAN_X_WINDOW_MANAGER (empty when none could be started:
// XDisplay::why tells why, and tests of placement skip).
XvfbRerun RerunUnderXvfb(const std::string& filter, int tests, int timeoutMs = 240000,
                         const XDisplayOptions& options = {});

// The window manager the test process runs under, as RerunUnderXvfb tells it; empty offscreen
// or under a bare X server.
std::string WindowManagerOfThisRun();

} // namespace testsupport
