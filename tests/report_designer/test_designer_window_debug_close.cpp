// Closing windows in the middle of a debug run of the designer: the designer opened as the
// register opens it (DesignReport, modal) and modeless, a breakpoint reached with F9, and the
// designer or the preview of the run closed by the window manager (its close button, Alt+F4; as
// the platform delivers that close offscreen, asked of openbox under Xvfb), or Escape, while the
// run is paused, once its preview is up with the pages made, and while it is going on after a
// pause; the run stopped by Ctrl+F2 while it pauses; and a run of Preview (Ctrl+P) stopped by
// Escape or the close of its preview while the engine makes pages. A close ends the run and the
// window goes (the designer only once the run has returned); Escape leaves the designer as it
// is. Nothing is left waiting over freed windows: the designer, the preview and the run are gone
// at the end and the process goes on with the next case. A stop ends that run only: the designer
// opened again runs the report at Preview (Ctrl+P), F9 and the Code tab's Run button, each time
// showing its preview with the pages made.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QScopeGuard>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "report/core/model/bands/band.h"
#include "report/core/preview/preview_form.h"
#include "report/designer/code/code_tab.h"
#include "report/designer/code/syntax_memo.h"
#include "report/designer/window/dock_site.h"
#include "report_designer/designer_window_fixture.h"
#include "script/fs_script.h"
#include "support/report_preparation.h"
#include "support/screens.h"
#include "support/x_close.h"
#include "support/xvfb_rerun.h"

namespace report {

namespace {

const char* const kCloseScript = "var\r\n  n: Integer;\r\nbegin\r\n  n := 1;\r\n  n := n + 1;\r\nend.";
constexpr int kBreakLine = 5;

// Where the run is when the window is closed.
enum class TStop {
    Paused,    // at the breakpoint, the designer in front
    PreviewUp, // run on past the breakpoint; the pages are made and their preview is up
    Continued, // run on past the breakpoint; the engine is still making pages
    Running,   // a run of Preview, not debugged: the engine is making pages
};
enum class TTarget { Designer, Preview };
// The window manager's close (its close button, Alt+F4), Escape, or the designer's Stop (Ctrl+F2).
enum class TCloseBy { WindowManager, Escape, Stop };

const char* Name(TStop s)
{
    switch (s) {
    case TStop::Paused: return "paused";
    case TStop::PreviewUp: return "preview up";
    case TStop::Continued: return "continued";
    case TStop::Running: return "running";
    }
    return "";
}
const char* Name(TTarget t) { return t == TTarget::Designer ? "designer" : "preview"; }
const char* Name(TCloseBy b)
{
    return b == TCloseBy::WindowManager ? "close button or Alt+F4" : b == TCloseBy::Escape ? "Escape" : "Ctrl+F2";
}

struct TCloseCase {
    TStop stop;
    TTarget target;
    TCloseBy by;
    // Only the window manager's close closes the designer.
    bool ClosesDesigner() const { return target == TTarget::Designer && by == TCloseBy::WindowManager; }
    // Escape on the designer stops nothing.
    bool Stops() const { return target == TTarget::Preview || by != TCloseBy::Escape; }
};

// What became of the run and its windows.
struct TCloseOutcome {
    bool reachedStop = false;   // the run got to the stop and the close was sent
    bool runEndedByClose = false; // the run was over before the test ended it
    bool designerClosedByClose = false; // the designer went without the test closing it
    bool designerStayedPaused = false;  // (Escape while paused) still paused a moment later
    bool rescued = false;       // the run had to be stopped by the test after 20 s
    bool designerGone = false;  // at the end: no designer window
    bool previewGone = false;   // at the end: no preview window
    bool hookGone = false;      // at the end: the script's line hook removed
};

// The designer's ways of running the report, tried after a stop.
enum class TRunBy { Preview, F9, RunButton };
const char* Name(TRunBy r) { return r == TRunBy::Preview ? "Ctrl+P" : r == TRunBy::F9 ? "F9" : "the Run button"; }

// The designer over a one-page report with the script above, opened by DesignReport with the
// real preview, driven by timers from inside its loops.
class TDebugCloseRun {
public:
    explicit TDebugCloseRun(bool modal) : modal_(modal), previewClass_(frxPreviewFormClass())
    {
        frxPreviewFormClass() = [] { return new TfrxPreviewForm; };
        TfrxDesignerForm::PreviewRunner() = [](TfrxReport& report) { report.ShowReport(); };
        TfrxReport& r = f.Report();
        r.LoadFromFile(f.WriteTemplate("debug.zu3"));
        r.SetScriptLanguage("PascalScript");
        r.ScriptText()->Lines().SetText(kCloseScript);
        r.PreviewOptions()->SetMaximized(false);
        // Ten rows make one page at once; a million keep the engine busy until it is stopped.
        f.Answers = {IDNO, IDNO, IDNO};
    }
    ~TDebugCloseRun() { frxPreviewFormClass() = previewClass_; }

