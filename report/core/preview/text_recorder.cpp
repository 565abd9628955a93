#include "report/core/preview/text_recorder.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "platform/graphics/canvas.h"
#include "report/core/model/services.h"

namespace report {

class TfrxTextRecorder::Engine : public QPaintEngine {
public:
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override
    {
        Close();
        return true;
    }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            transform_ = state.transform();
    }

    // Characters join the run of their line: the text layout draws each line under a transform of
    // its own and places its characters from left to right on one baseline, however wide the
    // gaps (justified text) and whatever their rounding.
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QString text = item.text();
        if (text.isEmpty())
            return;
        const QRectF box(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        const QRect mapped = transform_.mapRect(box).toAlignedRect();
        const plat::TRect bounds = plat::Rect(mapped.left(), mapped.top(), mapped.right() + 1, mapped.bottom() + 1);
        if (!(open_ && transform_ == runTransform_ && p.y() == runBaseline_ && p.x() >= lastX_)) {
            runs_.push_back({{}, bounds, {}});
            open_ = true;
            runTransform_ = transform_;
            runBaseline_ = p.y();
        }
        TfrxTextRun& run = runs_.back();
        run.Text += text;
        run.Bounds = plat::UnionRect(run.Bounds, bounds);
        // Each character gets its share of the item (the layout draws one character at a time).
        const double share = item.width() / text.size();
        for (int i = 0; i < text.size(); ++i) {
            const QRect c = transform_.mapRect(QRectF(box.left() + share * i, box.top(), share, box.height())).toAlignedRect();
            run.CharBounds.push_back(plat::Rect(c.left(), c.top(), c.right() + 1, c.bottom() + 1));
        }
        lastX_ = p.x();
        // Underline, strike-out and overline strokes lie within the text's own box.
        decoration_ = mapped.adjusted(-2, -2, 2, 2);
    }

    // Anything else drawn ends the run being joined, but for the strokes of decorated text.
    void drawRects(const QRect* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            Drawn(QRectF(rects[i]));
    }
    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            Drawn(rects[i]);
    }
    void drawLines(const QLine* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            Drawn(QRectF(QPointF(lines[i].p1()), QPointF(lines[i].p2())).normalized());
    }
    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            Drawn(QRectF(lines[i].p1(), lines[i].p2()).normalized());
    }
    void drawPath(const QPainterPath& path) override { Drawn(path.boundingRect()); }
    void drawEllipse(const QRectF&) override { Close(); }
    void drawEllipse(const QRect&) override { Close(); }
    void drawPoints(const QPointF*, int) override { Close(); }
    void drawPoints(const QPoint*, int) override { Close(); }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { Close(); }
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override { Close(); }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { Close(); }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { Close(); }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { Close(); }

    const std::vector<TfrxTextRun>& Runs() const { return runs_; }

private:
    void Close() { open_ = false; }
    void Drawn(const QRectF& shape)
    {
        const QRectF r = transform_.mapRect(shape);
        const QRectF d(decoration_);
        if (!(r.left() >= d.left() && r.right() <= d.right() + 1 && r.top() >= d.top() && r.bottom() <= d.bottom() + 1))
            Close();
    }

    std::vector<TfrxTextRun> runs_;
    QTransform transform_;
    bool open_ = false;
    QTransform runTransform_;
    qreal runBaseline_ = 0;
    qreal lastX_ = 0;
    QRect decoration_;
};

TfrxTextRecorder::TfrxTextRecorder(int width, int height)
    : engine_(std::make_unique<Engine>()), width_(width), height_(height)
{
}

TfrxTextRecorder::~TfrxTextRecorder() = default;

QPaintEngine* TfrxTextRecorder::paintEngine() const
{
    return engine_.get();
}

const std::vector<TfrxTextRun>& TfrxTextRecorder::Runs() const
{
    return engine_->Runs();
}

int TfrxTextRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return width_;
    case PdmHeight: return height_;
    case PdmWidthMM: return static_cast<int>(std::lround(width_ * 25.4 / 96));
    case PdmHeightMM: return static_cast<int>(std::lround(height_ * 25.4 / 96));
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
    }
}

std::vector<TfrxTextRun> frxPageTextRuns(TfrxCustomPreviewPages& pages, int index)
{
    if (index < 0 || index >= pages.GetCount())
        return {};
    int width = 0, height = 0;
    pages.GetPageSize(index, width, height);
    // Room for objects that reach beyond the paper; the page clips its own drawing.
    TfrxTextRecorder recorder(std::max(width, 1) * 2, std::max(height, 1) * 2);
    {
        QPainter painter(&recorder);
        plat::TCanvas canvas(&painter);
        pages.DrawPage(index, canvas, 1, 1, 0, 0);
    }
    return recorder.Runs();
}

int frxRunFind(const QString& run, const QString& text, bool caseSensitive, int from)
{
    if (text.isEmpty())
        return -1;
    return static_cast<int>(run.indexOf(text, from, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive));
}

plat::TRect frxRunPartBounds(const TfrxTextRun& run, int from, int length)
{
    const int last = std::min(from + length, static_cast<int>(run.CharBounds.size())) - 1;
    if (from < 0 || last < from)
        return run.Bounds;
    plat::TRect bounds = run.CharBounds[static_cast<size_t>(from)];
    for (int i = from + 1; i <= last; ++i)
        bounds = plat::UnionRect(bounds, run.CharBounds[static_cast<size_t>(i)]);
    return bounds;
}

} // namespace report
