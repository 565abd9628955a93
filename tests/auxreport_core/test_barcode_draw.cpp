// Layout and drawing of barcodes: bars as the module string says, the text beside or over
// them, any angle, nothing outside the rectangle, the canvas left as it was.
#include <gtest/gtest.h>

#include <QImage>

#include "auxreport/core/barcode/barcode.h"
#include "auxreport_core/barcode_fixture.h"

using namespace auxreport;

namespace {

bool Dark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// The columns of the row as "1" (dark) and "0".
std::string Row(const QImage& image, int y, int from, int to)
{
    std::string row;
    for (int x = from; x < to; ++x) row += Dark(image, x, y) ? '1' : '0';
    return row;
}

// The module string as pixel columns at module width 1: "1" for bars, "0" for spaces.
std::string Columns(const TvgrBarcode& b, const std::string& modules)
{
    std::string columns;
    for (char m : modules) {
        const int klass = m >= 'A' ? m - 'A' : m >= '5' ? m - '5' : m - '0';
        columns += std::string(size_t(b.Widths()[size_t(klass)]), m >= '5' ? '1' : '0');
    }
    return columns;
}

class BarcodeDraw : public ::testing::Test {
protected:
    BarcodeDraw() : image(200, 100, QImage::Format_RGB32), canvas(&image)
    {
        image.fill(Qt::white);
        barcode.SetBarcodeType(bcCodeEAN8);
        barcode.SetText("1234567");
        barcode.SetCheckSum(true);
        barcode.Font().SetName("Arial");
        barcode.Font().SetSize(10);
    }

    QImage image;
    plat::TCanvas canvas;
    TvgrBarcode barcode;
};

TEST_F(BarcodeDraw, BarsFollowTheModuleStringOverTheWholeHeight)
{
    const plat::TRect r = plat::Rect(20, 10, 180, 90);
    barcode.DrawBarcode(canvas, r);
    const std::string modules = barcode.MakeModules();
    const int width = barcode.GetBarsWidth();
    const int left = 100 - width / 2;
    const std::string columns = Columns(barcode, modules);
    EXPECT_EQ(Row(image, 50, left, left + width), columns);
    EXPECT_EQ(Row(image, 10, left, left + width), columns);
    EXPECT_EQ(Row(image, 89, left, left + width), columns);
    EXPECT_EQ(Row(image, 9, left, left + width), std::string(size_t(width), '0'));
    EXPECT_EQ(Row(image, 90, left, left + width), std::string(size_t(width), '0'));
}

TEST_F(BarcodeDraw, ShortBarsHangFromTheTop)
{
    barcode.SetBarcodeType(bcCodePostNet);
    barcode.SetText("1");
    barcode.DrawBarcode(canvas, plat::Rect(0, 0, 200, 100));
    const std::string modules = barcode.MakeModules();
    ASSERT_EQ(modules, "51A1A1A15151" "5");
    const int left = 100 - barcode.GetBarsWidth() / 2;
    // The first short bar follows a narrow bar and a wide space.
    const int shortBar = left + 1 + 2;
    EXPECT_TRUE(Dark(image, shortBar, 0));
    EXPECT_TRUE(Dark(image, shortBar, 39)); // 100 * 2 div 5 rows
    EXPECT_FALSE(Dark(image, shortBar, 40));
    EXPECT_TRUE(Dark(image, left, 99));
}

TEST_F(BarcodeDraw, TextBelowTheBars)
{
    barcode.SetShowText(bcoCode);
    barcode.SetTextPosition(stpBottomCenter);
    barcode.DrawBarcode(canvas, plat::Rect(0, 0, 200, 100));
    plat::TCanvas measure;
    measure.SetFont(barcode.Font());
    const int textHeight = measure.TextHeight("12345670");
    const int textWidth = measure.TextWidth("12345670");
    const int left = 100 - barcode.GetBarsWidth() / 2;
    // The first guard bar stops above the text.
    EXPECT_TRUE(Dark(image, left, 0));
    EXPECT_TRUE(Dark(image, left, 100 - textHeight - 1));
    EXPECT_FALSE(Dark(image, left, 100 - textHeight));
    // The text is centred under the bars.
    int inkLeft = 200, inkRight = 0;
    for (int y = 100 - textHeight; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (Dark(image, x, y)) inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
    EXPECT_NEAR((inkLeft + inkRight) / 2, 100, 3);
    EXPECT_LE(inkRight - inkLeft, textWidth);
    EXPECT_GE(inkRight - inkLeft, textWidth / 2);
}

TEST_F(BarcodeDraw, TextOverTheBarsAtTheTop)
{
    barcode.SetShowText(bcoBoth);
    barcode.SetShowTextOverLines(true);
    barcode.DrawBarcode(canvas, plat::Rect(0, 0, 200, 100));
    const int left = 100 - barcode.GetBarsWidth() / 2;
    // The bars run the whole height; the text's background covers them at the top.
    EXPECT_TRUE(Dark(image, left, 99));
    EXPECT_FALSE(Dark(image, left + 1, 99));
    bool covered = false;
    for (int y = 0; y < 5; ++y) covered = covered || !Dark(image, left, y);
    EXPECT_TRUE(covered);
}

TEST_F(BarcodeDraw, TextTallerThanTheRectangleIsLeftOut)
{
    barcode.SetShowText(bcoBoth);
    barcode.Font().SetSize(40);
    barcode.DrawBarcode(canvas, plat::Rect(0, 40, 200, 60));
    const int left = 100 - barcode.GetBarsWidth() / 2;
    const std::string columns = Columns(barcode, barcode.MakeModules());
    EXPECT_EQ(Row(image, 40, left, left + int(columns.size())), columns);
    EXPECT_EQ(Row(image, 59, left, left + int(columns.size())), columns);
    // The layout width still counts the text.
    EXPECT_GT(barcode.GetWidth(), barcode.GetBarsWidth());
}

TEST_F(BarcodeDraw, NinetyDegreesRunsTheBarsAcrossTheWidth)
{
    QImage tall(100, 200, QImage::Format_RGB32);
    tall.fill(Qt::white);
    plat::TCanvas c(&tall);
    barcode.SetAngle(90);
    barcode.DrawBarcode(c, plat::Rect(10, 0, 90, 200));
    const std::string columns = Columns(barcode, barcode.MakeModules());
    // Read upwards from the bottom of the bars: the x axis of the barcode points up.
    const int bottom = 100 + barcode.GetBarsWidth() / 2 - 1;
    std::string rows;
    for (int i = 0; i < int(columns.size()); ++i) rows += Dark(tall, 50, bottom - i) ? '1' : '0';
    EXPECT_EQ(rows, columns);
    for (int y = 0; y < 200; ++y)
        EXPECT_EQ(Dark(tall, 10, y), Dark(tall, 89, y)) << y;
    EXPECT_FALSE(Dark(tall, 9, 100 - barcode.GetBarsWidth() / 2 + 1));
}

TEST_F(BarcodeDraw, RotatedTextRunsUpwards)
{
    QImage tall(100, 300, QImage::Format_RGB32);
    tall.fill(Qt::white);
    plat::TCanvas c(&tall);
    barcode.SetShowText(bcoCode);
    barcode.SetAngle(90);
    barcode.SetTextPosition(stpBottomLeft);
    barcode.DrawBarcode(c, plat::Rect(0, 0, 100, 300));
    plat::TCanvas measure;
    measure.SetFont(barcode.Font());
    const int textHeight = measure.TextHeight("12345670");
    // The bars end where the text's band at the right begins ("below" in the barcode's frame).
    EXPECT_TRUE(Dark(tall, 100 - textHeight - 1, 150 + barcode.GetBarsWidth() / 2 - 1));
    int top = 300, bottom = 0, left = 100, right = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 100 - textHeight; x < 100; ++x)
            if (Dark(tall, x, y))
                top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x),
                right = std::max(right, x);
    EXPECT_GT(bottom - top, 2 * (right - left)); // the line runs up the page
    EXPECT_GT(bottom - top, measure.TextWidth("12345670") / 2);
}

