#include "modal_guard.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace testsupport {

namespace {

ModalGuard* current = nullptr;

// How often the guard looks, and how long a widget that refuses to close is given before it is
// hidden.
constexpr int kIntervalMs = 500;
constexpr int kHideAfterMs = 5000;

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
        seen_.push_back({modal, {}, false});
        seen_.back().since.start();
        return;
    }
    if (it->since.elapsed() >= limitMs_)
        close(*it);
}

void ModalGuard::close(Seen& seen)
{
    QWidget* widget = seen.widget;
    if (!seen.reported) {
        seen.reported = true;
        ADD_FAILURE() << "A modal " << Describe(*widget) << " stayed unanswered for " << limitMs_ / 1000.0
                      << " s; the test guard closed it. Answer dialogs through the window's hook.";
    }
    if (auto* dialog = qobject_cast<QDialog*>(widget))
        dialog->reject();
    else
        widget->close();
    if (widget->isVisible() && seen.since.elapsed() >= limitMs_ + kHideAfterMs)
        widget->hide();
}

} // namespace testsupport
