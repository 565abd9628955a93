#pragma once
// TfrxExcel: the link to a running Excel through automation (members called by name on the
// automation objects the script engine's object factory makes). This platform has no
// automation server of its own: unless a program installs a factory, opening the workbook fails
// with "OLE automation is not available on this platform".
#include <string>
#include <vector>

#include "platform/rtl/variant.h"

namespace report {

// Late-bound calls on an automation object held in a value.
plat::Variant frxOleGet(const plat::Variant& object, const std::string& member, const std::vector<plat::Variant>& args = {});
void frxOleSet(const plat::Variant& object, const std::string& member, const plat::Variant& value,
               const std::vector<plat::Variant>& args = {});
void frxOleCall(const plat::Variant& object, const std::string& member, const std::vector<plat::Variant>& args = {});

class TfrxExcel {
public:
    // Excel's published constants.
    static constexpr int xlPageBreakManual = -4135;
    static constexpr int xlLeft = -4131, xlRight = -4152, xlCenter = -4108, xlJustify = -4130;
    static constexpr int xlTop = -4160, xlBottom = -4107;
    static constexpr int xlWorkbookNormal = -4143;

    // Creates "Excel.Application", switches screen updating and alerts off, adds a workbook and
    // takes its first worksheet. Raises the automation error (Opened stays false).
    void OpenWorkbook();
    void SetVisible(bool visible);
    static std::string ColumnName(int column);
    static std::string CellName(int column, int row);
    void SetColumnWidth(int column, double width);
    void SetRowHeight(int row, double height);
    void MergeSelection();
    void SetupPage(bool landscape, double bottom, double top, double right, double left);
    void SelectRange(int column, int row, int rows, int columns);
    void ApplyStyleToRanges(const std::string& ranges, int styleNo);
    // Frame sides as TfrxFrameTypes bits (left 1, right 2, top 4, bottom 8).
    void ApplyBordersToRanges(const std::string& ranges, int sides);
    void SetSelectionBorders(int sides);
    void SetNumberFormat(const std::string& ranges, const std::string& format);
    plat::Variant Range(const std::string& ranges) const;

    plat::Variant AppObject;
    plat::Variant BookObject;
    plat::Variant SheetObject;
    plat::Variant RangeObject;
    bool Opened = false;
};

} // namespace report
