#pragma once
// Runs test cases of the running test program once more under a real X server: a private Xvfb
// on a free display, the program started on it with the xcb platform and a gtest filter.
#include <QString>

namespace testsupport {

struct XvfbRun {
    bool started = false; // false: no Xvfb here (the caller skips)
    bool finished = false;
    int exitCode = -1;
    QString output;       // what the program wrote
};

// Runs the cases the filter names; waits at most the timeout (milliseconds) for them.
XvfbRun RunUnderXvfb(const QString& filter, int timeoutMs = 240000);

// Expects the run to have ended with exit code 0 and its output to hold `passed` (gtest's line
// of the cases passed).
void ExpectPassed(const XvfbRun& run, const QString& passed = "[  PASSED  ]");

} // namespace testsupport
