#include <gtest/gtest.h>

#include "platform/graphics/jpeg_image.h"
#include "platform/graphics/picture.h"
#include "platform/rtl/streams.h"
#include "support/temp_dir.h"

using namespace plat;

namespace {

std::unique_ptr<TBitmap> Gradient(int w, int h)
{
    auto b = std::make_unique<TBitmap>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b->Canvas().SetPixel(x, y, RGB(x * 255 / w, y * 255 / h, 128));
    return b;
}

int MaxDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

} // namespace

TEST(Jpeg, EncodesDecodesAndKeepsTheFileBytes)
{
    testsupport::TempDir dir;
    auto bitmap = Gradient(64, 48);
    TJPEGImage jpeg;
    jpeg.Assign(*bitmap);
    jpeg.SetCompressionQuality(95);
    const std::string file = dir.file("a.jpg");
    jpeg.SaveToFile(file);

    TJPEGImage back;
    back.LoadFromFile(file);
    EXPECT_EQ(back.Width(), 64);
    EXPECT_EQ(back.Height(), 48);
    EXPECT_LE(MaxDifference(back.Image(), bitmap->Image()), 12);
    // Unchanged pixels are written back as the bytes read.
    TMemoryStream again;
    back.SaveToStream(again);
    TFileStream original(file, fmOpenRead);
    EXPECT_EQ(again.Size(), original.Size());

    // Drawing stretches the picture into the rectangle.
    TBitmap target(128, 96);
    target.Canvas().StretchDraw({0, 0, 128, 96}, back);
    EXPECT_LE(MaxDifference(target.Image().scaled(64, 48), back.Image()), 40);

    // A grey picture, a progressive one.
    jpeg.SetGrayscale(true);
    jpeg.SetProgressiveEncoding(true);
    TMemoryStream grey;
    jpeg.SaveToStream(grey);
    grey.SetPosition(0);
    TJPEGImage g;
    g.LoadFromStream(grey);
    const QRgb p = g.Image().pixel(10, 10);
    EXPECT_EQ(qRed(p), qGreen(p));
}

TEST(Jpeg, CorruptDataIsAnErrorAndKeepsThePicture)
{
    TJPEGImage jpeg;
    jpeg.Assign(*Gradient(8, 8));
    for (const std::string& bad : {std::string(), std::string("\xFF\xD8\xFF\xE0garbage", 11), std::string("BM....")}) {
        TStringStream in(bad);
        try {
            jpeg.LoadFromStream(in);
            ADD_FAILURE() << "no error";
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(std::string(e.what()).rfind("JPEG error: ", 0), 0u) << e.what();
        }
        EXPECT_EQ(jpeg.Width(), 8);
    }
}

TEST(Picture, ClassesByExtensionAndByStoredName)
{
    testsupport::TempDir dir;
    auto bitmap = Gradient(16, 8);
    bitmap->SaveToFile(dir.file("p.bmp"));
    TJPEGImage jpeg;
    jpeg.Assign(*bitmap);
    jpeg.SaveToFile(dir.file("p.JPEG"));

    TPicture picture;
    picture.LoadFromFile(dir.file("p.bmp"));
    EXPECT_NE(dynamic_cast<TBitmap*>(picture.Graphic()), nullptr);
    picture.LoadFromFile(dir.file("p.JPEG"));
    EXPECT_NE(dynamic_cast<TJPEGImage*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Width(), 16);

    // An unknown extension, or a file its class cannot read, leaves the picture as it was.
    try {
        picture.LoadFromFile(dir.file("p.xyz"));
        ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphic& e) {
        EXPECT_STREQ(e.what(), "Unknown picture file extension (.xyz)");
    }
    EXPECT_THROW(picture.LoadFromFile(dir.file("p.bmp").substr(0, dir.file("p.bmp").size() - 4) + ".jpg"),
                 Exception);
    EXPECT_NE(dynamic_cast<TJPEGImage*>(picture.Graphic()), nullptr);

    // The stored form names the class; reading it makes a graphic of that class.
    TMemoryStream stored;
    picture.WriteData(stored);
    stored.SetPosition(0);
    EXPECT_EQ(stored.ReadU8(), 10);
    EXPECT_EQ(stored.ReadBytes(10), "TJPEGImage");
    stored.SetPosition(0);
    TPicture copy;
    copy.ReadData(stored);
    EXPECT_NE(dynamic_cast<TJPEGImage*>(copy.Graphic()), nullptr);
    EXPECT_EQ(copy.Height(), 8);
    TPicture assigned;
    assigned.Assign(copy);
    EXPECT_EQ(assigned.Width(), 16);
    EXPECT_NE(assigned.Graphic(), copy.Graphic());

    TStringStream unknown(std::string("\x05TNope", 6));
    EXPECT_THROW(copy.ReadData(unknown), EInvalidGraphic);
    TStringStream empty(std::string("\0", 1));
    copy.ReadData(empty);
    EXPECT_TRUE(copy.Empty());

    EXPECT_EQ(TPicture::ClassOfData("\x89PNG\r\n\x1a\nrest"), "TPNGObject");
    EXPECT_EQ(TPicture::ClassOfData("\xFF\xD8\xFF"), "TJPEGImage");
    EXPECT_EQ(TPicture::ClassOfData("BM"), "TBitmap");
    EXPECT_EQ(TPicture::ClassOfData("GIF8"), "");
    EXPECT_TRUE(TPicture::IsFileFormatRegistered("TBitmap"));
}
