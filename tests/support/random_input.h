#pragma once
// A seeded random sequence of user input sent through the event loop to a window, as a user
// who hits anything would: keys to the widget that has the focus, left clicks, double clicks and
// drags at random points of the window, and now and then the title bar's close button (the window
// system's close request) of a window of its own. A modal window that opens on the way (a
// question, a dialog) takes the input in the window's place and is closed with Escape, Enter or
// its close request after a few steps. One step per timer tick, so the steps reach nested event
// loops too and whatever runs between them goes on.
//
// Long runs: VUSKAN_RANDOM_STEPS and VUSKAN_RANDOM_SEED override a test's steps and seed.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <random>
#include <string>

class QWidget;

namespace testsupport {

class RandomInput {
public:
    // `window` gives the window to send the steps to (nullptr while there is none: the tick is
    // skipped). After each step `check` returns "" when the window is as it should be, else what
    // is wrong, which ends the run.
    RandomInput(unsigned seed, int steps, std::function<QWidget*()> window,
                std::function<std::string()> check = {});
    RandomInput(const RandomInput&) = delete;
    RandomInput& operator=(const RandomInput&) = delete;

    void Start() { timer_.start(); }
    void Stop() { timer_.stop(); }
    bool Done() const { return steps_ >= limit_ || !failure_.empty(); }
    int Steps() const { return steps_; }
    const std::string& Failure() const { return failure_; }

private:
    void Tick();
    void Step();
    void Send(QWidget* target);
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    std::mt19937 random_;
    int limit_;
    std::function<QWidget*()> window_;
    std::function<std::string()> check_;
    QTimer timer_;
    int steps_ = 0;
    std::string failure_;
    QPointer<QWidget> lastModal_;
    int modalSteps_ = 0;
    bool pending_ = false;
};

struct RandomInputResult {
    int steps = 0;              // steps sent
    bool windowGone = false;    // the window was freed or hidden on the way (closed by the input)
    std::string failure;        // what `check` said was wrong, with the step
};

// Sends up to `steps` steps seeded by `seed` to `window` and waits until they are sent or the
// window is gone.
RandomInputResult SendRandomInput(QWidget* window, unsigned seed, int steps,
                                  const std::function<std::string()>& check = {});

// The steps and seed of a run: the test's own unless the environment names others.
int RandomSteps(int steps);
unsigned RandomSeed(unsigned seed);

} // namespace testsupport
