// The shared selection tools, the panel base (report link, popup menu, settings, files) and the
// control bar's settings sections.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QToolBar>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "auxreport/core/util/messages.h"
#include "auxreport/preview/control_bar.h"
#include "auxreport/preview/selection.h"
#include "platform/gui/file_dialog.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"
#include "preview_fixture.h"
#include "support/temp_dir.h"

using namespace auxreport;
using namespace testsupport;

TEST(SelectionTools, HandleHitsDeltasAndGridSteps)
{
    int handle = -1;
    const plat::TRect r{10, 10, 50, 30};
    // 2 pixels off a corner is a hit, 3 is not.
    EXPECT_TRUE(prFindResizeHandle(8, 8, r, handle));
    EXPECT_EQ(handle, 0);
    EXPECT_FALSE(prFindResizeHandle(7, 7, r, handle));
    EXPECT_TRUE(prFindResizeHandle(50, 20, r, handle));
    EXPECT_EQ(handle, 3);
    // Overlapping squares of a tiny rectangle: the lower number wins.
    EXPECT_TRUE(prFindResizeHandle(11, 11, plat::TRect{10, 10, 12, 12}, handle));
    EXPECT_EQ(handle, 0);

    struct Case { int handle, dLeft, dTop, dRight, dBottom; };
    for (const Case& c : {Case{0, 5, 7, 0, 0}, Case{1, 0, 7, 0, 0}, Case{2, 0, 7, 5, 0}, Case{3, 0, 0, 5, 0},
                          Case{4, 0, 0, 5, 7}, Case{5, 0, 0, 0, 7}, Case{6, 5, 0, 0, 7}, Case{7, 5, 0, 0, 0},
                          Case{8, 0, 0, 0, 0}}) {
        int dTop, dLeft, dBottom, dRight;
        prGetResizeHandleDeltas(4, 6, c.handle, dTop, dLeft, dBottom, dRight, 1, 1);
        EXPECT_EQ((std::vector<int>{dLeft, dTop, dRight, dBottom}),
                  (std::vector<int>{c.dLeft, c.dTop, c.dRight, c.dBottom}))
            << "handle " << c.handle;
    }
    EXPECT_EQ(prTruncToStep(-7, 4), -4);
    EXPECT_EQ(prTruncToStep(7, 4), 4);
    EXPECT_EQ(prAlignActionCodeByName("aHSpaceEqually"), TprSelectionEnums::aacHSpaceEqually);
    EXPECT_EQ(prAlignActionCodeByName("aNothing"), -1);
}

TEST(SelectionTools, MiddleHandlesShowFromSixteenPixels)
{
    std::vector<plat::TRect> rects = {{10, 10, 25, 25}, {40, 40, 56, 56}};
    TprSelectionDrawObject drawer;
    drawer.OnGetCount = [&] { return static_cast<int>(rects.size()); };
    drawer.OnGetRect = [&](int i) { return rects[static_cast<size_t>(i)]; };
    QImage image(80, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawer.Paint(painter, QRegion());
    painter.end();
    // 15 wide: no middle handles; the first rectangle's handles are blue.
    EXPECT_EQ(image.pixel(10, 10), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(17, 10), qRgb(255, 255, 255));
    // 16 wide: top-middle handle, black.
    EXPECT_EQ(image.pixel(47, 40), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(55, 55), qRgb(0, 0, 0));
}

namespace {

// The handles drawn one by one as pictures, each over the ones before: what the batched drawing
// must give pixel for pixel.
void PaintHandlesOneByOne(QPainter& painter, const QRegion& region, const std::vector<plat::TRect>& rects,
                          const std::vector<uint8_t>& masks)
{
    auto picture = [](bool filled, const QColor& color) {
        QPixmap p(5, 5);
        p.fill(filled ? color : QColor(Qt::white));
        if (!filled) {
            QPainter frame(&p);
            frame.setPen(color);
            frame.drawRect(0, 0, 4, 4);
        }
        return p;
    };
    // Framed or filled, black or blue.
    const QPixmap pictures[2][2] = {{picture(false, Qt::black), picture(true, Qt::black)},
                                    {picture(false, Qt::blue), picture(true, Qt::blue)}};
    for (size_t i = 0; i < rects.size(); ++i) {
        const plat::TRect& rect = rects[i];
        if (!region.isEmpty() && !region.intersects(plat::ToQRect(rect).adjusted(-2, -2, 2, 2)))
            continue;
        plat::TPoint points[8];
        prGetHandlePoints(rect, points);
        const bool wide = rect.Right - 1 - rect.Left > 14, tall = rect.Bottom - 1 - rect.Top > 14;
        for (int h = 0; h < 8; ++h) {
            if (((h == 1 || h == 5) && !wide) || ((h == 3 || h == 7) && !tall))
                continue;
            painter.drawPixmap(points[h].X - 2, points[h].Y - 2, pictures[i == 0][(masks[i] >> h) & 1]);
        }
    }
}

// A background of many colours, so that no handle pixel can pass for it by chance.
QImage Backdrop(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(40 + x % 200, 60 + y % 190, (x * 7 + y * 3) % 256));
    return image;
}

} // namespace

