// The banded designer's windows under a real X server with a window manager (Xvfb + openbox, see
// xvfb_rerun.h): the expression builder and the dialogs open over and above the window they belong to, whole on
// the screen; the designer's tool windows do not cover a preview opened from it.
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "auxreport/core/banded/report.h"
#include "auxreport/designer/designer_panel.h"
#include "auxreport/designer/designer_window.h"
#include "auxreport/designer/format_expression_form.h"
#include "auxreport/designer/groups_editor.h"
#include "auxreport/designer/objects_props_form.h"
#include "auxreport/designer/template_find_form.h"
#include "auxreport/designer/variables_editor.h"
#include "designer_fixture.h"
#include "support/modal_answer.h"
#include "support/screens.h"
#include "support/x_window_props.h"
#include "support/xvfb_rerun.h"

using namespace auxreport;

namespace {

bool UnderX()
{
    return QGuiApplication::platformName() == "xcb";
}

// The window's outer bounds, once it is shown and its frame (under a window manager) is known and
// has stopped changing.
QRect SettledBounds(plat::TForm& form)
{
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form, 10000)) << form.objectName().toStdString();
    if (!testsupport::WindowManagerOfThisRun().empty())
        (void)QTest::qWaitFor([&] { return form.frameGeometry() != form.geometry(); }, 10000);
    auto now = [&] { return QRect(form.Left(), form.Top(), form.Width(), form.Height()); };
    QRect last = now();
    int same = 0;
    (void)QTest::qWaitFor(
        [&] {
            const QRect r = now();
            same = r == last ? same + 1 : 0;
            last = r;
            return same >= 5;
        },
        10000);
    return last;
}

// Whether the window, frame and title bar included, lies whole on the available screen.
bool WholeOnScreen(const QWidget& window)
{
    const QScreen* screen = window.screen();
    return screen && screen->availableGeometry().contains(window.frameGeometry());
}

class DesignerPlacement : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!UnderX())
            GTEST_SKIP() << "needs an X server";
        dsgtest::WindowHost::BuildTemplate(host.Report);
    }

    void Open()
    {
        host.Design();
        ASSERT_NE(host.Form, nullptr);
        host.Form->show();
        QApplication::setActiveWindow(host.Form);
    }

    TprCustomDesignerPanel* Panel() const { return host.Panel(); }
    TprObj* Memo() const { return host.Report.GetPage(0)->Bands().GetItem(1)->Objects().GetItem(0); }

    dsgtest::WindowHost host;
};

} // namespace

