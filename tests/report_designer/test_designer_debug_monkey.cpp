// A seeded random run of an author's actions over the report designer opened as the register
// opens it (DesignReport, modal) with the real preview, with debug runs: now and then the author
// sets a breakpoint on a line of the script (F5 in the Code tab) and runs (F9); the band's
// OnBeforePrint changes the template, and the text object's preview click loads another template
// into the report and shows it (a drill-down). While the run pauses the author types into the
// code, saves, tries Open, New Report and a recent file, takes back the typing, and gives the
// run's keys and clicks over the window; then the pause ends (F9, Ctrl+P, Ctrl+F2, the close
// button, Alt+X). The run's preview is clicked (the drill-down), closed by Escape or its close
// button. Between the runs the designer takes the keys, clicks and drags of the designer's random
// run. After every run the program is there, the report is the template it was before the run
// (but for its code) and loads back, the caption names the report's file, and no run is left in
// progress; the designer closed by the run is opened again. VUSKAN_MONKEY_SEED and
// VUSKAN_MONKEY_SECONDS (or VUSKAN_MONKEY_ACTIONS) make it as long as wanted; the default is
// short. The same under Xvfb with openbox. The seeds of the crashes such runs found are kept
// below as runs of their own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <string>

#include "platform/rtl/streams.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/preview/preview.h"
#include "report/core/preview/preview_form.h"
#include "report/core/preview/preview_workspace.h"
#include "report/designer/inspector/object_inspector.h"
#include "report_designer/designer_monkey.h"
#include "report_designer/designer_window_fixture.h"
#include "script/fs_script.h"
#include "support/modal_guard.h"
#include "support/open_previews.h"
#include "support/xvfb_rerun.h"

using namespace report;
using namespace designermonkey;
using designertest::TDesignerWindowFixture;

namespace {

// The band's handler changes the template; the text object's preview click loads the detail
// template into the report and shows it.
std::string DebugMonkeyScript(const std::string& detail)
{
    return "var\r\n  K: Integer;\r\n\r\n"
           "procedure MasterData1OnBeforePrint(Sender: TfrxComponent);\r\nbegin\r\n"
           "  Page1.LeftMargin := 40;\r\n  MasterData1.Height := 90;\r\n  Memo1.Text := 'Tekst przebiegu';\r\n"
           "  K := K + 1;\r\nend;\r\n\r\n"
           "procedure Memo1OnPreviewClick(Sender: TfrxComponent);\r\nbegin\r\n"
           "  Report.LoadFromFile('" + detail + "');\r\n  K := 0;\r\n  Report.ShowReport;\r\nend;\r\n\r\n"
           "begin\r\n  K := 0;\r\nend.";
}
constexpr int kDebugMonkeyLines = 21;
// The lines of the script above that hold statements.
constexpr int kDebugMonkeyStatements[] = {6, 7, 8, 9, 14, 15, 16, 20};

void SaveDebugMonkeyTemplate(const std::string& file, const std::string& detail)
{
    TfrxReport report;
    TfrxMemoView* memo = designertest::AddListPage(report);
    memo->SetText(u"Tekst autora");
    memo->SetOnPreviewClick("Memo1OnPreviewClick");
    auto* band = qobject_cast<TfrxMasterData*>(report.FindObject("MasterData1"));
    band->SetRowCount(2);
    band->SetOnBeforePrint("MasterData1OnBeforePrint");
    report.ScriptText()->Lines().SetText(DebugMonkeyScript(detail));
    report.SaveToFile(file);
}

// The template as the report holds it, but for its code and the time of its last save.
std::string TemplateButCode(TfrxReport& report)
{
    plat::TStringStream stream;
    report.SaveToStream(stream, true);
    QString text = QString::fromStdString(stream.DataString());
    text.remove(QRegularExpression(" ScriptText\\.Text=\"[^\"]*\""));
    text.remove(QRegularExpression(" ReportOptions\\.LastChange=\"[^\"]*\""));
    return text.toStdString();
}

// Where two texts part: the first differing place, with a little of each around it.
std::string DifferenceOf(const std::string& a, const std::string& b)
{
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const size_t from = at > 80 ? at - 80 : 0;
    return "at " + std::to_string(at) + ":\n  before: " + a.substr(from, 200) + "\n  after:  " + b.substr(from, 200);
}

struct TDebugMonkeyCounts {
    int actions = 0, runs = 0, pauses = 0, pausedActions = 0, previewClicks = 0, previewCloses = 0, openings = 0,
        modals = 0;
};

class TDebugMonkey {
public:
    TDebugMonkey(quint32 seed, bool log) : random_(seed), own_(seed + 7), log_(log), seed_(seed)
    {
        previewClass_ = frxPreviewFormClass();
        frxPreviewFormClass() = [] { return new TfrxPreviewForm; };
        detail_ = f.WriteTemplate("szczegoly.zu3", u"Szczegół");
        other_ = f.WriteTemplate("inny.zu3", u"Inny");
        author_ = f.Temp.file("autor.zu3");
        SaveDebugMonkeyTemplate(author_, detail_);
        f.Report().LoadFromFile(author_);
        f.Report().PreviewOptions()->SetMaximized(false);
        f.OnPreview = [](TfrxReport& r) { r.ShowReport(); };
    }
    ~TDebugMonkey() { frxPreviewFormClass() = previewClass_; }

