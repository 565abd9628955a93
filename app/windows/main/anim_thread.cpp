#include "app/windows/main/anim_thread.h"

#include "controls/kvccontrols.h"

#include "app/core/global_settings.h"
#include "platform/gui/synchronize.h"

namespace app {

namespace {

int Tag(const kvc::TKvcProgressFill* fill)
{
    return fill->property("Tag").toInt();
}

// Horizontal, or horizontal reversed while moving down.
void SetDirection(kvc::TKvcProgressFill* fill, AnimDirection direction)
{
    fill->setProperty("Tag", static_cast<int>(direction));
    fill->SetDirection(direction == adDown ? kvc::mdHorizontalReverse : kvc::mdHorizontal);
}

} // namespace

TAnimThread::TAnimThread(QThread::Priority priority, kvc::TKvcProgressFill* fill, std::atomic<bool>* running)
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
    fill_->SetPosition(0);
    fill_->SetMinValue(0);
    fill_->SetMaxValue(100);
    fill_->SetUserValue(0);
    SetDirection(fill_, adUp);
}

void TAnimThread::Step()
{
    // Each change of the value draws the bar at once.
    if (Tag(fill_) == adDown)
        fill_->SetUserValue(fill_->UserValue() - 5);
    else if (Tag(fill_) == adUp)
        fill_->SetUserValue(fill_->UserValue() + 5);
    if (fill_->UserValue() == fill_->MaxValue())
        SetDirection(fill_, adDown);
    else if (fill_->UserValue() == fill_->MinValue())
        SetDirection(fill_, adUp);
    Delay(10);
}

} // namespace app
