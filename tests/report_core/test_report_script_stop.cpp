// A report whose script never ends (in its main block, or in an object's OnBeforePrint) can be
// stopped from its preview window while the script runs: the window stays painted, and Escape, a
// click on Cancel or closing the window ends the run at once, whether the window is modal or not
// (also under a real X server). A stopped run calls no more script code and closes its window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <chrono>
#include <functional>
#include <set>

#include "preview_run_fixture.h"
#include "report/core/preview/preview.h"
#include "platform/gui/file_dialog.h"
#include "script/fs_script.h"
#include "support/random_input.h"
#include "support/screens.h"
#include "support/xvfb_rerun.h"

using namespace report;
using namespace enginetest;
using plat::Variant;

namespace {

using Clock = std::chrono::steady_clock;

enum class Way { Escape, CancelClick, CloseWindow };

struct StopCase {
    const char* name;
    bool inEvent; // the loop is in Memo1's OnBeforePrint, else in the main block
    Way way;
};

const StopCase kCases[] = {
    {"main block, Escape", false, Way::Escape},
    {"main block, Cancel", false, Way::CancelClick},
    {"main block, closing", false, Way::CloseWindow},
    {"OnBeforePrint, Escape", true, Way::Escape},
    {"OnBeforePrint, Cancel", true, Way::CancelClick},
    {"OnBeforePrint, closing", true, Way::CloseWindow},
};

// Number of distinct colours in the image: a window left black (or never painted) has one.
int Colours(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

std::vector<std::vector<Variant>> Rows(int count)
{
    std::vector<std::vector<Variant>> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({Variant(i)});
    return rows;
}

class ScriptStop : public TPreviewRunTest {
protected:
    ScriptStop() : TPreviewRunTest({"N"}, Rows(20), "[DS.\"N\"]", false) {}

    // A script that never ends: in Memo1's OnBeforePrint, or in the main block.
    void SetEndlessScript(bool inEvent)
    {
        if (inEvent) {
            SetScript("PascalScript", "procedure Memo1OnBeforePrint(Sender: TfrxComponent);\nbegin\n"
                                      "  while True do ;\nend;\n\nbegin\nend.");
            memo->SetOnBeforePrint("Memo1OnBeforePrint");
        } else {
            SetScript("PascalScript", "begin\n  while True do ;\nend.");
            memo->SetOnBeforePrint("");
        }
    }

    // Shows the report and, once its script runs, calls act (from the event loop the script lets
    // in) until it returns true; then waits for the run to end. False when the script never ran.
    bool RunAndAct(const std::function<bool(TfrxPreviewForm&)>& act)
    {
        r->ShowReport(true);
        QPointer<TfrxPreviewForm> form = dynamic_cast<TfrxPreviewForm*>(r->PreviewForm());
        if (!form)
            return false;
        form->activateWindow();
        bool done = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (done || !form || r->Script().Run.Depth == 0)
                return;
            if (!QApplication::focusWidget()) {
                form->activateWindow();
                return;
            }
            done = act(*form);
        });
        poll.start();
        const bool ended = QTest::qWaitFor([&] { return done && !r->Preparing(); }, 60000);
        poll.stop();
        return ended;
    }
};

} // namespace

TEST_F(ScriptStop, AnEndlessScriptIsStoppedFromItsPreviewWindow)
{
    for (const StopCase& c : kCases) {
        SCOPED_TRACE(c.name);
        SetEndlessScript(c.inEvent);
        Clock::time_point sentAt;
        QPointer<TfrxPreviewForm> window;
        ASSERT_TRUE(RunAndAct([&](TfrxPreviewForm& form) {
            window = &form;
            sentAt = Clock::now();
            switch (c.way) {
            case Way::Escape: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); break;
            case Way::CancelClick: QTest::mouseClick(form.CancelB, Qt::LeftButton, {}, form.CancelB->rect().center()); break;
            case Way::CloseWindow: {
                QCloseEvent close; // what the window system sends for the title bar's close button
                QApplication::sendEvent(&form, &close);
                break;
            }
            }
            return true;
        }));
        // The script lets the window system in every 50 ms: a second is plenty even on a busy machine.
        EXPECT_LT(Clock::now() - sentAt, std::chrono::seconds(5));
        EXPECT_TRUE(r->Terminated());
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull() || !window->isVisible(); }, 5000));
        QApplication::processEvents();
    }
}

