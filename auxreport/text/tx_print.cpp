// Raw printing of encoded lines.
#include "auxreport/text/tx_options.h"

#include "platform/printing/printers.h"

namespace auxreport {

const TprESCModel* TprTxReportOptions::FindESCModelForPrinter(const std::string& printerName) const
{
    if (printerName.empty())
        return nullptr;
    plat::PrinterInfo info;
    try {
        info = plat::GetPrinterInfo(printerName);
    } catch (const plat::EPrinter&) {
        return nullptr;
    }
    return info.Name == printerName ? FindESCModelByDriver(info.Model) : nullptr;
}

} // namespace auxreport
