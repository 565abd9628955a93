#include "report/core/preview/text_recorder.h"

#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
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

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QString text = item.text();
        if (text.isEmpty())
            return;
        const QRectF box(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        const QRect mapped = transform_.mapRect(box).toAlignedRect();
        const plat::TRect bounds = plat::Rect(mapped.left(), mapped.top(), mapped.right() + 1, mapped.bottom() + 1);
        const QFont font = item.font();
        if (open_ && transform_ == runTransform_ && font == runFont_ && p.y() == runBaseline_ &&
            p.x() >= runEnd_ - 0.5) {
            TfrxTextRun& run = runs_.back();
            run.Text += text;
            run.Bounds = plat::UnionRect(run.Bounds, bounds);
        } else {
            runs_.push_back({text, bounds});
            open_ = true;
            runTransform_ = transform_;
            runFont_ = font;
            runBaseline_ = p.y();
        }
        runEnd_ = p.x() + item.width();
    }

    // Anything else drawn ends the run being joined.
    void drawRects(const QRect*, int) override { Close(); }
    void drawRects(const QRectF*, int) override { Close(); }
    void drawLines(const QLine*, int) override { Close(); }
    void drawLines(const QLineF*, int) override { Close(); }
    void drawEllipse(const QRectF&) override { Close(); }
    void drawEllipse(const QRect&) override { Close(); }
    void drawPath(const QPainterPath&) override { Close(); }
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

    std::vector<TfrxTextRun> runs_;
    QTransform transform_;
    bool open_ = false;
    QTransform runTransform_;
    QFont runFont_;
    qreal runBaseline_ = 0;
    qreal runEnd_ = 0;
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

bool frxRunMatches(const QString& run, const QString& text, bool caseSensitive)
{
    if (caseSensitive)
        return run.contains(text);
    return run.toUpper().contains(text.toUpper());
}

} // namespace report
