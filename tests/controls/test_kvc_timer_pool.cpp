// The timer pool under a fake clock: which ticks items fire on, limits, errors, and a handler
// that raises.
#include "controls/kvcapplication.h"
#include "platform/gui/application.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace kvc;

namespace {

// A tick source driven by a fake clock: Advance moves the time on and fires the ticks due.
class FakeClockDriver : public TKvcTickDriver {
public:
    bool Start(int Interval, std::function<void()> OnTick) override
    {
        ++starts;
        if (refuse)
            return false;
        interval = Interval;
        tick = std::move(OnTick);
        running = true;
        next = now + Interval;
        return true;
    }
    void Stop() override { running = false; }
    void Advance(int Milliseconds)
    {
        const long end = now + Milliseconds;
        while (running && next <= end) {
            now = next;
            next += interval;
            tick();
        }
        now = end;
    }

    int interval = 0;
    int starts = 0;
    bool running = false;
    bool refuse = false;
    long now = 0;
    long next = 0;
    std::function<void()> tick;
};

class TimerPoolTest : public ::testing::Test {
protected:
    TimerPoolTest() : pool(nullptr, 50)
    {
        auto owned = std::make_unique<FakeClockDriver>();
        clock = owned.get();
        pool.SetDriver(std::move(owned));
        pool.OnTimer = [this](QObject*, uint16_t Ident, int Counter) { fired[Ident].push_back(pool.TickCounter()); };
    }

    TKvcTimerPool pool;
    FakeClockDriver* clock;
    std::map<uint16_t, std::vector<int>> fired; // ident -> tick numbers it fired on
};

} // namespace

