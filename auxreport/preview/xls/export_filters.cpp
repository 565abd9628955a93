#include "auxreport/preview/xls/export_filters.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstdlib>
#include <map>
#include <numeric>
#include <vector>

#include "auxreport/core/banded/image.h"
#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/banded/rich.h"
#include "auxreport/core/startup.h"
#include "auxreport/core/generation/viewer_forms.h"
#include "auxreport/core/util/text_routines.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/preview/xls/export_params.h"
#include "auxreport/preview/xls/workbook.h"
#include "platform/gui/desktop_open.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

using namespace vte;

namespace {

// Formats of numbers read from texts with thousand separators or a currency. Readers show
// "," as their own thousand separator and "." as their decimal one. The formats are written with
// "," on purpose, not with the blank our own texts use: a number format's blank is a literal
// character, not a separator, so a reader shows "# ##0" for 1234567 as "1234 567".
const char* const kThousandsFormat = "#,##0";
const char* const kCurrencyFormat = "#,##0.00;-#,##0.00";
// A double holds 15 significant digits exactly; longer numbers (account and inventory
// numbers) stay text.
constexpr int kMaxNumberDigits = 15;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads "[-]digits[<decimal>digits]" where the integer digits are either ungrouped or grouped
// in threes by the thousand separator, without leading zeros: a number as the register
// writes it. False for anything else (codes such as "007", "x10" or "1e5" stay text).
bool ScanNumber(const std::string& s, char thousand, char decimal, std::string& digits, bool& fraction)
{
    size_t i = 0;
    digits.clear();
    fraction = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        digits += s[i++] == '-' ? "-" : "";
    std::vector<size_t> groups{0};
    for (; i < s.size() && (IsDigit(s[i]) || (thousand && s[i] == thousand)); ++i) {
        if (s[i] == thousand) {
            groups.push_back(0);
            continue;
        }
        digits += s[i];
        ++groups.back();
    }
    const size_t intDigits = std::accumulate(groups.begin(), groups.end(), size_t(0));
    if (intDigits == 0 || groups.front() == 0)
        return false;
    if (groups.size() > 1 && (groups.front() > 3 || std::any_of(groups.begin() + 1, groups.end(),
                                                                  [](size_t n) { return n != 3; })))
        return false;
    const size_t firstDigit = digits[0] == '-' ? 1 : 0;
    if (intDigits > 1 && digits[firstDigit] == '0')
        return false;
    size_t significant = digits[firstDigit] == '0' ? 0 : intDigits;
    if (i < s.size() && s[i] == decimal) {
        fraction = true;
        digits += '.';
        const size_t start = ++i;
        for (; i < s.size() && IsDigit(s[i]); ++i)
            digits += s[i];
        if (i == start)
            return false;
        significant += i - start;
    }
    return i == s.size() && significant <= kMaxNumberDigits;
}

plat::TColor Colour(int c) { return static_cast<plat::TColor>(c); }

TvteXLSLineStyle LineStyle(plat::gfx::TPenStyle style)
{
    switch (style) {
    case plat::gfx::psSolid: return TvteXLSLineStyle::Thin;
    case plat::gfx::psDash: return TvteXLSLineStyle::Dashed;
    case plat::gfx::psDot: return TvteXLSLineStyle::Dotted;
    case plat::gfx::psDashDot: return TvteXLSLineStyle::DashDot;
    case plat::gfx::psDashDotDot: return TvteXLSLineStyle::DashDotDot;
    default: return TvteXLSLineStyle::None;
    }
}

void SetBorder(TvteXLSRange& range, TvteXLSBorderType edge, const TprFrameLineData& line)
{
    if (!line.Show)
        return;
    range.Borders[edge].Color = Colour(line.Color);
    range.Borders[edge].LineStyle = LineStyle(line.Style);
}

template <class Version>
void SetBorders(TvteXLSRange& range, const Version& v)
{
    SetBorder(range, TvteXLSBorderType::EdgeLeft, v.lBorder);
    SetBorder(range, TvteXLSBorderType::EdgeTop, v.tBorder);
    SetBorder(range, TvteXLSBorderType::EdgeRight, v.rBorder);
    SetBorder(range, TvteXLSBorderType::EdgeBottom, v.bBorder);
}

TvteXLSHorizontalAlignment HorizontalAlignment(TprMemoObjRecVersion::TprHAlign a)
{
    switch (a) {
    case TprMemoObjRecVersion::prhCenter: return TvteXLSHorizontalAlignment::Center;
    case TprMemoObjRecVersion::prhRight: return TvteXLSHorizontalAlignment::Right;
    default: return TvteXLSHorizontalAlignment::Left;
    }
}

TvteXLSVerticalAlignment VerticalAlignment(TprMemoObjRecVersion::TprVAlign a)
{
    switch (a) {
    case TprMemoObjRecVersion::prvCenter: return TvteXLSVerticalAlignment::Center;
    case TprMemoObjRecVersion::prvBottom: return TvteXLSVerticalAlignment::Bottom;
    default: return TvteXLSVerticalAlignment::Top;
    }
}

void ExportMemo(const TprMemoObjRecVersion& memo, TvteXLSRange& range, bool dataAsStrings)
{
    const TprExportValue value = prExportTextValue(memo.Memo.Text(), dataAsStrings);
    range.SetValue(value.Value);
    if (!value.Format.empty())
        range.Format = value.Format;
    range.HorizontalAlignment = HorizontalAlignment(memo.hAlign);
    range.VerticalAlignment = VerticalAlignment(memo.vAlign);
    range.Font().Assign(memo.Font());
    range.WrapText = memo.WordWrap || memo.Memo.Lines.size() > 1;
    if (memo.Rotate90)
        range.Rotation = 90;
    SetBorders(range, memo);
    if (memo.FillColor != static_cast<int>(plat::clNone) && memo.FillColor != static_cast<int>(plat::clWhite)) {
        range.ForegroundFillPatternColor = Colour(memo.FillColor);
        range.FillPattern = TvteXLSFillPattern::Solid;
    }
}

void ExportRich(const TprRichObjRecVersion& rich, TvteXLSRange& range)
{
    SetBorders(range, rich);
    std::string text = plat::StringReplaceAll(rich.GetPlainText(), "\r", "");
    text = plat::StringReplaceAll(text, "\u2028", "\n"); // line breaks inside a paragraph
    range.SetValue(plat::Variant(text));
    range.VerticalAlignment = TvteXLSVerticalAlignment::Top;
    range.HorizontalAlignment = TvteXLSHorizontalAlignment::Left;
    range.WrapText = true;
}

// Boundaries along one axis: an edge takes the first boundary (in order of creation) within
// the precision, else it makes a new one. After Sort, Position gives a boundary's place in
// coordinate order.
class TBoundaries {
public:
    explicit TBoundaries(int precision) : precision_(std::max(0, precision)) {}

