// The text designer window on two screens under openbox: left at a place on a large screen
// (1400 x 1050) it comes back there; opened with that stored place on a small screen (800 x 600)
// it is moved and shrunk whole onto it, frame included, and keys and a short random run leave it
// so.
#include <gtest/gtest.h>

#include "support/designer_screens.h"
#include "txdesigner_fixture.h"

TEST(TxDesignerScreensX, LeftOnTheLargeScreenItComesBackThere)
{
    if (!testsupport::OnTwoScreens())
        GTEST_SKIP() << "runs from TxDesignerScreens.OnALargeThenASmallScreen";
    testsupport::TxDesignerHost host;
    testsupport::BuildPolishTemplate(host.Report);
    testsupport::LeaveDesignerOnTheLargeScreen(host);
}

TEST(TxDesignerScreensX, OpenedOnTheSmallScreenItIsWholeThere)
{
    if (!testsupport::OnTwoScreens())
        GTEST_SKIP() << "runs from TxDesignerScreens.OnALargeThenASmallScreen";
    testsupport::TxDesignerHost host;
    testsupport::BuildPolishTemplate(host.Report);
    testsupport::OpenDesignerOnTheSmallScreen(host, testsupport::MonkeySeed(82));
}

TEST(TxDesignerScreens, OnALargeThenASmallScreen)
{
    testsupport::PassOnALargeThenASmallScreen("TxDesignerScreensX.LeftOnTheLargeScreen*",
                                              "TxDesignerScreensX.OpenedOnTheSmallScreen*");
}