    TDebugMonkeyCounts counts;

    // The run: sessions of the designer until the actions or the seconds are spent.
    void Run(int actions, int seconds)
    {
        // The designer shown modally is up for a whole session, which waits between its actions.
        testsupport::ModalGuard* guard = testsupport::ModalGuard::instance();
        const int limit = guard ? guard->limit() : 0;
        if (guard)
            guard->setLimit(std::max(limit, (seconds + 300) * 1000));
        const auto restoreLimit = qScopeGuard([&] {
            if (guard)
                guard->setLimit(limit);
        });
        QElapsedTimer clock;
        clock.start();
        auto goesOn = [&] { return seconds > 0 ? clock.elapsed() < seconds * 1000LL : counts.actions < actions; };
        while (goesOn() && !::testing::Test::HasFatalFailure()) {
            ++counts.openings;
            f.DesignModally([&](TfrxDesignerForm& w) { Session(w, goesOn); });
            frxGlobalVariables().Clear();
        }
    }

private:
    // Random answers to the next question and file dialog (the file dialog's chosen among the
    // templates and a new file, or cancelled).
    void AnswerAtRandom()
    {
        static const int answers[] = {IDYES, IDNO, IDCANCEL};
        f.Answers = {answers[own_.bounded(3)]};
        const std::string files[] = {author_, other_, detail_, f.Temp.file("nowy.zu3"), ""};
        f.Files = {files[own_.bounded(5)]};
    }

    template <typename GoesOn>
    void Session(TfrxDesignerForm& w, GoesOn& goesOn)
    {
        QPointer<TfrxDesignerForm> window(&w);
        w.SetRecentFiles({other_, author_});
        QWidget* designer = &w;
        MonkeyWindowKeeper keeper(designer, seed_ + static_cast<quint32>(counts.openings));
        const auto tally = qScopeGuard([&] { counts.modals += keeper.Modals; });
        keeper.OnTick = [&] { Watch(window); };
        // The author closes the designer now and then (after a minute at most) and opens it again.
        QElapsedTimer opened;
        opened.start();
        while (goesOn() && window && window->isVisible() && window->ModalResult() == 0 && opened.elapsed() < 60000 &&
               !::testing::Test::HasFatalFailure()) {
            ++counts.actions;
            QApplication::setActiveWindow(window);
            AnswerAtRandom();
            if (random_.bounded(100) < 8) {
                DebugRun(*window);
                continue;
            }
            if (log_)
                std::fprintf(stderr, "monkey action %d\n", counts.actions);
            MonkeyAct(*window, random_, log_);
        }
        f.Answers.clear();
        f.Files.clear();
        pauseActions_ = -1;
        // The author closes the designer, answering "Nie" to whatever it asks (an edit left in
        // the inspector may be refused with a box of its own before the save question).
        for (int attempt = 0; attempt < 5 && window && window->isVisible() && window->ModalResult() == 0; ++attempt) {
            f.Answers = {IDNO, IDNO, IDNO};
            window->Close();
            QApplication::processEvents();
        }
        EXPECT_TRUE(!window || window->ModalResult() != 0 || !window->isVisible()) << "the designer does not close";
        f.Answers.clear();
    }

