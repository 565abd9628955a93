#pragma once
// The end of a report's preparation, as a test waits for it. ShowReport starts the preparation
// from a timer; while it runs it lets the window system in every 20 ms, also while the script
// compiles, before the engine sets the preview running. A wait that looks only at the timer and
// the preview can therefore end before any page is made. Header only: the tests that include it
// link the report library and Qt Test.
#include <QTest>

#include "report/core/model/report.h"

namespace testsupport {

// True once the preparation is over: its timer has fired and the preparation it started ended.
inline bool PreparationOver(const report::TfrxReport& report)
{
    return !report.PreparationTimer().isActive() && !report.Preparing();
}

// Lets the event loop run until the preparation is over; false when it is not within the bound.
inline bool WaitForPreparation(const report::TfrxReport& report, int boundMs = 60000)
{
    return QTest::qWaitFor([&] { return PreparationOver(report); }, boundMs);
}

} // namespace testsupport
