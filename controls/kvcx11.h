#pragma once
// Access to the X server for the few facts and services the library takes from it. Everything
// here answers "not available" when the program was built without X11 or no display opens.
#include <cstdint>

namespace kvc {

// The keyboard's lock lights, read from the X server (XKB indicators).
struct TKvcLockStates {
    bool CapsLock = false;
    bool NumLock = false;
    bool ScrollLock = false;
};
// False when no X server answers; States is then left unchanged.
bool KvcX11LockStates(TKvcLockStates& States);

} // namespace kvc
