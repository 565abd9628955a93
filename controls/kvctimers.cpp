#include "controls/kvctimers.h"

#include "platform/gui/application.h"

#include <QObject>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace kvc {

namespace {

// The default driver: a Qt timer on a hidden object of the thread that starts it.
class TQtTickDriver : public TKvcTickDriver {
public:
    TQtTickDriver()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            if (onTick_)
                onTick_();
        });
    }
    bool Start(int Interval, std::function<void()> OnTick) override
    {
        onTick_ = std::move(OnTick);
        timer_.start(Interval);
        return timer_.isActive();
    }
    void Stop() override { timer_.stop(); }

private:
    QTimer timer_;
    std::function<void()> onTick_;
};

TKvcTickDriverFactory& DriverFactory()
{
    static TKvcTickDriverFactory factory;
    return factory;
}

// Adds one to a counter that wraps from the largest value to 0, never to a negative one.
int NextCount(int Value)
{
    return Value == std::numeric_limits<int>::max() ? 0 : Value + 1;
}

} // namespace

std::unique_ptr<TKvcTickDriver> CreateQtTickDriver()
{
    return std::make_unique<TQtTickDriver>();
}

TKvcTickDriverFactory SetTickDriverFactory(TKvcTickDriverFactory Factory)
{
    TKvcTickDriverFactory previous = std::move(DriverFactory());
    DriverFactory() = std::move(Factory);
    return previous;
}

// ---------------------------------------------------------------------------------------------
// Items

TKvcTimerItem::TKvcTimerItem(TKvcTimerPool* Pool, uint16_t Ident) : ident_(Ident), pool_(Pool)
{
    if (!Pool)
        throw plat::EInvalidOperation("TKvcTimerItem: Invalid Owner or List");
    ticks_ = std::max(1, interval_ / Pool->MinInterval());
}

TKvcTimerItem::~TKvcTimerItem()
{
    SetEnabled(false);
    Handler = nullptr;
    pool_->Detach(this);
}

void TKvcTimerItem::SetEnabled(bool Value)
{
    if (Value == enabled_ || (Value && MaxCount == 0))
        return;
    enabled_ = Value;
    counter_ = 0;
}

void TKvcTimerItem::SetInterval(uint16_t Value)
{
    const int minInterval = pool_->MinInterval();
    if (Value == interval_ || Value % minInterval != 0)
        return;
    if (Value == 0)
        Value = uint16_t(minInterval);
    ticks_ = Value / minInterval;
    interval_ = Value;
    counter_ = 0;
}

void TKvcTimerItem::Fire()
{
    if (!enabled_)
        return;
    counter_ = NextCount(counter_);
    if (counter_ == MaxCount)
        SetEnabled(false); // it still fires this time
    // The handler may free this item: copy what is needed first and touch nothing afterwards.
    TKvcTimerPool* pool = pool_;
    const uint16_t ident = ident_;
    const int counter = counter_;
    if (Handler) {
        const TNotifyEvent handler = Handler;
        handler(pool);
    } else if (pool->OnTimer) {
        const TKvcTimerPoolEvent onTimer = pool->OnTimer;
        onTimer(pool, ident, counter);
    }
}

// ---------------------------------------------------------------------------------------------
// Pool

TKvcTimerPool::TKvcTimerPool(plat::TComponent* Owner) : TKvcComponent(Owner) {}

TKvcTimerPool::TKvcTimerPool(plat::TComponent* Owner, int MinInterval) : TKvcComponent(Owner)
{
    minInterval_ = std::clamp(MinInterval, 1, 65535);
}

TKvcTimerPool::~TKvcTimerPool()
{
    Clear();
    driver_.reset();
}

void TKvcTimerPool::SetMinInterval(int Value)
{
    if (!Loading() && !Designing())
        return;
    minInterval_ = std::clamp(Value, 1, 65535);
}

