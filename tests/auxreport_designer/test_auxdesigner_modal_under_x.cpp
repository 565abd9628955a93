// The banded designer's modal windows under a real X server with openbox and a Polish keyboard
// (see xvfb_rerun.h), opened as a user opens them (F9, the main menu): each waits over the
// designer, offers neither minimising nor maximising, and stands on the screen again with the
// designer after the window manager was asked to minimise it; the designer hears clicks and keys
// once it is closed.
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "auxreport/core/banded/report.h"
#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/designer/designer_panel.h"
#include "auxreport/designer/designer_window.h"
#include "auxreport/designer/objects_props_form.h"
#include "designer_fixture.h"
#include "platform/printing/printers.h"
#include "support/focus_keys.h"
#include "support/temp_dir.h"
#include "support/x_frame_offer.h"
#include "support/x_modal_windows.h"
#include "support/x_window.h"

using namespace auxreport;

TEST(DesignerModalWindowsUnderX, EachWaitsOverTheDesignerAndCannotBeLost)
{
    if (!testsupport::UnderX())
        GTEST_SKIP() << "needs an X server";
    testsupport::TempDir printed;
    plat::SetVirtualPrinterDir(printed.path());
    dsgtest::WindowHost host;
    dsgtest::WindowHost::BuildTemplate(host.Report);
    host.Design();
    ASSERT_NE(host.Form, nullptr);
    host.Form->SetBounds(100, 80, 900, 650);
    testsupport::SettledBounds(*host.Form);
    QWidget* box = host.Panel()->DesignerBox();
    auto action = [&](const char* name) { return host.Form->Action(name); };
    testsupport::ExpectModalWindowsKeptOver(*host.Form, *box,
                                            {{"print"},
                                             {"report_params", action("aReportParams")},
                                             {"page_params", action("aPageParams")},
                                             {"groups", action("aGroups")},
                                             {"aggregate_values", action("aFunc")},
                                             {"variables", action("aVariables")},
                                             {"grid_size", action("aGridSize")},
                                             {"options", action("aOptions")}});
    plat::SetVirtualPrinterDir("");

    // With nothing selected (a click on the page below the bands), Alt+Enter shows the properties
    // window on the screen, its caption empty as it hosts no editor.
    QApplication::setActiveWindow(host.Form);
    QWidget* surface = host.Panel()->DesignerBox()->viewport();
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(surface->width() / 2, surface->height() - 20));
    ASSERT_EQ(host.Panel()->GetSelectedCount(), 0);
    testsupport::KeyToFocus(*host.Form, Qt::Key_Return, Qt::AltModifier);
    QWidget* props = host.Panel()->ObjectsPropsForm();
    ASSERT_NE(props, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(props, 10000));
    EXPECT_EQ(props->windowTitle(), "");
    EXPECT_TRUE(testsupport::SaveShot(testsupport::SteadyScreen(), "properties_screen.png"));
}

TEST(DesignerModalWindowsUnderXvfb, UnderXvfbWithOpenboxAndAPolishKeyboard)
{
    testsupport::XDisplayOptions options;
    options.keyboardLayout = "pl";
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("DesignerModalWindowsUnderX.*", 1, 240000, options);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}
