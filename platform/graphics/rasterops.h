#pragma once
// Raster operations on 32-bit pixels. A ternary operation combines the pattern (the brush) P,
// the source S and the destination D bit by bit; its code's third byte is the truth table, bit
// (P<<2 | S<<1 | D) giving the result. A binary operation (the pen mode) combines the pen P
// with the destination D.
#include <QPainter>
#include <cstdint>

namespace plat {

// Ternary raster-operation codes.
enum : uint32_t {
    SRCCOPY = 0x00CC0020,
    SRCPAINT = 0x00EE0086,
    SRCAND = 0x008800C6,
    SRCINVERT = 0x00660046,
    SRCERASE = 0x00440328,
    NOTSRCCOPY = 0x00330008,
    NOTSRCERASE = 0x001100A6,
    MERGECOPY = 0x00C000CA,
    MERGEPAINT = 0x00BB0226,
    PATCOPY = 0x00F00021,
    PATPAINT = 0x00FB0A09,
    PATINVERT = 0x005A0049,
    DSTINVERT = 0x00550009,
    BLACKNESS = 0x00000042,
    WHITENESS = 0x00FF0062,
};

// The truth-table byte of a ternary code.
constexpr uint8_t Rop3Index(uint32_t rop) { return static_cast<uint8_t>((rop >> 16) & 0xFF); }
// Whether the operation reads the source / the pattern at all.
constexpr bool Rop3UsesSource(uint32_t rop)
{
    const uint8_t t = Rop3Index(rop);
    return ((t >> 2) ^ t) & 0x33;
}
constexpr bool Rop3UsesPattern(uint32_t rop)
{
    const uint8_t t = Rop3Index(rop);
    return ((t >> 4) ^ t) & 0x0F;
}

// Combines three pixels (0x00RRGGBB; the alpha byte of the result is 0xFF).
uint32_t ApplyRop3(uint8_t table, uint32_t p, uint32_t s, uint32_t d);
// Combines the pen with the destination by a binary code R2_BLACK (1) .. R2_WHITE (16).
uint32_t ApplyRop2(int rop2, uint32_t pen, uint32_t d);

// The Qt composition mode that does the same as a binary code on raster devices.
QPainter::CompositionMode Rop2CompositionMode(int rop2);
// The Qt composition mode equal to a ternary code that reads only source and destination, or
// only pattern and destination (the pattern taking the source's place); false when there is none.
bool Rop3CompositionMode(uint32_t rop, QPainter::CompositionMode& mode);

} // namespace plat
