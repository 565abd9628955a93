#include "controls/kvchotkey.h"

#include "platform/gui/application.h"

#include <QGuiApplication>

#include <atomic>

namespace kvc {

namespace {

class TNoHotKeyBackend : public TKvcHotKeyBackend {
public:
    bool Register(int Id, unsigned Modifiers, uint16_t Key) override { return false; }
    void Unregister(int Id) override {}
};

TKvcHotKeyBackendFactory& BackendFactory()
{
    static TKvcHotKeyBackendFactory factory;
    return factory;
}

std::unique_ptr<TKvcHotKeyBackend> CreateDefaultBackend()
{
    // Key grabs need the program's own windows on an X server; elsewhere nothing is grabbed.
    if (QGuiApplication::platformName() == "xcb")
        if (auto backend = CreateX11HotKeyBackend())
            return backend;
    return CreateNoHotKeyBackend();
}

int NextHotKeyId()
{
    static std::atomic<int> last{0};
    return ++last;
}

} // namespace

void ShortCutToKey(TShortCut ShortCut, uint16_t& Key, TShiftState& Shift)
{
    Key = ShortCut & 0xFF;
    Shift = 0;
    if (ShortCut & scShift)
        Shift |= ssShift;
    if (ShortCut & scCtrl)
        Shift |= ssCtrl;
    if (ShortCut & scAlt)
        Shift |= ssAlt;
}

unsigned HotKeyModifiers(TShiftState Shift)
{
    unsigned modifiers = 0;
    if (Shift & ssCtrl)
        modifiers |= MOD_CONTROL;
    if (Shift & ssAlt)
        modifiers |= MOD_ALT;
    if (Shift & ssShift)
        modifiers |= MOD_SHIFT;
    return modifiers;
}

std::unique_ptr<TKvcHotKeyBackend> CreateNoHotKeyBackend()
{
    return std::make_unique<TNoHotKeyBackend>();
}

TKvcHotKeyBackendFactory SetHotKeyBackendFactory(TKvcHotKeyBackendFactory Factory)
{
    TKvcHotKeyBackendFactory previous = std::move(BackendFactory());
    BackendFactory() = std::move(Factory);
    return previous;
}

TKvcGlobalHotKey::TKvcGlobalHotKey(plat::TComponent* Owner) : TKvcComponent(Owner), id_(NextHotKeyId())
{
    const TKvcHotKeyBackendFactory& factory = BackendFactory();
    backend_ = factory ? factory() : CreateDefaultBackend();
    if (!backend_)
        backend_ = CreateNoHotKeyBackend();
    backend_->OnHotKey = [this](int Id) {
        if (Id == id_)
            HotKeyPressed();
    };
    SetActive(true); // nothing is registered yet: there is no key
}

TKvcGlobalHotKey::~TKvcGlobalHotKey()
{
    if (hotKey_ != 0)
        SetHotKey(0);
    UnregisterKey();
    backend_->OnHotKey = nullptr;
}

void TKvcGlobalHotKey::RegisterKey(TShortCut Key)
{
    UnregisterKey(); // a combination registered before would otherwise stay grabbed
    if (Key == 0)
        return;
    uint16_t key;
    TShiftState shift;
    ShortCutToKey(Key, key, shift);
    // A combination taken elsewhere is not reported: no event will come.
    registered_ = backend_->Register(id_, HotKeyModifiers(shift), key);
}

void TKvcGlobalHotKey::UnregisterKey()
{
    if (!registered_)
        return;
    registered_ = false;
    backend_->Unregister(id_);
}

void TKvcGlobalHotKey::SetActive(bool Value)
{
    if (Value == active_)
        return;
    active_ = Value;
    if (Designing())
        return;
    if (Value)
        RegisterKey(hotKey_);
    else
        UnregisterKey();
}

void TKvcGlobalHotKey::SetHotKey(int Value)
{
    const TShortCut key = TShortCut(Value);
    if (key == hotKey_)
        return;
    if (active_ && !Designing()) {
        if (key != 0)
            RegisterKey(key);
        else
            UnregisterKey();
    }
    hotKey_ = key;
}

void TKvcGlobalHotKey::HotKeyPressed()
{
    if (!OnKeyDown)
        return;
    uint16_t key;
    TShiftState shift;
    ShortCutToKey(hotKey_, key, shift);
    try {
        const TKeyEvent handler = OnKeyDown;
        handler(this, key, shift);
    } catch (const std::exception& error) {
        plat::Application().HandleException(error, this);
    } catch (...) {
        plat::Application().HandleException(plat::Exception("Unknown exception"), this);
    }
}

} // namespace kvc
