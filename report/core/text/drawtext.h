#pragma once
// TfrxDrawText: lays out and draws the text of text objects. Every text is measured at 600 dpi
// on a private bitmap canvas and then scaled, so a text wraps the same way on screen, printer
// and in exports. One global lock guards every instance: callers hold it (Lock/Unlock) around
// every step.
#include <QImage>
#include <QPointF>
#include <QRawFont>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/canvas.h"
#include "report/core/text/html_tags.h"
#include "report/core/widestrings/widestrings.h"

namespace report {

class TfrxDrawText {
public:
    // A rectangle in report units (pixels at 96 dpi).
    struct TRectF {
        double Left = 0, Top = 0, Right = 0, Bottom = 0;
    };

    TfrxDrawText();
    ~TfrxDrawText();
    TfrxDrawText(const TfrxDrawText&) = delete;
    TfrxDrawText& operator=(const TfrxDrawText&) = delete;

    static void Lock();
    static void Unlock();

    void SetFont(const plat::TFont& font);
    void SetOptions(bool wordWrap, bool allowTags, int rotation, bool wysiwyg, bool clipped, bool wordBreak,
                    bool rtlReading);
    void SetDimensions(double scaleX, double scaleY, double printScale, const TRectF& layoutRect,
                       const plat::TRect& outputRect);
    void SetSpacing(double lineSpacing, double charSpacing, double paragraphGap);
    void SetText(const TWideStrings& lines);
    void SetParaBreaks(bool first, bool last);

    // hAlign 0 left, 1 right, 2 centre, 3 justified; vAlign 0 top, 1 bottom, 2 centre.
    void DrawText(plat::TCanvas& canvas, int hAlign, int vAlign);

    double CalcHeight() const;
    double CalcTextWidth();
    double GetLineHeight() const;
    double GetUnusedHeight() const;
    // Cuts the layout at the lines that fit the layout height; returns the rest of the source
    // text (empty when everything fits). paragraphBreak tells whether the cut splits a paragraph.
    std::u16string GetOutBoundsText(bool& paragraphBreak);
    std::u16string GetInBoundsText() const { return SourceText; }
    std::u16string GetWrappedText() const { return WrappedLines.GetText(); }
    std::u16string RemoveTags(const std::u16string& text);

    // Whether the canvas is the report printer's canvas; replaced by the printing layer.
    static std::function<bool(plat::TCanvas&)> IsPrinterHook;
    static bool IsPrinter(plat::TCanvas& canvas) { return IsPrinterHook && IsPrinterHook(canvas); }

    plat::TCanvas& MeasureCanvas() { return measureCanvas_; }
    TfrxHTMLTagsList& Tags() { return tags_; }

    static constexpr int RefResolution = 600;
    static constexpr int ScreenResolution = 96;

    int FontSize = 10;
    double CharSpacing = 0, LineSpacing = 0, ParagraphGap = 0;
    int TextOutOptions = 0;
    TRectF LayoutRect;
    std::u16string SourceText;
    double PrintScale = 0;
    int Rotation = 0;
    bool RTLReading = false;
    plat::TRect OutputRect;
    double ScaleX = 1, ScaleY = 1;
    TWideStrings WrappedLines; // value: 1 first line of a paragraph, 2 last line
    bool WordBreak = false, WordWrap = false, Wysiwyg = true;
    bool UseDefaultCharset = false;

private:
    struct TOutputFont;
    struct TGlyphFont;
    void WrapLine(std::u16string line, int width, int spacing, int firstWidth);
    // Advance widths of the line (cumulative when asked) at the measuring canvas's resolution;
    // returns their plain sum.
    int FillCharWidths(const TfrxHTMLTags& tags, const std::u16string& text, bool cumulative, int spacing,
                       std::vector<int>& widths);
    // Makes the advance caches anew when the measuring font's face or height changed; called
    // before measuring a text with Advance.
    void SyncStyleCaches();
    // Width of one character in the style of its record.
    int Advance(const TfrxHTMLTag* tag, char16_t c, char16_t next);
    // The same when the character's advance is not known yet, or it is half of a surrogate pair.
    int MeasureAdvance(uint8_t style, char16_t c, char16_t next);
    void SetMeasureStyle(uint8_t style);
    int MeasureHeight() const { return measureHeight_; }
    void DrawTextLine(QPainter& painter, TOutputFont& font, int lineIndex, int align, int width, int y, int x,
                      double dpiX);
    // Widens the blanks of the line (in workWidths_) so that the line fills the width.
    void Justify(const std::u16string& line, double width, bool wholePixels);
    // Draws the characters [from, to) of the line, each at its place: pos advances by workWidths_.
    void DrawPlacedRun(QPainter& painter, const QFont& font, const QRawFont& raw, const std::u16string& line,
                       size_t from, size_t to, double& pos, double baseline);

    QImage measureImage_;
    plat::TCanvas measureCanvas_;
    TfrxHTMLTagsList tags_;
    std::vector<double> workWidths_; // the advances of the line being drawn, in output pixels
    std::vector<int> wrapWidths_; // WrapLine's running widths of the line at hand
    std::vector<double> workX_;
    // The output fonts drawn with lately.
    std::vector<std::unique_ptr<TGlyphFont>> glyphFonts_;
    bool printing_ = false;
    int measureHeight_ = 83;
    // Advances per style (bold, italic, ...) of the current font.
    struct TStyleCache;
    std::vector<std::unique_ptr<TStyleCache>> styleCache_;
    std::string cacheFont_;
    int cacheHeight_ = 0;
};

// Serves text objects without a report and the PDF export.
TfrxDrawText& frxSharedDrawText();

// Holds the layout lock for its lifetime.
class TfrxDrawTextLocker {
public:
    TfrxDrawTextLocker() { TfrxDrawText::Lock(); }
    ~TfrxDrawTextLocker() { TfrxDrawText::Unlock(); }
    TfrxDrawTextLocker(const TfrxDrawTextLocker&) = delete;
    TfrxDrawTextLocker& operator=(const TfrxDrawTextLocker&) = delete;
};

} // namespace report
