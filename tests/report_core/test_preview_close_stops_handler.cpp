// A script that waits for the user in a loop of its own (Application.ProcessMessages over and
// over) is stopped by every way the window it waits under is closed, as Escape in the preview has
// long stopped it: Escape, the title bar's close button (the window manager's close), Alt+F4 and
// the end of the program (its main window closed). The windows: the preview of a text object's
// click handler that loops, of one that shows its report again first, of a main block that loops
// while the report is being prepared, and a script form whose button's handler loops. Each row
// ends with the handler stopped by the close (or the program's event loop returned, so that the
// process can end), the closed window gone, and a preview left open still showing its pages. The
// languages take turns. The report is shown as the register shows it (ShowReport, a modal
// preview); the end of the program needs a window left to close it from, so there the preview and
// the form are not modal. The same again under Xvfb with openbox, where the keys and the window
// manager's close go through the X server.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "preview_run_fixture.h"
#include "report/core/model/services.h"
#include "report/core/model/views/view.h"
#include "report/core/startup.h"
#include "report/core/util/messages.h"
#include "script/fs_script.h"
#include "support/hostile_scripts.h"
#include "support/open_previews.h"
#include "support/own_process.h"
#include "support/screens.h"
#include "support/second_reports.h"
#include "support/x_close.h"
#include "support/x_input.h"
#include "support/xvfb_rerun.h"

namespace closestop {

using report::TfrxPreviewForm;
using report::TfrxReport;

// Where the script waits for the user.
enum class TWaiter {
    PreviewClick,      // Memo1's OnPreviewClick loops
    PreviewClickShown, // Memo1's OnPreviewClick shows its report again, then loops
    MainBlock,         // the main block loops while the report is being prepared
    FormButton,        // OnPreviewClick shows a form whose button's OnClick loops
};
// How the user closes the window the script waits under.
enum class TCloseWay { Escape, CloseButton, AltF4, ProgramEnd };

const char* WaiterName(TWaiter w)
{
    switch (w) {
    case TWaiter::PreviewClick: return "preview click";
    case TWaiter::PreviewClickShown: return "preview click, report shown again";
    case TWaiter::MainBlock: return "main block";
    case TWaiter::FormButton: return "form button";
    }
    return "";
}

const char* WayName(TCloseWay w)
{
    switch (w) {
    case TCloseWay::Escape: return "Escape";
    case TCloseWay::CloseButton: return "close button";
    case TCloseWay::AltF4: return "Alt+F4";
    case TCloseWay::ProgramEnd: return "program end";
    }
    return "";
}

void PrintTo(TWaiter w, std::ostream* out) { *out << WaiterName(w); }
std::string WaiterTestName(const ::testing::TestParamInfo<TWaiter>& info)
{
    const char* const names[] = {"PreviewClick", "PreviewClickShown", "MainBlock", "FormButton"};
    return names[static_cast<int>(info.param)];
}

constexpr TWaiter kWaiters[] = {TWaiter::PreviewClick, TWaiter::PreviewClickShown, TWaiter::MainBlock,
                                TWaiter::FormButton};
const char* const kWaitButton = "Pętla";
// The key code and key symbol of Escape on an X server's keyboard.
constexpr quint32 kEscapeScanCode = 9, kEscapeKeySym = 0xff1b;
const char* const kWaitForm = "Czekanie";

// The script of the case: the waiting part marks frxGlobalVariables' "Czeka", then loops.
std::string WaiterScript(const std::string& language, TWaiter waiter, bool modal)
{
    std::vector<std::string> wait = {"frxGlobalVariables[\"Czeka\"] = 1",
                                     testsupport::LoopIn(language, 1000000000, {"Application.ProcessMessages()"})};
    switch (waiter) {
    case TWaiter::PreviewClick:
        return testsupport::ProgramIn(language, "K", {{"Memo1OnPreviewClick", "TfrxComponent", wait}}, {});
    case TWaiter::PreviewClickShown:
        wait.insert(wait.begin(), "Report.ShowReport()");
        return testsupport::ProgramIn(language, "K", {{"Memo1OnPreviewClick", "TfrxComponent", wait}}, {});
    case TWaiter::MainBlock: return testsupport::ProgramIn(language, "K", {}, wait);
    case TWaiter::FormButton:
        return testsupport::ProgramIn(
            language, "K, F, B",
            {{"BClick", "TObject", wait},
             {"Memo1OnPreviewClick",
              "TfrxComponent",
              {"F = TForm.Create(nil)", std::string("F.Caption = \"") + kWaitForm + "\"", "B = TButton.Create(F)",
               "B.Parent = F", std::string("B.Caption = \"") + kWaitButton + "\"", "B.SetBounds(20, 20, 120, 30)",
               "B.OnClick = \"BClick\"", modal ? "F.ShowModal()" : "F.Show()"}}},
            {});
    }
    return {};
}

bool UnderWindowManager()
{
    return !testsupport::WindowManagerOfThisRun().empty() && testsupport::XInputAvailable();
}

// The visible button of that caption on any window; nullptr when none is up.
QAbstractButton* WaitButton()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
                if (button->isVisible() && button->text() == QString::fromUtf8(kWaitButton))
                    return button;
    return nullptr;
}