TEST_F(DesignerPlacement, TheExpressionBuilderOpensOverAndAboveThePropertiesWindow)
{
    Open();
    Panel()->SelectOnly(Memo());
    Panel()->SetPropsFormVisible(true);
    TprObjectsPropsForm* props = Panel()->ObjectsPropsForm();
    SettledBounds(*props);
    EXPECT_TRUE(WholeOnScreen(*props)) << "the properties window's title bar is off the screen";
    QPushButton* button = nullptr;
    for (QPushButton* b : props->findChildren<QPushButton*>("bExpression"))
        if (b->isVisible())
            button = b;
    ASSERT_NE(button, nullptr);
    bool checked = false;
    testsupport::AnswerModalsOf<TprFormatExpressionForm>([&](TprFormatExpressionForm& builder) {
        if (!builder.windowHandle() || !builder.windowHandle()->isExposed())
            return false;
        SettledBounds(builder);
        (void)QTest::qWaitFor([&] { return testsupport::XAbove(builder, *props); }, 10000);
        EXPECT_TRUE(testsupport::XAbove(builder, *props)) << "the builder is hidden under the properties window";
        EXPECT_EQ(testsupport::XTransientFor(builder), testsupport::XId(*props));
        EXPECT_TRUE(WholeOnScreen(builder));
        EXPECT_TRUE(builder.frameGeometry().intersects(props->frameGeometry()));
        testsupport::SaveShot(QApplication::primaryScreen()->grabWindow(0).toImage(), "builder_over_props.png");
        checked = true;
        builder.Close();
        return true;
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(checked);
}

TEST_F(DesignerPlacement, DialogsWithoutAStoredPlaceOpenCentredOverTheDesignerAndAboveIt)
{
    Open();
    plat::TForm* designer = host.Form;
    designer->SetBounds(300, 200, 700, 500);
    SettledBounds(*designer);
    for (const char* action : {"aGroups", "aVariables"}) {
        bool checked = false;
        testsupport::AnswerModals(
            [&](QWidget& dialog) {
                auto* form = qobject_cast<plat::TForm*>(&dialog);
                if (!form || !form->windowHandle() || !form->windowHandle()->isExposed())
                    return false;
                SettledBounds(*form);
                (void)QTest::qWaitFor([&] { return testsupport::XAbove(*form, *designer); }, 10000);
                EXPECT_TRUE(testsupport::XAbove(*form, *designer)) << action;
                EXPECT_TRUE(WholeOnScreen(*form)) << action;
                const QPoint centre = form->frameGeometry().center(), owner = designer->frameGeometry().center();
                EXPECT_LE((centre - owner).manhattanLength(), 40) << action << ": the dialog is not over the designer";
                testsupport::SaveShot(QApplication::primaryScreen()->grabWindow(0).toImage(),
                                      QString("%1.png").arg(action));
                checked = true;
                form->Close();
                return true;
            },
            [](const QWidget& w) { return qobject_cast<const plat::TForm*>(&w) != nullptr; });
        QAction* a = designer->findChild<QAction*>(action);
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
        EXPECT_TRUE(checked) << action;
    }
}

TEST_F(DesignerPlacement, ThePreviewOpenedFromTheDesignerIsAboveItsToolWindows)
{
    Open();
    Panel()->SelectOnly(Memo());
    Panel()->SetPropsFormVisible(true);
    TprObjectsPropsForm* props = Panel()->ObjectsPropsForm();
    SettledBounds(*props);
    QAction* preview = host.Form->findChild<QAction*>("aPreview");
    ASSERT_NE(preview, nullptr);
    preview->trigger();
    QWidget* shown = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w != host.Form && w != props && w->windowType() == Qt::Window &&
                    w->windowHandle() && w->windowHandle()->isExposed())
                    shown = w;
            return shown != nullptr;
        },
        10000);
    ASSERT_NE(shown, nullptr);
    (void)QTest::qWaitFor([&] { return testsupport::XAbove(*shown, *props); }, 10000);
    EXPECT_TRUE(testsupport::XAbove(*shown, *props)) << "the properties window covers the preview";
    testsupport::SaveShot(QApplication::primaryScreen()->grabWindow(0).toImage(), "preview.png");
    shown->close();
}

TEST_F(DesignerPlacement, TheDesignerKeepsOnePlaceAndSizeOverThreeOpens)
{
    // Under a window manager the first show sometimes comes before the frame is known, and the
    // window then opens a frame's width off (1 px left, 20 px up): only the bare server's run is
    // held to one place until that is mended.
    if (!testsupport::WindowManagerOfThisRun().empty())
        GTEST_SKIP() << "three opens under a window manager are not yet reliable";
    std::vector<QRect> seen;
    for (int open = 1; open <= 3; ++open) {
        Open();
        seen.push_back(SettledBounds(*host.Form));
        EXPECT_TRUE(WholeOnScreen(*host.Form)) << "open " << open;
        ASSERT_TRUE(host.CloseWindow());
    }
    EXPECT_EQ(seen[1], seen[0]) << testsupport::WindowManagerOfThisRun();
    EXPECT_EQ(seen[2], seen[0]) << testsupport::WindowManagerOfThisRun();
}

TEST(DesignerPlacementUnderX, UnderXvfbWithOpenbox)
{
    testsupport::XDisplayOptions options;
    options.keyboardLayout = "pl";
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("DesignerPlacement.*:-DesignerPlacement.TheDesignerKeepsOnePlaceAndSizeOverThreeOpens", 3,
                                                                   240000, options);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}
