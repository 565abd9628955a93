#include <gtest/gtest.h>

#include "platform/component/properties.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/graphics_objects.h"

using namespace plat;

TEST(Colors, RgbKeepsRedInTheLowByte)
{
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x563412);
    EXPECT_EQ(GetRValue(clRed), 255);
    EXPECT_EQ(GetBValue(clBlue), 255);
    EXPECT_EQ(GetGValue(clLime), 255);
    EXPECT_EQ(ToQColor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(FromQColor(QColor(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(ToQColor(PaletteRGB(10, 20, 30)), QColor(10, 20, 30));
}

TEST(Colors, SystemColoursResolveThroughTheClassicPalette)
{
    struct Case {
        TColor color;
        TColor rgb;
    };
    const std::vector<Case> cases = {
        {clBtnFace, RGB(192, 192, 192)},      {clBtnShadow, RGB(128, 128, 128)},
        {clBtnHighlight, RGB(255, 255, 255)}, {cl3DDkShadow, RGB(0, 0, 0)},
        {cl3DLight, RGB(223, 223, 223)},      {clWindow, RGB(255, 255, 255)},
        {clWindowText, RGB(0, 0, 0)},         {clHighlight, RGB(0, 0, 128)},
        {clHighlightText, RGB(255, 255, 255)}, {clGrayText, RGB(128, 128, 128)},
        {clInfoBk, RGB(255, 255, 225)},       {clBtnText, RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorToRGB(c.color), c.rgb) << std::hex << c.color;
        EXPECT_EQ(ToQColor(c.color), QColor(GetRValue(c.rgb), GetGValue(c.rgb), GetBValue(c.rgb)));
    }
    EXPECT_EQ(clBtnFace, static_cast<TColor>(0x8000000F));
    EXPECT_EQ(clBtnHighlight, static_cast<TColor>(0x80000014));
    EXPECT_EQ(ColorToRGB(clTeal), clTeal);
    EXPECT_EQ(ColorToRGB(clNone), clNone);
    EXPECT_EQ(GetSysColor(200), clBlack);
}

TEST(Font, HeightAndSizeFollowTheScreenResolution)
{
    TFont f;
    EXPECT_EQ(f.Height(), -11);
    EXPECT_EQ(f.Size(), 8);
    f.SetSize(10);
    EXPECT_EQ(f.Height(), -13);
    f.SetSize(12);
    EXPECT_EQ(f.Height(), -16);
    EXPECT_EQ(f.ToQFont().pixelSize(), 16);
    // A positive height is the whole cell, which is taller than the em.
    f.SetHeight(16);
    EXPECT_EQ(f.Size(), -12);
    EXPECT_LT(f.ToQFont().pixelSize(), 16);
    EXPECT_GT(f.ToQFont().pixelSize(), 10);
}

TEST(GraphicsObjects, NotifyOnlyRealChangesAndAssignCopiesEverything)
{
    TFont f;
    int changes = 0;
    f.OnChange = [&](TGraphicsObject&) { ++changes; };
    f.SetName("MS Sans Serif");
    f.SetColor(clWindowText);
    EXPECT_EQ(changes, 0);
    f.SetStyle(fsBold | fsItalic);
    f.SetName("Arial");
    EXPECT_EQ(changes, 2);

    TFont g;
    g.Assign(f);
    EXPECT_EQ(g.Name(), "Arial");
    EXPECT_EQ(g.Style(), fsBold | fsItalic);
    EXPECT_EQ(GetPropText(&g, "Style"), "[fsBold,fsItalic]");
    EXPECT_EQ(GetPropText(&g, "Pitch"), "fpDefault");

    TBrush b;
    b.SetStyle(bsClear);
    b.SetColor(clRed);
    EXPECT_EQ(b.Style(), bsSolid) << "a colour makes a clear brush solid";

    TPen p;
    p.SetWidth(0);
    EXPECT_EQ(p.Width(), 1);
}

TEST(GraphicsObjects, PenModesMapToBinaryRasterCodes)
{
    EXPECT_EQ(PenModeToRop2(pmCopy), R2_COPYPEN);
    EXPECT_EQ(PenModeToRop2(pmXor), R2_XORPEN);
    EXPECT_EQ(PenModeToRop2(pmNot), R2_NOT);
    EXPECT_EQ(PenModeToRop2(pmBlack), R2_BLACK);
    for (int rop2 = R2_BLACK; rop2 <= R2_WHITE; ++rop2) EXPECT_EQ(PenModeToRop2(Rop2ToPenMode(rop2)), rop2);
}

TEST(Canvas, FontAndBrushSetTheTextAndBackgroundColours)
{
    TCanvas c;
    c.Font().SetColor(clRed);
    EXPECT_EQ(c.TextColor(), clRed);
    c.Brush().SetColor(clBlue);
    EXPECT_EQ(c.BkColor(), clBlue);
    EXPECT_EQ(c.BkMode(), OPAQUE);
    c.Brush().SetStyle(bsClear);
    EXPECT_EQ(c.BkMode(), TRANSPARENT);
    c.SetTextColor(clLime);
    EXPECT_EQ(c.TextColor(), clLime);
    // A canvas without surface measures but cannot be read.
    EXPECT_GT(c.TextWidth("Abc"), 0);
    EXPECT_EQ(c.Pixel(0, 0), clNone);
}
