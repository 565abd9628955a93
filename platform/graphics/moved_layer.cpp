#include "platform/graphics/moved_layer.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

constexpr uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

// The colours of an image, the commonest first; empty when it has more than limit.
std::vector<uint32_t> ColoursOf(const QImage& image, int limit)
{
    std::vector<std::pair<uint32_t, int64_t>> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Runs of one colour are counted at once.
            const uint32_t c = row[x];
            int end = x + 1;
            while (end < image.width() && row[end] == c)
                ++end;
            auto it = std::find_if(counts.begin(), counts.end(), [c](const auto& e) { return e.first == c; });
            if (it == counts.end()) {
                if (static_cast<int>(counts.size()) == limit)
                    return {};
                counts.emplace_back(c, 0);
                it = counts.end() - 1;
            }
            it->second += end - x;
            x = end - 1;
        }
    }
    std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<uint32_t> colours;
    for (const auto& e : counts)
        colours.push_back(e.first);
    return colours;
}

// The bounds of the pixels of the image that are not of the colour.
QRect TouchedPixels(const QImage& image, uint32_t colour)
{
    int left = image.width(), right = -1, top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        int first = 0;
        while (first < image.width() && row[first] == colour)
            ++first;
        if (first == image.width())
            continue;
        int last = image.width() - 1;
        while (row[last] == colour)
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        if (top < 0)
            top = y;
        bottom = y;
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

void CopyPixels(uint32_t* out, const uint32_t* from, int first, int end)
{
    if (end > first)
        std::memcpy(out + first, from + first, sizeof(uint32_t) * static_cast<size_t>(end - first));
}

// Four pixels at a time.
using TFourPixels = uint32_t __attribute__((vector_size(16)));

// Pixels first to end (past the last) of a row: the covering pixels of the cover layer's row (a
// non-zero top byte), and the still image's pixels where it is clear.
void CoverPixels(uint32_t* out, const uint32_t* cover, const uint32_t* still, int first, int end)
{
    int x = first;
    for (; x + 4 <= end; x += 4) {
        TFourPixels c, s;
        std::memcpy(&c, cover + x, sizeof c);
        std::memcpy(&s, still + x, sizeof s);
        const auto covers = reinterpret_cast<TFourPixels>((c >> 24) != 0);
        const TFourPixels result = (c & covers) | (s & ~covers);
        std::memcpy(out + x, &result, sizeof result);
    }
    for (; x < end; ++x)
        out[x] = cover[x] >> 24 ? cover[x] : still[x];
}

} // namespace

QSize TMovedLayer::LayerSize(const QImage& still) { return still.size() + QSize(2 * kMargin, 2 * kMargin); }

bool TMovedLayer::Build(const QImage& still, const std::function<void(QImage&)>& draw, bool mayCover)
{
    Clear();
    assert(still.format() == QImage::Format_RGB32);
    const QSize size = LayerSize(still);
    if (int64_t(size.width()) * size.height() * 2 > kMaxPixels)
        return false;
    // Whether the layers over each colour can be made: a few colours, and room for their layers.
    std::vector<uint32_t> colours;
    auto fewColours = [&] {
        colours = ColoursOf(still, kMaxColours);
        return !colours.empty() && int64_t(size.width()) * size.height() * int64_t(colours.size()) <= kMaxPixels;
    };
    still_ = still;
    QImage white;
    if (mayCover) {
        white = QImage(size, QImage::Format_RGB32);
        white.fill(kWhite);
        draw(white);
        if (BuildCover(white, draw))
            return true;
    }
    // Content that does not cover is refused over a still image of many colours before anything
    // more is drawn.
    if (!fewColours()) {
        Clear();
        return false;
    }
    colours_ = std::move(colours);
    BuildPerColour(std::move(white), draw);
    return true;
}

