// The report library's small controls: the scroll window's clamped positions, the flat combo
// box's list, the font box's recent fonts and the edit with a button.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>

#include "platform/settings/registry.h"
#include "report/core/controls/combo_box.h"
#include "report/core/controls/combo_edit.h"
#include "report/core/controls/font_combo_box.h"
#include "report/core/controls/scroll_win.h"
#include "support/temp_dir.h"

using namespace report;

TEST(ReportControls, ScrollPositionsAreClampedToRangeLessPage)
{
    struct Case {
        int range, page, wanted, expected;
    };
    const Case cases[] = {
        {1000, 300, 900, 700}, // past the end: range - page
        {1000, 300, -5, 0},    // negative: 0
        {200, 300, 50, 0},     // range smaller than the page: 0
        {1000, 300, 250, 250},
    };
    for (const Case& c : cases) {
        TfrxScrollWin win;
        win.SetHScrollPage(c.page);
        win.SetHScrollRange(c.range);
        win.SetVScrollPage(c.page);
        win.SetVScrollRange(c.range);
        win.SetHorzPosition(c.wanted);
        win.SetVertPosition(c.wanted);
        EXPECT_EQ(win.HorzPosition(), c.expected) << c.range << " " << c.page << " " << c.wanted;
        EXPECT_EQ(win.VertPosition(), c.expected);
        EXPECT_EQ(win.verticalScrollBar()->value(), c.expected);
    }
    TfrxScrollWin small;
    small.SetVScrollPage(300);
    small.SetVScrollRange(200);
    EXPECT_EQ(small.VertScrollMaximum(), 0);
    EXPECT_EQ(small.verticalScrollBar()->maximum(), 0);
}

TEST(ReportControls, ScrollBarActionsGoThroughTheSteps)
{
    TfrxScrollWin win;
    win.resize(200, 200);
    win.SetVScrollPage(100);
    win.SetVScrollRange(1000);
    win.SetSmallChange(8);
    win.SetLargeChange(300);
    win.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(win.VertPosition(), 8);
    win.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(win.VertPosition(), 308);
    win.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(win.VertPosition(), 900);
    win.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(win.VertPosition(), 0);
}

TEST(ReportControls, BlendMixesChannelsWithRounding)
{
    // 30 % of white over black, each channel (255 * 30 + 50) div 100 = 77.
    EXPECT_EQ(frxBlend(0xFFFFFF, 0x000000, 30), 0x4D4D4DU);
    EXPECT_EQ(frxBlend(0x0000FF, 0xFF0000, 50), 0x800080U);
}

TEST(ReportControls, ComboListHeightWidthAndUpwardOpening)
{
    QWidget window;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window.setGeometry(screen.left(), screen.top(), 300, screen.height());
    TfrxComboBox box(&window);
    for (int i = 0; i < 20; ++i)
        box.addItem(QString("Pozycja %1").arg(i));
    box.setMaxVisibleItems(8);
    box.SetListWidth(180);
    const int itemHeight = QFontMetrics(box.font()).height();
    EXPECT_EQ(box.DropDownHeight(), 8 * itemHeight + 2);
    window.show();

    box.move(10, 10);
    box.showPopup();
    EXPECT_FALSE(box.DropsUpward());
    EXPECT_EQ(box.ButtonState(), 2);
    EXPECT_EQ(box.view()->window()->width(), 180);
    box.hidePopup();

    box.move(10, window.height() - box.height() - 5);
    box.showPopup();
    EXPECT_TRUE(box.DropsUpward());
    EXPECT_LE(box.view()->window()->geometry().bottom(), box.mapToGlobal(QPoint(0, 0)).y());
    box.hidePopup();
    EXPECT_EQ(box.ButtonState(), 0);

    TfrxComboBox empty;
    EXPECT_EQ(empty.DropDownHeight(), QFontMetrics(empty.font()).height() + 2);
}

class FontComboTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("VUSKAN_REGISTRY_DIR", dir.path().c_str(), 1); }
    void TearDown() override { unsetenv("VUSKAN_REGISTRY_DIR"); }

    std::string Slot(int n)
    {
        plat::TRegistry registry;
        registry.OpenKey(TfrxFontComboBox::kDefaultMRURegKey, true);
        return registry.ReadString("Font" + std::to_string(n));
    }

    testsupport::TempDir dir;
};

TEST_F(FontComboTest, SixChoicesKeepFiveRecentFontsAndARepeatMovesUp)
{
    TfrxFontComboBox box;
    box.AfterLoad();
    ASSERT_EQ(box.LastMRUIndex(), -1);
    ASSERT_GE(box.count(), 6);
    std::vector<QString> chosen;
    for (int i = 0; i < 6; ++i) {
        // The i-th family from the end of the sorted part.
        const int index = box.count() - 1 - i;
        chosen.push_back(box.itemText(index));
        box.ChooseItem(index);
        EXPECT_EQ(box.itemText(0), chosen.back());
    }
    EXPECT_EQ(box.LastMRUIndex(), 4);
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(QString::fromStdString(Slot(n)), chosen[static_cast<size_t>(5 - n)]) << n;
    // The oldest of the six has left the top block.
    for (int n = 0; n < 5; ++n)
        EXPECT_NE(box.itemText(n), chosen[0]);

    // The third recent font moves to the top; still five.
    const QString third = box.itemText(2);
    box.ChooseItem(2);
    EXPECT_EQ(box.itemText(0), third);
    EXPECT_EQ(box.LastMRUIndex(), 4);
    EXPECT_EQ(QString::fromStdString(Slot(0)), third);

    // A new box reads the same block back.
    TfrxFontComboBox again;
    again.AfterLoad();
    EXPECT_EQ(again.LastMRUIndex(), 4);
    EXPECT_EQ(again.itemText(0), third);
}

TEST_F(FontComboTest, RecentFontsNoLongerInstalledAreCleared)
{
    {
        plat::TRegistry registry;
        registry.OpenKey(TfrxFontComboBox::kDefaultMRURegKey, true);
        registry.WriteString("Font0", "Czcionka Której Nie Ma");
        registry.WriteInteger("FontType0", 4);
        registry.WriteString("Font1", "DejaVu Sans");
        registry.WriteInteger("FontType1", 4);
    }
    TfrxFontComboBox box;
    box.AfterLoad();
    EXPECT_EQ(box.LastMRUIndex(), 0);
    EXPECT_EQ(box.itemText(0), "DejaVu Sans");
    EXPECT_EQ(box.FontKind(0), frxTrueTypeFont);
    EXPECT_EQ(Slot(0), "");
}

TEST(ReportControls, ComboEditButtonFiresItsEvent)
{
    TfrxComboEdit edit;
    int clicks = 0;
    edit.OnButtonClick = [&](TfrxComboEdit&) { ++clicks; };
    edit.Button()->click();
    EXPECT_EQ(clicks, 1);
    edit.SetButtonEnabled(false);
    EXPECT_FALSE(edit.Button()->isEnabled());
    edit.SetButtonEnabled(true);
    edit.setEnabled(false);
    EXPECT_FALSE(edit.Button()->isEnabled());
}
