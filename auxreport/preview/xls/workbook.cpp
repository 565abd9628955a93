#include "auxreport/preview/xls/workbook.h"

#include <QFontMetrics>
#include <algorithm>
#include <cassert>

#include "auxreport/preview/xls/excel_writer.h"
#include "auxreport/preview/xls/html_writer.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/metafile.h"
#include "platform/rtl/lists.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace vte {

using namespace plat;

namespace {

constexpr size_t kMaxTitleChars = 66;
constexpr size_t kMaxSheetNameChars = 31;

std::unique_ptr<TGraphic> CopyGraphic(TGraphic* source)
{
    if (auto* b = dynamic_cast<TBitmap*>(source)) {
        auto copy = std::make_unique<TBitmap>();
        copy->Assign(*b);
        return copy;
    }
    if (auto* m = dynamic_cast<TMetafile*>(source)) {
        auto copy = std::make_unique<TMetafile>();
        copy->Assign(*m);
        return copy;
    }
    // A picture of another kind is kept as the bitmap it draws.
    auto copy = std::make_unique<TBitmap>(source->Width(), source->Height());
    source->Draw(copy->Canvas(), Rect(0, 0, source->Width(), source->Height()));
    return copy;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Screen measures

int vteScreenCharWidth()
{
    static const int width = [] {
        TCanvas canvas;
        canvas.Font().SetName("Arial");
        canvas.Font().SetSize(10);
        const int leading = QFontMetrics(canvas.Font().ToQFont()).leading();
        return canvas.TextMetrics().AveCharWidth + std::max(0, leading);
    }();
    return width;
}

int vteScreenPixelsPerInch() { return kScreenPixelsPerInch; }

std::string vteLeftChars(const std::string& s, size_t count)
{
    size_t pos = 0;
    char32_t ch;
    for (size_t n = 0; n < count && pos < s.size(); ++n)
        Utf8Next(s, pos, ch);
    return s.substr(0, pos);
}

void vteCheckListIndex(int index, int count)
{
    if (index < 0 || index >= count)
        throw EListError(Format("List index out of bounds (%d)", {index}));
}

// ---------------------------------------------------------------------------------------------
// TvteXLSRange

TvteXLSRange::TvteXLSRange(TvteXLSWorksheet* owner, const TvteXLSRect& place)
    : owner_(owner), place_(place), font_(std::make_unique<TFont>())
{
    font_->SetName("Arial");
    font_->SetSize(10);
    font_->SetColor(clBlack);
}

TvteXLSRange::~TvteXLSRange() = default;

void TvteXLSRange::SetValue(const Variant& v)
{
    const TVarType t = v.VarType();
    if (t == varString || t == varOleStr)
        value_ = Variant(StringReplaceAll(v.AsString(), "\r\n", "\n"));
    else
        value_ = v;
}

TvteXLSCellDataType TvteXLSRange::GetCellDataType() const
{
    if (!Formula.empty())
        return TvteXLSCellDataType::Formula;
    switch (value_.VarType()) {
    case varSmallint: case varInteger: case varSingle: case varDouble: case varCurrency: case varByte:
    case varShortInt: case varWord: case varLongWord: case varInt64:
        return TvteXLSCellDataType::Number;
    default:
        return TvteXLSCellDataType::String;
    }
}

// ---------------------------------------------------------------------------------------------
// Rows and columns

int TvteXLSRow::GetHeightPx() const { return MulDiv(Height, vteScreenPixelsPerInch(), 1440); }
void TvteXLSRow::SetHeightPx(int px) { Height = MulDiv(px, 1440, vteScreenPixelsPerInch()); }

void TvteXLSCol::SetWidth(int32_t w) { width_ = std::clamp(w, 0, kMaxWidth); }
int TvteXLSCol::GetWidthPx() const { return MulDiv(vteScreenCharWidth(), width_, 256); }
void TvteXLSCol::SetWidthPx(int px) { SetWidth(MulDiv(256, px, vteScreenCharWidth())); }

// ---------------------------------------------------------------------------------------------
// TvteImage

TvteImage::TvteImage(int32_t left, int32_t top, int32_t right, int32_t bottom, TGraphic* picture, bool ownsPicture)
    : Left(left), Top(top), Right(right), Bottom(bottom), picture_(picture)
{
    assert(picture);
    if (ownsPicture) {
        owned_ = CopyGraphic(picture);
        picture_ = owned_.get();
    }
}

TvteImage::~TvteImage() = default;

QImage TvteImage::Render() const
{
    if (auto* b = dynamic_cast<TBitmap*>(picture_))
        return b->Image();
    const int w = std::max(1, picture_->Width()), h = std::max(1, picture_->Height());
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    TCanvas canvas(&image);
    picture_->Draw(canvas, Rect(0, 0, w, h));
    return image;
}

// ---------------------------------------------------------------------------------------------
// TvteXLSWorksheet

TvteXLSWorksheet::TvteXLSWorksheet(TvteXLSWorkbook* workbook) : workbook_(workbook) {}
TvteXLSWorksheet::~TvteXLSWorksheet() = default;

void TvteXLSWorksheet::SetName(const std::string& name) { name_ = Trim(vteLeftChars(name, kMaxSheetNameChars)); }

int TvteXLSWorksheet::GetIndexInWorkbook() const { return workbook_ ? workbook_->IndexOfSheet(this) : -1; }

TvteXLSRange& TvteXLSWorksheet::GetRangeByIndex(int index) const
{
    vteCheckListIndex(index, RangesCount());
    return *ranges_[index];
}

int TvteXLSWorksheet::FindFirstRangeIndex(int32_t top) const
{
    const int n = RangesCount();
    if (n == 0 || ranges_.back()->Place().Top < top)
        return n;
    if (n == 1)
        return 0;
    // First position whose Top >= top.
    auto it = std::lower_bound(ranges_.begin(), ranges_.end(), top,
                               [](const auto& r, int32_t t) { return r->Place().Top < t; });
    return static_cast<int>(it - ranges_.begin());
}

TvteXLSRange& TvteXLSWorksheet::InsertRange(int first, const TvteXLSRect& r)
{
    TvteXLSRange* found = nullptr;
    bool removed = false;
    size_t insertAt = first;
    size_t i = first;
    while (i < ranges_.size() && ranges_[i]->Place().Top <= r.Bottom) {
        const TvteXLSRect& p = ranges_[i]->Place();
        if (p == r) {
            found = ranges_[i].get();
        } else if (p.Overlaps(r)) {
            ranges_.erase(ranges_.begin() + i);
            removed = true;
            continue;
        }
        if (p.Top <= r.Top)
            insertAt = i + 1;
        ++i;
    }
    if (!found) {
        auto range = std::make_unique<TvteXLSRange>(this, r);
        found = range.get();
        ranges_.insert(ranges_.begin() + insertAt, std::move(range));
    }
    if (removed) {
        maxRangeHeight_ = 1;
        for (const auto& range : ranges_)
            maxRangeHeight_ = std::max(maxRangeHeight_, range->Place().Height());
    } else {
        maxRangeHeight_ = std::max(maxRangeHeight_, r.Height());
    }
    return *found;
}

TvteXLSRange& TvteXLSWorksheet::GetRange(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    const TvteXLSRect r{left, top, right, bottom};
    const int first = FindFirstRangeIndex(top - maxRangeHeight_ + 1);
    TvteXLSRange* result;
    if (first == RangesCount()) {
        ranges_.push_back(std::make_unique<TvteXLSRange>(this, r));
        maxRangeHeight_ = std::max(maxRangeHeight_, r.Height());
        result = ranges_.back().get();
    } else {
        result = &InsertRange(first, r);
    }
    WidenDimensions(left, top, right, bottom);
    return *result;
}

void TvteXLSWorksheet::WidenDimensions(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    auto low = [](int32_t& bound, int32_t v) { if (bound == -1 || v < bound) bound = v; };
    auto high = [](int32_t& bound, int32_t v) { if (bound == -1 || v > bound) bound = v; };
    if (left >= 0) low(dimensions_.Left, left);
    if (top >= 0) low(dimensions_.Top, top);
    if (right >= 0) high(dimensions_.Right, right);
    if (bottom >= 0) high(dimensions_.Bottom, bottom);
}

bool TvteXLSWorksheet::HasDimensions() const
{
    return dimensions_.Left >= 0 && dimensions_.Top >= 0 && dimensions_.Right >= 0 && dimensions_.Bottom >= 0;
}

TvteXLSCol* TvteXLSWorksheet::FindCol(int32_t index) const
{
    const auto it = colsByIndex_.find(index);
    return it == colsByIndex_.end() ? nullptr : it->second;
}

TvteXLSRow* TvteXLSWorksheet::FindRow(int32_t index) const
{
    const auto it = rowsByIndex_.find(index);
    return it == rowsByIndex_.end() ? nullptr : it->second;
}

TvteXLSCol& TvteXLSWorksheet::AddCol(int32_t index)
{
    cols_.push_back(std::make_unique<TvteXLSCol>(index));
    colsByIndex_.emplace(index, cols_.back().get()); // a second one of an index is not found
    WidenDimensions(index, -1, index, -1);
    return *cols_.back();
}

TvteXLSRow& TvteXLSWorksheet::AddRow(int32_t index)
{
    rows_.push_back(std::make_unique<TvteXLSRow>(index));
    rowsByIndex_.emplace(index, rows_.back().get());
    WidenDimensions(-1, index, -1, index);
    return *rows_.back();
}

TvteXLSCol& TvteXLSWorksheet::GetCol(int32_t index)
{
    TvteXLSCol* c = FindCol(index);
    return c ? *c : AddCol(index);
}

TvteXLSRow& TvteXLSWorksheet::GetRow(int32_t index)
{
    TvteXLSRow* r = FindRow(index);
    return r ? *r : AddRow(index);
}

TvteXLSCol& TvteXLSWorksheet::GetColByIndex(int index) const
{
    vteCheckListIndex(index, ColsCount());
    return *cols_[index];
}

TvteXLSRow& TvteXLSWorksheet::GetRowByIndex(int index) const
{
    vteCheckListIndex(index, RowsCount());
    return *rows_[index];
}

void TvteXLSWorksheet::AddPageBreak(int32_t row)
{
    if (std::find(pageBreaks_.begin(), pageBreaks_.end(), row) == pageBreaks_.end())
        pageBreaks_.push_back(row);
}

int32_t TvteXLSWorksheet::GetPageBreak(int index) const
{
    vteCheckListIndex(index, PageBreaksCount());
    return pageBreaks_[index];
}

TvteImage& TvteXLSWorksheet::AddImage(int32_t left, int32_t top, int32_t right, int32_t bottom, TGraphic* picture, bool ownsPicture)
{
    images_.push_back(std::make_unique<TvteImage>(left, top, right, bottom, picture, ownsPicture));
    return *images_.back();
}

TvteImage& TvteXLSWorksheet::GetImage(int index) const
{
    vteCheckListIndex(index, ImagesCount());
    return *images_[index];
}

int TvteXLSWorksheet::DefaultColWidthPx() const { return 9 * vteScreenCharWidth(); }
int TvteXLSWorksheet::DefaultRowHeightPx() const { return MulDiv(255, vteScreenPixelsPerInch(), 1440); }

int TvteXLSWorksheet::ColWidthPx(int32_t col) const
{
    const TvteXLSCol* c = FindCol(col);
    return c ? c->GetWidthPx() : DefaultColWidthPx();
}

int TvteXLSWorksheet::RowHeightPx(int32_t row) const
{
    const TvteXLSRow* r = FindRow(row);
    return r ? r->GetHeightPx() : DefaultRowHeightPx();
}

// ---------------------------------------------------------------------------------------------
// TvteXLSWorkbook

TvteXLSWorkbook::TvteXLSWorkbook() = default;
TvteXLSWorkbook::~TvteXLSWorkbook() = default;

void TvteXLSWorkbook::SetTitle(const std::string& title) { title_ = Trim(vteLeftChars(title, kMaxTitleChars)); }

TvteXLSWorksheet& TvteXLSWorkbook::AddSheet()
{
    auto sheet = std::make_unique<TvteXLSWorksheet>(this);
    for (int n = SheetsCount() + 1;; ++n) {
        const std::string name = "Sheet" + std::to_string(n);
        const bool taken = std::any_of(sheets_.begin(), sheets_.end(),
                                       [&](const auto& s) { return AnsiSameText(s->Name(), name); });
        if (!taken) {
            sheet->SetName(name);
            break;
        }
    }
    sheets_.push_back(std::move(sheet));
    return *sheets_.back();
}

TvteXLSWorksheet& TvteXLSWorkbook::GetSheet(int index) const
{
    vteCheckListIndex(index, SheetsCount());
    return *sheets_[index];
}

int TvteXLSWorkbook::IndexOfSheet(const std::string& name) const
{
    for (int i = 0; i < SheetsCount(); ++i)
        if (sheets_[i]->Name() == name) return i;
    return -1;
}

int TvteXLSWorkbook::IndexOfSheet(const TvteXLSWorksheet* sheet) const
{
    for (int i = 0; i < SheetsCount(); ++i)
        if (sheets_[i].get() == sheet) return i;
    return -1;
}

void TvteXLSWorkbook::Clear() { sheets_.clear(); }

void TvteXLSWorkbook::SaveAsXLS(const std::string& fileName)
{
    TvteExcelWriter writer;
    writer.Save(*this, fileName);
}

void TvteXLSWorkbook::SaveAsHTML(const std::string& fileName)
{
    TvteHTMLWriter writer;
    writer.Save(*this, fileName);
}

} // namespace vte
