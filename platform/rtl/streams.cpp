#include "platform/rtl/streams.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <set>

#include "platform/rtl/script_bounds.h"
#include "platform/rtl/write_policy.h"

namespace plat {

namespace {

// The position a Seek asks for, or -1 when it would fall before the start or past the largest
// offset there is.
int64_t SeekTarget(int64_t position, int64_t size, int64_t offset, int origin)
{
    int64_t base = 0;
    if (origin == soFromCurrent)
        base = position;
    else if (origin == soFromEnd)
        base = size;
    int64_t target = 0;
    if (__builtin_add_overflow(base, offset, &target))
        return -1;
    return target < 0 ? -1 : target;
}

// The end of count bytes at a position, or the largest offset there is when it lies beyond.
int64_t EndOf(int64_t position, int64_t count)
{
    int64_t end = 0;
    return __builtin_add_overflow(position, count, &end) ? std::numeric_limits<int64_t>::max() : end;
}

// A source read to its end that told no size (a device, a pipe) is read in pieces of this many
// bytes, joined once at the end.
constexpr int64_t kReadChunk = int64_t{1} << 20;

// Moves up to count bytes with a read or write call (given the bytes already moved), repeating
// it after a partial move or an interrupting signal. Stops at the first failure (errno is left
// as the call set it) or at the end of a file; returns the bytes moved.
template <typename Call>
int64_t TransferAll(int64_t count, Call call)
{
    int64_t done = 0;
    while (done < count) {
        const ssize_t n = call(done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TStream

int64_t TStream::Size()
{
    const int64_t pos = Seek(0, soFromCurrent);
    const int64_t size = Seek(0, soFromEnd);
    Seek(pos, soFromBeginning);
    return size;
}

void TStream::SetSize(int64_t) {}

void TStream::ReadBuffer(void* buffer, int64_t count)
{
    if (count != 0 && Read(buffer, count) != count)
        throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int64_t count)
{
    if (count != 0 && Write(buffer, count) != count)
        throw EWriteError(WriteErrorText());
}

std::string TStream::WriteErrorText() const { return "Stream write error"; }

int64_t TStream::CopyFrom(TStream& source, int64_t count)
{
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    const int64_t total = count;
    std::vector<char> buffer(static_cast<size_t>(std::min<int64_t>(count, 64 * 1024)));
    while (count > 0) {
        const int64_t n = std::min<int64_t>(count, static_cast<int64_t>(buffer.size()));
        source.ReadBuffer(buffer.data(), n);
        WriteBuffer(buffer.data(), n);
        count -= n;
    }
    return total;
}

uint64_t TStream::ReadLittleEndian(int bytes)
{
    unsigned char b[8];
    ReadBuffer(b, bytes);
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | b[i];
    return v;
}

void TStream::WriteLittleEndian(uint64_t v, int bytes)
{
    unsigned char b[8];
    for (int i = 0; i < bytes; ++i, v >>= 8)
        b[i] = static_cast<unsigned char>(v & 0xFF);
    WriteBuffer(b, bytes);
}

uint8_t TStream::ReadU8() { return static_cast<uint8_t>(ReadLittleEndian(1)); }
uint16_t TStream::ReadU16() { return static_cast<uint16_t>(ReadLittleEndian(2)); }
uint32_t TStream::ReadU32() { return static_cast<uint32_t>(ReadLittleEndian(4)); }
uint64_t TStream::ReadU64() { return ReadLittleEndian(8); }
void TStream::WriteU8(uint8_t v) { WriteLittleEndian(v, 1); }
void TStream::WriteU16(uint16_t v) { WriteLittleEndian(v, 2); }
void TStream::WriteU32(uint32_t v) { WriteLittleEndian(v, 4); }
void TStream::WriteU64(uint64_t v) { WriteLittleEndian(v, 8); }

std::string TStream::ReadBytes(int64_t count)
{
    // A count read from a file is checked against what the stream holds before it is allocated.
    if (count > 0 && count > Size() - Position())
        throw EReadError("Stream read error");
    std::string s(static_cast<size_t>(std::max<int64_t>(count, 0)), '\0');
    ReadBuffer(s.data(), static_cast<int64_t>(s.size()));
    return s;
}

std::string TStream::ReadToEnd()
{
    // What the stream says it holds is read in one piece; whatever more it gives (a device or a
    // pipe tells no size, a file may grow) in chunks. Nothing beyond the piece limit is kept.
    const int64_t limit = ScriptPieceLimit();
    const int64_t expected = std::max<int64_t>(0, Size() - Position());
    CheckPieceSize(expected, limit);
    std::string first(static_cast<size_t>(expected), '\0');
    first.resize(static_cast<size_t>(std::max<int64_t>(0, Read(first.data(), expected))));
    int64_t total = static_cast<int64_t>(first.size());
    std::vector<std::string> more;
    char buffer[64 * 1024];
    for (;;) {
        const int64_t n = Read(buffer, sizeof buffer);
        if (n <= 0)
            break;
        CheckPieceSize(total + n, limit);
        if (more.empty() || static_cast<int64_t>(more.back().size()) + n > kReadChunk)
            more.emplace_back().reserve(static_cast<size_t>(kReadChunk));
        more.back().append(buffer, static_cast<size_t>(n));
        total += n;
    }
    if (more.empty())
        return first;
    first.reserve(static_cast<size_t>(total));
    for (const std::string& chunk : more)
        first += chunk;
    return first;
}

// ---------------------------------------------------------------------------------------------
// TContainerStream

template <typename Container>
int64_t TContainerStream<Container>::Read(void* buffer, int64_t count)
{
    const int64_t size = static_cast<int64_t>(data_.size());
    if (count <= 0 || position_ >= size)
        return 0;
    const int64_t n = std::min(count, size - position_);
    std::memcpy(buffer, data_.data() + position_, static_cast<size_t>(n));
    position_ += n;
    return n;
}

template <typename Container>
int64_t TContainerStream<Container>::Write(const void* buffer, int64_t count)
{
    if (count <= 0)
        return 0;
    if (const int64_t end = EndOf(position_, count); end > static_cast<int64_t>(data_.size())) {
        CheckPieceSize(end);
        data_.resize(static_cast<size_t>(end));
    }
    std::memcpy(data_.data() + position_, buffer, static_cast<size_t>(count));
    position_ += count;
    return count;
}

template <typename Container>
int64_t TContainerStream<Container>::Seek(int64_t offset, int origin)
{
    const int64_t target = SeekTarget(position_, Size(), offset, origin);
    if (target < 0)
        return -1;
    return position_ = target;
}

template <typename Container>
void TContainerStream<Container>::SetSize(int64_t newSize)
{
    CheckPieceSize(newSize);
    data_.resize(static_cast<size_t>(std::max<int64_t>(newSize, 0)));
    position_ = std::min(position_, Size());
}

template class TContainerStream<std::vector<uint8_t>>;
template class TContainerStream<std::string>;

// ---------------------------------------------------------------------------------------------
// TMemoryStream

void TMemoryStream::Clear()
{
    data_.clear();
    data_.shrink_to_fit();
    position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& stream)
{
    stream.SetPosition(0);
    const int64_t size = stream.Size();
    SetSize(size);
    if (size != 0)
        stream.ReadBuffer(data_.data(), size);
    position_ = 0;
}

void TMemoryStream::LoadFromFile(const std::string& fileName)
{
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

void TMemoryStream::SaveToStream(TStream& stream) { stream.WriteBuffer(data_.data(), Size()); }

void TMemoryStream::SaveToFile(const std::string& fileName)
{
    TFileStream file(fileName, fmCreate);
    SaveToStream(file);
}

// ---------------------------------------------------------------------------------------------
// TFileStream

std::string FileOpenErrorMessage(const std::string& fileName, int errorNumber)
{
    return "Cannot open file \"" + fileName + "\". " + std::strerror(errorNumber);
}

std::string FileCreateErrorMessage(const std::string& fileName, int errorNumber)
{
    return "Cannot create file \"" + fileName + "\". " + std::strerror(errorNumber);
}

std::string FileWriteErrorMessage(const std::string& fileName, int errorNumber)
{
    return "Cannot write file \"" + fileName + "\". " + std::strerror(errorNumber);
}

TFileStream::TFileStream(const std::string& fileName, uint16_t mode) : fileName_(fileName)
{
    // Every mode whose high byte is all set creates (fmCreate is one of them); the low bits of
    // the others choose the access. Whether the open writes is decided here, once, for every
    // caller: a script's bounds refuse it outside the allowed places before anything happens.
    const bool create = (mode & 0xFF00) == 0xFF00;
    int access = O_RDONLY;
    if (create)
        access = O_RDWR | O_CREAT | O_TRUNC;
    else if ((mode & 3) == fmOpenWrite)
        access = O_WRONLY;
    else if ((mode & 3) == fmOpenReadWrite)
        access = O_RDWR;
    if (access != O_RDONLY)
        CheckScriptWrite(fileName);
    // The system would open the name cut at a NUL byte: another file than the one named.
    if (fileName.find('\0') != std::string::npos) {
        if (create)
            throw EFCreateError(FileCreateErrorMessage(fileName, EINVAL));
        throw EFOpenError(FileOpenErrorMessage(fileName, EINVAL));
    }
    // Under a script's bounds a device or a pipe never makes the run wait.
    const bool bounded = TScriptBounds::InForce();
    fd_ = ::open(fileName.c_str(), access | O_CLOEXEC | (bounded ? O_NONBLOCK : 0), 0666);
    int error = errno;
    struct stat st;
    if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        error = EISDIR;
    }
    if (fd_ >= 0 && bounded && !S_ISREG(st.st_mode))
        sourceRead_ = 0;
    if (fd_ < 0) {
        if (create)
            throw EFCreateError(FileCreateErrorMessage(fileName, error));
        throw EFOpenError(FileOpenErrorMessage(fileName, error));
    }
}

TFileStream::~TFileStream()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int64_t TFileStream::Read(void* buffer, int64_t count)
{
    if (sourceRead_ >= 0)
        CheckPieceSize(EndOf(sourceRead_, count), kScriptPieceLimit);
    const int64_t done = TransferAll(count, [&](int64_t so_far) {
        return ::read(fd_, static_cast<char*>(buffer) + so_far, static_cast<size_t>(count - so_far));
    });
    if (sourceRead_ >= 0)
        sourceRead_ += done;
    return done;
}

int64_t TFileStream::Write(const void* buffer, int64_t count)
{
    const int64_t done = TransferAll(count, [&](int64_t so_far) {
        return ::write(fd_, static_cast<const char*>(buffer) + so_far, static_cast<size_t>(count - so_far));
    });
    if (done < count)
        writeError_ = errno ? errno : EIO;
    return done;
}

std::string TFileStream::WriteErrorText() const
{
    return FileWriteErrorMessage(fileName_, writeError_ ? writeError_ : EIO);
}

int64_t TFileStream::Seek(int64_t offset, int origin)
{
    const int whence = origin == soFromCurrent ? SEEK_CUR : origin == soFromEnd ? SEEK_END : SEEK_SET;
    return ::lseek(fd_, offset, whence);
}

void TFileStream::SetSize(int64_t newSize)
{
    const int64_t pos = Position();
    if (::ftruncate(fd_, newSize) != 0)
        throw EWriteError(FileWriteErrorMessage(fileName_, errno));
    if (pos > newSize)
        Seek(newSize, soFromBeginning);
}

namespace {

// The file a name finally stands for, following symbolic links, also one to a file that does
// not exist yet: the file the script write policy judged, so the write goes there and a link
// stays a link. Empty for a name that leads nowhere (too many links).
std::string ResolvedTarget(const std::string& fileName)
{
    struct stat st;
    if (::lstat(fileName.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        return ResolvedPath(fileName);
    return fileName;
}

// The temporary files this process is writing now; a name of this process that is not here was
// left by an earlier process with the same id.
std::mutex liveTempsMutex;
std::set<std::string>& LiveTemps()
{
    static std::set<std::string> names;
    return names;
}

// The process id of a temporary file of the target ("name.tmpPID-N"), or 0 for any other name.
pid_t TempFileOwner(const std::string& entry, const std::string& prefix)
{
    if (entry.compare(0, prefix.size(), prefix) != 0)
        return 0;
    const std::string rest = entry.substr(prefix.size());
    const size_t dash = rest.find('-');
    auto digits = [](const std::string& s) {
        return !s.empty() && s.size() <= 10 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dash == std::string::npos || !digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1)))
        return 0;
    return static_cast<pid_t>(std::strtol(rest.substr(0, dash).c_str(), nullptr, 10));
}

// Removes the temporary files of the target whose process has gone (killed during a write).
void RemoveStaleTempFiles(const std::string& target)
{
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const std::string prefix = target.substr(slash == std::string::npos ? 0 : slash + 1) + ".tmp";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> stale;
    {
        const std::lock_guard lock(liveTempsMutex);
        while (const dirent* item = ::readdir(dir)) {
            const std::string entry = item->d_name;
            const pid_t owner = TempFileOwner(entry, prefix);
            if (owner <= 0)
                continue;
            const std::string path = folder + "/" + entry;
            const bool gone = owner == ::getpid() ? !LiveTemps().contains(path)
                                                  : ::kill(owner, 0) != 0 && errno == ESRCH;
            if (gone)
                stale.push_back(path);
        }
    }
    ::closedir(dir);
    for (const std::string& path : stale)
        ::unlink(path.c_str());
}

// A target that exists and may not be written (no write permission, or no write bit at all,
// which the superuser would otherwise ignore) is refused as a read-only folder is.
int TargetWriteRefusal(const std::string& target)
{
    struct stat st;
    if (::stat(target.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return 0;
    if (::access(target.c_str(), W_OK) != 0)
        return errno;
    return (st.st_mode & 0222) == 0 ? EACCES : 0;
}

} // namespace

void SaveFileAtomically(const std::string& fileName, std::string_view bytes)
{
    TReplacingFileStream file(fileName);
    file.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
    file.Commit();
}

// ---------------------------------------------------------------------------------------------
// TReplacingFileStream

TReplacingFileStream::TReplacingFileStream(const std::string& fileName)
    : fileName_(fileName), target_(ResolvedTarget(fileName))
{
    CheckScriptWrite(fileName);
    if (fileName.find('\0') != std::string::npos)
        throw EFCreateError(FileCreateErrorMessage(fileName, EINVAL));
    if (target_.empty())
        throw EFCreateError(FileCreateErrorMessage(fileName, ELOOP));
    if (const int refusal = TargetWriteRefusal(target_))
        throw EFCreateError(FileCreateErrorMessage(fileName, refusal));
    RemoveStaleTempFiles(target_);
    static std::atomic<unsigned> counter{0};
    temp_ = target_ + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const std::lock_guard lock(liveTempsMutex);
    fd_ = ::open(temp_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0)
        throw EFCreateError(FileCreateErrorMessage(fileName, errno));
    LiveTemps().insert(temp_);
    struct stat st;
    if (::stat(target_.c_str(), &st) == 0)
        ::fchmod(fd_, st.st_mode & 07777);
}

TReplacingFileStream::~TReplacingFileStream()
{
    if (!committed_)
        Discard();
    const std::lock_guard lock(liveTempsMutex);
    LiveTemps().erase(temp_);
}

void TReplacingFileStream::Discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
        ::unlink(temp_.c_str());
    }
}

std::string TReplacingFileStream::WriteErrorText() const
{
    return FileWriteErrorMessage(fileName_, error_ ? error_ : EIO);
}

int64_t TReplacingFileStream::Read(void*, int64_t)
{
    throw EReadError("Stream read error");
}

int64_t TReplacingFileStream::Write(const void* buffer, int64_t count)
{
    if (fd_ < 0)
        return 0;
    const int64_t done = TransferAll(count, [&](int64_t so_far) {
        return ::write(fd_, static_cast<const char*>(buffer) + so_far, static_cast<size_t>(count - so_far));
    });
    if (done < count && error_ == 0)
        error_ = errno ? errno : EIO;
    return done;
}

int64_t TReplacingFileStream::Seek(int64_t offset, int origin)
{
    const int whence = origin == soFromCurrent ? SEEK_CUR : origin == soFromEnd ? SEEK_END : SEEK_SET;
    return fd_ < 0 ? 0 : ::lseek(fd_, offset, whence);
}

void TReplacingFileStream::Commit()
{
    if (committed_)
        return;
    bool ok = fd_ >= 0 && error_ == 0 && ::fsync(fd_) == 0;
    int error = error_ ? error_ : ok ? 0 : errno;
    if (fd_ >= 0 && ::close(fd_) != 0 && ok)
        ok = false, error = errno;
    fd_ = -1;
    if (ok && ::rename(temp_.c_str(), target_.c_str()) != 0)
        ok = false, error = errno;
    if (ok) {
        committed_ = true;
        return;
    }
    ::unlink(temp_.c_str());
    throw EFCreateError(FileCreateErrorMessage(fileName_, error ? error : EIO));
}

// ---------------------------------------------------------------------------------------------
// TStringStream

std::string TStringStream::ReadString(int64_t count)
{
    std::string s(static_cast<size_t>(std::clamp<int64_t>(count, 0, Size() - std::min(position_, Size()))), '\0');
    Read(s.data(), static_cast<int64_t>(s.size()));
    return s;
}

} // namespace plat
