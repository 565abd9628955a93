// Pictures of every kind a template or a picture field holds: the first byte chooses how the
// rest is read (stored as a template keeps it, under the class name of a bitmap, a JPEG, a PNG, a
// metafile or an icon; or raw, its kind told from its first bytes), and what was read is drawn
// at its own size and stretched, then copied through its stored form.
#include <QImage>
#include <iterator>

#include "fuzz_report.h"
#include "platform/graphics/canvas.h"
#include "report/core/model/objects/picture.h"

namespace {

const char* const kClasses[] = {"TBitmap", "TJPEGImage", "TPNGObject", "TMetafile", "TIcon"};

void Draw(const plat::TPicture& picture)
{
    QImage image(48, 32, QImage::Format_RGB32);
    plat::TCanvas canvas(&image);
    picture.Draw(canvas, plat::Rect(0, 0, 48, 32));
    picture.Draw(canvas, plat::Rect(40, 30, -8, 2));
    report::TfrxPicture copy;
    copy.Assign(picture);
    copy.Draw(canvas, plat::Rect(0, 0, 1, 1));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartReportLibrary();
    report::frxRegisterKeptGraphics();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t kind = data[0] % (std::size(kClasses) + 1);
    const std::string bytes = fuzz::Bytes(data + 1, size - 1);
    try {
        report::TfrxPicture picture;
        if (kind == std::size(kClasses)) {
            plat::TStringStream in(bytes);
            report::frxLoadPictureFromStream(picture, in, true);
        } else {
            const std::string name = kClasses[kind];
            plat::TStringStream in(char(name.size()) + name + bytes);
            picture.ReadData(in);
        }
        Draw(picture);
    } catch (const plat::Exception&) {
    }
    return 0;
}
