// The text designer panel: character cells as design units, one grid dot per cell, rulers that
// count characters up to the page's design size, new bands five cells deep, and its settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>

#include "auxreport/core/text/text_measure.h"
#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/text/tx_bands.h"
#include "auxreport/text/tx_memo.h"
#include "auxreport/textui/tx_designer_box.h"
#include "auxreport/textui/tx_designer_panel.h"
#include "platform/graphics/colors.h"
#include "platform/rtl/inifiles.h"
#include "support/focus_keys.h"
#include "support/temp_dir.h"
#include "textui_fixture.h"
#include "txdesigner_fixture.h"

using namespace auxreport;
using namespace testsupport;

namespace {

QColor TxSystemColor(plat::TColor color)
{
    return plat::ToQColor(vgrColorToRGB(color));
}

// Columns of the image (from x on) that hold a pixel of another colour than the background.
bool HasInk(const QImage& image, int fromX, int toX, const QColor& background)
{
    for (int x = std::max(0, fromX); x < std::min(image.width(), toX); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) != background)
                return true;
    return false;
}

class TxDesignerPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitTextUiTests();
        window.resize(700, 500);
        panel = new TprTxDesignerPanel(&window);
        panel->setGeometry(0, 0, 700, 500);
        panel->SetReport(&report);
        window.show();
        QApplication::processEvents();
    }
    TprTxPage* AddPage()
    {
        panel->InsertPage(-1);
        auto* page = report.GetTxPage(report.GetPagesCount() - 1);
        panel->SetActivePageIndex(report.GetPagesCount() - 1);
        return page;
    }

    QWidget window;
    TprTxReport report;
    TprTxDesignerPanel* panel = nullptr;
    TempDir dir;
};

} // namespace

TEST_F(TxDesignerPanelTest, CellsAreTheDesignUnits)
{
    const plat::TPoint w = prGetFontCharSize("Courier New", 14);
    ASSERT_EQ(panel->CharWidth(), w.X);
    ASSERT_EQ(panel->CharHeight(), w.Y);
    TprTxPage* page = AddPage();
    // New bands are five cells deep, in both directions.
    TprBand* title = panel->InsertBand(bthTitle);
    TprBand* columns = panel->InsertBand(btvDetail);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(static_cast<TprCustomHBand*>(title)->Height, 5);
    EXPECT_EQ(static_cast<TprCustomVBand*>(columns)->Width, 5);
    // An object's box rectangle is its cells (relative to the band) times the cell.
    auto* memo = new TprTxMemoObj(&report);
    memo->SetBand(title);
    memo->DRec()->SetRect(2, 1, 7, 3);
    panel->UpdateDesigner();
    const plat::TRect band = panel->GetComponentRect(title);
    EXPECT_EQ(panel->GetComponentRect(memo),
              (plat::TRect{band.Left + 2 * w.X, band.Top + w.Y, band.Left + 7 * w.X, band.Top + 3 * w.Y}));
    // Dragged points land on whole cells: a pixel inside the second cell snaps to its start.
    int x = w.X + w.X / 2 + 1, y = 2 * w.Y + 1;
    panel->SnapToGrid(x, y);
    EXPECT_EQ(x, w.X);
    EXPECT_EQ(y, 2 * w.Y);
    EXPECT_EQ(panel->PixelsToUnitsX(17 * w.X - 1), 16);
    // The scroll ranges cover the page's design size, stepping by cells.
    page->SetDsgnColNum(200);
    page->SetDsgnLineNum(300);
    panel->UpdateDesigner();
    QScrollBar* h = panel->DesignerBox()->horizontalScrollBar();
    EXPECT_EQ(h->maximum(), 200 * w.X - panel->DesignerBox()->viewport()->width());
    EXPECT_EQ(h->singleStep(), w.X);
    EXPECT_EQ(panel->DesignerBox()->verticalScrollBar()->singleStep(), w.Y);
}