void TKvcTimerPool::SetDriver(std::unique_ptr<TKvcTickDriver> Driver)
{
    if (driver_)
        driver_->Stop();
    running_ = false;
    driver_ = std::move(Driver);
}

int TKvcTimerPool::FindItem(uint16_t Ident) const
{
    for (size_t k = 0; k < items_.size(); ++k)
        if (items_[k]->Ident() == Ident)
            return int(k);
    return -1;
}

TKvcTimerItem* TKvcTimerPool::GetTimerItem(uint16_t Ident) const
{
    const int index = FindItem(Ident);
    return index < 0 ? nullptr : items_[size_t(index)];
}

int TKvcTimerPool::EnabledCount() const
{
    return int(std::count_if(items_.begin(), items_.end(), [](auto* item) { return item->Enabled(); }));
}

int TKvcTimerPool::AddItem(uint16_t Ident, uint16_t Interval, TNotifyEvent Handler)
{
    if (FindItem(Ident) >= 0)
        throw plat::Exception("Indeks listy wykroczył poza dopuszczalny zakres (%d)");
    if (Interval < minInterval_ || Interval % minInterval_ != 0)
        throw plat::Exception("Interval not compatible with MinInterval property!");
    auto* item = new TKvcTimerItem(this, Ident);
    items_.push_back(item);
    item->SetInterval(Interval);
    item->Handler = std::move(Handler);
    UpdateTimer(true);
    return FindItem(Ident);
}

void TKvcTimerPool::RemoveItem(uint16_t Ident)
{
    struct Suspend {
        bool& flag;
        explicit Suspend(bool& f) : flag(f) { flag = true; }
        ~Suspend() { flag = false; }
    } suspend(suspended_);
    if (TKvcTimerItem* item = GetTimerItem(Ident)) {
        item->SetEnabled(false);
        item->Handler = nullptr;
        delete item;
    }
    if (items_.empty())
        UpdateTimer(false);
}

void TKvcTimerPool::Detach(TKvcTimerItem* Item)
{
    auto it = std::find(items_.begin(), items_.end(), Item);
    if (it != items_.end())
        items_.erase(it);
}

void TKvcTimerPool::Clear()
{
    if (driver_)
        driver_->Stop();
    running_ = false;
    while (!items_.empty())
        delete items_.back(); // the item takes itself out of the list
}

void TKvcTimerPool::UpdateTimer(bool Enable)
{
    if (Designing())
        return;
    if (!driver_) {
        const TKvcTickDriverFactory& factory = DriverFactory();
        driver_ = factory ? factory() : CreateQtTickDriver();
    }
    running_ = false;
    driver_->Stop();
    if (!Enable || EnabledCount() == 0)
        return;
    if (!driver_->Start(minInterval_, [this] { TimerFired(); }))
        throw EOutOfResources("Niewystarczająca ilość dostępnych obiektów timer");
    tickCounter_ = 1;
    running_ = true;
}

void TKvcTimerPool::TimerFired()
{
    // The busy flag only keeps a handler that pumps messages from starting a nested tick. It is
    // cleared on every way out, so a handler that raises does not stop the pool for good.
    if (busy_)
        return;
    busy_ = true;
    try {
        Tick();
    } catch (const std::exception& error) {
        busy_ = false;
        plat::Application().HandleException(error, this);
        return;
    } catch (...) {
        busy_ = false;
        plat::Application().HandleException(plat::Exception("Unknown exception"), this);
        return;
    }
    busy_ = false;
}

void TKvcTimerPool::Tick()
{
    if (suspended_)
        return;
    // The count is read again at every step: handlers may add or remove items. When a handler
    // removes its own item, the next item moves into its place and is not skipped.
    for (size_t k = 0; k < items_.size();) {
        TKvcTimerItem* item = items_[k];
        if (item->Enabled() && tickCounter_ % item->Ticks() == 0)
            item->Fire();
        if (k < items_.size() && items_[k] == item)
            ++k;
    }
    tickCounter_ = NextCount(tickCounter_);
}

} // namespace kvc
