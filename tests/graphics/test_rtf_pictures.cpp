// Pictures in rich text: PNG and JPEG pictures and the result pictures of embedded objects are
// read at their size in the text, written back, and carried along when rich text is inserted
// into another document; objects without a result and pictures of other kinds show nothing.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include "platform/graphics/richtext.h"
#include "platform/graphics/rtf_units.h"

using namespace plat;

namespace {

std::string Hex(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toHex().toStdString();
}

QImage Red()
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 0));
    return image;
}

// The pictures of a document: their formats in text order.
std::vector<QTextImageFormat> Pictures(const QTextDocument& doc)
{
    std::vector<QTextImageFormat> found;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                found.push_back(it.fragment().charFormat().toImageFormat());
    return found;
}

QImage PictureOf(const QTextDocument& doc, const QTextImageFormat& f)
{
    return doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
}

} // namespace

TEST(RtfPictures, PicturesAndObjectResultsAreShown)
{
    const std::string png = Hex(Red(), "PNG");
    const std::string rtf = "{\\rtf1 a{\\pict\\pngblip\\picw20\\pich10\\picwgoal1440\\pichgoal720\r\n" + png +
                            "}b{\\object\\objemb{\\*\\objclass Paint}{\\*\\objdata 0105}{\\result{\\pict\\jpegblip " +
                            Hex(Red(), "JPG") +
                            "}}}c{\\object{\\*\\objdata 0105}}d{\\pict\\wmetafile8 0100}e"
                            "{\\*\\shppict{\\pict\\pngblip " + png + "}}{\\nonshppict{\\pict\\wmetafile8 0100}}f}";
    const auto doc = ReadRtf(rtf);
    EXPECT_EQ(doc->toPlainText(), QString("a\uFFFCb\uFFFCcde\uFFFCf"));
    const std::vector<QTextImageFormat> pictures = Pictures(*doc);
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_DOUBLE_EQ(pictures[0].width(), TwipsToUnits(1440));
    EXPECT_DOUBLE_EQ(pictures[0].height(), TwipsToUnits(720));
    EXPECT_DOUBLE_EQ(pictures[1].width(), 20 * DocumentDpi() / 96); // no size given: its pixels
    for (const QTextImageFormat& f : pictures)
        EXPECT_EQ(PictureOf(*doc, f).size(), QSize(20, 10));
    EXPECT_EQ(PictureOf(*doc, pictures[0]).pixel(5, 5), qRgb(255, 0, 0));
}

TEST(RtfPictures, WrittenPicturesReadBackAndTravelWithInsertedText)
{
    const auto doc = ReadRtf("{\\rtf1 x{\\pict\\pngblip\\picwgoal2880\\pichgoal1440 " + Hex(Red(), "PNG") + "}y}");
    const std::string written = WriteRtf(*doc);
    const auto back = ReadRtf(written);
    EXPECT_EQ(back->toPlainText(), QString("x\uFFFCy"));
    const std::vector<QTextImageFormat> pictures = Pictures(*back);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_NEAR(pictures[0].width(), TwipsToUnits(2880), 0.1);
    EXPECT_EQ(PictureOf(*back, pictures[0]).pixel(0, 0), qRgb(255, 0, 0));

    QTextDocument other;
    QTextCursor cursor(&other);
    cursor.insertText("przed ");
    InsertRtf(cursor, written);
    ASSERT_EQ(Pictures(other).size(), 1u);
    EXPECT_EQ(PictureOf(other, Pictures(other)[0]).size(), QSize(20, 10));
}

TEST(RtfPictures, BinaryPictureDataAndDamagedPictures)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    Red().save(&buffer, "PNG");
    const std::string rtf = "{\\rtf1 {\\pict\\pngblip\\bin" + std::to_string(png.size()) + " " + png.toStdString() +
                            "}{\\pict\\pngblip 89504e47}z}";
    const auto doc = ReadRtf(rtf);
    EXPECT_EQ(doc->toPlainText(), QString("\uFFFCz"));
    EXPECT_THROW(ReadRtf("{\\rtf1 {\\pict\\bin99 abc}}"), ERichTextError);
}
