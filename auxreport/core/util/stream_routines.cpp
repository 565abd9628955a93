#include "auxreport/core/util/stream_routines.h"

namespace auxreport {

void vgrWriteStringToStream(plat::TStream& stream, const std::string& s)
{
    stream.WriteI32(static_cast<int32_t>(s.size()));
    stream.WriteBuffer(s.data(), static_cast<int64_t>(s.size()));
}

void vgrReadStringFromStream(plat::TStream& stream, std::string& s)
{
    const int32_t length = stream.ReadI32();
    if (length < 0 || length > stream.Size() - stream.Position())
        throw plat::EReadError("Stream read error");
    s.assign(static_cast<size_t>(length), '\0');
    stream.ReadBuffer(s.data(), length);
}

void vgrWriteByteToStream(plat::TStream& stream, uint8_t b)
{
    stream.WriteU8(b);
}

uint8_t vgrReadByteFromStream(plat::TStream& stream)
{
    return stream.ReadU8();
}

void prWriteRectToStream(plat::TStream& stream, const plat::TRect& r)
{
    for (int v : {r.Left, r.Top, r.Right, r.Bottom})
        stream.WriteI32(v);
}

void prReadRectFromStream(plat::TStream& stream, plat::TRect& r)
{
    r.Left = stream.ReadI32();
    r.Top = stream.ReadI32();
    r.Right = stream.ReadI32();
    r.Bottom = stream.ReadI32();
}

} // namespace auxreport
