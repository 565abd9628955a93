// The designer window's rulers and guides, driven through the event loop: the rulers beside the
// scroll box follow a scroll and a zoom and point at the mouse; guides dragged out of either
// ruler land on the page (snapped to the grid or not), never on a ruler; the View menu's Rulers,
// Guides, Delete Guides and Connections...; the floating tool windows kept on top while the
// designer is in use; and a stored dock layout's names looked up in the window, then the
// application.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <cmath>
#include <cstdlib>

#include "platform/graphics/colors.h"
#include "platform/gui/form.h"
#include "platform/rtl/inifiles.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/preview/preview_form.h"
#include "report/designer/designer.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/undo/undo_buffer.h"
#include "report/designer/window/control_bar.h"
#include "report/designer/window/dock_site.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report/designer/workspace/ruler.h"
#include "report/designer/workspace/scroll_box.h"
#include "report_designer/designer_dialogs_fixture.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"

using namespace report;
using designertest::TDesignerWindowFixture;

namespace {

constexpr const char* kRulersForm = "Form4.TfrxDesignerForm";

// The designer window over a one-band template, its page current.
TfrxDesignerForm& RulersOpen(TDesignerWindowFixture& f)
{
    f.Report().LoadFromFile(f.WriteTemplate("linijki.zu3"));
    TfrxDesignerForm& w = f.Open();
    QApplication::processEvents();
    return w;
}

TfrxReportPage* RulersPage(TfrxDesignerForm& w)
{
    auto* page = qobject_cast<TfrxReportPage*>(w.Page());
    EXPECT_TRUE(page);
    return page;
}

QImage RulersGrab(QWidget* widget)
{
    QApplication::processEvents();
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool RulersDark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 80; }

// The point of `at` (in `of`'s pixels) in the widget's pixels.
QPoint RulersMap(QWidget* widget, QWidget* of, QPoint at) { return widget->mapFromGlobal(of->mapToGlobal(at)); }

// A guide dragged with the mouse: pressed on the ruler, moved in steps to the point of the
// target (in the target's pixels), `midway` run before the release there.
void RulersDragGuide(TfrxRuler* ruler, QWidget* target, QPoint at, const std::function<void()>& midway = {})
{
    const QPoint from = ruler->Vertical() ? QPoint(10, 40) : QPoint(40, 10);
    const QPoint to = RulersMap(ruler, target, at);
    QTest::mousePress(ruler, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(ruler, from + (to - from) * step / 4);
    QApplication::processEvents();
    if (midway)
        midway();
    QTest::mouseRelease(ruler, Qt::LeftButton, {}, to);
    QApplication::processEvents();
}

double RulersGuide(const TfrxPublishedStrings* guides, int index)
{
    double value = NAN;
    EXPECT_TRUE(TDesignerWorkspace::GuideValue(guides->Lines()[index], value));
    return value;
}

// The View menu of the window's menu bar.
QMenu* RulersViewMenu(TfrxDesignerForm& w)
{
    for (QAction* item : w.findChild<QMenuBar*>("MainMenu")->actions())
        if (item->menu() && item->menu()->actions().contains(w.Action("ShowRulersCmd")))
            return item->menu();
    ADD_FAILURE() << "no View menu";
    return nullptr;
}

// Opens the View menu and clicks the item, as the user does.
void RulersClickViewItem(TfrxDesignerForm& w, QAction* item)
{
    QMenu* view = RulersViewMenu(w);
    ASSERT_TRUE(view && item);
    view->popup(w.mapToGlobal(QPoint(100, 30)));
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 10000));
    const QRect place = view->actionGeometry(item);
    ASSERT_TRUE(place.isValid()) << item->text().toStdString();
    QTest::mouseClick(view, Qt::LeftButton, {}, place.center());
    QApplication::processEvents();
}

// The guide colour at the point of the workspace.
bool RulersGuideShown(TfrxDesignerForm& w, QPoint at)
{
    return RulersGrab(w.Workspace()).pixel(at) == plat::ToQColor(0xFFCC00).rgb();
}

void RulersKeepShot(QWidget& window, const QString& name)
{
    const QImage shot = testsupport::WindowShot(window);
    EXPECT_TRUE(testsupport::SaveShot(shot, name));
}

bool RulersTopmost(QWidget* window) { return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

} // namespace

