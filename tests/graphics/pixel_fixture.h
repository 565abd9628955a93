#pragma once
// Helpers for pixel tests: white bitmaps and pixel listings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"

namespace plat {
inline void PrintTo(const TRect& r, std::ostream* os)
{
    *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}
inline void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }
} // namespace plat

namespace gfxtest {

inline std::unique_ptr<plat::TBitmap> WhiteBitmap(int w, int h)
{
    auto b = std::make_unique<plat::TBitmap>(w, h);
    return b;
}

// The pixels of the bitmap that are not white, as "x,y" texts.
inline std::vector<std::string> InkedPixels(plat::TBitmap& b)
{
    std::vector<std::string> out;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.Canvas().Pixel(x, y) != plat::clWhite) out.push_back(std::to_string(x) + "," + std::to_string(y));
    return out;
}

// The bounding rectangle of the pixels that differ from the colour.
inline plat::TRect InkBounds(plat::TBitmap& b, plat::TColor background = plat::clWhite)
{
    plat::TRect r{b.Width(), b.Height(), 0, 0};
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.Canvas().Pixel(x, y) != background) {
                r.Left = std::min(r.Left, x);
                r.Top = std::min(r.Top, y);
                r.Right = std::max(r.Right, x + 1);
                r.Bottom = std::max(r.Bottom, y + 1);
            }
    return r;
}

} // namespace gfxtest
