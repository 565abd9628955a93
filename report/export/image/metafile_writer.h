#pragma once
// Windows metafiles of a bitmap. Qt's recorded paintings cannot be turned into metafile drawing
// records here, so a picture asked for as a metafile is rendered into a bitmap and written as a
// metafile of one stretch-bitmap record, which every metafile reader shows.
#include <string>

#include "platform/graphics/bitmap.h"

namespace report {

// A Windows metafile (WMF, without the placeable header) in three pieces: the header and the
// records up to the stretch-bitmap record's parameters, the device-independent bitmap that
// record carries, and the end record.
struct TfrxWMFParts {
    std::string Head;
    std::string Dib;
    std::string Tail;
};

// Empty pieces for an empty bitmap.
TfrxWMFParts frxBitmapWMFParts(const plat::TBitmap& bitmap);
// The whole WMF file; empty for an empty bitmap.
std::string frxBitmapToWMF(const plat::TBitmap& bitmap);
// An enhanced metafile (EMF) of a header, one stretch-bitmap record and the end record, at
// 96 dpi; empty for an empty bitmap.
std::string frxBitmapToEMF(const plat::TBitmap& bitmap);

} // namespace report