TEST(DesignerWindowRulers, TheRulersStandBesideTheScrollBoxAndFollowScrollAndZoom)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = RulersOpen(f);
    w.resize(1000, 720);
    w.showNormal();
    QApplication::processEvents();
    TfrxRuler* top = w.TopRuler();
    TfrxRuler* left = w.LeftRuler();
    QWidget* box = w.ScrollBox();
    ASSERT_TRUE(top->isVisible() && left->isVisible());
    EXPECT_FALSE(top->Vertical());
    EXPECT_TRUE(left->Vertical());
    EXPECT_EQ(top->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(left->cursor().shape(), Qt::PointingHandCursor);

    // The top ruler, 22 high, over the left one and the scroll box; the left one, 21 wide,
    // beside the scroll box and as high.
    const QRect boxRect(box->mapTo(&w, QPoint(0, 0)), box->size());
    const QRect topRect(top->mapTo(&w, QPoint(0, 0)), top->size());
    const QRect leftRect(left->mapTo(&w, QPoint(0, 0)), left->size());
    EXPECT_EQ(topRect.height(), 22);
    EXPECT_EQ(leftRect.width(), 21);
    EXPECT_EQ(topRect.bottom() + 1, boxRect.top());
    EXPECT_EQ(topRect.left(), leftRect.left());
    EXPECT_EQ(topRect.right(), boxRect.right());
    EXPECT_EQ(leftRect.right() + 1, boxRect.left());
    EXPECT_EQ(leftRect.top(), boxRect.top());
    EXPECT_EQ(leftRect.height(), boxRect.height());

    // The zero points at the page's corner (the workspace's top-left), in centimetres.
    const auto corner = [&](TfrxRuler* ruler) { return RulersMap(ruler, w.Workspace(), QPoint(0, 0)); };
    EXPECT_EQ(top->Offset(), corner(top).x());
    EXPECT_EQ(left->Offset(), corner(left).y());
    EXPECT_EQ(top->Start(), 0);
    EXPECT_EQ(left->Start(), 0);
    EXPECT_EQ(top->Units(), TfrxRuler::ruCM);
    EXPECT_DOUBLE_EQ(top->Scale(), 1);
    // Button face before the zero point, the white strip from it.
    QImage topShot = RulersGrab(top);
    EXPECT_NE(topShot.pixel(top->Offset() - 3, 5), QColor(Qt::white).rgb());
    EXPECT_EQ(topShot.pixel(top->Offset() + 3, 5), QColor(Qt::white).rgb());
    const QImage leftShot = RulersGrab(left);
    EXPECT_EQ(leftShot.pixel(5, left->Offset() + 3), QColor(Qt::white).rgb());
    RulersKeepShot(w, "rulers_window.png");

    // Scrolled past the corner: the zero point stays at the visible edge, the rulers start on.
    QScrollBar* across = w.ScrollBox()->horizontalScrollBar();
    ASSERT_GT(across->maximum(), 100);
    across->setValue(across->maximum());
    w.ScrollBox()->verticalScrollBar()->setValue(300);
    QApplication::processEvents();
    const QPoint visibleTop = RulersMap(top, w.ScrollBox()->viewport(), QPoint(0, 0));
    const QPoint visibleLeft = RulersMap(left, w.ScrollBox()->viewport(), QPoint(0, 0));
    EXPECT_EQ(top->Offset(), visibleTop.x());
    EXPECT_EQ(top->Start(), visibleTop.x() - corner(top).x());
    EXPECT_GT(top->Start(), 50);
    EXPECT_EQ(left->Offset(), visibleLeft.y());
    EXPECT_EQ(left->Start(), visibleLeft.y() - corner(left).y());
    EXPECT_GT(left->Start(), 200);
    EXPECT_NE(RulersGrab(top), topShot) << "the numbers move with the page";
    RulersKeepShot(w, "rulers_scrolled.png");
    w.ScrollBox()->horizontalScrollBar()->setValue(0);
    w.ScrollBox()->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    EXPECT_EQ(top->Offset(), corner(top).x());
    EXPECT_EQ(top->Start(), 0);
    EXPECT_EQ(RulersGrab(top), topShot);

    // Zoomed to 200 % in the zoom box: the rulers take the scale, the zero point the new corner.
    auto* zoom = w.findChild<QComboBox*>("ScaleCB");
    ASSERT_TRUE(zoom && zoom->lineEdit());
    QApplication::setActiveWindow(&w);
    QTest::mouseClick(zoom->lineEdit(), Qt::LeftButton);
    QTest::keyClick(zoom->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(zoom->lineEdit(), "200");
    QTest::keyClick(zoom->lineEdit(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_DOUBLE_EQ(w.Scale(), 2);
    EXPECT_DOUBLE_EQ(top->Scale(), 2);
    EXPECT_DOUBLE_EQ(left->Scale(), 2);
    EXPECT_EQ(top->Offset(), corner(top).x());
    EXPECT_EQ(left->Offset(), corner(left).y());
    // The first centimetre mark is twice as far from the zero point.
    topShot = RulersGrab(top);
    const int mark = top->Offset() + qRound(2 * 37.7953);
    bool dark = false;
    for (int y = 4; y < 16; ++y)
        dark = dark || RulersDark(topShot, mark, y) || RulersDark(topShot, mark - 1, y);
    EXPECT_TRUE(dark) << "the number 1 at two centimetres of the screen";

    // Inches chosen: both rulers follow the units.
    w.ChooseUnits(TfrxDesignerForm::duInches);
    EXPECT_EQ(top->Units(), TfrxRuler::ruInches);
    EXPECT_EQ(left->Units(), TfrxRuler::ruInches);

    // The data page is laid out in pixels at scale 1: the rulers measure it so.
    w.PageTabs()->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(top->Units(), TfrxRuler::ruPixels);
    EXPECT_DOUBLE_EQ(top->Scale(), 1);
    EXPECT_DOUBLE_EQ(left->Scale(), 1);
    EXPECT_EQ(top->Offset(), corner(top).x());

    // The Code tab shows no rulers; the page shows them again.
    w.PageTabs()->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_FALSE(top->isVisible());
    EXPECT_FALSE(left->isVisible());
    w.PageTabs()->setCurrentIndex(2);
    QApplication::processEvents();
    EXPECT_TRUE(top->isVisible() && left->isVisible());
    EXPECT_EQ(top->Units(), TfrxRuler::ruInches);
    EXPECT_DOUBLE_EQ(top->Scale(), 2);
}

TEST(DesignerWindowRulers, ThePositionFollowsTheMouse)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = RulersOpen(f);
    TfrxRuler* top = w.TopRuler();
    TfrxRuler* left = w.LeftRuler();
    QWidget* ws = w.Workspace();
    const QPoint at(150, 220);
    const int pointerX = RulersMap(top, ws, at).x();
    const int pointerY = RulersMap(left, ws, at).y();
    EXPECT_FALSE(RulersDark(RulersGrab(top), pointerX, 3));

    QTest::mouseMove(ws, at);
    QApplication::processEvents();
    EXPECT_NEAR(top->Position(), 150 / 37.7953, 1e-9);
    EXPECT_NEAR(left->Position(), 220 / 37.7953, 1e-9);
    // The pointer line is drawn under the mouse on both rulers.
    EXPECT_TRUE(RulersDark(RulersGrab(top), pointerX, 3));
    EXPECT_TRUE(RulersDark(RulersGrab(top), pointerX, 15));
    EXPECT_TRUE(RulersDark(RulersGrab(left), 3, pointerY));

    // In pixels the position is the mouse's page point.
    w.ChooseUnits(TfrxDesignerForm::duPixels);
    QTest::mouseMove(ws, at + QPoint(7, 3));
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(top->Position(), 157);
    EXPECT_DOUBLE_EQ(left->Position(), 223);
    EXPECT_TRUE(RulersDark(RulersGrab(top), pointerX + 7, 3));
}

TEST(DesignerWindowRulers, GuidesDraggedOutOfEitherRulerLandOnThePage)
{
    struct Case {
        bool topRuler;
        bool alignToGrid;
    };
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(std::string(c.topRuler ? "top" : "left") + (c.alignToGrid ? " on the grid" : " off the grid"));
        TDesignerWindowFixture f;
        TfrxDesignerForm& w = RulersOpen(f);
        TDesignerWorkspace* ws = w.Workspace();
        // The grid alignment as its button sets it.
        QAction* alignButton = w.findChild<QToolBar*>("StandardTB")->findChild<QAction*>("AlignToGridB");
        ASSERT_TRUE(alignButton);
        if (alignButton->isChecked() != c.alignToGrid)
            QTest::mouseClick(w.findChild<QToolBar*>("StandardTB")->widgetForAction(alignButton), Qt::LeftButton);
        ASSERT_EQ(ws->AlignToGrid, c.alignToGrid);
        TfrxRuler* ruler = c.topRuler ? w.TopRuler() : w.LeftRuler();
        const QPoint at(101, 157);
        const int undoSteps = w.UndoBuffer().UndoCount();

        // Where the guide would go, in the workspace's pixels.
        const double step = (c.topRuler ? ws->GridY : ws->GridX) * ws->Scale();
        const int along = c.topRuler ? at.y() : at.x();
        const int line = c.alignToGrid ? static_cast<int>(std::trunc(along / step) * step) : along;
        const auto darkOnLine = [&] {
            const QImage shot = RulersGrab(ws);
            return c.topRuler ? RulersDark(shot, 300, line) : RulersDark(shot, line, 300);
        };
        bool sawLine = false;
        RulersDragGuide(ruler, ws, at, [&] {
            // Over the page: the split cursor and a black line where the guide would go.
            EXPECT_TRUE(ruler->Dragging());
            ASSERT_TRUE(QApplication::overrideCursor());
            EXPECT_EQ(QApplication::overrideCursor()->shape(), c.topRuler ? Qt::SplitVCursor : Qt::SplitHCursor);
            EXPECT_EQ(ws->InsertState(), 2);
            sawLine = darkOnLine();
            if (c.topRuler && c.alignToGrid)
                RulersKeepShot(w, "rulers_guide_dragged.png");
        });
        EXPECT_TRUE(sawLine);
        EXPECT_FALSE(darkOnLine()) << "the drag's black line goes with the drop";
        EXPECT_FALSE(ruler->Dragging());
        EXPECT_FALSE(QApplication::overrideCursor());
        EXPECT_EQ(ws->InsertState(), 0);

        TfrxReportPage* page = RulersPage(w);
        TfrxPublishedStrings* dropped = c.topRuler ? page->HGuides() : page->VGuides();
        TfrxPublishedStrings* other = c.topRuler ? page->VGuides() : page->HGuides();
        ASSERT_EQ(dropped->Lines().Count(), 1);
        EXPECT_EQ(other->Lines().Count(), 0);
        const double grid = c.topRuler ? ws->GridY : ws->GridX;
        const double expected = c.alignToGrid ? std::trunc(along / grid) * grid : along;
        EXPECT_NEAR(RulersGuide(dropped, 0), expected, 1e-6);
        EXPECT_TRUE(w.Modified());
        EXPECT_EQ(w.UndoBuffer().UndoCount(), undoSteps + 1);
        // The guide is drawn across the page.
        const int drawn = qRound(expected * ws->Scale());
        EXPECT_TRUE(RulersGuideShown(w, c.topRuler ? QPoint(300, drawn) : QPoint(drawn, 300)));
    }
}

TEST(DesignerWindowRulers, AGuideIsNotTakenByARulerNorWhileGuidesAreHidden)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = RulersOpen(f);
    TfrxReportPage* page = RulersPage(w);

    // Out of the top ruler onto the left ruler: refused, with the forbidden cursor.
    RulersDragGuide(w.TopRuler(), w.LeftRuler(), QPoint(10, 200), [&] {
        ASSERT_TRUE(QApplication::overrideCursor());
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
    });
    // Out of the left ruler back onto itself.
    RulersDragGuide(w.LeftRuler(), w.LeftRuler(), QPoint(10, 300));
    EXPECT_FALSE(QApplication::overrideCursor());
    EXPECT_EQ(page->HGuides()->Lines().Count() + page->VGuides()->Lines().Count(), 0);
    EXPECT_FALSE(w.Modified());
    // A ruler takes a drag only from the workspace.
    EXPECT_TRUE(w.LeftRuler()->DragOver(w.Workspace(), QPoint(5, 5)));
    EXPECT_FALSE(w.LeftRuler()->DragOver(w.TopRuler(), QPoint(5, 5)));

    // Guides hidden: the page does not take them.
    w.Action("ShowGuidesCmd")->trigger();
    ASSERT_FALSE(w.Workspace()->ShowGuides());
    RulersDragGuide(w.TopRuler(), w.Workspace(), QPoint(120, 160), [&] {
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
        EXPECT_EQ(w.Workspace()->InsertState(), 0);
    });
    EXPECT_EQ(page->HGuides()->Lines().Count(), 0);
    EXPECT_FALSE(w.Modified());

    // Nor does the data page.
    w.Action("ShowGuidesCmd")->trigger();
    w.PageTabs()->setCurrentIndex(1);
    QApplication::processEvents();
    RulersDragGuide(w.TopRuler(), w.Workspace(), QPoint(50, 60));
    EXPECT_FALSE(w.Modified());
}