    int Find(int coord)
    {
        // Boundaries may lie within the precision of each other; the oldest near one wins.
        int found = -1;
        const auto end = byCoord_.upper_bound(coord + precision_);
        for (auto it = byCoord_.lower_bound(coord - precision_); it != end; ++it)
            if (found < 0 || it->second < found)
                found = it->second;
        if (found >= 0)
            return found;
        coords_.push_back(coord);
        found = static_cast<int>(coords_.size()) - 1;
        byCoord_.emplace(coord, found);
        return found;
    }
    void Sort()
    {
        order_.clear();
        positions_.assign(coords_.size(), 0);
        for (const auto& [coord, boundary] : byCoord_) {
            positions_[static_cast<size_t>(boundary)] = static_cast<int>(order_.size());
            order_.push_back(boundary);
        }
    }
    int Count() const { return static_cast<int>(coords_.size()); }
    int Position(int boundary) const { return positions_[static_cast<size_t>(boundary)]; }
    // The coordinate at a sorted place.
    int SortedCoord(int position) const { return coords_[static_cast<size_t>(order_[static_cast<size_t>(position)])]; }

private:
    int precision_;
    std::vector<int> coords_;
    std::map<int, int> byCoord_; // coordinate -> boundary (coordinates are distinct)
    std::vector<int> order_;
    std::vector<int> positions_;
};

struct TObjectEdges {
    int Left = 0, Right = 0, Top = 0, Bottom = 0; // boundary numbers
};

// One exported page: its row boundaries (never shared with other pages) and the edges of its
// objects.
struct TPageGrid {
    TPageGrid(int index, const TprEndPage* page, int precision) : Index(index), Page(page), Rows(precision) {}
    int Index;
    const TprEndPage* Page;
    TBoundaries Rows;
    std::vector<TObjectEdges> Edges;
    int FirstSheetRow = 0;
    int RowCount() const { return std::max(0, Rows.Count() - 1); }
};

bool SameGeometry(const TprPageInfo& a, const TprPageInfo& b)
{
    return a.Width() == b.Width() && a.Height() == b.Height() && a.lMargin() == b.lMargin() &&
           a.tMargin() == b.tMargin() && a.rMargin() == b.rMargin() && a.bMargin() == b.bMargin();
}

// Which pages (numbers from 1) the report's export settings name, and how many.
class TExportedPages {
public:
    explicit TExportedPages(const TprReport& report) : report_(report)
    {
        if (report.ExportPagesMode == TprCustomReport::ppmPagesList)
            prParsePageList(report.ExportPages, list_);
    }
    bool Contains(int number) const
    {
        switch (report_.ExportPagesMode) {
        case TprCustomReport::ppmAll: return true;
        case TprCustomReport::ppmPagesRange: return number >= report_.ExportFromPage && number <= report_.ExportToPage;
        case TprCustomReport::ppmPagesList: return list_.Contains(number);
        default: return false;
        }
    }
    int Count() const
    {
        switch (report_.ExportPagesMode) {
        case TprCustomReport::ppmAll: return report_.GetEndPagesCount();
        case TprCustomReport::ppmPagesRange: return report_.ExportToPage - report_.ExportFromPage + 1;
        case TprCustomReport::ppmPagesList: return static_cast<int>(std::min<int64_t>(list_.Count(), INT32_MAX));
        default: return 0;
        }
    }

private:
    const TprReport& report_;
    TprPageList list_;
};

// Ends the report's progress however the export ends.
struct TProgressGuard {
    TprReport& Report;
    ~TProgressGuard() { Report.EndProgress(); }
};

TPageGrid PageRows(const TprReport& report, int index)
{
    const TprEndPage* page = report.GetEndPage(index);
    TPageGrid grid(index, page, report.ExportPrecision);
    for (const auto& object : page->Objects) {
        TObjectEdges e;
        e.Top = grid.Rows.Find(object->DrawRect.Top);
        e.Bottom = grid.Rows.Find(object->DrawRect.Bottom);
        grid.Edges.push_back(e);
    }
    grid.Rows.Sort();
    return grid;
}

// One sheet of pages of equal geometry: columns shared by all of them, rows page after page
// with a page break before each page but the first.
void AddSheet(TprReport& report, TvteXLSWorkbook& workbook, std::vector<TPageGrid>& pages, bool dataAsStrings)
{
    assert(!pages.empty());
    TBoundaries cols(report.ExportPrecision);
    for (TPageGrid& grid : pages)
        for (size_t i = 0; i < grid.Page->Objects.size(); ++i) {
            grid.Edges[i].Left = cols.Find(grid.Page->Objects[i]->DrawRect.Left);
            grid.Edges[i].Right = cols.Find(grid.Page->Objects[i]->DrawRect.Right);
        }
    cols.Sort();

    TvteXLSWorksheet& sheet = workbook.AddSheet();
    const TprPageInfo& info = pages.front().Page->PageInfo();
    const int paper = info.PaperSize();
    sheet.PageSetup.PaperSize = paper > 0 && paper <= 255 ? static_cast<uint8_t>(paper) : 0; // 0: printer's own
    sheet.PageSetup.Orientation = info.Orientation() == TprPrinterOrientation::poLandscape ? 1 : 0;
    sheet.PageSetup.LeftMargin = sheet.PageSetup.RightMargin = 0;
    sheet.PageSetup.TopMargin = sheet.PageSetup.BottomMargin = 0;
    sheet.PageSetup.HeaderMargin = sheet.PageSetup.FooterMargin = 0;

    for (int k = 1; k < cols.Count(); ++k)
        sheet.GetCol(k - 1).SetWidthPx(cols.SortedCoord(k) - cols.SortedCoord(k - 1));
    int row = 0;
    bool anyRows = false;
    for (TPageGrid& grid : pages) {
        grid.FirstSheetRow = row;
        if (grid.Rows.Count() == 0)
            continue;
        if (anyRows)
            sheet.AddPageBreak(row);
        anyRows = true;
        for (int k = 1; k < grid.Rows.Count(); ++k)
            sheet.GetRow(row++).SetHeightPx(grid.Rows.SortedCoord(k) - grid.Rows.SortedCoord(k - 1));
    }

    for (const TPageGrid& grid : pages) {
        report.UpdateProgress(prLoadStrFmt(-182, {grid.Index + 1, report.GetEndPagesCount()}));
        for (size_t i = 0; i < grid.Edges.size(); ++i) {
            const TObjectEdges& e = grid.Edges[i];
            const int left = cols.Position(e.Left), right = cols.Position(e.Right) - 1;
            const int top = grid.FirstSheetRow + grid.Rows.Position(e.Top);
            const int bottom = grid.FirstSheetRow + grid.Rows.Position(e.Bottom) - 1;
            // An object thinner than the precision (a line) has both edges on one boundary:
            // it covers no cell.
            if (right < left || bottom < top)
                continue;
            TprvteExportFilter::ExportObject(*grid.Page->Objects[i], sheet.GetRange(left, top, right, bottom),
                                             dataAsStrings);
        }
    }
}

std::unique_ptr<TprCustomExportFilter> MakeXLSFilter() { return std::make_unique<TprXLSExportFilter>(); }
std::unique_ptr<TprCustomExportFilter> MakeHTMLFilter() { return std::make_unique<TprHTMLExportFilter>(); }

} // namespace

