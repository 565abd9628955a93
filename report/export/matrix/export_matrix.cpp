#include "report/export/matrix/export_matrix.h"

#include <cassert>
#include <cmath>

#include "platform/graphics/canvas.h"
#include "report/core/forms/progress.h"
#include "report/core/model/classes.h"
#include "report/core/model/objects/line_view.h"
#include "report/core/model/views/shape_view.h"
#include "report/core/widestrings/wide_conversions.h"
#include "report/export/matrix/font_charset.h"

namespace report {

namespace {

constexpr const char* kPageBackground = "_pagebackground";

bool IsHatch(plat::TBrushStyle style) { return style > plat::bsClear; }

bool IsStraightLine(const TfrxView* view)
{
    return qobject_cast<const TfrxCustomLineView*>(view) && (view->Width() == 0 || view->Height() == 0);
}

bool IsRectangle(const TfrxView* view)
{
    if (const auto* shape = qobject_cast<const TfrxShapeView*>(view))
        return shape->Shape() == TfrxShapeView::skRectangle;
    return false;
}

bool IsRich(const TfrxView* view) { return frxClassName(view) == "TfrxRichView"; }

// Rounding to the nearest integer, ties to even.
int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

} // namespace

TfrxIEMatrix::TfrxIEMatrix() = default;

TfrxIEMatrix::~TfrxIEMatrix() { Reset(); }

void TfrxIEMatrix::Reset()
{
    entries_.clear();
    styles_.clear();
    columnEdges_.clear();
    rowEdges_.clear();
    pages_.clear();
    cells_.clear();
    fontCharsets_.clear();
    columnCount_ = 0;
    rowCount_ = 0;
    pageOffset_ = 0;
}

// --- placing --------------------------------------------------------------------------------------

bool TfrxIEMatrix::IsTextObject(const TfrxView* view) const
{
    const auto* memo = qobject_cast<const TfrxCustomMemoView*>(view);
    return memo && (!IsHatch(memo->BrushStyle()) || !HatchAsPicture) && (memo->Rotation() == 0 || !RotatedAsPicture);
}

void TfrxIEMatrix::PlaceObject(TfrxView* view)
{
    assert(view);
    if (view->Name() == kPageBackground && !PageBackground && (NonPrintable || view->Printable()))
        return;
    if (PlaceSpecial(view))
        return;

    auto object = std::make_unique<TfrxIEMObject>();
    SetObjectStyle(*object, MakeStyle(view));
    const double absLeft = view->AbsLeft();
    const double absTop = view->AbsTop();
    object->Left = absLeft < 0 ? 0 : absLeft;
    object->Top = absTop < 0 ? pageOffset_ : absTop + pageOffset_;
    object->Width = view->Width();
    object->Height = view->Height();

    if (IsTextObject(view)) {
        TakeText(static_cast<TfrxCustomMemoView*>(view), *object);
    } else if (IsRich(view) && RichObjects) {
        TakeRichText(view, *object);
    } else if (IsStraightLine(view)) {
        TakeLine(*object);
    } else if (IsRectangle(view) || frxClassName(view) == "TfrxGradientView") {
        PlaceRectangle(view);
        return;
    } else if ((view->Name() == kPageBackground && !PageBackgroundAsPicture) || !WithPictures) {
        // An empty cell with the object's style.
    } else {
        DrawPicture(view, *object);
    }

    if (view->Parent() && (pageHeader_ || pageFooter_)) {
        object->InHeader = view->Parent() == pageHeader_;
        object->InFooter = view->Parent() == pageFooter_;
    }
    Extend(*object);
    const double left = object->Left, top = object->Top, width = object->Width, height = object->Height;
    AddEdge(columnEdges_, left);
    AddEdge(columnEdges_, left + width);
    AddEdge(rowEdges_, top);
    AddEdge(rowEdges_, top + height);
    AddEntry(std::move(object), 0, 0, 1, 1);
}

// Drop shadows and rich text laid out as plain text stand in for the object; true when done.
bool TfrxIEMatrix::PlaceSpecial(TfrxView* view)
{
    auto* memo = qobject_cast<TfrxCustomMemoView*>(view);
    if (memo && view->Frame()->DropShadow()) {
        PlaceDropShadow(memo);
        return true;
    }
    if (IsRich(view) && RichObjects && RichAsPlainText) {
        PlaceRichAsText(view);
        return true;
    }
    return false;
}

void TfrxIEMatrix::PlaceDropShadow(TfrxCustomMemoView* memo)
{
    TfrxFrame& frame = *memo->Frame();
    const double shadow = frame.ShadowWidth();
    const double width = memo->Width(), height = memo->Height();
    memo->SetWidth(width - shadow);
    memo->SetHeight(height - shadow);
    frame.SetDropShadow(false);
    PlaceObject(memo);
    memo->SetWidth(width);
    memo->SetHeight(height);
    frame.SetDropShadow(true);

    TfrxMemoView strip(nullptr);
    strip.SetName("Shadow");
    strip.Font()->SetSize(1);
    strip.SetColor(frame.ShadowColor());
    const double left = memo->AbsLeft(), top = memo->AbsTop();
    PlaceStrip(strip, left + width - shadow, top + shadow, shadow, height - shadow);
    PlaceStrip(strip, left + shadow, top + height - shadow, width - shadow, shadow);
}

void TfrxIEMatrix::PlaceStrip(TfrxView& temp, double left, double top, double width, double height)
{
    temp.SetBounds(left, top, width, height);
    PlaceObject(&temp);
}

void TfrxIEMatrix::PlaceRichAsText(TfrxView* view)
{
    auto* rich = dynamic_cast<IfrxRichTextObject*>(view);
    TfrxMemoView memo(nullptr);
    if (rich)
        rich->SetPlainTextMode(true);
    memo.Memo().SetText(frxUTF8ToWide(view->GetPlainText()));
    memo.SetName(view->Name());
    memo.SetBounds(view->AbsLeft(), view->AbsTop(), view->Width(), view->Height());
    PlaceObject(&memo);
    if (rich)
        rich->SetPlainTextMode(false);
}

void TfrxIEMatrix::PlaceRectangle(TfrxView* view)
{
    const double left = view->AbsLeft(), top = view->AbsTop();
    const double width = view->Width(), height = view->Height();
    if (view->Color() == clTransparent) {
        TfrxCustomLineView line(nullptr);
        line.SetName("Line");
        line.SetFrame(view->Frame());
        PlaceStrip(line, left, top, width, 0);
        PlaceStrip(line, left, top, 0, height);
        PlaceStrip(line, left, top + height, width, 0);
        PlaceStrip(line, left + width, top, 0, height);
        return;
    }
    TfrxMemoView rect(nullptr);
    rect.SetName("Rect");
    rect.SetFrame(view->Frame());
    rect.Frame()->SetTyp(TfrxFrameStyles::ftLeft | TfrxFrameStyles::ftRight | TfrxFrameStyles::ftTop |
                         TfrxFrameStyles::ftBottom);
    rect.SetColor(view->Color());
    rect.Font()->SetSize(1);
    PlaceStrip(rect, left, top, width, height);
}

void TfrxIEMatrix::TakeText(TfrxCustomMemoView* memo, TfrxIEMObject& object)
{
    if (WrapLines || (StripHTMLTags && memo->AllowHTMLTags))
        object.Text.SetText(memo->GetWrappedText(true));
    else
        object.Text = memo->Memo();
    object.HTMLText = memo->AllowHTMLTags && !StripHTMLTags;
    if (memo->Font()->Charset() == OEM_CHARSET) {
        // Text meant for an OEM font: the characters its bytes stand for in the OEM code page.
        for (int i = 0; i < object.Text.GetCount(); ++i) {
            const std::string oem = frxWideToAnsi(object.Text.GetLine(i), OEM_CHARSET, 0);
            object.Text.Put(i, frxAnsiToWide(frxOemToAnsi(oem), DEFAULT_CHARSET, 0));
        }
    }
    object.HoldsText = true;
    object.HoldsRichText = false;
}

void TfrxIEMatrix::TakeRichText(TfrxView* view, TfrxIEMObject& object)
{
    object.HoldsText = true;
    object.HoldsRichText = true;
    if (auto* rich = dynamic_cast<IfrxRichTextObject*>(view))
        rich->SetPlainTextMode(false);
    object.Text.SetText(frxUTF8ToWide(view->GetPlainText()));
}

void TfrxIEMatrix::TakeLine(TfrxIEMObject& object)
{
    object.HoldsText = true;
    if (object.Width < 0) {
        object.Left += object.Width;
        object.Width = -object.Width;
    }
    if (object.Height < 0) {
        object.Top += object.Height;
        object.Height = -object.Height;
    }
    if (object.Width == 0)
        object.Width = 1;
    if (object.Height == 0)
        object.Height = 1;
}

void TfrxIEMatrix::DrawPicture(TfrxView* view, TfrxIEMObject& object)
{
    TfrxFrame& frame = *view->Frame();
    const double frameWidth = frame.Width();
    const bool frameOff = frame.Typ() != TfrxFrameTypes() && frameWidth > 0;
    if (frameOff)
        frame.SetWidth(0);
    object.HoldsText = false;
    object.HoldsRichText = false;

    const double absLeft = view->AbsLeft(), absTop = view->AbsTop();
    const TfrxFloatRect bounds = view->GetAbsBounds();
    double bw = bounds.Right - bounds.Left, bh = bounds.Bottom - bounds.Top;
    auto shift = [](double boundsSize, double size, double boundsStart, double boundsEnd, double start) {
        if (size == boundsSize || boundsStart == start)
            return 0.0;
        if (boundsEnd == start + size)
            return boundsSize - size;
        return (boundsSize - size) / 2;
    };
    const double dx = shift(bw, view->Width(), bounds.Left, bounds.Right, absLeft);
    const double dy = shift(bh, view->Height(), bounds.Top, bounds.Bottom, absTop);
    double originX = absLeft - dx, originY = absTop - dy;
    object.Left -= dx;
    object.Top -= dy;
    if (RoundEven(bw) == 0)
        bw = 1;
    if (bw < 0) {
        bw = -bw;
        object.Left -= bw;
        originX -= bw;
    }
    if (RoundEven(bh) == 0)
        bh = 1;
    if (bh < 0) {
        bh = -bh;
        object.Top -= bh;
        originY -= bh;
    }
    object.Width = bw;
    object.Height = bh;

    // A diagonal line keeps its width: its frame is what it draws.
    const bool restoreFirst = frameOff && qobject_cast<TfrxCustomLineView*>(view);
    if (restoreFirst)
        frame.SetWidth(frameWidth);
    if (MetafilePictures) {
        plat::TMetafile& metafile = object.Metafile();
        metafile.SetWidth(RoundEven(bw));
        metafile.SetHeight(RoundEven(bh));
        try {
            plat::TMetafileCanvas canvas(metafile);
            view->DrawOnCanvas(canvas, 1, 1, -originX, -originY);
        } catch (const plat::Exception&) {
            // The picture stays as far as it was drawn.
        }
    } else {
        object.Bitmap = std::make_unique<plat::TBitmap>(RoundEven(bw) + 1, RoundEven(bh) + 1);
        object.Bitmap->SetPixelFormat(plat::pf24bit);
        try {
            view->DrawOnCanvas(object.Bitmap->Canvas(), 1, 1, -originX, -originY);
        } catch (...) {
            if (frameOff)
                frame.SetWidth(frameWidth);
            throw;
        }
    }
    if (frameOff)
        frame.SetWidth(frameWidth);
}

void TfrxIEMatrix::Extend(const TfrxIEMObject& object)
{
    contentBottom_ = std::max(contentBottom_, object.Top + object.Height);
    contentRight_ = std::max(contentRight_, object.Left + object.Width);
    contentLeft_ = std::min(contentLeft_, object.Left);
    contentTop_ = std::min(contentTop_, object.Top);
}

void TfrxIEMatrix::AddEdge(std::vector<double>& list, double coordinate)
{
    const size_t lookBack = std::min<size_t>(list.size(), 100);
    for (size_t i = 0; i < lookBack; ++i)
        if (list[list.size() - 1 - i] == coordinate)
            return;
    list.push_back(coordinate);
}

void TfrxIEMatrix::AddEntry(std::unique_ptr<TfrxIEMObject> object, int column, int row, int colSpan, int rowSpan)
{
    TfrxIEMObjectList entry;
    entry.Object = std::move(object);
    entry.Column = column;
    entry.Row = row;
    entry.ColSpan = colSpan;
    entry.RowSpan = rowSpan;
    entries_.push_back(std::move(entry));
}

void TfrxIEMatrix::ClosePage(TfrxReportPage::TPrinterOrientation orientation, bool mirror, int index, double width,
                             double height, double left, double top, double right, double bottom)
{
    pageOffset_ = contentBottom_;
    auto page = std::make_unique<TfrxIEMPage>();
    page->EndY = contentBottom_;
    page->Orientation = orientation;
    page->Width = width;
    page->Height = height;
    page->TopMargin = top;
    page->BottomMargin = bottom;
    page->Mirrored = mirror && index % 2 != 0;
    page->LeftMargin = page->Mirrored ? right : left;
    page->RightMargin = page->Mirrored ? left : right;
    pages_.push_back(std::move(page));
}

// --- styles -------------------------------------------------------------------------------------------

void TfrxIEMatrix::UseFont(TfrxIEMStyle& style, const plat::TFont& font)
{
    style.Font->Assign(font);
    if (DotMatrixFonts)
        style.Font->SetSize(9);
}

int TfrxIEMatrix::MakeStyle(TfrxView* view)
{
    if (IsRectangle(view) && !IsTextObject(view))
        return -1;
    auto style = std::make_unique<TfrxIEMStyle>();
    const TfrxFrame& frame = *view->Frame();
    style->FrameLineWidth = static_cast<float>(frame.Width());
    style->FrameLineColor = frame.Color();
    style->FrameLineStyle = frame.Style();
    if (IsTextObject(view)) {
        auto* memo = static_cast<TfrxCustomMemoView*>(view);
        const TfrxHighlight& highlight = *memo->Highlight();
        const plat::TFont& font = highlight.Active() ? *highlight.Font() : *memo->Font();
        UseFont(*style, font);
        style->Color = highlight.Active() ? highlight.Color() : memo->Color();
        style->DisplayFormat->Assign(*memo->DisplayFormat());
        style->HAlign = memo->HAlign;
        style->VAlign = memo->VAlign;
        style->LineSpacing = memo->LineSpacing;
        style->GapX = memo->GapX;
        style->GapY = memo->GapY;
        style->CharSpacing = memo->CharSpacing;
        style->ParagraphGap = memo->ParagraphGap;
        style->WordBreak = memo->WordBreak;
        style->Rotation = memo->Rotation();
        style->BrushStyle = memo->BrushStyle();
        style->WordWrap = memo->WordWrap;
        style->FrameSides = frame.Typ();
        style->TextCharset = font.Charset() == DEFAULT_CHARSET ? FontCharset(font) : font.Charset();
    } else if (IsStraightLine(view)) {
        style->Color = view->Color();
        if (view->Width() == 0)
            style->FrameSides = TfrxFrameStyles::ftLeft;
        else if (view->Height() == 0)
            style->FrameSides = TfrxFrameStyles::ftTop;
        style->Font->SetName("Arial");
        style->Font->SetSize(1);
    } else {
        UseFont(*style, *view->Font());
        style->Color = view->Color();
        if (!qobject_cast<TfrxCustomLineView*>(view))
            style->FrameSides = frame.Typ();
    }
    return InternStyle(std::move(style));
}

int TfrxIEMatrix::InternStyle(std::unique_ptr<TfrxIEMStyle> candidate)
{
    for (size_t i = 0; i < styles_.size(); ++i)
        if (styles_[i]->SameAs(*candidate))
            return static_cast<int>(i);
    styles_.push_back(std::move(candidate));
    return static_cast<int>(styles_.size()) - 1;
}

void TfrxIEMatrix::SetObjectStyle(TfrxIEMObject& object, int styleNo)
{
    object.StyleNo = styleNo;
    object.CellStyle = styleNo >= 0 ? styles_[static_cast<size_t>(styleNo)].get() : nullptr;
}

int TfrxIEMatrix::StyleWithSides(const TfrxIEMStyle& source, TfrxFrameTypes sides)
{
    return StyleLike(source, [sides](TfrxIEMStyle& style) { style.FrameSides = sides; });
}

int TfrxIEMatrix::StyleWithColor(const TfrxIEMStyle& source, plat::TColor color)
{
    return StyleLike(source, [color](TfrxIEMStyle& style) { style.Color = color; });
}

int TfrxIEMatrix::StyleLike(const TfrxIEMStyle& source, const std::function<void(TfrxIEMStyle&)>& change)
{
    auto style = std::make_unique<TfrxIEMStyle>();
    style->CopyFrom(source);
    change(*style);
    return InternStyle(std::move(style));
}

int TfrxIEMatrix::FontCharset(const plat::TFont& font)
{
    if (auto it = fontCharsets_.find(font.Name()); it != fontCharsets_.end())
        return it->second;
    const int charset = frxFontFileCharset(font.Name(), font.Style().testFlag(plat::fsBold), font.Style().testFlag(plat::fsItalic));
    if (charset != 0)
        fontCharsets_[font.Name()] = charset;
    return charset;
}

// --- reading ---------------------------------------------------------------------------------------------

int TfrxIEMatrix::CellAt(int column, int row) const
{
    if (column < 0 || row < 0 || column >= columnCount_ || row >= rowCount_ || cells_.empty())
        return -1;
    return cells_[static_cast<size_t>(column + row * columnCount_)];
}

TfrxIEMObject* TfrxIEMatrix::ObjectAt(int column, int row) const { return EntryObject(CellAt(column, row)); }

TfrxIEMObject* TfrxIEMatrix::EntryObject(int index) const
{
    if (index < 0 || index >= EntryCount())
        return nullptr;
    return entries_[static_cast<size_t>(index)].Object.get();
}

const TfrxIEMObjectList& TfrxIEMatrix::EntrySpan(int index) const
{
    assert(index >= 0 && index < EntryCount());
    return entries_[static_cast<size_t>(index)];
}

double TfrxIEMatrix::ColumnEdge(int index) const
{
    assert(index >= 0 && index < static_cast<int>(columnEdges_.size()));
    return columnEdges_[static_cast<size_t>(index)];
}

double TfrxIEMatrix::RowEdge(int index) const
{
    assert(index >= 0 && index < static_cast<int>(rowEdges_.size()));
    return rowEdges_[static_cast<size_t>(index)];
}

TfrxIEMStyle* TfrxIEMatrix::StyleAt(int index) const
{
    assert(index >= 0 && index < StyleCount());
    return styles_[static_cast<size_t>(index)].get();
}

TfrxIEMPage* TfrxIEMatrix::PageAt(int index) const
{
    if (index < 0 || index >= PageCount())
        return nullptr;
    return pages_[static_cast<size_t>(index)].get();
}

double TfrxIEMatrix::PageEnd(int index) const { return PageAt(index) ? PageAt(index)->EndY : 0; }
double TfrxIEMatrix::PageWidthOf(int index) const { return PageAt(index) ? PageAt(index)->Width : 0; }
double TfrxIEMatrix::PageHeightOf(int index) const { return PageAt(index) ? PageAt(index)->Height : 0; }
double TfrxIEMatrix::PageLeftMarginOf(int index) const { return PageAt(index) ? PageAt(index)->LeftMargin : 0; }
double TfrxIEMatrix::PageTopMarginOf(int index) const { return PageAt(index) ? PageAt(index)->TopMargin : 0; }
double TfrxIEMatrix::PageRightMarginOf(int index) const { return PageAt(index) ? PageAt(index)->RightMargin : 0; }
double TfrxIEMatrix::PageBottomMarginOf(int index) const { return PageAt(index) ? PageAt(index)->BottomMargin : 0; }

TfrxReportPage::TPrinterOrientation TfrxIEMatrix::PageOrientationOf(int index) const
{
    return PageAt(index) ? PageAt(index)->Orientation : TfrxReportPage::poPortrait;
}

TfrxFloatRect TfrxIEMatrix::ObjectRect(const TfrxIEMObject& object)
{
    return frxMakeRect(object.Left, object.Top, object.Left + object.Width, object.Top + object.Height);
}

} // namespace report
