// Script debugging through the designer window with the real preview: a breakpoint set with F5,
// Run (F9) pauses at it with the window reachable (enabled, focused, taking keys) although the
// preview of the run is up, Evaluate works while paused, Run again lets the preview finish and
// closing it ends the run; Trace Into (F7) pauses on the first line; Terminate (Ctrl+F2) ends
// the run and closes the preview; closing the designer while paused terminates, then closes.
// Every run is guarded: a stuck run is terminated and its preview closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "designer_window_fixture.h"
#include "report/core/preview/preview_form.h"
#include "report/core/util/messages.h"
#include "report/designer/code/code_tab.h"
#include "report/designer/code/evaluate_form.h"
#include "report/designer/code/syntax_memo.h"
#include "script/fs_script.h"
#include "support/focus_keys.h"

namespace report {

namespace {

const char* const kDebugWindowScript = "var\r\n  n: Integer;\r\nbegin\r\n  n := 1;\r\n  n := n + 1;\r\n  n := n * 10;\r\nend.";

// The designer window over a one-page report with the script above and the real preview.
class TDebugWindowCase {
public:
    TDebugWindowCase()
        : previewClass_(frxPreviewFormClass())
    {
        frxPreviewFormClass() = [] { return new TfrxPreviewForm; };
        TfrxDesignerForm::PreviewRunner() = [](TfrxReport& report) { report.ShowReport(); };
        f.Report().LoadFromFile(f.WriteTemplate("debug.zu3"));
        f.Report().SetScriptLanguage("PascalScript");
        f.Report().ScriptText()->Lines().SetText(kDebugWindowScript);
        f.Open();
    }
    ~TDebugWindowCase() { frxPreviewFormClass() = previewClass_; }

    TfrxDesignerForm& Window() { return f.Window(); }
    TfrxCodeTab& Tab() { return *f.Window().CodeTab(); }
    TfrxSyntaxMemo& Memo() { return *f.Window().CodeEditor(); }
    TfrxCustomPreviewForm* PreviewShown()
    {
        TfrxCustomPreviewForm* form = f.Report().PreviewForm();
        return form && form->isVisible() ? form : nullptr;
    }

    // Window activation is delivered later than the pause starts (the platform queues it, and a
    // busy machine may fire the poll timer first): the keys a user types go to the designer
    // only once it is the active window. Waits a few ticks (one second at most) for it.
    bool Settled()
    {
        return QApplication::activeWindow() == Window().window() || ++settleTicks_ > 100;
    }

    // Clicks the Code tab, puts the caret on the line and gives the editor the focus.
    void CodeTabAtLine(int line)
    {
        QTabBar* tabs = Window().PageTabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QApplication::processEvents();
        Memo().SetCaretPos(1, line);
        Memo().setFocus();
        QApplication::processEvents();
    }

    // Sends the key to the focused widget the way the user would (no event processing, so
    // that it may be sent from inside the run).
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
    }

    // Sends the key that starts the run, then calls onTick every few milliseconds (from inside
    // the run's loops) until the run has ended. A run still going after 20 seconds is
    // terminated and its preview closed; false then.
    bool Drive(Qt::Key startKey, Qt::KeyboardModifiers modifiers, const std::function<void()>& onTick)
    {
        bool guarded = false, busy = false;
        QElapsedTimer clock;
        clock.start();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (busy)
                return;
            busy = true;
            if (clock.elapsed() > 20000) {
                guarded = true;
                if (Window().CodeTab())
                    Tab().StopScript();
                if (TfrxCustomPreviewForm* form = PreviewShown())
                    form->Close();
            } else {
                onTick();
            }
            busy = false;
        });
        poll.start(10);
        Key(startKey, modifiers);
        poll.stop();
        QApplication::processEvents();
        return !guarded && !Tab().Running() && !Tab().Paused();
    }

    designertest::TDesignerWindowFixture f;

private:
    TfrxPreviewFormClass previewClass_;
    int settleTicks_ = 0;
};

} // namespace

