#include "platform/graphics/canvas.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPolygon>
#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstdlib>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/text_advances.h"
#include "platform/graphics/text_measure.h"

namespace plat {

namespace {

bool Is32Bit(const QImage& img)
{
    const auto f = img.format();
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
           f == QImage::Format_ARGB32_Premultiplied;
}

// The rows of a 32-bit image, for drawing steps that write its pixels themselves.
class TPixelRows {
public:
    explicit TPixelRows(QImage& img)
        : bits_(img.bits()), stride_(img.bytesPerLine()), width_(img.width()), height_(img.height())
    {
        assert(Is32Bit(img));
    }

    // Hands each row of the part of r that lies within the clip rectangle (itself within the
    // image) to op, as its first pixel and its width.
    template <class Op>
    void ForEach(const TRect& r, const TRect& clip, Op op) const
    {
        assert(clip.Left >= 0 && clip.Top >= 0 && clip.Right <= width_ && clip.Bottom <= height_);
        const int left = std::max(r.Left, clip.Left), right = std::min(r.Right, clip.Right);
        const int top = std::max(r.Top, clip.Top), bottom = std::min(r.Bottom, clip.Bottom);
        if (left >= right || top >= bottom)
            return;
        for (int y = top; y < bottom; ++y)
            op(reinterpret_cast<uint32_t*>(bits_ + y * stride_) + left, right - left);
    }
    // The same for the part of r within the area.
    template <class Op>
    void ForEach(const TRect& r, const TClipArea& area, Op op) const
    {
        if (area.IsRectangle()) {
            ForEach(r, area.Bounds(), op);
            return;
        }
        for (const TRect& part : area.Within(r))
            ForEach(part, part, op);
    }

private:
    uchar* bits_;
    qsizetype stride_;
    int width_, height_;
};

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// On/off run lengths of the dashed pen styles, in pixels.
const std::vector<int>& DashPattern(TPenStyle style)
{
    static const std::vector<int> none;
    static const std::vector<int> dash = {18, 6};
    static const std::vector<int> dot = {3, 3};
    static const std::vector<int> dashDot = {9, 6, 3, 6};
    static const std::vector<int> dashDotDot = {9, 3, 3, 3, 3, 3};
    switch (style) {
    case psDash: return dash;
    case psDot: return dot;
    case psDashDot: return dashDot;
    case psDashDotDot: return dashDotDot;
    default: return none;
    }
}

bool DashOn(const std::vector<int>& pattern, int index)
{
    int total = 0;
    for (int v : pattern) total += v;
    int pos = index % total;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pos < pattern[i]) return i % 2 == 0;
        pos -= pattern[i];
    }
    return true;
}

TRect Normalized(TRect r)
{
    if (r.Left > r.Right) std::swap(r.Left, r.Right);
    if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
    return r;
}

Qt::BrushStyle HatchStyle(TBrushStyle s)
{
    switch (s) {
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    case bsClear: return Qt::NoBrush;
    default: return Qt::SolidPattern;
    }
}

} // namespace

QImage Resample(const QImage& src, int w, int h)
{
    const int aw = std::abs(w), ah = std::abs(h);
    if (src.width() == aw && src.height() == ah && w > 0 && h > 0) return src;
    QImage out(aw, ah, QImage::Format_RGB32);
    for (int y = 0; y < ah; ++y) {
        const int sy = static_cast<int>(int64_t(y) * src.height() / ah);
        const auto* in = reinterpret_cast<const uint32_t*>(src.constScanLine(h < 0 ? src.height() - 1 - sy : sy));
        auto* o = reinterpret_cast<uint32_t*>(out.scanLine(y));
        for (int x = 0; x < aw; ++x) {
            const int sx = static_cast<int>(int64_t(x) * src.width() / aw);
            o[x] = in[w < 0 ? src.width() - 1 - sx : sx];
        }
    }
    return out;
}

// ---- construction and state ----

