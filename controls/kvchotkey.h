#pragma once
// The global hot key: one key combination that reaches the program even while another program
// has the focus, reported through OnKeyDown.
//
// The system side is a TKvcHotKeyBackend. Under an X server (the xcb platform) the default backend
// grabs the key on the root window; elsewhere (Wayland, offscreen, builds without X11) the
// default backend registers nothing, so the hot key never fires. Tests put in a backend of
// their own through SetHotKeyBackendFactory.
#include "controls/kvcclasses.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace kvc {

// A shortcut: the virtual-key code in the low byte and modifier bits.
using TShortCut = uint16_t;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;

enum TShiftStateFlag : unsigned { ssShift = 0x01, ssAlt = 0x02, ssCtrl = 0x04 };
using TShiftState = unsigned;

// Modifier bits of a hot-key registration.
inline constexpr unsigned MOD_ALT = 1;
inline constexpr unsigned MOD_CONTROL = 2;
inline constexpr unsigned MOD_SHIFT = 4;

// Splits a shortcut into its key and shift state, and the shift state into registration bits.
void ShortCutToKey(TShortCut ShortCut, uint16_t& Key, TShiftState& Shift);
unsigned HotKeyModifiers(TShiftState Shift);

class TKvcHotKeyBackend {
public:
    virtual ~TKvcHotKeyBackend() = default;
    // Registers the combination under Id; false when the system refuses (taken elsewhere).
    virtual bool Register(int Id, unsigned Modifiers, uint16_t Key) = 0;
    virtual void Unregister(int Id) = 0;
    // Called by the backend when a registered combination is pressed.
    std::function<void(int Id)> OnHotKey;
};

using TKvcHotKeyBackendFactory = std::function<std::unique_ptr<TKvcHotKeyBackend>()>;
// The factory every new hot-key component takes its backend from; an empty factory restores
// the default. Returns the previous factory.
TKvcHotKeyBackendFactory SetHotKeyBackendFactory(TKvcHotKeyBackendFactory Factory);
// The backend that registers nothing.
std::unique_ptr<TKvcHotKeyBackend> CreateNoHotKeyBackend();
// The X11 backend, or nullptr when there is no X display or no X11 support in this build.
std::unique_ptr<TKvcHotKeyBackend> CreateX11HotKeyBackend();

using TKeyEvent = std::function<void(QObject* Sender, uint16_t& Key, TShiftState Shift)>;

class TKvcGlobalHotKey : public TKvcComponent {
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(int HotKey READ HotKey WRITE SetHotKey)
    Q_CLASSINFO("Default.Active", "True")

public:
    Q_INVOKABLE explicit TKvcGlobalHotKey(plat::TComponent* Owner = nullptr);
    // Unregisters the key (HotKey becomes 0) before it goes.
    ~TKvcGlobalHotKey() override;

    bool Active() const { return active_; }
    // True registers the current HotKey, False unregisters it.
    void SetActive(bool Value);
    int HotKey() const { return hotKey_; }
    // While active, the previous combination is unregistered and the new one registered.
    void SetHotKey(int Value);
    TKeyEvent OnKeyDown;

    // This component's identifier with the backend (unique per component).
    int Id() const { return id_; }
    TKvcHotKeyBackend& Backend() const { return *backend_; }
    // Reports the current HotKey to OnKeyDown, as a key press does; an exception from the
    // handler goes to the application's exception handler.
    void HotKeyPressed();

private:
    void RegisterKey(TShortCut Key);
    void UnregisterKey();

    bool active_ = false;
    TShortCut hotKey_ = 0;
    bool registered_ = false;
    int id_;
    std::unique_ptr<TKvcHotKeyBackend> backend_;
};

} // namespace kvc
