// The banded designer window on two screens under openbox: left at a place on a large screen
// (1400 x 1050) it comes back there; opened with that stored place on a small screen (800 x 600)
// it is moved and shrunk whole onto it, frame included, and keys and a short random run leave it
// so.
#include <gtest/gtest.h>

#include "designer_fixture.h"
#include "support/designer_screens.h"

TEST(AuxDesignerScreensX, LeftOnTheLargeScreenItComesBackThere)
{
    if (!testsupport::OnTwoScreens())
        GTEST_SKIP() << "runs from AuxDesignerScreens.OnALargeThenASmallScreen";
    dsgtest::WindowHost host;
    dsgtest::WindowHost::BuildTemplate(host.Report);
    testsupport::LeaveDesignerOnTheLargeScreen(host);
}

TEST(AuxDesignerScreensX, OpenedOnTheSmallScreenItIsWholeThere)
{
    if (!testsupport::OnTwoScreens())
        GTEST_SKIP() << "runs from AuxDesignerScreens.OnALargeThenASmallScreen";
    dsgtest::WindowHost host;
    dsgtest::WindowHost::BuildTemplate(host.Report);
    testsupport::OpenDesignerOnTheSmallScreen(host, testsupport::MonkeySeed(82));
}

TEST(AuxDesignerScreens, OnALargeThenASmallScreen)
{
    const testsupport::TwoScreensRerun run = testsupport::RerunOnALargeThenASmallScreen(
        "AuxDesignerScreensX.LeftOnTheLargeScreen*", "AuxDesignerScreensX.OpenedOnTheSmallScreen*");
    if (run.large.skipped)
        GTEST_SKIP() << run.large.why;
    ASSERT_TRUE(run.large.passed) << run.large.why;
    EXPECT_TRUE(run.small.passed) << run.small.why;
}
