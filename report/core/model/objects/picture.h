#pragma once
// The picture of a picture object: a platform picture that stores itself in templates as the
// extra binary property "Data" (the graphic's class name, then its own data), and recognises the
// graphic kind of raw data by its first bytes. Windows metafiles and icons are kept as they came
// (and written back byte for byte); metafiles cannot be drawn here and draw nothing.
#include <string>

#include "platform/graphics/picture.h"
#include "report/core/model/persistent.h"

namespace report {

// Graphic data kept byte for byte: Windows metafiles ("TMetafile") and icons ("TIcon").
class TfrxKeptGraphic : public plat::TGraphic {
    Q_OBJECT

public:
    enum Kind { kMetafile, kIcon };
    explicit TfrxKeptGraphic(Kind kind = kMetafile) : kind_(kind) {}

    Kind GraphicKind() const { return kind_; }
    const std::string& Bytes() const { return bytes_; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetWidth(int w) override { width_ = w; }
    void SetHeight(int h) override { height_ = h; }
    bool Empty() const override { return bytes_.empty(); }
    // Icons are drawn when their data decodes; metafiles draw nothing.
    void Draw(plat::TCanvas& canvas, const plat::TRect& r) override;
    // Takes the rest of the stream.
    void LoadFromStream(plat::TStream& stream) override;
    void SaveToStream(plat::TStream& stream) override;

private:
    void ReadSize();
    Kind kind_;
    std::string bytes_;
    int width_ = 0, height_ = 0;
};

class TfrxPicture : public plat::TPicture, public IfrxPersistent {
    Q_OBJECT

public:
    TfrxPicture();
    void WriteExtraProperties(TfrxPropWriter& writer) override;
    bool ReadExtraProperty(const std::string& name, TfrxPropReader& reader) override;
};

// HRESULT of data whose kind is not recognised.
constexpr uint32_t kFrxInvalidArg = 0x80070057;

// Loads the picture from the stream (from its start or its position), skipping a graphic-field
// header; 0 on success, kFrxInvalidArg (picture emptied) when no kind is recognised.
uint32_t frxLoadPictureFromStream(plat::TPicture& picture, plat::TStream& stream, bool fromStart);

// Registers the kept kinds with the platform picture (idempotent).
void frxRegisterKeptGraphics();

} // namespace report