TEST_F(ScriptStop, WhileTheScriptRunsThePreviewIsPainted)
{
    SetEndlessScript(false);
    ASSERT_TRUE(RunAndAct([&](TfrxPreviewForm& form) {
        // Still running, still shown, and painted: not a black window.
        EXPECT_TRUE(r->Preparing());
        EXPECT_TRUE(form.isVisible());
        const QImage shot = form.grab().toImage();
        testsupport::SaveShot(shot, "preview_while_script_runs.png");
        EXPECT_GT(Colours(shot), 3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        return true;
    }));
    EXPECT_TRUE(r->Terminated());
}

TEST_F(ScriptStop, AStoppedRunCallsNoMoreScriptCode)
{
    // Every row's event loops: one Cancel ends the whole run, not just the first event.
    SetScript("PascalScript", "var Calls: Integer;\nprocedure Memo1OnBeforePrint(Sender: TfrxComponent);\nbegin\n"
                              "  Calls := Calls + 1;\n  while True do ;\nend;\n\nbegin\n  Calls := 0;\nend.");
    memo->SetOnBeforePrint("Memo1OnBeforePrint");
    ASSERT_TRUE(RunAndAct([&](TfrxPreviewForm& form) {
        QTest::mouseClick(form.CancelB, Qt::LeftButton, {}, form.CancelB->rect().center());
        return true;
    }));
    EXPECT_TRUE(r->Terminated());
    EXPECT_EQ(r->Script().GetVariableValue("Calls").AsInteger(), 1);
}

// The title bar's close button of a modal preview: the window system's close request reaches the
// window while the script holds the event loop (the modal wait cannot answer it), and still ends
// the run; the preview closes and ShowReport returns.
TEST_F(ScriptStop, TheTitleBarsCloseButtonStopsTheScriptOfAModalPreview)
{
    r->PreviewOptions()->SetModal(true);
    for (bool inEvent : {false, true}) {
        SCOPED_TRACE(inEvent ? "OnBeforePrint" : "main block");
        SetEndlessScript(inEvent);
        const TitleBarClose close =
            ShowAndCloseByTheTitleBar(*r, [this](TfrxPreviewForm&) { return r->Script().Run.Depth > 0; });
        ASSERT_TRUE(close.sent);
        EXPECT_FALSE(close.rescued) << "the close did not stop the script";
        EXPECT_TRUE(r->Terminated());
        EXPECT_EQ(r->PreviewForm(), nullptr);
        // Closed: the script lets the window system in every 50 ms, so a second is plenty; five
        // allow for a busy machine.
        EXPECT_LT(close.took, std::chrono::seconds(5));
        RecordProperty(inEvent ? "event_ms" : "main_ms", static_cast<int>(close.took.count()));
        QApplication::processEvents();
    }
}

TEST(ScriptStopUnderX, TheTitleBarsCloseButtonUnderXvfb)
{
    const testsupport::XvfbRerun run =
        testsupport::RerunUnderXvfb("ScriptStop.TheTitleBarsCloseButtonStopsTheScriptOfAModalPreview:"
                                    "ScriptStop.AnEndlessScriptIsStoppedFromItsPreviewWindow", 2);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}

// Anything a user may hit while a modal preview's script loops: the run ends by whatever stops it
// (Escape, Cancel, the title bar's close button), the preview closes, and the program goes on;
// then the next run, until the steps are sent.
TEST_F(ScriptStop, RandomInputOverAModalPreviewWhoseScriptLoops)
{
    r->PreviewOptions()->SetModal(true);
    plat::SetFileDialogHook([](const plat::TFileDialogRequest&) { return plat::TFileChoice{false, {}, {}}; });
    testsupport::RandomInput input(testsupport::RandomSeed(6001), testsupport::RandomSteps(100),
                                   [this]() -> QWidget* { return r->Script().Run.Depth > 0 ? r->PreviewForm() : nullptr; });
    input.Start();
    int run = 0;
    for (; !input.Done(); ++run) {
        SCOPED_TRACE("run " + std::to_string(run) + " from step " + std::to_string(input.Steps()));
        SetEndlessScript(run % 2 == 1);
        // The last steps may leave the run going: then Cancel ends it.
        QTimer cancel;
        QObject::connect(&cancel, &QTimer::timeout, [&] {
            if (input.Done() && r->PreviewForm())
                r->SetTerminated(true);
        });
        cancel.start(50);
        r->ShowReport(true);
        cancel.stop();
        EXPECT_EQ(r->PreviewForm(), nullptr);
        EXPECT_TRUE(r->Terminated());
        QApplication::processEvents();
    }
    EXPECT_EQ(input.Failure(), "");
    RecordProperty("steps", input.Steps());
    RecordProperty("runs", run);
    plat::SetFileDialogHook(nullptr);
}
