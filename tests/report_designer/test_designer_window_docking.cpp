// The designer window's dock sites and tool bars, driven with the mouse through the event loop:
// the grip of a site's splitter collapses and expands it, dragging the splitter resizes it, a
// tool window floats by its caption and docks back, a window of another owner form is refused,
// tool bars float and dock again, and the places survive the settings store.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QToolBar>

#include "platform/rtl/inifiles.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report/designer/window/control_bar.h"
#include "report/designer/window/dock_site.h"
#include "report/core/controls/tb_panel.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"

using namespace report;
using designertest::TDesignerWindowFixture;

namespace {

enum { kLeftSite1, kLeftSite2, kRightSite, kCodeSite };

// A press and a release at two points of the widget, with moves between them.
void DockingDrag(QWidget* widget, QPoint from, QPoint to)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(widget, from + (to - from) * step / 4);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
    QApplication::processEvents();
}

// The point of the target's middle in the widget's coordinates.
QPoint DockingPointOver(QWidget* widget, QWidget* target)
{
    return widget->mapFromGlobal(target->mapToGlobal(target->rect().center()));
}

QLabel* DockingCaption(QWidget* toolWindow)
{
    auto* zone = qobject_cast<TfrxDockZone*>(toolWindow->parentWidget());
    EXPECT_TRUE(zone) << toolWindow->objectName().toStdString();
    return zone ? zone->Caption() : nullptr;
}

void DockingSaveShot(QWidget& window, const char* name)
{
    const QImage shot = testsupport::WindowShot(window);
    EXPECT_TRUE(testsupport::SaveShot(shot, name));
}

// Keys the window does not handle leave it shown and unchanged.
void DockingUnhandledKeys(TfrxDesignerForm& w)
{
    QApplication::setActiveWindow(&w);
    // The page takes the keys: a click on its empty top-left corner.
    QTest::mouseClick(w.Workspace(), Qt::LeftButton, {}, QPoint(3, 3));
    QApplication::processEvents();
    const QImage before = testsupport::WindowShot(w);
    for (auto [key, modifiers] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_Q, Qt::NoModifier},
                                  std::pair{Qt::Key_C, Qt::ControlModifier}}) {
        testsupport::KeyToFocus(w, key, modifiers);
        EXPECT_TRUE(w.isVisible()) << key;
    }
    const QImage after = testsupport::WindowShot(w);
    if (after != before) {
        testsupport::SaveShot(before, "docking_keys_before.png");
        testsupport::SaveShot(after, "docking_keys_after.png");
    }
    EXPECT_EQ(after, before);
}

} // namespace

TEST(DesignerWindowDocking, TheGripCollapsesAndExpandsAndTheSplitterResizes)
{
    testsupport::SteadyCursor steady;
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    TfrxDockSite* left = w.DockSites()[kLeftSite2];
    TDockSplitter* splitter = left->Splitter();
    ASSERT_TRUE(left->isVisible() && splitter->isVisible());
    EXPECT_EQ(left->DockedWindows(), (std::vector<QWidget*>{w.findChild<QWidget*>("frxReportTreeForm"), w.Inspector()}));
    const int width = left->width();
    EXPECT_EQ(width, w.Inspector()->width()) << "the site is as wide as the inspector it holds";
    DockingSaveShot(w, "docking_docked.png");

    // A click on the grip (the middle of the bar): the site goes, its size kept.
    const QPoint grip(3, splitter->height() / 2);
    QTest::mouseClick(splitter, Qt::LeftButton, {}, grip);
    QApplication::processEvents();
    EXPECT_FALSE(left->isVisible());
    EXPECT_TRUE(splitter->isVisible()) << "the grip stays to bring the site back";
    EXPECT_EQ(left->RememberedSize(), width);
    DockingSaveShot(w, "docking_collapsed.png");
    DockingUnhandledKeys(w);
    QTest::mouseClick(splitter, Qt::LeftButton, {}, QPoint(3, splitter->height() / 2));
    QApplication::processEvents();
    EXPECT_TRUE(left->isVisible());
    EXPECT_EQ(left->width(), width);

    // Dragging the bar away from the grip: the site follows the mouse.
    const QPoint off(3, 40);
    DockingDrag(splitter, off, off + QPoint(60, 0));
    EXPECT_EQ(left->width(), width + 60);
    EXPECT_TRUE(w.Inspector()->isVisible());
}

