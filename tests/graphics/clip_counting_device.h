#pragma once
// A paint device for tests of what a drawing step hands a printer or PDF: its engine (taken for a
// PDF engine, so lines go out as glyph runs) counts the clips it is given and the texts drawn,
// and draws nothing.
#include <QPaintDevice>
#include <QPaintEngine>
#include <climits>

namespace gfxtest {

class ClipCounter : public QPaintEngine {
public:
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & (DirtyClipRegion | DirtyClipPath)) ++Clips;
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawRects(const QRectF*, int) override {}
    void drawTextItem(const QPointF&, const QTextItem&) override { ++Texts; }
    Type type() const override { return QPaintEngine::Pdf; }
    int Clips = 0, Texts = 0;
};

class ClipCountingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &Engine; }
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight: return 1000;
        case PdmWidthMM:
        case PdmHeightMM: return 264;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 96;
        }
    }
    mutable ClipCounter Engine;
};

} // namespace gfxtest
