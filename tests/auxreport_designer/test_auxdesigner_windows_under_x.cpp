// The banded designer's tool windows and its question on closing under a real X server with
// openbox (see xvfb_rerun.h): each of the four tool windows is a tool window of the designer,
// offering no minimising, that stays above the designer when the designer is activated and
// clicked; the question "Report template changed, save?" waits over the designer, cannot be lost,
// and leaves the designer answering once it is answered.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

#include "auxreport/core/banded/page.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/designer/custom_designer_box.h"
#include "auxreport/designer/designer_panel.h"
#include "auxreport/designer/designer_window.h"
#include "auxreport/designer/objects_props_form.h"
#include "auxreport/designer/pos_size_form.h"
#include "auxreport/designer/template_find_form.h"
#include "designer_fixture.h"
#include "support/aux_messages.h"
#include "support/focus_keys.h"
#include "support/modal_answer.h"
#include "support/monkey.h"
#include "support/screens.h"
#include "support/x_frame_offer.h"
#include "support/x_window.h"

using namespace auxreport;

using testsupport::SettledBounds;
using testsupport::UnderX;

namespace {

class DesignerWindowsUnderX : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!UnderX())
            GTEST_SKIP() << "needs an X server";
        dsgtest::WindowHost::BuildTemplate(host.Report);
        host.Design();
        ASSERT_NE(host.Form, nullptr);
        host.Form->SetBounds(100, 80, 900, 650);
        host.Form->show();
        SettledBounds(*host.Form);
        QApplication::setActiveWindow(host.Form);
        Panel()->SelectOnly(Memo());
    }

    TprCustomDesignerPanel* Panel() const { return host.Panel(); }
    TprObj* Memo() const { return host.Report.GetPage(0)->Bands().GetItem(1)->Objects().GetItem(0); }

    // A click on the page below the bands, where nothing lies.
    void ClickThePage()
    {
        QWidget* box = Panel()->DesignerBox();
        const QPoint onPage = box->mapTo(host.Form, QPoint(box->width() / 2, box->height() - 20));
        QTest::mouseClick(host.Form->windowHandle(), Qt::LeftButton, {}, onPage);
        QApplication::processEvents();
    }

    dsgtest::WindowHost host;
};

} // namespace

TEST_F(DesignerWindowsUnderX, EachToolWindowStaysAToolWindowOfTheDesignerAboveItAfterAClickOnThePage)
{
    const struct {
        const char* what;
        std::function<plat::TForm*(TprCustomDesignerPanel&)> show;
    } windows[] = {
        {"objects_properties",
         [](TprCustomDesignerPanel& p) -> plat::TForm* {
             p.SetPropsFormVisible(true);
             return p.ObjectsPropsForm();
         }},
        {"find",
         [](TprCustomDesignerPanel& p) -> plat::TForm* {
             p.SetFindFormVisible(true);
             return p.FindForm();
         }},
        {"position_size",
         [](TprCustomDesignerPanel& p) -> plat::TForm* {
             p.SetPosSizeFormVisible(true);
             return p.PosSizeForm();
         }},
        {"object_links",
         [](TprCustomDesignerPanel& p) -> plat::TForm* {
             p.SetObjLinksFormVisible(true);
             return p.ObjLinksForm();
         }},
    };
    for (const auto& row : windows) {
        SCOPED_TRACE(row.what);
        plat::TForm* tool = row.show(*Panel());
        ASSERT_NE(tool, nullptr);
        SettledBounds(*tool);
        const std::string type = testsupport::XProperty(testsupport::XId(*tool), "_NET_WM_WINDOW_TYPE");
        EXPECT_NE(type.find("_NET_WM_WINDOW_TYPE_UTILITY"), std::string::npos) << type;
        EXPECT_EQ(testsupport::XTransientFor(*tool), testsupport::XId(*host.Form));
        testsupport::ExpectNoMinimiseOffered(*tool, row.what);
        // The designer activated, as a click on it or a pager does, and its page clicked.
        ASSERT_TRUE(testsupport::XAskToActivate(testsupport::XId(*host.Form)));
        ClickThePage();
        (void)QTest::qWaitFor(
            [&] {
                return testsupport::XProperty(0, "_NET_ACTIVE_WINDOW")
                           .find(QString::number(testsupport::XId(*host.Form), 16).toStdString()) != std::string::npos;
            },
            10000);
        (void)QTest::qWaitFor([&] { return testsupport::XAbove(*tool, *host.Form); }, 10000);
        EXPECT_TRUE(testsupport::XAbove(*tool, *host.Form)) << "the tool window went under the designer";
        EXPECT_TRUE(testsupport::SaveShot(testsupport::SteadyScreen(), QString("%1_screen.png").arg(row.what)));
        // Keys into the tool window's focused control leave it shown and painted.
        QApplication::setActiveWindow(tool);
        for (auto [key, modifiers] : {std::pair{Qt::Key_X, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier},
                                      std::pair{Qt::Key_A, Qt::ControlModifier}, std::pair{Qt::Key_F1, Qt::NoModifier},
                                      std::pair{Qt::Key_Tab, Qt::NoModifier}}) {
            testsupport::KeyToFocus(*tool, key, modifiers);
            EXPECT_TRUE(tool->isVisible()) << key;
        }
        EXPECT_GT(testsupport::DistinctColours(testsupport::WindowShot(*tool)), 2);
        tool->Hide();
    }
}

