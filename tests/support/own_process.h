#pragma once
// A test of state that lasts as long as the process (an application terminated for good, a
// library started once, classes registered for good) runs in a process of its own: this program
// again, with only that test. The tests after it in one run of the program then find the state
// every test assumes.

namespace testsupport {

// In the test's own process: true, and the test goes on. Elsewhere: runs the current test in a
// process of its own, checks (as a failure of the current test) that it passed there, and returns
// false: the test returns at once.
//
//   if (!testsupport::InAProcessOfItsOwn())
//       return;
bool InAProcessOfItsOwn();

} // namespace testsupport