void PostClick(QWidget* widget, QPoint at)
{
    QPointer<QWidget> target = widget;
    QTimer::singleShot(0, [target, at] {
        if (target)
            QTest::mouseClick(target, Qt::LeftButton, {}, at);
    });
}

// The clerk of one case, driven by a timer from inside whatever loop runs: clicks the text object
// once the preview shows its pages (and the form's button when the script shows one), waits until
// the script waits, closes the window it waits under in the case's way, and looks at what is left.
// A script the close did not stop is stopped by the test (a report's stop) once the thread has
// worked 20 s of processor time since the close, so that the case fails instead of hanging.
class TCloseClerk {
public:
    TCloseClerk(TfrxReport& report, TWaiter waiter, TCloseWay way, QWidget* mainWindow, std::string shot)
        : report_(report), waiter_(waiter), way_(way), main_(mainWindow), shot_(std::move(shot))
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Step(); });
        timer_.start();
        sinceStart_.start();
    }
    bool Sent() const { return sent_; }
    // The script stopped after the close, without the test's stop.
    bool StoppedByClose() const { return stopped_ && !(rescue_ && rescue_->Rescued()); }
    bool Finished() const { return step_ == kFinished; }
    // The window closed is hidden or gone once the script has stopped.
    bool WindowWent() const { return windowWent_; }
    // The window manager or the X server had the keys on the window when they were sent.
    bool KeysReachedTheWindow() const { return keysThere_; }
    // Ink in the page of the preview left open after the form closed (-1: none was left).
    int PreviewInkAfter() const { return inkAfter_; }