TCanvas::TCanvas() { WireObjects(); }
TCanvas::TCanvas(QImage* image) : image_(image) { WireObjects(); }
TCanvas::TCanvas(QPainter* painter) : painter_(painter) { WireObjects(); }
TCanvas::~TCanvas() { FlushText(); }

void TCanvas::WireObjects()
{
    font_.OnChange = [this](TGraphicsObject&) { FontChanged(); };
    brush_.OnChange = [this](TGraphicsObject&) { BrushChanged(); };
    FontChanged();
    BrushChanged();
}

void TCanvas::FontChanged()
{
    textColor_ = font_.Color();
    measuredStale_ = true;
}

void TCanvas::BrushChanged()
{
    bkColor_ = brush_.Color();
    bkMode_ = brush_.Style() == bsClear && !brush_.Bitmap() ? TRANSPARENT : OPAQUE;
}

void TCanvas::Changed()
{
    if (OnChange) OnChange();
}

QImage* TCanvas::Image() const
{
    if (image_) return image_->isNull() ? nullptr : image_;
    if (painter_ && painter_->isActive() && painter_->device() &&
        painter_->device()->devType() == QInternal::Image && painter_->transform().isIdentity())
        return static_cast<QImage*>(painter_->device());
    return nullptr;
}

TRect TCanvas::ClipRect() const
{
    TRect surface;
    if (image_) {
        surface = Rect(0, 0, image_->width(), image_->height());
    } else if (painter_ && painter_->isActive()) {
        // A painter's clip may reach past its device: the surface is where both allow drawing.
        if (painter_->device())
            surface = Rect(0, 0, painter_->device()->width(), painter_->device()->height());
        if (painter_->hasClipping()) {
            const TRect clip = FromQRect(painter_->clipBoundingRect().toAlignedRect());
            surface = painter_->device() ? IntersectRect(surface, clip) : clip;
        }
    }
    if (clip_) return IntersectRect(*clip_, surface);
    return surface;
}

TRect TCanvas::WritableRect(const QImage& img) const
{
    return IntersectRect(ClipRect(), Rect(0, 0, img.width(), img.height()));
}

TClipArea TCanvas::WritableArea(const QImage& img) const
{
    const TRect bounds = WritableRect(img);
    // A painter clipping to a region of several rectangles leaves the pixels between them alone.
    if (!image_ && painter_ && painter_->hasClipping() && !IsRectEmpty(bounds))
        return TClipArea(painter_->clipRegion(), bounds);
    return TClipArea(bounds);
}

void TCanvas::SetClipRect(const TRect& r) { clip_ = Normalized(r); }
void TCanvas::ClearClipRect() { clip_.reset(); }

namespace {

// What the drawing steps change on a painter they are lent: put back by hand after each step,
// which costs a few comparisons where the painter's own save and restore copy its whole state
// twice and make it set every part up again. Steps set a clip only through the canvas.
class TLentPainterState {
public:
    explicit TLentPainterState(const QPainter& p)
        : pen_(p.pen()), brush_(p.brush()), background_(p.background()), font_(p.font()),
          transform_(p.worldTransform()), hints_(p.renderHints()), mode_(p.compositionMode()),
          backgroundMode_(p.backgroundMode()), direction_(p.layoutDirection())
    {
    }

    // Puts the state back; the clip the step was given is turned off (the painter had none).
    void Restore(QPainter& p) const
    {
        if (p.hasClipping()) p.setClipping(false);
        if (p.pen() != pen_) p.setPen(pen_);
        if (p.brush() != brush_) p.setBrush(brush_);
        if (p.background() != background_) p.setBackground(background_);
        if (p.font() != font_) p.setFont(font_);
        if (p.worldTransform() != transform_) p.setWorldTransform(transform_);
        if (p.renderHints() != hints_) {
            p.setRenderHints(~hints_, false);
            p.setRenderHints(hints_, true);
        }
        if (p.compositionMode() != mode_) p.setCompositionMode(mode_);
        if (p.backgroundMode() != backgroundMode_) p.setBackgroundMode(backgroundMode_);
        if (p.layoutDirection() != direction_) p.setLayoutDirection(direction_);
    }

private:
    QPen pen_;
    QBrush brush_, background_;
    QFont font_;
    QTransform transform_;
    QPainter::RenderHints hints_;
    QPainter::CompositionMode mode_;
    Qt::BGMode backgroundMode_;
    Qt::LayoutDirection direction_;
};

} // namespace