TEST(DesignerWindowRulers, TheViewMenuShowsAndHidesRulersAndGuidesAndKeepsThem)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = RulersOpen(f);
    // The View menu in its order; Connections... is there but hidden without a standalone
    // designer component.
    QMenu* view = RulersViewMenu(w);
    ASSERT_TRUE(view);
    std::vector<std::string> items;
    for (QAction* item : view->actions())
        items.push_back(item->isSeparator() ? "-" : item->menu() ? "Toolbars" : item->objectName().toStdString());
    const std::vector<std::string> expected = {"Toolbars",   "-", "ShowRulersCmd", "ShowGuidesCmd", "DeleteGuidesCmd",
                                               "-",          "OptionsCmd", "ConnectionsMI"};
    ASSERT_GE(items.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + static_cast<long>(expected.size())), expected);
    EXPECT_EQ(w.Action("ShowRulersCmd")->text(), "Rulers");
    EXPECT_EQ(w.Action("ShowGuidesCmd")->text(), "Guides");
    EXPECT_EQ(w.Action("DeleteGuidesCmd")->text(), "Delete Guides");
    EXPECT_EQ(w.ConnectionsItem()->text(), "Connections...");
    EXPECT_FALSE(w.ConnectionsItem()->isVisible());
    ASSERT_TRUE(w.Action("ShowRulersCmd")->isChecked());
    ASSERT_TRUE(w.Action("ShowGuidesCmd")->isChecked());

    TfrxReportPage* page = RulersPage(w);
    page->HGuides()->Lines().Add("120");
    w.RepaintPage();
    const QPoint onGuide(300, 120);
    ASSERT_TRUE(RulersGuideShown(w, onGuide));
    QWidget* panel = w.findChild<QWidget*>("WorkspacePanel");
    ASSERT_TRUE(panel);
    const int stripX = w.TopRuler()->Offset() + 20;
    ASSERT_EQ(RulersGrab(panel).pixel(stripX, 5), QColor(Qt::white).rgb());

    // Rulers off: both go and the scroll box takes their place.
    RulersClickViewItem(w, w.Action("ShowRulersCmd"));
    EXPECT_FALSE(w.Action("ShowRulersCmd")->isChecked());
    EXPECT_FALSE(w.TopRuler()->isVisible());
    EXPECT_FALSE(w.LeftRuler()->isVisible());
    EXPECT_EQ(w.ScrollBox()->pos(), QPoint(0, 0));
    EXPECT_NE(RulersGrab(panel).pixel(stripX, 5), QColor(Qt::white).rgb());
    // Guides off: the page no longer draws them.
    RulersClickViewItem(w, w.Action("ShowGuidesCmd"));
    EXPECT_FALSE(w.Action("ShowGuidesCmd")->isChecked());
    EXPECT_FALSE(w.Workspace()->ShowGuides());
    EXPECT_FALSE(RulersGuideShown(w, QPoint(300, 120)));
    EXPECT_FALSE(w.Modified());
    RulersKeepShot(w, "rulers_hidden.png");

    // Kept in the store and brought back by the next window.
    f.CloseWindow();
    {
        plat::TIniFile ini(f.Temp.file("designer.ini"));
        EXPECT_FALSE(ini.ReadBool(kRulersForm, "ShowRulers", true));
        EXPECT_FALSE(ini.ReadBool(kRulersForm, "ShowGuides", true));
    }
    TfrxDesignerForm& again = f.Open();
    QApplication::processEvents();
    EXPECT_FALSE(again.TopRuler()->isVisible());
    EXPECT_FALSE(again.LeftRuler()->isVisible());
    EXPECT_FALSE(again.Action("ShowRulersCmd")->isChecked());
    EXPECT_FALSE(again.Action("ShowGuidesCmd")->isChecked());
    EXPECT_FALSE(again.Workspace()->ShowGuides());

    // Both on again: shown, and stored so.
    RulersClickViewItem(again, again.Action("ShowRulersCmd"));
    RulersClickViewItem(again, again.Action("ShowGuidesCmd"));
    EXPECT_TRUE(again.TopRuler()->isVisible() && again.LeftRuler()->isVisible());
    EXPECT_TRUE(again.Workspace()->ShowGuides());
    panel = again.findChild<QWidget*>("WorkspacePanel");
    EXPECT_EQ(RulersGrab(panel).pixel(again.TopRuler()->Offset() + 20, 5), QColor(Qt::white).rgb());
    f.CloseWindow();
    plat::TIniFile ini(f.Temp.file("designer.ini"));
    EXPECT_TRUE(ini.ReadBool(kRulersForm, "ShowRulers", false));
    EXPECT_TRUE(ini.ReadBool(kRulersForm, "ShowGuides", false));
}

