#include "app/anim_thread.h"

#include <QProgressBar>

#include "app/global_settings.h"
#include "platform/gui/synchronize.h"

namespace app {

namespace {

int Tag(const QProgressBar* fill)
{
    return fill->property("Tag").toInt();
}

// Horizontal, or horizontal reversed while moving down.
void SetDirection(QProgressBar* fill, AnimDirection direction)
{
    fill->setProperty("Tag", static_cast<int>(direction));
    fill->setInvertedAppearance(direction == adDown);
}

} // namespace

TAnimThread::TAnimThread(QThread::Priority priority, QProgressBar* fill, std::atomic<bool>* running)
    : fill_(fill), running_(running)
{
    Reset();
    start(priority);
}

TAnimThread::~TAnimThread()
{
    wait();
    if (running_)
        *running_ = false;
}

void TAnimThread::run()
{
    while (!isInterruptionRequested())
        plat::Synchronize([this] { Step(); });
    plat::Synchronize([this] { Reset(); });
}

void TAnimThread::Reset()
{
    fill_->setMinimum(0);
    fill_->setMaximum(100);
    fill_->setValue(0);
    SetDirection(fill_, adUp);
}

void TAnimThread::Step()
{
    if (Tag(fill_) == adDown)
        fill_->setValue(fill_->value() - 5);
    else if (Tag(fill_) == adUp)
        fill_->setValue(fill_->value() + 5);
    if (fill_->value() == fill_->maximum())
        SetDirection(fill_, adDown);
    else if (fill_->value() == fill_->minimum())
        SetDirection(fill_, adUp);
    Delay(10);
}

} // namespace app
