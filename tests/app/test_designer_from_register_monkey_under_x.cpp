// A seeded random run of an author's actions over the report designer as the register opens it
// ("Edycja wydruku" of the summaries window, over a copy of the receipt's document template),
// under Xvfb with openbox: the keys, clicks, right clicks and drags of the designer's random run
// (its modal windows given a few keys, then closed), and now and then a run of the report started
// (Ctrl+P, F9 in the Code tab, the Code tab's Run button) and stopped at a random moment once its
// preview is up (Escape or the window manager's close of the preview, Ctrl+F2 in the designer);
// the run may have ended by then. A debug run paused at a line (a breakpoint the random keys
// set) goes on with F9 or is stopped with Ctrl+F2. After every stop the next Preview (Ctrl+P)
// shows the preview, unless the run just stopped found the script not compiling (the random
// typing broke it; the author then types a script that does). The designer is closed after a
// minute, or by the run itself, and opened again from the register. A second run goes over a
// template the report library saved from a report without pages, which the designer opens with no
// page; now and then the author makes one with New Page, which the run's Ctrl+Z may take back.
// VUSKAN_MONKEY_SEED and VUSKAN_MONKEY_SECONDS (or VUSKAN_MONKEY_ACTIONS) make each run as long as
// wanted; the default is short.
#include <QApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QPointer>
#include <QRandomGenerator>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <string>

#include "designer_register_support.h"
#include "report/core/preview/preview_form.h"
#include "report/designer/code/code_tab.h"
#include "report/designer/code/syntax_memo.h"
#include "report/designer/window/dock_site.h"
#include "report_designer/designer_monkey.h"
#include "support/focus_keys.h"
#include "support/report_preparation.h"
#include "support/x_close.h"
#include "support/xvfb_rerun.h"

using namespace dicttest;
using namespace designermonkey;

namespace {

enum class TRunBy { Preview, F9, RunButton };
enum class TStopBy { Escape, Close, StopKey };
const char* Name(TRunBy r) { return r == TRunBy::Preview ? "Ctrl+P" : r == TRunBy::F9 ? "F9" : "Run button"; }
const char* Name(TStopBy s) { return s == TStopBy::Escape ? "Escape" : s == TStopBy::Close ? "close" : "Ctrl+F2"; }

bool HasAReportPage(report::TfrxReport& report)
{
    for (int i = 0; i < report.GetPageCount(); ++i)
        if (qobject_cast<report::TfrxReportPage*>(report.GetPage(i)))
            return true;
    return false;
}

struct TRunCounts {
    int actions = 0, runs = 0, stoppedRunning = 0, checked = 0, notCompiled = 0, openings = 0, debugPauses = 0, otherStops = 0,
        withoutPage = 0, pagesMade = 0;
};

class RegisterDesignerMonkeyX : public DesignerFromRegisterX {
protected:
    // A run of the report started the way given and stopped the way given `delayMs` after its
    // preview came up; returns once the run has returned. A preview that a stop left up (a stop
    // that does not apply) is closed with Escape.
    void RunAndStop(report::TfrxDesignerForm& w, TRunBy by, TStopBy stop, int delayMs, TRunCounts& counts)
    {
        report::TfrxReport& report = *w.Report();
        QPointer<report::TfrxDesignerForm> designer(&w);
        QElapsedTimer clock;
        bool sent = false, rescued = false;
        QTimer stopper;
        QObject::connect(&stopper, &QTimer::timeout, [&] {
            if (designer && GoOnOrStopAPause(*designer, counts))
                return;
            auto* form = dynamic_cast<report::TfrxPreviewForm*>(report.PreviewForm());
            if (!form || !form->isVisible()) {
                clock.invalidate();
                return;
            }
            if (!clock.isValid())
                clock.start();
            if (!sent && clock.elapsed() >= delayMs) {
                sent = true;
                counts.stoppedRunning += report.Preparing();
                Stop(designer, *form, stop);
                clock.restart();
            } else if (sent && !rescued && clock.elapsed() > 2000 && testsupport::PreparationOver(report)) {
                rescued = true;
                QTest::keyClick(form, Qt::Key_Escape);
            }
        });
        stopper.start(5);
        Start(w, by);
        stopper.stop();
        ++counts.runs;
    }