bool TMovedLayer::BuildCover(const QImage& white, const std::function<void(QImage&)>& draw)
{
    const QSize size = white.size();
    QImage black(size, QImage::Format_RGB32);
    black.fill(kBlack);
    draw(black);
    int left = size.width(), right = -1, top = -1, bottom = -1;
    for (int y = 0; y < size.height(); ++y) {
        auto* b = reinterpret_cast<uint32_t*>(black.scanLine(y));
        const auto* w = reinterpret_cast<const uint32_t*>(white.constScanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            if (b[x] == kBlack && w[x] == kWhite) {
                b[x] = 0; // clear: no pixel of the image format has a zero top byte
                continue;
            }
            if (b[x] != w[x])
                return false;
            left = std::min(left, x);
            right = std::max(right, x);
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    touched_ = top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    cover_ = std::move(black);
    return true;
}

void TMovedLayer::BuildPerColour(QImage white, const std::function<void(QImage&)>& draw)
{
    const QImage& still = still_;
    const QSize size = LayerSize(still);
    rows_.reserve(static_cast<size_t>(still.height()) + 1);
    for (int y = 0; y < still.height(); ++y) {
        rows_.push_back(runs_.size());
        const auto* row = reinterpret_cast<const uint32_t*>(still.constScanLine(y));
        for (int x = 0; x < still.width();) {
            if (row[x] == colours_[0]) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < still.width() && row[x] != colours_[0])
                ++x;
            runs_.push_back(first);
            runs_.push_back(x);
        }
    }
    rows_.push_back(runs_.size());
    for (uint32_t colour : colours_) {
        // The content over white may be drawn already.
        const bool drawn = colour == kWhite && !white.isNull();
        QImage layer = drawn ? std::move(white) : QImage(size, QImage::Format_RGB32);
        if (!drawn) {
            layer.fill(colour);
            draw(layer);
        }
        touched_ |= TouchedPixels(layer, colour);
        layers_.push_back(std::move(layer));
    }
}

int TMovedLayer::LayerOf(uint32_t pixel) const
{
    for (size_t i = 1; i < colours_.size(); ++i)
        if (colours_[i] == pixel)
            return static_cast<int>(i);
    assert(pixel == colours_[0]);
    return 0;
}

bool TMovedLayer::Reaches(QPoint offset) const
{
    return Built() && std::abs(offset.x()) <= kMargin && std::abs(offset.y()) <= kMargin;
}

bool TMovedLayer::Compose(QPoint offset, QImage& frame, bool cutsCleanly) const
{
    if (!Reaches(offset))
        return false;
    const QRect moved = touched_.translated(offset - QPoint(kMargin, kMargin));
    if (!cutsCleanly && !touched_.isEmpty() && !still_.rect().contains(moved))
        return false;
    assert(frame.size() == still_.size() && frame.format() == still_.format());
    if (!cover_.isNull()) {
        ComposeCover(offset, frame);
        return true;
    }
    const int width = still_.width();
    // The layer pixel of frame pixel (x, y) is (x + dx, y + dy).
    const int dx = kMargin - offset.x(), dy = kMargin - offset.y();
    const uint32_t* from[kMaxColours] = {};
    for (int y = 0; y < still_.height(); ++y) {
        for (size_t i = 0; i < layers_.size(); ++i)
            from[i] = reinterpret_cast<const uint32_t*>(layers_[i].constScanLine(y + dy)) + dx;
        auto* out = reinterpret_cast<uint32_t*>(frame.scanLine(y));
        std::memcpy(out, from[0], sizeof(uint32_t) * static_cast<size_t>(width));
        const auto* beneath = reinterpret_cast<const uint32_t*>(still_.constScanLine(y));
        for (size_t r = rows_[static_cast<size_t>(y)]; r < rows_[static_cast<size_t>(y) + 1]; r += 2) {
            // A run is mostly of one colour: its layer is looked up when the colour changes.
            uint32_t colour = beneath[runs_[r]];
            const uint32_t* layer = from[LayerOf(colour)];
            for (int x = runs_[r]; x < runs_[r + 1]; ++x) {
                if (beneath[x] != colour) {
                    colour = beneath[x];
                    layer = from[LayerOf(colour)];
                }
                out[x] = layer[x];
            }
        }
    }
    return true;
}

void TMovedLayer::ComposeCover(QPoint offset, QImage& frame) const
{
    // The layer pixel of frame pixel (x, y) is (x + dx, y + dy).
    const int dx = kMargin - offset.x(), dy = kMargin - offset.y();
    const QRect moved = touched_.translated(-dx, -dy) & still_.rect();
    const int width = still_.width();
    for (int y = 0; y < still_.height(); ++y) {
        auto* out = reinterpret_cast<uint32_t*>(frame.scanLine(y));
        const auto* still = reinterpret_cast<const uint32_t*>(still_.constScanLine(y));
        if (y < moved.top() || y > moved.bottom()) {
            CopyPixels(out, still, 0, width);
            continue;
        }
        const auto* from = reinterpret_cast<const uint32_t*>(cover_.constScanLine(y + dy)) + dx;
        CopyPixels(out, still, 0, moved.left());
        CoverPixels(out, from, still, moved.left(), moved.right() + 1);
        CopyPixels(out, still, moved.right() + 1, width);
    }
}

void TMovedLayer::Clear()
{
    still_ = QImage();
    cover_ = QImage();
    colours_.clear();
    layers_.clear();
    touched_ = QRect();
    runs_.clear();
    rows_.clear();
}

} // namespace plat
