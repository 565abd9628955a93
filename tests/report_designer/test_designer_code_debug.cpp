// The script debugger of the Code tab in each of the four languages: Trace Into pauses on the
// first executed line with the executable dots set, Run stops at breakpoints, run to cursor
// leaves no breakpoint behind, Terminate ends the run and the preview, watches show values only
// while paused, and no path (keys, buttons, closing the window) leaves the nested loop running.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "designer_code_fixture.h"
#include "report/designer/code/evaluate_form.h"
#include "script/fs_script.h"
#include "support/focus_keys.h"

namespace report {

using designertest::TCodeTabWindow;

namespace {

// A program in a language: its declaration line (never executed) and its three statements,
// n := 1; n := n + 1; n := n * 10, each on its own line (1-based).
struct TDebugProgram {
    const char* language;
    const char* text;
    int declaration;
    int statements[3];
};

const TDebugProgram kDebugPrograms[] = {
    {"PascalScript", "var\r\n  n: Integer;\r\nbegin\r\n  n := 1;\r\n  n := n + 1;\r\n  n := n * 10;\r\nend.", 2, {4, 5, 6}},
    {"C++Script", "int n;\r\n{\r\n  n = 1;\r\n  n = n + 1;\r\n  n = n * 10;\r\n}", 1, {3, 4, 5}},
    {"JScript", "var n;\r\n\r\nn = 1;\r\nn = n + 1;\r\nn = n * 10;", 1, {3, 4, 5}},
    {"BasicScript", "dim n\r\n\r\nn = 1\r\nn = n + 1\r\nn = n * 10", 1, {3, 4, 5}},
};

std::string DebugValue(TCodeTabWindow& w, const char* expression)
{
    return frxEvaluateText(w.fixture.report.Script(), expression);
}

} // namespace

TEST(DesignerCodeDebug, TraceIntoPausesOnEveryExecutedLine)
{
    for (const TDebugProgram& p : kDebugPrograms) {
        SCOPED_TRACE(p.language);
        TCodeTabWindow w;
        w.LoadScript(p.language, p.text);
        std::vector<int> lines;
        std::vector<bool> dots;
        std::string valueAtSecond;
        auto step = [&] { w.Tab().StepScript(); };
        ASSERT_TRUE(w.RunPauses(step, {[&] {
                                           for (int i = 1; i <= w.Memo().LineCount(); ++i)
                                               dots.push_back(w.Memo().IsExecutable(i));
                                           EXPECT_EQ(w.Memo().GetCaretPos().y(), p.statements[0]);
                                           step();
                                       },
                                       [&] {
                                           valueAtSecond = DebugValue(w, "n");
                                           step();
                                       },
                                       step, step},
                                &lines));
        EXPECT_EQ(lines, (std::vector<int>{p.statements[0], p.statements[1], p.statements[2]}));
        ASSERT_EQ(static_cast<int>(dots.size()), w.Memo().LineCount());
        for (int line : p.statements)
            EXPECT_TRUE(dots[line - 1]) << line;
        EXPECT_FALSE(dots[p.declaration - 1]);
        EXPECT_EQ(valueAtSecond, "1");
        // The run went to its end: the preview was shown, nothing is left of the debug state.
        EXPECT_EQ(w.previewsShown, 1);
        EXPECT_EQ(w.Memo().ActiveLine(), -1);
        EXPECT_FALSE(w.fixture.report.Script().OnRunLine);
        EXPECT_EQ(DebugValue(w, "n"), "20");
    }
}

TEST(DesignerCodeDebug, RunStopsOnlyAtBreakpoints)
{
    for (const TDebugProgram& p : kDebugPrograms) {
        SCOPED_TRACE(p.language);
        TCodeTabWindow w;
        w.LoadScript(p.language, p.text);
        std::vector<int> lines;
        // No breakpoint: the report runs without the line hook and never pauses.
        ASSERT_TRUE(w.RunPauses([&] { w.Tab().RunScript(); }, {}, &lines));
        EXPECT_TRUE(lines.empty());
        EXPECT_EQ(w.previewsShown, 1);

        w.Memo().AddBreakpoint(p.statements[2], "");
        std::string value;
        ASSERT_TRUE(w.RunPauses([&] { w.Tab().RunScript(); },
                                {[&] {
                                    value = DebugValue(w, "n");
                                    w.Tab().RunScript();
                                }},
                                &lines));
        EXPECT_EQ(lines, std::vector<int>{p.statements[2]});
        EXPECT_EQ(value, "2");
        EXPECT_EQ(w.previewsShown, 2);
        // A plain breakpoint stays for the next run.
        EXPECT_EQ(w.Memo().BreakpointLines(), std::vector<int>{p.statements[2]});
    }
}

TEST(DesignerCodeDebug, RunToCursorLeavesNoBreakpoint)
{
    for (const TDebugProgram& p : kDebugPrograms) {
        SCOPED_TRACE(p.language);
        TCodeTabWindow w;
        w.LoadScript(p.language, p.text);
        w.Memo().SetCaretPos(1, p.statements[1]);
        std::vector<int> lines;
        ASSERT_TRUE(w.RunPauses([&] { w.Tab().RunToCursor(); }, {[&] {
                                    EXPECT_FALSE(w.Memo().IsBreakpoint(p.statements[1]));
                                    w.Tab().RunScript();
                                }},
                                &lines));
        EXPECT_EQ(lines, std::vector<int>{p.statements[1]});
        EXPECT_TRUE(w.Memo().BreakpointLines().empty());

        // A cursor on a line that never runs: no pause, and the temporary breakpoint is gone too.
        w.Memo().SetCaretPos(1, p.declaration);
        lines.clear();
        ASSERT_TRUE(w.RunPauses([&] { w.Tab().RunToCursor(); }, {}, &lines));
        EXPECT_TRUE(lines.empty());
        EXPECT_TRUE(w.Memo().BreakpointLines().empty());
        EXPECT_EQ(w.previewsShown, 2);
    }
}

TEST(DesignerCodeDebug, TerminateEndsTheRunAndThePreview)
{
    for (const TDebugProgram& p : kDebugPrograms) {
        SCOPED_TRACE(p.language);
        TCodeTabWindow w;
        w.LoadScript(p.language, p.text);
        // The button, then Ctrl+F2 sent to the editor that has the focus while paused.
        ASSERT_TRUE(w.RunPauses([&] { w.Tab().StepScript(); }, {[&] { w.Tab().StopScriptB()->click(); }}));
        EXPECT_EQ(w.previewsStarted, 1);
        EXPECT_EQ(w.previewsShown, 0);
        EXPECT_TRUE(w.fixture.report.Terminated());
        ASSERT_TRUE(w.RunPauses([&] { w.Tab().StepScript(); }, {[&] {
                                    EXPECT_EQ(QApplication::focusWidget(), w.tab->Memo());
                                    testsupport::KeyToFocus(*w.window, Qt::Key_F2, Qt::ControlModifier);
                                }}));
        EXPECT_EQ(w.previewsShown, 0);
        // A later run starts afresh.
        ASSERT_TRUE(w.RunPauses([&] { w.Tab().RunScript(); }, {}));
        EXPECT_EQ(w.previewsShown, 1);
    }
}

TEST(DesignerCodeDebug, DebugKeysOnTheFocusedEditor)
{
    const TDebugProgram& p = kDebugPrograms[0];
    TCodeTabWindow w;
    w.LoadScript(p.language, p.text);
    w.Memo().SetCaretPos(1, p.statements[1]);
    // F5 toggles the caret line's breakpoint on the Code tab only.
    testsupport::KeyToFocus(*w.window, Qt::Key_F5);
    EXPECT_EQ(w.Memo().BreakpointLines(), std::vector<int>{p.statements[1]});
    w.codeTabCurrent = false;
    testsupport::KeyToFocus(*w.window, Qt::Key_F5);
    EXPECT_EQ(w.Memo().BreakpointLines(), std::vector<int>{p.statements[1]});
    w.codeTabCurrent = true;
    testsupport::KeyToFocus(*w.window, Qt::Key_F5);
    EXPECT_TRUE(w.Memo().BreakpointLines().empty());

    // F7 steps, F8 steps, F9 runs; F4 runs to the caret.
    std::vector<int> lines;
    auto key = [&](Qt::Key k) { return [&w, k] { testsupport::KeyToFocus(*w.window, k); }; };
    ASSERT_TRUE(w.RunPauses(key(Qt::Key_F7), {key(Qt::Key_F8), key(Qt::Key_F9)}, &lines));
    EXPECT_EQ(lines, (std::vector<int>{p.statements[0], p.statements[1]}));
    w.Memo().SetCaretPos(3, p.statements[2]);
    lines.clear();
    ASSERT_TRUE(w.RunPauses(key(Qt::Key_F4), {key(Qt::Key_F9)}, &lines));
    EXPECT_EQ(lines, std::vector<int>{p.statements[2]});
    EXPECT_EQ(w.previewsShown, 2);
    // The caret stood at the pause on the line; keys the debugger does not take still edit.
    EXPECT_TRUE(w.Memo().BreakpointLines().empty());
}

TEST(DesignerCodeDebug, EvaluateTakesTheSelection)
{
    const TDebugProgram& p = kDebugPrograms[0];
    TCodeTabWindow w;
    w.LoadScript(p.language, p.text);
    std::vector<std::string> shown;
    w.Tab().OnShowEvaluate = [&](TfrxEvaluateForm& form) {
        form.EvaluateExpression();
        shown.push_back(form.ExpressionE()->text().toStdString() + " = " + form.ResultM()->toPlainText().toStdString());
    };
    w.Memo().SetSelection(QPoint(3, p.statements[1]), QPoint(4, p.statements[1]));
    ASSERT_TRUE(w.RunPauses([&] { w.Tab().StepScript(); },
                            {[&] { w.Tab().StepScript(); },
                             [&] {
                                 w.Memo().SetSelection(QPoint(3, p.statements[1]), QPoint(4, p.statements[1]));
                                 testsupport::KeyToFocus(*w.window, Qt::Key_F7, Qt::ControlModifier);
                                 w.Tab().EvaluateB()->click();
                                 w.Tab().RunScript();
                             }}));
    EXPECT_EQ(shown, (std::vector<std::string>{"n = 1", "n = 1"}));
}

TEST(DesignerCodeDebug, WatchesShowValuesOnlyWhilePaused)
{
    const TDebugProgram& p = kDebugPrograms[0];
    TCodeTabWindow w;
    w.LoadScript(p.language, p.text);
    w.watches->Watches().AddObject("n", reinterpret_cast<void*>(1));
    w.watches->Watches().AddObject("nosuch + 1", reinterpret_cast<void*>(1));
    w.watches->UpdateWatches();
    auto rows = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < w.watches->WatchLB()->count(); ++i)
            out.push_back(w.watches->WatchLB()->item(i)->text().toStdString());
        return out;
    };
    EXPECT_EQ(rows()[0], "n: not accessible");
    w.fixture.report.Errors().Add("an earlier error");
    std::vector<std::string> atPause;
    int errorsAtPause = -1;
    ASSERT_TRUE(w.RunPauses([&] { w.Tab().StepScript(); }, {[&] { w.Tab().StepScript(); },
                                                             [&] {
                                                                 atPause = rows();
                                                                 errorsAtPause = w.fixture.report.Errors().Count();
                                                                 w.Tab().RunScript();
                                                             }}));
    ASSERT_EQ(atPause.size(), 2u);
    EXPECT_EQ(atPause[0], "n: 1");
    EXPECT_NE(atPause[1].find("nosuch + 1: "), std::string::npos);
    EXPECT_EQ(atPause[1].find("not accessible"), std::string::npos);
    // The failing watch left nothing in the report's error list (the run had cleared it).
    EXPECT_EQ(errorsAtPause, 0);
    EXPECT_EQ(rows()[0], "n: not accessible");
}