// The position and size window under a user's keys: the width typed into its edit and Enter
// resize the selected memo; keys it does not handle change nothing on screen.
TEST_F(DesignerWindowsUnderX, ThePositionWindowTakesAWidthFromTheKeyboard)
{
    Panel()->SetPosSizeFormVisible(true);
    auto* form = qobject_cast<TprObjectPosSizeForm*>(Panel()->PosSizeForm());
    ASSERT_NE(form, nullptr);
    SettledBounds(*form);
    EXPECT_EQ(form->BorderStyle(), plat::bsToolWindow);
    QLineEdit* width = form->Edit(prpsvWidth);
    EXPECT_TRUE(testsupport::WholeOnScreen(*form));
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (w->isVisible()) {
            EXPECT_TRUE(form->rect().contains(w->geometry())) << w->objectName().toStdString() << ": cut off";
        }
    }
    QApplication::setActiveWindow(form);
    QTest::mouseClick(width, Qt::LeftButton, {}, QPoint(5, width->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), width);
    testsupport::KeyToFocus(*form, Qt::Key_A, Qt::ControlModifier);
    testsupport::TypeToFocus(*form, "150");
    const QImage typed = testsupport::WindowShot(*form);
    EXPECT_TRUE(testsupport::SaveShot(typed, "position_typed.png"));
    for (auto [key, modifiers] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier}}) {
        testsupport::KeyToFocus(*form, key, modifiers);
        EXPECT_EQ(testsupport::WindowShot(*form), typed) << key;
    }
    testsupport::KeyToFocus(*form, Qt::Key_Return);
    EXPECT_EQ(Memo()->DRec()->Right - Memo()->DRec()->Left, 150);
    EXPECT_EQ(width->text(), "150");
    testsupport::KeyToFocus(*form, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), width);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Memo()->DRec()->Right - Memo()->DRec()->Left, 150);
}

TEST_F(DesignerWindowsUnderX, TheQuestionOnClosingAChangedTemplateWaitsOverTheDesignerAndCannotBeLost)
{
    QWidget* box = Panel()->DesignerBox();
    box->setFocus();
    host.Key(Qt::Key_Delete); // the selected memo goes: the template has changed
    // Cancel: the designer stays.
    EXPECT_TRUE(testsupport::MessageBoxKeptOver(
        *host.Form, "Report template changed, save?", "template_changed",
        [&] { ASSERT_TRUE(testsupport::XAskToClose(testsupport::XId(*host.Form))); }, Qt::Key_Escape));
    ASSERT_TRUE(host.Form);
    EXPECT_TRUE(host.Form->isVisible());
    EXPECT_TRUE(testsupport::HearsAClickAndAKey(*host.Form, *box)) << "the designer stays deaf";
    testsupport::Messages answers;
    answers.Answers = {7}; // not saved
    EXPECT_TRUE(host.CloseWindow());
}

// A seeded random run of keys, clicks and drags over the designer with its four tool windows
// shown, then over each tool window: after every action the designer is shown and every shown
// tool window is a window of the designer above it. VUSKAN_MONKEY_SECONDS runs that long per
// window, VUSKAN_MONKEY_SEED replays a run.
TEST_F(DesignerWindowsUnderX, ARandomRunKeepsEveryShownToolWindowAboveTheDesigner)
{
    const unsigned seed = testsupport::MonkeySeed(82);
    // Each tool window as the designer shows it; the designer itself first.
    const std::vector<std::function<QWidget*()>> shows = {
        [&]() -> QWidget* { return host.Form; },
        [&]() -> QWidget* {
            Panel()->SetPropsFormVisible(true);
            return Panel()->ObjectsPropsForm();
        },
        [&]() -> QWidget* {
            Panel()->SetFindFormVisible(true);
            return Panel()->FindForm();
        },
        [&]() -> QWidget* {
            Panel()->SetPosSizeFormVisible(true);
            return Panel()->PosSizeForm();
        },
        [&]() -> QWidget* {
            Panel()->SetObjLinksFormVisible(true);
            return Panel()->ObjLinksForm();
        },
    };
    std::vector<QPointer<QWidget>> tools;
    for (size_t i = 1; i < shows.size(); ++i)
        tools.push_back(shows[i]());
    for (const auto& show : shows) {
        QWidget* target = show();
        ASSERT_NE(target, nullptr);
        SCOPED_TRACE(target->objectName().toStdString());
        testsupport::Monkey monkey(seed, [&](int step) {
            EXPECT_TRUE(host.Form && host.Form->isVisible()) << "seed " << seed << ", step " << step;
            if (!host.Form)
                return false;
            QApplication::processEvents();
            for (const auto& tool : tools) {
                if (tool && tool->isVisible() && tool->windowHandle() && tool->windowHandle()->isExposed()) {
                    EXPECT_EQ(testsupport::XTransientFor(*tool), testsupport::XId(*host.Form))
                        << tool->objectName().toStdString() << ", seed " << seed << ", step " << step;
                }
            }
            return !HasFailure();
        });
        QApplication::setActiveWindow(target);
        EXPECT_GE(monkey.Run(*target, 40, show), 40) << "seed " << seed;
        while (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
            QApplication::processEvents();
        }
        ASSERT_TRUE(host.Form);
        ASSERT_TRUE(testsupport::XAskToActivate(testsupport::XId(*host.Form)));
        for (const auto& tool : tools) {
            if (tool && tool->isVisible()) {
                (void)QTest::qWaitFor([&] { return testsupport::XAbove(*tool, *host.Form); }, 10000);
                EXPECT_TRUE(testsupport::XAbove(*tool, *host.Form)) << tool->objectName().toStdString();
            }
        }
    }
}

TEST(DesignerWindowsUnderXvfb, UnderXvfbWithOpenbox)
{
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("DesignerWindowsUnderX.*", 4, 240000 + qEnvironmentVariableIntValue("VUSKAN_MONKEY_SECONDS") * 5000);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}
