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
    testsupport::PassOnALargeThenASmallScreen("AuxDesignerScreensX.LeftOnTheLargeScreen*",
                                              "AuxDesignerScreensX.OpenedOnTheSmallScreen*");
}
