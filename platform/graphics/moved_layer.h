#pragma once
// TMovedLayer: what a run of steps moves, drawn once over each colour of the still image beneath
// it, so that a step that moves it by whole pixels composes the frame from these images instead
// of drawing it again.
//
// Mostly the content is drawn over two plain images only, black and white: where it leaves both
// as they were it is clear, where it gives both the same pixel it covers whatever lies beneath
// (every channel of black and white differs by its whole range, so a blend or an inverting
// pen never passes for either), and the frame is the still image with the covering pixels of the
// moved content written over it. Content that gives any other pixel is drawn over each colour of
// the still image instead:
//
// A frame is the still image with the moving content drawn over it. Where the content is drawn
// by operations that give each pixel from that pixel's value beneath and the pixel's place
// relative to the content (fills, lines, glyphs, images: everything a painter draws on a raster
// image), a pixel of the frame is a function of the still pixel beneath it and of its place in
// the content. Drawn once over a plain image of each colour the still image has, the content
// gives that function for every colour that can be beneath it; the frame of a step is then, pixel
// by pixel, the layer of the colour beneath, read at the pixel's place in the moved content. The
// result equals drawing the content at its new place over the still image, bit for bit, as long
// as the content's drawing moves by whole pixels (the caller checks that).
#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <functional>
#include <vector>

namespace plat {

class TMovedLayer {
public:
    // The most colours the still image may have.
    static constexpr int kMaxColours = 4;
    // How far, in pixels each way, the content may move from where the layers show it; even, so
    // that a whole number of pixels added to a place keeps its halves rounding the same way.
    static constexpr int kMargin = 64;
    // The most pixels all layers together may hold.
    static constexpr int64_t kMaxPixels = int64_t(16) << 20;

    // Keeps the still image (32-bit RGB) and draws the content over black and white, or over each
    // of its colours: draw is given an image of that colour, kMargin pixels larger than the still
    // image on each side, and draws the content kMargin pixels right of and below its place.
    // False, with nothing kept, when the content neither covers nor leaves each pixel and the
    // still image has more than kMaxColours colours, or the layers would be too large. mayCover
    // false: the caller knows that the content has pixels that neither cover nor leave (smoothed
    // text); it is then drawn over each colour only, and not at all over a still image of more
    // colours.
    bool Build(const QImage& still, const std::function<void(QImage&)>& draw, bool mayCover = true);
    // Whether the layers reach the offset: built, and the offset within the margin.
    bool Reaches(QPoint offset) const;
    // Writes into frame (the still image's size and format) the still image with the content
    // moved by offset pixels from where the layers show it; false (frame untouched) when the
    // layers do not reach the offset. What is drawn across an edge of an image is cut there, and
    // some drawing cut is not the same drawing whole with a part left out (a slanted or dashed
    // line starts its steps where it is cut, a closed outline loses a corner pixel): unless the
    // caller knows that its content cuts cleanly (cutsCleanly: fills, unsmoothed text, level and
    // upright solid lines drawn one by one), false also when a pixel the content touches would
    // lie outside the frame.
    bool Compose(QPoint offset, QImage& frame, bool cutsCleanly = false) const;
    bool Built() const { return !layers_.empty() || !cover_.isNull(); }
    void Clear();
    const QImage& Still() const { return still_; }

private:
    // The content over black (white is the content drawn over white) as one layer of covering
    // pixels (0 where it is clear); false when some pixel is neither.
    bool BuildCover(const QImage& white, const std::function<void(QImage&)>& draw);
    // The content over each colour of the still image (white: the content over white, or none).
    void BuildPerColour(QImage white, const std::function<void(QImage&)>& draw);
    void ComposeCover(QPoint offset, QImage& frame) const;
    // The size of a layer over the still image: kMargin pixels larger on each side.
    static QSize LayerSize(const QImage& still);
    // Which layer serves a still pixel.
    int LayerOf(uint32_t pixel) const;

    QImage still_;
    QImage cover_;                  // the covering pixels of the content, when it has only those
    std::vector<uint32_t> colours_; // the still image's colours, the commonest first
    std::vector<QImage> layers_;    // the content over each colour, in the colours' order
    QRect touched_;                 // the pixels of the layers the content changed
    // The runs of each row of the still image in another colour than the commonest: pairs of
    // (first, past last) column, rows_[y] to rows_[y + 1] in runs_.
    std::vector<int> runs_;
    std::vector<size_t> rows_;
};

} // namespace plat
