// The shared selection tools, the panel base (report link, popup menu, settings, files) and the
// control bar's settings sections.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QToolBar>

#include "auxreport/core/util/messages.h"
#include "auxreport/preview/control_bar.h"
#include "auxreport/preview/selection.h"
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
    panel.SaveDialogHook = [&](std::string& name) {
        name = file;
        return true;
    };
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
