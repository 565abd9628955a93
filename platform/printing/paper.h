#pragma once
// Paper sizes of printed pages.
//
// The paper table holds the classic Windows paper codes (the numbers report templates and
// prepared reports store), each with its name and portrait size in tenths of a millimetre.
// The few named papers of TPaperSize are rows of that table.
#include <QPageSize>
#include <QSizeF>
#include <optional>
#include <span>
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
// The paper code of a named paper (A4 is 9).
int PaperCode(TPaperSize paper);

// ---- The paper table ----

inline constexpr int kPaperA4 = 9;
inline constexpr int kPaperCustom = 256;   // a size of its own, not a row of the table

struct TPaperInfo {
    int Code;           // Windows paper code
    int Width;          // portrait width, tenths of a millimetre
    int Height;         // portrait height, tenths of a millimetre
    const char* Name;   // UTF-8, as the system shows it
};

// The 66 rows: codes 1 to 47 and 50 to 68, in increasing order.
std::span<const TPaperInfo> PaperTable();
// The row of a code; nullptr when the code is not in the table.
const TPaperInfo* FindPaperByCode(int code);
// Width and height in millimetres of a table code.
std::optional<QSizeF> PaperDimensionsMM(int code);

// Tenths of a millimetre to whole millimetres: nearest, halves to the even one.
int RoundTenthsToMM(int tenths);

struct TPaperMatch {
    int Code = 0;
    bool Landscape = false;
    bool operator==(const TPaperMatch&) const = default;
};

// The first paper of the list that has the size (tenths of a millimetre). For every row in
// turn: the exact size portrait, with useMillimetres the size rounded to whole millimetres
// portrait, the exact size turned, with useMillimetres the rounded size turned.
std::optional<TPaperMatch> FindPaperBySize(std::span<const TPaperInfo> papers, int width, int height,
                                           bool useMillimetres);
// The same on the whole table.
std::optional<TPaperMatch> FindPaperBySize(int width, int height, bool useMillimetres);

// A paper code as a QPageSize: Qt's page of that Windows code when its size is the table's
// (within half a millimetre), else a custom page of the table's size and name. A code that
// is not in the table gives an invalid QPageSize.
QPageSize PaperToPageSize(int code);
// The paper code of a QPageSize: its Windows code when that is a row of the table, else the
// first row of the same size in whole millimetres (portrait), else kPaperCustom.
int PaperCodeOf(const QPageSize& pageSize);

} // namespace plat
