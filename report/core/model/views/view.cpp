#include "report/core/model/views/view.h"

#include <algorithm>

#include "platform/graphics/canvas.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/util/text_utils.h"
#include "report/core/xml/xml_escape.h"

namespace report {

TfrxExpressionEvaluator& frxExpressionEvaluator()
{
    static TfrxExpressionEvaluator evaluator;
    return evaluator;
}

plat::Variant frxCalc(TfrxComponent& object, const std::string& expr)
{
    auto& evaluator = frxExpressionEvaluator();
    if (!evaluator) throw plat::Exception(object.Name() + ": cannot evaluate " + expr);
    return evaluator(object, expr);
}

std::string frxExpandBracketExpressions(TfrxComponent& object, std::string text)
{
    size_t from = 0;
    for (;;) {
        const size_t open = text.find('[', from);
        if (open == std::string::npos) break;
        int start = static_cast<int>(open) + 1;
        int end = start;
        const std::string inner = frxExtractBracketed(text, "[", "]", start, end);
        if (start == end) break;
        text.erase(start - 1, end - start + 1);
        const std::string value = frxCalc(object, inner).AsString();
        text.insert(start - 1, value);
        from = start - 1 + value.size();
    }
    return text;
}

std::string frxAttr(std::string_view name, std::string_view value)
{
    return frxXMLAttribute(name, value);
}


void frxAppendAttrFloat(std::string& out, std::string_view name, double value)
{
    frxAppendXMLAttribute(out, name, plat::FloatToStr(value));
}

// --- TfrxView ----------------------------------------------------------------------------------

TfrxView::TfrxView(plat::TComponent* owner) : TfrxReportComponent(owner)
{
    SetStyleFlags(StyleFlags() | sfDiffFromDefault);
}

TfrxView::~TfrxView() = default;

void TfrxView::TakeStateOf(const TfrxView& other)
{
    TfrxReportComponent::TakeStateOf(other);
    align_ = other.align_;
    brushStyle_ = other.brushStyle_;
    color_ = other.color_;
    cursor_ = other.cursor_;
    dataField_ = other.dataField_;
    dataSetLink_.Assign(other.dataSetLink_);
    if (other.frame_)
        Frame()->Assign(*other.frame_);
    else
        frame_.reset();
    printable_ = other.printable_;
    shiftMode_ = other.shiftMode_;
    tagStr_ = other.tagStr_;
    savedTagStr_ = other.savedTagStr_;
    url_ = other.url_;
    savedURL_ = other.savedURL_;
    hint_ = other.hint_;
    showHint_ = other.showHint_;
    DrawX = other.DrawX;
    DrawY = other.DrawY;
    DrawX1 = other.DrawX1;
    DrawY1 = other.DrawY1;
    DrawDX = other.DrawDX;
    DrawDY = other.DrawDY;
    DrawFrameWidth = other.DrawFrameWidth;
    DrawScaleX = other.DrawScaleX;
    DrawScaleY = other.DrawScaleY;
    DrawOffsetX = other.DrawOffsetX;
    DrawOffsetY = other.DrawOffsetY;
    DrawCanvas = other.DrawCanvas;
}

void TfrxStretcheable::TakeStateOf(const TfrxStretcheable& other)
{
    TfrxView::TakeStateOf(other);
    stretchMode_ = other.stretchMode_;
}

TfrxFrame* TfrxView::Frame() const
{
    if (!frame_) frame_ = std::make_unique<TfrxFrame>();
    return frame_.get();
}

const TfrxFrame& TfrxView::FrameLook() const
{
    static const TfrxFrame defaultFrame;
    return frame_ ? *frame_ : defaultFrame;
}

void TfrxView::SetDataSet(TfrxDataSet* v)
{
    if (DataSet() != v)
        dataSetLink_.SetDataSet(v);
}

std::string TfrxView::DataSetName() const { return dataSetLink_.Name(); }

void TfrxView::SetDataSetName(const std::string& v) { dataSetLink_.SetName(v); }

void TfrxView::Notification(plat::TComponent* component, plat::TOperation operation)
{
    TfrxReportComponent::Notification(component, operation);
    if (operation == plat::opRemove) dataSetLink_.Removed(component);
}

int frxDrawPixel(double value)
{
    // Far beyond any page at any zoom, and far from the limits of the canvas's integer sums.
    constexpr double kLimit = 1 << 28;
    if (std::isnan(value))
        return 0;
    return plat::RoundInt(std::clamp(value, -kLimit, kLimit));
}

void TfrxView::DrawOnCanvas(plat::TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY)
{
    BeginDraw(&canvas, scaleX, scaleY, offsetX, offsetY);
    PaintBackground();
    PaintFrame();
}

void TfrxView::BeginDraw(plat::TCanvas* canvas, double scaleX, double scaleY, double offsetX, double offsetY)
{
    DrawCanvas = canvas;
    DrawScaleX = scaleX;
    DrawScaleY = scaleY;
    DrawOffsetX = offsetX;
    DrawOffsetY = offsetY;
    const double left = AbsLeft();
    const double top = AbsTop();
    DrawX = frxDrawPixel(offsetX + left * scaleX);
    DrawY = frxDrawPixel(offsetY + top * scaleY);
    DrawX1 = frxDrawPixel(offsetX + (left + Width()) * scaleX);
    DrawY1 = frxDrawPixel(offsetY + (top + Height()) * scaleY);
    const TfrxFrame& frame = FrameLook();
    if (frame.DropShadow()) {
        DrawX1 -= plat::RoundInt(scaleX * frame.ShadowWidth());
        DrawY1 -= plat::RoundInt(scaleY * frame.ShadowWidth());
    }
    DrawDX = DrawX1 - DrawX;
    DrawDY = DrawY1 - DrawY;
    DrawFrameWidth = plat::RoundInt(scaleX * frame.Width());
}

void TfrxView::PaintBackground()
{
    assert(DrawCanvas);
    plat::TCanvas& canvas = *DrawCanvas;
    if (color_ != clTransparent) {
        canvas.Brush().SetColor(color_);
        canvas.Brush().SetStyle(plat::bsSolid);
        canvas.FillRect({DrawX, DrawY, DrawX1, DrawY1});
    }
    // A hatch over the fill, in the frame's colour; bsClear has no hatch and draws nothing.
    if (brushStyle_ != plat::bsSolid && brushStyle_ != plat::bsClear) {
        plat::TBrush saved;
        saved.Assign(canvas.Brush());
        canvas.Brush().SetColor(FrameLook().Color());
        canvas.Brush().SetStyle(brushStyle_);
        // Only the hatch lines: the fill (or what lies below) shows between them.
        canvas.SetBkMode(plat::TRANSPARENT);
        canvas.Rectangle(DrawX, DrawY, DrawX1 + 1, DrawY1 + 1);
        canvas.Brush().Assign(saved);
    }
}

void TfrxView::DrawThickLine(plat::TCanvas& canvas, int x1, int y1, int x2, int y2, int w)
{
    if (w <= 0) w = 1;
    const bool horizontal = std::abs(x2 - x1) > std::abs(y2 - y1);
    for (int k = -(w / 2); k <= w - 1 - w / 2; ++k) {
        if (horizontal) {
            canvas.MoveTo(x1, y1 + k);
            canvas.LineTo(x2, y2 + k);
        } else {
            canvas.MoveTo(x1 + k, y1);
            canvas.LineTo(x2 + k, y2);
        }
    }
}

void TfrxView::PaintFrame()
{
    assert(DrawCanvas);
    plat::TCanvas& canvas = *DrawCanvas;
    const TfrxFrame& frame = FrameLook();
    if (frame.DropShadow()) {
        canvas.Pen().SetStyle(plat::psSolid);
        canvas.Pen().SetWidth(1);
        canvas.Pen().SetColor(frame.ShadowColor());
        const int a = plat::RoundInt(frame.ShadowWidth() * DrawScaleX);
        DrawThickLine(canvas, DrawX1 + a / 2, DrawY + a, DrawX1 + a / 2, DrawY1, a);
        const int b = plat::RoundInt(frame.ShadowWidth() * DrawScaleY);
        DrawThickLine(canvas, DrawX + b, DrawY1 + b / 2, DrawX1 + b, DrawY1 + b / 2, b);
    }
    const TfrxFrameTypes typ = frame.Typ();
    if (!typ || frame.Color() == clTransparent || frame.Width() == 0) return;

    canvas.Brush().SetStyle(plat::bsSolid);
    if (frame.Style() != TfrxFrameStyles::fsSolid) {
        if (color_ == clTransparent)
            canvas.Brush().SetStyle(plat::bsClear);
        else
            canvas.Brush().SetColor(color_);
    }
    const bool dashed = frame.Style() != TfrxFrameStyles::fsSolid;
    auto penWidth = [&] { return canvas.Pen().Width(); };

    const bool top = bool(typ & TfrxFrameStyles::ftTop), bottom = bool(typ & TfrxFrameStyles::ftBottom);
    const bool left = bool(typ & TfrxFrameStyles::ftLeft), right = bool(typ & TfrxFrameStyles::ftRight);
    if (left) {
        const TfrxLineLook line = frame.LineLook(TfrxFrame::sLeft);
        SetFramePen(line);
        const int e = (penWidth() == 2 && dashed) ? 1 : 0;
        DrawFrameSide(DrawX, DrawY - e, DrawX, DrawY1, line, 0, top, bottom);
    }
    if (right) {
        const TfrxLineLook line = frame.LineLook(TfrxFrame::sRight);
        SetFramePen(line);
        DrawFrameSide(DrawX1, DrawY, DrawX1, DrawY1, line, 1, top, bottom);
    }
    if (top) {
        const TfrxLineLook line = frame.LineLook(TfrxFrame::sTop);
        SetFramePen(line);
        DrawFrameSide(DrawX, DrawY, DrawX1, DrawY, line, 2, left, right);
    }
    if (bottom) {
        const TfrxLineLook line = frame.LineLook(TfrxFrame::sBottom);
        SetFramePen(line);
        const int e = (penWidth() == 1 && dashed) ? 1 : 0;
        DrawFrameSide(DrawX, DrawY1, DrawX1 + e, DrawY1, line, 3, left, right);
    }
}

void TfrxView::SetFramePen(const TfrxLineLook& line)
{
    plat::TPen& pen = DrawCanvas->Pen();
    pen.SetColor(line.Color);
    switch (line.Style) {
    case TfrxFrameStyles::fsSolid:
    case TfrxFrameStyles::fsDouble:
        pen.SetStyle(plat::psSolid);
        pen.SetWidth(plat::RoundInt(line.Width * DrawScaleX));
        break;
    case TfrxFrameStyles::fsDash: pen.SetStyle(plat::psDash); pen.SetWidth(1); break;
    case TfrxFrameStyles::fsDot: pen.SetStyle(plat::psDot); pen.SetWidth(1); break;
    case TfrxFrameStyles::fsDashDot: pen.SetStyle(plat::psDashDot); pen.SetWidth(1); break;
    case TfrxFrameStyles::fsDashDotDot: pen.SetStyle(plat::psDashDotDot); pen.SetWidth(1); break;
    case TfrxFrameStyles::fsAltDot:
    case TfrxFrameStyles::fsSquare: pen.SetStyle(plat::psSolid); pen.SetWidth(1); break;
    }
}

namespace {

// A line of width w with square ends, as a geometric pen draws it: w pixels across, reaching
// w / 2 beyond each end point. Sides are vertical or horizontal.
void FillSquareLine(plat::TCanvas& canvas, int x1, int y1, int x2, int y2, int w, plat::TColor color)
{
    if (w < 1) w = 1;
    const int h = w / 2;
    plat::TRect r;
    if (x1 == x2)
        r = {x1 - h, std::min(y1, y2) - h, x1 - h + w, std::max(y1, y2) - h + w};
    else
        r = {std::min(x1, x2) - h, y1 - h, std::max(x1, x2) - h + w, y1 - h + w};
    plat::TBrush saved;
    saved.Assign(canvas.Brush());
    canvas.Brush().SetColor(color);
    canvas.FillRect(r);
    canvas.Brush().Assign(saved);
}

} // namespace

void TfrxView::DrawFrameSide(int x1, int y1, int x2, int y2, const TfrxLineLook& line, int side,
                             bool startNeighbour, bool endNeighbour)
{
    plat::TCanvas& canvas = *DrawCanvas;
    const int r = plat::RoundInt(line.Width * DrawScaleX);
    const bool vertical = side < 2;
    const auto style = line.Style;
    if (style == TfrxFrameStyles::fsSolid || style == TfrxFrameStyles::fsDouble) {
        const int s = (startNeighbour ? 0 : r) / 2;
        const int t = (endNeighbour ? 0 : r) / 2;
        if (vertical) { y1 += s; y2 -= t; }
        else { x1 += s; x2 -= t; }
    }
    switch (style) {
    case TfrxFrameStyles::fsSolid:
        FillSquareLine(canvas, x1, y1, x2, y2, r, line.Color);
        break;
    case TfrxFrameStyles::fsDouble: {
        // Lines at -r and +r across the side; the outer one meets its neighbours at the corners.
        const bool outerIsMinus = side == 0 || side == 2;
        auto drawAt = [&](int offset, bool outer) {
            const int grow = outer ? r : -r;
            const int a = startNeighbour ? grow : 0;
            const int b = endNeighbour ? grow : 0;
            if (vertical)
                FillSquareLine(canvas, x1 + offset, y1 - a, x2 + offset, y2 + b, r, line.Color);
            else
                FillSquareLine(canvas, x1 - a, y1 + offset, x2 + b, y2 + offset, r, line.Color);
        };
        drawAt(-r, outerIsMinus);
        if (color_ != clTransparent) FillSquareLine(canvas, x1, y1, x2, y2, r, color_);
        drawAt(r, !outerIsMinus);
        break;
    }
    case TfrxFrameStyles::fsDash:
    case TfrxFrameStyles::fsDot:
    case TfrxFrameStyles::fsDashDot:
    case TfrxFrameStyles::fsDashDotDot:
        DrawThickLine(canvas, x1, y1, x2, y2, r);
        break;
    case TfrxFrameStyles::fsAltDot:
    case TfrxFrameStyles::fsSquare:
        DrawDottedSide(x1, y1, x2, y2, line, r);
        break;
    }
}

void TfrxView::DrawDottedSide(int x1, int y1, int x2, int y2, const TfrxLineLook& line, int w)
{
    plat::TCanvas& canvas = *DrawCanvas;
    if (w < 1) w = 1;
    if (color_ != clTransparent) {
        canvas.Pen().SetStyle(plat::psSolid);
        canvas.Pen().SetWidth(1);
        canvas.Pen().SetColor(color_);
        DrawThickLine(canvas, x1, y1, x2, y2, w);
    }
    // Dots every 2w pixels from the start, w across: single pixels below 2, else round dots or
    // squares; the pixels between stay as they are.
    const int step = 2 * w;
    const int length = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    const bool vertical = x1 == x2;
    plat::TBrush saved;
    saved.Assign(canvas.Brush());
    plat::TPen savedPen;
    savedPen.Assign(canvas.Pen());
    canvas.Brush().SetColor(line.Color);
    canvas.Pen().SetStyle(plat::psClear);
    for (int p = 0; p <= std::max(length, w - 1); p += step) {
        const int cx = (vertical ? x1 : std::min(x1, x2) + p) - w / 2;
        const int cy = (vertical ? std::min(y1, y2) + p : y1) - w / 2;
        if (w < 2)
            canvas.SetPixel(cx, cy, line.Color);
        else if (line.Style == TfrxFrameStyles::fsAltDot)
            canvas.Ellipse(cx, cy, cx + w + 1, cy + w + 1);
        else
            canvas.FillRect({cx, cy, cx + w, cy + w});
    }
    canvas.Brush().Assign(saved);
    canvas.Pen().Assign(savedPen);
}

// Most objects have neither a tag text nor a link: the texts are copied only when they differ.
void TfrxView::PrepareForPrint()
{
    TfrxReportComponent::PrepareForPrint();
    if (savedTagStr_ != tagStr_)
        savedTagStr_ = tagStr_;
    if (savedURL_ != url_)
        savedURL_ = url_;
}

void TfrxView::FetchData()
{
    if (tagStr_.find('[') != std::string::npos) tagStr_ = frxExpandBracketExpressions(*this, tagStr_);
    if (url_.find('[') != std::string::npos) url_ = frxExpandBracketExpressions(*this, url_);
}

void TfrxView::RestoreAfterPrint()
{
    TfrxReportComponent::RestoreAfterPrint();
    if (tagStr_ != savedTagStr_)
        tagStr_ = savedTagStr_;
    if (url_ != savedURL_)
        url_ = savedURL_;
}

std::string TfrxView::DiffAttributes(TfrxComponent* reference)
{
    std::string s;
    AppendDiffAttributes(s, reference);
    return s;
}

void TfrxView::AppendDiffAttributes(std::string& out, TfrxComponent* reference) const
{
    AppendBaseDiffAttributes(out, reference, false);
    if (auto* ref = frxCastLike<TfrxView>(*this, reference)) AppendViewDiffAttributes(out, *ref);
}

namespace {

// The frame's differences: its own values, then each side's line where it differs (from the
// frame's new value where that was written, else from the reference's line).
void AppendFrameDiffAttributes(std::string& out, const TfrxFrame& f, const TfrxFrame& rf)
{
    const TfrxDiffWriter diff(out);
    diff.Num("Frame.Color", f.Color(), rf.Color());
    diff.Flag("Frame.DropShadow", f.DropShadow(), rf.DropShadow());
    diff.Num("Frame.ShadowColor", f.ShadowColor(), rf.ShadowColor());
    diff.Float("Frame.ShadowWidth", f.ShadowWidth(), rf.ShadowWidth());
    diff.Num("Frame.Style", f.Style(), rf.Style());
    diff.Num("Frame.Typ", int(f.Typ()), int(rf.Typ()));
    diff.Float("Frame.Width", f.Width(), rf.Width());
    const bool colorWritten = f.Color() != rf.Color();
    const bool styleWritten = f.Style() != rf.Style();
    const bool widthWritten = frxFloatDiffers(f.Width(), rf.Width());
    const std::pair<std::string_view, TfrxFrame::TSide> sides[] = {{"Frame.LeftLine.", TfrxFrame::sLeft},
                                                                   {"Frame.TopLine.", TfrxFrame::sTop},
                                                                   {"Frame.RightLine.", TfrxFrame::sRight},
                                                                   {"Frame.BottomLine.", TfrxFrame::sBottom}};
    std::string name;
    for (const auto& [prefix, side] : sides) {
        const TfrxLineLook l = f.LineLook(side);
        const TfrxLineLook rl = rf.LineLook(side);
        auto named = [&, prefix = prefix](std::string_view item) -> std::string_view {
            name.assign(prefix).append(item);
            return name;
        };
        if (colorWritten ? l.Color != f.Color() : l.Color != rl.Color)
            frxAppendXMLAttribute(out, named("Color"), static_cast<int64_t>(l.Color));
        if (styleWritten ? l.Style != f.Style() : l.Style != rl.Style)
            frxAppendXMLAttribute(out, named("Style"), static_cast<int64_t>(l.Style));
        if (widthWritten ? frxFloatDiffers(l.Width, f.Width()) : frxFloatDiffers(l.Width, rl.Width))
            frxAppendAttrFloat(out, named("Width"), l.Width);
    }
}

} // namespace

void TfrxView::AppendViewDiffAttributes(std::string& out, const TfrxView& ref) const
{
    const TfrxDiffWriter diff(out);
    diff.Num("BrushStyle", brushStyle_, ref.brushStyle_);
    diff.Num("Align", align_, ref.align_);
    diff.Num("Color", color_, ref.color_);
    // Most printed objects keep their source's frame: both without one, or equal ones.
    if (frame_ != ref.frame_) {
        const TfrxFrame& f = frame_ ? *frame_ : FrameLook();
        const TfrxFrame& rf = ref.frame_ ? *ref.frame_ : ref.FrameLook();
        if (!f.SameAs(rf)) AppendFrameDiffAttributes(out, f, rf);
    }
    diff.Num("Cursor", cursor_, ref.cursor_);
    diff.Flag("Printable", printable_, ref.printable_);
    diff.Text("TagStr", tagStr_, ref.tagStr_);
    diff.Text("URL", url_, ref.url_);
}

// --- TfrxStretcheable ----------------------------------------------------------------------------

TfrxStretcheable::TfrxStretcheable(plat::TComponent* owner) : TfrxView(owner) {}

} // namespace report
