#include "auxreport/preview/xls/compound_file.h"

#include <cassert>
#include <vector>

#include "auxreport/preview/xls/byte_buffer.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace vte {

using namespace plat;

namespace {

constexpr uint32_t kSectorSize = 512;
constexpr uint32_t kMiniSectorSize = 64;
constexpr uint32_t kMiniStreamCutoff = 4096;
constexpr uint32_t kHeaderDifatEntries = 109;
constexpr uint32_t kEntriesPerSector = kSectorSize / 4;
constexpr uint32_t kDifatEntriesPerSector = kEntriesPerSector - 1; // the last one links on
constexpr uint32_t kFreeSect = 0xFFFFFFFF;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFatSect = 0xFFFFFFFD;
constexpr uint32_t kDifSect = 0xFFFFFFFC;
constexpr uint32_t kNoStream = 0xFFFFFFFF;

uint32_t SectorsFor(size_t bytes, uint32_t sectorSize)
{
    return static_cast<uint32_t>((bytes + sectorSize - 1) / sectorSize);
}

// Pads to a whole number of sectors.
void PadToSector(std::string& s, char fill = '\0')
{
    if (s.size() % kSectorSize)
        s.append(kSectorSize - s.size() % kSectorSize, fill);
}

// Chains count sectors from first onwards, one after the other.
void Chain(std::vector<uint32_t>& table, uint32_t first, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        table[first + i] = i + 1 < count ? first + i + 1 : kEndOfChain;
}

struct DirEntry {
    std::u16string name;
    uint8_t type;       // 2 stream, 5 root
    uint32_t child;
    uint32_t start;
    uint32_t size;
};

void WriteDirEntry(TvteBytes& out, const DirEntry* e)
{
    const size_t start = out.Size();
    if (!e) {
        out.Zeros(68).U32(kNoStream).U32(kNoStream).U32(kNoStream).Zeros(128 - 80);
        return;
    }
    assert(e->name.size() <= 31);
    out.Chars(e->name).Zeros(64 - 2 * e->name.size());
    out.U16(static_cast<uint32_t>(2 * (e->name.size() + 1)));
    out.U8(e->type).U8(1); // black
    out.U32(kNoStream).U32(kNoStream).U32(e->child);
    out.Zeros(16 + 4 + 8 + 8); // class id, state bits, creation and modification times
    out.U32(e->start).U32(e->size).U32(0);
    assert(out.Size() - start == 128);
    (void)start;
}

} // namespace

std::string vteBuildCompoundFile(const std::string& streamName, std::string_view stream)
{
    const std::u16string name = Utf8ToUtf16(streamName);
    if (name.empty() || name.size() > 31)
        throw Exception("Invalid stream name");
    if (stream.size() > 0x7FFFFE00u)
        throw Exception("Stream too large for a compound file");

    // Sectors after the header: [stream | mini stream, mini FAT], directory, FAT, DIFAT.
    const bool mini = stream.size() < kMiniStreamCutoff;
    std::string body(stream);
    std::string miniFat;
    uint32_t streamStart = kEndOfChain, miniStreamStart = kEndOfChain, miniFatStart = kEndOfChain;
    uint32_t miniFatSectors = 0, dataSectors = 0;
    const uint32_t miniSectors = mini ? SectorsFor(stream.size(), kMiniSectorSize) : 0;
    if (mini) {
        if (miniSectors > 0) {
            std::vector<uint32_t> table(miniSectors);
            Chain(table, 0, miniSectors);
            TvteBytes t;
            for (uint32_t v : table) t.U32(v);
            miniFat = t.Data();
            PadToSector(miniFat, '\xFF');
            streamStart = 0;
            miniStreamStart = 0;
            body.append(miniSectors * kMiniSectorSize - stream.size(), '\0');
        }
    } else {
        streamStart = 0;
    }
    const uint32_t bodySectors = SectorsFor(body.size(), kSectorSize);
    PadToSector(body);
    if (!miniFat.empty()) {
        miniFatSectors = SectorsFor(miniFat.size(), kSectorSize);
        miniFatStart = bodySectors;
    }
    dataSectors = bodySectors + miniFatSectors;
    const uint32_t dirStart = dataSectors;
    const uint32_t used = dataSectors + 1;

    uint32_t fatSectors = 0, difatSectors = 0;
    for (;;) {
        const uint32_t total = used + fatSectors + difatSectors;
        const uint32_t needFat = SectorsFor(total, kEntriesPerSector);
        const uint32_t needDifat = needFat > kHeaderDifatEntries
            ? SectorsFor(needFat - kHeaderDifatEntries, kDifatEntriesPerSector) : 0;
        if (needFat == fatSectors && needDifat == difatSectors) break;
        fatSectors = needFat;
        difatSectors = needDifat;
    }
    const uint32_t fatStart = used;
    const uint32_t difatStart = fatStart + fatSectors;
    const uint32_t totalSectors = difatStart + difatSectors;

    std::vector<uint32_t> fat(fatSectors * kEntriesPerSector, kFreeSect);
    Chain(fat, 0, bodySectors);
    Chain(fat, bodySectors, miniFatSectors);
    Chain(fat, dirStart, 1);
    for (uint32_t i = 0; i < fatSectors; ++i) fat[fatStart + i] = kFatSect;
    for (uint32_t i = 0; i < difatSectors; ++i) fat[difatStart + i] = kDifSect;

    // Header.
    TvteBytes out;
    out.Raw("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1").Zeros(16);
    out.U16(0x003E).U16(0x0003).U16(0xFFFE).U16(9).U16(6).Zeros(6);
    out.U32(0).U32(fatSectors).U32(dirStart).U32(0).U32(kMiniStreamCutoff);
    out.U32(miniFatStart).U32(miniFatSectors);
    out.U32(difatSectors ? difatStart : kEndOfChain).U32(difatSectors);
    for (uint32_t i = 0; i < kHeaderDifatEntries; ++i)
        out.U32(i < fatSectors ? fatStart + i : kFreeSect);
    assert(out.Size() == kSectorSize);

    out.Raw(body).Raw(miniFat);

    // Directory: the root (owning the mini stream) and the one stream.
    const DirEntry root{u"Root Entry", 5, 1, miniStreamStart, miniSectors * kMiniSectorSize};
    const DirEntry entry{name, 2, kNoStream, streamStart, static_cast<uint32_t>(stream.size())};
    WriteDirEntry(out, &root);
    WriteDirEntry(out, &entry);
    WriteDirEntry(out, nullptr);
    WriteDirEntry(out, nullptr);

    for (uint32_t v : fat) out.U32(v);
    for (uint32_t d = 0; d < difatSectors; ++d) {
        for (uint32_t i = 0; i < kDifatEntriesPerSector; ++i) {
            const uint32_t n = kHeaderDifatEntries + d * kDifatEntriesPerSector + i;
            out.U32(n < fatSectors ? fatStart + n : kFreeSect);
        }
        out.U32(d + 1 < difatSectors ? difatStart + d + 1 : kEndOfChain);
    }
    assert(out.Size() == (totalSectors + 1) * size_t(kSectorSize));
    (void)totalSectors;
    return std::move(out.Data());
}

void vteSaveCompoundFile(const std::string& fileName, const std::string& streamName, std::string_view stream)
{
    SaveFileAtomically(fileName, vteBuildCompoundFile(streamName, stream));
}

} // namespace vte
