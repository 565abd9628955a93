// The title bar's close button of a modal preview ends the engine's run as Escape does, also when
// the report has no script: a band printed two billion times, and a band of twenty thousand text
// objects. The run stops, the preview closes and ShowReport returns (also under a real X server
// with a window manager). How long that took is printed, not judged: a busy machine is slow.
#include <gtest/gtest.h>

#include <QApplication>

#include <functional>

#include "preview_run_fixture.h"
#include "support/xvfb_rerun.h"

using namespace report;
using namespace enginetest;
using plat::Variant;

namespace {

class RunClose : public TPreviewRunTest {
protected:
    RunClose() : TPreviewRunTest({"N"}, {{Variant(1)}, {Variant(2)}, {Variant(3)}}, "[DS.\"N\"]", true) {}
};

struct LongRun {
    const char* name;
    std::function<void(RunClose&)> make;
    // When the close is sent, once the run has begun.
    std::function<bool(TfrxReport&)> closeNow;
};

} // namespace

TEST_F(RunClose, TheTitleBarsCloseButtonEndsARunWithoutAScript)
{
    const LongRun runs[] = {
        {"a band printed two billion times",
         [](RunClose& t) {
             t.data->SetDataSet(nullptr);
             t.data->SetRowCount(2000000000);
         },
         [](TfrxReport& r) { return r.PreviewPages()->GetCount() > 0; }},
        // Closed as soon as its run is under way, wherever the run is: registering the objects'
        // names for the script, copying the page for the prepared pages, ordering the band's
        // objects, preparing them or printing them.
        {"a band of twenty thousand text objects",
         [](RunClose& t) {
             for (int i = 0; i < 20000; ++i)
                 AddMemo(t.data, "M" + std::to_string(i), (i % 40) * 18, (i / 40) % 19, 16, 1, "x");
         },
         [](TfrxReport&) { return true; }},
    };
    for (const LongRun& run : runs) {
        SCOPED_TRACE(run.name);
        run.make(*this);
        const TitleBarClose close = ShowAndCloseByTheTitleBar(
            *r, [this, &run](TfrxPreviewForm&) { return r->Preparing() && run.closeNow(*r); });
        ASSERT_TRUE(close.sent);
        // The run lets the window system in all along: it ends long before the 20 s after which
        // the test would end it.
        EXPECT_FALSE(close.rescued) << "the close did not end the run";
        EXPECT_TRUE(r->Terminated());
        EXPECT_EQ(r->PreviewForm(), nullptr);
        RecordProperty(run.name, static_cast<int>(close.took.count()));
        std::printf("%s: the run ended %lld ms after the close\n", run.name, static_cast<long long>(close.took.count()));
        QApplication::processEvents();
    }
}

TEST(RunCloseUnderX, TheTitleBarsCloseButtonUnderXvfb)
{
    const testsupport::XvfbRerun run =
        testsupport::RerunUnderXvfb("RunClose.TheTitleBarsCloseButtonEndsARunWithoutAScript", 1);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}