// The handles of every selected rectangle, drawn in a few batches, give the very pixels the
// pictures drawn one by one give: the four pictures, handles over one another (a later object's
// over an earlier one's, a small object's over its own), cut by the region and by the image's
// edges, through a moved painter, with a region given and without.
TEST(SelectionTools, HandlesDrawnTogetherShowWhatHandlesDrawnOneByOneShow)
{
    constexpr int kWidth = 120, kHeight = 90;
    struct Case {
        const char* name;
        std::vector<plat::TRect> rects;
        std::vector<uint8_t> masks;
        QRegion region;          // passed to Paint and clipping the painter; empty: neither
        QPoint shift = QPoint(); // the painter's translation
    };
    std::vector<Case> cases = {
        {"the four pictures", {{10, 10, 60, 40}, {70, 20, 110, 80}}, {0xAA, 0x55}, {}},
        {"a later object over the first",
         {{10, 10, 40, 40}, {12, 11, 42, 41}, {10, 10, 40, 40}},
         {0xFF, 0x00, 0x0F},
         {}},
        {"small objects over their own handles",
         {{10, 10, 13, 12}, {30, 30, 31, 31}, {50, 20, 58, 60}, {60, 60, 100, 64}},
         {0x00, 0xF0, 0x3C, 0x00},
         {}},
        {"objects side by side",
         {{10, 10, 40, 30}, {39, 10, 70, 30}, {69, 10, 100, 30}, {10, 29, 40, 50}, {39, 29, 70, 50}},
         {0x00, 0xFF, 0x00, 0x81, 0x7E},
         {}},
        {"cut by the image's edges",
         {{-20, -10, 30, 20}, {100, 70, 140, 100}, {-3, 40, 2, 60}, {110, -2, 121, 3}},
         {0x0F, 0xF0, 0x00, 0xFF},
         {}},
        {"cut by the region",
         {{10, 10, 60, 40}, {50, 30, 110, 80}, {5, 60, 30, 85}},
         {0x00, 0xFF, 0x33},
         QRegion(8, 8, 30, 30) + QRegion(55, 29, 50, 3) + QRegion(0, 70, 20, 20)},
        {"objects the region leaves out",
         {{10, 10, 60, 40}, {12, 12, 62, 42}},
         {0xFF, 0x00},
         QRegion(5, 5, 6, 6)},
        {"through a moved painter", {{10, 10, 60, 40}, {58, 38, 110, 80}}, {0x00, 0x5A}, {}, QPoint(-7, 5)},
    };
    // Many small objects over one another, in several regions.
    std::mt19937 random(17);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int c = 0; c < 4; ++c) {
        Case crowd{"a crowd", {}, {}, {}};
        for (int i = 0; i < 200; ++i) {
            const int x = pick(kWidth + 20) - 10, y = pick(kHeight + 20) - 10;
            crowd.rects.push_back({x, y, x + 1 + pick(30), y + 1 + pick(25)});
            crowd.masks.push_back(static_cast<uint8_t>(pick(256)));
        }
        for (int r = 0; r < c; ++r)
            crowd.region += QRect(pick(kWidth - 40), pick(kHeight - 40), 20 + pick(40), 20 + pick(40));
        cases.push_back(crowd);
    }
    for (size_t n = 0; n < cases.size(); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(std::string(c.name) + " (" + std::to_string(n) + ")");
        TprSelectionDrawObject drawer;
        drawer.OnGetCount = [&] { return static_cast<int>(c.rects.size()); };
        drawer.OnGetRect = [&](int i) { return c.rects[static_cast<size_t>(i)]; };
        drawer.OnGetResizeMask = [&](int i) { return c.masks[static_cast<size_t>(i)]; };
        auto paint = [&](const std::function<void(QPainter&)>& handles) {
            QImage image = Backdrop(kWidth, kHeight);
            QPainter painter(&image);
            painter.translate(c.shift);
            if (!c.region.isEmpty())
                painter.setClipRegion(c.region);
            handles(painter);
            // The painter is left as it was given.
            EXPECT_EQ(painter.pen(), QPen());
            EXPECT_EQ(painter.brush(), QBrush());
            return image;
        };
        const QImage together = paint([&](QPainter& p) { drawer.Paint(p, c.region); });
        const QImage oneByOne = paint([&](QPainter& p) { PaintHandlesOneByOne(p, c.region, c.rects, c.masks); });
        // Written straight into the image's pixels, in the image's own coordinates: the
        // rectangles and the region moved as the painter would move them.
        QImage written = Backdrop(kWidth, kHeight);
        {
            TprSelectionDrawObject direct = drawer;
            direct.OnGetRect = [&](int i) { return plat::OffsetRect(c.rects[static_cast<size_t>(i)], c.shift.x(), c.shift.y()); };
            direct.PaintInto(written, c.region.translated(c.shift));
        }
        EXPECT_NE(oneByOne, Backdrop(kWidth, kHeight)) << "some handle was drawn";
        for (const auto& [name, image] : {std::pair{"together", &together}, std::pair{"written", static_cast<const QImage*>(&written)}}) {
            SCOPED_TRACE(name);
            int differing = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    if (image->pixel(x, y) != oneByOne.pixel(x, y) && differing++ == 0)
                        ADD_FAILURE() << "first differing pixel " << x << "," << y;
            EXPECT_EQ(differing, 0);
        }
    }
}

