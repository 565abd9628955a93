#include "report/core/zlib/gzip.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace report {

namespace {

constexpr uint8_t kFlagName = 0x08;
// FTEXT is harmless; FHCRC, FEXTRA and FCOMMENT fields are not part of the packed resources.
constexpr uint8_t kFlagsRefused = 0x02 | 0x04 | 0x10 | 0xE0;

[[noreturn]] void NotPacked()
{
    throw EZDecompressionError(ZResultText(Z_DATA_ERROR));
}

uint8_t ReadByte(plat::TStream& source)
{
    uint8_t b = 0;
    if (source.Read(&b, 1) != 1)
        throw EZDecompressionError(ZResultText(Z_BUF_ERROR));
    return b;
}

// The bytes of a stream held in memory (read in place, without copying); no data otherwise.
std::string_view MemoryOf(plat::TStream& stream)
{
    if (auto* memory = dynamic_cast<plat::TMemoryStream*>(&stream))
        return {reinterpret_cast<const char*>(memory->Memory()), static_cast<size_t>(memory->Size())};
    if (auto* text = dynamic_cast<plat::TStringStream*>(&stream))
        return text->DataString().empty() ? std::string_view("", 0) : std::string_view(text->DataString());
    return {};
}

} // namespace

void frxCompressStream(plat::TStream& source, plat::TStream& destination, TZCompressionLevel level)
{
    // A memory destination is given room for the worst case at once (and cut back after),
    // rather than growing block by block.
    auto* memory = dynamic_cast<plat::TMemoryStream*>(&destination);
    const int64_t oldSize = memory ? memory->Size() : 0;
    if (memory) {
        const int64_t bound = static_cast<int64_t>(compressBound(static_cast<uLong>(source.Size()))) + 16;
        memory->SetSize(std::max(oldSize, memory->Position() + bound));
    }
    const auto cutBack = [&] {
        if (memory)
            memory->SetSize(std::max(oldSize, memory->Position()));
    };
    try {
        TZCompressionStream zip(destination, level);
        if (const std::string_view bytes = MemoryOf(source); bytes.data()) {
            zip.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
            source.SetPosition(source.Size());
        } else {
            source.SetPosition(0);
            std::vector<uint8_t> block(65536);
            int64_t n;
            while ((n = source.Read(block.data(), static_cast<int64_t>(block.size()))) > 0)
                zip.WriteBuffer(block.data(), n);
        }
        zip.Finish();
    } catch (...) {
        cutBack();
        throw;
    }
    cutBack();
}

std::string frxGZipDecompress(plat::TStream& source, plat::TStream& destination)
{
    uint8_t id[4];
    for (uint8_t& b : id)
        b = ReadByte(source);
    if (id[0] != 0x1F || id[1] != 0x8B || id[2] != 8 || (id[3] & kFlagsRefused) != 0)
        NotPacked();
    std::vector<uint8_t> zlibStream = {0x78, 0xDA};
    uint8_t checksum[4];
    for (uint8_t& b : checksum)
        b = ReadByte(source);
    ReadByte(source); // XFL
    ReadByte(source); // OS
    std::string name;
    if (id[3] & kFlagName)
        for (uint8_t c; (c = ReadByte(source)) != 0;)
            name += static_cast<char>(c);
    const int64_t dataSize = source.Size() - source.Position() - 8;
    if (dataSize < 0)
        throw EZDecompressionError(ZResultText(Z_BUF_ERROR));
    zlibStream.resize(2 + static_cast<size_t>(dataSize));
    source.ReadBuffer(zlibStream.data() + 2, dataSize);
    zlibStream.insert(zlibStream.end(), checksum, checksum + 4);
    const std::vector<uint8_t> data = frxInflateBuffer(zlibStream.data(), zlibStream.size());
    destination.WriteBuffer(data.data(), static_cast<int64_t>(data.size()));
    return name;
}

} // namespace report
