// A seeded random run over templates whose preview click handlers, or the buttons of forms those
// handlers show, call Report.ShowReport and go on (loops, Application.ProcessMessages, modal
// forms of their own, the old-style progress, reports they make that free themselves through
// frxGlobalVariables) or loop on Application.ProcessMessages until their window is closed, and
// over templates whose main block shows a helper form of its own (owned by the report, the
// application, another form or nothing, its button's click, its activation, its edit's exit or
// its end handed to the script) prepared again and again: run after run, in the modal preview and
// in the designer's Preview, the clerk clicks the text objects, the buttons and anywhere in the
// previews, presses Escape, closes forms and previews (also by the window manager's close and
// Alt+F4, through the X server under Xvfb with openbox), and clicks, activates and closes the
// helper forms the earlier preparations left, at random. Every run ends with its preview closed and nothing of the report running; the
// program goes on, and so does the designer. The default length suits a busy CI;
// VUSKAN_MONKEY_SEED and VUSKAN_MONKEY_SECONDS make it as long as wanted (under Xvfb with
// openbox: HandlerShowsRandomWindowManager.UnderXvfbWithOpenbox reruns it there).
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <random>

#include "handler_shows.h"
#include "kept_forms.h"
#include "report_designer/designer_window_fixture.h"
#include "support/focus_keys.h"
#include "support/monkey.h"
#include "support/open_previews.h"
#include "support/x_close.h"
#include "support/x_input.h"
#include "support/xvfb_rerun.h"

using namespace report;
using namespace designertest;

namespace {

constexpr unsigned kSeed = 4242;
constexpr int kRuns = 8;            // runs of the default length
constexpr int kActionsPerRun = 30;  // random actions before the clerk closes everything
// The cases' triggers and those that loop until their window is closed.
constexpr TShowTrigger kRandomTriggers[] = {TShowTrigger::Loop,           TShowTrigger::ProcessMessages,
                                            TShowTrigger::ModalForm,      TShowTrigger::OldStyle,
                                            TShowTrigger::SelfFreeingOld, TShowTrigger::SelfFreeingShown,
                                            TShowTrigger::Endless,        TShowTrigger::EndlessAfterShow};

// The random clerk: every 20 ms one action, posted so that it reaches nested loops and the clerk
// goes on meanwhile; after its actions, it closes what is open until the run is over.
class TRandomClerk {
public:
    explicit TRandomClerk(std::mt19937& random) : random_(random)
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Step(); });
        timer_.start();
    }
    int Actions() const { return actions_; }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    static void Post(std::function<void()> action) { QTimer::singleShot(0, [a = std::move(action)] { a(); }); }

    void Step()
    {
        // As under the window system, input reaches only the modal window on top, when one is.
        QWidget* modal = QApplication::activeModalWidget();
        std::vector<TfrxPreviewForm*> previews = testsupport::OpenPreviews();
        if (auto* preview = qobject_cast<TfrxPreviewForm*>(modal))
            previews = {preview};
        else if (modal)
            previews.clear();
        if (actions_ >= kActionsPerRun) {
            CloseEverything(modal, previews);
            return;
        }
        ++actions_;
        TfrxPreviewForm* preview = previews.empty() ? nullptr : previews[static_cast<size_t>(Pick(static_cast<int>(previews.size())))];
        QPointer<QAbstractButton> button;
        if (modal && !preview)
            for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
                if (b->isVisible())
                    button = b;
        // A helper form an earlier preparation left, reachable while no modal window waits.
        QPointer<QWidget> helper;
        if (!modal) {
            std::vector<QWidget*> helpers;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible() && window->windowTitle() == QString::fromUtf8(kHelperCaption))
                    helpers.push_back(window);
            if (!helpers.empty())
                helper = helpers[static_cast<size_t>(Pick(static_cast<int>(helpers.size())))];
        }
        switch (Pick(16)) {
        case 0: case 1: case 2: case 3: // click a text object of a preview
            if (preview) {
                const QPoint at = ClickableMemoPoint(*preview);
                QPointer<QWidget> viewport = preview->Preview()->Workspace()->viewport();
                if (at.x() >= 0)
                    Post([viewport, at] {
                        if (viewport)
                            QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
                    });
            }
            break;
        case 4: // the form's button
            if (button)
                Post([button] {
                    if (button)
                        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
                });
            break;
        case 5: // the script's form on top closed
            if (modal && !preview)
                modal->close();
            break;
        case 6: // Escape to the focused widget
            if (QWidget* focus = QApplication::focusWidget(); focus && (!modal || modal->isAncestorOf(focus) || focus == modal)) {
                QPointer<QWidget> target = focus;
                Post([target] {
                    if (target)
                        QTest::keyClick(target, Qt::Key_Escape);
                });
            }
            break;
        case 7: // anywhere on a preview's pages
            if (preview) {
                QPointer<QWidget> viewport = preview->Preview()->Workspace()->viewport();
                const QPoint at(Pick(std::max(1, viewport->width())), Pick(std::max(1, viewport->height())));
                Post([viewport, at] {
                    if (viewport)
                        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
                });
            }
            break;
        case 8: // a preview closed
            if (preview && Pick(3) == 0)
                preview->close();
            break;
        case 9: // the window on top closed by the window manager (its close button)
            if (QWidget* top = modal ? modal : preview)
                CloseByWindowManager(*top);
            break;
        case 10: // Alt+F4, to whichever window has the keys once the one on top was asked to take them
            if (QWidget* top = modal ? modal : preview) {
                if (!UnderWindowManager()) {
                    CloseByWindowManager(*top);
                } else {
                    top->activateWindow();
                    testsupport::XPressKey("F4", false, false, true);
                }
            }
            break;
        case 11: // Escape through the X server, to whichever window has the keys
            if (UnderWindowManager())
                testsupport::XPressKey("Escape");
            break;
        case 12: // a helper form's button or edit clicked
        case 13: // a helper form activated
            if (helper) {
                QWidget* control = Pick(2) ? static_cast<QWidget*>(helper->findChild<QPushButton*>())
                                           : static_cast<QWidget*>(helper->findChild<QLineEdit*>());
                QPointer<QWidget> target = control;
                const bool click = Pick(2);
                Post([helper, target, click] {
                    if (helper)
                        helper->activateWindow();
                    if (target && click)
                        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
                });
            }
            break;
        case 14: // a helper form closed
            if (helper && Pick(2) == 0)
                Post([helper] {
                    if (helper)
                        helper->close();
                });
            break;
        default: break; // the clerk reads
        }
    }

    static bool UnderWindowManager()
    {
        return !testsupport::WindowManagerOfThisRun().empty() && testsupport::XInputAvailable();
    }
    // Offscreen, as the window manager's close reaches the window.
    static void CloseByWindowManager(QWidget& window)
    {
        if (!testsupport::XCloseByWindowManager(window) && window.windowHandle())
            window.windowHandle()->close();
    }

    // The window on top first: a script's form, else the previews.
    static void CloseEverything(QWidget* modal, const std::vector<TfrxPreviewForm*>& previews)
    {
        if (modal && !qobject_cast<TfrxPreviewForm*>(modal)) {
            modal->close();
            return;
        }
        for (TfrxPreviewForm* form : previews)
            form->close();
        if (!modal)
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible() && qobject_cast<plat::TForm*>(window) && !qobject_cast<TfrxDesignerForm*>(window) &&
                    window->windowTitle() != QString::fromUtf8(kHelperCaption))
                    window->close(); // a form a script left open (a helper form stays for the next run)
    }

    std::mt19937& random_;
    QTimer timer_;
    int actions_ = 0;
};