TprExportValue prExportTextValue(const std::string& text, bool asStrings)
{
    TprExportValue result;
    const std::string plain = plat::StringReplaceAll(text, "\r", "");
    result.Value = plat::Variant(plain);
    if (asStrings)
        return result;
    const plat::TFormatSettings& fs = plat::FormatSettings();
    const bool currency = !fs.CurrencyString.empty() && text.find(fs.CurrencyString) != std::string::npos;
    std::string number = currency ? plat::StringReplaceAll(text, fs.CurrencyString, "") : text;
    number = plat::Trim(number);
    std::string digits;
    bool fraction = false;
    if (!ScanNumber(number, fs.ThousandSeparator, fs.DecimalSeparator, digits, fraction))
        return result;
    int integer = 0;
    if (!fraction && plat::TryStrToInt(digits, integer)) {
        result.Value = plat::Variant(integer);
        if (fs.ThousandSeparator && text.find(fs.ThousandSeparator) != std::string::npos)
            result.Format = kThousandsFormat;
        return result;
    }
    double real = 0; // the digits are plain "-123.45": no locale may read them
    std::from_chars(digits.data(), digits.data() + digits.size(), real);
    result.Value = plat::Variant(real);
    if (currency)
        result.Format = kCurrencyFormat;
    return result;
}

