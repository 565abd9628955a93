// The designer's button pictures: one for every index the designer asks for, each drawn and
// each different, in the report library's designer image lists after start-up.
#include <gtest/gtest.h>

#include <QPainter>
#include <set>

#include "report/core/resources/frx_res.h"
#include "report/designer/resources/designer_images.h"
#include "report/designer/startup.h"
#include "support/focus_keys.h"
#include "support/temp_dir.h"

namespace report {

namespace {

int OpaquePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

} // namespace

TEST(DesignerImagesTest, EveryIndexHasItsOwnPicture)
{
    std::set<QByteArray> seen;
    for (int i = 0; i < kDesignerButtonImageCount; ++i) {
        const QImage image = frxDesignerButtonImage(i);
        ASSERT_EQ(image.size(), QSize(16, 16));
        EXPECT_GT(OpaquePixels(image), 8) << i;
        // Something stays see-through, so the button face shows around the picture.
        EXPECT_LT(OpaquePixels(image), 256) << i;
        EXPECT_TRUE(seen.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()),
                                           static_cast<int>(image.sizeInBytes())))
                        .second)
            << "picture " << i << " repeats an earlier one";
        const QImage grey = frxDesignerButtonImage(i, true);
        EXPECT_EQ(OpaquePixels(grey), OpaquePixels(image)) << i;
        EXPECT_TRUE(grey.allGray()) << i;
    }
    EXPECT_EQ(OpaquePixels(frxDesignerButtonImage(kDesignerButtonImageCount)), 0);
    EXPECT_EQ(OpaquePixels(frxDesignerButtonImage(-1)), 0);
}

TEST(DesignerImagesTest, StartUpPutsThemIntoTheDesignerLists)
{
    frxStartUpDesigner();
    TfrxResources& resources = frxGetResources();
    ASSERT_EQ(resources.GetDesignerButtonImages().Count(), kDesignerButtonImageCount);
    ASSERT_EQ(resources.GetDisabledButtonImages().Count(), kDesignerButtonImageCount);
    for (int i : {0, 41, 84, 99})
        EXPECT_EQ(resources.GetDesignerButtonImages().Image(i), frxDesignerButtonImage(i)) << i;

    // A sheet of all of them, ten to a row, enabled and greyed, scaled up to be looked at.
    QImage sheet(10 * 40, 10 * 20, QImage::Format_RGB32);
    sheet.fill(QColor(236, 233, 216));
    {
        QPainter p(&sheet);
        for (int i = 0; i < kDesignerButtonImageCount; ++i) {
            p.drawImage(QPoint((i % 10) * 40 + 2, (i / 10) * 20 + 2), resources.GetDesignerButtonImages().Image(i));
            p.drawImage(QPoint((i % 10) * 40 + 20, (i / 10) * 20 + 2), resources.GetDisabledButtonImages().Image(i));
        }
    }
    EXPECT_TRUE(testsupport::SaveShot(sheet.scaled(sheet.size() * 3), "designer_buttons.png"));
}

} // namespace report
