#pragma once
// The BIFF8 workbook writer: saves a TvteXLSWorkbook as an Excel 97 workbook, the record stream
// "Workbook" in a compound document file. Fonts, formats and cell formats are shared between
// ranges; texts go to the shared string table.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "auxreport/preview/xls/byte_buffer.h"
#include "auxreport/preview/xls/formula_compiler.h"
#include "auxreport/preview/xls/workbook.h"

namespace vte {

class TvteExcelDrawing;

constexpr int kBiffMaxRows = 65536;
constexpr int kBiffMaxCols = 256;
constexpr int kBiffMaxTextChars = 32767;

class TvteExcelWriter : public TvteCustomWriter {
public:
    TvteExcelWriter();
    ~TvteExcelWriter() override;

    // Writes the workbook beside fileName and renames it over the target when complete.
    void Save(TvteXLSWorkbook& workbook, const std::string& fileName) override;
    // The bytes of the "Workbook" stream.
    std::string WriteWorkbook(TvteXLSWorkbook& workbook);

    // The palette index (8..63) of a colour, taking a free palette entry for a new one.
    int GetPaletteIndex(plat::TColor color);

private:
    struct RangeRecord {
        int XF = 0;
        int SST = -1;
        int Font = 0;
        int Format = 0;
        std::string Tokens;
    };
    struct SheetRecord {
        size_t BOFPosition = 0;
        size_t BoundSheetPosition = 0;
    };

    static RangeRecord& Rec(const TvteXLSRange& r) { return *static_cast<RangeRecord*>(r.WriterData); }
    void CheckLimits() const;
    void Prepare();
    void Reset();
    void WriteGlobals();
    void BuildFontList();
    void WriteFonts();
    void BuildFormatList();
    void BuildXFList();
    std::string BuildXF(const TvteXLSRange& range);
    int GetBorderColorIndex(const TvteXLSBorder& border);
    void CompileFormulas();
    void WriteExternSheets();
    void BuildSST();
    void WriteSST();
    void WriteSheet(int index);
    void WriteSheetSettings(const TvteXLSWorksheet& sheet);
    void WriteRowBlocks(const TvteXLSWorksheet& sheet, size_t indexPosition);
    void WriteRangeCells(TvteBytes& cells, const TvteXLSRange& range, int row);
    void WriteMergedCells(const TvteXLSWorksheet& sheet);
    template <class F>
    void ForEachRange(F f) const;

    TvteXLSWorkbook* workbook_ = nullptr;
    TvteBytes out_;
    size_t globalsPosition_ = 0;
    std::vector<std::unique_ptr<RangeRecord>> ranges_;
    std::vector<SheetRecord> sheets_;
    std::array<plat::TColor, 56> palette_{};
    bool paletteChanged_ = false;
    std::vector<plat::TColor> usedColors_;
    std::vector<std::unique_ptr<plat::TFont>> fonts_;
    std::vector<std::pair<std::string, int>> formats_;
    std::vector<std::string> xfs_;
    std::vector<std::u16string> strings_;
    std::unique_ptr<TvteExcelDrawing> drawing_;
    TvteExcelFormulaCompiler compiler_;
};

} // namespace vte
