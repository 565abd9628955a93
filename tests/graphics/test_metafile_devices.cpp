// A recorded picture fills the rectangle it is drawn into whatever the resolution of the
// surface (a printer page is not the screen).
#include <gtest/gtest.h>

#include "platform/graphics/canvas.h"
#include "platform/graphics/metafile.h"

using namespace plat;

TEST(MetafileOnDevices, FillsTheRectangleAtAnyResolution)
{
    TMetafile meta;
    meta.SetWidth(10);
    meta.SetHeight(10);
    {
        TMetafileCanvas recorder(meta);
        recorder.Brush().SetColor(clBlack);
        recorder.FillRect(TRect{0, 0, 10, 10});
    }
    for (int dpi : {96, 300, 1200}) {
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254));
        image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254));
        TCanvas canvas(&image);
        canvas.StretchDraw(TRect{10, 10, 30, 30}, meta);
        SCOPED_TRACE(dpi);
        EXPECT_EQ(image.pixel(10, 10), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(29, 29), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(31, 31), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(9, 9), qRgb(255, 255, 255));
    }
}
