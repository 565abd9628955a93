// The banded designer's windows under a real X server with a window manager (Xvfb + openbox, see
// xvfb_rerun.h): the expression builder and the dialogs open over and above the window they belong to, whole on
// the screen; the designer's tool windows do not cover a preview opened from it; the designer and its
// tool windows keep one place and size over three opens, also on a bare X server.
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

#include "auxreport/core/banded/page.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/generation/viewer_forms.h"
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
#include "support/x_window.h"
#include "support/x_window_props.h"
#include "support/xvfb_rerun.h"

using namespace auxreport;

using testsupport::SettledBounds;
using testsupport::UnderX;
using testsupport::WholeOnScreen;

namespace {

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
        EXPECT_TRUE(plat::FrameRect(builder).intersects(plat::FrameRect(*props)));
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
                const QPoint centre = plat::FrameRect(*form).center(), owner = plat::FrameRect(*designer).center();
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

// The designer and each of its tool windows, moved (and a sizeable one sized) in the first open,
// come back at that place and size when the designer is opened again, twice.
TEST_F(DesignerPlacement, EachWindowKeepsOnePlaceAndSizeOverThreeOpens)
{
    struct Row {
        const char* what;
        std::function<plat::TForm*(TprCustomDesignerPanel&, TprDesignerForm&)> show;
        QRect chosen;
    };
    const Row rows[] = {
        {"designer", [](TprCustomDesignerPanel&, TprDesignerForm& form) { return &form; }, QRect(150, 120, 820, 600)},
        {"objects-properties",
         [](TprCustomDesignerPanel& p, TprDesignerForm&) {
             p.SetPropsFormVisible(true);
             return p.ObjectsPropsForm();
         },
         QRect(900, 80, 300, 520)},
        {"find",
         [](TprCustomDesignerPanel& p, TprDesignerForm&) {
             p.SetFindFormVisible(true);
             return p.FindForm();
         },
         QRect(60, 500, 420, 300)},
        {"position/size",
         [](TprCustomDesignerPanel& p, TprDesignerForm&) {
             p.SetPosSizeFormVisible(true);
             return p.PosSizeForm();
         },
         QRect(700, 640, 0, 0)},
        {"object links",
         [](TprCustomDesignerPanel& p, TprDesignerForm&) {
             p.SetObjLinksFormVisible(true);
             return p.ObjLinksForm();
         },
         QRect(500, 300, 0, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<QRect> seen;
        for (int open = 1; open <= 3; ++open) {
            Open();
            Panel()->SelectOnly(Memo());
            plat::TForm* window = row.show(*Panel(), *host.Form);
            ASSERT_NE(window, nullptr);
            SettledBounds(*window);
            if (open == 1) { // as a drag of its frame (or of its corner) ends
                const bool sizeable = window->BorderStyle() == plat::bsSizeable || window->BorderStyle() == plat::bsSizeToolWin;
                window->SetBounds(row.chosen.x(), row.chosen.y(), sizeable ? row.chosen.width() : window->Width(),
                                  sizeable ? row.chosen.height() : window->Height());
            }
            seen.push_back(SettledBounds(*window));
            EXPECT_TRUE(WholeOnScreen(*window)) << "open " << open;
            if (open == 3)
                testsupport::SaveShot(QApplication::primaryScreen()->grabWindow(0).toImage(),
                                      QString("%1_third_open.png").arg(row.what).replace('/', '-'));
            ASSERT_TRUE(host.CloseWindow());
        }
        EXPECT_EQ(seen[0].topLeft(), row.chosen.topLeft()) << testsupport::WindowManagerOfThisRun();
        EXPECT_EQ(seen[1], seen[0]) << testsupport::WindowManagerOfThisRun();
        EXPECT_EQ(seen[2], seen[0]) << testsupport::WindowManagerOfThisRun();
    }
}

// The preview, moved and sized in its first open, comes back there at the next two.
TEST_F(DesignerPlacement, ThePreviewKeepsOnePlaceAndSizeOverThreeOpens)
{
    ASSERT_TRUE(host.Report.PrepareReport());
    const QRect chosen(210, 130, 760, 560);
    std::vector<QRect> seen;
    for (int open = 1; open <= 3; ++open) {
        SCOPED_TRACE("open " + std::to_string(open));
        host.Report.PreviewPreparedReport(false);
        QPointer<plat::TForm> form = host.Report.PreviewForm();
        ASSERT_NE(form, nullptr);
        SettledBounds(*form);
        if (open == 1)
            form->SetBounds(chosen.x(), chosen.y(), chosen.width(), chosen.height());
        seen.push_back(SettledBounds(*form));
        EXPECT_TRUE(WholeOnScreen(*form));
        if (open == 3)
            testsupport::SaveShot(QApplication::primaryScreen()->grabWindow(0).toImage(), "preview_third_open.png");
        form->Close();
        (void)QTest::qWaitFor(
            [&] {
                QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return form.isNull();
            },
            10000);
        ASSERT_TRUE(form.isNull());
    }
    EXPECT_EQ(seen[0], chosen) << testsupport::WindowManagerOfThisRun();
    EXPECT_EQ(seen[1], seen[0]) << testsupport::WindowManagerOfThisRun();
    EXPECT_EQ(seen[2], seen[0]) << testsupport::WindowManagerOfThisRun();
}

TEST(DesignerPlacementUnderX, UnderXvfbWithOpenbox)
{
    testsupport::XDisplayOptions options;
    options.keyboardLayout = "pl";
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("DesignerPlacement.*", 5, 240000, options);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}

TEST(DesignerPlacementUnderX, ThreeOpensUnderXvfbWithoutAWindowManager)
{
    testsupport::XDisplayOptions bare;
    bare.windowManager = false;
    const testsupport::XvfbRerun run =
        testsupport::RerunUnderXvfb("DesignerPlacement.*KeepsOnePlaceAndSizeOverThreeOpens", 2, 240000, bare);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}
