// The title bar's close button of a modal preview ends the engine's run as Escape does, also when
// the report has no script: a band printed two billion times, and a band of twenty thousand text
// objects. The run stops, the preview closes and ShowReport returns (also under a real X server
// with a window manager).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <functional>

#include "engine_fixture.h"
#include "report/core/preview/preview_form.h"
#include "report/core/util/messages.h"
#include "support/xvfb_rerun.h"

using namespace report;
using namespace enginetest;
using plat::Variant;

namespace {

using Clock = std::chrono::steady_clock;

class RunClose : public ::testing::Test, public TOneMemoList {
protected:
    RunClose() : TOneMemoList({"N"}, {{Variant(1)}, {Variant(2)}, {Variant(3)}}, "[DS.\"N\"]")
    {
        frxRegisterPreviewForm();
        frxSetMessageBoxHook([](const std::string&, const std::string&, int) { return IDOK; });
        r->PreviewOptions()->SetModal(true);
        r->PreviewOptions()->SetMaximized(false);
    }
    ~RunClose() override { frxSetMessageBoxHook(nullptr); }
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
        Clock::time_point sentAt, endedAt;
        bool sent = false, ended = false, rescued = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (sent && !ended && !r->Preparing()) {
                ended = true;
                endedAt = Clock::now();
            }
            auto* form = dynamic_cast<TfrxPreviewForm*>(r->PreviewForm());
            if (sent || !form || !form->windowHandle() || !r->Preparing() || r->PreviewPages()->GetCount() == 0)
                return;
            sent = true;
            sentAt = Clock::now();
            // As the window manager asks: the platform window's close, a spontaneous close event.
            form->windowHandle()->close();
        });
        // A run the close did not stop is ended here, so that the test fails instead of hanging.
        QTimer rescue;
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, [&] {
            rescued = true;
            r->SetTerminated(true);
        });
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (sent && !rescue.isActive() && !rescued)
                rescue.start(20000);
        });
        poll.start();
        r->ShowReport(true); // returns when the modal preview has closed
        poll.stop();
        rescue.stop();
        if (sent && !ended) {
            ended = true;
            endedAt = Clock::now();
        }
        ASSERT_TRUE(sent);
        EXPECT_FALSE(rescued) << "the close did not end the run";
        EXPECT_TRUE(r->Terminated());
        EXPECT_EQ(r->PreviewForm(), nullptr);
        // The engine lets the window system in between pages: a second is plenty; five allow
        // for a busy machine.
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(endedAt - sentAt);
        EXPECT_LT(took, std::chrono::seconds(5));
        RecordProperty(run.name, static_cast<int>(took.count()));
        std::printf("%s: the run ended %lld ms after the close\n", run.name, static_cast<long long>(took.count()));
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
