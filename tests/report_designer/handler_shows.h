#pragma once
// A template whose preview click handler (or a button of a form that handler shows) calls
// Report.ShowReport and then goes on for a while, as a careless author writes it, and a clerk who
// clicks the text object in the preview the way a clerk does (a mouse click at the object's place
// on the page), clicks the form's button, closes the forms the script shows once their work is
// done and the preview at the end.
//
// The report holds Page1 > MasterData1 (two rows) > Memo1, whose OnPreviewClick is
// Memo1OnPreviewClick. Each handler that runs to its end sets frxGlobalVariables' "Done", which the
// runs that follow leave as it is.
//
// A timed case lasts past the preparation timer its Report.ShowReport started: after showing its
// report again the handler lets the window system in until the clerk has seen the timer fire
// under it (frxGlobalVariables' "Tick"). Its script keeps the order of what happened in
// frxGlobalVariables' "Order": "P" each time its main block runs (a preparation has begun), "H"
// when the click handler returns.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/preview/preview.h"
#include "report/core/preview/preview_form.h"
#include "report/core/preview/preview_workspace.h"
#include "report/core/model/services.h"
#include "report/core/model/views/view.h"
#include "script/fs_classes.h"
#include "script/fs_script.h"
#include "support/hostile_scripts.h"
#include "support/open_previews.h"
#include "support/second_reports.h"

