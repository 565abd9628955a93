#include "platform/graphics/metafile.h"

#include <QBuffer>
#include <algorithm>
#include <cctype>

namespace plat {

namespace {

const char* const kNoWindowsMetafiles = "Windows metafiles cannot be read on this platform";

bool HasWindowsMetafileExtension(const std::string& fileName)
{
    const auto dot = fileName.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = fileName.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == "wmf" || ext == "emf";
}

bool LooksLikeWindowsMetafile(const std::string& data)
{
    auto byte = [&data](size_t i) { return i < data.size() ? uint8_t(data[i]) : 0; };
    if (byte(0) == 0xD7 && byte(1) == 0xCD && byte(2) == 0xC6 && byte(3) == 0x9A) return true; // placeable
    if ((byte(0) == 1 || byte(0) == 2) && byte(1) == 0 && byte(2) == 9 && byte(3) == 0) return true;
    return byte(0) == 1 && byte(1) == 0 && byte(2) == 0 && byte(3) == 0 && data.size() > 44 &&
           data.compare(40, 4, " EMF") == 0;
}

} // namespace

TMetafile::TMetafile() = default;
TMetafile::~TMetafile() = default;

void TMetafile::Assign(const TMetafile& source)
{
    if (&source == this) return;
    picture_ = source.picture_;
    width_ = source.width_;
    height_ = source.height_;
    Modified();
}

void TMetafile::Clear()
{
    picture_ = QPicture();
    width_ = height_ = 0;
    Modified();
}

void TMetafile::SetWidth(int w)
{
    if (w == width_) return;
    width_ = w;
    Modified();
}

void TMetafile::SetHeight(int h)
{
    if (h == height_) return;
    height_ = h;
    Modified();
}

void TMetafile::SetRecording(const QPicture& picture, int width, int height)
{
    picture_ = picture;
    width_ = width;
    height_ = height;
    Modified();
}

void TMetafile::Draw(TCanvas& canvas, const TRect& r)
{
    if (Empty() || width_ <= 0 || height_ <= 0) return;
    canvas.Paint([&](QPainter& p) {
        p.translate(r.Left, r.Top);
        // Playing a picture scales it by the device's resolution over the picture's: undone
        // here, so it fills the rectangle on a printer as on the screen.
        const QPaintDevice* device = p.device();
        const double dpiX = device ? double(picture_.logicalDpiX()) / device->logicalDpiX() : 1;
        const double dpiY = device ? double(picture_.logicalDpiY()) / device->logicalDpiY() : 1;
        p.scale(dpiX * r.Width() / width_, dpiY * r.Height() / height_);
        p.drawPicture(0, 0, picture_);
    });
}

void TMetafile::LoadFromFile(const std::string& fileName)
{
    if (HasWindowsMetafileExtension(fileName)) throw EInvalidGraphic(kNoWindowsMetafiles);
    TGraphic::LoadFromFile(fileName);
}

void TMetafile::LoadFromStream(TStream& stream)
{
    const std::string data = stream.ReadToEnd();
    if (LooksLikeWindowsMetafile(data)) throw EInvalidGraphic(kNoWindowsMetafiles);
    QPicture picture;
    if (data.compare(0, 4, "QPIC") == 0) picture.setData(data.data(), static_cast<uint>(data.size()));
    if (picture.isNull())
        throw EInvalidGraphic("Metafile is not valid");
    const QRect bounds = picture.boundingRect();
    SetRecording(picture, bounds.right() + 1, bounds.bottom() + 1);
}

void TMetafile::SaveToStream(TStream& stream)
{
    if (picture_.isNull()) return;
    stream.WriteBuffer(picture_.data(), picture_.size());
}

TMetafileCanvas::TMetafileCanvas(TMetafile& metafile) : TCanvas(&painter), metafile_(&metafile)
{
    if (metafile.Width() > 0 && metafile.Height() > 0)
        painter.setClipRect(0, 0, metafile.Width(), metafile.Height());
}

TMetafileCanvas::~TMetafileCanvas()
{
    painter.end();
    if (!metafile_)
        return;
    const QRect bounds = picture.boundingRect();
    const int w = metafile_->Width() > 0 ? metafile_->Width() : bounds.right() + 1;
    const int h = metafile_->Height() > 0 ? metafile_->Height() : bounds.bottom() + 1;
    metafile_->SetRecording(picture, std::max(0, w), std::max(0, h));
}

} // namespace plat
