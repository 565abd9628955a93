#include "auxreport/core/barcode/barcode.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/rtl/sysutils.h"

namespace auxreport {

using namespace barcode;

namespace {

constexpr const char* kTypeNames[kBarcodeTypeCount] = {
    "2_5_interleaved", "2_5_industrial", "2_5_matrix", "Code39", "Code39 Extended", "Code128A",
    "Code128B", "Code128C", "Code93", "Code93 Extended", "MSI", "PostNet", "Codebar", "EAN8",
    "EAN13", "UPC_A", "UPC_E0", "UPC_E1", "UPC Supp2", "UPC Supp5", "EAN128A", "EAN128B",
    "EAN128C"};

bool ValidType(TvgrBarcodeType type)
{
    return type >= 0 && type < kBarcodeTypeCount;
}

// Types whose Text gets the computed check digit appended when CheckSum is on.
bool AppendsCheckToText(TvgrBarcodeType type)
{
    switch (type) {
    case bcCodeEAN128A: case bcCodeEAN128B: case bcCodeEAN128C: case bcCodeEAN8: case bcCodeEAN13:
        return true;
    default:
        return false;
    }
}

int Nearest(double value)
{
    return int(plat::Round(value));
}

// Saves the canvas's font, pen, brush, text colours and clip rectangle and puts them back on
// destruction.
class TCanvasStateGuard {
public:
    explicit TCanvasStateGuard(plat::TCanvas& canvas) : canvas_(canvas)
    {
        font_.Assign(canvas.Font());
        pen_.Assign(canvas.Pen());
        brush_.Assign(canvas.Brush());
        textColor_ = canvas.TextColor();
        bkColor_ = canvas.BkColor();
        bkMode_ = canvas.BkMode();
        if (canvas.HasClipRect()) clip_ = canvas.ClipRect();
    }
    ~TCanvasStateGuard()
    {
        canvas_.SetFont(font_);
        canvas_.SetPen(pen_);
        canvas_.SetBrush(brush_);
        canvas_.SetTextColor(textColor_);
        canvas_.SetBkColor(bkColor_);
        canvas_.SetBkMode(bkMode_);
        if (clip_) canvas_.SetClipRect(*clip_);
        else canvas_.ClearClipRect();
    }
    TCanvasStateGuard(const TCanvasStateGuard&) = delete;
    TCanvasStateGuard& operator=(const TCanvasStateGuard&) = delete;

    const std::optional<plat::TRect>& Clip() const { return clip_; }

private:
    plat::TCanvas& canvas_;
    plat::TFont font_;
    plat::TPen pen_;
    plat::TBrush brush_;
    plat::TColor textColor_, bkColor_;
    int bkMode_;
    std::optional<plat::TRect> clip_;
};

} // namespace

// Where the bars and the text lines go, in coordinates centred on the rectangle with y upwards.
struct TvgrBarcode::TLayout {
    std::vector<std::string> Lines;
    std::vector<int> LineWidths, LineHeights;
    int TotalWidth = 0;
    int BarsX = 0, BarTop = 0, BarHeight = 0, TextY = 0;
    double S = 0, C = 1;
    plat::TRect Rect{};

