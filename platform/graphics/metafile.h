#pragma once
// TMetafile: a recorded picture (drawing commands played back at any size) on QPicture.
// Pictures are recorded through a TMetafileCanvas and kept, streamed and saved in Qt's picture
// format. Windows metafiles (.wmf, .emf) cannot be decoded on this platform: loading one raises
// EInvalidGraphic.
#include <QPicture>
#include <QPointer>
#include <memory>

#include "platform/graphics/bitmap.h"

namespace plat {

class TMetafile : public TGraphic {
    Q_OBJECT

public:
    TMetafile();
    ~TMetafile() override;

    void Assign(const TMetafile& source);
    void Clear();

    // The frame the picture is played into (the recorded bounds unless set).
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetWidth(int w) override;
    void SetHeight(int h) override;
    bool Empty() const override { return picture_.isNull(); }

    const QPicture& Picture() const { return picture_; }

    // Plays the picture back scaled from its frame onto the rectangle.
    void Draw(TCanvas& canvas, const TRect& r) override;

    void LoadFromFile(const std::string& fileName) override;
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;

private:
    friend class TMetafileCanvas;
    void SetRecording(const QPicture& picture, int width, int height);

    QPicture picture_;
    int width_ = 0;
    int height_ = 0;
};

// A canvas that records into a metafile; the recording replaces the metafile's picture when
// the canvas is destroyed (and is dropped when the metafile went first). The frame is the
// metafile's size when it has one, otherwise the bounds of what was drawn.
namespace detail {
// The recording target, built before the canvas that draws through its painter.
struct PictureRecorder {
    QPicture picture;
    QPainter painter{&picture};
};
} // namespace detail

class TMetafileCanvas : private detail::PictureRecorder, public TCanvas {
public:
    explicit TMetafileCanvas(TMetafile& metafile);
    ~TMetafileCanvas() override;

private:
    QPointer<TMetafile> metafile_;
};

} // namespace plat