TEST(DesignerWindowRulers, DeleteGuidesClearsThePageAndUndoBringsThemBack)
{
    TDesignerWindowFixture f;
    {
        const std::string file = f.WriteTemplate("prowadnice.zu3");
        TfrxReport source;
        source.LoadFromFile(file);
        auto* page = qobject_cast<TfrxReportPage*>(designertest::FindNamed(&source, "Page1"));
        ASSERT_TRUE(page);
        page->HGuides()->Lines().Add("120");
        page->VGuides()->Lines().Add("200");
        source.SaveToFile(file);
        f.Report().LoadFromFile(file);
    }
    TfrxDesignerForm& w = f.Open();
    QApplication::processEvents();
    ASSERT_TRUE(RulersGuideShown(w, QPoint(300, 120)));
    ASSERT_TRUE(RulersGuideShown(w, QPoint(200, 300)));
    RulersKeepShot(w, "rulers_with_guides.png");
    const int undoSteps = w.UndoBuffer().UndoCount();

    RulersClickViewItem(w, w.Action("DeleteGuidesCmd"));
    TfrxReportPage* page = RulersPage(w);
    EXPECT_EQ(page->HGuides()->Lines().Count(), 0);
    EXPECT_EQ(page->VGuides()->Lines().Count(), 0);
    EXPECT_TRUE(w.Modified());
    EXPECT_EQ(w.UndoBuffer().UndoCount(), undoSteps + 1);
    EXPECT_FALSE(RulersGuideShown(w, QPoint(300, 120)));
    EXPECT_FALSE(RulersGuideShown(w, QPoint(200, 300)));

    // Undo: the guides are back on the page and drawn.
    QApplication::setActiveWindow(&w);
    QTest::mouseClick(w.findChild<QToolBar*>("StandardTB")->widgetForAction(w.Action("UndoCmd")), Qt::LeftButton);
    QApplication::processEvents();
    page = RulersPage(w);
    ASSERT_EQ(page->HGuides()->Lines().Count(), 1);
    ASSERT_EQ(page->VGuides()->Lines().Count(), 1);
    EXPECT_DOUBLE_EQ(RulersGuide(page->HGuides(), 0), 120);
    EXPECT_DOUBLE_EQ(RulersGuide(page->VGuides(), 0), 200);
    EXPECT_TRUE(RulersGuideShown(w, QPoint(300, 120)));

    // On the Code tab there is no page: nothing changes.
    w.PageTabs()->setCurrentIndex(0);
    QApplication::processEvents();
    const int before = w.UndoBuffer().UndoCount();
    w.Action("DeleteGuidesCmd")->trigger();
    EXPECT_EQ(w.UndoBuffer().UndoCount(), before);
    EXPECT_EQ(page->HGuides()->Lines().Count(), 1);
}