TEST(DesignerWindowDocking, AToolWindowFloatsByItsCaptionAndDocksBack)
{
    testsupport::SteadyCursor steady;
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    TfrxDockSite* left = w.DockSites()[kLeftSite2];
    TfrxDockSite* right = w.DockSites()[kRightSite];
    QWidget* inspector = w.Inspector();
    QWidget* dataTree = w.findChild<QWidget*>("frxDataTreeForm");

    // A double click on its caption floats the inspector; the report tree stays.
    QTest::mouseDClick(DockingCaption(inspector), Qt::LeftButton);
    QApplication::processEvents();
    auto* zone = qobject_cast<TfrxDockZone*>(inspector->parentWidget());
    ASSERT_TRUE(zone && zone->Floating() && zone->isWindow() && zone->isVisible());
    EXPECT_FALSE(left->Holds(inspector));
    EXPECT_TRUE(left->isVisible() && left->Splitter()->isVisible());
    DockingSaveShot(w, "docking_window.png");
    DockingSaveShot(*zone, "docking_floating_inspector.png");

    // Its caption dragged over the right site docks it there, under the data tree.
    QLabel* caption = DockingCaption(inspector);
    DockingDrag(caption, QPoint(10, 5), DockingPointOver(caption, right));
    EXPECT_TRUE(right->Holds(inspector));
    EXPECT_EQ(right->DockedWindows(), (std::vector<QWidget*>{dataTree, inspector}));
    EXPECT_TRUE(inspector->isVisible());

    // The data tree dragged out into the page area floats; the right site keeps the inspector.
    QLabel* treeCaption = DockingCaption(dataTree);
    DockingDrag(treeCaption, QPoint(10, 5), DockingPointOver(treeCaption, w.findChild<QWidget*>("ScrollBox")));
    EXPECT_FALSE(right->Holds(dataTree));
    EXPECT_TRUE(qobject_cast<TfrxDockZone*>(dataTree->parentWidget())->Floating());
    EXPECT_TRUE(right->Splitter()->isVisible());

    // The inspector leaving too, the right site is empty: it and its splitter go.
    QTest::mouseDClick(DockingCaption(inspector), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(right->isVisible());
    EXPECT_FALSE(right->Splitter()->isVisible());
    // A double click on the floating caption docks a window back where it came from.
    QTest::mouseDClick(DockingCaption(dataTree), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(right->Holds(dataTree));
    EXPECT_TRUE(right->isVisible() && right->Splitter()->isVisible());
    DockingUnhandledKeys(w);
}

TEST(DesignerWindowDocking, AWindowOfAnotherDesignerAndAToolBarAreRefused)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    TfrxDockSite* right = w.DockSites()[kRightSite];
    QWidget other;
    other.setObjectName("frxDesignerForm_1");
    QWidget stranger;
    stranger.setObjectName("frxStrangerTree");
    frxSetDockOwner(&stranger, &other);
    EXPECT_FALSE(right->CanDock(&stranger));
    EXPECT_FALSE(right->Dock(&stranger));
    EXPECT_FALSE(right->CanDock(w.findChild<QToolBar*>("TextTB")));
    EXPECT_EQ(right->DockedWindows().size(), 1u);

    // A window of this designer that is wider than the site widens it.
    QWidget wide;
    wide.setObjectName("frxWideForm");
    wide.resize(260, 100);
    frxSetDockOwner(&wide, &w);
    ASSERT_TRUE(right->Dock(&wide));
    QApplication::processEvents();
    EXPECT_EQ(right->SiteSize(), 260);
    EXPECT_TRUE(right->Undock(&wide, nullptr));
    wide.setParent(nullptr);
}

TEST(DesignerWindowDocking, HidingAToolWindowKeepsItsWidthForShowing)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    TfrxDockSite* right = w.DockSites()[kRightSite];
    right->SetSiteSize(210);
    QApplication::processEvents();
    w.Action("DataTreeTBCmd")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(right->isVisible());
    EXPECT_EQ(right->RememberedSize(), 210);
    right->SetRememberedSize(190);
    w.Action("DataTreeTBCmd")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(right->isVisible());
    EXPECT_EQ(right->width(), 190);
}