// One run over a template with a helper form: shown in the modal preview or the designer's
// Preview two or three times, the random clerk over it each time.
void RandomKeptFormRun(std::mt19937& random, int run, std::string& failure)
{
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const auto owner = static_cast<TKeptOwner>(pick(4));
    const auto event = static_cast<TKeptEvent>(pick(4));
    const std::string language = testsupport::kScriptLanguages[pick(4)];
    const std::string family = pick(2) ? "TForm" : "TDataModule";
    const bool inDesigner = pick(2) == 0;
    const bool oldStyle = pick(4) == 0;
    const int shows = 2 + pick(2);
    SCOPED_TRACE("run " + std::to_string(run) + ": helper form, owner " + std::to_string(int(owner)) + ", event " +
                 std::to_string(int(event)) + ", " + language + ", F a " + family +
                 (inDesigner ? ", designer's Preview" : ", modal preview") + (oldStyle ? ", old-style" : "") + ", " +
                 std::to_string(shows) + " times");
    TDesignerWindowFixture f;
    frxSetMessageBoxHook([](const std::string&, const std::string&, int) { return static_cast<int>(IDOK); });
    frxGlobalVariables().SetVariable("Runs", plat::Variant(0));
    TfrxReport& report = f.Report();
    testsupport::BuildListReport(report, "Wiersz [Line]", 2, language, KeptFormScript(language, owner, event, family));
    report.SetOldStyleProgress(oldStyle);
    report.PreviewOptions()->SetMaximized(false);
    report.PreviewOptions()->SetModal(true);
    TfrxDesignerForm* w = inDesigner ? &f.Open() : nullptr;
    f.OnPreview = [](TfrxReport& r) { r.ShowReport(); };
    for (int show = 0; show < shows && failure.empty(); ++show) {
        TRandomClerk clerk(random);
        if (w)
            testsupport::KeyToFocus(*w, Qt::Key_P, Qt::ControlModifier);
        else
            report.ShowReport(true);
        if (!QTest::qWaitFor([] { return testsupport::OpenPreviews().empty() && !QApplication::activeModalWidget(); }, 30000))
            failure = "a window of the run stayed open";
        if (w && !w->isVisible())
            failure = "the designer went away";
        // Between the runs the clerk works with what the runs left on the screen.
        TRandomClerk between(random);
        if (!QTest::qWaitFor([&between] { return between.Actions() >= kActionsPerRun; }, 30000))
            failure = "the clerk could not go on between the runs";
    }
    if (w)
        f.CloseWindow();
    if (report.Preparing() || report.ScriptRunning())
        failure = "the report still runs after its run";
    frxGlobalVariables().Clear();
    frxSetMessageBoxHook({});
    // The helper forms the application owns go, as at the program's end.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->windowTitle() == QString::fromUtf8(kHelperCaption))
            if (plat::TComponent* form = plat::TComponent::FromWindow(window))
                form->deleteLater();
    QApplication::processEvents();
}

