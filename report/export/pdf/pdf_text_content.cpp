// The text path of the PDF page content: a text object's background, frame, rotation and
// underlines, and its lines as glyph strings placed where the shared text layout puts them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <numbers>

#include "report/core/model/objects/memo_view.h"
#include "platform/rtl/rounding.h"
#include "report/core/text/drawtext.h"
#include "report/export/pdf/pdf_font.h"
#include "report/export/pdf/pdf_page_content.h"

namespace report {

namespace {

using plat::RoundInt;

bool Between(int v, int low, int high) { return v >= low && v <= high; }

// Angles whose text box lies across: the layout's width and height swap.
bool Across(int r) { return Between(r, 45, 89) || Between(r, 91, 135) || Between(r, 225, 269) || Between(r, 271, 315); }

// The text-layout lock, then the export's own; released in that order.
class TTextLocks {
public:
    TTextLocks() : export_(frxPDFExportLock(), std::defer_lock)
    {
        TfrxDrawText::Lock();
        export_.lock();
    }
    ~TTextLocks()
    {
        TfrxDrawText::Unlock();
        export_.unlock();
    }
    TTextLocks(const TTextLocks&) = delete;
    TTextLocks& operator=(const TTextLocks&) = delete;

private:
    std::unique_lock<std::mutex> export_;
};

} // namespace

std::mutex& frxPDFExportLock()
{
    static std::mutex lock;
    return lock;
}

void TfrxPDFPageContent::WriteText(TfrxCustomMemoView& memo, TBox box)
{
    const TfrxFrame& frame = memo.FrameLook();
    const double fw = box.fw, left = memo.AbsLeft(), top = memo.AbsTop();
    Text("q\r\n");
    Line({ToPDFX(left - fw), ToPDFY(top + memo.Height() + fw), (2 * fw + memo.Width()) * 0.75,
          (2 * fw + memo.Height()) * 0.75},
         "re");
    Text("W\r\nn\r\n");

    double width = memo.Width(), height = memo.Height();
    if (frame.DropShadow()) {
        const double s = frame.ShadowWidth();
        width -= s;
        height -= s;
        FillColor(frame.ShadowColor());
        StrokeColor(frame.ShadowColor());
        Line({ToPDFX(left + width), ToPDFY(top + height + s), s * 0.75, height * 0.75}, "re");
        Text("B\r\n");
        Line({ToPDFX(left + s), ToPDFY(top + height + s), width * 0.75, s * 0.75}, "re");
        Text("B\r\n");
        box.xR = ToPDFX(left + width);
        box.yB = ToPDFY(top + height);
        box.w = width * 0.75;
        box.h = height * 0.75;
    }

    TTextLocks locks;
    const plat::TFont* font = memo.Font();
    plat::TColor color = memo.Color();
    if (memo.HighlightActive()) {
        font = memo.Highlight()->Font();
        color = memo.Highlight()->Color();
    }
    TfrxDrawText& layout = frxSharedDrawText();
    layout.SetFont(*font);
    layout.SetOptions(memo.WordWrap, memo.AllowHTMLTags, memo.Rotation(), memo.Wysiwyg, memo.Clipped, memo.WordBreak,
                      memo.RTLReading);
    layout.SetSpacing(memo.LineSpacing, memo.CharSpacing, memo.ParagraphGap);
    const TfrxFrameTypes sides = frame.Typ();
    const int rectLeft = RoundInt(left) + (sides.testFlag(TfrxFrameStyles::ftLeft) ? RoundInt((fw - 1) / 2) : 0) +
                         RoundInt(memo.GapX);
    const int rectTop = RoundInt(top) + (sides.testFlag(TfrxFrameStyles::ftTop) ? RoundInt((fw - 1) / 2) : 0) +
                        RoundInt(memo.GapY);
    const int rectRight = RoundInt(left) + RoundInt(memo.Width()) -
                          (sides.testFlag(TfrxFrameStyles::ftRight) ? RoundInt(fw / 2) : 0) - RoundInt(memo.GapX) + 1;
    const int rectBottom = RoundInt(top) + RoundInt(memo.Height()) -
                           (sides.testFlag(TfrxFrameStyles::ftBottom) ? RoundInt(fw / 2) : 0) - RoundInt(memo.GapY) + 1;
    layout.SetDimensions(1, 1, 1, {double(rectLeft), double(rectTop), double(rectRight), double(rectBottom)},
                         {rectLeft, rectTop, rectRight, rectBottom});
    layout.SetParaBreaks(memo.FirstParaBreak(), memo.LastParaBreak());
    layout.SetText(memo.Memo());
    const double lineHeight = layout.GetLineHeight();

    if (color != clTransparent) {
        FillColor(color);
        Line({box.xL, box.yB, box.w, box.h}, "re");
        Text("f\r\n");
    }
    WriteFrameLines(memo, box);

    const int r = memo.Rotation();
    if (r > 0) {
        const double angle = r * std::numbers::pi / 180, s = std::sin(angle), c = std::cos(angle);
        double ox, oy;
        if (r == 90 || r == 180 || r == 270) {
            ox = ToPDFX(left + memo.Width() / 2);
            oy = ToPDFY(top + memo.Height() / 2);
        } else {
            const double p = Across(r) ? memo.Height() : memo.Width(), q = Across(r) ? memo.Width() : memo.Height();
            ox = ToPDFX(left + (p * c + q * s) * 0.5);
            oy = ToPDFY(top + (p * s + q * c) * 0.5);
        }
        Line({c, s, -s, c, ox, oy}, "cm");
    }

    if (memo.Underlines && lineHeight > 0) {
        const int count = static_cast<int>(memo.Height() / lineHeight);
        for (int i = 1; i <= count; ++i) {
            const double y = ToPDFY(top + memo.GapY + 1 + i * lineHeight);
            StrokeColor(frame.Color());
            Line({fw * 0.75}, "w");
            Line({box.xL, y}, "m");
            Line({box.xR, y}, "l");
            Text("S\r\n");
        }
    }
    WriteTextLines(layout, memo, *font, font->Color(), width, height, lineHeight);
    Text("Q\r\n");
}

namespace {

bool PdfTextHasBreak(std::u16string_view line)
{
    return std::any_of(line.begin(), line.end(), [](char16_t c) { return c == 0 || c == 10 || c == 13 || c == 0x2028; });
}

// Whether a line of the text has a '<'.
bool PdfTextHasTagMark(const TWideStrings& text)
{
    for (int i = 0; i < text.GetCount(); ++i)
        if (text.LineView(i).find(u'<') != std::u16string_view::npos)
            return true;
    return false;
}

} // namespace

void TfrxPDFPageContent::WriteTextLines(TfrxDrawText& layout, TfrxCustomMemoView& memo, const plat::TFont& font,
                                        plat::TColor fontColor, double width, double height, double lineHeight)
{
    // A single wrapped line without tags is measured in the layout at hand: laid out again on
    // its own it would come out the same (it fits the narrower first line already). Its line is
    // read where it is; other texts go through their wrapped text, each line laid out alone.
    const bool measuredAlready = layout.WrappedLines.GetCount() == 1 &&
                                 !PdfTextHasBreak(layout.WrappedLines.LineView(0)) && !PdfTextHasTagMark(memo.Memo());
    TWideStrings rewrapped;
    if (!measuredAlready)
        rewrapped.SetText(layout.GetWrappedText());
    const TWideStrings& lines = measuredAlready ? layout.WrappedLines : rewrapped;
    const int n = lines.GetCount();
    if (n == 0)
        return;
    TfrxPDFFont& pdfFont = fonts_.FindDocumentFont(font.Name(), font.Style());
    const int size = font.Size();
    content_ += pdfFont.Name();
    content_ += ' ';
    content_ += std::to_string(size);
    content_ += " Tf\r\n";
    FillColor(fontColor == clTransparent ? 0 : fontColor);
    const double cs = memo.CharSpacing * 0.75;
    if (cs != 0)
        Line({cs}, "Tc");
    layout.SetSpacing(memo.LineSpacing, memo.CharSpacing, 0);

    const int r = memo.Rotation();
    const TfrxHAlign hAlign = memo.HAlign;
    const TfrxVAlign vAlign = memo.VAlign;
    for (int i = 0; i < n; ++i) {
        const std::u16string_view line = lines.LineView(i);
        if (line.empty())
            continue;
        const double pg = i == 0 ? memo.ParagraphGap : 0;
        const double dx = hAlign == TfrxCustomMemoView::haRight ? cs : 0;
        if (!measuredAlready) {
            TWideStrings one;
            one.Add(std::u16string(line));
            layout.SetText(one);
        }
        const double wl = layout.CalcTextWidth();
        double x, y;
        if (r <= 0) {
            const double left = memo.AbsLeft() + 1.5 * memo.GapX + size * 0.01 + pg;
            const double roomX = width - 2 * memo.GapX - pg;
            x = hAlign == TfrxCustomMemoView::haRight    ? left + roomX - wl
                : hAlign == TfrxCustomMemoView::haCenter ? left + (roomX - wl) / 2
                                                         : left;
            const double top = memo.AbsTop() + memo.GapY - size * 0.1;
            const double roomY = height - 2 * memo.GapY;
            const double py = vAlign == TfrxCustomMemoView::vaBottom   ? top + roomY - (n - i - 1) * lineHeight
                              : vAlign == TfrxCustomMemoView::vaCenter ? top + (roomY - n * lineHeight) / 2 + (i + 1) * lineHeight
                                                                       : top + (i + 1) * lineHeight;
            x = ToPDFX(x) + dx;
            y = ToPDFY(py);
        } else {
            const bool across = Between(r, 45, 135) || Between(r, 225, 315);
            const double p = across ? height : width, q = across ? width : height;
            const double rx = hAlign == TfrxCustomMemoView::haRight    ? p / 2 - wl
                              : hAlign == TfrxCustomMemoView::haCenter ? -wl / 2
                                                                       : -p / 2;
            const double ry = vAlign == TfrxCustomMemoView::vaBottom   ? q / 2 - (n - i - 1) * lineHeight
                              : vAlign == TfrxCustomMemoView::vaCenter ? -n * lineHeight / 2 + (i + 1) * lineHeight
                                                                       : (i + 1) * lineHeight - q / 2;
            x = rx * 0.75 + dx;
            y = size * 0.4 - ry * 0.75;
        }
        Text("BT\r\n");
        Line({x, y}, "Td");
        pdfFont.AppendGlyphString(content_, line, memo.RTLReading);
        Text(" Tj\r\nET\r\n");
        const auto decorate = [&](double shift) {
            StrokeColor(fontColor == clTransparent ? 0 : fontColor);
            Line({size * 0.08}, "w");
            Line({x, y + shift}, "m");
            Line({x + wl * 0.75, y + shift}, "l");
            Text("S\r\n");
        };
        if (font.Style().testFlag(plat::fsUnderline))
            decorate(-size * 0.12);
        if (font.Style().testFlag(plat::fsStrikeOut))
            decorate(size * 0.28);
    }
}

} // namespace report
