#pragma once
// What the preview's text search reads of a page: the runs of text the page's drawing puts out,
// in drawing order, each with its bounds in page pixels at zoom 1. A recording paint device
// stands in for the screen: it draws nothing and keeps the text. A line that the text layout
// draws character by character (to place each at its exact position) is one run, as it is one
// line of the text object: characters drawn from left to right on one baseline under the same
// transformation, with nothing but the strokes of their underline or strike-out drawn between
// them, are joined.
#include <QPaintDevice>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/types.h"

namespace report {

class TfrxCustomPreviewPages;

struct TfrxTextRun {
    QString Text;
    plat::TRect Bounds;
    // The bounds of each character (UTF-16 unit) of Text.
    std::vector<plat::TRect> CharBounds;
};

class TfrxTextRecorder : public QPaintDevice {
public:
    // A surface of the given size in pixels (96 per inch).
    TfrxTextRecorder(int width, int height);
    ~TfrxTextRecorder() override;

    QPaintEngine* paintEngine() const override;
    const std::vector<TfrxTextRun>& Runs() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    std::unique_ptr<Engine> engine_;
    int width_;
    int height_;
};

// The text runs of a prepared page, drawn at zoom 1 with its top-left corner at (0, 0); none for
// an index out of range.
std::vector<TfrxTextRun> frxPageTextRuns(TfrxCustomPreviewPages& pages, int index);

// Where the run holds the text from the position on (-1: nowhere): as it is, or, unless
// case-sensitive, ignoring the case of every letter (Polish ones too).
int frxRunFind(const QString& run, const QString& text, bool caseSensitive, int from);
// The bounds of length characters of the run from the position on.
plat::TRect frxRunPartBounds(const TfrxTextRun& run, int from, int length);

} // namespace report
