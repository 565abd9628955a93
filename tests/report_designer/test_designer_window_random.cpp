// Seeded random runs of keys, clicks and drags over the designer window holding a page of many
// objects, the way a restless user works it: keys to the widget that has the focus, clicks and
// drags on the page and on the inspector's rows, with and without Shift, Ctrl and Alt. After
// every step the window is still there and shows its page or its code, and the inspector lists
// what is selected. A dialog a step opens is closed at once. VUSKAN_RANDOM_STEPS and
// VUSKAN_RANDOM_SEED run longer or other sequences (the seed of a failing run is printed).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <string>
#include <vector>

#include "report/core/model/bands/band.h"
#include "report/core/model/objects/line_view.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report_designer/designer_window_fixture.h"
#include "report_designer/designer_workspace_fixture.h"
#include "support/focus_keys.h"
#include "support/random_steps.h"

using namespace report;

namespace {

// A page of a master band and a footer holding rows of text objects, a line and a memo on the
// page itself.
void FillPage(TfrxReport& report)
{
    auto* page = new TfrxReportPage(&report);
    page->SetName("Page1");
    page->SetPaperSize(9);
    auto* master = new TfrxMasterData(page);
    master->SetName("MasterData1");
    master->SetBounds(0, 60, 718, 200);
    auto* footer = new TfrxPageFooter(page);
    footer->SetName("PageFooter1");
    footer->SetBounds(0, 400, 718, 40);
    for (int i = 0; i < 60; ++i) {
        auto* memo = new TfrxMemoView(i < 50 ? static_cast<TfrxComponent*>(master) : footer);
        memo->SetName("Memo" + std::to_string(i + 1));
        memo->SetBounds((i % 10) * 70, (i % 50 / 10) * 22, 66, 20);
        const std::string text = "Poz. " + std::to_string(i);
        memo->SetText(std::u16string(text.begin(), text.end()));
    }
    auto* line = new TfrxLineView(page);
    line->SetName("Line1");
    line->SetBounds(20, 300, 200, 0);
}

const std::vector<testsupport::RandomKey>& Keys()
{
    static const std::vector<testsupport::RandomKey> keys = {
        {Qt::Key_Left, {}}, {Qt::Key_Right, {}}, {Qt::Key_Up, {}}, {Qt::Key_Down, {}},
        {Qt::Key_Right, Qt::ControlModifier}, {Qt::Key_Down, Qt::ControlModifier},
        {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier},
        {Qt::Key_Up, Qt::ShiftModifier}, {Qt::Key_Down, Qt::AltModifier}, {Qt::Key_Left, Qt::AltModifier},
        {Qt::Key_Tab, {}}, {Qt::Key_Return, {}}, {Qt::Key_Delete, {}}, {Qt::Key_Escape, {}},
        {Qt::Key_A, Qt::ControlModifier}, {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_V, Qt::ControlModifier},
        {Qt::Key_X, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Y, Qt::ControlModifier},
        {Qt::Key_Q, {}}, {Qt::Key_5, {}}, {Qt::Key_F1, {}}, {Qt::Key_Space, {}}, {Qt::Key_PageDown, {}},
        {Qt::Key_Home, {}},
    };
    return keys;
}

// A run over the page above, or over a template of that many objects.
void RunSequence(unsigned seed, int steps, int objects = 0)
{
    SCOPED_TRACE("seed " + std::to_string(seed));
    designertest::TDesignerWindowFixture f;
    if (objects > 0)
        ASSERT_TRUE(f.Report().LoadFromFile(f.WriteManyObjectsTemplate("duzy.zu3", objects)));
    else
        FillPage(f.Report());
    TfrxDesignerForm& w = f.Open();
    testsupport::ModalCloser closer;
    testsupport::RandomSteps run(seed);
    for (int i = 0; i < steps; ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        QPointer<TDesignerWorkspace> ws = w.Workspace();
        ASSERT_TRUE(ws);
        QWidget* rows = w.Inspector()->findChild<QWidget*>("PB");
        if (run.Pick(6) == 0 && rows && rows->height() > 0) {
            // A row of the inspector.
            QTest::mouseClick(rows, Qt::LeftButton, {}, QPoint(run.Pick(std::max(1, rows->width())),
                                                               run.Pick(std::max(1, std::min(rows->height(), 400)))));
            QApplication::processEvents();
        } else {
            run.Step(w, ws, QSize(std::min(ws->width(), 760), std::min(ws->height(), 500)), Keys(), QSize(40, 40));
        }
        ASSERT_TRUE(w.isVisible());
        ASSERT_TRUE(w.Page() == nullptr || ws->isVisible());
        if (w.Inspector()->RowCount() > 0) {
            EXPECT_FALSE(w.Inspector()->RowName(0).empty());
        }
    }
    testsupport::SaveShot(f.Shot(), QString("designer_random_%1.png").arg(seed));
}

} // namespace

TEST(DesignerWindowRandom, SeededRunsOfKeysClicksAndDragsLeaveAWorkingWindow)
{
    const int steps = testsupport::RandomRunSteps(150);
    for (unsigned s : testsupport::RandomRunSeeds({1, 2, 3}))
        RunSequence(s, steps);
}

TEST(DesignerWindowRandom, SeededRunsOverATemplateOfThreeHundredObjects)
{
    const int steps = testsupport::RandomRunSteps(120);
    for (unsigned s : testsupport::RandomRunSeeds({31}))
        RunSequence(s, steps, 315);
}

// Runs that once crashed: objects gone (deleted, or the report loaded again) while the workspace
// kept the objects a drag or an insertion had started with, then Alt with a key looking for
// guides among them; a text object gone while its text was edited in place, then a click that
// ends the edit.
TEST(DesignerWindowRandom, RunsThatOnceCrashed)
{
    for (auto [seed, steps] : {std::pair{7019u, 41}, std::pair{7028u, 128}, std::pair{8127u, 16}})
        RunSequence(seed, steps);
}
