#pragma once
// Helpers for the barcode tests: drawing a barcode into an image with quiet zones and reading
// it back with zbarimg.
#include <QImage>
#include <string>

#include "auxreport/core/barcode/barcode.h"

namespace barcodetest {

// The barcode drawn at module width `modul` into a white image with quiet zones of ten wide
// elements on either side.
QImage Render(auxreport::TvgrBarcode& barcode, int modul = 2, int height = 80);
// What zbarimg reads in the image ("EAN-13:5901234123457", one line per symbol), or "" when
// it finds nothing.
std::string Decode(const QImage& image);

} // namespace barcodetest
