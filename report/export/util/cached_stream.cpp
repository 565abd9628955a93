#include "report/export/util/cached_stream.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace report {

TCachedStream::TCachedStream(plat::TStream* target, bool ownsTarget)
    : target_(target), ownsTarget_(ownsTarget), cache_(kDefaultCacheSize)
{
    assert(target_ != nullptr);
}

TCachedStream::~TCachedStream()
{
    try {
        Flush();
    } catch (...) {
        // The writer's own Flush has reported the failure already, or the writer is being
        // unwound by an earlier error.
    }
    if (ownsTarget_)
        delete target_;
}

int64_t TCachedStream::Read(void*, int64_t)
{
    throw plat::EStreamError("TCachedStream does not support reading");
}

int64_t TCachedStream::Write(const void* buffer, int64_t count)
{
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    int64_t left = count;
    while (left > 0) {
        const int64_t piece = std::min<int64_t>(left, static_cast<int64_t>(cache_.size()) - cacheUsed_);
        std::memcpy(cache_.data() + cacheUsed_, bytes, static_cast<size_t>(piece));
        cacheUsed_ += static_cast<int32_t>(piece);
        bytes += piece;
        left -= piece;
        if (cacheUsed_ == static_cast<int32_t>(cache_.size()))
            Flush();
    }
    return count;
}

int64_t TCachedStream::Seek(int64_t offset, int origin)
{
    Flush();
    return target_->Seek(offset, origin);
}

void TCachedStream::Flush()
{
    if (cacheUsed_ == 0)
        return;
    target_->WriteBuffer(cache_.data(), cacheUsed_);
    cacheUsed_ = 0;
}

void TCachedStream::SetCacheSize(int size)
{
    if (cacheUsed_ > 0)
        throw plat::EStreamError("Changing cache size is allowed only when the cache is empty");
    // A buffer without room would make Write loop for ever.
    if (size < 1)
        throw plat::EStreamError("Cache size must be at least 1 byte");
    cache_.assign(static_cast<size_t>(size), 0);
}

} // namespace report
