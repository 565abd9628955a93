#include "script/bindings/fs_picture.h"

#include "platform/graphics/metafile.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/exceptions.h"

#include <algorithm>
#include <cctype>

namespace script {

namespace {

std::string Extension(const std::string& fileName)
{
    const size_t dot = fileName.rfind('.');
    const size_t slash = fileName.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string ext = fileName.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

// The graphic that reads the file: by its first bytes, else by its extension.
std::unique_ptr<plat::TGraphic> GraphicFor(const std::string& fileName)
{
    char head[4] = {};
    {
        plat::TFileStream stream(fileName, plat::fmOpenRead);
        stream.Read(head, 4);
    }
    const std::string magic(head, 4);
    const std::string ext = Extension(fileName);
    if (magic.compare(0, 2, "BM") == 0)
        return std::make_unique<plat::TBitmap>();
    // A Windows metafile is handed to the metafile too, which says it cannot read it.
    if (magic == "QPIC" || ext == ".wmf" || ext == ".emf")
        return std::make_unique<plat::TMetafile>();
    throw plat::EInvalidGraphic("Unknown picture file extension (" + ext + ")");
}

} // namespace

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::LoadFromFile(const std::string& fileName)
{
    std::unique_ptr<plat::TGraphic> graphic = GraphicFor(fileName);
    graphic->LoadFromFile(fileName);
    graphic_ = std::move(graphic);
}

void TPicture::SaveToFile(const std::string& fileName) const
{
    if (graphic_)
        graphic_->SaveToFile(fileName);
}

} // namespace script
