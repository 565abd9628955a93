// The report objects' pictures: every picture the object registry, the report tree and the
// object tool bar ask for is drawn, and no two kinds look alike.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <iterator>
#include <set>

#include "report/core/model/registries.h"
#include "report/core/resources/frx_res.h"
#include "report/core/util/image_list.h"
#include "report/designer/resources/object_images.h"
#include "report/designer/startup.h"
#include "support/focus_keys.h"
#include "support/temp_dir.h"

using namespace report;

namespace {

constexpr TfrxObjectImage kObjectKinds[] = {
    oiSelect,       oiText,         oiPicture,       oiSubreport,     oiLine,          oiDrawCategory,
    oiDiagonalLine, oiRectangle,    oiRoundRect,     oiEllipse,       oiTriangle,      oiLabel,
    oiEdit,         oiMemo,         oiButton,        oiCheckBoxControl, oiRadioButton, oiListBox,
    oiComboBox,     oiRichText,     oiPrinterCommand, oiBarcode,      oiCheckBox,      oiChart,
    oiGradient,     oiHandTool,     oiZoomTool,      oiTextTool,      oiFormatTool,    oiDiamond,
    oiSystemText,   oiCrossTab,     oiReport,        oiReportPage,    oiDialogPage,    oiDataPage,
    oiBand,         oiArrowLine,    oiBackArrowLine, oiDoubleArrowLine, oiOtherCategory,
};

int ObjectImageInkPixels(const QImage& image)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qAlpha(image.pixel(x, y)) > 0;
    return ink;
}

} // namespace

TEST(DesignerObjectImages, EveryKindHasAPictureOfItsOwn)
{
    std::set<QByteArray> seen;
    for (TfrxObjectImage kind : kObjectKinds) {
        const QImage image = frxObjectButtonImage(kind);
        ASSERT_EQ(image.size(), QSize(16, 16));
        // A picture, not a dot: a good part of the tile is drawn, and not all of it one colour.
        EXPECT_GT(ObjectImageInkPixels(image), 20) << kind;
        std::set<QRgb> colours;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (qAlpha(image.pixel(x, y)) > 0)
                    colours.insert(image.pixel(x, y));
        EXPECT_GE(colours.size(), 2u) << kind;
        const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), static_cast<int>(image.sizeInBytes()));
        EXPECT_TRUE(seen.insert(bytes).second) << "picture " << kind << " repeats another";
    }
    EXPECT_EQ(ObjectImageInkPixels(frxObjectButtonImage(1)), 0);
    EXPECT_EQ(ObjectImageInkPixels(frxObjectButtonImage(kObjectButtonImageCount)), 0);
}

// The table's object list holds the pictures after start-up, and every registered object entry
// finds a drawn one; a sheet of them all, eight times as large, is kept for people to look at.
TEST(DesignerObjectImages, TheObjectListHoldsThePicturesTheRegistryAsksFor)
{
    frxStartUpDesigner();
    TfrxImageList& images = frxGetResources().GetObjectImages();
    ASSERT_EQ(images.Count(), kObjectButtonImageCount);
    const TfrxObjectCollection& registry = frxGetObjectRegistry();
    for (int i = 0; i < registry.Count(); ++i) {
        const int index = registry.GetItem(i).ButtonImageIndex;
        ASSERT_GE(index, 0);
        ASSERT_LT(index, images.Count());
        EXPECT_GT(ObjectImageInkPixels(images.Image(index)), 20) << "entry " << i << " picture " << index;
    }

    constexpr int kScale = 8;
    constexpr int kColumns = 8;
    const int count = static_cast<int>(std::size(kObjectKinds));
    QImage sheet(kColumns * 17 * kScale, (count + kColumns - 1) / kColumns * 17 * kScale, QImage::Format_RGB32);
    sheet.fill(QColor(236, 233, 216));
    {
        QPainter painter(&sheet);
        for (int i = 0; i < count; ++i)
            painter.drawImage(QRect(i % kColumns * 17 * kScale, i / kColumns * 17 * kScale, 16 * kScale, 16 * kScale),
                              images.Image(kObjectKinds[i]));
    }
    EXPECT_TRUE(testsupport::SaveShot(sheet, "object_images.png"));
}
