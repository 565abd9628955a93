// The report designer as "Edycja wydruku" opens it from the register (mode 7, the document
// template), under a real X server with openbox (see xvfb_rerun.h): maximised and modal over the
// register's window, its floated inspector and Standard bar stay above it after a click on the
// page; brought back to a normal window, moved and sized, it opens there again, with both tools
// above it and a button of the floated bar reaching the page.
#include <QApplication>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>

#include "report/designer/workspace/designer_workspace.h"
#include "designer_register_support.h"
#include "report/designer/code/syntax_memo.h"
#include "support/designer_floated_tools.h"
#include "support/focus_keys.h"
#include "support/modal_guard.h"
#include "support/screens.h"
#include "support/x_frame_offer.h"
#include "support/x_input.h"
#include "support/x_requests.h"
#include "support/x_window.h"
#include "support/xvfb_rerun.h"

using namespace dicttest;

namespace {

using DesignerFromRegisterUnderX = DesignerFromRegisterX;

// Counts the mouse releases that reach the widgets of a window while it lives.
class TReleasesIn : public QObject {
public:
    explicit TReleasesIn(QWidget& window) : window_(window) { QApplication::instance()->installEventFilter(this); }
    ~TReleasesIn() override { QApplication::instance()->removeEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::MouseButtonRelease && widget && widget->window() == &window_)
            ++Count;
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

TEST_F(DesignerFromRegisterUnderX, FloatedToolsStayAboveAndTheWindowOpensWhereItWasLeft)
{
    app::TfZestawienia* summaries = OpenDocumentTemplateCopy(printed_.file("Dok.zu3"));
    ASSERT_NE(summaries, nullptr);
    const QRect left(120, 90, 860, 640);

    Design(*summaries, [&](report::TfrxDesignerForm& w) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.isMaximized(); }, 10000)) << "opens maximised";
        EXPECT_TRUE(testsupport::XAbove(w, *main_)) << "under the register's window";
        const auto [barWindow, zone] = testsupport::FloatStandardBarAndInspector(w);
        ASSERT_TRUE(barWindow && zone);
        ClickPage(w);
        testsupport::ExpectToolsAbove(w, {barWindow, zone}, "after a click on the page");
        // The author brings it back to a normal window and drags it where it suits.
        w.SetWindowState(plat::wsNormal);
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.WindowState() == plat::wsNormal; }, 10000));
        testsupport::SettledBounds(w);
        w.SetBounds(left.x(), left.y(), left.width(), left.height());
        EXPECT_EQ(testsupport::SettledBounds(w), left);
    });

    Design(*summaries, [&](report::TfrxDesignerForm& w) {
        EXPECT_EQ(testsupport::SettledBounds(w), left) << "opened again elsewhere";
        auto* bar = w.findChild<QToolBar*>("StandardTB");
        ASSERT_TRUE(w.DockTop()->Floating(bar));
        QWidget* barWindow = w.DockTop()->FloatingWindow(bar);
        QWidget* inspectorWindow = w.Inspector()->window();
        ASSERT_NE(inspectorWindow, &w);
        ClickPage(w);
        testsupport::ExpectToolsAbove(w, {barWindow, inspectorWindow}, "opened again, after a click on the page");
        testsupport::SaveShot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), "register_designer_again.png");
        // The bar's Show Grid button, where the screen shows it, takes the grid off the page.
        QWidget* button = bar->widgetForAction(bar->findChild<QAction*>("ShowGridB"));
        ASSERT_TRUE(button);
        const QImage before = testsupport::WindowShot(*w.Workspace());
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_NE(testsupport::WindowShot(*w.Workspace()), before) << "the grid is still there";
        QTest::mouseClick(button, Qt::LeftButton);
        // Keys the page does not take leave every window where it is and the page as it was.
        ClickPage(w);
        const testsupport::SteadyCursor steady;
        const QImage page = testsupport::WindowShot(*w.Workspace());
        for (auto [key, modifiers] : {std::pair{Qt::Key_Q, Qt::NoModifier}, std::pair{Qt::Key_F1, Qt::NoModifier},
                                      std::pair{Qt::Key_C, Qt::ControlModifier}}) {
            testsupport::KeyToFocus(w, key, modifiers);
            EXPECT_TRUE(w.isVisible()) << key;
            EXPECT_EQ(testsupport::WindowShot(*w.Workspace()), page) << key;
        }
        EXPECT_EQ(testsupport::SettledBounds(w), left);
        testsupport::ExpectToolsAbove(w, {barWindow, inspectorWindow}, "after keys");
    });
    EXPECT_TRUE(main_->isEnabled());
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
}

