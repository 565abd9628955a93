#pragma once
// The deflate wrapper of the report library: a write-only stream that compresses whatever is
// written to it into a zlib stream (header, deflate data, Adler-32 trailer) on a destination
// stream, the inflation of a zlib buffer into memory, and their exceptions, which carry
// zlib's own texts ("data error", "buffer error", ...).
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>
#include <zlib.h>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace report {

using plat::Exception;
VK_DECLARE_EXCEPTION(EZLibError, Exception)
VK_DECLARE_EXCEPTION(EZCompressionError, EZLibError)
VK_DECLARE_EXCEPTION(EZDecompressionError, EZLibError)

// zlib levels 0, 1, zlib's default (-1) and 9.
enum class TZCompressionLevel { zcNone, zcFastest, zcDefault, zcMax };

// zlib's text of a result code ("" for 0 and unknown codes).
const char* ZResultText(int code);
// A negative result raises EZCompressionError / EZDecompressionError with zlib's text.
int ZCompressCheck(int code);
int ZDecompressCheck(int code);

class TCustomZStream : public plat::TStream {
public:
    using TProgressEvent = std::function<void(TCustomZStream& sender)>;
    void SetOnProgress(TProgressEvent event) { onProgress_ = std::move(event); }

protected:
    explicit TCustomZStream(plat::TStream& destination);
    virtual void DoProgress();

    plat::TStream& strm_;
    int64_t strmPos_;
    TProgressEvent onProgress_;
    z_stream zstream_{};
};

class TZCompressionStream : public TCustomZStream {
public:
    // Starts a zlib stream at the destination's position; the destination is not owned.
    explicit TZCompressionStream(plat::TStream& destination,
                                 TZCompressionLevel level = TZCompressionLevel::zcDefault);
    // Finishes the zlib stream when Finish has not run; errors are then lost, so callers that
    // must know call Finish themselves.
    ~TZCompressionStream() override;

    // Raises EZCompressionError "Invalid ZStream operation!".
    int64_t Read(void* buffer, int64_t count) override;
    // Compresses the bytes; whole 65,536-byte blocks reach the destination as they fill. A
    // destination moved by someone else in between is first moved back.
    int64_t Write(const void* buffer, int64_t count) override;
    // Only Seek(0, soFromCurrent), which gives the number of bytes written so far; anything
    // else raises EZCompressionError "Invalid ZStream operation!".
    int64_t Seek(int64_t offset, int origin) override;
    int64_t Size() override;

    // Writes the rest of the zlib stream and ends it (zlib's memory is released also when
    // writing fails). Later calls do nothing.
    void Finish();

private:
    void RestoreDestinationPosition();
    void FlushBuffer(size_t bytes);

    std::vector<uint8_t> buffer_;
    bool finished_ = false;
};

// One deflate state for many whole zlib streams in a row (the streams of one PDF file): each
// Compress gives the same bytes as frxCompressStream at the same level, but zlib's memory and the
// output buffer are made once and reused (deflateReset) rather than taken and given back for
// every stream.
class TZDeflater {
public:
    explicit TZDeflater(TZCompressionLevel level);
    ~TZDeflater();
    TZDeflater(const TZDeflater&) = delete;
    TZDeflater& operator=(const TZDeflater&) = delete;

    // The zlib stream of the bytes (header, deflate data, Adler-32 trailer); it stays valid until
    // the next call. Raises EZCompressionError with zlib's text.
    std::string_view Compress(std::string_view raw);

private:
    // The header's two bytes and the checksum's four around the deflate data.
    static constexpr size_t kZWrapSize = 6;
    std::array<uint8_t, 2> header_;
    z_stream zstream_{};
    std::vector<uint8_t> out_;
};

// Inflates a zlib stream held in memory. The output starts at `estimate` bytes (0: the input
// size rounded up to 256) and grows by the input size rounded up to 256 until the stream ends.
// Raises EZDecompressionError with zlib's text for corrupt or truncated input.
std::vector<uint8_t> frxInflateBuffer(const void* input, size_t inputSize, size_t estimate = 0);

} // namespace report
