#include "report/core/model/objects/picture.h"

#include <QImage>

#include "platform/graphics/canvas.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/rtl/streams.h"
#include "report/core/model/serializer.h"
#include "report/core/png/png_object.h"

namespace report {

namespace {

uint32_t U32(const std::string& b, size_t at)
{
    return uint8_t(b[at]) | uint8_t(b[at + 1]) << 8 | uint8_t(b[at + 2]) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}
int16_t I16(const std::string& b, size_t at) { return int16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }
uint16_t U16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }
int32_t I32(const std::string& b, size_t at) { return static_cast<int32_t>(U32(b, at)); }

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;

} // namespace

void TfrxKeptGraphic::ReadSize()
{
    width_ = height_ = 0;
    if (kind_ == kIcon) {
        const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(bytes_.data()), int(bytes_.size()), "ICO");
        width_ = image.width();
        height_ = image.height();
        if (image.isNull() && bytes_.size() >= 8) {
            width_ = uint8_t(bytes_[6]) ? uint8_t(bytes_[6]) : 256;
            height_ = uint8_t(bytes_[7]) ? uint8_t(bytes_[7]) : 256;
        }
    } else if (bytes_.size() >= 22 && U32(bytes_, 0) == kPlaceableKey) {
        const int inch = U16(bytes_, 14) ? U16(bytes_, 14) : 1440;
        width_ = (I16(bytes_, 10) - I16(bytes_, 6)) * 96 / inch;
        height_ = (I16(bytes_, 12) - I16(bytes_, 8)) * 96 / inch;
    } else if (bytes_.size() >= 40 && U32(bytes_, 0) == 1) {
        // Enhanced metafile header: the frame in 0.01 mm (any span of two 32-bit coordinates
        // gives at most 162,329,472 pixels).
        width_ = static_cast<int>((int64_t(I32(bytes_, 32)) - I32(bytes_, 24)) * 96 / 2540);
        height_ = static_cast<int>((int64_t(I32(bytes_, 36)) - I32(bytes_, 28)) * 96 / 2540);
    }
    if (width_ < 0) width_ = -width_;
    if (height_ < 0) height_ = -height_;
}

void TfrxKeptGraphic::Draw(plat::TCanvas& canvas, const plat::TRect& r)
{
    if (kind_ != kIcon) return;
    const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(bytes_.data()), int(bytes_.size()), "ICO");
    if (image.isNull()) return;
    canvas.Paint([&](QPainter& p) { p.drawImage(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top), image); });
}

void TfrxKeptGraphic::LoadFromStream(plat::TStream& stream)
{
    const int64_t rest = stream.Size() - stream.Position();
    bytes_ = rest > 0 ? stream.ReadBytes(rest) : std::string();
    ReadSize();
    Modified();
}

void TfrxKeptGraphic::SaveToStream(plat::TStream& stream) { stream.WriteBytes(bytes_); }

void frxRegisterKeptGraphics()
{
    static const bool registered = [] {
        plat::TPicture::RegisterFileFormat<TfrxKeptGraphic>("wmf", "Metafiles", "TMetafile");
        plat::TPicture::RegisterFileFormat("emf", "Enhanced Metafiles", "TMetafile",
                                           std::type_index(typeid(TfrxKeptGraphic)),
                                           [] { return std::make_unique<TfrxKeptGraphic>(TfrxKeptGraphic::kMetafile); });
        plat::TPicture::RegisterFileFormat("ico", "Icons", "TIcon", std::type_index(typeid(TfrxKeptGraphic)),
                                           [] { return std::make_unique<TfrxKeptGraphic>(TfrxKeptGraphic::kIcon); });
        RegisterPngPictureFormat();
        return true;
    }();
    (void)registered;
}

TfrxPicture::TfrxPicture() { frxRegisterKeptGraphics(); }

void TfrxPicture::WriteExtraProperties(TfrxPropWriter& writer)
{
    if (!Graphic()) return;
    plat::TStringStream data;
    if (auto* kept = dynamic_cast<TfrxKeptGraphic*>(Graphic())) {
        // The class name comes from the kind: both kinds share one C++ class.
        const std::string name = kept->GraphicKind() == TfrxKeptGraphic::kIcon ? "TIcon" : "TMetafile";
        data.WriteU8(static_cast<uint8_t>(name.size()));
        data.WriteString(name);
        kept->SaveToStream(data);
    } else {
        WriteData(data);
    }
    writer.WritePropName("Data");
    writer.WriteBinary(data.DataString());
}

bool TfrxPicture::ReadExtraProperty(const std::string& name, TfrxPropReader& reader)
{
    if (name != "Data") return false;
    plat::TStringStream data(reader.ReadBinary());
    data.SetPosition(0);
    try {
        ReadData(data);
    } catch (const plat::Exception& e) {
        // A damaged picture is left out and said so; the rest of the template still loads.
        Clear();
        if (!reader.Serializer())
            throw;
        reader.Serializer()->Errors().Add(e.Message());
    }
    return true;
}

uint32_t frxLoadPictureFromStream(plat::TPicture& picture, plat::TStream& stream, bool fromStart)
{
    frxRegisterKeptGraphics();
    const int64_t p = fromStart ? 0 : stream.Position();
    stream.SetPosition(p);
    const int64_t size = stream.Size();
    if (size - p >= 8) {
        const std::string header = stream.ReadBytes(8);
        const bool fieldHeader = header.size() == 8 && U16(header, 0) == 1 && U16(header, 2) == 0x0100 &&
                                 int64_t(U32(header, 4)) == size - 8;
        if (!fieldHeader) stream.SetPosition(p);
    }
    const int64_t o = stream.Position();
    const int64_t avail = size - o;
    const std::string head = avail > 0 ? stream.ReadBytes(std::min<int64_t>(avail, 100)) : std::string();
    stream.SetPosition(o);

    std::unique_ptr<plat::TGraphic> graphic;
    if (avail >= 14 && head.compare(0, 2, "BM") == 0)
        graphic = std::make_unique<plat::TBitmap>();
    else if (avail >= 2 && uint8_t(head[0]) == 0xFF && uint8_t(head[1]) == 0xD8)
        graphic = std::make_unique<plat::TJPEGImage>();
    else if (avail >= 8 && head.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0)
        graphic = std::make_unique<TPNGObject>();
    else if (avail >= 22 && U32(head, 0) == kPlaceableKey)
        graphic = std::make_unique<TfrxKeptGraphic>(TfrxKeptGraphic::kMetafile);
    else if (avail >= 100 && head.compare(40, 4, " EMF") == 0)
        graphic = std::make_unique<TfrxKeptGraphic>(TfrxKeptGraphic::kMetafile);
    else if (avail >= 6 && U16(head, 2) < 2)
        graphic = std::make_unique<TfrxKeptGraphic>(TfrxKeptGraphic::kIcon);
    if (!graphic) {
        picture.Clear();
        return kFrxInvalidArg;
    }
    graphic->LoadFromStream(stream);
    picture.SetGraphic(std::move(graphic));
    return 0;
}

} // namespace report