TEST(DesignerWindowDebug, BreakpointRunPausesWithTheWindowReachableThenPreviewEnds)
{
    TDebugWindowCase c;
    c.CodeTabAtLine(5);
    TDebugWindowCase::Key(Qt::Key_F5);
    ASSERT_TRUE(c.Memo().IsBreakpoint(5));
    const QImage before = c.f.Shot();

    std::string evaluated;
    c.Tab().OnShowEvaluate = [&](TfrxEvaluateForm& form) {
        form.ExpressionE()->setText("n");
        form.EvaluateExpression();
        evaluated = form.ResultM()->toPlainText().toStdString();
    };
    int stage = 0, pausedLine = 0, caretAfterDown = 0;
    bool enabled = false, focused = false, previewUp = false, blocked = true, previewSeen = false;
    QImage paused;
    ASSERT_TRUE(c.Drive(Qt::Key_F9, Qt::NoModifier, [&] {
        if (stage == 0 && c.Tab().Paused()) {
            if (!c.Settled())
                return;
            pausedLine = c.Memo().ActiveLine();
            enabled = c.Window().isEnabled();
            focused = QApplication::focusWidget() == c.Memo().focusProxy() ||
                      QApplication::focusWidget() == &c.Memo() || c.Memo().isAncestorOf(QApplication::focusWidget());
            previewUp = c.PreviewShown() != nullptr;
            blocked = QApplication::activeModalWidget() != nullptr;
            paused = c.f.Shot();
            testsupport::SaveShot(paused, "paused_window.png");
            // Keys the editor leaves alone, then the caret key, then Evaluate.
            TDebugWindowCase::Key(Qt::Key_F1);
            TDebugWindowCase::Key(Qt::Key_A, Qt::ControlModifier);
            TDebugWindowCase::Key(Qt::Key_C, Qt::ControlModifier);
            c.Memo().SetCaretPos(1, 5);
            TDebugWindowCase::Key(Qt::Key_Down);
            caretAfterDown = c.Memo().GetCaretPos().y();
            TDebugWindowCase::Key(Qt::Key_F7, Qt::ControlModifier);
            stage = 1;
            TDebugWindowCase::Key(Qt::Key_F9);
        } else if (stage == 1 && !c.Tab().Paused() && c.PreviewShown()) {
            // The preview closes once its preparation is over; until then it is asked again.
            previewSeen = true;
            c.PreviewShown()->Close();
        }
    }));
    EXPECT_EQ(pausedLine, 5);
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(focused);
    EXPECT_TRUE(previewUp);
    EXPECT_FALSE(blocked);
    EXPECT_EQ(caretAfterDown, 6);
    EXPECT_EQ(evaluated, "1");
    EXPECT_TRUE(previewSeen);
    // The paused window shows the active line; after the run it is gone again.
    EXPECT_NE(paused, before);
    EXPECT_EQ(c.Memo().ActiveLine(), -1);
    EXPECT_TRUE(c.Window().isEnabled());
    EXPECT_TRUE(c.Window().isVisible());
    EXPECT_EQ(c.PreviewShown(), nullptr);
    EXPECT_FALSE(c.f.Report().Script().OnRunLine);
    EXPECT_TRUE(c.Memo().IsBreakpoint(5));
}

TEST(DesignerWindowDebug, ThePausedDesignerIsInFrontAndTheMarkGoesWhenTheRunGoesOn)
{
    TDebugWindowCase c;
    c.CodeTabAtLine(5);
    TDebugWindowCase::Key(Qt::Key_F5);
    int stage = 0, markAfterRun = 0;
    bool designerActive = false, previewActive = true;
    ASSERT_TRUE(c.Drive(Qt::Key_F9, Qt::NoModifier, [&] {
        if (stage == 0 && c.Tab().Paused()) {
            if (!c.Settled())
                return;
            designerActive = QApplication::activeWindow() == c.Window().window();
            previewActive = c.PreviewShown() && c.PreviewShown()->isActiveWindow();
            stage = 1;
            TDebugWindowCase::Key(Qt::Key_F9);
        } else if (stage == 1 && !c.Tab().Paused() && c.PreviewShown()) {
            // The script has run to its end; the preview of its pages is still up.
            markAfterRun = c.Memo().ActiveLine();
            stage = 2;
            c.PreviewShown()->Close();
        } else if (stage == 2 && c.PreviewShown()) {
            c.PreviewShown()->Close();
        }
    }));
    EXPECT_TRUE(designerActive);
    EXPECT_FALSE(previewActive);
    EXPECT_EQ(stage, 2);
    EXPECT_EQ(markAfterRun, -1);
}

TEST(DesignerWindowDebug, TraceIntoThenTerminateEndsTheRunAndThePreview)
{
    TDebugWindowCase c;
    c.CodeTabAtLine(1);
    std::vector<int> lines;
    bool terminated = false;
    ASSERT_TRUE(c.Drive(Qt::Key_F7, Qt::NoModifier, [&] {
        if (!c.Tab().Paused() || terminated || !c.Settled())
            return;
        // Lines are counted once each (a line may pause more than once).
        if (lines.empty() || lines.back() != c.Memo().ActiveLine())
            lines.push_back(c.Memo().ActiveLine());
        if (lines.size() < 2) {
            TDebugWindowCase::Key(Qt::Key_F7);
            return;
        }
        terminated = true;
        TDebugWindowCase::Key(Qt::Key_F2, Qt::ControlModifier);
    }));
    EXPECT_EQ(lines, (std::vector<int>{4, 5}));
    EXPECT_EQ(c.PreviewShown(), nullptr);
    EXPECT_EQ(c.f.Report().PreviewForm(), nullptr);
    EXPECT_TRUE(c.Window().isEnabled());
    EXPECT_EQ(c.Memo().ActiveLine(), -1);
}

TEST(DesignerWindowDebug, ClosingTheWindowWhilePausedTerminatesThenCloses)
{
    TDebugWindowCase c;
    c.CodeTabAtLine(1);
    bool closed = false, visibleAtClose = false;
    c.f.Answers = {IDNO};
    ASSERT_TRUE(c.Drive(Qt::Key_F7, Qt::NoModifier, [&] {
        if (!c.Tab().Paused() || closed)
            return;
        closed = true;
        c.Window().Close();
        visibleAtClose = c.Window().isVisible();
    }));
    // The close waited for the run, then went through.
    EXPECT_TRUE(visibleAtClose);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !c.Window().isVisible(); }, 10000));
    EXPECT_EQ(c.PreviewShown(), nullptr);
}

} // namespace report
