#pragma once
// The device-independent bitmap writer: stores a picture in a chosen colour depth as the image
// of a BMP file (file header, info header, colour table, bottom-up rows padded to 4 bytes).
#include <QImage>

#include <cstdint>
#include <vector>

namespace kvc {

// Colour codes of the writer: 2 monochrome (1 bit), 16 (4 bits), 256 (8 bits). Any other code
// keeps the picture's own depth, where 16 and 32 bits become 24.
constexpr int kDibMono = 2;
constexpr int kDib16 = 16;
constexpr int kDib256 = 256;

// Bits per pixel the writer uses for a picture and a colour code.
int DibBitCount(const QImage& Bitmap, int ColorCode);

// The BMP file image of the picture. A null picture raises plat::Exception "Obraz bitmapy nie
// jest prawidłowy". Pixels are mapped to the nearest colour of the colour table: black and white
// at 1 bit, the 16 standard colours at 4 bits, at 8 bits the picture's own colour table when it
// has one, else a fixed 256-colour table (16 standard colours, a 6x6x6 colour cube, 24 greys).
std::vector<uint8_t> MakeDIBFileImage(const QImage& Bitmap, int ColorCode);

} // namespace kvc
