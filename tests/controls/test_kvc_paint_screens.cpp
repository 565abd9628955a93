// Renders speed buttons, a progress fill and a painted background to PNG files and checks pixels.
#include "controls/kvcbtn.h"
#include "controls/kvcformfill.h"
#include "support/screens.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace kvc;
using namespace plat;

TEST(KvcPaintScreens, ButtonsProgressAndBackground)
{
    QWidget window;
    window.resize(200, 80);
    TKvcBack back;
    back.SetTarget(&window);
    back.SetPaintMode(pcOwnerDraw);
    back.OnPaint = [](QObject*, TCanvas& c, const TRect& r) {
        c.Brush().SetColor(clTeal);
        c.FillRect(plat::Rect(r.Left, r.Bottom - 10, r.Right, r.Bottom));
    };
    auto* plus = new TKvcSpeedButton(&window);
    plus->setGeometry(5, 5, 30, 30);
    plus->SetCaption("+");
    plus->Font().SetStyle(fsBold);
    plus->Font().SetHeight(-20);
    auto* explorer = new TKvcSpeedButton(&window);
    explorer->setGeometry(40, 5, 30, 30);
    explorer->SetStyle(ubsExplorer);
    auto* fill = new TKvcProgressFill(&window);
    fill->setGeometry(80, 10, 104, 15);
    fill->Bevel()->SetMode(bmCustom);
    fill->Bevel()->SetStyleOuter(bvRaised);
    fill->Bevel()->SetStyleInner(bvLowered);
    fill->FillObject()->SetStyle(sfGradient);
    fill->FillObject()->Gradient().SetColor(clRed);
    fill->FillObject()->Gradient().SetEndColor(clBlue);
    fill->FillObject()->Gradient().SetStyle(gstHorizontal);
    fill->FillObject()->Gradient().SetColorCount(230);
    window.show();
    fill->SetPosition(50);
    EXPECT_EQ(fill->UserValue(), 50);

    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_TRUE(testsupport::SaveShot(shot, "controls.png"));
    EXPECT_EQ(fill->BarRect(), plat::Rect(2, 2, 102, 13));
    auto at = [&](int x, int y) { return FromPixel(shot.pixel(x, y)); };
    EXPECT_EQ(at(100, 75), clTeal);                          // the background painted by OnPaint
    EXPECT_EQ(at(5 + 15, 5 + 15) != ColorToRGB(clBtnFace) || at(5 + 2, 5 + 2) == ColorToRGB(clBtnFace), true);
    EXPECT_EQ(at(5, 5), ColorToRGB(clBtnHighlight));        // raised face of the "+" button
    EXPECT_GT(GetRValue(at(82, 12)), 240);                   // gradient starts red at the left
    EXPECT_LT(GetBValue(at(82, 12)), 10);
    EXPECT_EQ(at(82 + 70, 17), ColorToRGB(clBtnFace));       // the rest of the bar
    // Filled width: 50 % of the inner 100 pixels.
    EXPECT_NE(at(82 + 49, 17), ColorToRGB(clBtnFace));
    EXPECT_EQ(at(82 + 50, 17), ColorToRGB(clBtnFace));

    // Setting the same position draws nothing again.
    const int draws = fill->BarDrawCount();
    fill->SetPosition(50);
    EXPECT_EQ(fill->BarDrawCount(), draws);
    fill->SetPosition(150);
    EXPECT_EQ(fill->Position(), 100);
}