void TCanvas::Paint(const std::function<void(QPainter&)>& step, const TRect* extraClip, bool ownClip)
{
    // Text kept back goes out before what is drawn over it.
    if (gathered_ && !gathered_->Empty()) FlushText();
    auto setup = [&](QPainter& p) {
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform, false);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setBackgroundMode(Qt::TransparentMode);
        // The canvas's clip and the extra one narrow the painter's own clip in a single step.
        std::optional<TRect> clip = ownClip ? clip_ : std::nullopt;
        if (extraClip) clip = clip ? IntersectRect(*clip, Normalized(*extraClip)) : *extraClip;
        if (clip) p.setClipRect(ToQRect(*clip), p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    };
    if (painter_) {
        if (!painter_->isActive()) return;
        if (painter_->hasClipping()) {
            // The painter's own clip comes back only through a full restore.
            painter_->save();
            setup(*painter_);
            step(*painter_);
            painter_->restore();
        } else {
            const TLentPainterState lent(*painter_);
            setup(*painter_);
            step(*painter_);
            lent.Restore(*painter_);
        }
    } else if (image_ && !image_->isNull()) {
        QPainter p(image_);
        setup(p);
        step(p);
    } else {
        return;
    }
    Changed();
}

QBrush TCanvas::QtBrush() const
{
    if (const TBitmap* pattern = brush_.Bitmap(); pattern && !pattern->Image().isNull()) {
        QImage tile = pattern->Image().convertToFormat(QImage::Format_RGB32);
        if (pattern->Monochrome()) {
            const uint32_t fore = ToPixel(textColor_), back = ToPixel(bkColor_);
            for (int y = 0; y < tile.height(); ++y) {
                auto* row = reinterpret_cast<uint32_t*>(tile.scanLine(y));
                for (int x = 0; x < tile.width(); ++x) row[x] = (row[x] & 0xFFFFFF) ? back : fore;
            }
        }
        return QBrush(tile);
    }
    return QBrush(ToQColor(brush_.Color()), HatchStyle(brush_.Style()));
}

