#pragma once
// The canvas of a printer's sheet. Prepared pages drawn on it draw as printed (no clip to the
// paper, printable objects only); the printers that own such canvases live on the printing
// floor above.
#include "platform/graphics/canvas.h"

namespace report {

class TfrxCustomPrinter;

// Draws on the printer's sheet while a job is open; only measures otherwise.
class TfrxPrinterCanvas : public plat::TCanvas {
public:
    explicit TfrxPrinterCanvas(TfrxCustomPrinter* printer) : printer_(printer) {}
    TfrxPrinterCanvas(TfrxCustomPrinter* printer, QPainter* painter) : plat::TCanvas(painter), printer_(printer) {}
    TfrxCustomPrinter* Printer() const { return printer_; }

private:
    TfrxCustomPrinter* printer_;
};

} // namespace report