TEST_F(TxDesignerPanelTest, GridShowsOneDotPerCellAndNoPageOutline)
{
    AddPage();
    panel->UpdateDesigner();
    const QImage& image = panel->DesignerBox()->BackingImage();
    const int cw = panel->CharWidth(), ch = panel->CharHeight();
    ASSERT_GT(image.width(), 3 * cw);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            EXPECT_EQ(image.pixelColor(col * cw, row * ch), QColor(Qt::black)) << col << "," << row;
            EXPECT_EQ(image.pixelColor(col * cw + cw / 2, row * ch + ch / 2), QColor(Qt::white));
        }
}

TEST_F(TxDesignerPanelTest, RulersCountCharactersUpToThePage)
{
    // Without a page the rulers show only their face and the box scrolls nowhere.
    QImage empty = panel->HorTxRuler()->grab().toImage();
    EXPECT_FALSE(HasInk(empty, 0, empty.width(), TxSystemColor(plat::clBtnFace)));
    EXPECT_EQ(panel->DesignerBox()->horizontalScrollBar()->maximum(), 0);

    TprTxPage* page = AddPage();
    page->SetColNum(30);
    panel->HorRulerOptions().SetRulerStep(10);
    panel->UpdateDesigner();
    TprTxDesignerRuler* ruler = panel->HorTxRuler();
    EXPECT_EQ(ruler->RulerStep(), 10);
    // Both rulers are of the rulers' base of both designers, and know their panel.
    for (QWidget* r : {panel->HorRuler(), panel->VerRuler()}) {
        auto* base = qobject_cast<TprCustomDesignerRuler*>(r);
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(base->GetDesignerPanel(), panel);
    }
    const QImage shown = ruler->grab().toImage();
    const int end = 30 * panel->CharWidth();
    ASSERT_LT(end + 20, shown.width());
    // The page part is the window colour and holds the ticks and the labels 10, 20, 30;
    // past the page's right edge there is nothing but the face.
    EXPECT_EQ(shown.pixelColor(3, shown.height() - 2), TxSystemColor(plat::clWindow));
    EXPECT_TRUE(HasInk(shown, 0, end, TxSystemColor(plat::clWindow)));
    EXPECT_FALSE(HasInk(shown, end + 12, shown.width(), TxSystemColor(plat::clBtnFace)));
    SaveShot(panel->grab().toImage(), "tx_panel_rulers.png");

    // Switching the horizontal ruler off hides it; the box takes its room.
    const int top = panel->DesignerBox()->y();
    panel->HorRulerOptions().SetVisible(false);
    EXPECT_TRUE(ruler->isHidden());
    EXPECT_LT(panel->DesignerBox()->y(), top);
}

TEST_F(TxDesignerPanelTest, SettingsKeepFontAndRulers)
{
    panel->HorRulerOptions().SetVisible(false);
    panel->VerRulerOptions().SetRulerStep(7);
    panel->Font().SetSize(12);
    const plat::TPoint cell12 = prGetFontCharSize("Courier New", 12);
    EXPECT_EQ(panel->CharWidth(), cell12.X);
    {
        plat::TIniFile ini(dir.file("s.ini"));
        panel->SaveToIni(ini, "TprTxDesignerForm");
        ini.UpdateFile();
    }
    plat::TIniFile ini(dir.file("s.ini"));
    EXPECT_FALSE(ini.ReadBool("TprTxDesignerForm", "HorRulerOptionsVisible", true));
    EXPECT_EQ(ini.ReadInteger("TprTxDesignerForm", "VerRulerOptionsRulerUnits", 0), 7);
    EXPECT_EQ(ini.ReadString("TprTxDesignerForm", "FontName", ""), "Courier New");
    EXPECT_EQ(ini.ReadInteger("TprTxDesignerForm", "FontSize", 0), 12);

    TprTxDesignerPanel other(&window);
    other.LoadFromIni(ini, "TprTxDesignerForm");
    EXPECT_FALSE(other.HorRulerOptions().Visible());
    EXPECT_TRUE(other.HorTxRuler()->isHidden());
    EXPECT_EQ(other.VerTxRuler()->RulerStep(), 7);
    EXPECT_EQ(other.CharHeight(), cell12.Y);
}