namespace {

class PanelBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitPreviewTests();
        FillPreparedReport(report);
    }
    TprReport report;
};

} // namespace

TEST_F(PanelBase, ReportLinkIsMadeOnceAndGoesWithTheReport)
{
    TprPreviewPanel panel;
    int updates = 0;
    panel.OnShowPageChanged = [&](TprPreviewPanel*) { ++updates; };
    panel.SetReport(&report);
    panel.SetReport(&report);
    EXPECT_EQ(updates, 1);
    // Another preview's change reaches this one; its own does not come back to it.
    TprPreviewPanel other;
    other.SetReport(&report);
    other.NotifyReportChanged();
    EXPECT_EQ(updates, 2);
    panel.NotifyReportChanged();
    EXPECT_EQ(updates, 2);
    {
        auto doomed = std::make_unique<TprReport>();
        FillPreparedReport(*doomed);
        panel.SetReport(doomed.get());
    }
    EXPECT_EQ(panel.Report(), nullptr);
    EXPECT_EQ(panel.GetPageCount(), -1);
    panel.SetShowPopupMenu(false);
    EXPECT_FALSE(panel.ShowPopupMenu());
}

TEST_F(PanelBase, PopupMenusFollowTheMode)
{
    TprPreviewPanel panel;
    panel.SetReport(&report);
    QMenu* menu = panel.PopupMenu();
    panel.PopupMenuOpening(menu);
    QStringList captions;
    for (QAction* a : menu->actions())
        captions << a->text();
    EXPECT_TRUE(captions.contains("Print...")) << captions.join("|").toStdString();
    EXPECT_TRUE(captions.contains("Find..."));
    EXPECT_FALSE(captions.contains("Cut"));

    report.CanUserEdit = true;
    panel.PopupMainMenu = true;
    panel.PopupMenuOpening(menu);
    captions.clear();
    for (QAction* a : menu->actions())
        captions << a->text();
    EXPECT_TRUE(captions.contains("Cut"));
    EXPECT_TRUE(captions.contains("Insert object"));
    EXPECT_TRUE(captions.contains("Main menu"));
    // The file submenu has no custom-action item while its caption is empty.
    QMenu* main = menu->actions().back()->menu();
    ASSERT_TRUE(main);
    QMenu* file = main->actions().front()->menu();
    ASSERT_TRUE(file);
    for (QAction* a : file->actions())
        EXPECT_NE(a->data().toInt(), 20);
    // The insert menu cancels insertion with its first item and names the object kinds.
    QMenu* insert = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == "Insert object")
            insert = a->menu();
    ASSERT_TRUE(insert);
    EXPECT_EQ(insert->actions().front()->text(), "Cancel insert object");
    EXPECT_TRUE(insert->actions().front()->isChecked());
    EXPECT_GT(insert->actions().size(), 2);
}

