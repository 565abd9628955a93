#include "platform/graphics/jpeg_image.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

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

// The decompressor and its error handler: plain data only, as libjpeg jumps over the frames
// that hold them.
struct TJpegDecoder {
    jpeg_decompress_struct info = {};
    TJpegError err = {};
};

// Reads the header and settles the size of the RGB rows; false with the message on failure.
bool ReadJpegHeader(TJpegDecoder& d, const unsigned char* data, unsigned long size)
{
    d.info.err = jpeg_std_error(&d.err.mgr);
    d.err.mgr.error_exit = OnJpegError;
    d.err.mgr.emit_message = IgnoreJpegMessage;
    if (setjmp(d.err.jump))
        return false;
    jpeg_create_decompress(&d.info);
    jpeg_mem_src(&d.info, data, size);
    jpeg_read_header(&d.info, TRUE);
    d.info.out_color_space = JCS_RGB;
    jpeg_calc_output_dimensions(&d.info);
    return true;
}

// Decodes the rows into the image's memory (width x height 32-bit pixels, rows bytesPerLine
// apart) through an RGB row of width pixels; false with the message on failure.
bool ReadJpegRows(TJpegDecoder& d, unsigned char* bits, JDIMENSION width, JDIMENSION height, size_t bytesPerLine,
                  unsigned char* row)
{
    if (setjmp(d.err.jump))
        return false;
    jpeg_start_decompress(&d.info);
    if (d.info.output_width != width || d.info.output_height != height || d.info.output_components != 3)
        ERREXIT(&d.info, JERR_BAD_STATE);
    while (d.info.output_scanline < height) {
        auto* out = reinterpret_cast<QRgb*>(bits + bytesPerLine * d.info.output_scanline);
        JSAMPROW rows[1] = {row};
        if (jpeg_read_scanlines(&d.info, rows, 1) != 1)
            break;
        for (JDIMENSION x = 0; x < width; ++x)
            out[x] = qRgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

// The greatest picture a JPEG file may declare: its pixels take 512 MB.
constexpr uint64_t kMaxJpegPixels = uint64_t(1) << 27;

// Whether the data present can hold the declared picture: every 8 x 8 block of every component
// takes at least one bit of coded data, so a short file that declares a huge picture (which
// libjpeg would fill in with grey) is refused before its memory is taken.
bool BlocksFitData(const jpeg_decompress_struct& info, size_t size)
{
    uint64_t blocks = 0;
    for (int c = 0; c < info.num_components; ++c)
        blocks += uint64_t(info.comp_info[c].width_in_blocks) * info.comp_info[c].height_in_blocks;
    return blocks <= uint64_t(size) * 8;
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
    if (data.empty())
        throw EInvalidGraphic("JPEG error: Empty input file");
    auto decoder = std::make_unique<TJpegDecoder>();
    TJpegDecoder& d = *decoder;
    const auto fail = [&d](const std::string& message) {
        jpeg_destroy_decompress(&d.info);
        throw EInvalidGraphic("JPEG error: " + message);
    };
    if (!ReadJpegHeader(d, reinterpret_cast<const unsigned char*>(data.data()), static_cast<unsigned long>(data.size())))
        fail(d.err.message);
    const int width = static_cast<int>(d.info.output_width), height = static_cast<int>(d.info.output_height);
    const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
    if (uint64_t(width) * uint64_t(height) > kMaxJpegPixels)
        fail("Image too big to be loaded: " + size);
    if (!BlocksFitData(d.info, data.size()))
        fail("Premature end of JPEG file: " + size + " declared");
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        fail("Insufficient memory for " + size);
    image.fill(qRgb(128, 128, 128));
    std::vector<unsigned char> row(size_t(width) * 3);
    if (!ReadJpegRows(d, image.bits(), JDIMENSION(width), JDIMENSION(height), size_t(image.bytesPerLine()), row.data()))
        fail(d.err.message);
    jpeg_destroy_decompress(&d.info);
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
