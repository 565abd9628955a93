// A template whose main block makes a helper form W (owned by the report, by the application, by
// another form of its own, or by nothing) with a button B and an edit E, hands one of W's events to
// a procedure of the script (B's click, W's activation and deactivation, E's exit, W's end), and
// shows W; when W's end is the event, the main block also frees a form or data module F whose
// child form's OnDestroy frees F once more. Then the script's procedures go: the report is prepared
// a second time, the designer's Preview ends, or the designer (opened as "Edycja wydruku" opens it)
// is closed after its Preview. Whatever the clerk does with the first W afterwards (clicks its
// button, activates it and another window, leaves its edit, or W goes with its owner), and
// whatever fires while the first run's objects are freed (W's end, E losing the focus as W's
// window goes), runs nothing and ends nothing: a W with an owner stays on the screen, its button
// and edit shown, doing nothing; a W without one goes. In each language in turn, offscreen and
// under Xvfb with openbox through the X server's own clicks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>

#include "platform/rtl/inifiles.h"
#include "report/core/preview/preview_form.h"
#include "report/designer/startup.h"
#include "kept_forms.h"
#include "report_designer/designer_window_fixture.h"
#include "script/bindings/fs_controls.h"
#include "script/fs_classes.h"
#include "script/fs_script.h"
#include "support/focus_keys.h"
#include "support/hostile_scripts.h"
#include "support/second_reports.h"
#include "support/screens.h"
#include "support/x_input.h"
#include "support/x_requests.h"
#include "support/x_window_props.h"
#include "support/xvfb_rerun.h"

using namespace report;
using namespace designertest;

namespace {

using TOwner = TKeptOwner;
enum class TTrigger { SecondPreparation, DesignerPreview, DesignerClosed };

struct TKeptFormCase {
    TOwner owner;
    TKeptEvent event;
    TTrigger trigger;
    std::string language;
    // The class of F, the object freed while its child form's OnDestroy frees it again.
    std::string family;

    bool Owned() const { return owner == TOwner::Report || owner == TOwner::Application; }
    std::string What() const
    {
        static const char* const owners[] = {"owned by the report", "owned by the application", "owned by a form",
                                             "without an owner"};
        static const char* const events[] = {"click", "activation", "exit", "destroy"};
        static const char* const triggers[] = {"a second preparation", "the designer's Preview", "the designer closed"};
        return std::string("W ") + owners[int(owner)] + ", " + events[int(event)] + ", " + triggers[int(trigger)] +
               ", " + language + (event == TKeptEvent::Destroy ? ", F a " + family : "");
    }
};

std::vector<TKeptFormCase> KeptFormCases()
{
    std::vector<TKeptFormCase> cases;
    int turn = 0;
    for (TTrigger trigger : {TTrigger::SecondPreparation, TTrigger::DesignerPreview, TTrigger::DesignerClosed})
        for (TKeptEvent event : {TKeptEvent::Click, TKeptEvent::Activation, TKeptEvent::Exit, TKeptEvent::Destroy})
            for (TOwner owner : {TOwner::Report, TOwner::Application, TOwner::Form, TOwner::None}) {
                // Each owner with each event and with each trigger in every language.
                const int shift = static_cast<int>(event) + static_cast<int>(trigger);
                const std::string language = testsupport::kScriptLanguages[(turn + shift) % 4];
                cases.push_back({owner, event, trigger, language, (turn / 4) % 2 ? "TDataModule" : "TForm"});
                ++turn;
            }
    return cases;
}

std::string KeptFormScript(const TKeptFormCase& c)
{
    return designertest::KeptFormScript(c.language, c.owner, c.event, c.family);
}

std::string Shown(const std::vector<std::string>& boxes)
{
    std::string shown;
    for (const std::string& box : boxes)
        shown += box + "\n";
    return shown;
}

bool ThroughTheXServer() { return !testsupport::WindowManagerOfThisRun().empty() && testsupport::XInputAvailable(); }

// The visible top-level window of that title; nullptr when none is up.
QWidget* WindowTitled(const char* title)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowTitle() == QString::fromUtf8(title))
            return window;
    return nullptr;
}

