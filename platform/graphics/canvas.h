#pragma once
// TCanvas: drawing with the semantics of the classic Windows device context over Qt.
//
// A canvas draws on an image (a TBitmap's, or any QImage it is given) or through a painter that
// is already active (a widget's paint event, a metafile being recorded, a printer page). Shapes
// are never antialiased. Lines leave out their end point; rectangles and ellipses cover their
// bounding rectangle without its right and bottom edge. The pen mode combines pen and brush with
// the destination; CopyMode combines pattern, source and destination in CopyRect and the
// bit-block transfers. Text goes out in the text colour (the font's colour, unless changed with
// SetTextColor) over a background of the background colour (the brush's colour) when the
// background mode is OPAQUE (the brush is not clear).
//
// The rules of a device context that the drawing routines rely on:
// - a monochrome source (a bitmap with pixel format pf1bit) copied to a colour surface turns its
//   black pixels into the destination's text colour and its white ones into its background
//   colour; a colour source copied to a monochrome surface becomes white where it has the
//   source's background colour and black everywhere else;
// - pattern brushes are tiled from the surface's origin.
#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/clip_area.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/graphics/rasterops.h"
#include "platform/graphics/types.h"

namespace plat {

class TGraphic;
class TBitmap;
class MeasuredFont;
struct TGatheredText;

// Nearest-neighbour resampling of a 32-bit image to w x h; a negative size mirrors that way.
QImage Resample(const QImage& src, int w, int h);

// Background modes.
enum : int { TRANSPARENT = 1, OPAQUE = 2 };

class TCanvas {
public:
    // A canvas without surface: it measures text but draws nothing.
    TCanvas();
    // A canvas on an image that outlives it.
    explicit TCanvas(QImage* image);
    // A canvas drawing through an active painter that outlives it.
    explicit TCanvas(QPainter* painter);
    virtual ~TCanvas();

    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TFont& Font() { return font_; }
    TPen& Pen() { return pen_; }
    TBrush& Brush() { return brush_; }
    void SetFont(const TFont& f) { font_.Assign(f); }
    void SetPen(const TPen& p) { pen_.Assign(p); }
    void SetBrush(const TBrush& b) { brush_.Assign(b); }

    uint32_t CopyMode() const { return copyMode_; }
    void SetCopyMode(uint32_t rop) { copyMode_ = rop; }
    TPoint PenPos() const { return penPos_; }
    void SetPenPos(TPoint p) { penPos_ = p; }

    // Device state. The font sets the text colour, the brush the background colour and mode;
    // the setters below override them until the font or brush changes again.
    TColor TextColor() const { return textColor_; }
    void SetTextColor(TColor c) { textColor_ = c; }
    TColor BkColor() const { return bkColor_; }
    void SetBkColor(TColor c) { bkColor_ = c; }
    int BkMode() const { return bkMode_; }
    void SetBkMode(int mode) { bkMode_ = mode; }
    // Extra pixels after each character of text.
    int TextCharacterExtra() const { return charExtra_; }
    void SetTextCharacterExtra(int extra)
    {
        if (extra != charExtra_) measuredStale_ = true;
        charExtra_ = extra;
    }

    // Clipping: the clip rectangle is where drawing may land (the surface when none is set).
    TRect ClipRect() const;
    void SetClipRect(const TRect& r);
    void ClearClipRect();
    bool HasClipRect() const { return clip_.has_value(); }
    // The clip rectangle set on the canvas, as a drawing step clips to it (ClipRect bounds it by
    // the surface too).
    const std::optional<TRect>& OwnClipRect() const { return clip_; }

    // Lines and shapes.
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // Lines from each first point to its second, as MoveTo and LineTo draw them one after the
    // other (the pen position then stands at the last end point); a plain solid pen that copies
    // its colour sets all their pixels in one step.
    void Lines(const std::vector<std::pair<TPoint, TPoint>>& lines);
    void Polyline(const std::vector<TPoint>& points);
    void Polygon(const std::vector<TPoint>& points);
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void Ellipse(int left, int top, int right, int bottom);
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    // Fills with the brush, ignoring the pen and the pen mode.
    void FillRect(const TRect& r);
    // A one-pixel frame in the brush.
    void FrameRect(const TRect& r);
    // A rectangle (its right and bottom edge left out) and the colour XORed into it.
    struct TXorRect {
        TRect Rect;
        TColor Color;
    };
    // Inverts each rectangle with its colour, as a solid fill under the pen mode pmXor does:
    // where rectangles overlap, each of their colours is XORed in. On a 32-bit RGB image seen
    // without a transformation, the pixels within the writable area are changed directly.
    void XorRects(const std::vector<TXorRect>& rects);

    // Pixels. Reading outside the surface (or from a surface that cannot be read) gives clNone.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    // Text (top-left of the text cell at (x, y)); TextOut moves the pen to the text's end.
    void TextOut(int x, int y, std::string_view text);
    // Text clipped to the rectangle, whose background is filled first when the brush is not clear.
    void TextRect(const TRect& r, int x, int y, std::string_view text);
    int TextWidth(std::string_view text) const;
    int TextHeight(std::string_view text) const;
    TPoint TextExtent(std::string_view text) const; // X = width, Y = height
    // The current font with the character extra, made once and kept while they stay the same.
    const MeasuredFont& Measured() const;
    // Metrics of the current font: cell height, ascent, descent, internal leading and the
    // average character width.
    struct TTextMetric {
        int Height = 0, Ascent = 0, Descent = 0, InternalLeading = 0, AveCharWidth = 0;
        bool TrueType = true;
    };
    TTextMetric TextMetrics() const;