namespace designertest {

using testsupport::ClickableMemoPoint;

// What the handler does after (or instead of) showing its own report again.
enum class TShowTrigger {
    Loop,             // Report.ShowReport, then a loop of a few million turns
    ProcessMessages,  // Report.ShowReport, then Application.ProcessMessages many times over
    ModalForm,        // Report.ShowReport, then a modal form of its own, which the clerk closes
    OldStyle,         // Report.OldStyleProgress := True, then Report.ShowReport
    SelfFreeingOld,   // shows a report it made, whose main block frees it, with the old-style progress
    SelfFreeingShown, // the same in a window of its own, prepared from the timer
    // Loops on Application.ProcessMessages until its window is closed (not among kShowTriggers:
    // it never gets to its end)
    Endless,
    EndlessAfterShow, // Report.ShowReport, then the same
};
// Where the handler runs: the text object's OnPreviewClick, or the OnClick of a button on a modal
// form that OnPreviewClick shows.
enum class TShowWhere { PreviewClick, FormButton };

inline const char* TriggerName(TShowTrigger t)
{
    switch (t) {
    case TShowTrigger::Loop: return "loop";
    case TShowTrigger::ProcessMessages: return "ProcessMessages";
    case TShowTrigger::ModalForm: return "modal form";
    case TShowTrigger::OldStyle: return "OldStyleProgress";
    case TShowTrigger::SelfFreeingOld: return "self-freeing report, old-style";
    case TShowTrigger::SelfFreeingShown: return "self-freeing report, own window";
    case TShowTrigger::Endless: return "endless ProcessMessages";
    case TShowTrigger::EndlessAfterShow: return "Report.ShowReport, then endless ProcessMessages";
    }
    return "";
}

// The handler shows its own report again (and goes on after that).
inline bool ShowsAgain(TShowTrigger t)
{
    return t == TShowTrigger::Loop || t == TShowTrigger::ProcessMessages || t == TShowTrigger::ModalForm;
}

inline constexpr TShowTrigger kShowTriggers[] = {TShowTrigger::Loop,           TShowTrigger::ProcessMessages,
                                                 TShowTrigger::ModalForm,      TShowTrigger::OldStyle,
                                                 TShowTrigger::SelfFreeingOld, TShowTrigger::SelfFreeingShown};

// The caption of the form's button and the title of the handler's own modal form.
inline const char* const kRefreshCaption = "Odśwież";
inline const char* const kWaitCaption = "Czekaj";
// The error of a preparation refused under the running script.
inline const char* const kRefusedWhileRunning = "The report cannot be prepared while its script runs";

// A template whose main block frees the report a handler made of it, through the handle the
// handler left in frxGlobalVariables under "Sam".
inline void SaveSelfFreeingTemplate(const std::string& file, const std::string& language)
{
    testsupport::SaveListTemplate(file, "Sam [Line]", 1, language,
                                  testsupport::ProgramIn(language, "S", {}, {"S = frxGlobalVariables[\"Sam\"]", "S.Free()"}));
}

// The statements of the trigger, in the form ScriptLineIn takes (LoopIn's as they are).
inline std::vector<std::string> TriggerLines(const std::string& language, TShowTrigger t, const std::string& selfFreeing)
{
    switch (t) {
    case TShowTrigger::Loop: return {"Report.ShowReport()", testsupport::LoopIn(language, 3000000, {})};
    case TShowTrigger::ProcessMessages:
        return {"Report.ShowReport()", testsupport::LoopIn(language, 3000, {"Application.ProcessMessages()"})};
    case TShowTrigger::ModalForm:
        return {"Report.ShowReport()", "G = TForm.Create(nil)", std::string("G.Caption = \"") + kWaitCaption + "\"",
                "G.ShowModal()", "G.Free()"};
    case TShowTrigger::OldStyle: return {"Report.OldStyleProgress = True", "Report.ShowReport()"};
    case TShowTrigger::Endless: return {testsupport::WhileIn(language, "1 == 1", {"Application.ProcessMessages()"})};
    case TShowTrigger::EndlessAfterShow:
        return {"Report.ShowReport()", testsupport::WhileIn(language, "1 == 1", {"Application.ProcessMessages()"})};
    case TShowTrigger::SelfFreeingOld:
    case TShowTrigger::SelfFreeingShown: {
        std::vector<std::string> lines = {"R = TfrxReport.Create(nil)", "frxGlobalVariables[\"Sam\"] = R",
                                          "R.LoadFromFile(\"" + selfFreeing + "\")", "R.PreviewOptions.Modal = False"};
        if (t == TShowTrigger::SelfFreeingOld)
            lines.push_back("R.OldStyleProgress = True");
        lines.push_back("R.ShowReport()");
        return lines;
    }
    }
    return {};
}

// The script of the report: the handler where asked, its trigger, then "Done" set; in a timed case
// the wait past the timer and the order kept.
inline std::string HandlerShowsScript(const std::string& language, TShowTrigger t, TShowWhere where,
                                      const std::string& selfFreeing, bool timed = false)
{
    std::vector<std::string> work = TriggerLines(language, t, selfFreeing);
    if (timed && ShowsAgain(t))
        work.push_back(testsupport::WhileIn(language, "frxGlobalVariables[\"Tick\"] == 0", {"Application.ProcessMessages()"}));
    work.push_back("frxGlobalVariables[\"Done\"] = 1");
    std::vector<std::string> returns, main;
    if (timed) {
        returns.push_back("frxGlobalVariables[\"Order\"] = frxGlobalVariables[\"Order\"] + \"H\"");
        main.push_back("frxGlobalVariables[\"Order\"] = frxGlobalVariables[\"Order\"] + \"P\"");
    }
    std::vector<testsupport::TScriptProc> procs;
    if (where == TShowWhere::PreviewClick) {
        work.insert(work.end(), returns.begin(), returns.end());
        procs.push_back({"Memo1OnPreviewClick", "TfrxComponent", work});
    } else {
        procs.push_back({"BClick", "TObject", work});
        std::vector<std::string> click = {"F = TForm.Create(nil)", "B = TButton.Create(F)", "B.Parent = F",
                                          std::string("B.Caption = \"") + kRefreshCaption + "\"",
                                          "B.SetBounds(20, 20, 120, 30)", "B.OnClick = \"BClick\"", "F.ShowModal()",
                                          "F.Free()"};
        click.insert(click.end(), returns.begin(), returns.end());
        procs.push_back({"Memo1OnPreviewClick", "TfrxComponent", click});
    }
    return testsupport::ProgramIn(language, "K, F, B, G, R", procs, main);
}

// The line (from 1) of the script that the refusal names: the handler's Report.ShowReport.
inline int RefusedLine(const std::string& script, TShowWhere where)
{
    const size_t from = script.find(where == TShowWhere::PreviewClick ? "Memo1OnPreviewClick" : "BClick");
    const size_t at = script.find("Report.ShowReport", from);
    return 1 + static_cast<int>(std::count(script.begin(), script.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// Builds the report of the case.
inline void BuildHandlerShowsReport(report::TfrxReport& report, const std::string& language, TShowTrigger t,
                                    TShowWhere where, const std::string& selfFreeing, bool timed = false)
{
    report.Clear();
    testsupport::BuildListReport(report, "Wiersz [Line]", 2, language,
                                 HandlerShowsScript(language, t, where, selfFreeing, timed));
    qobject_cast<report::TfrxMemoView*>(report.FindObject("Memo1"))->SetOnPreviewClick("Memo1OnPreviewClick");
}

// The visible top-level window of that title, other than the previews; nullptr when none is up.
inline QWidget* ScriptWindow(const QString& title)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowTitle() == title && !qobject_cast<report::TfrxPreviewForm*>(window))
            return window;
    return nullptr;
}

// The visible button of that caption on any window; nullptr when none is up.
inline QAbstractButton* ButtonCaptioned(const QString& caption)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
                if (button->isVisible() && button->text() == caption)
                    return button;
    return nullptr;
}

// The clerk of one case: once the report's preview shows its pages, clicks the text object;
// clicks the form's button when the handler shows one; closes the handler's own modal form once it
// is up; once the handler's work is over ("Done" set, or an error box shown), closes the form
// with the button; once nothing of the report runs any more, looks at the preview (Look) and
// closes it. Every action is posted, so that the clerk goes on while a handler holds a nested
// loop. Stop() ends the clerk's part (the random run takes over).
class THandlerClerk {
public:
    THandlerClerk(report::TfrxReport& report, TShowWhere where, std::function<bool()> errorShown)
        : report_(report), where_(where), errorShown_(std::move(errorShown))
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Step(); });
        timer_.start();
        // The preparation timer seen to fire while the script runs: a timed handler may return.
        QObject::connect(&report.PreparationTimer(), &QTimer::timeout, &timer_, [&report] {
            if (report.Script().Run.Depth > 0)
                report::frxGlobalVariables().SetVariable("Tick", plat::Variant(1));
        });
    }
    // Called once, with the preview, when nothing of the report runs any more after the handler.
    std::function<void(report::TfrxPreviewForm&)> Look;
    bool Clicked() const { return state_ > 0; }
    bool Finished() const { return state_ == 4; }
    // The handler ran to its end.
    bool HandlerDone() const { return handlerDone_; }