// The first W, its controls, and how often its events fired (whatever runs them), in all and of
// each kind.
struct TFirstForm {
    QPointer<QWidget> window;
    QPointer<QPushButton> button;
    QPointer<QLineEdit> edit;
    QPointer<script::TCustomForm> form;
    std::vector<int> handles; // of W, B and E
    int fired = 0;
    std::array<int, 4> seen{}; // by TKeptEvent
    bool taken = false;

    void Take(QWidget* w)
    {
        taken = true;
        window = w;
        button = w->findChild<QPushButton*>();
        edit = w->findChild<QLineEdit*>();
        form = qobject_cast<script::TCustomForm*>(plat::TComponent::FromWindow(w));
        auto* b = button ? qobject_cast<script::TButton*>(plat::TComponent::FromWindow(button)) : nullptr;
        auto* e = edit ? qobject_cast<script::TEdit*>(plat::TComponent::FromWindow(edit)) : nullptr;
        ASSERT_TRUE(form && b && e);
        handles = {script::fsObjectHandle(form.data()), script::fsObjectHandle(b), script::fsObjectHandle(e)};
        const auto count = [this](TKeptEvent event) {
            return [this, event](QObject*) {
                ++fired;
                ++seen[static_cast<int>(event)];
            };
        };
        QObject::connect(form, &script::TCustomForm::OnActivate, count(TKeptEvent::Activation));
        QObject::connect(form, &script::TCustomForm::OnDeactivate, count(TKeptEvent::Activation));
        QObject::connect(form, &script::TCustomForm::OnDestroy, count(TKeptEvent::Destroy));
        QObject::connect(b, &script::TButton::OnClick, count(TKeptEvent::Click));
        QObject::connect(e, &script::TEdit::OnExit, count(TKeptEvent::Exit));
    }
};

// Counts the releases of the mouse button that reach the widget.
class TReleasesOn : public QObject {
public:
    explicit TReleasesOn(QWidget& widget) { widget.installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        Count += event->type() == QEvent::MouseButtonRelease;
        return false;
    }
};

// Waits until a click at the point of the widget `at` gives (taken from the widget as it is
// now: a window just shown may still change its size), sent through the X server, lands on it:
// its window mapped, placed and sized by the window manager, over every other window there. A
// window not in sight at the first look the clerk brings forward, as from the taskbar: the window
// manager places the helper forms of the runs as it likes, the second at times right over the
// first, and a window just opened or raised may not be in its place yet.
bool BringInSight(const QPointer<QWidget>& widget, const std::function<QPoint()>& at)
{
    const auto inSight = [&] { return widget && testsupport::XShowsAt(*widget, at()); };
    if (inSight() || !widget)
        return inSight();
    testsupport::XAskToActivate(testsupport::XId(*widget->window()));
    return QTest::qWaitFor(inSight, 10000);
}

// The clerk at the preview: once the run has ended, takes the first W (the first time) and closes
// the preview.
class TPreviewCloser {
public:
    TPreviewCloser(TfrxReport& report, TFirstForm& first) : report_(report), first_(first)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start(20);
    }
    int Closed() const { return closed_; }

private:
    void Look()
    {
        QWidget* preview = report_.PreviewForm();
        if (!preview || !preview->isVisible() || report_.Preparing() || report_.PreparationTimer().isActive() ||
            report_.Script().Run.Depth > 0)
            return;
        if (!first_.taken) {
            if (QWidget* w = WindowTitled(kHelperCaption))
                first_.Take(w);
            // What ran so far ran while the procedures were there.
            frxGlobalVariables().SetVariable("Sender", plat::Variant(std::string()));
            first_.fired = 0;
        }
        ++closed_;
        preview->close();
    }
    TfrxReport& report_;
    TFirstForm& first_;
    QTimer timer_;
    int closed_ = 0;
};

class KeptForms : public ::testing::Test {
protected:
    KeptForms()
    {
        frxStartUpDesigner(); // the program's report library, its designer and preview
        registerWindow.setWindowTitle("Rejestr");
        registerWindow.setGeometry(40, 300, 300, 200);
        registerWindow.show();
        registerWindow.activateWindow();
    }

