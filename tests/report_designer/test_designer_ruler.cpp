// The rulers beside the workspace: strip, ticks, numbers and the pointer in every unit.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/graphics/canvas.h"
#include "report/designer/workspace/ruler.h"
#include "report_designer/designer_workspace_fixture.h"
#include "support/focus_keys.h"

using namespace report;

namespace {

QImage Paint(TfrxRuler& ruler)
{
    QImage image(ruler.size(), QImage::Format_RGB32);
    plat::TCanvas canvas(&image);
    ruler.PaintRuler(canvas);
    return image;
}

bool Black(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 80;
}

// Whether any pixel of the column (horizontal ruler) between the rows is dark.
bool DarkInColumn(const QImage& image, int x, int from, int to)
{
    for (int y = from; y <= to; ++y)
        if (Black(image, x, y))
            return true;
    return false;
}

} // namespace

TEST(DesignerRuler, HorizontalCentimetresAtScaleOne)
{
    TfrxRuler ruler;
    ruler.resize(400, 22);
    ruler.SetUnits(TfrxRuler::ruCM);
    ruler.SetOffset(20);
    ruler.SetPosition(2);
    const QImage image = Paint(ruler);
    // Before the zero point the ruler is button face, after it the white strip.
    EXPECT_NE(image.pixel(10, 10), QColor(Qt::white).rgb());
    EXPECT_EQ(image.pixel(30, 4), QColor(Qt::white).rgb());
    EXPECT_NE(image.pixel(30, 18), QColor(Qt::white).rgb());
    // 10 mm are 37.8 pixels, narrower than 41: no minor ticks, middle ticks 4 long at 5 mm.
    EXPECT_FALSE(DarkInColumn(image, 20 + 4, 3, 16));
    const int middle = 20 + qRound(5 * 3.77953);
    EXPECT_TRUE(Black(image, middle, 7));
    EXPECT_TRUE(Black(image, middle, 10));
    EXPECT_FALSE(Black(image, middle, 5));
    // The pointer at 2 cm runs 13 pixels from 3.
    const int pointer = 20 + qRound(2 * 3.77953 * 10);
    EXPECT_TRUE(Black(image, pointer, 3));
    EXPECT_TRUE(Black(image, pointer, 15));
    // The number 1 is written at the first centimetre.
    EXPECT_TRUE(DarkInColumn(image, 20 + 38, 4, 14) || DarkInColumn(image, 20 + 37, 4, 14));
}

TEST(DesignerRuler, NothingBeforeTheOffsetAndSmallScalesDropTicks)
{
    TfrxRuler ruler;
    ruler.resize(400, 22);
    ruler.SetUnits(TfrxRuler::ruCM);
    ruler.SetOffset(100);
    ruler.SetStart(60);
    ruler.SetPosition(-1);
    QImage image = Paint(ruler);
    for (int x = 0; x < 100; ++x)
        EXPECT_FALSE(DarkInColumn(image, x, 3, 16)) << x;

    // At 0.25 a centimetre is 9.4 pixels: neither minor nor middle ticks, only major places.
    ruler.SetStart(0);
    ruler.SetOffset(0);
    ruler.SetScale(0.25);
    image = Paint(ruler);
    // Numbers every 2 cm (the widest number is wider than 0.7 of a centimetre); between them
    // the major tick at 1 cm, no middle tick at 1.5 cm and no minor one at 1.3 cm.
    const double step = 3.77953 * 0.25;
    EXPECT_TRUE(DarkInColumn(image, qRound(10 * step), 3, 16));
    EXPECT_FALSE(DarkInColumn(image, qRound(15 * step), 3, 16));
    EXPECT_FALSE(DarkInColumn(image, qRound(13 * step), 3, 16));
}

TEST(DesignerRuler, AllUnitsBothDirectionsShown)
{
    struct Case {
        TfrxRuler::TfrxRulerUnits units;
        const char* name;
    };
    const Case cases[] = {{TfrxRuler::ruCM, "cm"}, {TfrxRuler::ruInches, "inches"}, {TfrxRuler::ruPixels, "pixels"},
                          {TfrxRuler::ruChars, "chars"}};
    QWidget window;
    window.resize(460, 420);
    std::vector<TfrxRuler*> rulers;
    int y = 0;
    for (const Case& c : cases) {
        auto* top = new TfrxRuler(&window);
        top->setGeometry(30, y, 420, 22);
        top->SetUnits(c.units);
        top->SetOffset(8);
        top->SetPosition(1.5);
        auto* left = new TfrxRuler(&window);
        left->SetAlign(TfrxRuler::alLeft);
        left->setGeometry(5 + 100 * static_cast<int>(rulers.size() / 2), 110, 21, 300);
        left->SetUnits(c.units);
        left->SetOffset(8);
        rulers.push_back(top);
        rulers.push_back(left);
        y += 26;
    }
    window.show();
    const QImage shot = testsupport::WindowShot(window);
    testsupport::SaveShot(shot, "rulers_all_units.png");
    testsupport::SaveShot(shot.copy(0, 105, 340, 130).scaled(1020, 390), "rulers_vertical_enlarged.png");
    for (TfrxRuler* r : rulers) {
        const QImage image = r->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int dark = 0;
        for (int yy = 0; yy < image.height(); ++yy)
            for (int xx = 0; xx < image.width(); ++xx)
                dark += qGray(image.pixel(xx, yy)) < 80;
        EXPECT_GT(dark, 20) << r->Units() << " vertical " << r->Vertical();
        // The strip is white from 3 pixels across, the outer edge is not.
        const int across = r->Vertical() ? image.width() : image.height();
        int white = 0;
        for (int i = 10; i < (r->Vertical() ? image.height() : image.width()); ++i)
            white += (r->Vertical() ? image.pixel(4, i) : image.pixel(i, 4)) == QColor(Qt::white).rgb();
        EXPECT_GT(white, 150) << r->Units();
        EXPECT_NE(r->Vertical() ? image.pixel(1, 50) : image.pixel(50, 1), QColor(Qt::white).rgb());
        EXPECT_EQ(across, r->Vertical() ? 21 : 22);
    }
}