    // F5 on a random line of the Code tab, F9; returns once the run is over. Then what must
    // hold.
    void DebugRun(TfrxDesignerForm& w)
    {
        QPointer<TfrxDesignerForm> window(&w);
        const int line = random_.bounded(5) == 0
                             ? 1 + random_.bounded(kDebugMonkeyLines)
                             : kDebugMonkeyStatements[random_.bounded(static_cast<int>(std::size(kDebugMonkeyStatements)))];
        const bool mend = random_.bounded(2) == 0;
        if (log_)
            std::fprintf(stderr, "monkey action %d: debug run, breakpoint on line %d%s\n", counts.actions, line,
                         mend ? ", the script pasted first" : "");
        ++counts.runs;
        QTabBar* tabs = w.PageTabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        if (w.Page())
            return; // the Code tab is not offered (a random key set a restriction, or a run holds the tabs)
        if (mend) {
            // The random keys break the script: the author pastes it whole again.
            QApplication::clipboard()->setText(QString::fromStdString(DebugMonkeyScript(detail_)));
            w.CodeEditor()->setFocus();
            testsupport::KeyToFocus(w, Qt::Key_A, Qt::ControlModifier);
            testsupport::KeyToFocus(w, Qt::Key_V, Qt::ControlModifier);
        }
        w.CodeEditor()->SetCaretPos(1, line);
        w.CodeEditor()->setFocus();
        if (!w.CodeEditor()->IsBreakpoint(line))
            testsupport::KeyToFocus(w, Qt::Key_F5);
        TfrxReport& report = f.Report();
        // The run takes in an edit the random keys left in the inspector as it starts, as a change of
        // the author's before the run: the template to compare with is the one with that edit.
        w.Inspector()->FormDeactivate();
        const std::string before = TemplateButCode(report);
        testsupport::KeyToFocus(w, Qt::Key_F9); // returns once the run is over
        if (!window || !window->isVisible() || window->ModalResult() != 0)
            return; // the run ended by closing the designer
        // Nothing of the run is left, and the report is the author's template as before the run.
        EXPECT_FALSE(window->CodeTab()->Running()) << "action " << counts.actions;
        EXPECT_FALSE(window->RunInProgress()) << "action " << counts.actions;
        const std::string after = TemplateButCode(report);
        EXPECT_TRUE(after == before) << "action " << counts.actions << ": the run's template stayed: "
                                     << DifferenceOf(before, after);
        const std::string caption = window->windowTitle().toStdString();
        EXPECT_NE(caption.find(window->ReportName()), std::string::npos) << caption;
        const std::string file = report.FileName().empty() ? "Untitled" : std::filesystem::path(report.FileName()).filename().string();
        EXPECT_NE(caption.find(file), std::string::npos) << caption << " for " << report.FileName();
        plat::TMemoryStream saved;
        report.SaveToStream(saved);
        saved.SetPosition(0);
        TfrxReport copy;
        EXPECT_NO_THROW(copy.LoadFromStream(saved)) << "action " << counts.actions;
    }