    // Activates the window as the clerk does: a click on it (through the X server under X), on a
    // place of its own where no control is.
    void Activate(QWidget* target)
    {
        const QPointer<QWidget> window = target;
        if (!window)
            return;
        if (window->isActiveWindow())
            return;
        if (ThroughTheXServer()) {
            // In its bottom right corner, where no control is.
            const auto corner = [window] { return QPoint(window->width() - 6, window->height() - 6); };
            (void)BringInSight(window, corner); // what comes of it is checked by the caller
            if (window)
                testsupport::XClickAt(window->mapToGlobal(corner()));
        } else {
            window->activateWindow();
        }
        (void)QTest::qWaitFor([window] { return !window || window->isActiveWindow(); }, 10000);
    }
    // Clicks the control as the clerk does (its window activated first when it is not the active one).
    void Click(QWidget* target)
    {
        const QPointer<QWidget> control = target;
        if (!control)
            return;
        if (!control->window()->isActiveWindow())
            Activate(control->window());
        if (!control)
            return;
        if (ThroughTheXServer()) {
            const auto middle = [control] { return control->rect().center(); };
            (void)BringInSight(control, middle);
            if (!control)
                return;
            TReleasesOn releases(*control);
            testsupport::XClickAt(control->mapToGlobal(middle()));
            (void)QTest::qWaitFor([&] { return !control || releases.Count > 0; }, 10000);
        } else {
            QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        }
        QApplication::processEvents();
    }