// One run: a template of a random case, shown in the modal preview or the designer's Preview, the
// random clerk over it until it is over.
void RandomRun(std::mt19937& random, int run, std::string& failure)
{
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    if (pick(3) == 0) {
        RandomKeptFormRun(random, run, failure);
        return;
    }
    const TShowTrigger trigger = kRandomTriggers[pick(static_cast<int>(std::size(kRandomTriggers)))];
    const TShowWhere where = pick(2) ? TShowWhere::PreviewClick : TShowWhere::FormButton;
    const std::string language = testsupport::kScriptLanguages[pick(4)];
    const bool inDesigner = pick(4) == 0;
    const bool oldStyle = pick(4) == 0;
    SCOPED_TRACE("run " + std::to_string(run) + ": " + TriggerName(trigger) +
                 (where == TShowWhere::PreviewClick ? ", preview click, " : ", form button, ") + language +
                 (inDesigner ? ", designer's Preview" : ", modal preview") + (oldStyle ? ", old-style" : ""));
    TDesignerWindowFixture f;
    int boxes = 0;
    frxSetMessageBoxHook([&boxes](const std::string&, const std::string&, int) {
        ++boxes;
        return static_cast<int>(IDOK);
    });
    const std::string selfFreeing = f.Temp.file("sam.zu3");
    SaveSelfFreeingTemplate(selfFreeing, language);
    TfrxReport& report = f.Report();
    BuildHandlerShowsReport(report, language, trigger, where, selfFreeing);
    report.SetOldStyleProgress(oldStyle);
    report.PreviewOptions()->SetMaximized(false);
    {
        TRandomClerk clerk(random);
        if (inDesigner) {
            TfrxDesignerForm& w = f.Open();
            f.OnPreview = [](TfrxReport& r) { r.ShowReport(); };
            testsupport::KeyToFocus(w, Qt::Key_P, Qt::ControlModifier);
            if (!w.isVisible())
                failure = "the designer went away";
            f.CloseWindow();
        } else {
            report.PreviewOptions()->SetModal(true);
            report.ShowReport(true);
        }
        // What is still open (a report shown without a window of the report's own) is closed.
        if (!QTest::qWaitFor([] { return testsupport::OpenPreviews().empty() && !ScriptWindow(QString::fromUtf8(kWaitCaption)) &&
                                    !ButtonCaptioned(QString::fromUtf8(kRefreshCaption)); },
                             30000))
            failure = "a window of the run stayed open";
    }
    if (report.Preparing() || report.ScriptRunning())
        failure = "the report still runs after its run";
    frxGlobalVariables().Clear();
    frxSetMessageBoxHook({});
    QApplication::processEvents();
}

} // namespace

TEST(HandlerShowsRandom, ASeededRandomRunLeavesTheProgramAlive)
{
    const unsigned seed = testsupport::MonkeySeed(kSeed);
    std::mt19937 random(seed);
    const qint64 budget = qEnvironmentVariableIntValue("VUSKAN_MONKEY_SECONDS") * 1000LL;
    QElapsedTimer clock;
    clock.start();
    int run = 0;
    std::string failure;
    for (; failure.empty() && (budget > 0 ? clock.elapsed() < budget : run < kRuns); ++run)
        RandomRun(random, run, failure);
    EXPECT_EQ(failure, "") << "seed " << seed << ", run " << run - 1;
    RecordProperty("runs", run);
    if (budget > 0)
        std::fprintf(stderr, "random run: seed %u, %d runs in %lld ms\n", seed, run, static_cast<long long>(clock.elapsed()));
}

TEST(HandlerShowsRandomWindowManager, UnderXvfbWithOpenbox)
{
    // A run made as long as wanted is given the time it asks for.
    const int seconds = qEnvironmentVariableIntValue("VUSKAN_MONKEY_SECONDS");
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("HandlerShowsRandom.*", 1, 240000 + seconds * 1000);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}
