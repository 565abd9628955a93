// Seeded random runs of keys, clicks and drags over the designer window of a page of many memos,
// the way a restless user works it: keys to the widget that has the focus, clicks, rubber bands
// and drags on the design surface, with and without Shift, Ctrl and Alt. After every step the
// window is still there with its surface, and every selected component is on the page. A dialog
// a step opens is closed at once, and file dialogs choose nothing. VUSKAN_RANDOM_STEPS and
// VUSKAN_RANDOM_SEED run longer or other sequences (the seed of a failing run is printed).
#include <QApplication>
#include <string>
#include <utility>
#include <vector>

#include "auxreport/core/banded/memo.h"
#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/custom_page.h"
#include "designer_fixture.h"
#include "platform/gui/file_dialog.h"
#include "support/focus_keys.h"
#include "support/random_steps.h"

using namespace auxreport;

namespace {

// Ten detail bands of twelve memos each.
void BuildPage(TprReport& report)
{
    report.ClearTemplate();
    TprCustomPage* page = report.InsertPage(0);
    page->SetName("Page1");
    for (int b = 0; b < 10; ++b) {
        auto* band = qobject_cast<TprCustomHBand*>(plat::CreateComponent(TprReport::GetBandClass(bthDetail), &report));
        band->SetName(prMakeUniqueComponentName(band));
        band->Height = 30;
        band->SetPage(page);
        for (int i = 0; i < 12; ++i) {
            auto* memo = new TprMemoObj(&report);
            memo->SetName(prMakeUniqueComponentName(memo));
            memo->SetBand(band);
            memo->DRec()->SetRect(i * 50, 2, i * 50 + 46, 28);
            memo->DefaultMemoVersion()->Memo.Lines = {std::to_string(b * 12 + i)};
        }
    }
    page->ArrangeBands();
    report.SetTemplateModified(false);
}

const std::vector<testsupport::RandomKey>& RandomKeys()
{
    static const std::vector<testsupport::RandomKey> keys = {
        {Qt::Key_Left, {}}, {Qt::Key_Right, {}}, {Qt::Key_Up, {}}, {Qt::Key_Down, {}},
        {Qt::Key_Right, Qt::ControlModifier}, {Qt::Key_Up, Qt::ControlModifier}, {Qt::Key_Left, Qt::ShiftModifier},
        {Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Escape, {}}, {Qt::Key_Delete, {}},
        {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_V, Qt::ControlModifier}, {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_A, Qt::ControlModifier}, {Qt::Key_G, Qt::ControlModifier},
        {Qt::Key_G, Qt::ControlModifier | Qt::AltModifier}, {Qt::Key_Return, Qt::ControlModifier},
        {Qt::Key_Return, Qt::AltModifier}, {Qt::Key_F, Qt::ControlModifier}, {Qt::Key_Q, {}}, {Qt::Key_7, {}},
        {Qt::Key_F1, {}}, {Qt::Key_Tab, {}}, {Qt::Key_Space, {}},
    };
    return keys;
}

void RunRandomSequence(unsigned seed, int steps)
{
    SCOPED_TRACE("seed " + std::to_string(seed));
    dsgtest::WindowHost host;
    BuildPage(host.Report);
    host.Design();
    host.Form->resize(900, 700);
    QApplication::processEvents();
    testsupport::ModalCloser closer;
    testsupport::RandomSteps run(seed);
    for (int i = 0; i < steps; ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        TprDesignerPanel* panel = host.Panel();
        ASSERT_TRUE(panel);
        QWidget* surface = panel->DesignerBox()->viewport();
        run.Step(*host.Form, surface, surface->size(), RandomKeys(), QSize(80, 60));
        ASSERT_TRUE(host.Form);
        ASSERT_TRUE(host.Form->isVisible());
        ASSERT_TRUE(surface->isVisible());
        TprCustomPage* page = panel->GetActivePage();
        for (TprDesignComponent* c : panel->SelectedObjects()) {
            auto* obj = qobject_cast<TprObj*>(c);
            auto* band = obj ? obj->Band() : qobject_cast<TprBand*>(c);
            ASSERT_TRUE(band && band->Page() == page);
        }
    }
    host.Shot("aux_random_" + std::to_string(seed));
}

// The runs of the seeds, each of its number of steps, file dialogs cancelled and messages answered.
void RunSeeds(const std::vector<std::pair<unsigned, int>>& runs)
{
    plat::SetFileDialogHook([](const plat::TFileDialogRequest&) { return plat::TFileChoice{}; });
    dsgtest::Messages messages;
    for (const auto& [seed, steps] : runs)
        RunRandomSequence(seed, steps);
    plat::SetFileDialogHook(nullptr);
}

} // namespace

TEST(AuxDesignerWindowRandom, SeededRunsOfKeysClicksAndDragsLeaveAWorkingWindow)
{
    const int steps = testsupport::RandomRunSteps(150);
    std::vector<std::pair<unsigned, int>> runs;
    for (unsigned s : testsupport::RandomRunSeeds({1, 2, 3}))
        runs.emplace_back(s, steps);
    RunSeeds(runs);
}

// A run that once waited for ever: a key on a tool button opened its menu, which nothing closed.
TEST(AuxDesignerWindowRandom, RunsThatOnceHung)
{
    RunSeeds({{9096u, 30}});
}
