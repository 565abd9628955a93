// The global hot key's state machine over a recording backend.
#include "controls/kvchotkey.h"
#include "platform/gui/application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kvc;

namespace {

struct RecordingBackend : TKvcHotKeyBackend {
    explicit RecordingBackend(std::vector<std::string>& Log) : log(Log) {}
    bool Register(int Id, unsigned Modifiers, uint16_t Key) override
    {
        log.push_back("reg " + std::to_string(Key) + "/" + std::to_string(Modifiers));
        return true;
    }
    void Unregister(int Id) override { log.push_back("unreg"); }
    std::vector<std::string>& log;
};

class HotKeyTest : public ::testing::Test {
protected:
    HotKeyTest()
    {
        previous = SetHotKeyBackendFactory([this] { return std::make_unique<RecordingBackend>(log); });
    }
    ~HotKeyTest() override { SetHotKeyBackendFactory(previous); }

    std::vector<std::string> log;
    TKvcHotKeyBackendFactory previous;
};

constexpr int F10 = 121, F11 = 122;

} // namespace

TEST_F(HotKeyTest, LoadedInactiveThenSwitchedOn)
{
    TKvcGlobalHotKey key;
    EXPECT_TRUE(key.Active());
    key.SetActive(false); // nothing to unregister: no key yet
    key.SetHotKey(F10);   // stored only
    EXPECT_TRUE(log.empty());
    key.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"reg 121/0"}));
    key.SetActive(false);
    EXPECT_EQ(log.back(), "unreg");
}

TEST_F(HotKeyTest, ModifiersAreMapped)
{
    const struct {
        int shortCut;
        const char* registration;
    } cases[] = {
        {scCtrl | scShift | 0x4B, "reg 75/6"},
        {scAlt | 0x70, "reg 112/1"},
        {scCtrl | scAlt | scShift | 0x41, "reg 65/7"},
    };
    for (const auto& c : cases) {
        log.clear();
        TKvcGlobalHotKey key;
        key.SetHotKey(c.shortCut);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front(), c.registration);
    }
}

TEST_F(HotKeyTest, ChangingTheKeyWhileActiveUnregistersTheOldOne)
{
    std::vector<uint16_t> reported;
    {
        TKvcGlobalHotKey key;
        key.OnKeyDown = [&](QObject*, uint16_t& Key, TShiftState) { reported.push_back(Key); };
        key.SetHotKey(F10);
        key.SetHotKey(F11);
        EXPECT_EQ(log, (std::vector<std::string>{"reg 121/0", "unreg", "reg 122/0"}));
        key.Backend().OnHotKey(key.Id());
        key.Backend().OnHotKey(key.Id() + 1000); // another component's key
        EXPECT_EQ(reported, (std::vector<uint16_t>{F11}));
        log.clear();
        key.SetHotKey(0);
        EXPECT_EQ(log, (std::vector<std::string>{"unreg"}));
        key.SetHotKey(F10);
        log.clear();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"unreg"})); // destroyed while active
}

TEST_F(HotKeyTest, HandlerErrorsGoToTheApplication)
{
    std::string error;
    plat::Application().SetOnException([&](const std::exception& e, QObject*) { error = e.what(); });
    TKvcGlobalHotKey key;
    key.SetHotKey(F10);
    key.OnKeyDown = [](QObject*, uint16_t&, TShiftState) { throw plat::Exception("boom"); };
    EXPECT_NO_THROW(key.HotKeyPressed());
    plat::Application().SetOnException(nullptr);
    EXPECT_EQ(error, "boom");
}

TEST(HotKeyDefault, OffscreenBackendNeverRegisters)
{
    auto backend = CreateNoHotKeyBackend();
    EXPECT_FALSE(backend->Register(1, 0, F10));
    TKvcGlobalHotKey key; // the default backend on the offscreen platform
    key.SetHotKey(F10);
    EXPECT_FALSE(key.Backend().Register(key.Id(), 0, F10));
}
