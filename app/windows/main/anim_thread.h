#pragma once
// The login window's animation: a worker thread that moves the progress fill back and forth
// while the connection is being opened. It touches the fill only through calls synchronised
// with the user-interface thread, so it moves only while that thread processes messages.
#include <QThread>
#include <atomic>

namespace kvc { class TKvcProgressFill; }

namespace app {

// The fill's direction of movement, kept in its "Tag" property.
enum AnimDirection { adDown = 1, adUp = 2 };

class TAnimThread : public QThread {
    Q_OBJECT
public:
    // Resets the fill and starts at once. `running` is cleared when the thread object goes.
    TAnimThread(QThread::Priority priority, kvc::TKvcProgressFill* fill, std::atomic<bool>* running);
    ~TAnimThread() override;

    // Run on the user-interface thread.
    void Reset();
    void Step();

protected:
    void run() override;

private:
    kvc::TKvcProgressFill* fill_;
    std::atomic<bool>* running_;
};

} // namespace app
