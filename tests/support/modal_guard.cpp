#include "modal_guard.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace testsupport {

namespace {

ModalGuard* current = nullptr;

// How often the guard looks, and how long a widget that refuses to close is given before it is
// hidden.
constexpr int kIntervalMs = 500;
constexpr int kHideAfterMs = 5000;
// A modal widget is closed after this many times the limit of the clock, however busy its process.
constexpr int kClockTimesLimit = 4;

// Nanoseconds this thread has spent on a processor and waiting in the queue for one, as the
// kernel's scheduler counts them; 0 where it does not (every moment then counts as waiting).
std::int64_t ThreadBusyNanoseconds()
{
    std::ifstream stats("/proc/thread-self/schedstat");
    std::int64_t running = 0, queued = 0;
    return stats >> running >> queued ? running + queued : 0;
}

std::string Describe(const QWidget& widget)
{
    return std::string(widget.metaObject()->className()) + " \"" + widget.objectName().toStdString() +
           "\" titled \"" + widget.windowTitle().toStdString() + "\"";
}

} // namespace

ModalGuard::ModalGuard(int limitMs, QObject* parent) : QObject(parent), limitMs_(limitMs)
{
    Q_ASSERT(!current);
    current = this;
    connect(&timer_, &QTimer::timeout, this, &ModalGuard::check);
    timer_.start(kIntervalMs);
}

ModalGuard::~ModalGuard()
{
    current = nullptr;
}

ModalGuard* ModalGuard::instance()
{
    return current;
}

void ModalGuard::check()
{
    std::erase_if(seen_, [](const Seen& s) { return !s.widget || !s.widget->isVisible(); });
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    auto it = std::find_if(seen_.begin(), seen_.end(), [modal](const Seen& s) { return s.widget == modal; });
    if (it == seen_.end()) {
        seen_.push_back({modal, {}, ThreadBusyNanoseconds(), false, {}});
        seen_.back().since.start();
        return;
    }
    const std::int64_t waitedMs = (it->since.nsecsElapsed() - (ThreadBusyNanoseconds() - it->busyAtStart)) / 1000000;
    if (waitedMs >= limitMs_ || it->since.elapsed() >= std::int64_t{limitMs_} * kClockTimesLimit)
        close(*it);
}

void ModalGuard::close(Seen& seen)
{
    QWidget* widget = seen.widget;
    if (!seen.reported) {
        seen.reported = true;
        seen.closing.start();
        ADD_FAILURE() << "A modal " << Describe(*widget) << " stayed unanswered for " << limitMs_ / 1000.0
                      << " s of waiting (" << seen.since.elapsed() / 1000.0
                      << " s of the clock); the test guard closed it. Answer dialogs through the window's hook.";
    }
    if (auto* dialog = qobject_cast<QDialog*>(widget))
        dialog->reject();
    else
        widget->close();
    if (widget->isVisible() && seen.closing.elapsed() >= kHideAfterMs)
        widget->hide();
}

} // namespace testsupport
