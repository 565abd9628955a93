#pragma once
// Byte streams: the abstract TStream with buffer and little-endian helpers, streams in memory,
// on files and over a string.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/rtl/exceptions.h"

namespace plat {

enum TSeekOrigin { soFromBeginning = 0, soFromCurrent = 1, soFromEnd = 2 };

// Open modes of TFileStream. The share flags are accepted and have no effect.
enum : uint16_t {
    fmOpenRead = 0x0000,
    fmOpenWrite = 0x0001,
    fmOpenReadWrite = 0x0002,
    fmShareCompat = 0x0000,
    fmShareExclusive = 0x0010,
    fmShareDenyWrite = 0x0020,
    fmShareDenyRead = 0x0030,
    fmShareDenyNone = 0x0040,
    fmCreate = 0xFFFF,
};

class TStream {
public:
    virtual ~TStream() = default;

    // Read and Write move up to count bytes and return how many they moved.
    virtual int64_t Read(void* buffer, int64_t count) = 0;
    virtual int64_t Write(const void* buffer, int64_t count) = 0;
    // Moves the position and returns the new one.
    virtual int64_t Seek(int64_t offset, int origin) = 0;

    int64_t Position() { return Seek(0, soFromCurrent); }
    void SetPosition(int64_t pos) { Seek(pos, soFromBeginning); }
    virtual int64_t Size();
    virtual void SetSize(int64_t newSize);

    // All or nothing: EReadError "Stream read error" / EWriteError with WriteErrorText.
    void ReadBuffer(void* buffer, int64_t count);
    void WriteBuffer(const void* buffer, int64_t count);
    // Copies count bytes from the source's position; count 0 copies the whole source from its
    // beginning. Returns the number of bytes copied.
    int64_t CopyFrom(TStream& source, int64_t count);

    // Little-endian integers (ReadBuffer/WriteBuffer errors apply).
    uint8_t ReadU8();
    uint16_t ReadU16();
    uint32_t ReadU32();
    uint64_t ReadU64();
    int8_t ReadI8() { return static_cast<int8_t>(ReadU8()); }
    int16_t ReadI16() { return static_cast<int16_t>(ReadU16()); }
    int32_t ReadI32() { return static_cast<int32_t>(ReadU32()); }
    int64_t ReadI64() { return static_cast<int64_t>(ReadU64()); }
    void WriteU8(uint8_t v);
    void WriteU16(uint16_t v);
    void WriteU32(uint32_t v);
    void WriteU64(uint64_t v);
    void WriteI8(int8_t v) { WriteU8(static_cast<uint8_t>(v)); }
    void WriteI16(int16_t v) { WriteU16(static_cast<uint16_t>(v)); }
    void WriteI32(int32_t v) { WriteU32(static_cast<uint32_t>(v)); }
    void WriteI64(int64_t v) { WriteU64(static_cast<uint64_t>(v)); }
    // Raw bytes: count bytes, or everything from the position to the end (under a script's
    // bounds no more than the piece limit: EOutOfMemory beyond it, before it is allocated).
    std::string ReadBytes(int64_t count);
    std::string ReadToEnd();
    void WriteBytes(std::string_view bytes) { WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size())); }

protected:
    // Why the last write fell short: "Stream write error", or what a file stream knows.
    virtual std::string WriteErrorText() const;

private:
    uint64_t ReadLittleEndian(int bytes);
    void WriteLittleEndian(uint64_t v, int bytes);
};

// The streams that keep their bytes in a container in memory. Writing past the end grows the
// container; seeking past the end is allowed (reading there gives nothing). Under a script's
// bounds they grow to no more than the piece limit: beyond it EOutOfMemory is raised before
// anything is allocated.
template <typename Container>
class TContainerStream : public TStream {
public:
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, int origin) override;
    int64_t Size() override { return static_cast<int64_t>(data_.size()); }
    void SetSize(int64_t newSize) override;

protected:
    explicit TContainerStream(Container data = {}) : data_(std::move(data)) {}

    Container data_;
    int64_t position_ = 0;
};

extern template class TContainerStream<std::vector<uint8_t>>;
extern template class TContainerStream<std::string>;

