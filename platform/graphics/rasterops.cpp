#include "platform/graphics/rasterops.h"

#include "platform/graphics/graphics_objects.h"

namespace plat {

uint32_t ApplyRop3(uint8_t table, uint32_t p, uint32_t s, uint32_t d)
{
    uint32_t result = 0;
    for (int i = 0; i < 8; ++i) {
        if (!(table & (1u << i))) continue;
        const uint32_t pp = (i & 4) ? p : ~p;
        const uint32_t ss = (i & 2) ? s : ~s;
        const uint32_t dd = (i & 1) ? d : ~d;
        result |= pp & ss & dd;
    }
    return (result & 0x00FFFFFFu) | 0xFF000000u;
}

uint32_t ApplyRop2(int rop2, uint32_t pen, uint32_t d)
{
    // code - 1 is the truth table: bit (P<<1 | D) gives the result for that pen and destination.
    const int table = (rop2 - 1) & 0x0F;
    uint32_t result = 0;
    for (int i = 0; i < 4; ++i) {
        const bool set = table & (1 << i);
        if (!set) continue;
        const uint32_t pp = (i & 2) ? pen : ~pen;
        const uint32_t dd = (i & 1) ? d : ~d;
        result |= pp & dd;
    }
    return (result & 0x00FFFFFFu) | 0xFF000000u;
}

QPainter::CompositionMode Rop2CompositionMode(int rop2)
{
    switch (rop2) {
    case R2_BLACK: return QPainter::RasterOp_ClearDestination;
    case R2_NOTMERGEPEN: return QPainter::RasterOp_NotSourceAndNotDestination;
    case R2_MASKNOTPEN: return QPainter::RasterOp_NotSourceAndDestination;
    case R2_NOTCOPYPEN: return QPainter::RasterOp_NotSource;
    case R2_MASKPENNOT: return QPainter::RasterOp_SourceAndNotDestination;
    case R2_NOT: return QPainter::RasterOp_NotDestination;
    case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTMASKPEN: return QPainter::RasterOp_NotSourceOrNotDestination;
    case R2_MASKPEN: return QPainter::RasterOp_SourceAndDestination;
    case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
    case R2_NOP: return QPainter::CompositionMode_Destination;
    case R2_MERGENOTPEN: return QPainter::RasterOp_NotSourceOrDestination;
    case R2_MERGEPENNOT: return QPainter::RasterOp_SourceOrNotDestination;
    case R2_MERGEPEN: return QPainter::RasterOp_SourceOrDestination;
    case R2_WHITE: return QPainter::RasterOp_SetDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

bool Rop3CompositionMode(uint32_t rop, QPainter::CompositionMode& mode)
{
    switch (Rop3Index(rop)) {
    case 0xCC: case 0xF0: mode = QPainter::CompositionMode_SourceOver; return true;
    case 0x88: case 0xA0: mode = QPainter::RasterOp_SourceAndDestination; return true;
    case 0xEE: case 0xFA: mode = QPainter::RasterOp_SourceOrDestination; return true;
    case 0x66: case 0x5A: mode = QPainter::RasterOp_SourceXorDestination; return true;
    case 0x44: case 0x50: mode = QPainter::RasterOp_SourceAndNotDestination; return true;
    case 0x33: case 0x0F: mode = QPainter::RasterOp_NotSource; return true;
    case 0x11: case 0x05: mode = QPainter::RasterOp_NotSourceAndNotDestination; return true;
    case 0xBB: case 0xAF: mode = QPainter::RasterOp_NotSourceOrDestination; return true;
    case 0x55: mode = QPainter::RasterOp_NotDestination; return true;
    case 0x00: mode = QPainter::RasterOp_ClearDestination; return true;
    case 0xFF: mode = QPainter::RasterOp_SetDestination; return true;
    case 0xAA: mode = QPainter::CompositionMode_Destination; return true;
    default: return false;
    }
}

} // namespace plat