// The designer "Edycja wydruku" opens offers minimising; minimised through the window manager,
// as a panel or its keys do, it comes back at once with the register's window under it, both on
// the screen and the designer still answering keys.
TEST_F(DesignerFromRegisterUnderX, AMinimiseLeavesTheDesignerAndTheRegisterOnTheScreen)
{
    app::TfZestawienia* summaries = OpenDocumentTemplateCopy(printed_.file("Dok.zu3"));
    ASSERT_NE(summaries, nullptr);
    summaries->kZamknij->setChecked(false);
    Design(*summaries, [&](report::TfrxDesignerForm& w) {
        EXPECT_TRUE(testsupport::ComesBackAfterMinimising(w, *main_))
            << "the designer or the register's window is left off the screen";
        const QImage page = testsupport::WindowShot(*w.Workspace());
        testsupport::SaveShot(testsupport::WindowShot(w), "designer_after_minimise.png");
        for (const auto& [key, modifiers] : {std::pair{Qt::Key_A, Qt::NoModifier}, std::pair{Qt::Key_F1, Qt::NoModifier},
                                             std::pair{Qt::Key_Tab, Qt::NoModifier}}) {
            testsupport::KeyToFocus(w, key, modifiers);
            EXPECT_TRUE(w.isVisible()) << key;
            EXPECT_EQ(testsupport::WindowShot(*w.Workspace()), page) << key;
        }
    });
    EXPECT_TRUE(testsupport::XStandsOnScreen(*main_));
    EXPECT_TRUE(main_->isEnabled());
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
}

// A document template that the report library saved from a report without pages: "Edycja
// wydruku" opens it on the Code tab. Clicks of the mouse at the X server across the middle of the
// designer, where a page is shown, reach the script; the designer stays above the register's
// window; its Data tab, clicked there too, shows the data page, which takes a click.
TEST_F(DesignerFromRegisterUnderX, ATemplateWithoutAPageOpensOnTheCodeTabAndTakesClicks)
{
    app::TfZestawienia* summaries = OpenTemplateWithoutAPage(printed_.file("Dok.zu3"));
    ASSERT_NE(summaries, nullptr);
    Design(*summaries, [&](report::TfrxDesignerForm& w) {
        EXPECT_EQ(w.Page(), nullptr);
        EXPECT_TRUE(w.CodeEditor()->isVisible());
        const TReleasesIn releases(w);
        // A click at the X server at a point of the widget, once the designer has taken it.
        const auto clickAt = [&](QWidget& widget, QPoint at) {
            const int before = releases.Count;
            const QPoint global = widget.mapToGlobal(at);
            ASSERT_TRUE(testsupport::XClickAt(global));
            EXPECT_TRUE(QTest::qWaitFor([&] { return releases.Count > before; }, 10000)) << "the click did not come";
            ASSERT_TRUE(w.isVisible());
        };
        // The click the reported crash came from: the page's click of this suite, sent to the
        // workspace itself.
        ClickPage(w);
        QWidget& middle = *w.findChild<QWidget*>("WorkspacePanel")->parentWidget();
        for (int i = 1; i <= 3; ++i)
            clickAt(middle, QPoint(middle.width() * i / 4, middle.height() * i / 4));
        EXPECT_EQ(w.Page(), nullptr);
        EXPECT_TRUE(w.CodeEditor()->hasFocus());
        const QImage shown = testsupport::WindowShot(w);
        testsupport::SaveShot(shown, "template_without_a_page.png");
        EXPECT_GT(testsupport::DistinctColours(testsupport::WindowShot(*w.CodeEditor())), 2) << "the script is not shown";
        EXPECT_TRUE(testsupport::XAbove(w, *main_)) << "under the register's window";

        QTabBar& tabs = *w.PageTabs();
        ASSERT_EQ(tabs.count(), 2);
        clickAt(tabs, tabs.tabRect(1).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.Page() != nullptr; }, 10000));
        EXPECT_TRUE(w.Workspace()->isVisible());
        clickAt(*w.Workspace(), QPoint(40, 40));
        EXPECT_EQ(w.SelectedObjects(), report::TfrxObjectList{w.Page()});
    });
    EXPECT_TRUE(main_->isEnabled());
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
}

TEST(DesignerFromRegisterWindowManager, UnderXvfbWithOpenbox)
{
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("DesignerFromRegisterUnderX.*", 3);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}
