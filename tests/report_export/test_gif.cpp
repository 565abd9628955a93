// The GIF writer and the picture conversion, checked byte for byte and through Pillow.
#include <gtest/gtest.h>

#include <QImage>
#include <random>
#include <string>

#include "support/office.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/streams.h"
#include "report/export/image/gif_writer.h"
#include "report/export/image/image_converter.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"
#include "tool_run.h"

using namespace report;

namespace {

std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

size_t Le32(const std::string& bytes, size_t at)
{
    size_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return v;
}

void Fill(plat::TBitmap& bitmap, plat::TColor color, const plat::TRect& rect)
{
    bitmap.Canvas().Brush().SetColor(color);
    bitmap.Canvas().FillRect(rect);
}

std::string Converted(plat::TGraphic& graphic, TfrxPictureType type)
{
    plat::TStringStream out;
    frxConvertGraphic(graphic, out, type);
    return out.DataString();
}

std::string Gif(plat::TBitmap& bitmap)
{
    plat::TStringStream out;
    frxBitmapToGIF(out, bitmap);
    return out.DataString();
}

// The bitmap's pixels as RGB bytes, row by row.
std::string RgbOf(const plat::TBitmap& bitmap)
{
    std::string out;
    const QImage& image = bitmap.Image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            out += static_cast<char>(qRed(p));
            out += static_cast<char>(qGreen(p));
            out += static_cast<char>(qBlue(p));
        }
    return out;
}

// Pillow's reading of the file: "WxH" on the first line, then the RGB bytes in hexadecimal.
std::string PillowRgb(const std::string& file)
{
    const std::string script =
        "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\nim.load()\n"
        "print('%dx%d' % im.size)\nprint(im.convert('RGB').tobytes().hex())\n";
    const auto r = checktools::Run("python3", {"-c", script, file});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
}

std::string Hex(const std::string& bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

// Sizes of the image data's sub-blocks.
std::vector<int> SubBlocks(const std::string& gif)
{
    std::vector<int> sizes;
    for (size_t at = 814; at < gif.size() && gif[at] != 0; at += 1 + static_cast<unsigned char>(gif[at]))
        sizes.push_back(static_cast<unsigned char>(gif[at]));
    return sizes;
}

} // namespace

TEST(GifWriter, OnePixelGolden)
{
    plat::TBitmap bitmap(1, 1);
    bitmap.Image().setPixel(0, 0, qRgb(255, 0, 0));
    const std::string gif = Gif(bitmap);

    std::string expected = "GIF89a" + Bytes({1, 0, 1, 0, 0xE7, 0, 0});
    std::string table(768, '\0');
    table[0] = '\xFF';
    expected += table;
    expected += Bytes({0x21, 0xF9, 4, 0, 0, 0, 0, 0});
    expected += Bytes({0x21, 0xFE, 10}) + "DovaVavudo" + Bytes({0});
    expected += Bytes({0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0});
    // Minimum code size 8; clear (256), pixel 0 and end (257) at 9 bits each in one sub-block.
    expected += Bytes({8, 4, 0x00, 0x01, 0x04, 0x04, 0, ';'});
    EXPECT_EQ(Hex(gif), Hex(expected));
    EXPECT_EQ(bitmap.PixelFormat(), plat::pf8bit);
}

TEST(GifWriter, LargeImagesReadBackThroughPillow)
{
    VUSKAN_NEEDS_TOOLS("python3");
    testsupport::TempDir dir;
    std::mt19937 rng(7);
    struct Case { const char* name; int w, h; };
    const Case cases[] = {
        {"noise", 640, 480},     // 200 colours at random: the code table fills and is cleared
        {"gradient", 300, 256},  // tens of thousands of colours, reduced to 256
        {"flat", 2000, 3},       // one colour: long runs
    };
    for (const Case& c : cases) {
        plat::TBitmap bitmap(c.w, c.h);
        QImage& image = bitmap.Image();
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const std::string name = c.name;
                if (name == "noise") {
                    const int k = static_cast<int>(rng() % 200);
                    image.setPixel(x, y, qRgb(k, 255 - k, (k * 37) % 256));
                } else if (name == "gradient") {
                    image.setPixel(x, y, qRgb(x % 256, y, (x + y) % 256));
                } else {
                    image.setPixel(x, y, qRgb(10, 20, 30));
                }
            }
        const std::string before = RgbOf(bitmap);
        const std::string gif = Gif(bitmap);
        // Up to 256 colours are kept exactly.
        if (std::string(c.name) != "gradient") {
            EXPECT_EQ(RgbOf(bitmap), before) << c.name;
        }
        const std::string file = dir.file(std::string(c.name) + ".gif");
        plat::SaveFileAtomically(file, gif);
        EXPECT_EQ(PillowRgb(file), std::to_string(c.w) + "x" + std::to_string(c.h) + "\n" +
                                       Hex(RgbOf(bitmap)) + "\n")
            << c.name;

        const std::vector<int> blocks = SubBlocks(gif);
        ASSERT_FALSE(blocks.empty());
        for (size_t i = 0; i + 1 < blocks.size(); ++i)
            ASSERT_EQ(blocks[i], 254) << c.name << " block " << i;
        EXPECT_LE(blocks.back(), 254);
        EXPECT_EQ(gif.substr(gif.size() - 2), std::string("\0;", 2));
    }
}

