#pragma once
// The timer pool: one periodic timer of MinInterval milliseconds drives any number of timer
// items, each firing every Interval / MinInterval ticks. Everything runs on the user-interface
// thread.
//
// The periodic timer itself comes from a TKvcTickDriver. The default driver runs a Qt timer on
// a hidden QObject of the user-interface thread; tests put in a driver of their own (a fake
// clock) through SetTickDriverFactory or TKvcTimerPool::SetDriver.
#include "controls/kvcclasses.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kvc {

// The source of the pool's ticks.
class TKvcTickDriver {
public:
    virtual ~TKvcTickDriver() = default;
    // Starts (or restarts) ticking every Interval milliseconds; false when the system refuses.
    virtual bool Start(int Interval, std::function<void()> OnTick) = 0;
    virtual void Stop() = 0;
};

using TKvcTickDriverFactory = std::function<std::unique_ptr<TKvcTickDriver>()>;
// The factory every pool uses for its driver (created on the pool's first start). Passing an
// empty factory restores the Qt timer driver. Returns the previous factory.
TKvcTickDriverFactory SetTickDriverFactory(TKvcTickDriverFactory Factory);
std::unique_ptr<TKvcTickDriver> CreateQtTickDriver();

class TKvcTimerPool;

using TKvcTimerPoolEvent = std::function<void(QObject* Sender, uint16_t Ident, int Counter)>;

class TKvcTimerItem {
public:
    // Raises plat::EInvalidOperation "TKvcTimerItem: Invalid Owner or List" without a pool.
    TKvcTimerItem(TKvcTimerPool* Pool, uint16_t Ident);
    // Disables the item, drops its handler and leaves the pool's list.
    ~TKvcTimerItem();
    TKvcTimerItem(const TKvcTimerItem&) = delete;
    TKvcTimerItem& operator=(const TKvcTimerItem&) = delete;

    // -1: no limit; 0 forbids enabling. The item disables itself when its counter reaches it.
    int MaxCount = -1;
    int Counter() const { return counter_; }
    bool Enabled() const { return enabled_; }
    uint16_t Ident() const { return ident_; }
    uint16_t Interval() const { return interval_; }
    int Ticks() const { return ticks_; }
    // Called with the pool as sender instead of the pool's OnTimer when set.
    TNotifyEvent Handler;

    // Ignored when unchanged or when enabling with MaxCount 0; otherwise resets the counter.
    void SetEnabled(bool Value);
    // Ignored when unchanged or not a multiple of the pool's MinInterval; 0 means MinInterval.
    void SetInterval(uint16_t Value);

private:
    friend class TKvcTimerPool;
    void Fire();

    int counter_ = 0;
    bool enabled_ = true;
    uint16_t ident_;
    uint16_t interval_ = 1000;
    int ticks_ = 1;
    TKvcTimerPool* pool_;
};

class TKvcTimerPool : public TKvcComponent {
    Q_OBJECT
    Q_PROPERTY(int MinInterval READ MinInterval WRITE SetMinInterval)
    Q_CLASSINFO("Default.MinInterval", "1000")

public:
    Q_INVOKABLE explicit TKvcTimerPool(plat::TComponent* Owner = nullptr);
    TKvcTimerPool(plat::TComponent* Owner, int MinInterval);
    ~TKvcTimerPool() override;

    // 1..65535 milliseconds. Setting it takes effect only while loading or at design time.
    int MinInterval() const { return minInterval_; }
    void SetMinInterval(int Value);

    TKvcTimerPoolEvent OnTimer;

    // Raises plat::Exception "Indeks listy wykroczył poza dopuszczalny zakres (%d)" for an
    // ident already present and "Interval not compatible with MinInterval property!" for an
    // interval below MinInterval or not a multiple of it. Starts the timer.
    int AddItem(uint16_t Ident, uint16_t Interval, TNotifyEvent Handler);
    void RemoveItem(uint16_t Ident);
    int FindItem(uint16_t Ident) const;
    TKvcTimerItem* GetTimerItem(uint16_t Ident) const;
    int Count() const { return int(items_.size()); }
    TKvcTimerItem* Items(int Index) const { return items_.at(size_t(Index)); }
    int EnabledCount() const;
    // (Re)starts the timer when Enable and an item is enabled, else stops it. Raises
    // EOutOfResources "Niewystarczająca ilość dostępnych obiektów timer" when the driver refuses.
    void UpdateTimer(bool Enable);
    // Stops the timer and frees every item, last first.
    void Clear();

    bool Running() const { return running_; }
    bool Busy() const { return busy_; }
    int TickCounter() const { return tickCounter_; }
    // Uses this driver from now on (the pool owns it); the timer is stopped.
    void SetDriver(std::unique_ptr<TKvcTickDriver> Driver);

private:
    friend class TKvcTimerItem;
    void TimerFired();
    void Tick();
    void Detach(TKvcTimerItem* Item);

    bool running_ = false;
    bool busy_ = false;
    bool suspended_ = false;
    int tickCounter_ = 0;
    int minInterval_ = 1000;
    std::vector<TKvcTimerItem*> items_;
    std::unique_ptr<TKvcTickDriver> driver_;
};

} // namespace kvc
