#include "platform/graphics/jpeg_image.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

#include "platform/rtl/streams.h"

namespace plat {

namespace {

// libjpeg reports errors by calling error_exit, which must not return: it jumps back to the
// routine that started the work. The routines below hold only plain data across the jump.
struct TJpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr info)
{
    auto* err = reinterpret_cast<TJpegError*>(info->err);
    err->mgr.format_message(info, err->message);
    std::longjmp(err->jump, 1);
}

void IgnoreJpegMessage(j_common_ptr, int) {}

struct TRawImage {
    unsigned char* pixels = nullptr; // width x height x 3, RGB
    int width = 0, height = 0;
};

// Decodes to RGB; false with the message on failure. Any memory taken is released.
bool DecodeRaw(const unsigned char* data, unsigned long size, TRawImage* out, char* message)
{
    jpeg_decompress_struct info;
    TJpegError err;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnJpegError;
    err.mgr.emit_message = IgnoreJpegMessage;
    err.message[0] = 0;
    out->pixels = nullptr;
    if (setjmp(err.jump)) {
        std::free(out->pixels);
        out->pixels = nullptr;
        jpeg_destroy_decompress(&info);
        std::strcpy(message, err.message);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    out->width = static_cast<int>(info.output_width);
    out->height = static_cast<int>(info.output_height);
    const size_t stride = size_t(out->width) * 3;
    out->pixels = static_cast<unsigned char*>(std::malloc(stride * out->height + 1));
    if (!out->pixels) {
        std::strcpy(err.message, "Out of memory");
        std::longjmp(err.jump, 1);
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out->pixels + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// Encodes RGB or grey rows; false with the message on failure. *data is malloc'ed by libjpeg.
bool EncodeRaw(const unsigned char* pixels, int width, int height, int components, int quality,
               bool progressive, unsigned char** data, unsigned long* size, char* message)
{
    jpeg_compress_struct info;
    TJpegError err;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnJpegError;
    err.mgr.emit_message = IgnoreJpegMessage;
    err.message[0] = 0;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        std::strcpy(message, err.message);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, data, size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    const size_t stride = size_t(width) * components;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(pixels) + stride * info.next_scanline;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

QImage ToGrey(const QImage& image)
{
    QImage grey = image.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
    return grey;
}

} // namespace

TJPEGImage::TJPEGImage() = default;
TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::SetWidth(int) { throw EInvalidGraphicOperation("Cannot change the size of a JPEG image"); }
void TJPEGImage::SetHeight(int) { throw EInvalidGraphicOperation("Cannot change the size of a JPEG image"); }

QImage TJPEGImage::Decode(std::string_view data)
{
    TRawImage raw;
    char message[JMSG_LENGTH_MAX] = {};
    if (data.empty() || !DecodeRaw(reinterpret_cast<const unsigned char*>(data.data()),
                                   static_cast<unsigned long>(data.size()), &raw, message))
        throw EInvalidGraphic(std::string("JPEG error: ") + (message[0] ? message : "Empty input file"));
    QImage image(raw.width, raw.height, QImage::Format_RGB32);
    for (int y = 0; y < raw.height; ++y) {
        const unsigned char* src = raw.pixels + size_t(y) * raw.width * 3;
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < raw.width; ++x)
            dst[x] = qRgb(src[3 * x], src[3 * x + 1], src[3 * x + 2]);
    }
    std::free(raw.pixels);
    return image;
}

std::string TJPEGImage::Encode(const QImage& image, int quality, bool grayscale, bool progressive)
{
    if (image.isNull())
        throw EInvalidGraphic("JPEG error: Empty JPEG image (DNL not supported)");
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int components = grayscale ? 1 : 3;
    std::vector<unsigned char> pixels(size_t(rgb.width()) * rgb.height() * components);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        unsigned char* dst = pixels.data() + size_t(y) * rgb.width() * components;
        for (int x = 0; x < rgb.width(); ++x) {
            if (grayscale) {
                dst[x] = static_cast<unsigned char>(qGray(src[x]));
            } else {
                dst[3 * x] = uchar(qRed(src[x])), dst[3 * x + 1] = uchar(qGreen(src[x])), dst[3 * x + 2] = uchar(qBlue(src[x]));
            }
        }
    }
    unsigned char* data = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX] = {};
    const bool ok = EncodeRaw(pixels.data(), rgb.width(), rgb.height(), components, quality, progressive,
                              &data, &size, message);
    std::string out = ok ? std::string(reinterpret_cast<char*>(data), size) : std::string();
    std::free(data);
    if (!ok)
        throw EInvalidGraphic(std::string("JPEG error: ") + message);
    return out;
}

void TJPEGImage::LoadFromStream(TStream& stream)
{
    std::string data = stream.ReadToEnd();
    QImage image = Decode(data);
    image_ = grayscale_ ? ToGrey(image) : std::move(image);
    data_ = std::move(data);
    Modified();
}

void TJPEGImage::SaveToStream(TStream& stream)
{
    if (data_.empty())
        data_ = Encode(image_, quality_, grayscale_, progressive_);
    stream.WriteBytes(data_);
}

void TJPEGImage::SetGrayscale(bool v)
{
    if (v == grayscale_)
        return;
    grayscale_ = v;
    if (v && !image_.isNull()) {
        image_ = ToGrey(image_);
        data_.clear();
    }
    Modified();
}

void TJPEGImage::Assign(const TBitmap& bitmap)
{
    image_ = bitmap.Image().convertToFormat(QImage::Format_RGB32);
    if (grayscale_)
        image_ = ToGrey(image_);
    data_.clear();
    Modified();
}

void TJPEGImage::AssignTo(TBitmap& bitmap) const
{
    bitmap.SetImage(image_);
    bitmap.SetPixelFormat(pf24bit);
}

void TJPEGImage::Draw(TCanvas& canvas, const TRect& r)
{
    if (Empty())
        return;
    const QImage scaled = Resample(image_, r.Width(), r.Height());
    const int left = std::min(r.Left, r.Right), top = std::min(r.Top, r.Bottom);
    canvas.Paint([&](QPainter& p) { p.drawImage(left, top, scaled); });
}

} // namespace plat
