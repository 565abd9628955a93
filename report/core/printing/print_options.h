#pragma once
// What a print job is asked for: the values the print dialog shows and writes and the
// printing of prepared pages reads. The report keeps one set of them.
#include <string>

namespace report {

enum class TfrxPrintMode { pmDefault, pmSplit, pmJoin, pmScale };
enum class TfrxPrintPages { ppAll, ppOdd, ppEven };
// The report's duplex numbering (the printer's own codes are 1 simplex, 2 vertical, 3 horizontal).
enum class TfrxDuplexMode { dmNone, dmVertical, dmHorizontal, dmSimplex };

struct TfrxPrintOptionValues {
    int Copies = 1;
    bool Collate = true;
    std::string PageNumbers;   // as typed: "1,3,5-12"; empty: every page
    std::string Printer;       // the printer's name; empty: the default one
    TfrxPrintMode PrintMode = TfrxPrintMode::pmDefault;
    int PrintOnSheet = 0;      // paper code of the sheet for the print modes; 256: the printer's paper
    TfrxPrintPages PrintPages = TfrxPrintPages::ppAll;
    bool Reverse = false;
    bool ShowDialog = true;
    int SplitGap = 3;          // millimetres between the pieces of a split page
    // Not stored with the report and not copied with the other values:
    TfrxDuplexMode Duplex = TfrxDuplexMode::dmNone;   // dmNone: each page's own
    std::string PrintToFile;

    // Copies what a job may change and put back afterwards: everything but Duplex and PrintToFile.
    void Assign(const TfrxPrintOptionValues& source)
    {
        const TfrxDuplexMode duplex = Duplex;
        std::string file = std::move(PrintToFile);
        *this = source;
        Duplex = duplex;
        PrintToFile = std::move(file);
    }
};

} // namespace report