    TCloseOutcome Run(const TCloseCase& c)
    {
        auto* band = qobject_cast<TfrxBand*>(designertest::FindNamed(&f.Report(), "MasterData1"));
        if (auto* master = qobject_cast<TfrxMasterData*>(band))
            master->SetRowCount(c.stop == TStop::Continued || c.stop == TStop::Running ? 1000000 : 10);
        TCloseOutcome out;
        QElapsedTimer clock;
        bool started = false, sent = false, continued = false, cleaning = false, busy = false;
        int settle = 0;
        bool escapeSeen = false; // the designer looked at once Escape has had its time
        QTimer starter;
        QObject::connect(&starter, &QTimer::timeout, [&] {
            TfrxDesignerForm* w = Designer();
            if (!w || !w->isVisible() || started)
                return;
            started = true;
            starter.stop();
            QApplication::setActiveWindow(w);
            QTabBar* tabs = w->PageTabs();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
            w->CodeEditor()->SetCaretPos(1, kBreakLine);
            w->CodeEditor()->setFocus();
            clock.start();
            if (c.stop == TStop::Running) {
                Key(Qt::Key_P, Qt::ControlModifier); // returns when the run is over
                return;
            }
            Key(Qt::Key_F5);
            Key(Qt::Key_F9); // returns when the run is over
        });
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (busy)
                return;
            busy = true;
            const auto done = qScopeGuard([&] { busy = false; });
            TfrxDesignerForm* w = Designer();
            if (!started)
                return;
            if (!sent && clock.elapsed() > 20000) {
                // The run never got to the stop: ended here, and the case fails.
                out.rescued = true;
                Rescue();
                return;
            }
            if (!sent) {
                if (!w)
                    return;
                TfrxCodeTab& tab = *w->CodeTab();
                if (tab.Paused() && QApplication::activeWindow() != w && ++settle < 100)
                    return;
                if (tab.Paused() && c.stop != TStop::Paused && !continued) {
                    continued = true;
                    Key(Qt::Key_F9);
                    return;
                }
                const bool atStop = c.stop == TStop::Paused      ? tab.Paused()
                                    : c.stop == TStop::PreviewUp ? !tab.Paused() && !f.Report().Preparing() && Preview()
                                                                 : !tab.Paused() && f.Report().Preparing() && Preview();
                if (!atStop)
                    return;
                sent = true;
                out.reachedStop = true;
                testsupport::SaveShot(w->grab().toImage(), QString("%1_%2_%3_before.png")
                                                                         .arg(Name(c.stop), Name(c.target), Name(c.by))
                                                                         .replace(' ', '_'));
                Close(c);
                clock.restart();
                return;
            }
            if (cleaning)
                return;
            const bool runOver = !w || (!w->CodeTab()->Running() && !f.Report().Preparing());
            // Escape on the paused designer: looked at once it has had 300 ms to act, at the first
            // turn after them however late a busy machine makes it.
            if (c.by == TCloseBy::Escape && c.target == TTarget::Designer && c.stop == TStop::Paused && !escapeSeen) {
                if (clock.elapsed() < 300)
                    return;
                out.designerStayedPaused = w && w->CodeTab()->Paused();
                escapeSeen = true;
            }
            if (!runOver && clock.elapsed() < (c.by == TCloseBy::Escape && c.target == TTarget::Designer ? 300 : 20000))
                return;
            // The designer closes once the run has returned: that close is waited for.
            if (runOver && c.ClosesDesigner() && w && w->isVisible() && clock.elapsed() < 20000)
                return;
            if (!runOver && c.Stops()) {
                out.rescued = true;
            } else if (runOver) {
                out.runEndedByClose = true;
                out.designerClosedByClose = !w || !w->isVisible();
            }
            // The test ends what is left: the run, then the designer.
            cleaning = true;
            if (w)
                w->CodeTab()->TerminateThen([this] {
                    if (TfrxDesignerForm* window = Designer())
                        QMetaObject::invokeMethod(window, [window = QPointer<TfrxDesignerForm>(window)] {
                            if (window)
                                window->Close();
                        }, Qt::QueuedConnection);
                });
        });
        starter.start(10);
        poll.start(10);
        f.Report().DesignReport(modal_, false);
        const bool finished = QTest::qWaitFor([&] { return !Designer(); }, 60000);
        poll.stop();
        starter.stop();
        EXPECT_TRUE(finished) << "the designer is still open";
        if (!finished)
            Rescue();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        out.designerGone = !Designer();
        out.previewGone = !f.Report().PreviewForm();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<TfrxPreviewForm*>(top) || qobject_cast<TfrxDesignerForm*>(top))
                out.previewGone = out.previewGone && !top->isVisible();
        out.hookGone = !f.Report().Script().OnRunLine;
        return out;
    }

    // The designer opened again on a report of ten rows: each way of running it given shows the
    // preview with its pages made, which Escape then closes. Returns those that did.
    std::vector<TRunBy> RunsShowingThePreview(const std::vector<TRunBy>& ways)
    {
        if (auto* master = qobject_cast<TfrxMasterData*>(designertest::FindNamed(&f.Report(), "MasterData1")))
            master->SetRowCount(10);
        std::vector<TRunBy> shown;
        TRunBy current = ways.front();
        bool started = false, busy = false, closing = false;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            TfrxDesignerForm* w = Designer();
            if (started || !w || !w->isVisible())
                return;
            started = true;
            for (TRunBy way : ways) {
                current = way;
                closing = false;
                QApplication::setActiveWindow(w);
                if (way == TRunBy::Preview) {
                    Key(Qt::Key_P, Qt::ControlModifier); // returns once the preview has closed
                    continue;
                }
                QTabBar* tabs = w->PageTabs();
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
                auto* run = w->CodeTab()->findChild<QToolButton*>("RunScriptB");
                ASSERT_NE(run, nullptr);
                // The Code tab of a designer at 800 pixels keeps the button behind the tool bar's
                // extension button: the tool windows on the right are put aside by their
                // splitter's grip.
                for (TfrxDockSite* site : w->findChildren<TfrxDockSite*>())
                    if (!run->isVisible() && site->Align() == TfrxDockSite::alRight && site->isVisible()) {
                        TDockSplitter* splitter = site->Splitter();
                        QTest::mouseClick(splitter, Qt::LeftButton, {}, splitter->rect().center());
                    }
                ASSERT_TRUE(QTest::qWaitFor([&] { return run->isVisible(); }, 10000)) << "no Run button";
                w->CodeEditor()->setFocus();
                if (way == TRunBy::F9)
                    Key(Qt::Key_F9);
                else
                    QTest::mouseClick(run, Qt::LeftButton);
            }
            QMetaObject::invokeMethod(w, [w = QPointer<TfrxDesignerForm>(w)] {
                if (w)
                    w->Close();
            }, Qt::QueuedConnection);
        });
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            TfrxCustomPreviewForm* form = Preview();
            if (busy || closing || !form || !testsupport::PreparationOver(f.Report()) ||
                f.Report().PreviewPages()->GetCount() == 0)
                return;
            busy = true;
            closing = true;
            shown.push_back(current);
            QApplication::setActiveWindow(form);
            QTest::keyClick(form, Qt::Key_Escape);
            busy = false;
        });
        driver.start(10);
        watcher.start(10);
        f.Report().DesignReport(modal_, false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Designer(); }, 60000)) << "the designer is still open";
        driver.stop();
        watcher.stop();
        if (Designer())
            Rescue();
        return shown;
    }

    designertest::TDesignerWindowFixture f;

