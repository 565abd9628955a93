#include "auxreport/core/text/text_measure.h"

#include <algorithm>
#include <cstdlib>

#include "platform/graphics/colors.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

plat::TColor vgrColorToRGB(plat::TColor Color)
{
    const uint32_t value = static_cast<uint32_t>(Color);
    if (value >= 0x10000000u) return plat::GetSysColor(int(value & 0xFFFFFFu));
    return Color;
}

std::unique_ptr<plat::TFont> vgrCopyFontHandle(const plat::TFont& Font)
{
    auto copy = std::make_unique<plat::TFont>();
    copy->Assign(Font);
    return copy;
}

std::unique_ptr<plat::TFont> prCreateFontHandle(const plat::TFont& Font)
{
    return vgrCopyFontHandle(Font);
}

std::unique_ptr<plat::TFont> prCreateRotatedFont(const plat::TFont& Font)
{
    auto font = vgrCopyFontHandle(Font);
    font->SetEscapement(900);
    return font;
}

std::unique_ptr<plat::TFont> prCreateArialFont(plat::TCanvas& Canvas, int PointSize, plat::TColor Color)
{
    Canvas.SetTextColor(Color);
    auto font = std::make_unique<plat::TFont>();
    font->SetName("Arial");
    font->SetCharset(plat::DEFAULT_CHARSET);
    font->SetHeight(-plat::MulDiv(PointSize, plat::kScreenPixelsPerInch, 72));
    font->SetColor(Color);
    return font;
}

std::unique_ptr<plat::TFont> prCreateRotatedArialFont(plat::TCanvas& Canvas, int PointSize, plat::TColor Color)
{
    auto font = prCreateArialFont(Canvas, PointSize, Color);
    font->SetEscapement(900);
    return font;
}

namespace {

// A measuring canvas with a copy of the font.
std::unique_ptr<plat::TCanvas> MeasuringCanvas(const plat::TFont& font)
{
    auto canvas = std::make_unique<plat::TCanvas>();
    canvas->SetFont(font);
    return canvas;
}

} // namespace

int vgrGetFontHeight(const plat::TFont& Font)
{
    return MeasuringCanvas(Font)->TextMetrics().Height;
}

int vgrGetTextWidth(std::string_view Text, const plat::TFont& Font)
{
    return MeasuringCanvas(Font)->TextWidth(Text);
}

plat::TPoint prGetFontCharSize(const std::string& FontName, int Size)
{
    plat::TFont font;
    font.SetName(FontName);
    font.SetSize(Size);
    return MeasuringCanvas(font)->TextExtent("W");
}

std::optional<QRegion> vgrGetClipRegion(const plat::TCanvas& Canvas)
{
    if (!Canvas.HasClipRect()) return std::nullopt;
    return QRegion(plat::ToQRect(Canvas.ClipRect()));
}

void vgrSetClipRegion(plat::TCanvas& Canvas, const std::optional<QRegion>& Region)
{
    if (!Region) Canvas.ClearClipRect();
    else Canvas.SetClipRect(plat::FromQRect(Region->boundingRect()));
}

void prAddRectToRegion(std::optional<QRegion>& Region, const plat::TRect& Rect, int Mode)
{
    const QRegion rect(plat::ToQRect(Rect));
    if (!Region) {
        Region = rect;
        return;
    }
    switch (Mode) {
    case RGN_AND: Region = Region->intersected(rect); break;
    case RGN_OR: Region = Region->united(rect); break;
    case RGN_XOR: Region = Region->xored(rect); break;
    case RGN_DIFF: Region = Region->subtracted(rect); break;
    case RGN_COPY: Region = rect; break;
    default: break;
    }
}

namespace {

// The 0-based positions of the blanks among the first `count` characters.
std::vector<size_t> BlankPositions(std::string_view text, size_t count)
{
    std::vector<size_t> blanks;
    size_t pos = 0;
    char32_t ch = 0;
    for (size_t i = 0; i < count && pos < text.size(); ++i) {
        plat::Utf8Next(text, pos, ch);
        if (ch == U' ') blanks.push_back(i);
    }
    return blanks;
}

} // namespace

void vgrSpreadCharWidths(std::span<int> Widths, int TargetWidth, int CurrentWidth, bool Justify,
                         std::string_view Text)
{
    int d = TargetWidth - CurrentWidth;
    // One width per character; neither an empty text nor a short array is written past.
    const int n = int(std::min(plat::Utf8Length(Text), Widths.size()));
    if (n == 0 || d == 0) return;
    if (Justify && d > 0) {
        const std::vector<size_t> blanks = BlankPositions(Text, size_t(n));
        const int b = int(blanks.size());
        if (b == 0) return;
        if (d >= b) {
            for (size_t i : blanks) Widths[i] += d / b;
            d -= b * (d / b);
        }
        for (int i = 0; i < d; ++i) Widths[blanks[size_t(i)]] += 1;
        return;
    }
    if (std::abs(d) >= n) {
        for (int i = 0; i < n; ++i) Widths[size_t(i)] += d / n;
        d %= n;
    }
    if (d == 0) return;
    const int unit = d > 0 ? 1 : -1;
    const int step = n / std::abs(d);
    for (int i = 0; i < std::abs(d); ++i) Widths[size_t(i * step)] += unit;
}

} // namespace auxreport