    // Ctrl+P in the designer, as the clerk presses it (through the X server under X, the designer
    // activated first); returns once the Preview is over and its preview closed.
    void PressPreview(TfrxDesignerForm& w, const TPreviewCloser& closer, const int& previewRuns)
    {
        if (!ThroughTheXServer()) {
            testsupport::KeyToFocus(w, Qt::Key_P, Qt::ControlModifier);
            return;
        }
        // A key pressed while the window manager still moves the keyboard over may go astray: the
        // clerk presses it again when nothing came of it.
        const int before = previewRuns;
        for (int press = 0; press < 3 && previewRuns == before; ++press) {
            Activate(&w);
            testsupport::XPressKey("p", true);
            (void)QTest::qWaitFor([&] { return previewRuns != before; }, 10000);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return closer.Closed() > 0 && !w.Report()->PreviewForm(); }, 60000))
            << "the Preview did not end: " << testsupport::XWhereTheKeysAre();
    }

    // What the clerk does with the first W before its procedures go: its edit taken into, or the
    // window activated, so that the focus and the activation leave it while they go.
    void BeforeTrigger(const TKeptFormCase& c, TFirstForm& first)
    {
        if (c.event == TKeptEvent::Exit)
            Click(first.edit);
        else if (c.event == TKeptEvent::Activation)
            Activate(first.window);
    }

    // What the clerk does with the first W once its procedures are gone; the event reaches W.
    void AfterTrigger(const TKeptFormCase& c, TFirstForm& first)
    {
        // Counted by the event of the case: W's activation moving to the next run's form is no click.
        int& seen = first.seen[static_cast<int>(c.event)];
        const int before = seen;
        DoAfterTrigger(c, first);
        // On a busy machine an action may come to nothing (a click before the window manager has
        // given the window its place); the clerk does it again.
        const bool reachesW = c.Owned() && c.event != TKeptEvent::Destroy;
        for (int again = 0; again < 2 && reachesW && seen == before; ++again)
            DoAfterTrigger(c, first);
        if (reachesW && seen == before) {
            ADD_FAILURE() << "the clerk's " << (c.event == TKeptEvent::Click ? "click" : "action") << " did not reach W; "
                          << (ThroughTheXServer() ? testsupport::XWhereTheKeysAre() : std::string());
            testsupport::SaveShot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                                  QString("screen_not_reached_%1.png").arg(index_));
        }
    }
    void DoAfterTrigger(const TKeptFormCase& c, TFirstForm& first)
    {
        switch (c.event) {
        case TKeptEvent::Click: Click(first.button); break;
        case TKeptEvent::Activation:
            Activate(first.window);
            Activate(&registerWindow);
            break;
        case TKeptEvent::Exit:
            Click(first.edit);
            Click(first.button);
            break;
        case TKeptEvent::Destroy: break; // W goes with its owner
        }
    }

    // A W with an owner is on the screen, showing its button; one without is gone.
    void CheckFirstForm(const TKeptFormCase& c, TFirstForm& first, int index)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!c.Owned()) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return first.form.isNull(); }, 10000)) << "W is still there";
            return;
        }
        ASSERT_TRUE(first.window && first.window->isVisible()) << "W left the screen";
        const QImage shot = first.window->grab().toImage();
        testsupport::SaveShot(shot, QString("case_%1.png").arg(index));
        EXPECT_GT(testsupport::DistinctColours(shot), 3) << "W shows nothing";
        ASSERT_TRUE(first.button);
        const QRect r = first.button->geometry();
        int ink = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ink += qGray(shot.pixel(x, y)) < 100;
        EXPECT_GT(ink, 20) << "W's button shows no caption";
    }

    // The first run's procedures went with the end of the designer's Preview or with the designer's
    // close; what ran before (W activated again as the preview and the designer left, over the
    // designer or not) ran while they were there.
    static void ForgetWhatRanBefore()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        frxGlobalVariables().SetVariable("Sender", plat::Variant(std::string()));
    }

    // Once the report has gone: nothing ran for the first W, its end was seen when it was the
    // event, and a W the application owns goes with the program's end.
    static void CheckAfterTheReport(const TKeptFormCase& c, TFirstForm& first)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CheckNothingRan(first);
        if (c.event == TKeptEvent::Destroy) {
            EXPECT_GT(first.fired, 0) << "W's end was not seen";
        }
        if (c.owner == TOwner::Application && c.event != TKeptEvent::Destroy)
            delete first.form.data(); // the program's end
    }

    // The script's handler ran for none of the first W's objects since the procedures went (the
    // first W is the first run's).
    static void CheckNothingRan(const TFirstForm& first)
    {
        const std::string ran =
            frxGlobalVariables().IndexOf("Sender") < 0 ? std::string() : plat::VarToStr(frxGlobalVariables().GetVariable("Sender"));
        for (int handle : first.handles)
            EXPECT_NE(ran, std::to_string(handle) + "@0") << "a procedure that was gone ran for the first W";
    }

    static void CheckFreedOnce(const TKeptFormCase& c)
    {
        if (c.event != TKeptEvent::Destroy)
            return;
        EXPECT_EQ(frxGlobalVariables().IndexOf("Freed") >= 0 ? frxGlobalVariables().GetVariable("Freed").AsInteger() : 0, 1)
            << "the main block did not go on after F.Free";
        EXPECT_EQ(frxGlobalVariables().IndexOf("FreedAgain") >= 0 ? frxGlobalVariables().GetVariable("FreedAgain").AsInteger() : 0,
                  1)
            << "G's OnDestroy did not go on after freeing F again";
    }

    void RunSecondPreparation(const TKeptFormCase& c, int index);
    void RunInDesigner(const TKeptFormCase& c, int index);

    QWidget registerWindow; // the register's main window, which the clerk works in besides
    int index_ = 0;         // of the case under way
};

void KeptForms::RunSecondPreparation(const TKeptFormCase& c, int index)
{
    std::vector<std::string> boxes;
    frxSetMessageBoxHook([&boxes](const std::string& text, const std::string&, int) {
        boxes.push_back(text);
        return static_cast<int>(IDOK);
    });
    TFirstForm first;
    {
        auto report = std::make_unique<TfrxReport>();
        testsupport::BuildListReport(*report, "Wiersz [Line]", 2, c.language, KeptFormScript(c));
        report->PreviewOptions()->SetModal(true);
        report->PreviewOptions()->SetMaximized(false);
        // Prepared before its preview shows: the second preparation frees the first run's objects
        // while W is still the window the clerk works in.
        report->SetOldStyleProgress(true);
        {
            TPreviewCloser closer(*report, first);
            report->ShowReport(true);
            ASSERT_EQ(closer.Closed(), 1) << Shown(boxes);
        }
        ASSERT_TRUE(first.taken) << "the first run showed no W";
        CheckFreedOnce(c);
        BeforeTrigger(c, first);
        first.fired = 0;
        frxGlobalVariables().SetVariable("Sender", plat::Variant(std::string()));
        {
            TPreviewCloser closer(*report, first); // the second run's W is not taken: the first is

            report->ShowReport(true);
            EXPECT_EQ(closer.Closed(), 1);
        }
        AfterTrigger(c, first);
        CheckNothingRan(first);
        CheckFirstForm(c, first, index);
        if (c.owner == TOwner::Application && c.event == TKeptEvent::Destroy)
            delete first.form.data(); // the program's end
    } // the report goes, and W with it when it owns W
    CheckAfterTheReport(c, first);
    EXPECT_EQ(Shown(boxes), "");
    frxSetMessageBoxHook({});
}

