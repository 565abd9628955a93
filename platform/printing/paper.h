#pragma once
// Paper sizes and orientation of printed pages. Sizes are in millimetres, portrait.
#include <QPageSize>
#include <QSizeF>
#include <string>

namespace plat {

enum class TPaperSize { psA4, psA3, psA5, psLetter, psLegal };
enum class TPrinterOrientation { poPortrait, poLandscape };

// Width and height in millimetres in the orientation given.
QSizeF PaperSizeMM(TPaperSize paper, TPrinterOrientation orientation = TPrinterOrientation::poPortrait);
// The paper of that size in millimetres (either orientation, 1 mm tolerance); A4 when none fits.
TPaperSize PaperFromSizeMM(QSizeF sizeMM);
QPageSize ToQPageSize(TPaperSize paper);
const char* PaperName(TPaperSize paper); // "A4", "A3", ...

} // namespace plat
