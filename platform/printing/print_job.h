#pragma once
// Print jobs. A graphical job draws pages with a QPainter on a QPrinter (a PDF file on the
// virtual printer); a raw job sends bytes unchanged to a printer queue (CUPS), or to a .prn
// file on the virtual printer.
#include <QPainter>
#include <QPrinter>
#include <QSizeF>
#include <memory>
#include <string>

#include "platform/printing/printers.h"
#include "platform/rtl/heap_keeper.h"

namespace plat {

class TPrintJob {
public:
    // Nothing is started until the first page; the printer is chosen from the settings
    // (EPrinter when there is no printer at all).
    TPrintJob(const TPrinterSettings& settings, std::string title);
    ~TPrintJob();   // aborts a job that was not ended
    TPrintJob(const TPrintJob&) = delete;
    TPrintJob& operator=(const TPrintJob&) = delete;

    // Starts a page of that size (millimetres; wider than high means landscape) and returns
    // the painter that draws it. Coordinates are device pixels with the origin at the paper's
    // top-left corner; DotsPerMM() converts millimetres.
    QPainter& NewPage(QSizeF pageSizeMM);
    void EndDoc();
    void Abort();
    double DotsPerMM() const;
    int PageCount() const { return pages_; }
    const std::string& PrinterName() const { return printerName_; }
    // The file the virtual printer writes; empty for a real printer.
    const std::string& OutputFileName() const { return outputFile_; }
    QPrinter& Printer() { return *printer_; }

private:
    void SetLayout(QSizeF pageSizeMM);

    std::string title_;
    std::string printerName_;
    std::string outputFile_;
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    int pages_ = 0;
    bool ended_ = false;
    // Held from the first page to the end: Qt's PDF engine frees and allocates megabytes per page.
    std::unique_ptr<THeapKeeper> heapKeeper_;
};

// A file name in the virtual printer's folder that does not exist yet:
// "<title>-<n>.<extension>", the title reduced to letters (Polish ones kept), digits, "-" and "_".
std::string VirtualPrinterFileName(const std::string& title, const std::string& extension);

// Sends bytes to a printer unchanged; returns the file written on the virtual printer (empty
// for a real one). Raises EPrinter when the job cannot be sent.
std::string PrintRawJob(const std::string& printerName, const std::string& title, const std::string& bytes);

} // namespace plat
