// Seeded random runs of keys, clicks, drags, wheel turns, Cut and Delete over the text designer
// window, with its menus and dialogs answered: the window stays alive and its design box shows
// what a full repaint shows. VUSKAN_MONKEY_SEED with VUSKAN_MONKEY_SECONDS runs one seed for that
// time (the long runs, under Xvfb); VUSKAN_MONKEY_LOG=1 prints every action.
#include <gtest/gtest.h>

#include "auxreport/text/tx_print_dialog.h"
#include "support/designer_random_run.h"
#include "support/focus_keys.h"
#include "txdesigner_fixture.h"

using namespace auxreport;

namespace {

// The text designer on the Polish template, its questions and dialogs cancelled; the template is
// opened again every thousand actions.
class RandomTxDesigner {
public:
    RandomTxDesigner()
    {
        testsupport::BuildPolishTemplate(host.Report);
        host.Report.SaveTemplateToFile(templateFile, false);
        host.Design();
        prSetTxPrintDialogHook([](TprTxPrintDialog&) { return 0; });
    }
    ~RandomTxDesigner() { prSetTxPrintDialogHook(nullptr); }
    void Run(uint32_t seed, int actions, double seconds)
    {
        ASSERT_NE(host.Form, nullptr);
        testsupport::RunDesignerRandomly(
            *host.Form, [this] { return static_cast<TprCustomDesignerPanel*>(host.Panel()); }, seed, actions, seconds,
            [this] { testsupport::DesignerDialogsCancelled::Open([this] { host.Form->OpenTemplate(); }, templateFile); });
        if (host.Form)
            host.Shot("txdesigner_random_run_" + std::to_string(seed) + ".png");
    }

private:
    testsupport::DesignerDialogsCancelled dialogs;
    testsupport::TxDesignerHost host;
    std::string templateFile = host.Dir.file("random.prt");
};

} // namespace

TEST(TxDesignerRandomRun, ShortRunsOfSomeSeeds)
{
    testsupport::RunSeeds<RandomTxDesigner>({1u, 2u, 3u}, 300);
}

// The long run: VUSKAN_MONKEY_SEED=N VUSKAN_MONKEY_SECONDS=600; without them a run of one more
// seed, past the renewal of the template.
TEST(TxDesignerRandomRun, RunOfTheSeedAsked)
{
    testsupport::RunSeedAsked<RandomTxDesigner>(2024, 1200);
}