    // At every turn of the keeper: a run paused gets the author's actions, one a turn, then its
    // end; a run's preview, once its pages are made, is clicked or closed. Each action is posted,
    // so that a modal window it opens is the keeper's to close.
    void Watch(const QPointer<TfrxDesignerForm>& window)
    {
        if (!window || posted_)
            return;
        TfrxCodeTab& tab = *window->CodeTab();
        if (tab.Paused()) {
            if (pauseActions_ < 0) {
                ++counts.pauses;
                pauseActions_ = own_.bounded(6);
            }
            const bool end = pauseActions_-- == 0;
            const auto action = static_cast<MonkeyPaused>(own_.bounded(7));
            const auto how = static_cast<MonkeyPauseEnd>(own_.bounded(5));
            Post([this, window, end, action, how] {
                if (!window || !window->CodeTab()->Paused())
                    return;
                AnswerAtRandom();
                if (end) {
                    pauseActions_ = -1;
                    MonkeyEndPause(*window, how, log_);
                } else {
                    ++counts.pausedActions;
                    MonkeyPausedAct(*window, action, own_, log_);
                }
            });
            return;
        }
        pauseActions_ = -1;
        // A preview of the run (a handler that shows the report again refreshes its window, which
        // the report then no longer names its preview form).
        const std::vector<TfrxPreviewForm*> open = testsupport::OpenPreviews();
        TfrxPreviewForm* preview = open.empty() ? nullptr : open.front();
        if (!preview || QApplication::activeModalWidget() == preview)
            return;
        TfrxReport& report = *preview->Report();
        if (report.Preparing() || report.PreparationTimer().isActive() || report.Script().Run.Depth > 0 ||
            own_.bounded(20) != 0)
            return;
        const int what = own_.bounded(3);
        QPointer<TfrxPreviewForm> form(preview);
        Post([this, form, what] {
            if (!form || !form->isVisible())
                return;
            if (what == 0) {
                const QPoint at = testsupport::ClickableMemoPoint(*form);
                if (at.x() < 0)
                    return;
                ++counts.previewClicks;
                if (log_)
                    std::fprintf(stderr, "  a click in the preview\n");
                QTest::mouseClick(form->Preview()->Workspace()->viewport(), Qt::LeftButton, {}, at);
                return;
            }
            ++counts.previewCloses;
            if (log_)
                std::fprintf(stderr, "  the preview closed by %s\n", what == 1 ? "Escape" : "its close button");
            if (what == 1) {
                QApplication::setActiveWindow(form);
                QTest::keyClick(form, Qt::Key_Escape);
            } else if (!testsupport::XCloseByWindowManager(*form)) {
                form->windowHandle()->close();
            }
        });
    }

    void Post(std::function<void()> action)
    {
        posted_ = true;
        QTimer::singleShot(0, [this, action = std::move(action)] {
            posted_ = false;
            action();
        });
    }

    TDesignerWindowFixture f;
    QRandomGenerator random_, own_;
    bool log_;
    quint32 seed_;
    TfrxPreviewFormClass previewClass_;
    std::string author_, detail_, other_;
    int pauseActions_ = -1;
    bool posted_ = false;
};

void DebugMonkeyRun(quint32 seed, int actions, int seconds = 0)
{
    SCOPED_TRACE("seed " + std::to_string(seed));
    TDebugMonkey monkey(seed, MonkeyEnv("VUSKAN_MONKEY_LOG", 0) != 0);
    monkey.Run(actions, seconds);
    const TDebugMonkeyCounts& c = monkey.counts;
    std::printf("debug monkey seed %u: %d actions, %d debug runs, %d pauses, %d actions while paused, %d clicks "
                "and %d closes in the previews, %d modal windows, %d openings\n",
                seed, c.actions, c.runs, c.pauses, c.pausedActions, c.previewClicks, c.previewCloses, c.modals,
                c.openings);
    frxGlobalVariables().Clear();
}

} // namespace

TEST(DesignerDebugMonkey, ASeededRandomRunWithDebugRunsPaused)
{
    DebugMonkeyRun(static_cast<quint32>(MonkeyEnv("VUSKAN_MONKEY_SEED", 20260503)), MonkeyEnv("VUSKAN_MONKEY_ACTIONS", 250),
                   MonkeyEnv("VUSKAN_MONKEY_SECONDS", 0));
}

TEST(DesignerDebugMonkeyWindowManager, UnderXvfbWithOpenbox)
{
    const int seconds = MonkeyEnv("VUSKAN_MONKEY_SECONDS", 0);
    const testsupport::XvfbRerun run =
        testsupport::RerunUnderXvfb("DesignerDebugMonkey.*", 1, std::max(240000, (seconds + 240) * 1000));
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
    const size_t at = run.why.find("debug monkey seed");
    if (at != std::string::npos)
        std::printf("%s\n", run.why.substr(at, run.why.find('\n', at) - at).c_str());
}
