// Seeded random runs of keys, clicks, drags, wheel turns, Cut and Delete over the banded designer
// window, with its menus and dialogs answered: the window stays alive and its design box shows
// what a full repaint shows. The seeds kept here each once crashed the designer.
// VUSKAN_MONKEY_SEED with VUSKAN_MONKEY_SECONDS runs one seed for that time (the long runs, under
// Xvfb); VUSKAN_MONKEY_LOG=1 prints every action.
#include <gtest/gtest.h>


#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/page.h"
#include "auxreport/core/banded/print_dialog.h"
#include "auxreport/core/banded/shape.h"
#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/custom_page.h"
#include "auxreport/designer/custom_designer_box.h"
#include "designer_fixture.h"
#include "support/designer_random_run.h"

using namespace auxreport;

namespace {

// A detail band of 400 small memos, 8 rows of 50, so that a rubber band, a paste or a Delete
// takes hundreds at once.
void AddBandOfManyMemos(TprReport& report, TprCustomPage* page)
{
    auto* band = qobject_cast<TprBand*>(plat::CreateComponent(TprReport::GetBandClass(bthDetail), &report));
    band->SetName(prMakeUniqueComponentName(band));
    band->SetPage(page);
    static_cast<TprCustomHBand*>(band)->Height = 200;
    for (int i = 0; i < 400; ++i) {
        auto* memo = new TprMemoObj(&report);
        memo->SetName(prMakeUniqueComponentName(memo));
        memo->SetBand(band);
        const int left = (i % 50) * 14, top = (i / 50) * 24 + 4;
        memo->DRec()->SetRect(left, top, left + 11, top + 20);
        memo->DefaultMemoVersion()->Memo.Lines = {std::to_string(i % 10)};
    }
}

// A template that needs scrolling: a title, a page header, a detail band with memos of which
// some lie far to the right, a shape, and a summary low on the page; with many memos, the band of
// them first among the detail bands.
void BuildRandomRunTemplate(TprReport& report, bool manyMemos)
{
    dsgtest::WindowHost::BuildTemplate(report);
    TprCustomPage* page = report.GetPage(0);
    if (manyMemos)
        AddBandOfManyMemos(report, page);
    auto* detail = qobject_cast<TprBand*>(plat::CreateComponent(TprReport::GetBandClass(bthDetail), &report));
    detail->SetName(prMakeUniqueComponentName(detail));
    detail->SetPage(page);
    static_cast<TprCustomHBand*>(detail)->Height = 300;
    const QRect rects[] = {{20, 10, 200, 30}, {600, 40, 150, 60}, {300, 200, 400, 80}, {10, 250, 700, 40}};
    for (const QRect& r : rects) {
        auto* memo = new TprMemoObj(&report);
        memo->SetName(prMakeUniqueComponentName(memo));
        memo->SetBand(detail);
        memo->DRec()->SetRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
        memo->DefaultMemoVersion()->Memo.Lines = {"Wiersz", "Łódź"};
    }
    auto* shape = new TprShapeObj(&report);
    shape->SetName(prMakeUniqueComponentName(shape));
    shape->SetBand(detail);
    shape->DRec()->SetRect(450, 20, 560, 120);
    page->ArrangeBands();
    report.SetTemplateModified(false);
}

// The designer window on a fresh template, its questions and dialogs cancelled; the template is
// opened again every thousand actions.
class RandomDesigner {
public:
    explicit RandomDesigner(bool manyMemos = false)
    {
        BuildRandomRunTemplate(host.Report, manyMemos);
        host.Design();
        if (!host.Form)
            return;
        host.Form->resize(760, 560);
        host.Report.SaveTemplateToFile(templateFile, false);
        prSetPrintDialogHook([](TprPrintDialog&) { return 0; });
    }
    ~RandomDesigner() { prSetPrintDialogHook(nullptr); }
    // Runs the seed: the window comes through alive, showing what it holds.
    void Run(uint32_t seed, int actions, double seconds)
    {
        ASSERT_NE(host.Form, nullptr);
        testsupport::RunDesignerRandomly(
            *host.Form, [this] { return static_cast<TprCustomDesignerPanel*>(host.Panel()); }, seed, actions, seconds,
            [this] { testsupport::DesignerDialogsCancelled::Open([this] { host.Form->OpenTemplate(); }, templateFile); });
        if (host.Form)
            host.Shot("random_run_" + std::to_string(seed));
    }

private:
    testsupport::DesignerDialogsCancelled dialogs;
    dsgtest::WindowHost host;
    std::string templateFile = host.Dir.file("random.prt");
};

} // namespace

TEST(DesignerRandomRun, SeedsThatOnceCrashedTheDesigner)
{
    testsupport::RunSeeds<RandomDesigner>({1u, 6u, 12u}, 300);
}

class ManyMemosRandomDesigner : public RandomDesigner {
public:
    ManyMemosRandomDesigner() : RandomDesigner(true) {}
};

// Hundreds of memos chosen, cut, pasted and deleted at once; VUSKAN_MONKEY_SEED and
// VUSKAN_MONKEY_SECONDS run it longer, as below.
TEST(DesignerRandomRun, RunOverHundredsOfMemos)
{
    testsupport::RunSeedAsked<ManyMemosRandomDesigner>(6, 600);
}

// The long run: VUSKAN_MONKEY_SEED=N VUSKAN_MONKEY_SECONDS=600; without them a run of one more
// seed, past the renewal of the template.
TEST(DesignerRandomRun, RunOfTheSeedAsked)
{
    testsupport::RunSeedAsked<RandomDesigner>(2024, 1200);
}
