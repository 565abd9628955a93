#include "platform/graphics/picture.h"

#include <QMutex>
#include <algorithm>
#include <cctype>

#include "platform/graphics/jpeg_image.h"
#include "platform/rtl/streams.h"

namespace plat {

namespace {

std::vector<TPicture::TFileFormat>& Formats()
{
    static std::vector<TPicture::TFileFormat> formats = [] {
        std::vector<TPicture::TFileFormat> f;
        const auto bitmap = [] { return std::make_unique<TBitmap>(); };
        const auto jpeg = [] { return std::make_unique<TJPEGImage>(); };
        f.push_back({"bmp", "Bitmaps", "TBitmap", typeid(TBitmap), bitmap});
        f.push_back({"jpg", "JPEG Image File", "TJPEGImage", typeid(TJPEGImage), jpeg});
        f.push_back({"jpeg", "JPEG Image File", "TJPEGImage", typeid(TJPEGImage), jpeg});
        return f;
    }();
    return formats;
}

QMutex& FormatsLock()
{
    static QMutex lock;
    return lock;
}

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string ExtensionOf(const std::string& fileName)
{
    const size_t dot = fileName.rfind('.');
    const size_t slash = fileName.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return Lower(fileName.substr(dot + 1));
}

} // namespace

void TPicture::RegisterFileFormat(const std::string& extension, const std::string& description,
                                  const std::string& className, std::type_index type, TGraphicFactory factory)
{
    QMutexLocker locker(&FormatsLock());
    auto& formats = Formats();
    const std::string ext = Lower(extension);
    std::erase_if(formats, [&](const TFileFormat& f) { return f.extension == ext; });
    formats.insert(formats.begin(), {ext, description, className, type, std::move(factory)});
}

void TPicture::UnregisterGraphicClass(const std::string& className)
{
    QMutexLocker locker(&FormatsLock());
    std::erase_if(Formats(), [&](const TFileFormat& f) { return f.className == className; });
}

bool TPicture::IsFileFormatRegistered(const std::string& className)
{
    QMutexLocker locker(&FormatsLock());
    return std::any_of(Formats().begin(), Formats().end(),
                       [&](const TFileFormat& f) { return f.className == className; });
}

std::vector<TPicture::TFileFormat> TPicture::FileFormats()
{
    QMutexLocker locker(&FormatsLock());
    return Formats();
}

std::unique_ptr<TGraphic> TPicture::CreateGraphic(const std::string& className)
{
    TGraphicFactory factory;
    {
        QMutexLocker locker(&FormatsLock());
        for (const TFileFormat& f : Formats())
            if (f.className == className) {
                factory = f.factory;
                break;
            }
    }
    if (!factory)
        throw EInvalidGraphic("Unknown graphic class " + className);
    return factory();
}

std::string TPicture::GraphicClassName(const TGraphic& graphic)
{
    QMutexLocker locker(&FormatsLock());
    for (const TFileFormat& f : Formats())
        if (f.type == std::type_index(typeid(graphic)))
            return f.className;
    return {};
}

std::string TPicture::ClassOfData(std::string_view head)
{
    if (head.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8))
        return "TPNGObject";
    if (head.size() >= 2 && uint8_t(head[0]) == 0xFF && uint8_t(head[1]) == 0xD8)
        return "TJPEGImage";
    if (head.substr(0, 2) == "BM")
        return "TBitmap";
    return {};
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic)
{
    graphic_ = std::move(graphic);
    Changed();
}

void TPicture::Assign(const TPicture& source)
{
    if (&source == this)
        return;
    TStringStream data;
    source.WriteData(data);
    data.SetPosition(0);
    ReadData(data);
}

void TPicture::Draw(TCanvas& canvas, const TRect& r) const
{
    if (!Empty())
        graphic_->Draw(canvas, r);
}

void TPicture::LoadFromFile(const std::string& fileName)
{
    const std::string ext = ExtensionOf(fileName);
    TGraphicFactory factory;
    {
        QMutexLocker locker(&FormatsLock());
        for (const TFileFormat& f : Formats())
            if (f.extension == ext) {
                factory = f.factory;
                break;
            }
    }
    if (!factory)
        throw EInvalidGraphic("Unknown picture file extension (." + ext + ")");
    std::unique_ptr<TGraphic> graphic = factory();
    graphic->LoadFromFile(fileName);
    SetGraphic(std::move(graphic));
}

void TPicture::SaveToFile(const std::string& fileName) const
{
    if (graphic_)
        graphic_->SaveToFile(fileName);
}

void TPicture::ReadData(TStream& stream)
{
    uint8_t length = 0;
    if (stream.Read(&length, 1) != 1 || length == 0) {
        Clear();
        return;
    }
    const std::string className = stream.ReadBytes(length);
    if (className.size() != length)
        throw EInvalidGraphic("Picture data is not valid");
    std::unique_ptr<TGraphic> graphic = CreateGraphic(className);
    graphic->LoadFromStream(stream);
    SetGraphic(std::move(graphic));
}

void TPicture::WriteData(TStream& stream) const
{
    const std::string className = graphic_ ? GraphicClassName(*graphic_) : std::string();
    if (!graphic_ || className.empty() || className.size() > 255) {
        stream.WriteU8(0);
        return;
    }
    // Built whole first, so that a graphic that cannot save leaves the stream untouched.
    TStringStream data;
    data.WriteU8(static_cast<uint8_t>(className.size()));
    data.WriteString(className);
    graphic_->SaveToStream(data);
    stream.WriteBytes(data.DataString());
}

} // namespace plat
