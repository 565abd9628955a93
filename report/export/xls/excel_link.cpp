#include "report/export/xls/excel_link.h"

#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "script/fs_ole.h"

namespace report {

namespace {

plat::Variant Invoke(const plat::Variant& object, const std::string& member, plat::DispatchKind kind,
                     const std::vector<plat::Variant>& args)
{
    const std::shared_ptr<plat::IDispatchLike> dispatch = object.AsDispatch();
    if (!dispatch)
        throw plat::EOleException(script::fsOleErrorMessage(static_cast<int>(0x80004003u), member, "No object"),
                                  static_cast<int>(0x80004003u));
    return dispatch->Invoke(member, kind, args);
}

// Runs an automation step whose failure does not stop the export.
template <class Step>
void Tolerant(Step step)
{
    try {
        step();
    } catch (const plat::Exception&) {
    }
}

constexpr int kSides[][2] = {{1, 7}, {2, 10}, {4, 8}, {8, 9}};   // left, right, top, bottom

} // namespace

plat::Variant frxOleGet(const plat::Variant& object, const std::string& member, const std::vector<plat::Variant>& args)
{
    return Invoke(object, member, plat::DispatchKind::PropertyGet, args);
}

void frxOleSet(const plat::Variant& object, const std::string& member, const plat::Variant& value,
               const std::vector<plat::Variant>& args)
{
    std::vector<plat::Variant> all = args;
    all.push_back(value);
    Invoke(object, member, plat::DispatchKind::PropertyPut, all);
}

void frxOleCall(const plat::Variant& object, const std::string& member, const std::vector<plat::Variant>& args)
{
    Invoke(object, member, plat::DispatchKind::Method, args);
}

void TfrxExcel::OpenWorkbook()
{
    try {
        AppObject = script::fsCreateOleObject("Excel.Application");
        const plat::Variant application = frxOleGet(AppObject, "Application");
        frxOleSet(application, "ScreenUpdating", false);
        frxOleSet(application, "DisplayAlerts", false);
        BookObject = frxOleGet(frxOleGet(AppObject, "WorkBooks"), "Add");
        SheetObject = frxOleGet(BookObject, "WorkSheets", {1});
    } catch (...) {
        Opened = false;
        throw;
    }
    Opened = true;
}

void TfrxExcel::SetVisible(bool visible)
{
    if (Opened)
        frxOleSet(AppObject, "Visible", visible);
}

std::string TfrxExcel::ColumnName(int n)
{
    if (n <= 26)
        return std::string(1, static_cast<char>('A' + n - 1));
    const int rest = n % 26;
    const int first = n / 26 - (rest == 0 ? 1 : 0);
    return std::string(1, static_cast<char>('A' + first - 1)) + (rest == 0 ? 'Z' : static_cast<char>('A' + rest - 1));
}

std::string TfrxExcel::CellName(int column, int row) { return ColumnName(column) + std::to_string(row); }

void TfrxExcel::SetColumnWidth(int column, double width)
{
    if (width > 0 && width < 256 && column < 256)
        Tolerant([&] { frxOleSet(frxOleGet(SheetObject, "Columns", {column}), "ColumnWidth", width); });
}

void TfrxExcel::SetRowHeight(int row, double height)
{
    if (height > 0)
        frxOleSet(frxOleGet(SheetObject, "Rows", {row}), "RowHeight", std::min(height, 409.0));
}

void TfrxExcel::MergeSelection() { frxOleSet(RangeObject, "MergeCells", true); }

void TfrxExcel::SetupPage(bool landscape, double bottom, double top, double right, double left)
{
    Tolerant([&] {
        const plat::Variant setup = frxOleGet(frxOleGet(AppObject, "ActiveSheet"), "PageSetup");
        frxOleSet(setup, "LeftMargin", left);
        frxOleSet(setup, "RightMargin", right);
        frxOleSet(setup, "TopMargin", top);
        frxOleSet(setup, "BottomMargin", bottom);
        frxOleSet(setup, "Orientation", landscape ? 2 : 1);
    });
}

void TfrxExcel::SelectRange(int column, int row, int rows, int columns)
{
    column = std::min(column, 255);
    columns = std::min(columns, 255 - column);
    if (rows <= 0 || columns <= 0)
        return;
    Tolerant([&] {
        RangeObject = frxOleGet(SheetObject, "Range",
                                {CellName(column, row), CellName(column + columns - 1, row + rows - 1)});
    });
}

plat::Variant TfrxExcel::Range(const std::string& ranges) const { return frxOleGet(SheetObject, "Range", {ranges}); }

void TfrxExcel::ApplyStyleToRanges(const std::string& ranges, int styleNo)
{
    if (!ranges.empty())
        Tolerant([&] { frxOleSet(Range(ranges), "Style", "S" + std::to_string(styleNo)); });
}

void TfrxExcel::ApplyBordersToRanges(const std::string& ranges, int sides)
{
    if (sides == 0 || ranges.empty())
        return;
    Tolerant([&] {
        const plat::Variant borders = frxOleGet(frxOleGet(Range(ranges), "Cells"), "Borders");
        for (const auto& [bit, item] : kSides)
            if (sides & bit)
                frxOleSet(frxOleGet(borders, "Item", {item}), "Linestyle", 1);
    });
}

void TfrxExcel::SetSelectionBorders(int sides)
{
    if (sides == 0)
        return;
    Tolerant([&] {
        for (const auto& [bit, item] : kSides) {
            if (!(sides & bit))
                continue;
            // Left and right through the range's cells, top and bottom through the range.
            const plat::Variant owner = (bit == 1 || bit == 2) ? frxOleGet(RangeObject, "Cells") : RangeObject;
            frxOleSet(frxOleGet(frxOleGet(owner, "Borders"), "Item", {item}), "Linestyle", 1);
        }
    });
}

void TfrxExcel::SetNumberFormat(const std::string& ranges, const std::string& format)
{
    if (!ranges.empty())
        Tolerant([&] { frxOleSet(Range(ranges), "NumberFormat", format); });
}

} // namespace report
