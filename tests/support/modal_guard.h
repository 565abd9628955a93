#pragma once
// The test guard against a modal dialog nobody answers: while a test waits in a dialog's event
// loop, a timer looks at the active modal widget; one that has stayed modal longer than the limit
// fails the running test (its class, name and title in the message) and is closed, so the test
// goes on instead of hanging until the suite's timeout.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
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
        bool reported = false;
    };
    void check();
    void close(Seen& seen);

    int limitMs_;
    QTimer timer_;
    std::vector<Seen> seen_;
};

} // namespace testsupport