    // A debug run paused at a line (a breakpoint the random keys set, or a step) for 100 ms goes
    // on (F9) or is stopped (Ctrl+F2), at random; true when a key was given.
    bool GoOnOrStopAPause(report::TfrxDesignerForm& w, TRunCounts& counts)
    {
        if (!w.CodeTab()->Paused()) {
            paused_.invalidate();
            return false;
        }
        if (!paused_.isValid())
            paused_.start();
        if (paused_.elapsed() < 100)
            return false;
        paused_.invalidate();
        ++counts.debugPauses;
        ToDesigner(w);
        if (pauseRandom_.bounded(2) == 0)
            testsupport::KeyToFocus(w, Qt::Key_F9);
        else
            testsupport::KeyToFocus(w, Qt::Key_F2, Qt::ControlModifier);
        return true;
    }

    // Ctrl+P in the designer: whether a preview came up (then closed with Escape).
    bool PreviewOpens(report::TfrxDesignerForm& w)
    {
        report::TfrxReport& report = *w.Report();
        bool shown = false;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            report::TfrxCustomPreviewForm* form = report.PreviewForm();
            if (shown || !form || !form->isVisible() || !testsupport::PreparationOver(report))
                return;
            shown = true;
            QTest::keyClick(form, Qt::Key_Escape);
        });
        watcher.start(10);
        ToDesigner(w);
        testsupport::KeyToFocus(w, Qt::Key_P, Qt::ControlModifier); // returns once the preview closed
        watcher.stop();
        return shown;
    }

    // `newPageEvery` > 0: at every action of that number while the report has no page but its
    // data page, the author clicks New Page on the Standard bar instead.
    void RandomRun(app::TfZestawienia& summaries, quint32 seed, int actions, int seconds, int newPageEvery = 0);

    // The designer in front, with nothing over it.
    static void ToDesigner(report::TfrxDesignerForm& w)
    {
        for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
            popup->close();
        QApplication::setActiveWindow(&w);
    }

    // In the Code tab: Ctrl+A, then "begin end." typed over the script.
    static void MendScript(report::TfrxDesignerForm& w)
    {
        ToDesigner(w);
        QTabBar* tabs = w.PageTabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QWidget* editor = w.CodeEditor();
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, "begin end.");
        BackToPage(w);
    }

private:
    QElapsedTimer paused_;
    QRandomGenerator pauseRandom_{20261216};

    // The first page of the report in front again, as after a look at the code.
    static void BackToPage(report::TfrxDesignerForm& w)
    {
        QTabBar* tabs = w.PageTabs();
        if (tabs->count() > 1)
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    }

    static void Start(report::TfrxDesignerForm& w, TRunBy by)
    {
        ToDesigner(w);
        if (by == TRunBy::Preview) {
            testsupport::KeyToFocus(w, Qt::Key_P, Qt::ControlModifier);
            return;
        }
        QTabBar* tabs = w.PageTabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        auto* run = w.CodeTab()->findChild<QToolButton*>("RunScriptB");
        ASSERT_NE(run, nullptr);
        w.CodeEditor()->setFocus();
        if (by == TRunBy::F9 || !run->isVisible())
            testsupport::KeyToFocus(w, Qt::Key_F9);
        else
            QTest::mouseClick(run, Qt::LeftButton);
        if (QPointer<report::TfrxDesignerForm>(&w) && w.isVisible())
            BackToPage(w);
    }

    static void Stop(QPointer<report::TfrxDesignerForm> designer, report::TfrxPreviewForm& form, TStopBy stop)
    {
        if (stop == TStopBy::Escape) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && form.isAncestorOf(focus) ? focus : &form, Qt::Key_Escape);
        } else if (stop == TStopBy::Close) {
            EXPECT_TRUE(testsupport::XCloseByWindowManager(form)) << "no window manager's close";
        } else if (designer) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && designer->isAncestorOf(focus) ? focus : designer.data(), Qt::Key_F2,
                            Qt::ControlModifier);
        }
    }
};

} // namespace

