#pragma once
// The printers of the machine and the virtual printer.
//
// The virtual printer stands in for a real one in tests and demonstrations: it writes every
// graphical job as a PDF file and every raw job as a .prn file into one folder. It is on when
// that folder is given, by SetVirtualPrinterDir or by the environment variable
// VUSKAN_VIRTUAL_PRINTER_DIR; while it is on it heads the printer list and is the default
// printer, so nothing reaches a real printer unless one is chosen by name.
#include <string>
#include <vector>

#include "platform/printing/paper.h"
#include "platform/rtl/exceptions.h"

namespace plat {

VK_DECLARE_EXCEPTION(EPrinter, Exception)

inline constexpr const char* kVirtualPrinterName = "Vuskan PDF";
inline constexpr const char* kVirtualPrinterDirVariable = "VUSKAN_VIRTUAL_PRINTER_DIR";
inline constexpr const char* kNoDefaultPrinter = "There is no default printer currently selected";

// The folder of the virtual printer: the one set here, else the environment variable's;
// empty when the virtual printer is off. An empty text given here falls back to the variable.
void SetVirtualPrinterDir(const std::string& dir);
std::string VirtualPrinterDir();
bool VirtualPrinterEnabled();
bool IsVirtualPrinter(const std::string& printerName);

// Printer names: the virtual printer first (when on), then the system's printers.
std::vector<std::string> PrinterNames();
// The virtual printer when on, else the system's default printer; empty when there is none.
std::string DefaultPrinterName();

// What a job is printed with. An empty printer name means the default printer.
struct TPrinterSettings {
    std::string PrinterName;
    TPaperSize Paper = TPaperSize::psA4;
    TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;
    int Copies = 1;
    int FromPage = 0;   // 0: from the first page
    int ToPage = 0;     // 0: to the last page

    // The printer name to use: PrinterName, or the default printer. Raises EPrinter
    // (kNoDefaultPrinter) when neither exists.
    std::string EffectivePrinter() const;
};

// ---- What a printer is and offers ----

enum class TPrinterState { Unknown, Idle, Processing, Stopped };

// The classic duplex codes: vertical turns the sheet on its long edge, horizontal on its short.
enum class TDuplexMode { Simplex = 1, Vertical = 2, Horizontal = 3 };

// The classic bin codes of the paper sources a queue names; sources without one of their own
// are numbered from kBinFirstOther in the order the queue lists them.
inline constexpr int kBinUpper = 1;
inline constexpr int kBinLower = 2;
inline constexpr int kBinManual = 4;
inline constexpr int kBinAuto = 7;
inline constexpr int kBinFirstOther = 256;

struct TPrinterBin {
    int Code = kBinAuto;
    std::string Name;      // as the queue shows it
    std::string Keyword;   // the queue's media-source keyword, for a job's options
    bool operator==(const TPrinterBin&) const = default;
};

struct PrinterInfo {
    std::string Name;
    std::string Model;      // the queue's make and model (its driver)
    std::string Location;
    std::string Comment;
    TPrinterState State = TPrinterState::Unknown;
    std::vector<TPrinterBin> Bins;            // never empty: at least the automatic bin
    std::vector<TDuplexMode> DuplexModes;     // never empty: at least simplex
};

// What the named printer is and offers (an empty name: the default printer). Raises EPrinter
// when there is no such printer.
PrinterInfo GetPrinterInfo(const std::string& printerName);

// Bins from a queue's media-source keywords, in its order.
std::vector<TPrinterBin> BinsFromMediaSources(const std::vector<std::string>& keywords);
// Duplex modes from a queue's sides keywords, in its order; unknown keywords are left out.
std::vector<TDuplexMode> DuplexModesFromSides(const std::vector<std::string>& keywords);
// The sides keyword of a duplex mode ("one-sided", "two-sided-long-edge", ...).
const char* SidesKeyword(TDuplexMode mode);

} // namespace plat
