#pragma once
// Runs tests of the calling test binary once more under a real X server (Xvfb) with a window
// manager, for behaviour that the offscreen platform does not show (placement, stacking, frames,
// window-manager events, real window handles and their hints).
#include <string>

#include "support/x_display.h"

namespace testsupport {

struct XvfbRerun {
    bool skipped = false;   // a program it needs is not installed (why names it), or already under a real display
    std::string why;        // why skipped, or the child's output
    bool passed = false;    // the child ran the named tests and all of them passed
};

// Starts Xvfb on a free display with openbox managing it (see XDisplay), runs this binary with
// --gtest_filter=`filter` on it (platform xcb) and waits at most `timeoutMs`; passed when it
// reports `tests` tests passed (0: every test the filter names, however many). The child finds
// the window manager's name in VUSKAN_X_WINDOW_MANAGER (empty when none was asked for). Skipped,
// naming it, when a program the rerun or its tests need is not installed (Xvfb, openbox, the X
// tools; a tool a test of the child looks for); a server or window manager that does not start
// fails it.
XvfbRerun RerunUnderXvfb(const std::string& filter, int tests, int timeoutMs = 240000,
                         const XDisplayOptions& options = {});

// The window manager the test process runs under, as RerunUnderXvfb tells it; empty offscreen
// or under a bare X server.
std::string WindowManagerOfThisRun();

// Two reruns under Xvfb with openbox, each of one test, the first on a large screen (1400 x 1050),
// the second on a small one (800 x 600), that share one folder for the settings their windows
// store (SharedSettingsFolder): what a window stored as it closed on the large screen is what it
// opens with on the small one. The second runs only when the first passed.
struct TwoScreensRerun {
    XvfbRerun large;
    XvfbRerun small;
};
TwoScreensRerun RerunOnALargeThenASmallScreen(const std::string& largeFilter, const std::string& smallFilter,
                                              int timeoutMs = 240000);

// The folder the runs of RerunOnALargeThenASmallScreen share; empty in any other run.
std::string SharedSettingsFolder();
// Whether this is one of those runs, with its window manager (else their tests skip).
bool OnTwoScreens();

} // namespace testsupport
