// The designer window's colour buttons (the palette dropped under them, a cell clicked) and the
// strip of vertical bands (the band menu from its menu area), driven with the mouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/page.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/designer/band_strips.h"
#include "auxreport/preview/vgr_buttons.h"
#include "designer_fixture.h"
#include "support/screens.h"

using namespace auxreport;

namespace {

class DesignerPaletteStrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        dsgtest::WindowHost::BuildTemplate(host.Report);
        host.Design();
        ASSERT_NE(host.Form, nullptr);
        host.Report.SetTemplateModified(false);
    }
    TprBand* Detail() const { return host.Report.GetPage(0)->Bands().GetItem(1); }
    TprMemoObjRecVersion* Version(int i) const
    {
        return static_cast<TprMemoObj*>(Detail()->Objects().GetItem(i))->DefaultMemoVersion();
    }
    // Clicks the colour button and waits for its palette.
    TvgrColorPaletteForm* OpenPalette(const char* name)
    {
        auto* button = host.Form->findChild<TvgrColorButton*>(name);
        EXPECT_NE(button, nullptr) << name;
        if (!button)
            return nullptr;
        EXPECT_TRUE(button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        QApplication::processEvents();
        TvgrColorPaletteForm* palette = nullptr;
        for (TvgrColorPaletteForm* p : host.Form->findChildren<TvgrColorPaletteForm*>())
            if (p->isVisible())
                palette = p;
        EXPECT_NE(palette, nullptr) << name;
        return palette;
    }
    static void KeepPaletteShot(QWidget* widget, const QString& name)
    {
        testsupport::SaveShot(widget->grab().toImage(), name);
    }
    dsgtest::WindowHost host;
};

} // namespace

TEST_F(DesignerPaletteStrip, PaletteCellsColourOnlyTheSelectedMemo)
{
    host.Panel()->SelectOnly(Detail()->Objects().GetItem(0));
    QApplication::processEvents();
    const plat::TColor otherFont = Version(1)->Font().Color();

    TvgrColorPaletteForm* palette = OpenPalette("bFontColor");
    ASSERT_TRUE(palette);
    KeepPaletteShot(host.Form, "window_with_palette.png");
    KeepPaletteShot(palette, "palette.png");
    QTest::mouseClick(palette, Qt::LeftButton, Qt::NoModifier, QPoint(2 + 23 * 2 + 5, 2 + 23 * 3 + 5)); // fuchsia
    QApplication::processEvents();
    EXPECT_EQ(static_cast<uint32_t>(Version(0)->Font().Color()), 0xFF00FFu);
    EXPECT_EQ(Version(1)->Font().Color(), otherFont);
    EXPECT_EQ(static_cast<uint32_t>(host.Form->findChild<TvgrColorButton*>("bFontColor")->SelectedColor()), 0xFF00FFu);
    EXPECT_TRUE(host.Report.TemplateModified());

    // The fill: a cell, then "transparent" takes the fill away.
    palette = OpenPalette("bFillColor");
    ASSERT_TRUE(palette);
    QTest::mouseClick(palette, Qt::LeftButton, Qt::NoModifier, QPoint(2 + 23 * 2 + 5, 2 + 23 * 3 + 5));
    QApplication::processEvents();
    EXPECT_EQ(static_cast<uint32_t>(Version(0)->FillColor), 0xFF00FFu);
    palette = OpenPalette("bFillColor");
    ASSERT_TRUE(palette);
    QTest::mouseClick(palette, Qt::LeftButton, Qt::NoModifier, QPoint(10, 160));
    QApplication::processEvents();
    EXPECT_EQ(Version(0)->FillColor, static_cast<int>(plat::clNone));

    // Keys sent while a palette is open change nothing.
    palette = OpenPalette("bFontColor");
    ASSERT_TRUE(palette);
    QPointer<TvgrColorPaletteForm> open(palette);
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_A, Qt::Key_F1})
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : palette, key);
    QApplication::processEvents();
    if (open)
        open->close();
    EXPECT_EQ(static_cast<uint32_t>(Version(0)->Font().Color()), 0xFF00FFu);
    EXPECT_TRUE(host.Form->isVisible());
}

TEST_F(DesignerPaletteStrip, StripOfVerticalBandsOpensTheBandMenu)
{
    TprBand* vertical = host.Panel()->InsertBand(btvDetail);
    ASSERT_NE(vertical, nullptr);
    host.Panel()->ClearSelection();
    QApplication::processEvents();
    TprBandCaptions* strip = host.Panel()->VerBandCaptions();
    ASSERT_TRUE(strip->isVisible());
    // The band's menu area: scan the strip for it.
    QPoint menuPoint(-1, -1);
    for (int x = 0; x < strip->width() && menuPoint.x() < 0; ++x) {
        int kind = -1;
        TprBand* band = nullptr;
        strip->GetHitInfo(x, 5, kind, band);
        if (kind == TprBandCaptions::hkMenu && band == vertical)
            menuPoint = QPoint(x, 5);
    }
    ASSERT_GE(menuPoint.x(), 0);
    KeepPaletteShot(host.Form, "window_vertical_band.png");

    QTest::mousePress(strip, Qt::LeftButton, Qt::NoModifier, menuPoint);
    QTest::mouseRelease(strip, Qt::LeftButton, Qt::NoModifier, menuPoint);
    QApplication::processEvents();
    QMenu* menu = strip->BandMenu();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(strip->PopupBand(), vertical);
    std::vector<std::string> captions;
    for (QAction* a : menu->actions())
        captions.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    ASSERT_GE(captions.size(), 3U);
    EXPECT_EQ(std::vector<std::string>(captions.end() - 3, captions.end()),
              (std::vector<std::string>{"Define link", "-", "Properties"}));
    KeepPaletteShot(menu, "vertical_band_menu.png");
    // Escape closes the menu; the band and the window stay.
    QTest::keyClick(menu, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(host.Form->isVisible());
    EXPECT_EQ(strip->PopupBand(), vertical);
}