TEST(DesignerWindowRulers, ConnectionsIsOfferedOnlyToAStandaloneDesigner)
{
    testsupport::TempDir store;
    setenv("VUSKAN_REGISTRY_DIR", store.path().c_str(), 1);
    {
        // Without a designer component, and with one that is not standalone: hidden.
        TDesignerWindowFixture f;
        EXPECT_FALSE(RulersOpen(f).ConnectionsItem()->isVisible());
        TfrxDesigner component;
        TDesignerWindowFixture g;
        EXPECT_FALSE(RulersOpen(g).ConnectionsItem()->isVisible());
    }
    TfrxDesigner component;
    component.SetStandalone(true);
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = RulersOpen(f);
    QAction* item = w.ConnectionsItem();
    ASSERT_TRUE(item->isVisible());
    const int undoSteps = w.UndoBuffer().UndoCount();
    bool opened = false;
    dialogtest::AnswerNextModal("frxConnEditorForm", [&](QWidget& dialog) {
        opened = true;
        testsupport::KeyToFocus(dialog, Qt::Key_F1);
        testsupport::KeyToFocus(dialog, Qt::Key_Escape);
    });
    RulersClickViewItem(w, item);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(QApplication::activeModalWidget());
    EXPECT_FALSE(w.Modified());
    EXPECT_EQ(w.UndoBuffer().UndoCount(), undoSteps);
    EXPECT_TRUE(w.isVisible());
    unsetenv("VUSKAN_REGISTRY_DIR");
}