void TCanvas::ApplyBrush(QPainter& p) const
{
    p.setBrush(QtBrush());
    p.setBackground(ToQColor(bkColor_));
    p.setBackgroundMode(bkMode_ == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
}

void TCanvas::FillWithBrush(QPainter& p, const TRect& r) const
{
    // A solid brush is the same as a plain fill, which the painter does without outlining a path.
    if (brush_.Style() == bsSolid && !brush_.Bitmap()) {
        p.fillRect(ToQRect(r), ToQColor(brush_.Color()));
        return;
    }
    ApplyBrush(p);
    p.setPen(Qt::NoPen);
    p.drawRect(ToQRect(r));
}

QFont TCanvas::DrawingFont() const { return Measured().Font(); }

const MeasuredFont& TCanvas::Measured() const
{
    if (measuredStale_) {
        if (!measured_ || !measured_->Matches(font_, charExtra_)) measured_ = MeasuredFontOf(font_, charExtra_);
        measuredStale_ = false;
    }
    return *measured_;
}

// ---- pixels and lines ----

void TCanvas::PlotPixels(const std::vector<QPoint>& points, TColor color, int rop2)
{
    if (points.empty() || rop2 == R2_NOP) return;
    QImage* img = Image();
    if (img && Is32Bit(*img)) {
        const TClipArea area = WritableArea(*img);
        const uint32_t pen = ToPixel(color);
        for (const QPoint& pt : points) {
            if (!area.Contains(pt.x(), pt.y())) continue;
            auto* px = reinterpret_cast<uint32_t*>(img->scanLine(pt.y())) + pt.x();
            *px = rop2 == R2_COPYPEN ? pen : ApplyRop2(rop2, pen, *px);
        }
        Changed();
        return;
    }
    Paint([&](QPainter& p) {
        p.setCompositionMode(Rop2CompositionMode(rop2));
        p.setPen(QPen(ToQColor(color), 0));
        p.drawPoints(points.data(), static_cast<int>(points.size()));
    });
}

TColor TCanvas::Pixel(int x, int y) const
{
    const QImage* img = Image();
    if (!img || !img->valid(x, y)) return clNone;
    return FromPixel(img->pixel(x, y));
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    PlotPixels({QPoint(x, y)}, color, R2_COPYPEN);
}

void TCanvas::StyledLine(TPoint a, TPoint b)
{
    if (pen_.Style() == psClear) return;
    if (pen_.Width() > 1) {
        WideLine(a, b);
        return;
    }
    const auto& dashes = DashPattern(pen_.Style());
    std::vector<QPoint> pixels, on, off;
    LinePixels(a, b, pixels);
    if (dashes.empty()) {
        PlotPixels(pixels, pen_.Color(), Rop2());
        return;
    }
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (DashOn(dashes, static_cast<int>(i))) on.push_back(pixels[i]);
        else off.push_back(pixels[i]);
    }
    PlotPixels(on, pen_.Color(), Rop2());
    if (bkMode_ == OPAQUE) PlotPixels(off, bkColor_, Rop2());
}

void TCanvas::LinePixels(TPoint a, TPoint b, std::vector<QPoint>& points)
{
    const int dx = b.X - a.X, dy = b.Y - a.Y;
    const int n = std::max(std::abs(dx), std::abs(dy));
    for (int i = 0; i < n; ++i)
        // In 64 bits: a line of a page zoomed far passes the range of int products.
        points.emplace_back(a.X + static_cast<int>(FloorDiv(2LL * i * dx + n, 2LL * n)),
                            a.Y + static_cast<int>(FloorDiv(2LL * i * dy + n, 2LL * n)));
}

void TCanvas::Lines(const std::vector<std::pair<TPoint, TPoint>>& lines)
{
    if (lines.empty()) return;
    if (pen_.Style() != psClear && pen_.Width() <= 1 && DashPattern(pen_.Style()).empty() && Rop2() == R2_COPYPEN) {
        // Each pixel takes the pen's colour whichever line sets it.
        std::vector<QPoint> pixels;
        for (const auto& [a, b] : lines) LinePixels(a, b, pixels);
        PlotPixels(pixels, pen_.Color(), Rop2());
    } else {
        for (const auto& [a, b] : lines) StyledLine(a, b);
    }
    penPos_ = lines.back().second;
}

