#include "controls/kvcapplication.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kvc {

// ---------------------------------------------------------------------------------------------
// Single-instance lock

std::string TKvcInstanceLock::RuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime && QFileInfo(QString::fromLocal8Bit(runtime)).isDir())
        return runtime;
    return QDir::tempPath().toStdString();
}

TKvcInstanceLock::TKvcInstanceLock(const std::string& Name, const std::string& Folder)
{
    const std::string folder = Folder.empty() ? RuntimeFolder() : Folder;
    // Outside a per-user folder the user id keeps the copies of different users apart.
    const bool shared = Folder.empty() && folder == QDir::tempPath().toStdString();
    fileName_ = folder + "/" + Name + (shared ? "-" + std::to_string(getuid()) : std::string()) + ".lock";
    const int fd = ::open(fileName_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return; // no lock file: nothing tells of another copy
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        fd_ = fd;
        return;
    }
    previous_ = errno == EWOULDBLOCK;
    ::close(fd);
}

TKvcInstanceLock::~TKvcInstanceLock()
{
    if (fd_ >= 0)
        ::close(fd_); // closing the file frees the lock
}

// ---------------------------------------------------------------------------------------------
// Application object

TKvcApplication::TKvcApplication()
    : iniCtrl_(new TKvcIniCtrl(nullptr)), timerPool_(new TKvcTimerPool(nullptr, 50))
{
}

TKvcApplication::~TKvcApplication()
{
    delete timerPool_;
    delete iniCtrl_;
}

uint16_t TKvcApplication::AddTimer(uint16_t Interval, TNotifyEvent Handler)
{
    for (int slot = 1; slot <= TimerSlotCount; ++slot) {
        if (slots_[size_t(slot)])
            continue;
        const uint16_t ident = uint16_t(TimerIdentBase + slot);
        timerPool_->AddItem(ident, Interval, std::move(Handler));
        slots_[size_t(slot)] = true;
        return ident;
    }
    return 0;
}

void TKvcApplication::RemoveTimer(uint16_t Ident)
{
    if (Ident <= TimerIdentBase)
        return;
    timerPool_->RemoveItem(Ident);
    const int slot = Ident - TimerIdentBase;
    if (slot <= TimerSlotCount)
        slots_[size_t(slot)] = false;
}

TKvcTimerItem* TKvcApplication::GetTimer(uint16_t Ident) const
{
    return timerPool_->GetTimerItem(Ident);
}

bool TKvcApplication::LockInstance(const std::string& Folder)
{
    if (HasState(plat::csDesigning))
        return false;
    lock_.reset(); // a second call replaces the first lock
    const QString exe = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    const std::string name = exe.isEmpty() ? std::string("vuskan") : QFileInfo(exe).fileName().toStdString();
    lock_ = std::make_unique<TKvcInstanceLock>(name, Folder);
    previousInstance_ = lock_->PreviousInstance();
    return previousInstance_;
}

TKvcApplication& KvcGlobalApplication()
{
    static TKvcApplication* application = new TKvcApplication(); // lives as long as the process
    return *application;
}

plat::TBitmap* TKvcApplication::GetPatternBitmap(plat::TColor Colour)
{
    if (!pattern_) {
        pattern_ = std::make_unique<plat::TBitmap>(8, 8);
        pattern_->Image().fill(0xFFFFFFFFu);
    }
    if (Colour != patternColour_) {
        const uint32_t pixel = plat::ToPixel(Colour);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if ((x & 1) != (y & 1))
                    pattern_->Image().setPixel(x, y, pixel);
        patternColour_ = Colour;
    }
    return pattern_.get();
}

} // namespace kvc
