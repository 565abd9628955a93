// The two ways the Excel automation export fills the worksheet: object by object, or grouped
// (row heights, styles, borders, merges and number formats applied to joined range lists, so
// that few calls cross to Excel).
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/graphics/colors.h"
#include "platform/rtl/dot_numbers.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/forms/progress.h"
#include "report/core/resources/frx_res.h"
#include "report/core/widestrings/wide_conversions.h"
#include "report/export/matrix/export_matrix.h"
#include "report/export/xls/excel_link.h"
#include "report/export/xls/xls_export.h"

namespace report {

namespace {

constexpr size_t kRangeTextLimit = 255;
constexpr size_t kLongText = 900;
// The list separator of the Polish system, which joins Excel's range lists.
constexpr const char* kListSeparator = ";";

// A progress window with Cancel for each stage, when the export shows progress.
class TStageProgress {
public:
    explicit TStageProgress(bool show) : show_(show) {}
    void Begin(const std::string& text, int range)
    {
        if (!show_)
            return;
        window_ = std::make_unique<TfrxProgress>();
        window_->ShowProgress(std::max(range, 1), text, true, true);
    }
    // One step; false once Cancel was pressed (then also for the later stages).
    bool Step()
    {
        if (window_) {
            window_->Advance();
            cancelled_ = cancelled_ || window_->Terminated();
        }
        return !cancelled_;
    }
    bool Cancelled() const { return cancelled_; }

private:
    bool show_;
    bool cancelled_ = false;
    std::unique_ptr<TfrxProgress> window_;
};

int ExcelHAlign(TfrxHAlign a)
{
    switch (a) {
    case TfrxCustomMemoView::haRight: return TfrxExcel::xlRight;
    case TfrxCustomMemoView::haCenter: return TfrxExcel::xlCenter;
    case TfrxCustomMemoView::haBlock: return TfrxExcel::xlJustify;
    default: return TfrxExcel::xlLeft;
    }
}

int ExcelVAlign(TfrxVAlign a)
{
    switch (a) {
    case TfrxCustomMemoView::vaBottom: return TfrxExcel::xlBottom;
    case TfrxCustomMemoView::vaCenter: return TfrxExcel::xlCenter;
    default: return TfrxExcel::xlTop;
    }
}

// Named workbook styles "S0", "S1" ... from the matrix's styles.
void AddStyles(TfrxIEMatrix& m, TfrxExcel& excel, TStageProgress& progress, bool grouped)
{
    progress.Begin(frxGetResources().Get("ProgressStyles"), m.StyleCount());
    const plat::Variant styles = frxOleGet(frxOleGet(excel.AppObject, "ActiveWorkbook"), "Styles");
    for (int i = 0; i < m.StyleCount() && progress.Step(); ++i) {
        const TfrxIEMStyle& s = *m.StyleAt(i);
        const plat::Variant style = frxOleGet(styles, "Add", {"S" + std::to_string(i)});
        const plat::Variant font = frxOleGet(style, "Font");
        frxOleSet(font, "Bold", s.Font->Style().testFlag(plat::fsBold));
        frxOleSet(font, "Italic", s.Font->Style().testFlag(plat::fsItalic));
        frxOleSet(font, "Underline", s.Font->Style().testFlag(plat::fsUnderline));
        frxOleSet(font, "Name", s.Font->Name());
        frxOleSet(font, "Size", s.Font->Size());
        frxOleSet(font, "Color", static_cast<int>(plat::ColorToRGB(s.Font->Color())));
        // A see-through style has no fill; white is Excel's own in the grouped writer.
        if (s.Color != clTransparent && (!grouped || s.Color != 0xFFFFFF))
            frxOleSet(frxOleGet(style, "Interior"), "Color", static_cast<int>(plat::ColorToRGB(s.Color)));
        frxOleSet(style, "VerticalAlignment", ExcelVAlign(s.VAlign));
        frxOleSet(style, "HorizontalAlignment", ExcelHAlign(s.HAlign));
        if (grouped && s.Rotation >= 1 && s.Rotation <= 90)
            frxOleSet(style, "Orientation", s.Rotation);
        else if (grouped && s.Rotation >= 270 && s.Rotation <= 359)
            frxOleSet(style, "Orientation", s.Rotation - 360);
        QCoreApplication::processEvents();
    }
}

void SetColumns(TfrxIEMatrix& m, TfrxExcel& excel, TStageProgress& progress)
{
    progress.Begin(frxGetResources().Get("ProgressColumns"), m.ColumnCount());
    for (int c = 1; c < m.ColumnCount() && progress.Step(); ++c)
        excel.SetColumnWidth(c, (m.ColumnEdge(c) - m.ColumnEdge(c - 1)) / 8);
}

// A manual page break below the rows of each report page.
class TPageBreaks {
public:
    TPageBreaks(TfrxIEMatrix& m, TfrxExcel& excel, bool on) : m_(m), excel_(excel), on_(on) {}
    void Row(int r)
    {
        if (on_ && m_.PageEnd(page_) <= m_.RowEdge(r) && page_ < m_.PageCount()) {
            frxOleSet(frxOleGet(excel_.SheetObject, "Rows", {r + 2}), "PageBreak", TfrxExcel::xlPageBreakManual);
            ++page_;
        }
    }

private:
    TfrxIEMatrix& m_;
    TfrxExcel& excel_;
    bool on_;
    int page_ = 0;
};

// The object's text without carriage returns and without line feeds at its end.
std::string CleanCellText(const TfrxIEMObject& object)
{
    std::string text = frxWideToUTF8(object.Text.GetText());
    std::erase(text, '\r');
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

std::string CutText(const std::string& text, size_t limit)
{
    if (plat::Utf8Length(text) <= limit)
        return text;
    size_t pos = 0;
    char32_t ch = 0;
    for (size_t n = 0; n < limit; ++n)
        plat::Utf8Next(text, pos, ch);
    return text.substr(0, pos);
}

// Puts a picture object on the clipboard and pastes it over its cells.
void PastePicture(TfrxExcel& excel, const TfrxIEMObject& object, int& pictures, bool metafile, double shift)
{
    QImage image;
    if (metafile && object.HasMetafile() && const_cast<TfrxIEMObject&>(object).Metafile().Width() >= 1) {
        plat::TMetafile& picture = const_cast<TfrxIEMObject&>(object).Metafile();
        image = QImage(picture.Width(), picture.Height(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.drawPicture(0, 0, picture.Picture());
    } else if (object.Bitmap) {
        image = object.Bitmap->Image();
    } else {
        return;
    }
    ++pictures;
    QGuiApplication::clipboard()->setImage(image);
    const plat::Variant none{};
    frxOleCall(excel.RangeObject, "PasteSpecial", {none, none, none, none});
    const plat::Variant picture = frxOleGet(excel.SheetObject, "Pictures", {pictures});
    if (shift != 0) {
        frxOleSet(picture, "Left", frxOleGet(picture, "Left").AsDouble() + shift);
        frxOleSet(picture, "Top", frxOleGet(picture, "Top").AsDouble() + shift);
    }
    const TfrxFloatRect r = TfrxIEMatrix::ObjectRect(object);
    frxOleSet(picture, "Width", (r.Right - r.Left) / 1.38);
    frxOleSet(picture, "Height", (r.Bottom - r.Top) / 1.38);
}

bool IsPicture(const TfrxIEMObject& object) { return !object.HoldsText; }

void AssignValues(TfrxExcel& excel, int rows, int columns, const plat::Variant& values)
{
    excel.SelectRange(1, 1, rows, columns);
    frxOleSet(excel.RangeObject, "Value", values);
    frxOleSet(frxOleGet(excel.SheetObject, "Cells"), "WrapText", true);
}

// Calls visit(row, column, object, span) once for every object, at its top-left cell, and
// marks it written.
template <class Visit>
void ForEachObject(TfrxIEMatrix& m, TStageProgress& progress, Visit visit)
{
    progress.Begin(frxGetResources().Get("ProgressObjects"), m.RowCount());
    for (int q = 0; q < m.RowCount() && progress.Step(); ++q) {
        for (int c = 0; c < m.ColumnCount(); ++c) {
            const int entry = m.CellAt(c, q);
            TfrxIEMObject* object = m.EntryObject(entry);
            if (!object || object->WrittenFlag != 0)
                continue;
            object->WrittenFlag = 1;
            visit(q, c, *object, m.EntrySpan(entry));
        }
    }
}

// --- grouped lists ---------------------------------------------------------------------------------

// Range texts kept in the order of their codes (style numbers, frame sides, heights).
class TRangeList {
public:
    void Insert(long long code, const std::string& range)
    {
        const auto at = std::upper_bound(items_.begin(), items_.end(), code,
                                         [](long long c, const auto& item) { return c < item.first; });
        items_.insert(at, {code, range});
    }
    void Append(long long code, const std::string& range) { items_.push_back({code, range}); }
    // Consecutive ranges of one code joined by the list separator, each joined text within 255
    // characters.
    template <class Apply>
    void ForEachGroup(Apply apply) const
    {
        std::string joined;
        long long code = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            const auto& [c, range] = items_[i];
            if (!joined.empty() && (c != code || joined.size() + 1 + range.size() > kRangeTextLimit)) {
                apply(code, joined);
                joined.clear();
            }
            code = c;
            joined += (joined.empty() ? "" : kListSeparator) + range;
        }
        if (!joined.empty())
            apply(code, joined);
    }
    int Count() const { return static_cast<int>(items_.size()); }

private:
    std::vector<std::pair<long long, std::string>> items_;
};

// Row heights in quarter points: the most frequent one for the whole sheet, the others for the
// runs of rows that have them.
void SetRowHeights(TfrxIEMatrix& m, TfrxExcel& excel, TStageProgress& progress, TPageBreaks& breaks)
{
    const int rows = m.RowCount() - 1;
    progress.Begin(frxGetResources().Get("ProgressRows") + " - 1", m.RowCount());
    std::map<long long, int> uses;
    long long common = -1;
    TRangeList runs;
    long long runCode = -1;
    int runStart = 0;
    auto closeRun = [&](int last) {
        if (runCode >= 0)
            runs.Insert(runCode, last == runStart ? "A" + std::to_string(runStart)
                                                  : "A" + std::to_string(runStart) + ":A" + std::to_string(last));
    };
    for (int r = 1; r <= rows && progress.Step(); ++r) {
        breaks.Row(r);
        const double height = (m.RowEdge(r) - m.RowEdge(r - 1)) / 1.315;
        const long long code = static_cast<long long>(std::nearbyint(height * 4)) * 2500;   // 1/10000 points
        const int n = ++uses[code];
        if (common < 0 || n > uses[common])
            common = code;
        if (code != runCode) {
            closeRun(r - 1);
            runCode = code;
            runStart = r;
        }
    }
    closeRun(rows);
    if (rows < 1)
        return;
    try {
        frxOleSet(excel.Range("A1:A" + std::to_string(rows)), "RowHeight", common / 10000.0);
    } catch (const plat::Exception&) {
    }
    progress.Begin(frxGetResources().Get("ProgressRows") + " - 2", runs.Count());
    runs.ForEachGroup([&](long long code, const std::string& ranges) {
        progress.Step();
        if (code == common)
            return;
        try {
            frxOleSet(frxOleGet(excel.Range(ranges), "Rows"), "RowHeight", code / 10000.0);
        } catch (const plat::Exception&) {
        }
    });
}

// Keeps digits and minus signs, takes "," and "." as the decimal point, drops the rest; false
// when no digit is left (the text then stays text).
bool ParseNumberText(const std::string& text, double& value)
{
    std::string number;
    for (char ch : text) {
        if ((ch >= '0' && ch <= '9') || ch == '-')
            number.push_back(ch);
        else if (ch == ',' || ch == '.')
            number.push_back('.');
    }
    return number.find_first_of("0123456789") != std::string::npos && plat::TryDotTextToFloat(number, value);
}

} // namespace

std::string frxExcelNumberFormat(const std::string& s, const std::string& d, const std::string& t)
{
    int k = 0;
    if (const size_t dot = s.find('.'); dot != std::string::npos && s.size() >= 2 && dot + 1 < s.size() - 1) {
        try {
            k = std::clamp(std::stoi(s.substr(dot + 1, s.size() - 2 - dot)), 0, 30);
        } catch (const std::exception&) {
            k = 0;
        }
    }
    switch (s.empty() ? '\0' : s.back()) {
    case 'd': return "#" + d + std::string(static_cast<size_t>(k), '#');
    case 'f': return "0" + d + std::string(static_cast<size_t>(k), '0');
    case 'm':
    case 'n': return (t.empty() ? "# ##0" : "#" + t + "##0") + d + std::string(static_cast<size_t>(k), '0');
    default: return {};
    }
}

void TfrxXLSExport::WriteSheetPerObject(TfrxIEMatrix& m, TfrxExcel& excel)
{
    TStageProgress progress(ShowProgress());
    excel.SetupPage(pageSetup_.Landscape, pageSetup_.Bottom, pageSetup_.Top, pageSetup_.Right, pageSetup_.Left);
    TPageBreaks breaks(m, excel, pageBreaks_);
    progress.Begin(frxGetResources().Get("ProgressRows"), m.RowCount() - 1);
    for (int r = 1; r < m.RowCount() && progress.Step(); ++r) {
        excel.SetRowHeight(r, (m.RowEdge(r) - m.RowEdge(r - 1)) / 1.315);
        breaks.Row(r);
    }
    SetColumns(m, excel, progress);
    AddStyles(m, excel, progress, false);

    const int rows = std::max(m.RowCount() - 1, 1), columns = std::max(m.ColumnCount() - 1, 1);
    plat::Variant values = plat::VarArrayCreate({0, rows - 1, 0, columns - 1}, plat::varVariant);
    int pictures = 0;
    ForEachObject(m, progress, [&](int q, int c, TfrxIEMObject& object, const TfrxIEMObjectList& span) {
        excel.SelectRange(c + 1, q + 1, span.RowSpan, span.ColSpan);
        if (IsPicture(object)) {
            PastePicture(excel, object, pictures, exportEMF_, 0);
            return;
        }
        if (exportStyles_)
            frxOleSet(excel.RangeObject, "Style", "S" + std::to_string(object.StyleNo));
        if (mergeCells_ && span.RowSpan * span.ColSpan > 1) {
            excel.SelectRange(c + 1, q + 1, span.RowSpan, span.ColSpan);
            excel.MergeSelection();
        }
        if (exportStyles_ && object.CellStyle)
            excel.SetSelectionBorders(static_cast<int>(object.CellStyle->FrameSides.toInt()));
        if (q < rows && c < columns)
            values.PutElement({q, c}, CutText(CleanCellText(object), kLongText));
    });
    AssignValues(excel, rows, columns, values);
}

void TfrxXLSExport::WriteSheetGrouped(TfrxIEMatrix& m, TfrxExcel& excel)
{
    TStageProgress progress(ShowProgress());
    excel.SetupPage(pageSetup_.Landscape, pageSetup_.Bottom, pageSetup_.Top, pageSetup_.Right, pageSetup_.Left);
    TPageBreaks breaks(m, excel, pageBreaks_);
    SetRowHeights(m, excel, progress, breaks);
    SetColumns(m, excel, progress);
    if (!progress.Cancelled())
        AddStyles(m, excel, progress, true);

    const int rows = std::max(m.RowCount(), 1), columns = std::max(m.ColumnCount(), 1);
    plat::Variant values = plat::VarArrayCreate({1, rows, 1, columns}, plat::varVariant);
    TRangeList styleList, borderList, mergeList, formatList;
    std::map<std::string, long long> formatCodes;
    const plat::TFormatSettings& settings = plat::FormatSettings();
    int pictures = 0;
    ForEachObject(m, progress, [&](int q, int c, TfrxIEMObject& object, const TfrxIEMObjectList& span) {
        const int r = q + 1, col = c + 1;
        std::string range = TfrxExcel::CellName(col, r);
        if (span.ColSpan * span.RowSpan > 1)
            range += ":" + TfrxExcel::CellName(col + span.ColSpan - 1, r + span.RowSpan - 1);
        const TfrxIEMStyle* style = object.CellStyle;
        if (exportStyles_ && style) {
            styleList.Insert(object.StyleNo, range);
            if (style->FrameSides)
                borderList.Insert(style->FrameSides.toInt(), range);
        }
        if (mergeCells_ && span.ColSpan * span.RowSpan > 1)
            mergeList.Append(0, range);

        std::string text = CleanCellText(object);
        if (truncateLongTexts_)
            text = CutText(text, kLongText);
        plat::Variant value = text;
        const TfrxFormat* format = style ? style->DisplayFormat.get() : nullptr;
        if (asText_ || !format || format->Kind() == TfrxFormat::fkText) {
            value = "'" + text;
        } else if (format->Kind() == TfrxFormat::fkNumeric && !text.empty()) {
            const std::string thousand = format->ThousandSeparator.empty() ? std::string(1, settings.ThousandSeparator)
                                                                           : format->ThousandSeparator;
            const std::string decimal =
                format->DecimalSeparator.empty() ? std::string(1, settings.DecimalSeparator) : format->DecimalSeparator;
            text = plat::StringReplaceAll(plat::StringReplaceAll(text, thousand, ""), decimal, ".");
            if (!format->FormatStr.empty()) {
                const std::string excelFormat = frxExcelNumberFormat(format->FormatStr, decimal, thousand);
                const auto [it, added] = formatCodes.emplace(excelFormat, static_cast<long long>(formatCodes.size()));
                formatList.Insert(it->second, TfrxExcel::CellName(col, r));
            }
            double number = 0;
            if (ParseNumberText(text, number))
                value = number;
        }
        values.PutElement({r, col}, value);
        if (IsPicture(object)) {
            excel.SelectRange(col, r, span.RowSpan, span.ColSpan);
            PastePicture(excel, object, pictures, exportEMF_, 1);
        }
    });
    auto apply = [&](const TRangeList& list, int mode, const std::string& text, auto&& call) {
        progress.Begin(text + " - " + std::to_string(mode + 1), list.Count());
        list.ForEachGroup([&](long long code, const std::string& ranges) {
            progress.Step();
            call(code, ranges);
        });
    };
    const std::string stylesText = frxGetResources().Get("ProgressStyles");
    if (exportStyles_) {
        apply(styleList, 0, stylesText, [&](long long code, const std::string& r) {
            excel.ApplyStyleToRanges(r, static_cast<int>(code));
        });
        apply(borderList, 1, stylesText, [&](long long code, const std::string& r) {
            excel.ApplyBordersToRanges(r, static_cast<int>(code));
        });
        std::map<long long, std::string> formats;
        for (const auto& [text, code] : formatCodes)
            formats[code] = text;
        progress.Begin("Data formats", formatList.Count());
        formatList.ForEachGroup([&](long long code, const std::string& r) {
            progress.Step();
            excel.SetNumberFormat(r, formats[code]);
        });
    }
    if (mergeCells_)
        apply(mergeList, 2, stylesText, [&](long long, const std::string& r) {
            try {
                frxOleSet(excel.Range(r), "MergeCells", true);
            } catch (const plat::Exception&) {
            }
        });
    AssignValues(excel, rows, columns, values);
}

} // namespace report