TEST_F(PanelBase, SettingsKeysAndSavingAsksBeforeReplacing)
{
    TempDir dir;
    TprPreviewPanel panel;
    panel.SetReport(&report);
    panel.SetGridSize(6);
    panel.SetUseGrid(true);
    panel.StuckOptions = {};
    plat::TIniFile ini(dir.file("pr.ini"));
    panel.SaveToIni(ini, "Preview");
    EXPECT_EQ(ini.ReadString("Preview", "GridAlign", ""), "1");
    EXPECT_EQ(ini.ReadString("Preview", "StuckOptionsprpsoStuckOver", ""), "0");
    TprPreviewPanel fresh;
    fresh.LoadFromIni(ini, "Preview");
    EXPECT_EQ(fresh.GridSize(), 6);
    EXPECT_TRUE(fresh.UseGrid());
    EXPECT_FALSE(fresh.StuckOptions.testFlag(TprSelectionEnums::prpsoStuckOver));

    // An existing file is replaced only when the user says so.
    const std::string file = dir.file("old.pr");
    {
        QFile old(QString::fromStdString(file));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("keep");
    }
    int answer = 7;
    std::vector<std::string> asked;
    prSetMessageBoxHook([&](const std::string& text, const std::string&, int) {
        asked.push_back(text);
        return answer;
    });
    plat::SetFileDialogHook([&](const plat::TFileDialogRequest&) { return plat::TFileChoice{true, QString::fromStdString(file), {}}; });
    panel.SavePreparedReportFile();
    ASSERT_EQ(asked.size(), 1u);
    QFile check(QString::fromStdString(file));
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("keep"));
    check.close();
    answer = 6;
    panel.SavePreparedReportFile();
    TprReport reread;
    reread.LoadPreparedReportFromFile(file);
    EXPECT_EQ(reread.GetEndPagesCount(), 3);
    prSetMessageBoxHook(nullptr);
    plat::SetFileDialogHook({});
}

TEST(ControlBars, SectionsRebuildRowsAndFloatingToolBars)
{
    TempDir dir;
    const std::string file = dir.file("bars.ini");
    auto make = [](QWidget& owner) {
        auto* top = new TvgrControlBar(TvgrControlBar::sideTop, &owner);
        auto* left = new TvgrControlBar(TvgrControlBar::sideLeft, &owner);
        auto* manager = new TvgrControlBarManager(&owner);
        manager->TopCB = top;
        manager->LeftCB = left;
        for (const char* name : {"tbFile", "tbObject", "tbObjects"}) {
            auto* bar = new QToolBar(&owner);
            bar->setObjectName(name);
            top->Dock(bar, 0);
        }
        return manager;
    };
    {
        QWidget owner;
        TvgrControlBarManager* manager = make(owner);
        auto* objects = owner.findChild<QToolBar*>("tbObjects");
        manager->DockToolBar(objects, manager->TopCB, 5);
        manager->FloatToolBar(owner.findChild<QToolBar*>("tbObject"), QRect(100, 120, 80, 24));
        ASSERT_EQ(manager->TopCB->Rows().size(), 2u);
        manager->SaveToIniFile(file, "Form_TB");
    }
    plat::TIniFile ini(file);
    EXPECT_EQ(ini.ReadInteger("Form_TBTopControlBar", "RowsCount", 0), 2);
    EXPECT_EQ(ini.ReadString("Form_TBTopControlBar", "Row1_Band0_Control", ""), "tbObjects");
    EXPECT_EQ(ini.ReadInteger("Form_TBtbObject", "Floating", 0), 1);
    EXPECT_EQ(ini.ReadInteger("Form_TBtbObject", "Right", 0), 180);

    QWidget owner;
    TvgrControlBarManager* manager = make(owner);
    manager->LoadFromIniFile(file, "Form_TB");
    ASSERT_EQ(manager->TopCB->Rows().size(), 2u);
    EXPECT_EQ(manager->TopCB->Rows()[1].front()->objectName(), "tbObjects");
    EXPECT_TRUE(manager->IsFloating(owner.findChild<QToolBar*>("tbObject")));
    EXPECT_EQ(owner.findChild<QToolBar*>("tbObject")->geometry(), QRect(100, 120, 80, 24));
}

