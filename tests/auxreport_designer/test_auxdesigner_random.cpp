// Seeded random runs of keys, clicks, drags, wheel turns, Cut and Delete over the banded designer
// window, with its menus and dialogs answered: the window stays alive and its design box shows
// what a full repaint shows; over linked memos, no link is left to an object off its band. The seeds kept here each once crashed the designer.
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

enum class TRandomTemplate { Plain, ManyMemos, LinkedMemos };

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

// A detail band of 24 memos in three rows, linked every way: each memo to the one before it (left
// side), every third to the memo above it (top), every fourth to the memo two further on (width)
// and every fifth to the first of its row (height).
void AddBandOfLinkedMemos(TprReport& report, TprCustomPage* page)
{
    auto* band = qobject_cast<TprBand*>(plat::CreateComponent(TprReport::GetBandClass(bthDetail), &report));
    band->SetName(prMakeUniqueComponentName(band));
    band->SetPage(page);
    static_cast<TprCustomHBand*>(band)->Height = 110;
    std::vector<TprObj*> memos;
    for (int i = 0; i < 24; ++i) {
        auto* memo = new TprMemoObj(&report);
        memo->SetName(prMakeUniqueComponentName(memo));
        memo->SetBand(band);
        const int left = (i % 8) * 90 + 6, top = (i / 8) * 34 + 6;
        memo->DRec()->SetRect(left, top, left + 70, top + 24);
        memo->DefaultMemoVersion()->Memo.Lines = {"Poz. " + std::to_string(i)};
        memos.push_back(memo);
    }
    for (int i = 1; i < 24; ++i) {
        memos[size_t(i)]->LinkList(TprObj::ltLeft).Add(memos[size_t(i - 1)]);
        if (i % 3 == 0 && i >= 8)
            memos[size_t(i)]->LinkList(TprObj::ltTop).Add(memos[size_t(i - 8)]);
        if (i % 4 == 0 && i + 2 < 24)
            memos[size_t(i)]->LinkList(TprObj::ltWidth).Add(memos[size_t(i + 2)]);
        if (i % 5 == 0 && i % 8 != 0)
            memos[size_t(i)]->LinkList(TprObj::ltHeight).Add(memos[size_t(i - i % 8)]);
    }
}

// What is wrong with the links of the report's objects: each must go to another object of its
// own band; "" when none is wrong.
std::string WrongLink(TprReport& report)
{
    for (int p = 0; p < report.GetPagesCount(); ++p)
        for (TprBand* band : report.GetPage(p)->Bands())
            for (TprObj* obj : band->Objects())
                for (int kind : {TprObj::ltLeft, TprObj::ltTop, TprObj::ltWidth, TprObj::ltHeight})
                    for (TprObj* to : obj->LinkList(kind))
                        if (to == obj || !band->Objects().Contains(to))
                            return obj->Name() + " links to " + to->Name() + " off its band";
    return {};
}

// A template that needs scrolling: a title, a page header, a detail band with memos of which
// some lie far to the right, a shape, and a summary low on the page; with many memos, or linked
// memos, the band of them first among the detail bands.
void BuildRandomRunTemplate(TprReport& report, TRandomTemplate kind)
{
    dsgtest::WindowHost::BuildTemplate(report);
    TprCustomPage* page = report.GetPage(0);
    if (kind == TRandomTemplate::ManyMemos)
        AddBandOfManyMemos(report, page);
    if (kind == TRandomTemplate::LinkedMemos)
        AddBandOfLinkedMemos(report, page);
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
    explicit RandomDesigner(TRandomTemplate kind = TRandomTemplate::Plain) : kind_(kind)
    {
        BuildRandomRunTemplate(host.Report, kind);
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
        testsupport::DesignerRunExtras extras;
        if (kind_ == TRandomTemplate::LinkedMemos) {
            // Copy, cut, paste and delete more often than the other keys, and no link left to an
            // object off its band after any action.
            const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
            extras.Keys = {{Qt::Key_C, ctrl}, {Qt::Key_X, ctrl}, {Qt::Key_V, ctrl}, {Qt::Key_V, ctrl},
                           {Qt::Key_Delete, Qt::NoModifier}, {Qt::Key_Insert, ctrl}, {Qt::Key_Insert, Qt::ShiftModifier}};
            extras.AfterAction = [this, seed] {
                if (wrongLink_.empty())
                    wrongLink_ = WrongLink(host.Report);
                if (!wrongLink_.empty() && !reported_) {
                    reported_ = true;
                    ADD_FAILURE() << "seed " << seed << ": " << wrongLink_;
                }
            };
        }
        testsupport::RunDesignerRandomly(
            *host.Form, [this] { return static_cast<TprCustomDesignerPanel*>(host.Panel()); }, seed, actions, seconds,
            [this] { testsupport::DesignerDialogsCancelled::Open([this] { host.Form->OpenTemplate(); }, templateFile); },
            extras);
        if (host.Form)
            host.Shot("random_run_" + std::to_string(seed));
    }

private:
    TRandomTemplate kind_;
    testsupport::DesignerDialogsCancelled dialogs;
    dsgtest::WindowHost host;
    std::string templateFile = host.Dir.file("random.prt");
    std::string wrongLink_;
    bool reported_ = false;
};

} // namespace

TEST(DesignerRandomRun, SeedsThatOnceCrashedTheDesigner)
{
    testsupport::RunSeeds<RandomDesigner>({1u, 6u, 12u}, 300);
}

class ManyMemosRandomDesigner : public RandomDesigner {
public:
    ManyMemosRandomDesigner() : RandomDesigner(TRandomTemplate::ManyMemos) {}
};

class LinkedMemosRandomDesigner : public RandomDesigner {
public:
    LinkedMemosRandomDesigner() : RandomDesigner(TRandomTemplate::LinkedMemos) {}
};

// Hundreds of memos chosen, cut, pasted and deleted at once; VUSKAN_MONKEY_SEED and
// VUSKAN_MONKEY_SECONDS run it longer, as below.
TEST(DesignerRandomRun, RunOverHundredsOfMemos)
{
    testsupport::RunSeedAsked<ManyMemosRandomDesigner>(6, 600);
}

// Memos linked every way copied, cut, pasted and deleted, now and then all at once: no link is
// ever left to an object off its band (one deleted, or another band's); VUSKAN_MONKEY_SEED and
// VUSKAN_MONKEY_SECONDS run it longer.
TEST(DesignerRandomRun, RunOverLinkedMemosCopiedCutPastedAndDeleted)
{
    testsupport::RunSeedAsked<LinkedMemosRandomDesigner>(31, 500);
}

// The long run: VUSKAN_MONKEY_SEED=N VUSKAN_MONKEY_SECONDS=600; without them a run of one more
// seed, past the renewal of the template.
TEST(DesignerRandomRun, RunOfTheSeedAsked)
{
    testsupport::RunSeedAsked<RandomDesigner>(2024, 1200);
}