TEST(GifWriter, EmptyBitmapWritesNothing)
{
    plat::TBitmap bitmap;
    EXPECT_EQ(Gif(bitmap), "");
}

TEST(ConvertGraphic, EveryTypeAndTransparentAreas)
{
    VUSKAN_NEEDS_TOOLS("python3");
    testsupport::TempDir dir;
    // A picture whose white background is see-through, with a blue square in it.
    plat::TBitmap picture(20, 10);
    Fill(picture, 0xFFFFFF, {0, 0, 20, 10});
    Fill(picture, 0xFF0000, {5, 2, 10, 7});
    picture.SetTransparentColor(0xFFFFFF);
    picture.SetTransparent(true);

    auto convert = [&](TfrxPictureType type) { return Converted(picture, type); };
    const std::string png = convert(gpPNG);
    plat::SaveFileAtomically(dir.file("p.png"), png);
    const auto r = checktools::Run("python3",
        {"-c", "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\n"
               "print(im.mode, im.size, im.info.get('transparency'), im.getpixel((0, 0)), im.getpixel((6, 3)))",
         dir.file("p.png")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "RGB (20, 10) (86, 52, 18) (86, 52, 18) (0, 0, 255)\n");

    const std::string bmp = convert(gpBMP);
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<unsigned char>(bmp[28]), 24); // bits per pixel
    // The bottom-left pixel (first in the file) kept the fill colour, stored blue-green-red.
    const size_t offset = static_cast<unsigned char>(bmp[10]) | static_cast<unsigned char>(bmp[11]) << 8;
    EXPECT_EQ(bmp.substr(offset, 3), "\x12\x34\x56");

    EXPECT_EQ(convert(gpJPG).substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(convert(gpGIF).substr(0, 6), "GIF89a");
    EXPECT_EQ(convert(static_cast<TfrxPictureType>(42)), "");
}

TEST(ConvertGraphic, MetafilesHoldTheRenderedPictureAndReadBackInLibreOffice)
{
    VUSKAN_NEEDS_TOOLS("python3", "pdfimages", "soffice");
    testsupport::TempDir dir;
    // Left half red, right half blue.
    plat::TBitmap picture(40, 20);
    Fill(picture, 0x0000FF, {0, 0, 20, 20});
    Fill(picture, 0xFF0000, {20, 0, 40, 20});
    const std::string wmf = Converted(picture, gpWMF), emf = Converted(picture, gpEMF);
    // The WMF header counts the file's 16-bit words; the EMF header its bytes and records.
    ASSERT_GT(wmf.size(), 18u);
    EXPECT_EQ(wmf.substr(0, 6), Bytes({1, 0, 9, 0, 0, 3}));
    EXPECT_EQ(Le32(wmf, 6) * 2, wmf.size());
    ASSERT_GT(emf.size(), 88u);
    EXPECT_EQ(emf.substr(40, 4), " EMF");
    EXPECT_EQ(Le32(emf, 48), emf.size());
    EXPECT_EQ(Le32(emf, 52), 3u);

    // LibreOffice Writer shows both in a document and writes them to PDF as the picture.
    const auto hex = [](const std::string& bytes) {
        static const char kHex[] = "0123456789abcdef";
        std::string out;
        for (const unsigned char b : bytes)
            out += std::string{kHex[b >> 4], kHex[b & 15]};
        return out;
    };
    plat::SaveFileAtomically(dir.file("pictures.rtf"), "{\\rtf1\\ansi{\\pict\\wmetafile8\\picw1058\\pich529 " +
                                                           hex(wmf) + "}\\par{\\pict\\emfblip\\picw1058\\pich529 " +
                                                           hex(emf) + "}\\par}");
    const auto office = testsupport::ConvertWithOffice({dir.file("pictures.rtf")}, "pdf", dir.path(), dir.path());
    ASSERT_EQ(office.exitCode, 0) << office.err;
    const auto images = checktools::Run("pdfimages", {"-png", dir.file("pictures.pdf"), dir.file("image")});
    ASSERT_EQ(images.exitCode, 0) << images.err;
    const auto colours = checktools::Run("python3",
        {"-c", "import sys, glob\nfrom PIL import Image\nfor f in sorted(glob.glob(sys.argv[1] + '-*.png')):\n"
               "    im = Image.open(f).convert('RGB'); w, h = im.size\n"
               "    print(im.getpixel((w // 4, h // 2)), im.getpixel((3 * w // 4, h // 2)))",
         dir.file("image")});
    ASSERT_EQ(colours.exitCode, 0) << colours.err;
    EXPECT_EQ(colours.out, "(255, 0, 0) (0, 0, 255)\n(255, 0, 0) (0, 0, 255)\n");
}
