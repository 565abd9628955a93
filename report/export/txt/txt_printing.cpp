// Printing the dot-matrix export: raw jobs on the report library's selected printer, each copy
// the printer's initialisation bytes followed by the exported file (which stays as written).
#include <filesystem>
#include <fstream>

#include "platform/printing/printers.h"
#include "report/core/printing/printers.h"
#include "report/export/txt/prn_init_dialog.h"
#include "report/export/txt/txt_export.h"

namespace report {

void TfrxTXTExport::PrintAfterExport(const std::string& fileName)
{
    if (!printAfter_ || plat::PrinterNames().empty())
        return;
    if (printerDialog_) {
        TfrxPrnInit dialog(*this);
        if (dialog.ShowModal() != plat::mrOk)
            return;
        copies_ = dialog.Copies();
    }
    BuildInitString();
    for (int copy = 0; copy < copies_; ++copy)
        PrintFile(fileName);
    // Only a file the export made for another one is its own to remove.
    if (Slave())
        std::filesystem::remove(fileName);
}

void TfrxTXTExport::PrintFile(const std::string& fileName)
{
    TfrxPrinters& printers = frxGetPrinterList();
    if (!printers.GetSelectedPrinter())
        printers.SelectPrinter(-1);
    TfrxCustomPrinter* printer = printers.GetSelectedPrinter();
    if (!printer)
        throw plat::EPrinter(plat::kNoDefaultPrinter);
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        throw plat::EFOpenError(plat::FileOpenErrorMessage(fileName, errno));
    printer->SetTitle(fileName);
    printer->StartRawJob();
    printer->WriteRawData(initString_);
    char block[1024];
    while (file.read(block, sizeof block) || file.gcount() > 0)
        printer->WriteRawData(std::string(block, static_cast<size_t>(file.gcount())));
    printer->EndRawJob();
}

} // namespace report