TEST(DesignerWindowDocking, ToolBarsFloatByADoubleClickAndDockBack)
{
    testsupport::SteadyCursor steady;
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    auto* frame = w.findChild<QToolBar*>("FrameTB");
    TfrxControlBar* top = w.DockTop();
    ASSERT_TRUE(top->Holds(frame));
    const int topHeight = top->height();
    // A double click on the bar's free space, right of its last control.
    QTest::mouseDClick(frame, Qt::LeftButton, {}, QPoint(frame->width() - 2, frame->height() / 2));
    QApplication::processEvents();
    ASSERT_TRUE(top->Floating(frame));
    QWidget* floating = top->FloatingWindow(frame);
    ASSERT_TRUE(floating && floating->isWindow() && floating->isVisible());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_LT(top->height(), topHeight) << "the strip closes the gap the bar left";
    DockingSaveShot(*floating, "docking_floating_framebar.png");
    DockingSaveShot(w, "docking_framebar_floating_window.png");
    // Its controls go with it, the width box on its panel.
    EXPECT_TRUE(frame->findChild<QWidget*>("FrameAllB")->isVisible());
    EXPECT_TRUE(qobject_cast<TfrxTBPanel*>(frame->findChild<QWidget*>("FrameWidthCB")->parentWidget()));

    // A double click on the floating window's caption docks it back into its row.
    auto* zone = qobject_cast<TfrxDockZone*>(floating);
    ASSERT_TRUE(zone);
    QTest::mouseDClick(zone->Caption(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(top->Holds(frame));
    EXPECT_EQ(top->height(), topHeight);

    // Floated again and its caption let go over the strip: docked where it was let go.
    QTest::mouseDClick(frame, Qt::LeftButton, {}, QPoint(frame->width() - 2, frame->height() / 2));
    QApplication::processEvents();
    zone = qobject_cast<TfrxDockZone*>(top->FloatingWindow(frame));
    ASSERT_TRUE(zone);
    DockingDrag(zone->Caption(), QPoint(10, 5), zone->Caption()->mapFromGlobal(top->mapToGlobal(QPoint(700, 2))));
    EXPECT_TRUE(top->Holds(frame));
    EXPECT_LT(frame->y(), w.findChild<QToolBar*>("TextTB")->y()) << "in the first row, wrapped under the Standard bar";
}

// Each bar floated is a window titled with the bar's caption, and so is a floating tool window.
TEST(DesignerWindowDocking, FloatingBarsAndToolWindowsAreTitledWithTheirCaptions)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    const std::pair<const char*, const char*> bars[] = {
        {"StandardTB", "Standard"}, {"TextTB", "Text"}, {"FrameTB", "Frame"}, {"AlignTB", "Align"}};
    for (auto [name, caption] : bars) {
        SCOPED_TRACE(name);
        auto* bar = w.findChild<QToolBar*>(name);
        ASSERT_TRUE(bar);
        w.DockTop()->Float(bar, QRect(300, 200, bar->sizeHint().width(), bar->sizeHint().height() + 16));
        QWidget* floating = w.DockTop()->FloatingWindow(bar);
        ASSERT_TRUE(floating && floating->isWindow());
        EXPECT_EQ(floating->windowTitle(), caption);
        EXPECT_EQ(qobject_cast<TfrxDockZone*>(floating)->Caption()->text(), caption);
    }
    QTest::mouseDClick(DockingCaption(w.Inspector()), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(w.Inspector()->window()->windowTitle(), w.Inspector()->windowTitle());
    EXPECT_FALSE(w.Inspector()->windowTitle().isEmpty());
}

// A bar or tool window floated while the designer is in use is above the other windows; a modal
// window over the designer takes them down among the others, and its closing puts them back.
TEST(DesignerWindowDocking, FloatingWindowsAreAboveTheOthersWhileTheDesignerIsInUse)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = f.Open();
    auto* text = w.findChild<QToolBar*>("TextTB");
    QTest::mouseDClick(text, Qt::LeftButton, {}, QPoint(text->width() - 2, text->height() / 2));
    QTest::mouseDClick(DockingCaption(w.Inspector()), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(w.DockTop()->Floating(text));
    const std::vector<QWidget*> floating{w.DockTop()->FloatingWindow(text), w.Inspector()->window()};
    const auto topmost = [&](bool on) {
        for (QWidget* window : floating)
            EXPECT_EQ(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), on) << window->objectName().toStdString();
    };
    topmost(true);
    QDialog dialog(&w);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.show();
    QApplication::processEvents();
    topmost(false);
    dialog.close();
    QApplication::processEvents();
    topmost(true);
}

TEST(DesignerWindowDocking, FloatingWindowsAndBarsComeBackFromTheStore)
{
    TDesignerWindowFixture f;
    {
        TfrxDesignerForm& w = f.Open();
        QTest::mouseDClick(DockingCaption(w.Inspector()), Qt::LeftButton);
        auto* text = w.findChild<QToolBar*>("TextTB");
        QTest::mouseDClick(text, Qt::LeftButton, {}, QPoint(text->width() - 2, text->height() / 2));
        QApplication::processEvents();
        ASSERT_TRUE(w.DockTop()->Floating(text));
        // Where the bar lies whole on the screen (it comes back whole on it).
        w.DockTop()->FloatingWindow(text)->move(100, 200);
        w.DockSites()[kRightSite]->SetSiteSize(230);
        f.CloseWindow();
    }
    plat::TMemIniFile stored(f.Temp.file("designer.ini"));
    EXPECT_EQ(stored.ReadString("Form4.TfrxObjectInspector", "Dock4", "?"), "");
    EXPECT_EQ(stored.ReadString("Form4.TfrxReportTreeForm", "Dock4", "?"), "LeftDockSite2");
    EXPECT_EQ(stored.ReadString("Form4.TfrxWatchForm", "Dock4", "?"), "CodeDockSite");
    EXPECT_TRUE(stored.ReadBool("ToolBar4.TextTB", "Float", false));
    EXPECT_EQ(stored.ReadInteger("ToolBar4.TextTB", "Left", 0), 100);
    EXPECT_FALSE(stored.ValueExists("ToolBar4.TextTB", "Dock4"));
    EXPECT_EQ(stored.ReadString("ToolBar4.FrameTB", "Dock4", ""), "DockTop");
    EXPECT_EQ(stored.ReadInteger("Dock4.RightDockSite", "Width", 0), 230);
    for (const char* site : {"Dock4.LeftDockSite1", "Dock4.LeftDockSite2", "Dock4.RightDockSite", "Dock4.CodeDockSite"})
        EXPECT_TRUE(stored.SectionExists(site)) << site;

    TfrxDesignerForm& again = f.Open();
    auto* zone = qobject_cast<TfrxDockZone*>(again.Inspector()->parentWidget());
    ASSERT_TRUE(zone);
    EXPECT_TRUE(zone->Floating());
    EXPECT_TRUE(again.DockTop()->Floating(again.findChild<QToolBar*>("TextTB")));
    EXPECT_EQ(again.DockTop()->FloatingWindow(again.findChild<QToolBar*>("TextTB"))->x(), 100);
    EXPECT_EQ(again.DockSites()[kRightSite]->width(), 230);
    EXPECT_TRUE(again.DockSites()[kCodeSite]->Holds(again.findChild<QWidget*>("frxWatchForm")));
}