TEST(DesignerWindowRulers, FloatingToolWindowsStayOnTopWhileTheDesignerIsInUse)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = RulersOpen(f);
    // The inspector floats by a double click on its caption, the Text bar by the control bar.
    auto* inspectorZone = qobject_cast<TfrxDockZone*>(w.Inspector()->parentWidget());
    ASSERT_TRUE(inspectorZone);
    QTest::mouseDClick(inspectorZone->Caption(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(inspectorZone->isWindow());
    QToolBar* textBar = w.findChild<QToolBar*>("TextTB");
    w.DockTop()->Float(textBar, QRect(300, 300, 400, 40));
    QWidget* barWindow = w.DockTop()->FloatingWindow(textBar);
    ASSERT_TRUE(barWindow && barWindow->isWindow());
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    const std::vector<QWidget*> floating = w.FloatingToolWindows();
    EXPECT_EQ(floating, (std::vector<QWidget*>{inspectorZone, barWindow}));
    const QRect inspectorPlace = inspectorZone->geometry();
    const QRect barPlace = barWindow->geometry();
    QWidget* active = QApplication::activeWindow();

    const auto allTopmost = [&](bool on) {
        for (QWidget* window : floating) {
            if (RulersTopmost(window) != on)
                return false;
            if (window->windowHandle() && window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint) != on)
                return false;
        }
        return true;
    };
    // Disabled: not on top; enabled: on top. Only z-order: nothing moves, hides or activates.
    w.setEnabled(false);
    EXPECT_TRUE(allTopmost(false));
    w.setEnabled(true);
    EXPECT_TRUE(allTopmost(true));
    EXPECT_FALSE(RulersTopmost(&w)) << "the docked data tree's window is the designer's";
    EXPECT_EQ(inspectorZone->geometry(), inspectorPlace);
    EXPECT_EQ(barWindow->geometry(), barPlace);
    EXPECT_TRUE(inspectorZone->isVisible() && barWindow->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), active);

    // A modal window over the designer: not on top while it is open, on top again after.
    QDialog dialog(&w);
    bool coveredWhileOpen = true;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (!dialog.isVisible())
            return;
        answer.stop();
        coveredWhileOpen = !allTopmost(false);
        dialog.accept();
    });
    answer.start(10);
    dialog.exec();
    EXPECT_FALSE(coveredWhileOpen);
    QApplication::processEvents();
    EXPECT_TRUE(allTopmost(true));

    // The application deactivated and activated again.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_TRUE(allTopmost(false));
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(allTopmost(true));
    EXPECT_EQ(inspectorZone->geometry(), inspectorPlace);
    EXPECT_EQ(barWindow->geometry(), barPlace);

    // While the report holds its preview (of the pages it has, without running it), activation
    // leaves them as they are.
    const auto previewClass = frxPreviewFormClass();
    frxPreviewFormClass() = [] { return new TfrxPreviewForm; };
    f.Report().PreviewOptions()->SetModal(false);
    f.Report().PreviewPreparedReport();
    ASSERT_TRUE(f.Report().PreviewForm());
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(allTopmost(false));
    f.Report().PreviewForm()->Close();
    (void)QTest::qWaitFor([&] { return !f.Report().PreviewForm(); }, 10000);
    frxPreviewFormClass() = previewClass;
    ASSERT_FALSE(f.Report().PreviewForm());
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(allTopmost(true));

    // The window does not mind the keys it does not handle meanwhile.
    QTest::mouseClick(w.Workspace(), Qt::LeftButton, {}, QPoint(3, 3));
    for (auto [key, modifiers] : {std::pair{Qt::Key_Q, Qt::NoModifier}, std::pair{Qt::Key_F1, Qt::NoModifier}}) {
        testsupport::KeyToFocus(w, key, modifiers);
        EXPECT_TRUE(w.isVisible());
    }
}