void TprvteExportFilter::ExportObject(const TprExObjRecVersion& object, TvteXLSRange& range, bool dataAsStrings)
{
    if (auto* memo = dynamic_cast<const TprMemoObjRecVersion*>(&object)) {
        ExportMemo(*memo, range, dataAsStrings);
    } else if (auto* image = dynamic_cast<const TprImageObjRecVersion*>(&object)) {
        // The picture stays the prepared report's; the workbook only points at it.
        if (!image->Picture.Empty()) {
            const TvteXLSRect& p = range.Place();
            range.Worksheet()->AddImage(p.Left, p.Top, p.Right + 1, p.Bottom + 1, image->Picture.Graphic(), false);
        }
    } else if (auto* rich = dynamic_cast<const TprRichObjRecVersion*>(&object)) {
        ExportRich(*rich, range);
    }
}

void TprvteExportFilter::BuildWorkbook(TprReport& report, TvteXLSWorkbook& workbook, bool dataAsStrings)
{
    const TExportedPages exported(report);
    TProgressGuard progress{report};
    if (report.ExportOptions() & TprCustomReport::preoShowProgress)
        report.BeginProgress(prLoadStrFmt(-181, {report.ExportFileName}), exported.Count());
    const int count = report.GetEndPagesCount();
    int i = 0;
    while (i < count) {
        if (!exported.Contains(i + 1)) {
            ++i;
            continue;
        }
        // A run of pages of the first one's geometry; of them, the exported ones.
        const TprPageInfo& first = report.GetEndPage(i)->PageInfo();
        std::vector<TPageGrid> pages;
        for (; i < count && SameGeometry(report.GetEndPage(i)->PageInfo(), first); ++i)
            if (exported.Contains(i + 1))
                pages.push_back(PageRows(report, i));
        // Sheets of at most kMaxSheetRows rows: a page that would pass them starts the next.
        size_t start = 0;
        while (start < pages.size()) {
            size_t end = start;
            int rows = 0;
            for (; end < pages.size() && (end == start || rows + pages[end].RowCount() <= kMaxSheetRows); ++end)
                rows += pages[end].RowCount();
            std::vector<TPageGrid> sheetPages(std::make_move_iterator(pages.begin() + start),
                                              std::make_move_iterator(pages.begin() + end));
            AddSheet(report, workbook, sheetPages, dataAsStrings);
            start = end;
        }
    }
}

