#include "controls/kvcdib.h"
#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

namespace {

uint32_t Get32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

uint16_t Get16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

// A picture whose pixels are all colours of the 16-colour table, in a pattern that differs per
// row and column, so row order and nibble order show in the output.
QImage Pattern(int w, int h, QImage::Format format = QImage::Format_RGB32)
{
    static const QRgb colors[] = {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0),
                                  qRgb(255, 255, 255), qRgb(0, 0, 255)};
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, colors[(x + 2 * y) % 5]);
    return img.convertToFormat(format);
}

} // namespace

TEST(Dib, HeadersAtEveryBitDepth)
{
    struct Case {
        const char* name;
        QImage image;
        int code;
        uint16_t bits;
        uint32_t headerSize; // info header and colour table
        uint32_t imageSize;
    };
    const std::vector<Case> cases = {
        {"16x16 at 16 colours", Pattern(16, 16), kvc::kDib16, 4, 104, 128},
        {"16x16 monochrome", Pattern(16, 16), kvc::kDibMono, 1, 48, 64},
        {"16x16 at 256 colours", Pattern(16, 16), kvc::kDib256, 8, 1064, 256},
        {"16x16 own format, 32 bits become 24", Pattern(16, 16), -1, 24, 40, 768},
        {"3x2 at 24 bits pads rows", Pattern(3, 2), -1, 24, 40, 24},
        {"5x3 at 4 bits pads rows", Pattern(5, 3), kvc::kDib16, 4, 104, 12},
        {"33x1 monochrome needs two words", Pattern(33, 1), kvc::kDibMono, 1, 48, 8},
        {"16-bit picture becomes 24", Pattern(4, 4, QImage::Format_RGB16), -1, 24, 40, 48},
        {"indexed picture keeps 8 bits", Pattern(4, 4, QImage::Format_Indexed8), -1, 8, 1064, 16},
        {"mono picture keeps 1 bit", Pattern(4, 4, QImage::Format_Mono), -1, 1, 48, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto b = kvc::MakeDIBFileImage(c.image, c.code);
        const uint32_t total = 14 + c.headerSize + c.imageSize;
        ASSERT_EQ(b.size(), total);
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        EXPECT_EQ(Get32(b, 2), total);
        EXPECT_EQ(Get32(b, 6), 0u); // reserved words
        EXPECT_EQ(Get32(b, 10), 14 + c.headerSize);
        EXPECT_EQ(Get32(b, 14), 40u);
        EXPECT_EQ(Get32(b, 18), uint32_t(c.image.width()));
        EXPECT_EQ(Get32(b, 22), uint32_t(c.image.height()));
        EXPECT_EQ(Get16(b, 26), 1);
        EXPECT_EQ(Get16(b, 28), c.bits);
        EXPECT_EQ(Get32(b, 30), 0u); // no compression
        EXPECT_EQ(Get32(b, 34), c.imageSize);
        for (size_t at : {38u, 42u, 46u, 50u})
            EXPECT_EQ(Get32(b, at), 0u); // resolutions and colour counts
    }
}

TEST(Dib, ColourTablesAndRows)
{
    // 4 bits: the standard table, blue-green-red-zero entries; rows bottom-up, high nibble first.
    const auto b4 = kvc::MakeDIBFileImage(Pattern(5, 3), kvc::kDib16);
    const std::vector<uint8_t> red = {0x00, 0x00, 0xFF, 0x00}, silver = {0xC0, 0xC0, 0xC0, 0x00};
    EXPECT_EQ(std::vector<uint8_t>(b4.begin() + 54 + 4 * 9, b4.begin() + 54 + 4 * 10), red);
    EXPECT_EQ(std::vector<uint8_t>(b4.begin() + 54 + 4 * 7, b4.begin() + 54 + 4 * 8), silver);
    // Top row colours 0 1 2 3 4 (black red lime white blue) = indexes 0 9 10 15 12, stored last.
    const std::vector<uint8_t> top = {0x09, 0xAF, 0xC0, 0x00};
    EXPECT_EQ(std::vector<uint8_t>(b4.begin() + 118 + 8, b4.end()), top);
    // Bottom row (y = 2) starts with colour 4: blue lime... stored first.
    EXPECT_EQ(b4[118], 0xC0);

    // 24 bits: blue, green, red per pixel and zero padding.
    const auto b24 = kvc::MakeDIBFileImage(Pattern(3, 2), -1);
    const std::vector<uint8_t> rows = {0x00, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0, 0, 0,
                                       0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(b24.begin() + 54, b24.end()), rows);

    // 1 bit: black and white table; bright pixels become 1.
    const auto b1 = kvc::MakeDIBFileImage(Pattern(5, 1), kvc::kDibMono);
    const std::vector<uint8_t> mono = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0x10, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(b1.begin() + 54, b1.end()), mono);
}

TEST(Dib, ImagesLoadBackWithTheSameColours)
{
    const QImage source = Pattern(7, 5);
    for (int code : {kvc::kDib16, kvc::kDib256, -1}) {
        SCOPED_TRACE(code);
        const auto b = kvc::MakeDIBFileImage(source, code);
        QImage back;
        ASSERT_TRUE(back.loadFromData(b.data(), int(b.size()), "BMP"));
        ASSERT_EQ(back.size(), source.size());
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                EXPECT_EQ(back.pixel(x, y) & 0xFFFFFF, source.pixel(x, y) & 0xFFFFFF) << x << "," << y;
    }
}

TEST(Dib, NullPictureIsRejected)
{
    try {
        kvc::MakeDIBFileImage(QImage(), kvc::kDib16);
        FAIL();
    } catch (const plat::Exception& e) {
        EXPECT_EQ(e.Message(), "Obraz bitmapy nie jest prawidłowy");
    }
}
