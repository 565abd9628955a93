#pragma once
// A write-only stream that gathers small writes into one buffer and hands it to an inner
// stream in large pieces.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/rtl/streams.h"

namespace report {

class TCachedStream : public plat::TStream {
public:
    static constexpr int kDefaultCacheSize = 4096;

    // With owns set the stream frees the target when it is destroyed.
    TCachedStream(plat::TStream* target, bool ownsTarget);
    // Flushes what is still waiting. Errors of that last flush cannot leave a destructor:
    // writers call Flush themselves before they let go of the stream.
    ~TCachedStream() override;
    TCachedStream(const TCachedStream&) = delete;
    TCachedStream& operator=(const TCachedStream&) = delete;

    // Always raises: "TCachedStream does not support reading".
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    // Flushes, then seeks the inner stream.
    int64_t Seek(int64_t offset, int origin) override;

    // Writes the waiting bytes to the inner stream. An inner stream that takes fewer bytes
    // than offered raises EWriteError; after any error the bytes stay waiting.
    void Flush();
    // Allowed only while nothing is waiting; the size must be at least 1.
    void SetCacheSize(int size);

    plat::TStream* Target() const { return target_; }
    bool OwnsTarget() const { return ownsTarget_; }
    int CacheSize() const { return static_cast<int>(cache_.size()); }
    int32_t CacheUsed() const { return cacheUsed_; }

private:
    plat::TStream* target_;
    bool ownsTarget_;
    std::vector<uint8_t> cache_;
    int32_t cacheUsed_ = 0;
};

} // namespace report
