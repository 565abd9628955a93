// libFuzzer target for the readers of untrusted bytes: the LZRW1 block decoder, the compressed
// block reader and the container / item record readers. The first input byte chooses the reader.
#include "controls/kvccontainers.h"
#include "controls/kvcprocs.h"
#include "controls/kvcutils.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t mode = data[0] % 6;
    plat::TMemoryStream in;
    in.WriteBuffer(data + 1, int64_t(size - 1));
    in.SetPosition(0);
    try {
        switch (mode) {
        case 0: {
            std::vector<uint8_t> out(kvc::kLzrwMaxPiece);
            kvc::LZRWDecompress(data + 1, out.data(), size - 1, out.size());
            break;
        }
        case 1: {
            plat::TMemoryStream out;
            kvc::ReadCompressedStream(in, out);
            break;
        }
        case 2:
        case 3: {
            kvc::TKvcStringList list;
            list.LoadFromStream(in, mode == 3);
            break;
        }
        case 4: {
            kvc::TKvcBitmapList list;
            list.LoadFromStream(in, false);
            break;
        }
        case 5: {
            kvc::TKvcWaveList list;
            list.LoadFromStream(in, false);
            break;
        }
        }
    } catch (const plat::Exception&) {
        // Rejected input is the expected outcome.
    }
    return 0;
}
