#pragma once
// The test guard against a modal dialog nobody answers: while a test waits in a dialog's event
// loop, a timer looks at the active modal widget; one that has stayed modal while the process
// waited for longer than the limit fails the running test (its class, name and title in the
// message) and is closed, so the test goes on instead of hanging until the suite's timeout. Only
// the time the thread sleeps counts: a modal window whose process works, on a processor or
// waiting for one on a busy machine, is slow, not unanswered (it is closed only after four times
// the limit of the clock).
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <vector>

class QWidget;

namespace testsupport {

class ModalGuard : public QObject {
public:
    explicit ModalGuard(int limitMs = 30000, QObject* parent = nullptr);
    ~ModalGuard() override;

    void setLimit(int limitMs) { limitMs_ = limitMs; }
    int limit() const { return limitMs_; }

    // The guard of the test binary (made by the tests' main), or nullptr.
    static ModalGuard* instance();

private:
    struct Seen {
        QPointer<QWidget> widget;
        QElapsedTimer since;
        std::int64_t busyAtStart = 0; // the thread's working nanoseconds when it was first seen
        bool reported = false;
        QElapsedTimer closing; // since the guard first closed it
    };
    void check();
    void close(Seen& seen);

    int limitMs_;
    QTimer timer_;
    std::vector<Seen> seen_;
};

} // namespace testsupport