void TprvteExportFilter::Export(TprCustomReport* custom)
{
    auto* report = qobject_cast<TprReport*>(custom);
    if (!report)
        throw plat::Exception("Only banded reports can be exported as workbooks");
    if (plat::Trim(report->ExportFileName).empty())
        throw plat::Exception(prLoadStr(-188));
    TvteXLSWorkbook workbook;
    BuildWorkbook(*report, workbook, DataAsStrings(*report));
    SaveWorkbook(*report, workbook);
    if (report->ExportOptions() & TprCustomReport::preoShowAfterGenerate)
        plat::OpenFileWithDesktop(report->ExportFileName); // without a desktop the export stands
}

void TprXLSExportFilter::SaveWorkbook(TprReport& report, TvteXLSWorkbook& workbook)
{
    workbook.SaveAsXLS(report.ExportFileName);
}

bool TprvteExportFilter::DataAsStrings(const TprReport& report) const { return report.ExportDataAsStrings; }

void TprHTMLExportFilter::SaveWorkbook(TprReport& report, TvteXLSWorkbook& workbook)
{
    workbook.SaveAsHTML(report.ExportFileName);
}

void prInitSpreadsheetExport()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    prInitReportCore();
    prRegisterExportFilter("TprXLSExportFilter", &MakeXLSFilter, &TprReport::staticMetaObject, "xls", prLoadStr(-420));
    prRegisterExportFilter("TprHTMLExportFilter", &MakeHTMLFilter, &TprReport::staticMetaObject, "htm",
                           prLoadStr(-421));
    prRegisterViewerForm<TprExportParamsForm>("TprExportParamsForm");
}

} // namespace auxreport