// The run of the seed: actions for the seconds given, or for the number of actions given; the
// designer, whenever the run closed it, opened again from the register.
void RegisterDesignerMonkeyX::RandomRun(app::TfZestawienia& summaries, quint32 seed, int actions, int seconds,
                                        int newPageEvery)
{
    SCOPED_TRACE("seed " + std::to_string(seed));
    QRandomGenerator random(seed);
    const bool log = MonkeyEnv("VUSKAN_MONKEY_LOG", 0) != 0;
    TRunCounts counts;
    QElapsedTimer clock;
    clock.start();
    auto goesOn = [&] { return seconds > 0 ? clock.elapsed() < seconds * 1000LL : counts.actions < actions; };
    // The register's modal designer is up for the whole run, opening after opening.
    if (guard_)
        guard_->setLimit(std::max(limit_, (seconds + 300) * 1000));
    int modals = 0;
    while (goesOn() && !HasFatalFailure()) {
        ++counts.openings;
        Design(summaries, [&](report::TfrxDesignerForm& w) {
            QWidget* window = &w;
            MonkeyWindowKeeper keeper(window, seed + static_cast<quint32>(counts.openings));
            const auto tally = qScopeGuard([&] { modals += keeper.Modals; });
            // A debug run the run's keys paused at a breakpoint (F5, F9) goes on or is stopped; the
            // preview of a run the run's keys started in the designer (F9) is closed by Escape or
            // the window manager's close, at a random moment, as the preview of a modal run is by
            // the keeper.
            QRandomGenerator ownRandom(seed + 7);
            QElapsedTimer previewUp;
            int previewAfter = 0;
            keeper.OnTick = [&] {
                if (GoOnOrStopAPause(w, counts))
                    return;
                auto* form = dynamic_cast<report::TfrxPreviewForm*>(w.Report()->PreviewForm());
                if (!form || !form->isVisible() || QApplication::activeModalWidget() == form) {
                    previewUp.invalidate();
                    return;
                }
                if (!previewUp.isValid()) {
                    previewUp.start();
                    previewAfter = ownRandom.bounded(400);
                    return;
                }
                if (previewUp.elapsed() < previewAfter)
                    return;
                previewUp.invalidate();
                ++counts.otherStops;
                if (ownRandom.bounded(2) == 0)
                    QTest::keyClick(form, Qt::Key_Escape);
                else if (!testsupport::XCloseByWindowManager(*form))
                    form->close();
            };
            // The author closes the designer now and then (a minute at most) and opens it again.
            QElapsedTimer opened;
            opened.start();
            while (goesOn() && w.isVisible() && opened.elapsed() < 60000 && !HasFatalFailure()) {
                ++counts.actions;
                ToDesigner(w);
                if (newPageEvery > 0 && counts.actions % newPageEvery == 0 && !HasAReportPage(*w.Report())) {
                    auto* standard = w.findChild<QToolBar*>("StandardTB");
                    QWidget* button = standard ? standard->widgetForAction(w.Action("NewPageCmd")) : nullptr;
                    if (button && button->isVisible()) {
                        if (log)
                            std::fprintf(stderr, "monkey action %d: New Page\n", counts.actions);
                        ++counts.pagesMade;
                        QTest::mouseClick(button, Qt::LeftButton);
                        QApplication::processEvents();
                        continue;
                    }
                }
                if (random.bounded(100) >= 6) {
                    if (log)
                        std::fprintf(stderr, "monkey action %d\n", counts.actions);
                    MonkeyAct(w, random, log);
                    continue;
                }
                const auto by = static_cast<TRunBy>(random.bounded(3));
                const auto stop = static_cast<TStopBy>(random.bounded(3));
                // Half the stops come at once, while a run of this short report still goes on.
                const int delay = random.bounded(2) == 0 ? random.bounded(30) : random.bounded(400);
                if (log)
                    std::fprintf(stderr, "monkey action %d: run by %s, stopped by %s %d ms after the preview came up\n",
                                 counts.actions, Name(by), Name(stop), delay);
                keeper.Held = true;
                RunAndStop(w, by, stop, delay, counts);
                if (!w.isVisible())
                    break;
                // The run just stopped found the script not compiling (the run's typing broke
                // it): the author types a script that does, and runs again.
                if (w.Report()->Errors().Count() > 0) {
                    ++counts.notCompiled;
                    if (log)
                        std::fprintf(stderr, "  the run's errors: %s\n", w.Report()->Errors().Text().c_str());
                    MendScript(w);
                    keeper.Held = false;
                    continue;
                }
                ++counts.checked;
                counts.withoutPage += !HasAReportPage(*w.Report());
                EXPECT_TRUE(PreviewOpens(w)) << "action " << counts.actions << ": after the run by " << Name(by)
                                             << " stopped by " << Name(stop) << " " << delay
                                             << " ms after its preview came up, Ctrl+P shows no preview";
                keeper.Held = false;
            }
        });
    }
    std::printf("register designer monkey seed %u: %d actions, %d runs (%d stopped while running), %d previews "
                "after a stop (%d of a report without a page), %d runs whose script did not compile, %d pages made "
                "with New Page, %d debug pauses, %d previews of the run's own F9 closed, %d modal windows, %d openings\n",
                seed, counts.actions, counts.runs, counts.stoppedRunning, counts.checked, counts.withoutPage,
                counts.notCompiled, counts.pagesMade, counts.debugPauses, counts.otherStops, modals, counts.openings);
    EXPECT_GT(counts.checked, 0) << "no run stopped";
}