private:
    static bool Done() { return report::frxGlobalVariables().IndexOf("Done") >= 0; }
    // Nothing of the handler is under way a while after the click: the click missed the text
    // object (the preview was still laying its pages out), and is given again.
    bool ClickMissed() const
    {
        return report_.Script().Run.Depth == 0 && !Done() && !errorShown_() && sinceClick_.elapsed() > 2000 &&
               !ButtonCaptioned(QString::fromUtf8(kRefreshCaption)) && !ScriptWindow(QString::fromUtf8(kWaitCaption));
    }
    bool ReportIdle() const
    {
        return !report_.Preparing() && !report_.PreparationTimer().isActive() && report_.Script().Run.Depth == 0;
    }
    void Post(std::function<void()> action)
    {
        QTimer::singleShot(0, [action = std::move(action)] { action(); });
    }
    void Step()
    {
        // The window the clerk clicked in: showing the report again from its handler refreshes
        // that window, which the report then no longer names its preview form.
        if (state_ == 0)
            form_ = dynamic_cast<report::TfrxPreviewForm*>(report_.PreviewForm());
        report::TfrxPreviewForm* form = form_.data();
        switch (state_) {
        case 0: { // the pages are shown: click the text object
            if (!form || !form->isVisible() || !ReportIdle())
                return;
            const QPoint at = ClickableMemoPoint(*form);
            if (at.x() < 0)
                return;
            state_ = where_ == TShowWhere::FormButton ? 1 : 2;
            sinceClick_.start();
            QPointer<QWidget> viewport = form->Preview()->Workspace()->viewport();
            Post([viewport, at] {
                if (viewport)
                    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
            });
            return;
        }
        case 1: // the handler's form with the button is up: click it
            if (ClickMissed()) {
                state_ = 0;
                return;
            }
            if (QAbstractButton* button = ButtonCaptioned(QString::fromUtf8(kRefreshCaption))) {
                state_ = 2;
                QPointer<QAbstractButton> b = button;
                Post([b] {
                    if (b)
                        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
                });
            }
            return;
        case 2: // the handler's work
            if (QWidget* wait = ScriptWindow(QString::fromUtf8(kWaitCaption))) {
                wait->close();
                return;
            }
            if (where_ == TShowWhere::PreviewClick && ClickMissed()) {
                state_ = 0;
                return;
            }
            handlerDone_ = Done();
            if (!handlerDone_ && !errorShown_())
                return;
            state_ = 3;
            return;
        case 3: // the form with the button goes; then the report settles
            if (QAbstractButton* button = ButtonCaptioned(QString::fromUtf8(kRefreshCaption))) {
                button->window()->close();
                return;
            }
            if (!ReportIdle() || !form || !form->isVisible())
                return;
            state_ = 4;
            timer_.stop();
            if (Look)
                Look(*form);
            form->close();
            return;
        default: return;
        }
    }

    report::TfrxReport& report_;
    TShowWhere where_;
    std::function<bool()> errorShown_;
    QTimer timer_;
    QPointer<report::TfrxPreviewForm> form_;
    QElapsedTimer sinceClick_;
    int state_ = 0;
    bool handlerDone_ = false;
};

} // namespace designertest