    plat::TPoint ToDevice(double x, double y) const
    {
        return {Rect.Left + (Rect.Right - Rect.Left) / 2 + Nearest(x * C - y * S),
                Rect.Top + (Rect.Bottom - Rect.Top) / 2 - Nearest(x * S + y * C)};
    }
};

TvgrBarcode::TvgrBarcode() = default;

void TvgrBarcode::Assign(const TvgrBarcode& Source)
{
    if (&Source == this) return;
    text_ = Source.text_;
    modul_ = Source.modul_;
    ratio_ = Source.ratio_;
    type_ = Source.type_;
    checkSum_ = Source.checkSum_;
    showText_ = Source.showText_;
    angle_ = Source.angle_;
    Color = Source.Color;
    ColorBar = Source.ColorBar;
    checkSumMethod_ = Source.checkSumMethod_;
    font_.Assign(Source.font_);
    textPosition_ = Source.textPosition_;
    showTextOverLines_ = Source.showTextOverLines_;
    OnChange = Source.OnChange;
    widths_ = Source.widths_;
    checkedText_ = Source.checkedText_;
    uncheckedText_ = Source.uncheckedText_;
}

void TvgrBarcode::Change()
{
    if (OnChange) OnChange(*this);
}

namespace {

template <class T>
bool Store(T& field, const T& value)
{
    if (field == value) return false;
    field = value;
    return true;
}

} // namespace

void TvgrBarcode::SetText(const std::string& Value)
{
    if (Store(text_, Value)) Change();
}

void TvgrBarcode::SetRatio(double Value)
{
    if (Store(ratio_, Value)) Change();
}

void TvgrBarcode::SetBarcodeType(TvgrBarcodeType Value)
{
    if (Store(type_, Value)) Change();
}

void TvgrBarcode::SetShowText(TvgrBarcodeOption Value)
{
    if (Store(showText_, Value)) Change();
}

void TvgrBarcode::SetAngle(double Value)
{
    if (Store(angle_, Value)) Change();
}

void TvgrBarcode::SetTextPosition(TvgrShowTextPosition Value)
{
    if (Store(textPosition_, Value)) Change();
}

void TvgrBarcode::SetShowTextOverLines(bool Value)
{
    if (Store(showTextOverLines_, Value)) Change();
}

std::string TvgrBarcode::TypeName(TvgrBarcodeType Type)
{
    return ValidType(Type) ? kTypeNames[Type] : std::string();
}

std::string TvgrBarcode::GetTypeName() const
{
    return TypeName(type_);
}

bool TvgrBarcode::IsNumericType(TvgrBarcodeType Type)
{
    switch (Type) {
    case bcCode_2_5_interleaved: case bcCode_2_5_industrial: case bcCode_2_5_matrix:
    case bcCode128C: case bcCodeMSI: case bcCodePostNet: case bcCodeEAN8: case bcCodeEAN13:
    case bcCodeUPC_A: case bcCodeUPC_E0: case bcCodeUPC_E1: case bcCodeUPC_Supp2:
    case bcCodeUPC_Supp5: case bcCodeEAN128C:
        return true;
    default:
        return false;
    }
}

std::string TvgrBarcode::AddCheckDigit(std::string_view Digits) const
{
    return barcode::AddCheckDigit(Digits, checkSumMethod_);
}

void TvgrBarcode::ComputeWidths()
{
    switch (type_) {
    case bcCode_2_5_matrix:
        SetRatio(std::clamp(ratio_, 2.25, 3.0));
        break;
    case bcCode128A: case bcCode128B: case bcCode128C: case bcCode93: case bcCode93Extended:
    case bcCodeMSI: case bcCodeEAN128A: case bcCodeEAN128B: case bcCodeEAN128C:
        break;
    default:
        SetRatio(std::clamp(ratio_, 2.0, 3.0));
        break;
    }
    const int wide = Nearest(modul_ * ratio_);
    widths_ = {modul_, wide, wide * 3 / 2, wide * 2};
}

std::string TvgrBarcode::Encode(TvgrEncodeInput& in) const
{
    switch (type_) {
    case bcCode_2_5_interleaved: return Encode2of5Interleaved(in);
    case bcCode_2_5_industrial: return Encode2of5Industrial(in);
    case bcCode_2_5_matrix: return Encode2of5Matrix(in);
    case bcCode39: return EncodeCode39(in);
    case bcCode39Extended: return EncodeCode39Extended(in);
    case bcCode128A: return EncodeCode128(in, 'A', false);
    case bcCode128B: return EncodeCode128(in, 'B', false);
    case bcCode128C: return EncodeCode128(in, 'C', false);
    case bcCode93: return EncodeCode93(in);
    case bcCode93Extended: return EncodeCode93Extended(in);
    case bcCodeMSI: return EncodeMsi(in);
    case bcCodePostNet: return EncodePostNet(in);
    case bcCodeCodabar: return EncodeCodabar(in);
    case bcCodeEAN8: return EncodeEan8(in);
    case bcCodeEAN13: return EncodeEan13(in);
    case bcCodeUPC_A: return EncodeUpcA(in);
    case bcCodeUPC_E0: return EncodeUpcE(in, 0);
    case bcCodeUPC_E1: return EncodeUpcE(in, 1);
    case bcCodeUPC_Supp2: return EncodeUpcSupp2(in);
    case bcCodeUPC_Supp5: return EncodeUpcSupp5(in);
    case bcCodeEAN128A: return EncodeCode128(in, 'A', true);
    case bcCodeEAN128B: return EncodeCode128(in, 'B', true);
    case bcCodeEAN128C: return EncodeCode128(in, 'C', true);
    }
    throw EvgrBarcodeError(std::string(ClassName()) + ": wrong BarcodeType");
}

std::string TvgrBarcode::MakeModules()
{
    ComputeWidths();
    if (IsNumericType(type_)) {
        text_ = plat::Trim(text_);
        if (!AllDigits(text_)) throw EvgrBarcodeError("Barcode must be numeric");
    }
    if (!ValidType(type_)) throw EvgrBarcodeError(std::string(ClassName()) + ": wrong BarcodeType");

    const bool appendsCheck = AppendsCheckToText(type_) && checkSum_;
    TvgrEncodeInput in;
    in.Text = appendsCheck && text_ == checkedText_ ? uncheckedText_ : text_;
    in.CheckSum = checkSum_;
    in.CheckSumMethod = checkSumMethod_;
    in.ClassName = ClassName();
    in.TypeName = GetTypeName();
    const std::string source = in.Text;
    std::string modules = Encode(in);
    text_ = in.Text;
    if (appendsCheck) {
        checkedText_ = text_;
        uncheckedText_ = source;
    }
    return modules;
}

bool TvgrBarcode::IsValid()
{
    try {
        MakeModules();
        return true;
    } catch (const plat::Exception&) {
        return false;
    }
}

int TvgrBarcode::ModuleWidth(char module) const
{
    if (module >= '0' && module <= '3') return widths_[module - '0'];
    if (module >= '5' && module <= '8') return widths_[module - '5'];
    if (module >= 'A' && module <= 'D') return widths_[module - 'A'];
    throw EvgrBarcodeError(std::string(ClassName()) + ": internal Error");
}

int TvgrBarcode::ModulesWidth(const std::string& modules) const
{
    int width = 0;
    for (char m : modules) width += ModuleWidth(m);
    return width;
}

int TvgrBarcode::GetBarsWidth()
{
    return ModulesWidth(MakeModules());
}

TvgrBarcode::TLayout TvgrBarcode::MakeLayout(plat::TCanvas& canvas, const plat::TRect& rect,
                                             int barsWidth) const
{
    TLayout l;
    l.Rect = rect;
    if (showText_ == bcoCode || showText_ == bcoBoth) l.Lines.push_back(text_);
    if (showText_ == bcoTyp || showText_ == bcoBoth) l.Lines.push_back(GetTypeName());
    canvas.SetFont(font_);
    int textWidth = 0, textHeight = 0;
    for (const std::string& line : l.Lines) {
        const plat::TPoint extent = canvas.TextExtent(line);
        l.LineWidths.push_back(extent.X);
        l.LineHeights.push_back(extent.Y);
        textWidth = std::max(textWidth, extent.X);
        textHeight += extent.Y;
    }
    l.TotalWidth = std::max(textWidth, barsWidth);

    const double radians = angle_ * std::numbers::pi / 180.0;
    l.S = std::sin(radians);
    l.C = std::cos(radians);
    int avail, spread, textH;
    if (std::fabs(l.C) > std::fabs(l.S)) {
        avail = rect.Bottom - rect.Top;
        spread = Nearest(std::fabs(l.TotalWidth * l.S / 2));
        textH = Nearest(std::fabs(textHeight / l.C));
    } else {
        avail = rect.Right - rect.Left;
        spread = Nearest(std::fabs(l.TotalWidth * l.C / 2));
        textH = Nearest(std::fabs(textHeight / l.S));
    }
    if (textHeight > avail) {
        l.Lines.clear();
        textH = 0;
    }
    const int textAbove = showTextOverLines_ ? 0 : textH;
    const int top = avail / 2 - spread / 2;
    const bool textOnTop = textPosition_ <= stpTopCenter;
    l.BarTop = textOnTop ? top - textAbove : top;
    l.TextY = textOnTop ? top : textH - top;
    l.BarsX = -barsWidth / 2;
    l.BarHeight = avail - spread - textAbove;
    return l;
}

void TvgrBarcode::DrawBars(plat::TCanvas& canvas, const TLayout& l, const std::string& modules) const
{
    canvas.Brush().SetColor(ColorBar);
    canvas.Pen().SetStyle(plat::psClear);
    int x = l.BarsX;
    for (char m : modules) {
        const int w = ModuleWidth(m);
        const bool bar = m >= '5';
        const int h = m >= 'A' ? l.BarHeight * 2 / 5 : l.BarHeight;
        if (bar && w > 0 && h > 0) {
            // Covers the units x .. x + w - 1 across and BarTop - h + 1 .. BarTop down.
            canvas.Polygon({l.ToDevice(x, l.BarTop), l.ToDevice(x + w, l.BarTop),
                            l.ToDevice(x + w, l.BarTop - h), l.ToDevice(x, l.BarTop - h)});
        }
        x += w;
    }
}

void TvgrBarcode::DrawLines(plat::TCanvas& canvas, const TLayout& l) const
{
    plat::TFont font;
    font.Assign(font_);
    font.SetEscapement(Nearest(angle_ * 10));
    canvas.SetFont(font);
    canvas.SetTextColor(ColorBar);
    if (Color == plat::clNone) {
        canvas.SetBkMode(plat::TRANSPARENT);
    } else {
        canvas.Brush().SetColor(Color);
        canvas.SetBkColor(Color);
        canvas.SetBkMode(plat::OPAQUE);
    }
    int y = l.TextY;
    for (size_t i = 0; i < l.Lines.size(); ++i) {
        int x = 0;
        switch (textPosition_) {
        case stpTopRight: case stpBottomRight: x = l.TotalWidth - l.LineWidths[i]; break;
        case stpTopCenter: case stpBottomCenter: x = (l.TotalWidth - l.LineWidths[i]) / 2; break;
        default: break;
        }
        const plat::TPoint p = l.ToDevice(x - l.TotalWidth / 2, y);
        canvas.TextOut(p.X, p.Y, l.Lines[i]);
        y -= l.LineHeights[i];
    }
}

int TvgrBarcode::GetWidth()
{
    const int barsWidth = GetBarsWidth();
    plat::TCanvas screen;
    return MakeLayout(screen, plat::TRect{}, barsWidth).TotalWidth;
}

void TvgrBarcode::DrawBarcode(plat::TCanvas& Canvas, const plat::TRect& Rect)
{
    const std::string modules = MakeModules();
    const int barsWidth = ModulesWidth(modules);
    TCanvasStateGuard saved(Canvas);
    Canvas.SetClipRect(saved.Clip() ? plat::IntersectRect(*saved.Clip(), Rect) : Rect);
    if (Color != plat::clNone) { // no colour: the background shows through
        Canvas.Brush().SetColor(Color);
        Canvas.FillRect(Rect);
    }
    const TLayout layout = MakeLayout(Canvas, Rect, barsWidth);
    DrawBars(Canvas, layout, modules);
    if (!layout.Lines.empty()) DrawLines(Canvas, layout);
}

} // namespace auxreport