TEST(ControlBars, DraggingTheGripMovesBetweenRowsOrFloats)
{
    QWidget owner;
    owner.resize(600, 300);
    auto* top = new TvgrControlBar(TvgrControlBar::sideTop, &owner);
    top->setGeometry(0, 0, 600, 100);
    std::vector<QToolBar*> bars;
    for (const char* name : {"tbFile", "tbObject"}) {
        auto* bar = new QToolBar(&owner);
        bar->setObjectName(name);
        bar->addAction("action");
        top->Dock(bar, 0);
        bars.push_back(bar);
    }
    owner.show();
    QApplication::processEvents();
    ASSERT_EQ(top->Rows().size(), 1u);
    // Dropped below the first row: a second row.
    QToolBar* moving = bars[1];
    const QPoint grip(2, moving->height() / 2);
    const QPoint below = moving->mapFrom(top, QPoint(20, moving->geometry().bottom() + 10));
    QTest::mousePress(moving, Qt::LeftButton, Qt::NoModifier, grip);
    QTest::mouseRelease(moving, Qt::LeftButton, Qt::NoModifier, below);
    ASSERT_EQ(top->Rows().size(), 2u);
    EXPECT_EQ(top->Rows()[1].front(), moving);
    QApplication::processEvents();
    // Dropped far away: floating, no longer in the bar.
    QTest::mousePress(moving, Qt::LeftButton, Qt::NoModifier, grip);
    QTest::mouseRelease(moving, Qt::LeftButton, Qt::NoModifier, moving->mapFrom(top, QPoint(300, 250)));
    EXPECT_FALSE(top->Holds(moving));
    EXPECT_TRUE(moving->isWindow());
    EXPECT_EQ(top->Rows().size(), 1u);
}

TEST(ControlBars, LayoutStreamReadsBackRowsAndSkipsUnknownControls)
{
    QWidget owner;
    auto* top = new TvgrControlBar(TvgrControlBar::sideTop, &owner);
    for (const char* name : {"tbFile", "tbObject", "tbObjects"}) {
        auto* bar = new QToolBar(&owner);
        bar->setObjectName(name);
        top->Dock(bar, std::string(name) == "tbObjects" ? 1 : 0);
    }
    owner.findChild<QToolBar*>("tbObject")->setVisible(false);
    plat::TStringStream stream;
    top->WriteLayout(stream);
    EXPECT_EQ(stream.Size(), 4 + (4 + 4 + (4 + 6 + 1) + (4 + 8 + 1)) + (4 + 4 + (4 + 9 + 1)));
    top->ClearRows();
    stream.SetPosition(0);
    top->ReadLayout(stream);
    ASSERT_EQ(top->Rows().size(), 2u);
    EXPECT_EQ(top->Rows()[0].size(), 2u);
    EXPECT_EQ(top->Rows()[1].front()->objectName(), "tbObjects");
    EXPECT_TRUE(owner.findChild<QToolBar*>("tbObject")->isHidden());
    // A damaged stream raises and leaves the rows as they were.
    plat::TStringStream damaged(std::string("\x02\x00\x00\x00\x00\x00\x00\x00\xff\xff\x00\x00", 12));
    EXPECT_THROW(top->ReadLayout(damaged), plat::Exception);
    EXPECT_EQ(top->Rows().size(), 2u);
}