private:
    enum { kOpen, kButton, kWaiting, kKeys, kClosing, kPreviewLeft, kFinished };

    static bool ScriptWaits() { return report::frxGlobalVariables().IndexOf("Czeka") >= 0; }
    TfrxPreviewForm* Preview() const { return dynamic_cast<TfrxPreviewForm*>(report_.PreviewForm()); }
    bool ReportIdle() const { return testsupport::PreparationOver(report_) && report_.Script().Run.Depth == 0; }
    // Nothing came of the click a while after it (the preview was still laying its pages out).
    bool ClickMissed() const
    {
        return report_.Script().Run.Depth == 0 && !ScriptWaits() && !WaitButton() && sinceClick_.elapsed() > 2000;
    }

    void Step()
    {
        // A case that never got to the close (the script never waited) ends all the same.
        if (step_ < kClosing && sinceStart_.elapsed() > 60000) {
            Finish();
            return;
        }
        switch (step_) {
        case kOpen: Open(); return;
        case kButton:
            if (ClickMissed()) {
                step_ = kOpen;
            } else if (QAbstractButton* button = WaitButton()) {
                PostClick(button, button->rect().center());
                step_ = kWaiting;
            }
            return;
        case kWaiting:
            if (waiter_ != TWaiter::MainBlock && waiter_ != TWaiter::FormButton && ClickMissed()) {
                step_ = kOpen;
                return;
            }
            if (!ScriptWaits() || report_.Script().Run.Depth == 0)
                return;
            // Showing the report again from a handler refreshes the window clicked in, which the
            // report then no longer names its preview form.
            if (!preview_)
                preview_ = Preview();
            waitsUnder_ = waiter_ == TWaiter::FormButton ? WaitButton()->window() : static_cast<QWidget*>(preview_.data());
            target_ = way_ == TCloseWay::ProgramEnd ? main_.data() : waitsUnder_.data();
            sinceKeys_.start();
            step_ = kKeys;
            return;
        case kKeys: Keys(); return;
        case kClosing: Closing(); return;
        case kPreviewLeft:
            if (preview_ && preview_->isVisible() && !testsupport::PreparationOver(report_))
                return;
            if (preview_ && preview_->isVisible()) {
                inkAfter_ = testsupport::PreviewPageInk(*preview_);
                testsupport::SaveShot(preview_->grab().toImage(), QString::fromStdString(shot_ + "_after.png"));
                preview_->close();
            }
            Finish();
            return;
        default: return;
        }
    }

    void Open()
    {
        if (waiter_ == TWaiter::MainBlock) {
            if (ScriptWaits())
                step_ = kWaiting;
            return;
        }
        TfrxPreviewForm* form = Preview();
        if (!form || !form->isVisible() || !ReportIdle())
            return;
        const QPoint at = testsupport::ClickableMemoPoint(*form);
        if (at.x() < 0)
            return;
        sinceClick_.start();
        preview_ = form;
        PostClick(form->Preview()->Workspace()->viewport(), at);
        step_ = waiter_ == TWaiter::FormButton ? kButton : kWaiting;
    }

    // Escape and Alt+F4 go to the window that has the keys: the one the script waits under is
    // made active first.
    void Keys()
    {
        if (!target_) {
            Finish();
            return;
        }
        const bool keys = way_ == TCloseWay::Escape || way_ == TCloseWay::AltF4;
        if (keys && UnderWindowManager() && !testsupport::XHasTheKeys(*target_) && sinceKeys_.elapsed() < 10000) {
            target_->activateWindow();
            return;
        }
        keysThere_ = !keys || !UnderWindowManager() || testsupport::XHasTheKeys(*target_);
        if (waitsUnder_)
            testsupport::SaveShot(waitsUnder_->grab().toImage(), QString::fromStdString(shot_ + "_waiting.png"));
        Close(*target_);
        sent_ = true;
        rescue_.emplace(report_);
        step_ = kClosing;
    }

    void Close(QWidget& window)
    {
        const bool x = UnderWindowManager();
        QPointer<QWidget> target = &window;
        switch (way_) {
        case TCloseWay::Escape:
            if (x) {
                testsupport::XPressKey("Escape");
            } else {
                // To the focused widget, as the window system delivers the key: with its own key
                // code, which a script form's controls read.
                QTimer::singleShot(0, [target] {
                    if (!target)
                        return;
                    QWidget* focused = target->focusWidget() ? target->focusWidget() : target.data();
                    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                        QKeyEvent key(type, Qt::Key_Escape, Qt::NoModifier, kEscapeScanCode, kEscapeKeySym, 0,
                                      QStringLiteral("\x1b"));
                        QApplication::sendEvent(focused, &key);
                    }
                });
            }
            return;
        case TCloseWay::AltF4:
            if (x) {
                testsupport::XPressKey("F4", false, false, true);
                return;
            }
            [[fallthrough]]; // offscreen, as the window manager's close reaches the window
        case TCloseWay::CloseButton:
        case TCloseWay::ProgramEnd:
            if (!testsupport::XCloseByWindowManager(window))
                QTimer::singleShot(0, [target] {
                    if (target && target->windowHandle())
                        target->windowHandle()->close();
                });
            return;
        }
    }

    void Closing()
    {
        if (report_.Script().Run.Depth > 0)
            return;
        stopped_ = true;
        if (way_ == TCloseWay::ProgramEnd) {
            windowWent_ = !main_ || !main_->isVisible();
            Finish();
            return;
        }
        // The window goes once the script that held it has returned.
        if (target_ && target_->isVisible() && sinceKeys_.elapsed() < 20000)
            return;
        windowWent_ = !target_ || !target_->isVisible();
        step_ = waiter_ == TWaiter::FormButton ? kPreviewLeft : kFinished;
        if (step_ == kFinished)
            Finish();
    }

    void Finish()
    {
        step_ = kFinished;
        timer_.stop();
        // Whatever is left open ends the case: ShowReport returns once its preview has closed.
        if (way_ != TCloseWay::ProgramEnd)
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible())
                    window->close();
    }

    TfrxReport& report_;
    TWaiter waiter_;
    TCloseWay way_;
    QPointer<QWidget> main_;
    std::string shot_;
    QTimer timer_;
    QElapsedTimer sinceStart_, sinceClick_, sinceKeys_;
    QPointer<QWidget> target_, waitsUnder_; // the window closed; the one the script waits under
    QPointer<TfrxPreviewForm> preview_;
    std::optional<enginetest::TRunRescue> rescue_;
    int step_ = kOpen;
    bool sent_ = false, stopped_ = false, windowWent_ = false, keysThere_ = false;
    int inkAfter_ = -1;
};

// The report library started, with its preview window, before a report is made.
struct TReportLibrary {
    TReportLibrary()
    {
        report::frxStartUp();
        report::frxRegisterPreviewForm();
    }
};