TEST(DesignerWindowRulers, AStoredLayoutFindsItsWindowsInTheWindowThenInTheApplication)
{
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = RulersOpen(f);
    TfrxDockSite* right = w.DockSites()[2];
    QWidget* dataTree = w.findChild<QWidget*>("frxDataTreeForm");
    ASSERT_TRUE(right->Holds(dataTree));
    // A tool window of this designer that is a window of the application, not of the designer.
    plat::TForm outside;
    outside.setObjectName("frxOutsideToolForm");
    frxSetDockOwner(&outside, &w);
    // One of another designer.
    QWidget otherDesigner;
    otherDesigner.setObjectName("frxDesignerForm_2");
    plat::TForm stranger;
    stranger.setObjectName("frxStrangerForm");
    frxSetDockOwner(&stranger, &otherDesigner);

    EXPECT_EQ(right->LayoutWindow("OutsideTool"), nullptr) << "the application's windows answer to their whole name";
    EXPECT_EQ(right->LayoutWindow("frxoutsidetoolform"), &outside);
    EXPECT_EQ(right->LayoutWindow("frxNothingForm"), nullptr);

    // "DataTree" is found in the designer by part of its name; the outside window in the
    // application by its whole name; a name of nothing and a stranger are skipped.
    right->LoadLayout("frxNothingForm:40;frxStrangerForm:30;DataTree:60;frxOutsideToolForm:0");
    EXPECT_EQ(right->DockedWindows(), (std::vector<QWidget*>{dataTree, &outside}));
    EXPECT_TRUE(right->Undock(&outside, nullptr));
    outside.setParent(nullptr);
}