TEST_F(TimerPoolTest, ItemsFireOnTheMultiplesOfTheirTicks)
{
    pool.AddItem(1, 150, nullptr);
    pool.AddItem(2, 50, nullptr);
    EXPECT_TRUE(pool.Running());
    EXPECT_EQ(clock->interval, 50);
    clock->Advance(450);
    EXPECT_EQ(fired[1], (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(fired[2], (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(pool.GetTimerItem(1)->Counter(), 3);

    // A handler of its own replaces OnTimer for that item, with the pool as sender.
    QObject* sender = nullptr;
    pool.AddItem(3, 100, [&](QObject* Sender) { sender = Sender; });
    clock->Advance(100); // restarted at tick 1: fires on tick 2
    EXPECT_EQ(sender, &pool);
    EXPECT_TRUE(fired[3].empty());

    // Changing the interval restarts the item's count; intervals that do not fit are ignored.
    TKvcTimerItem* item = pool.GetTimerItem(1);
    item->SetInterval(120);
    EXPECT_EQ(item->Interval(), 150);
    item->SetInterval(0);
    EXPECT_EQ(item->Interval(), 50);
    EXPECT_EQ(item->Ticks(), 1);
    EXPECT_EQ(item->Counter(), 0);
}

TEST_F(TimerPoolTest, AddItemRefusesBadIntervalsAndDuplicateIdents)
{
    pool.AddItem(7, 100, nullptr);
    const struct {
        uint16_t ident;
        uint16_t interval;
        const char* message;
    } cases[] = {
        {8, 75, "Interval not compatible with MinInterval property!"},
        {8, 25, "Interval not compatible with MinInterval property!"},
        {7, 100, "Indeks listy wykroczył poza dopuszczalny zakres (%d)"},
    };
    for (const auto& c : cases) {
        try {
            pool.AddItem(c.ident, c.interval, nullptr);
            ADD_FAILURE() << c.interval;
        } catch (const plat::Exception& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_THROW(TKvcTimerItem(nullptr, 1), plat::EInvalidOperation);
}

TEST_F(TimerPoolTest, MaxCountDisablesTheItemButKeepsTheTimer)
{
    pool.AddItem(1, 50, nullptr);
    TKvcTimerItem* item = pool.GetTimerItem(1);
    item->MaxCount = 3;
    clock->Advance(500);
    EXPECT_EQ(fired[1].size(), 3u);
    EXPECT_FALSE(item->Enabled());
    EXPECT_TRUE(pool.Running()); // disabling does not stop the timer
    EXPECT_EQ(pool.EnabledCount(), 0);

    item->MaxCount = 0;
    item->SetEnabled(true); // a maximum of 0 forbids enabling
    EXPECT_FALSE(item->Enabled());
}

TEST_F(TimerPoolTest, HandlerThatRaisesDoesNotStopThePool)
{
    std::vector<std::string> errors;
    plat::Application().SetOnException([&](const std::exception& error, QObject*) { errors.push_back(error.what()); });
    int calls = 0;
    pool.AddItem(1, 50, [&](QObject*) {
        ++calls;
        throw plat::Exception("handler failed");
    });
    clock->Advance(150);
    plat::Application().SetOnException(nullptr);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(errors, (std::vector<std::string>(3, "handler failed")));
    EXPECT_FALSE(pool.Busy());
}

TEST_F(TimerPoolTest, RemovingItemsAndRefusedTimers)
{
    // A handler may remove its own item while the tick runs; the next item still fires.
    pool.AddItem(1, 50, [&](QObject*) { pool.RemoveItem(1); });
    pool.AddItem(2, 50, nullptr);
    clock->Advance(100);
    EXPECT_EQ(pool.FindItem(1), -1);
    EXPECT_EQ(fired[2].size(), 2u);
    pool.RemoveItem(2); // the last item stops the timer
    EXPECT_FALSE(pool.Running());
    EXPECT_FALSE(clock->running);
    EXPECT_EQ(pool.GetTimerItem(2), nullptr);

    clock->refuse = true;
    EXPECT_THROW(pool.AddItem(3, 50, nullptr), EOutOfResources);
    EXPECT_EQ(pool.Count(), 1); // the item stays, the timer does not run
    EXPECT_FALSE(pool.Running());
    pool.Clear();
    EXPECT_EQ(pool.Count(), 0);
}

TEST_F(TimerPoolTest, MinIntervalChangesOnlyWhileLoading)
{
    pool.AddItem(1, 100, nullptr);
    pool.SetMinInterval(10);
    EXPECT_EQ(pool.MinInterval(), 50);
    TKvcTimerPool loaded;
    loaded.BeginLoading();
    loaded.SetMinInterval(10);
    loaded.EndLoading();
    EXPECT_EQ(loaded.MinInterval(), 10);
}

TEST(GlobalApplication, TimerSlotsRunOutAfter250)
{
    auto fakeClock = [] { return std::unique_ptr<TKvcTickDriver>(new FakeClockDriver); };
    TKvcTickDriverFactory previous = SetTickDriverFactory(fakeClock);
    TKvcApplication application;
    EXPECT_EQ(application.TimerPool()->MinInterval(), 50);
    EXPECT_EQ(application.DrawFlags, 0x36);
    std::vector<uint16_t> idents;
    for (int k = 0; k < 250; ++k)
        idents.push_back(application.AddTimer(100, nullptr));
    EXPECT_EQ(idents.front(), 0xFD01);
    EXPECT_EQ(idents.back(), 0xFD00 + 250);
    EXPECT_EQ(application.AddTimer(100, nullptr), 0);
    EXPECT_NE(application.GetTimer(0xFD05), nullptr);

    application.RemoveTimer(0xFD05);
    application.RemoveTimer(0xFD00); // not a slot: ignored
    EXPECT_EQ(application.GetTimer(0xFD05), nullptr);
    EXPECT_THROW(application.AddTimer(75, nullptr), plat::Exception); // the pool's error, slot kept free
    EXPECT_EQ(application.AddTimer(100, nullptr), 0xFD05); // the lowest free slot again
    SetTickDriverFactory(previous);
}

TEST(TimerPoolQt, DefaultDriverTicksOnTheEventLoop)
{
    TKvcTimerPool pool(nullptr, 10);
    int calls = 0;
    pool.AddItem(1, 10, [&](QObject*) { ++calls; });
    EXPECT_TRUE(pool.Running());
    for (int k = 0; k < 500 && calls < 2; ++k)
        plat::Delay(10);
    EXPECT_GE(calls, 2);
    pool.RemoveItem(1);
    EXPECT_FALSE(pool.Running());
}
