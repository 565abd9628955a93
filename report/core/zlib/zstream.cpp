#include "report/core/zlib/zstream.h"

#include <algorithm>
#include <cassert>
#include <climits>

#include "report/core/zlib/adler32.h"

namespace report {

namespace {

constexpr size_t kZBufferSize = 65536;

int ZLevel(TZCompressionLevel level)
{
    switch (level) {
    case TZCompressionLevel::zcNone: return 0;
    case TZCompressionLevel::zcFastest: return 1;
    case TZCompressionLevel::zcDefault: return Z_DEFAULT_COMPRESSION;
    case TZCompressionLevel::zcMax: return 9;
    }
    return Z_DEFAULT_COMPRESSION;
}

[[noreturn]] void InvalidOperation()
{
    throw EZCompressionError("Invalid ZStream operation!");
}

} // namespace

const char* ZResultText(int code)
{
    switch (code) {
    case Z_NEED_DICT: return "need dictionary";
    case Z_STREAM_END: return "stream end";
    case Z_ERRNO: return "file error";
    case Z_STREAM_ERROR: return "stream error";
    case Z_DATA_ERROR: return "data error";
    case Z_MEM_ERROR: return "insufficient memory";
    case Z_BUF_ERROR: return "buffer error";
    case Z_VERSION_ERROR: return "incompatible version";
    default: return "";
    }
}

int ZCompressCheck(int code)
{
    if (code < 0)
        throw EZCompressionError(ZResultText(code));
    return code;
}

int ZDecompressCheck(int code)
{
    if (code < 0)
        throw EZDecompressionError(ZResultText(code));
    return code;
}

TCustomZStream::TCustomZStream(plat::TStream& destination)
    : strm_(destination), strmPos_(destination.Position())
{
}

void TCustomZStream::DoProgress()
{
    if (onProgress_)
        onProgress_(*this);
}

TZCompressionStream::TZCompressionStream(plat::TStream& destination, TZCompressionLevel level)
    : TCustomZStream(destination), buffer_(kZBufferSize)
{
    zstream_.next_out = buffer_.data();
    zstream_.avail_out = kZBufferSize;
    ZCompressCheck(deflateInit(&zstream_, ZLevel(level)));
}

TZCompressionStream::~TZCompressionStream()
{
    try {
        Finish();
    } catch (...) {
        // Finish has released zlib's memory; a destructor cannot report the failure.
    }
}

int64_t TZCompressionStream::Read(void*, int64_t)
{
    InvalidOperation();
}

int64_t TZCompressionStream::Seek(int64_t offset, int origin)
{
    if (offset == 0 && origin == plat::soFromCurrent)
        return static_cast<int64_t>(zstream_.total_in);
    InvalidOperation();
}

int64_t TZCompressionStream::Size()
{
    InvalidOperation();
}

void TZCompressionStream::RestoreDestinationPosition()
{
    if (strm_.Position() != strmPos_)
        strm_.SetPosition(strmPos_);
}

void TZCompressionStream::FlushBuffer(size_t bytes)
{
    strm_.WriteBuffer(buffer_.data(), static_cast<int64_t>(bytes));
    zstream_.next_out = buffer_.data();
    zstream_.avail_out = kZBufferSize;
    strmPos_ = strm_.Position();
}

int64_t TZCompressionStream::Write(const void* buffer, int64_t count)
{
    if (finished_)
        InvalidOperation();
    RestoreDestinationPosition();
    const uint8_t* data = static_cast<const uint8_t*>(buffer);
    int64_t left = count;
    while (left > 0) {
        const uInt chunk = static_cast<uInt>(std::min<int64_t>(left, UINT_MAX / 2));
        zstream_.next_in = const_cast<Bytef*>(data);
        zstream_.avail_in = chunk;
        while (zstream_.avail_in > 0) {
            ZCompressCheck(deflate(&zstream_, Z_NO_FLUSH));
            if (zstream_.avail_out == 0) {
                FlushBuffer(kZBufferSize);
                DoProgress();
            }
        }
        data += chunk;
        left -= chunk;
    }
    return count;
}

void TZCompressionStream::Finish()
{
    if (finished_)
        return;
    finished_ = true;
    try {
        zstream_.next_in = nullptr;
        zstream_.avail_in = 0;
        RestoreDestinationPosition();
        while (ZCompressCheck(deflate(&zstream_, Z_FINISH)) != Z_STREAM_END)
            FlushBuffer(kZBufferSize - zstream_.avail_out);
        if (zstream_.avail_out < kZBufferSize)
            FlushBuffer(kZBufferSize - zstream_.avail_out);
    } catch (...) {
        deflateEnd(&zstream_);
        throw;
    }
    deflateEnd(&zstream_);
}

namespace {

// The two bytes that open a zlib stream of deflate data at that level with zlib's window, as
// deflate writes them: method and window, then the level's class and the check bits.
std::array<uint8_t, 2> ZHeader(int level)
{
    const int levelClass = level == Z_DEFAULT_COMPRESSION ? 2 : level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
    unsigned header = 0x7800u | static_cast<unsigned>(levelClass) << 6;
    header += 31 - header % 31;
    return {static_cast<uint8_t>(header >> 8), static_cast<uint8_t>(header & 0xFF)};
}

} // namespace

TZDeflater::TZDeflater(TZCompressionLevel level) : header_(ZHeader(ZLevel(level)))
{
    // Raw deflate data, whose bytes are those of zlib's own stream: the header and the checksum
    // are written here, the checksum by the faster summer.
    ZCompressCheck(deflateInit2(&zstream_, ZLevel(level), Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY));
}

TZDeflater::~TZDeflater()
{
    deflateEnd(&zstream_);
}

std::string_view TZDeflater::Compress(std::string_view raw)
{
    ZCompressCheck(deflateReset(&zstream_));
    // Room for the worst case at once; the buffer only ever grows, so a run of streams of
    // similar sizes allocates once.
    const size_t bound = deflateBound(&zstream_, static_cast<uLong>(raw.size())) + 16 + kZWrapSize;
    if (out_.size() < bound)
        out_.resize(bound);
    out_[0] = header_[0];
    out_[1] = header_[1];
    zstream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    zstream_.next_out = out_.data() + 2;
    size_t inLeft = raw.size();
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        const uInt chunk = static_cast<uInt>(std::min<size_t>(inLeft, UINT_MAX / 2));
        zstream_.avail_in = chunk;
        // Four bytes are kept for the checksum.
        const size_t outLeft = out_.size() - kZWrapSize - zstream_.total_out;
        zstream_.avail_out = static_cast<uInt>(std::min<size_t>(outLeft, UINT_MAX / 2));
        const bool last = chunk == inLeft;
        result = ZCompressCheck(deflate(&zstream_, last ? Z_FINISH : Z_NO_FLUSH));
        inLeft -= chunk - zstream_.avail_in;
        if (result != Z_STREAM_END && zstream_.avail_out == 0) {
            // Only past deflateBound's estimate (input beyond the 32-bit counts).
            const size_t produced = 2 + zstream_.total_out;
            out_.resize(out_.size() * 2);
            zstream_.next_out = out_.data() + produced;
        }
    }
    const uint32_t check = frxAdler32(1, reinterpret_cast<const uint8_t*>(raw.data()), raw.size());
    uint8_t* end = out_.data() + 2 + zstream_.total_out;
    for (int shift = 24; shift >= 0; shift -= 8)
        *end++ = static_cast<uint8_t>(check >> shift);
    return {reinterpret_cast<const char*>(out_.data()), static_cast<size_t>(end - out_.data())};
}