TEST(DesignerWindowRulers, KeysTheWindowDoesNotHandleLeaveItAliveWithRulersAndGuides)
{
    testsupport::SteadyCursor steady;
    TDesignerWindowFixture f;
    TfrxDesignerForm& w = RulersOpen(f);
    RulersDragGuide(w.TopRuler(), w.Workspace(), QPoint(200, 150));
    RulersDragGuide(w.LeftRuler(), w.Workspace(), QPoint(150, 300));
    TfrxReportPage* page = RulersPage(w);
    ASSERT_EQ(page->HGuides()->Lines().Count(), 1);
    ASSERT_EQ(page->VGuides()->Lines().Count(), 1);
    const QPoint hGuide(300, qRound(RulersGuide(page->HGuides(), 0)));
    const QPoint vGuide(qRound(RulersGuide(page->VGuides(), 0)), 350);
    RulersKeepShot(w, "rulers_two_guides.png");

    QApplication::setActiveWindow(&w);
    QTest::mouseClick(w.Workspace(), Qt::LeftButton, {}, QPoint(3, 3));
    QApplication::processEvents();
    for (auto [key, modifiers] :
         {std::pair{Qt::Key_Q, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier},
          std::pair{Qt::Key_A, Qt::ControlModifier}, std::pair{Qt::Key_F1, Qt::NoModifier},
          std::pair{Qt::Key_Tab, Qt::NoModifier}}) {
        SCOPED_TRACE(key);
        testsupport::KeyToFocus(w, key, modifiers);
        ASSERT_TRUE(w.isVisible());
        EXPECT_TRUE(w.TopRuler()->isVisible() && w.LeftRuler()->isVisible());
        EXPECT_TRUE(RulersGuideShown(w, hGuide));
        EXPECT_TRUE(RulersGuideShown(w, vGuide));
        const QImage top = RulersGrab(w.TopRuler());
        EXPECT_EQ(top.pixel(w.TopRuler()->Offset() + 20, 5), QColor(Qt::white).rgb());
    }
    RulersKeepShot(w, "rulers_after_keys.png");
}