    // Pictures.
    void Draw(int x, int y, TGraphic& graphic);
    void StretchDraw(const TRect& r, TGraphic& graphic);
    // Copies the source canvas's rectangle onto this canvas's rectangle with CopyMode,
    // stretching with nearest-neighbour sampling.
    void CopyRect(const TRect& dest, TCanvas& source, const TRect& src);
    // Copies the bitmap's rectangle, replacing the bitmap's pixels of the colour with the brush.
    void BrushCopy(const TRect& dest, TBitmap& bitmap, const TRect& src, TColor color);

    // Bit-block transfers with a ternary raster operation; the source may be null when the
    // operation does not read it.
    void BitBlt(int x, int y, int w, int h, TCanvas* source, int sx, int sy, uint32_t rop);
    void StretchBlt(const TRect& dest, TCanvas* source, const TRect& src, uint32_t rop);
    void PatBlt(int x, int y, int w, int h, uint32_t rop) { BitBlt(x, y, w, h, nullptr, 0, 0, rop); }

    // Called after every drawing operation.
    std::function<void()> OnChange;

    // Gathered text, for a canvas on a PDF painter (a printer's page): plain lines of text in one
    // font and colour that need no clip and no background are kept and go out together, as one
    // run of glyphs, when anything else is drawn, at FlushText or when the canvas goes. The PDF
    // then holds one text object for those lines instead of one per line; every glyph stands
    // where it would have stood, drawn in the same order. Nothing changes on other painters.
    // The painter must not be used past the canvas (moved, clipped, drawn on) while text is
    // kept: FlushText first.
    void SetGatherText(bool on);
    void FlushText();
    // The text kept so far; null when the canvas does not gather.
    TGatheredText* GatheredText() const { return gathered_.get(); }

    // --- for the drawing routines of this library ---
    // The image pixels can be read and written through: the canvas's own image, or the image an
    // outside painter draws on when it has no transformation. nullptr otherwise.
    QImage* Image() const;
    // Runs a drawing step with a painter set up for this canvas (clip rectangle, no
    // antialiasing, source-over); extraClip narrows the clip further. A step that knows all it
    // draws lies inside the clip rectangle may leave the clip rectangle out (ownClip false), which
    // spares a printer or PDF a clip path. Fires OnChange.
    void Paint(const std::function<void(QPainter&)>& step, const TRect* extraClip = nullptr, bool ownClip = true);
    // The font as drawn, with the character extra applied.
    QFont DrawingFont() const;
    // Whether the surface is monochrome (a pf1bit bitmap).
    bool Monochrome() const { return monochrome_ && *monochrome_; }
    void SetMonochromeFlag(const bool* flag) { monochrome_ = flag; }
    // Sets pixels with the pen mode; used by the line drawing.
    void PlotPixels(const std::vector<QPoint>& points, TColor color, int rop2);
    // The pixels of the image that drawing may write: the clip rectangle within the image.
    TRect WritableRect(const QImage& img) const;
    // Those pixels as the painter's clip allows them, region and all.
    TClipArea WritableArea(const QImage& img) const;

private:
    void WireObjects();
    void FontChanged();
    void BrushChanged();
    void Changed();
    QBrush QtBrush() const;
    void ApplyBrush(QPainter& p) const;
    // Fills the rectangle (its right and bottom edge left out) with the brush.
    void FillWithBrush(QPainter& p, const TRect& r) const;
    int Rop2() const { return PenModeToRop2(pen_.Mode()); }
    // The pixels of a line from a to b without b, in pen style order.
    void StyledLine(TPoint a, TPoint b);
    // Appends them, the pen's dashes aside, to points.
    static void LinePixels(TPoint a, TPoint b, std::vector<QPoint>& points);
    void WideLine(TPoint a, TPoint b);
    void FillRing(const TRect& outer, int thickness, TColor color, int rop2);
    void FillInterior(const TRect& r, int rop2);
    // Combines the source pixels (already of the destination's size, or null) with the brush
    // and the destination.
    void BlitImage(const TRect& dest, const QImage* source, uint32_t rop);
    void BlitOnImage(QImage& img, const TRect& dest, const QImage* source, uint32_t rop);
    void BlitWithPainter(const TRect& dest, const QImage* source, uint32_t rop);
    // The brush as a tile of pixels; a null image for a solid brush.
    QImage PatternTile() const;
    QImage SourceImage(TCanvas& source, const TRect& src) const;
    friend class TBitmap;
    void DrawTextAt(QPainter& p, int x, int y, const QString& text, const MeasuredFont& font);

    QImage* image_ = nullptr;
    QPainter* painter_ = nullptr;
    const bool* monochrome_ = nullptr;

    TFont font_;
    TPen pen_;
    TBrush brush_;
    uint32_t copyMode_ = SRCCOPY;
    TPoint penPos_;
    TColor textColor_ = clWindowText;
    TColor bkColor_ = clWhite;
    int bkMode_ = OPAQUE;
    int charExtra_ = 0;
    std::optional<TRect> clip_;
    mutable std::shared_ptr<const MeasuredFont> measured_;
    // Whether the font or the character extra changed since measured_ was last matched to them.
    mutable bool measuredStale_ = true;
    std::unique_ptr<TGatheredText> gathered_;
};

// A rectangle (its right and bottom edge left out) filled with one colour.
struct TSolidRect {
    TRect Rect;
    TColor Color;
};
// Fills the rectangles in their order, as solid fills drawn one after another do, by writing the
// pixels of a 32-bit image directly: only the pixels within the area change.
void FillRectsOnImage(QImage& image, const TClipArea& area, const std::vector<TSolidRect>& rects);

} // namespace plat