TEST(DesignerCodeDebug, ClosingWhilePausedEndsTheRunFirst)
{
    const TDebugProgram& p = kDebugPrograms[2];
    {
        // The window asks the tab to terminate and closes when the run has returned.
        TCodeTabWindow w;
        w.LoadScript(p.language, p.text);
        bool closedWhileRunning = true;
        ASSERT_TRUE(w.RunPauses([&] { w.Tab().StepScript(); }, {[&] {
                                    w.Tab().TerminateThen([&] {
                                        closedWhileRunning = w.Tab().Paused();
                                        w.window->close();
                                    });
                                    EXPECT_TRUE(w.window->isVisible()) << "closes only after the run";
                                }}));
        EXPECT_FALSE(closedWhileRunning);
        EXPECT_FALSE(w.window->isVisible());
        EXPECT_EQ(w.previewsShown, 0);
    }
    {
        // The window (and the tab in it) is destroyed while the script waits in the line hook.
        TCodeTabWindow w;
        w.LoadScript(p.language, p.text);
        bool destroyed = false;
        w.RunPauses([&] { w.Tab().StepScript(); }, {[&] {
                        w.window.reset();
                        w.tab = nullptr;
                        destroyed = true;
                    }});
        EXPECT_TRUE(destroyed);
        EXPECT_EQ(w.previewsShown, 0);
        EXPECT_FALSE(w.fixture.report.Script().OnRunLine);
    }
}

} // namespace report
