// The report designer's floated Standard bar and Object Inspector, the designer opened as
// "Edycja wydruku" opens it from the register, under openbox on two screens (see xvfb_rerun.h):
// floated and left at a place on the large screen (1400 x 1050) each comes back at the same frame
// at each of three openings after; on the small screen (800 x 600) the places stored on the large
// one, wholly off it, bring them back whole on it. The window manager offers neither maximising
// nor minimising on them.
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include "designer_register_support.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/window/control_bar.h"
#include "report/designer/window/dock_site.h"
#include "support/designer_floated_tools.h"
#include "support/screens.h"
#include "support/x_frame_offer.h"
#include "support/x_window.h"
#include "support/xvfb_rerun.h"

using namespace dicttest;

namespace {

class FloatedToolsUnderX : public DesignerFromRegisterX {
protected:
    void SetUp() override
    {
        if (!testsupport::OnTwoScreens())
            GTEST_SKIP() << "runs from FloatedTools.OnALargeThenASmallScreen";
        DesignerFromRegisterX::SetUp();
        // The designer's settings go where both screens' runs find them.
        qputenv("VUSKAN_REGISTRY_DIR", QByteArray::fromStdString(testsupport::SharedSettingsFolder()));
    }

    // The floating windows of the Standard bar and of the inspector (null where one is docked).
    static std::pair<plat::TForm*, plat::TForm*> FloatingTools(report::TfrxDesignerForm& w)
    {
        auto* bar = w.findChild<QToolBar*>("StandardTB");
        auto* zone = qobject_cast<report::TfrxDockZone*>(w.Inspector()->parentWidget());
        return {qobject_cast<plat::TForm*>(w.DockTop()->FloatingWindow(bar)),
                zone && zone->Floating() ? zone : nullptr};
    }

    static void ExpectOfferNoMaximising(report::TfrxDesignerForm& w)
    {
        const auto [bar, inspector] = FloatingTools(w);
        ASSERT_TRUE(bar && inspector);
        // The window manager hears what a window offers as it is mapped, or just after.
        for (plat::TForm* tool : {bar, inspector})
            (void)QTest::qWaitFor(
                [tool] {
                    const std::string allowed =
                        testsupport::XProperty(testsupport::XId(*tool), "_NET_WM_ALLOWED_ACTIONS");
                    return !allowed.empty() && allowed.find("_NET_WM_ACTION_MAXIMIZE") == std::string::npos;
                },
                10000);
        testsupport::ExpectNoMinimiseOffered(*bar, "the Standard bar");
        testsupport::ExpectNoMinimiseOffered(*inspector, "the inspector");
    }
};

// Where the author leaves them on the large screen: whole there, wholly off the small one.
const QRect kBarLeft(900, 940, 420, 60);
const QRect kInspectorLeft(1100, 480, 260, 500);

} // namespace

TEST_F(FloatedToolsUnderX, LeftOnTheLargeScreenTheyComeBackAtTheirFrame)
{
    app::TfZestawienia* summaries = OpenDocumentTemplateCopy(printed_.file("Dok.zu3"));
    ASSERT_NE(summaries, nullptr);
    summaries->kZamknij->setChecked(false);
    QRect bar, inspector;
    Design(*summaries, [&](report::TfrxDesignerForm& w) {
        const auto [barWindow, zone] = testsupport::FloatStandardBarAndInspector(w);
        ASSERT_TRUE(barWindow && zone);
        const auto [barForm, inspectorForm] = FloatingTools(w);
        ASSERT_TRUE(barForm && inspectorForm);
        // As a drag of their frames ends.
        barForm->SetBounds(kBarLeft.x(), kBarLeft.y(), kBarLeft.width(), kBarLeft.height());
        inspectorForm->SetBounds(kInspectorLeft.x(), kInspectorLeft.y(), kInspectorLeft.width(),
                                 kInspectorLeft.height());
        bar = testsupport::SettledBounds(*barForm);
        inspector = testsupport::SettledBounds(*inspectorForm);
        EXPECT_EQ(inspector, kInspectorLeft);
        EXPECT_EQ(bar.topLeft(), kBarLeft.topLeft());
        ExpectOfferNoMaximising(w);
    });
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        Design(*summaries, [&](report::TfrxDesignerForm& w) {
            const auto [barForm, inspectorForm] = FloatingTools(w);
            ASSERT_TRUE(barForm && inspectorForm) << "no longer floating";
            EXPECT_EQ(testsupport::SettledBounds(*barForm), bar);
            EXPECT_EQ(testsupport::SettledBounds(*inspectorForm), inspector);
            if (opening == 3) {
                ExpectOfferNoMaximising(w);
                testsupport::SaveShot(testsupport::SteadyScreen(), "large_screen.png");
            }
        });
    }
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
}

TEST_F(FloatedToolsUnderX, OpenedOnTheSmallScreenTheyAreWholeThere)
{
    app::TfZestawienia* summaries = OpenDocumentTemplateCopy(printed_.file("Dok.zu3"));
    ASSERT_NE(summaries, nullptr);
    Design(*summaries, [&](report::TfrxDesignerForm& w) {
        const auto [barForm, inspectorForm] = FloatingTools(w);
        ASSERT_TRUE(barForm && inspectorForm) << "no longer floating";
        testsupport::ExpectWholeOnScreen(*barForm);
        testsupport::ExpectWholeOnScreen(*inspectorForm);
        ExpectOfferNoMaximising(w);
        testsupport::SaveShot(testsupport::SteadyScreen(), "small_screen.png");
        // Keys on the page leave them where they are.
        ClickPage(w);
        const QRect bar = testsupport::SettledBounds(*barForm);
        const QRect inspector = testsupport::SettledBounds(*inspectorForm);
        testsupport::KeysLeaveItInPlace(w);
        EXPECT_EQ(testsupport::SettledBounds(*barForm), bar);
        EXPECT_EQ(testsupport::SettledBounds(*inspectorForm), inspector);
    });
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
}

TEST(FloatedTools, OnALargeThenASmallScreen)
{
    testsupport::PassOnALargeThenASmallScreen("FloatedToolsUnderX.LeftOnTheLargeScreen*",
                                              "FloatedToolsUnderX.OpenedOnTheSmallScreen*");
}