std::vector<uint8_t> frxInflateBuffer(const void* input, size_t inputSize, size_t estimate)
{
    const size_t step = std::max<size_t>((inputSize + 255) / 256 * 256, 256);
    std::vector<uint8_t> out(estimate ? estimate : step);
    z_stream z{};
    ZDecompressCheck(inflateInit(&z));
    try {
        z.next_in = const_cast<Bytef*>(static_cast<const Bytef*>(input));
        z.avail_in = static_cast<uInt>(inputSize);
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        for (;;) {
            const int r = ZDecompressCheck(inflate(&z, Z_NO_FLUSH));
            if (r == Z_STREAM_END)
                break;
            // Only a full output buffer is progress to continue from; a stream that asks for a
            // preset dictionary (or any other answer) would never get further.
            if (r != Z_OK || z.avail_out > 0)
                throw EZDecompressionError(ZResultText(r == Z_OK ? Z_BUF_ERROR : r));
            const size_t produced = z.total_out;
            out.resize(out.size() + step);
            z.next_out = out.data() + produced;
            z.avail_out = static_cast<uInt>(out.size() - produced);
        }
    } catch (...) {
        inflateEnd(&z);
        throw;
    }
    out.resize(z.total_out);
    ZDecompressCheck(inflateEnd(&z));
    return out;
}

} // namespace report