TEST_F(BarcodeDraw, StaysInsideTheRectangleAndRestoresTheCanvas)
{
    canvas.Font().SetName("Courier New");
    canvas.Brush().SetColor(plat::clYellow);
    canvas.Pen().SetColor(plat::clRed);
    canvas.SetClipRect(plat::Rect(0, 0, 150, 100));
    canvas.SetTextColor(plat::clGreen);
    canvas.SetBkMode(plat::TRANSPARENT);
    barcode.SetShowText(bcoBoth);
    barcode.Color = plat::clAqua;
    barcode.SetAngle(30);
    barcode.DrawBarcode(canvas, plat::Rect(50, 20, 170, 80));
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool inside = x >= 50 && x < 150 && y >= 20 && y < 80;
            if (!inside) {
                ASSERT_EQ(image.pixel(x, y), QColor(Qt::white).rgb()) << x << "," << y;
            }
        }
    EXPECT_EQ(image.pixel(51, 21), QColor(Qt::cyan).rgb());
    EXPECT_EQ(canvas.Font().Name(), "Courier New");
    EXPECT_EQ(canvas.Font().Escapement(), 0);
    EXPECT_EQ(canvas.Brush().Color(), plat::clYellow);
    EXPECT_EQ(canvas.Pen().Color(), plat::clRed);
    EXPECT_EQ(canvas.Pen().Style(), plat::psSolid);
    EXPECT_EQ(canvas.ClipRect(), plat::Rect(0, 0, 150, 100));
    EXPECT_EQ(canvas.TextColor(), plat::clGreen);
    EXPECT_EQ(canvas.BkMode(), plat::TRANSPARENT);
}

TEST_F(BarcodeDraw, RotatedBarcodesStillRead)
{
    VUSKAN_NEEDS_TOOLS("zbarimg");
    barcode.SetBarcodeType(bcCode128B);
    barcode.SetText("Vuskan 42");
    barcode.SetModul(2);
    const int side = barcode.GetBarsWidth() + 40;
    for (int angle : {90, 270}) {
        barcode.SetAngle(angle);
        QImage square(side, side, QImage::Format_RGB32);
        square.fill(Qt::white);
        plat::TCanvas c(&square);
        barcode.DrawBarcode(c, plat::Rect(0, 0, side, side));
        EXPECT_EQ(barcodetest::Decode(square), "CODE-128:Vuskan 42") << angle;
    }
}

} // namespace
