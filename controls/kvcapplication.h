#pragma once
// The process-wide application object of the control library (KvcGlobalApplication): the timer
// pool the library's controls share (MinInterval 50 ms), numbered timer slots handed out by
// AddTimer, the drawing flags, the settings holder and the single-instance lock.
#include "controls/kvcinictrl.h"
#include "controls/kvctimers.h"
#include "platform/graphics/bitmap.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace kvc {

// Tells whether another copy of a program runs: an exclusive lock (flock) on a file named after
// the executable in the user's runtime folder. The lock goes with the object (and with the
// process, should it end abruptly).
class TKvcInstanceLock {
public:
    // Name: the lock's name, normally the executable's file name; Folder: where the lock file
    // lives (empty: the user's runtime folder).
    explicit TKvcInstanceLock(const std::string& Name, const std::string& Folder = {});
    ~TKvcInstanceLock();
    TKvcInstanceLock(const TKvcInstanceLock&) = delete;
    TKvcInstanceLock& operator=(const TKvcInstanceLock&) = delete;

    // True when the lock is held by someone else (another copy runs).
    bool PreviousInstance() const { return previous_; }
    // True when this object holds the lock.
    bool Held() const { return fd_ >= 0; }
    const std::string& FileName() const { return fileName_; }

    // The user's runtime folder (XDG_RUNTIME_DIR, else the temporary folder).
    static std::string RuntimeFolder();

private:
    std::string fileName_;
    int fd_ = -1;
    bool previous_ = false;
};

class TKvcApplication : public plat::TComponent {
    Q_OBJECT

public:
    static constexpr int TimerSlotCount = 250;
    static constexpr uint16_t TimerIdentBase = 0xFD00;

    TKvcApplication();
    ~TKvcApplication() override;

    // Bit 0: palettes are not realised on displays of 8 bits per pixel or less.
    uint8_t DrawFlags = 0x36;
    TKvcIniCtrl* IniCtrl() const { return iniCtrl_; }
    TKvcTimerPool* TimerPool() const { return timerPool_; }

    // Takes the lowest free slot s and adds a pool item with ident 0xFD00 + s; errors of the
    // pool pass to the caller. 0 when every slot is taken.
    uint16_t AddTimer(uint16_t Interval, TNotifyEvent Handler);
    // Idents at or below 0xFD00 are ignored.
    void RemoveTimer(uint16_t Ident);
    TKvcTimerItem* GetTimer(uint16_t Ident) const;

    // Takes the single-instance lock for the running executable (Folder empty: the runtime
    // folder) and returns the previous-instance flag. The program calls it once at start-up;
    // the lock is held until the application object goes.
    bool LockInstance(const std::string& Folder = {});
    bool PreviousInstance() const { return previousInstance_; }

    // An 8 x 8 bitmap, white where x and y have the same parity and Colour where they differ
    // (the checkerboard of latched buttons). The bitmap stays owned by the application object.
    plat::TBitmap* GetPatternBitmap(plat::TColor Colour);

private:
    std::unique_ptr<plat::TBitmap> pattern_;
    plat::TColor patternColour_ = plat::clNone;
    TKvcIniCtrl* iniCtrl_;
    TKvcTimerPool* timerPool_;
    std::array<bool, TimerSlotCount + 1> slots_{}; // slot 0 unused
    std::unique_ptr<TKvcInstanceLock> lock_;
    bool previousInstance_ = false;
};

// The one application object of the library, created on first use.
TKvcApplication& KvcGlobalApplication();

} // namespace kvc