void KeptForms::RunInDesigner(const TKeptFormCase& c, int index)
{
    TFirstForm first;
    std::string shown;
    {
        TDesignerWindowFixture f;
        f.OnPreview = [](TfrxReport& r) { r.ShowReport(); };
        TfrxReport& report = f.Report();
        testsupport::BuildListReport(report, "Wiersz [Line]", 2, c.language, KeptFormScript(c));
        report.SetFileName(f.Temp.file("pomocnik.zu3"));
        TPreviewCloser closer(report, first);
        if (c.trigger == TTrigger::DesignerPreview) {
            // The designer where the clerk keeps it, not maximised (its settings as it left them
            // the last time, but for its place): the helper forms at its left stay in sight.
            f.Open();
            f.CloseWindow();
            {
                plat::TIniFile ini(f.Temp.file("designer.ini"));
                const std::string form = "Form4.TfrxDesignerForm";
                ini.WriteBool(form, "Maximized", false);
                for (const auto& [name, value] : {std::pair{"Left", 360}, {"Top", 30}, {"Width", 900}, {"Height", 680}})
                    ini.WriteInteger(form, name, value);
                ini.UpdateFile();
            }
            TfrxDesignerForm& w = f.Open();
            PressPreview(w, closer, f.PreviewRuns);
            ASSERT_TRUE(first.taken) << "the Preview showed no W";
            ForgetWhatRanBefore();
            AfterTrigger(c, first);
            CheckNothingRan(first);
            CheckFirstForm(c, first, index);
            EXPECT_TRUE(w.isVisible());
            EXPECT_GT(testsupport::DistinctColours(f.Shot()), 3) << "the designer draws its page";
            f.CloseWindow();
        } else {
            f.DesignModally([&](TfrxDesignerForm& w) {
                PressPreview(w, closer, f.PreviewRuns);
            });
            ASSERT_TRUE(first.taken) << "the Preview showed no W";
            ForgetWhatRanBefore();
            AfterTrigger(c, first);
            CheckNothingRan(first);
            CheckFirstForm(c, first, index);
        }
        CheckFreedOnce(c);
        if (c.owner == TOwner::Application && c.event == TKeptEvent::Destroy)
            delete first.form.data(); // the program's end
        for (const TShownBox& box : f.Boxes)
            shown += box.Text + "\n";
    } // the report goes, and W with it when it owns W
    CheckAfterTheReport(c, first);
    EXPECT_EQ(shown, "");
}

} // namespace

TEST_F(KeptForms, NoEventOfAFormARunLeftRunsAProcedureThatIsGone)
{
    const std::vector<TKeptFormCase> cases = KeptFormCases();
    for (size_t i = 0; i < cases.size(); ++i) {
        const TKeptFormCase& c = cases[i];
        SCOPED_TRACE(c.What());
        frxGlobalVariables().Clear();
        frxGlobalVariables().SetVariable("Runs", plat::Variant(0));
        index_ = static_cast<int>(i);
        if (c.trigger == TTrigger::SecondPreparation)
            RunSecondPreparation(c, static_cast<int>(i));
        else
            RunInDesigner(c, static_cast<int>(i));
        frxGlobalVariables().Clear();
        // The forms the application owns (the second run's) go as at the program's end.
        while (QWidget* left = WindowTitled(kHelperCaption)) {
            if (plat::TComponent* form = plat::TComponent::FromWindow(left))
                delete form;
            else
                delete left;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(KeptFormsWindowManager, UnderXvfbWithOpenbox)
{
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb("KeptForms.*", 1, 600000);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}
