#pragma once
// A designer window of the auxiliary generator (banded or text) carried from a large screen to a
// small one (RerunOnALargeThenASmallScreen, under openbox): left at a place on the large screen, it
// stores it as it closes and comes back there; opened with that place on the small screen, it is
// whole on it and stays so under keys and a short seeded random run. The host (the designer tests'
// window host) makes the window through the report's design call (Design), holds it (Form, Panel)
// and closes it through the event loop (CloseWindow). Header only: the tests that include it link
// the designer libraries, Qt Widgets and Qt Test.
#include <QApplication>
#include <QScreen>
#include <gtest/gtest.h>
#include <string>

#include "auxreport/core/util/settings_store.h"
#include "support/designer_random_run.h"
#include "support/screens.h"
#include "support/x_window.h"
#include "support/xvfb_rerun.h"

namespace testsupport {

// The generator's settings file the two screens' runs share.
inline void UseSharedGeneratorSettings()
{
    auxreport::prSetIniFileName(SharedSettingsFolder() + "/pr.ini");
}

// On the large screen: the window, moved and sized as a drag of its frame ends, is where it was
// left when it opens again.
template <class Host>
void LeaveDesignerOnTheLargeScreen(Host& host)
{
    UseSharedGeneratorSettings();
    const QRect left = PlaceLeftOnTheLargeScreen();
    host.Design();
    ASSERT_NE(host.Form, nullptr);
    SettledBounds(*host.Form);
    host.Form->SetBounds(left.x(), left.y(), left.width(), left.height());
    EXPECT_EQ(SettledBounds(*host.Form), left);
    ASSERT_TRUE(host.CloseWindow());
    host.Design();
    ASSERT_NE(host.Form, nullptr);
    EXPECT_EQ(SettledBounds(*host.Form), left) << "opened again elsewhere";
    SaveShot(QApplication::primaryScreen()->grabWindow(0).toImage(), "large_screen.png");
    ASSERT_TRUE(host.CloseWindow());
}

// On the small screen: the place stored on the large one comes back moved and shrunk whole onto
// the screen; keys and a short random run (of the seed given; for VUSKAN_MONKEY_SECONDS when
// set) leave the window whole there.
template <class Host>
void OpenDesignerOnTheSmallScreen(Host& host, uint32_t seed)
{
    UseSharedGeneratorSettings();
    host.Design();
    ASSERT_NE(host.Form, nullptr);
    EXPECT_EQ(SettledBounds(*host.Form), PlaceOnTheSmallScreen());
    ExpectWholeOnScreen(*host.Form);
    SaveShot(QApplication::primaryScreen()->grabWindow(0).toImage(), "small_screen.png");
    host.Panel()->DesignerBox()->setFocus();
    KeysLeaveItInPlace(*host.Form);
    {
        const DesignerDialogsCancelled dialogs;
        RunDesignerRandomly(*host.Form, [&host]() -> auxreport::TprCustomDesignerPanel* { return host.Panel(); },
                            seed, 150, qEnvironmentVariableIntValue("VUSKAN_MONKEY_SECONDS"));
    }
    ASSERT_NE(host.Form, nullptr);
    ExpectWholeOnScreen(*host.Form);
    SaveShot(QApplication::primaryScreen()->grabWindow(0).toImage(), "small_screen_after_run.png");
}

} // namespace testsupport