private:
    TfrxDesignerForm* Designer() { return qobject_cast<TfrxDesignerForm*>(f.Report().Designer()); }
    TfrxCustomPreviewForm* Preview()
    {
        TfrxCustomPreviewForm* form = f.Report().PreviewForm();
        return form && form->isVisible() ? form : nullptr;
    }
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            target = QApplication::activeWindow();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
    }
    void Close(const TCloseCase& c)
    {
        QWidget* window = c.target == TTarget::Designer ? static_cast<QWidget*>(Designer()) : Preview();
        ASSERT_NE(window, nullptr);
        if (c.by == TCloseBy::Stop) {
            QApplication::setActiveWindow(window);
            Key(Qt::Key_F2, Qt::ControlModifier);
            return;
        }
        if (c.by == TCloseBy::WindowManager) {
            // Under Xvfb the window manager is asked; offscreen the close comes as the platform
            // delivers the window manager's.
            const bool asked = testsupport::XCloseByWindowManager(*window);
            EXPECT_EQ(asked, !testsupport::WindowManagerOfThisRun().empty()) << "no window manager's close";
            if (!asked)
                window->windowHandle()->close();
            return;
        }
        QApplication::setActiveWindow(window);
        Key(Qt::Key_Escape);
    }
    void Rescue()
    {
        if (TfrxDesignerForm* w = Designer()) {
            w->CodeTab()->StopScript();
            w->Close();
        }
        if (TfrxCustomPreviewForm* form = f.Report().PreviewForm())
            form->Close();
    }

    bool modal_;
    TfrxPreviewFormClass previewClass_;
};