TEST_F(RegisterDesignerMonkeyX, ASeededRandomRunWithRunsStoppedAtRandom)
{
    app::TfZestawienia* summaries = OpenDocumentTemplateCopy(printed_.file("Dok.zu3"));
    ASSERT_NE(summaries, nullptr);
    summaries->kZamknij->setChecked(false); // the window stays for "Edycja wydruku"
    RandomRun(*summaries, static_cast<quint32>(MonkeyEnv("VUSKAN_MONKEY_SEED", 20261216)),
              MonkeyEnv("VUSKAN_MONKEY_ACTIONS", 150), MonkeyEnv("VUSKAN_MONKEY_SECONDS", 0));
}

// The same over a document template that the report library saved from a report without pages:
// the designer opens with no page, on the Code tab; every 97th action finding no page makes one
// with New Page.
TEST_F(RegisterDesignerMonkeyX, ASeededRandomRunOverATemplateWithoutAPage)
{
    app::TfZestawienia* summaries = OpenTemplateWithoutAPage(printed_.file("Dok.zu3"));
    ASSERT_NE(summaries, nullptr);
    RandomRun(*summaries, static_cast<quint32>(MonkeyEnv("VUSKAN_MONKEY_SEED", 20261217)),
              MonkeyEnv("VUSKAN_MONKEY_ACTIONS", 300), MonkeyEnv("VUSKAN_MONKEY_SECONDS", 0), 97);
}

TEST(RegisterDesignerMonkeyWindowManager, UnderXvfbWithOpenbox)
{
    const int seconds = MonkeyEnv("VUSKAN_MONKEY_SECONDS", 0);
    const testsupport::XvfbRerun run =
        testsupport::RerunUnderXvfb("RegisterDesignerMonkeyX.*", 2, std::max(240000, 2 * (seconds + 240) * 1000));
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
    // Each run's own count of what it did; the whole output with VUSKAN_MONKEY_LOG.
    if (MonkeyEnv("VUSKAN_MONKEY_LOG", 0) != 0) {
        std::printf("%s\n", run.why.c_str());
        return;
    }
    for (size_t at = run.why.find("register designer monkey seed"); at != std::string::npos;
         at = run.why.find("register designer monkey seed", at + 1))
        std::printf("%s\n", run.why.substr(at, run.why.find('\n', at) - at).c_str());
}