// A stream in memory. Writing past the end grows it; seeking past the end is allowed.
class TMemoryStream : public TContainerStream<std::vector<uint8_t>> {
public:
    uint8_t* Memory() { return data_.data(); }
    const uint8_t* Memory() const { return data_.data(); }
    void Clear();
    void LoadFromStream(TStream& stream);
    void LoadFromFile(const std::string& fileName);
    void SaveToStream(TStream& stream);
    void SaveToFile(const std::string& fileName);
};

// A stream on a file. fmCreate creates or empties the file (EFCreateError "Cannot create file
// \"name\". reason"); the other modes open an existing one (EFOpenError "Cannot open file
// \"name\". reason"). Under a script's bounds (script_bounds.h) a mode that writes is refused
// outside the places the script write policy allows (EScriptWriteRefused), and a device or a
// pipe is read without waiting and to no more than the piece limit (EOutOfMemory).
class TFileStream : public TStream {
public:
    TFileStream(const std::string& fileName, uint16_t mode);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, int origin) override;
    void SetSize(int64_t newSize) override;

    const std::string& FileName() const { return fileName_; }
    int Handle() const { return fd_; }

protected:
    std::string WriteErrorText() const override;

private:
    std::string fileName_;
    int fd_ = -1;
    int writeError_ = 0;
    // Bytes read from a source that is not a regular file (a device, a pipe) opened under a
    // script's bounds, which allow it no more than the piece limit; -1 for any other file.
    int64_t sourceRead_ = -1;
};

// A stream over a string of bytes.
class TStringStream : public TContainerStream<std::string> {
public:
    explicit TStringStream(std::string data = {}) : TContainerStream(std::move(data)) {}

    const std::string& DataString() const { return data_; }
    // count bytes from the position (fewer at the end).
    std::string ReadString(int64_t count);
    void WriteString(std::string_view s) { Write(s.data(), static_cast<int64_t>(s.size())); }
};

// "Cannot open file \"name\". reason" with the system's text for the error number.
std::string FileOpenErrorMessage(const std::string& fileName, int errorNumber);
std::string FileCreateErrorMessage(const std::string& fileName, int errorNumber);
// "Cannot write file \"name\". reason": a write that failed on the way (a full disk, a quota).
std::string FileWriteErrorMessage(const std::string& fileName, int errorNumber);

// Replaces the file's content in one step: the bytes go to a temporary file beside it, which
// then takes the file's place, so a failure never leaves a half-written file. An existing file
// keeps its permissions; a symbolic link keeps pointing at the file it names. Raises
// EFCreateError "Cannot create file \"name\". reason" on failure; under a script's bounds a target
// the script write policy does not allow is refused first (EScriptWriteRefused).
void SaveFileAtomically(const std::string& fileName, std::string_view bytes);

// A write-only stream that replaces a file only when it is complete, for output too large to
// gather in memory: the bytes go to a temporary file beside the target ("name.tmpPID-N"), and
// Commit puts it in the target's place as SaveFileAtomically does. Destroyed without a
// successful Commit (an error or a cancel on the way), it removes the temporary file and the
// target stays as it was. Temporary files of the same target that a killed process left behind
// are removed when the next write of the target starts.
// The constructor and Commit raise EFCreateError "Cannot create file \"name\". reason", the
// constructor also for a target that is read-only; a write that fails raises EWriteError
// "Cannot write file \"name\". reason" at once (WriteBuffer) and EFCreateError from Commit.
class TReplacingFileStream : public TStream {
public:
    explicit TReplacingFileStream(const std::string& fileName);
    ~TReplacingFileStream() override;
    TReplacingFileStream(const TReplacingFileStream&) = delete;
    TReplacingFileStream& operator=(const TReplacingFileStream&) = delete;

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, int origin) override;
    void Commit();

    const std::string& FileName() const { return fileName_; }
    bool Committed() const { return committed_; }

protected:
    std::string WriteErrorText() const override;

private:
    void Discard();

    std::string fileName_;
    std::string target_;
    std::string temp_;
    int fd_ = -1;
    int error_ = 0;
    bool committed_ = false;
};

} // namespace plat