void ExpectCloses(bool modal)
{
    const TCloseCase cases[] = {
        {TStop::Paused, TTarget::Designer, TCloseBy::WindowManager},   {TStop::PreviewUp, TTarget::Designer, TCloseBy::WindowManager},
        {TStop::Continued, TTarget::Designer, TCloseBy::WindowManager}, {TStop::Paused, TTarget::Designer, TCloseBy::Escape},
        {TStop::PreviewUp, TTarget::Designer, TCloseBy::Escape},  {TStop::Continued, TTarget::Designer, TCloseBy::Escape},
        {TStop::Paused, TTarget::Preview, TCloseBy::WindowManager},    {TStop::PreviewUp, TTarget::Preview, TCloseBy::WindowManager},
        {TStop::Continued, TTarget::Preview, TCloseBy::WindowManager}, {TStop::Paused, TTarget::Preview, TCloseBy::Escape},
        {TStop::PreviewUp, TTarget::Preview, TCloseBy::Escape},   {TStop::Continued, TTarget::Preview, TCloseBy::Escape},
        {TStop::Paused, TTarget::Designer, TCloseBy::Stop},       {TStop::Running, TTarget::Preview, TCloseBy::Escape},
        {TStop::Running, TTarget::Preview, TCloseBy::WindowManager},
    };
    const std::vector<TRunBy> ways{TRunBy::Preview, TRunBy::F9, TRunBy::RunButton};
    for (const TCloseCase& c : cases) {
        SCOPED_TRACE(std::string(Name(c.target)) + " closed by " + Name(c.by) + ", run " + Name(c.stop));
        TDebugCloseRun run(modal);
        const TCloseOutcome out = run.Run(c);
        EXPECT_TRUE(out.reachedStop);
        EXPECT_FALSE(out.rescued);
        if (!c.Stops()) {
            // Escape never closes the designer: the run goes on as it was.
            EXPECT_FALSE(out.designerClosedByClose);
            EXPECT_TRUE(out.designerStayedPaused || c.stop != TStop::Paused);
        } else {
            EXPECT_TRUE(out.runEndedByClose);
            EXPECT_EQ(out.designerClosedByClose, c.ClosesDesigner());
        }
        EXPECT_TRUE(out.designerGone);
        EXPECT_TRUE(out.previewGone);
        EXPECT_TRUE(out.hookGone);
        const std::vector<TRunBy> shown = run.RunsShowingThePreview(ways);
        for (TRunBy way : ways)
            EXPECT_NE(std::find(shown.begin(), shown.end(), way), shown.end()) << Name(way) << " showed no preview";
    }
}

} // namespace

TEST(DesignerWindowDebugClose, ClosingAtEachStopOfARunOfTheDesignerOpenedFromTheRegister)
{
    ExpectCloses(true);
}

TEST(DesignerWindowDebugClose, ClosingAtEachStopOfARunOfTheModelessDesigner)
{
    ExpectCloses(false);
}

// The designer opened from the register once more under Xvfb with openbox: the window manager's
// own close, with real activation and stacking.
TEST(DesignerWindowDebugClose, ClosingUnderXvfbWithAWindowManager)
{
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb(
        "DesignerWindowDebugClose.ClosingAtEachStopOfARunOfTheDesignerOpenedFromTheRegister", 1);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}

} // namespace report
