// The title bar's close button of a modal preview ends the engine's run as Escape does, also when
// the report has no script: a band printed two billion times, and a band of twenty thousand text
// objects. The run stops, the preview closes and ShowReport returns (also under a real X server
// with a window manager).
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
};

} // namespace

TEST_F(RunClose, TheTitleBarsCloseButtonEndsARunWithoutAScript)
{
    const LongRun runs[] = {
        {"a band printed two billion times",
         [](RunClose& t) {
             t.data->SetDataSet(nullptr);
             t.data->SetRowCount(2000000000);
         }},
        {"a band of twenty thousand text objects",
         [](RunClose& t) {
             for (int i = 0; i < 20000; ++i)
                 AddMemo(t.data, "M" + std::to_string(i), (i % 40) * 18, (i / 40) % 19, 16, 1, "x");
         }},
    };
    for (const LongRun& run : runs) {
        SCOPED_TRACE(run.name);
        run.make(*this);
        const TitleBarClose close = ShowAndCloseByTheTitleBar(
            *r, [this](TfrxPreviewForm&) { return r->Preparing() && r->PreviewPages()->GetCount() > 0; });
        ASSERT_TRUE(close.sent);
        EXPECT_FALSE(close.rescued) << "the close did not end the run";
        EXPECT_TRUE(r->Terminated());
        EXPECT_EQ(r->PreviewForm(), nullptr);
        // The engine lets the window system in between pages: a second is plenty; five allow
        // for a busy machine.
        EXPECT_LT(close.took, std::chrono::seconds(5));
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