void TCanvas::WideLine(TPoint a, TPoint b)
{
    if (Rop2() == R2_NOP) return;
    Paint([&](QPainter& p) {
        p.setCompositionMode(Rop2CompositionMode(Rop2()));
        p.setPen(QPen(ToQColor(pen_.Color()), pen_.Width(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(ToQPoint(a), ToQPoint(b));
    });
}

void TCanvas::MoveTo(int x, int y) { penPos_ = {x, y}; }

void TCanvas::LineTo(int x, int y)
{
    StyledLine(penPos_, {x, y});
    penPos_ = {x, y};
}

void TCanvas::Polyline(const std::vector<TPoint>& points)
{
    for (size_t i = 1; i < points.size(); ++i) StyledLine(points[i - 1], points[i]);
}

void TCanvas::Polygon(const std::vector<TPoint>& points)
{
    if (points.size() < 2) return;
    if (Rop2() != R2_NOP && (brush_.Style() != bsClear || brush_.Bitmap())) {
        QPolygon poly;
        for (const TPoint& pt : points) poly << ToQPoint(pt);
        Paint([&](QPainter& p) {
            p.setCompositionMode(Rop2CompositionMode(Rop2()));
            p.setPen(Qt::NoPen);
            ApplyBrush(p);
            p.drawPolygon(poly, Qt::OddEvenFill);
        });
    }
    for (size_t i = 0; i < points.size(); ++i) StyledLine(points[i], points[(i + 1) % points.size()]);
}

// ---- rectangles and ellipses ----

void TCanvas::FillInterior(const TRect& r, int rop2)
{
    if (IsRectEmpty(r) || rop2 == R2_NOP || (brush_.Style() == bsClear && !brush_.Bitmap())) return;
    Paint([&](QPainter& p) {
        p.setCompositionMode(Rop2CompositionMode(rop2));
        FillWithBrush(p, r);
    });
}

void TCanvas::FillRing(const TRect& o, int t, TColor color, int rop2)
{
    if (IsRectEmpty(o) || rop2 == R2_NOP) return;
    Paint([&](QPainter& p) {
        p.setCompositionMode(Rop2CompositionMode(rop2));
        const QColor c = ToQColor(color);
        if (2 * t >= o.Width() || 2 * t >= o.Height()) {
            p.fillRect(ToQRect(o), c);
            return;
        }
        p.fillRect(ToQRect(Rect(o.Left, o.Top, o.Right, o.Top + t)), c);
        p.fillRect(ToQRect(Rect(o.Left, o.Bottom - t, o.Right, o.Bottom)), c);
        p.fillRect(ToQRect(Rect(o.Left, o.Top + t, o.Left + t, o.Bottom - t)), c);
        p.fillRect(ToQRect(Rect(o.Right - t, o.Top + t, o.Right, o.Bottom - t)), c);
    });
}

void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    const TRect r = Normalized(Rect(left, top, right, bottom));
    if (pen_.Style() == psClear) {
        // Without a pen only the inside is filled: one pixel less on the right and bottom.
        FillInterior(Rect(r.Left, r.Top, r.Right - 1, r.Bottom - 1), Rop2());
        return;
    }
    const int w = pen_.Width();
    if (w == 1) {
        FillInterior(InflateRect(r, -1, -1), Rop2());
        if (pen_.Style() == psSolid || pen_.Style() == psInsideFrame) {
            FillRing(r, 1, pen_.Color(), Rop2());
        } else if (!IsRectEmpty(r)) {
            const int x2 = r.Right - 1, y2 = r.Bottom - 1;
            StyledLine({r.Left, r.Top}, {x2, r.Top});
            StyledLine({x2, r.Top}, {x2, y2});
            StyledLine({x2, y2}, {r.Left, y2});
            StyledLine({r.Left, y2}, {r.Left, r.Top});
        }
        return;
    }
    // A wide pen is centred on the outline, or kept inside it with psInsideFrame.
    const int e = pen_.Style() == psInsideFrame ? 0 : (w - 1) / 2;
    const TRect outer = InflateRect(r, e, e);
    FillInterior(InflateRect(outer, -w, -w), Rop2());
    FillRing(outer, w, pen_.Color(), Rop2());
}

void TCanvas::Ellipse(int left, int top, int right, int bottom)
{
    const TRect r = Normalized(Rect(left, top, right, bottom));
    if (IsRectEmpty(r) || Rop2() == R2_NOP) return;
    Paint([&](QPainter& p) {
        p.setCompositionMode(Rop2CompositionMode(Rop2()));
        if (brush_.Style() == bsClear && !brush_.Bitmap()) p.setBrush(Qt::NoBrush);
        else ApplyBrush(p);
        if (pen_.Style() == psClear) {
            p.setPen(Qt::NoPen);
            p.drawEllipse(QRectF(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
            return;
        }
        const int w = pen_.Width();
        const int inset = pen_.Style() == psInsideFrame ? w / 2 : 0;
        p.setPen(QPen(ToQColor(pen_.Color()), w == 1 ? 0 : w));
        // Half-pixel placement makes the outline cover exactly the bounds less right and bottom.
        p.drawEllipse(QRectF(r.Left + inset + 0.5, r.Top + inset + 0.5, r.Width() - 1 - 2 * inset,
                             r.Height() - 1 - 2 * inset));
    });
}

void TCanvas::FillRect(const TRect& r)
{
    const TRect n = Normalized(r);
    if (IsRectEmpty(n) || (brush_.Style() == bsClear && !brush_.Bitmap())) return;
    Paint([&](QPainter& p) { FillWithBrush(p, n); });
}

void TCanvas::XorRects(const std::vector<TXorRect>& rects)
{
    if (rects.empty())
        return;
    QImage* img = Image();
    if (!img || img->format() != QImage::Format_RGB32) {
        Paint([&](QPainter& p) {
            p.setCompositionMode(Rop2CompositionMode(R2_XORPEN));
            for (const TXorRect& r : rects)
                p.fillRect(ToQRect(Normalized(r.Rect)), ToQColor(r.Color));
        });
        return;
    }
    const TClipArea writable = WritableArea(*img);
    const TPixelRows rows(*img);
    for (const TXorRect& r : rects) {
        // The alpha byte of an RGB32 pixel stays as it is.
        const uint32_t bits = ToPixel(r.Color) & 0x00FFFFFFu;
        rows.ForEach(Normalized(r.Rect), writable, [bits](uint32_t* row, int width) {
            for (int x = 0; x < width; ++x)
                row[x] ^= bits;
        });
    }
    Changed();
}

void FillRectsOnImage(QImage& image, const TClipArea& area, const std::vector<TSolidRect>& rects)
{
    if (area.IsEmpty())
        return;
    const TPixelRows rows(image);
    TColor color = rects.empty() ? clNone : rects.front().Color;
    uint32_t pixel = ToPixel(color);
    for (const TSolidRect& r : rects) {
        if (r.Color != color) {
            color = r.Color;
            pixel = ToPixel(color);
        }
        auto fill = [pixel](uint32_t* row, int width) {
            for (int x = 0; x < width; ++x)
                row[x] = pixel;
        };
        rows.ForEach(r.Rect, area, fill);
    }
}

void TCanvas::FrameRect(const TRect& r)
{
    const TRect n = Normalized(r);
    if (IsRectEmpty(n) || (brush_.Style() == bsClear && !brush_.Bitmap())) return;
    Paint([&](QPainter& p) {
        const QBrush b = QtBrush();
        p.fillRect(ToQRect(Rect(n.Left, n.Top, n.Right, n.Top + 1)), b);
        if (n.Height() > 1) p.fillRect(ToQRect(Rect(n.Left, n.Bottom - 1, n.Right, n.Bottom)), b);
        if (n.Height() > 2) {
            p.fillRect(ToQRect(Rect(n.Left, n.Top + 1, n.Left + 1, n.Bottom - 1)), b);
            if (n.Width() > 1) p.fillRect(ToQRect(Rect(n.Right - 1, n.Top + 1, n.Right, n.Bottom - 1)), b);
        }
    });
}

// ---- text ----

void TCanvas::DrawTextAt(QPainter& p, int x, int y, const QString& text, const MeasuredFont& font)
{
    const QFontMetrics& m = font.Metrics();
    p.save();
    p.translate(x, y);
    if (font_.Escapement() != 0) p.rotate(-font_.Escapement() / 10.0);
    if (bkMode_ == OPAQUE)
        p.fillRect(QRect(0, 0, m.horizontalAdvance(text), font.Ascent() + font.Descent()), ToQColor(bkColor_));
    p.setFont(font.Font());
    p.setPen(ToQColor(textColor_));
    p.drawText(QPoint(0, font.Ascent()), text);
    p.restore();
}

void TCanvas::TextOut(int x, int y, std::string_view text)
{
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const std::shared_ptr<const MeasuredFont> f = MeasuredFontOf(font_, charExtra_);
    Paint([&](QPainter& p) { DrawTextAt(p, x, y, s, *f); });
    penPos_ = {x + TextWidth(text), y};
}

void TCanvas::TextRect(const TRect& r, int x, int y, std::string_view text)
{
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const std::shared_ptr<const MeasuredFont> f = MeasuredFontOf(font_, charExtra_);
    const bool opaque = brush_.Style() != bsClear;
    const int mode = bkMode_;
    bkMode_ = TRANSPARENT;
    Paint(
        [&](QPainter& p) {
            if (opaque) p.fillRect(ToQRect(r), ToQColor(bkColor_));
            DrawTextAt(p, x, y, s, *f);
        },
        &r);
    bkMode_ = mode;
}

TPoint TCanvas::TextExtent(std::string_view text) const { return {TextWidth(text), TextHeight(text)}; }

int TCanvas::TextWidth(std::string_view text) const { return Measured().Width(text); }

int TCanvas::TextHeight(std::string_view) const
{
    const MeasuredFont& m = Measured();
    return m.Ascent() + m.Descent();
}

TCanvas::TTextMetric TCanvas::TextMetrics() const
{
    const std::shared_ptr<const MeasuredFont> measured = MeasuredFontOf(font_, 0);
    const QFont& f = measured->Font();
    const QFontMetrics& m = measured->Metrics();
    TTextMetric t;
    t.Ascent = m.ascent();
    t.Descent = m.descent();
    t.Height = t.Ascent + t.Descent;
    t.InternalLeading = std::max(0, t.Height - f.pixelSize());
    t.AveCharWidth = m.averageCharWidth();
    t.TrueType = measured->SmoothlyScalable();
    return t;
}

// ---- pictures and bit-block transfers ----

void TCanvas::Draw(int x, int y, TGraphic& graphic)
{
    if (graphic.Empty()) return;
    graphic.Draw(*this, Bounds(x, y, graphic.Width(), graphic.Height()));
}

void TCanvas::StretchDraw(const TRect& r, TGraphic& graphic)
{
    if (graphic.Empty()) return;
    graphic.Draw(*this, r);
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& src)
{
    StretchBlt(dest, &source, src, copyMode_);
}

void TCanvas::BitBlt(int x, int y, int w, int h, TCanvas* source, int sx, int sy, uint32_t rop)
{
    StretchBlt(Bounds(x, y, w, h), source, Bounds(sx, sy, w, h), rop);
}

QImage TCanvas::SourceImage(TCanvas& source, const TRect& src) const
{
    const QImage* si = source.Image();
    if (!si) return {};
    QImage img = si->copy(ToQRect(Normalized(src))).convertToFormat(QImage::Format_RGB32);
    const bool fromMono = source.Monochrome(), toMono = Monochrome();
    if (fromMono == toMono) return img;
    const uint32_t fore = ToPixel(textColor_), back = ToPixel(bkColor_);
    const uint32_t srcBack = ToPixel(source.bkColor_) & 0xFFFFFF;
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const uint32_t c = row[x] & 0xFFFFFF;
            if (fromMono) row[x] = c ? back : fore;
            else row[x] = c == srcBack ? 0xFFFFFFFFu : 0xFF000000u;
        }
    }
    return img;
}

void TCanvas::StretchBlt(const TRect& dest, TCanvas* source, const TRect& src, uint32_t rop)
{
    if (dest.Width() == 0 || dest.Height() == 0) return;
    if (!Rop3UsesSource(rop)) {
        BlitImage(Normalized(dest), nullptr, rop);
        return;
    }
    if (!source || src.Width() == 0 || src.Height() == 0) return;
    QImage s = SourceImage(*source, src);
    if (s.isNull()) return;
    const bool mirrorX = (dest.Width() < 0) != (src.Width() < 0);
    const bool mirrorY = (dest.Height() < 0) != (src.Height() < 0);
    s = Resample(s, mirrorX ? -std::abs(dest.Width()) : std::abs(dest.Width()),
                 mirrorY ? -std::abs(dest.Height()) : std::abs(dest.Height()));
    BlitImage(Normalized(dest), &s, rop);
}

QImage TCanvas::PatternTile() const
{
    const QBrush b = QtBrush();
    if (b.style() == Qt::SolidPattern) return {};
    if (b.style() == Qt::TexturePattern) return b.textureImage().convertToFormat(QImage::Format_RGB32);
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(bkMode_ == OPAQUE ? ToQColor(bkColor_) : QColor(Qt::white));
    QPainter p(&tile);
    p.fillRect(tile.rect(), b);
    return tile;
}

void TCanvas::BlitImage(const TRect& dest, const QImage* source, uint32_t rop)
{
    if (Rop3UsesPattern(rop) && brush_.Style() == bsClear && !brush_.Bitmap()) return;
    QImage* img = Image();
    if (img && Is32Bit(*img)) {
        BlitOnImage(*img, dest, source, rop);
        Changed();
    } else {
        BlitWithPainter(dest, source, rop);
    }
}

void TCanvas::BlitOnImage(QImage& img, const TRect& dest, const QImage* source, uint32_t rop)
{
    const std::vector<TRect> parts = WritableArea(img).Within(dest);
    if (parts.empty()) return;
    const uint8_t table = Rop3Index(rop);
    const QImage tile = Rop3UsesPattern(rop) ? PatternTile() : QImage();
    const uint32_t solid = ToPixel(brush_.Color());
    for (const TRect& area : parts) {
        for (int y = area.Top; y < area.Bottom; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(img.scanLine(y));
            const uint32_t* srow = source ? reinterpret_cast<const uint32_t*>(source->constScanLine(y - dest.Top)) : nullptr;
            const uint32_t* prow = tile.isNull() ? nullptr
                : reinterpret_cast<const uint32_t*>(tile.constScanLine(((y % tile.height()) + tile.height()) % tile.height()));
            for (int x = area.Left; x < area.Right; ++x) {
                const uint32_t s = srow ? srow[x - dest.Left] : 0;
                const uint32_t p = prow ? prow[((x % tile.width()) + tile.width()) % tile.width()] : solid;
                row[x] = ApplyRop3(table, p, s, row[x]);
            }
        }
    }
}

void TCanvas::BlitWithPainter(const TRect& dest, const QImage* source, uint32_t rop)
{
    QPainter::CompositionMode mode;
    if (!Rop3CompositionMode(rop, mode)) mode = QPainter::CompositionMode_SourceOver;
    Paint([&](QPainter& p) {
        p.setCompositionMode(mode);
        if (source) p.drawImage(ToQRect(dest), *source);
        else if (Rop3UsesPattern(rop)) {
            ApplyBrush(p);
            p.setPen(Qt::NoPen);
            p.drawRect(ToQRect(dest));
        } else {
            p.fillRect(ToQRect(dest), Qt::black);
        }
    });
}

void TCanvas::BrushCopy(const TRect& dest, TBitmap& bitmap, const TRect& src, TColor color)
{
    QImage s = SourceImage(bitmap.Canvas(), src);
    if (s.isNull()) return;
    s = Resample(s, std::abs(dest.Width()), std::abs(dest.Height()));
    const TRect d = Normalized(dest);
    const QImage tile = PatternTile();
    const uint32_t key = ToPixel(color) & 0xFFFFFF, solid = ToPixel(brush_.Color());
    for (int y = 0; y < s.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(s.scanLine(y));
        for (int x = 0; x < s.width(); ++x) {
            if ((row[x] & 0xFFFFFF) != key) continue;
            row[x] = tile.isNull() ? solid
                : tile.pixel(((d.Left + x) % tile.width() + tile.width()) % tile.width(),
                             ((d.Top + y) % tile.height() + tile.height()) % tile.height());
        }
    }
    BlitImage(d, &s, SRCCOPY);
}

} // namespace plat