// The report of a case: Page1 > MasterData1 (two rows) > Memo1, whose OnPreviewClick is
// Memo1OnPreviewClick, with the case's script; message boxes kept, answered OK.
class TCloseCase : TReportLibrary {
public:
    TCloseCase(TWaiter waiter, const std::string& language, bool modal)
    {
        report::frxSetMessageBoxHook([this](const std::string& text, const std::string&, int) {
            boxes += text + "\n";
            return static_cast<int>(report::IDOK);
        });
        testsupport::BuildListReport(report, "Wiersz [Line]", 2, language, WaiterScript(language, waiter, modal));
        qobject_cast<report::TfrxMemoView*>(report.FindObject("Memo1"))->SetOnPreviewClick("Memo1OnPreviewClick");
        report.PreviewOptions()->SetModal(modal);
        report::frxGlobalVariables().Clear();
    }
    ~TCloseCase()
    {
        report::frxGlobalVariables().Clear();
        report::frxSetMessageBoxHook(nullptr);
    }
    TfrxReport report;
    std::string boxes;
};

std::string ShotName(TWaiter waiter, TCloseWay way)
{
    std::string name = std::string(WaiterName(waiter)) + "_" + WayName(way);
    for (char& c : name)
        if (c == ' ' || c == ',' || c == '+')
            c = '_';
    return name;
}

} // namespace closestop

using namespace closestop;

// The window closed in each way but the program's end (which ends every event loop of the process
// for good: the test below).
TEST(WindowCloseStopsScript, EachCloseOfTheWindowStopsTheScriptWaitingUnderIt)
{
    int turn = 0;
    for (TWaiter waiter : kWaiters)
        for (TCloseWay way : {TCloseWay::Escape, TCloseWay::CloseButton, TCloseWay::AltF4}) {
            const std::string language = testsupport::kScriptLanguages[turn++ % 4];
            SCOPED_TRACE(std::string(WaiterName(waiter)) + ", " + WayName(way) + ", " + language);
            TCloseCase c(waiter, language, true);
            TCloseClerk clerk(c.report, waiter, way, nullptr, ShotName(waiter, way));
            c.report.ShowReport(true); // returns once the preview has closed
            EXPECT_TRUE(QTest::qWaitFor([&] { return clerk.Finished(); }, 30000));
            EXPECT_TRUE(clerk.Sent()) << "the script never waited";
            EXPECT_TRUE(clerk.KeysReachedTheWindow()) << testsupport::XWhereTheKeysAre();
            EXPECT_TRUE(clerk.StoppedByClose()) << "the script went on under the closed window";
            EXPECT_TRUE(clerk.WindowWent());
            EXPECT_EQ(c.report.PreviewForm(), nullptr);
            EXPECT_EQ(c.boxes, "");
            if (waiter == TWaiter::FormButton) {
                EXPECT_GT(clerk.PreviewInkAfter(), 200) << "the preview left open does not show its pages";
            }
            QApplication::processEvents();
        }
}

// The program's main window closed by the window manager while the script waits: the script
// stops, and the program's event loop returns, so the process ends. In a process of its own.
class WindowCloseStopsScriptAtProgramEnd : public ::testing::TestWithParam<TWaiter> {};

TEST_P(WindowCloseStopsScriptAtProgramEnd, ClosingTheMainWindowStopsTheScriptAndTheProgramEnds)
{
    if (!testsupport::InAProcessOfItsOwn())
        return;
    const TWaiter waiter = GetParam();
    const std::string language = testsupport::kScriptLanguages[static_cast<int>(waiter) % 4];
    SCOPED_TRACE(std::string(WaiterName(waiter)) + ", " + language);
    auto main = std::make_unique<plat::TForm>();
    main->SetCaption("Vuskan");
    main->resize(400, 300);
    plat::Application().SetMainForm(main.get());
    main->Show();
    TCloseCase c(waiter, language, false);
    TCloseClerk clerk(c.report, waiter, TCloseWay::ProgramEnd, main.get(), ShotName(waiter, TCloseWay::ProgramEnd));
    c.report.ShowReport(true); // a preview of its own, not modal
    EXPECT_EQ(plat::Application().Run(), 0); // returns once the program has been told to end and nothing holds it
    EXPECT_TRUE(QTest::qWaitFor([&] { return clerk.Finished(); }, 30000));
    EXPECT_TRUE(clerk.Sent()) << "the script never waited";
    EXPECT_TRUE(clerk.StoppedByClose()) << "the script went on after the program's end";
    EXPECT_TRUE(clerk.WindowWent());
    EXPECT_TRUE(plat::Application().Terminated());
    EXPECT_EQ(c.boxes, "");
    plat::Application().SetMainForm(nullptr);
}

INSTANTIATE_TEST_SUITE_P(AtProgramEnd, WindowCloseStopsScriptAtProgramEnd, ::testing::ValuesIn(kWaiters), WaiterTestName);

TEST(WindowCloseStopsScriptWindowManager, UnderXvfbWithOpenbox)
{
    const testsupport::XvfbRerun run = testsupport::RerunUnderXvfb(
        "WindowCloseStopsScript.*:AtProgramEnd/WindowCloseStopsScriptAtProgramEnd.*", 5);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}
