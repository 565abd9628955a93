#pragma once
// The banded report's printer: the list of printers (entry 0 is the built-in "Virtual printer",
// which has the classic paper table and metrics but no device), the chosen printer's settings
// (paper, orientation, copies, collation), its papers, device metrics and printable area, and
// the print document the pages are drawn on.
//
// Sizes are tenths of a millimetre, device values device pixels. Paper codes are the classic
// Windows numbers (-1 a size of its own). A real printer's papers and metrics come from Qt's
// printer information; the platform's PDF printer offers the whole paper table.
#include <QPainter>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "auxreport/core/banded/page_info.h"
#include "platform/printing/paper.h"

namespace plat {
class TPrintJob;
}

namespace auxreport {

// The settings a printer prints with.
struct TprDevMode {
    int PaperSize = plat::kPaperA4; // -1: PaperWidth x PaperLength
    int PaperWidth = 0;             // a size of its own, portrait, tenths of a millimetre
    int PaperLength = 0;
    TprPrinterOrientation Orientation = TprPrinterOrientation::poPortrait;
    int Copies = 1;
    bool Collate = false;
};

// The user's answer for the pages of one size whose paper the printer lacks.
struct TprPaperSubstitution {
    int PageWidth = 0, PageHeight = 0; // the prepared page's size
    int Action = 0;                    // 0 scale onto the paper below, 1 skip the page
    int PaperCode = -1;                // -1: a size of its own
    bool Landscape = false;
    int Width = 0, Height = 0;         // the paper chosen
    bool Remember = false;             // asked once per page size in a print run
};

struct TprPaper {
    int Code = 0;
    std::string Name;
    int Width = 0; // portrait, tenths of a millimetre
    int Height = 0;
};

class TprPrinter {
public:
    TprPrinter();
    ~TprPrinter();
    TprPrinter(const TprPrinter&) = delete;
    TprPrinter& operator=(const TprPrinter&) = delete;

    // ---- Choosing a printer ----
    const std::vector<std::string>& PrinterNames() const { return printerNames_; }
    // "Virtual printer", then the platform's printers in its order.
    void FillPrinterList();
    // The platform's default printer, or entry 0 when there is none (-1 when it is not listed).
    void SelectDefaultPrinter();
    int PrinterIndex() const { return printerIndex_; }
    // A change drops the printer's settings and capabilities.
    void SetPrinterIndex(int index);
    std::string PrinterName() const;
    // The listed printer of that name (any letter case), else entry 0.
    void SetPrinterName(const std::string& name);
    bool IsVirtual() const { return printerIndex_ == 0; }

    // ---- Settings and capabilities ----
    // The printer's settings: the virtual printer has none; a real printer starts with its
    // default paper, portrait. False when the printer cannot be reached.
    bool LoadPrinterInfo();
    // Papers, metrics and printable area of the printer with its settings.
    bool LoadPrinterCaps();
    bool PrinterInfoLoaded() const { return infoLoaded_; }
    bool PrinterCapsLoaded() const { return capsLoaded_; }
    // Raises "Unaible to get information about printer structures" or "Error while trying to
    // get information about printer" when either cannot be loaded.
    void CheckPrinter();
    // The settings (none for the virtual printer or before loading).
    const TprDevMode* DevMode() const { return devMode_ ? &*devMode_ : nullptr; }
    // Loads the settings when needed, replaces them and reloads the capabilities.
    bool SetDevMode(const TprDevMode& devMode);

    // The current paper: size in whole millimetres (times ten), code, orientation, and the
    // unprintable margins in whole millimetres.
    TprPageInfo& PageInfo() { return pageInfo_; }
    const TprPageInfo& PageInfo() const { return pageInfo_; }

    // ---- Papers ----
    const std::vector<TprPaper>& Papers() const { return papers_; }
    int PaperCount() const { return static_cast<int>(papers_.size()); }
    std::vector<std::string> PaperNames() const;
    // Raises "Invalid paper size index [%d]" outside the list.
    int GetPaperCode(int index) const;
    int IndexOfPaper(int code) const;
    // Raise "Printer [%s] not support paper size [%d]" for a code the printer lacks.
    std::pair<int, int> GetPaperSize(int code) const;
    int GetPaperWidth(int code) const { return GetPaperSize(code).first; }
    int GetPaperHeight(int code) const { return GetPaperSize(code).second; }
    // The first paper of the printer of that size, portrait or turned.
    std::optional<plat::TPaperMatch> FindPaperBySize(int width, int height, bool useMillimetres) const;
    // Sets the paper (code, or -1 with width x length) and orientation, then reloads the
    // capabilities. True when the printer's paper is then of that size.
    bool SetPaperParams(int paperCode, bool landscape, int width, int length);
    int MaxPaperWidth() const { return maxWidth_; }
    int MaxPaperHeight() const { return maxHeight_; }

    // ---- Device metrics (device pixels) ----
    int PixelsPerInchX() const { return dpiX_; }
    int PixelsPerInchY() const { return dpiY_; }
    int PhysicalWidth() const { return physicalWidth_; }
    int PhysicalHeight() const { return physicalHeight_; }
    int PrintableLeft() const { return printableLeft_; }
    int PrintableTop() const { return printableTop_; }
    int PrintableRight() const { return printableRight_; }
    int PrintableBottom() const { return printableBottom_; }

    // ---- The print document ----
    std::string Title;
    // Starts the document and its first page; "Unaible create canvas for printer" for the
    // virtual printer and when the device refuses. The document takes its copies from the
    // settings.
    void BeginDoc();
    // Starts the next page (on the paper set now).
    void NewPage();
    // Ends the document (sent to the printer).
    void EndDoc();
    // Ends the document without printing it.
    void AbortDoc();
    bool Printing() const { return job_ != nullptr; }
    // The painter of the current page (origin at the paper's corner, device pixels).
    QPainter* Painter() const { return painter_; }
    // The file the platform's PDF printer wrote last (empty for a real printer).
    const std::string& OutputFileName() const { return outputFile_; }

private:
    void ClearPrinterInfo();
    void ClearPrinterCaps();
    void LoadVirtualCaps();
    bool LoadDeviceCaps();
    // The paper the settings name, in millimetres as printed (wider than high for landscape).
    QSizeF CurrentPaperMM() const;

    std::vector<std::string> printerNames_;
    int printerIndex_ = -1;
    TprPageInfo pageInfo_;
    bool infoLoaded_ = false;
    bool capsLoaded_ = false;
    std::optional<TprDevMode> devMode_;
    std::vector<TprPaper> papers_;
    int maxWidth_ = 0, maxHeight_ = 0;
    int dpiX_ = 0, dpiY_ = 0;
    int physicalWidth_ = 0, physicalHeight_ = 0;
    int printableLeft_ = 0, printableTop_ = 0, printableRight_ = 0, printableBottom_ = 0;
    std::unique_ptr<plat::TPrintJob> job_;
    QPainter* painter_ = nullptr;
    std::string outputFile_;
};

} // namespace auxreport
