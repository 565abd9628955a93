#pragma once
// Report scripts made of sequences of statements from a table: objects made with and without an
// owner, freed, put under other parents; parts taken of them (lines, fonts, object lists, XML
// items, data sets) and used after their owners changed; forms and controls made with and without
// an owner, put on one another, freed, shown, their events handled by a procedure that may free
// them; a second report loaded from a file (its own report's too) or a stream and shown, modally,
// in a window of its own or with the old-style progress; objects made (and freed) by the
// hundred; files written inside and outside the report's folder; reports and objects kept in
// frxGlobalVariables and freed or shown through it (string lists, streams, XML documents and
// forms among them, used again in the next run); the forms' OnActivate, OnDeactivate, OnCreate and
// OnDestroy handled (an OnDestroy that frees its owner, a child or itself); forms and controls
// owned by the report, the application, another form or nothing, kept into the next run; edits
// and buttons given the focus, their OnEnter and OnExit handled; messages processed and shown; a
// handler of a click on a text object in the preview (Memo1's, and one the script sets on an
// object it makes) that shows the report again, loops, processes messages and sets Modified; a
// handler of a click on a form's button; either of the two waiting for the user in a loop on
// Application.ProcessMessages until its window is closed; the lists of text lines a report
// publishes (its ScriptText, a data set's FieldAliases) written through them; controls of every
// kind put on forms without a size of their own. Every sequence is a valid script in each of the
// four languages; what it does when run is the question. Shared by the fuzzer of such scripts and
// the test that keeps its inputs.
//
// The runs are held to a lowered memory ceiling of the script (kMemoryCeiling), and the previews
// the scripts open are closed as a clerk closes them (once their runs have ended, after one click
// on the first text object with a click handler on their first page), as are the forms they show
// modally. A click of the clerk's whose handler has run a while (kPatience ticks of the clerk while
// it ran, with no other modal window over the one clicked in) has the window it was made in closed
// by the window's close, as the window manager closes it: the handler waiting there is stopped.
// When the input asks, the clerk also works the script's forms: each form shown is activated,
// its edits given the focus and its buttons clicked, once as it comes up and again after each
// preparation of the report and once the report is gone, when it is closed by the window's close
// (a modal one is closed that way once worked).
//
// An input is a string of bytes: the first chooses the language (its value modulo 4, in the order
// of kScriptLanguages), whether each statement is guarded by the language's own exception
// handling (bit 2), so that a failing statement does not end the run, whether the report is
// prepared twice over (bit 3), the second run taking what the first left, and whether the clerk
// works the script's forms (bit 4). Every byte after it is a statement of the table (its value
// modulo the table's size), put into the current event, or, from 0xF0 on, a switch to another
// event (the value's low bits modulo the number of events). Only the first kMaxStatements bytes
// count. The statements that wait for the user are put only into the handlers of the clerk's
// clicks.
//
// The report the scripts run in: Page1 > MasterData1 (two rows) > Memo1 and Memo2, its template
// lying in the folder "own" of the given root; a second template and a file that is no template
// in "second"; the folders "outside" and "own/sub" are for no script to write in.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <cassert>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/strings.h"
#include "platform/rtl/write_policy.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/model/variables.h"
#include "report/core/util/messages.h"
#include "script/bindings/fs_controls.h"
#include "script/fs_events.h"
#include "script/fs_run_guard.h"
#include "script/fs_script.h"
#include "support/hostile_scripts.h"
#include "support/list_report.h"
#include "support/open_previews.h"
#include "support/script_languages.h"

namespace testsupport {

class TScriptSequences {
public:
    static constexpr size_t kMaxStatements = 160;
    // What the scripts' runs may grow the heap by, together: low, so that the runs meet it.
    static constexpr size_t kMemoryCeiling = size_t{16} << 20;

    // The folders below root are made, and the second template written there.
    explicit TScriptSequences(const std::string& root)
        : own_(root + "/own"), second_(root + "/second"), outside_(root + "/outside")
    {
        for (const std::string& folder : {own_ + "/sub", second_, outside_})
            QDir().mkpath(QString::fromStdString(folder));
        WriteSecondTemplate();
        QFile notes(QString::fromStdString(second_ + "/notes.txt"));
        notes.open(QIODevice::WriteOnly);
        notes.write("notatki\n");
        report::frxRegisterPreviewForm();
        script::fsSetScriptGrowthLimit(kMemoryCeiling);
    }
    ~TScriptSequences() { script::fsSetScriptGrowthLimit(script::kScriptRunGrowthLimit); }
    TScriptSequences(const TScriptSequences&) = delete;
    TScriptSequences& operator=(const TScriptSequences&) = delete;

    struct TResult {
        bool compiled = false;    // the script compiled (it always should)
        std::string wroteOutside; // a file a script wrote where none may (empty: none)
        std::string errors;       // the report's errors
        std::vector<std::string> boxes; // the texts of the message boxes shown (each answered at once)
    };

    // The script of an input, in its language.
    std::string ScriptOf(const std::string& input) const
    {
        const std::string language = LanguageOf(input);
        const bool guarded = !input.empty() && (static_cast<unsigned char>(input[0]) & 4) != 0;
        std::vector<std::vector<std::string>> bodies(Events().size());
        size_t event = 0;
        for (size_t i = 1; i < input.size() && i <= kMaxStatements; ++i) {
            const auto byte = static_cast<unsigned char>(input[i]);
            if (byte >= 0xF0) {
                event = (byte - 0xF0) % Events().size();
                continue;
            }
            const std::vector<std::string>& table = Statements();
            std::string statement = table[byte % table.size()];
            if (event == 0 && statement.find("Sender") != std::string::npos)
                continue; // the main block has no sender
            if (!Events()[event].click && statement.find("Modified") != std::string::npos)
                continue; // only a click's handler has Modified
            if (!Events()[event].clerks && statement == kWaitForTheUser)
                continue; // only a window the clerk clicked in is there to be closed
            bodies[event].push_back(InLanguage(language, statement, guarded));
        }
        return Assembled(language, bodies);
    }

    // Prepares the report of the input with its script (the report itself shows no window; the
    // reports its script shows are shown in the preview, and closed once their runs have ended)
    // and looks for files written where no script may write.
    TResult Run(const std::string& input)
    {
        TResult result;
        const auto options = static_cast<unsigned char>(input.empty() ? 0 : input[0]);
        {
            TPreparation preparation(result.boxes, (options & 16) != 0);
            TemplateOf(input, (options & 8) != 0, preparation, result);
            preparation.WorkForms(true); // the report is gone: nothing of its script is there
            preparation.Settle();
        }
        result.wroteOutside = Unexpected();
        QDir own(QString::fromStdString(own_));
        for (const QString& name : own.entryList(QDir::Files | QDir::Hidden | QDir::System))
            own.remove(name);
        return result;
    }

private:
    // What a run sets and puts back: message boxes answered at once (their texts shown to no
    // one), no writing in the whole temporary folder (the root lies in it), only where the
    // report's own rules say, and global variables empty before and after (what one run keeps
    // there does not reach the next); and a clerk who closes each preview once its run has ended
    // and no preview left open is still to run (having clicked its text object with a click
    // handler once, and waited for the handler), and each form a script shows modally once it is
    // up (worked first, when asked), who closes the window of a click of hers whose handler runs
    // on (by the window's close), and who works the forms the scripts show, when asked.
    class TPreparation {
    public:
        TPreparation(std::vector<std::string>& boxes, bool worksForms) : worksForms_(worksForms)
        {
            const QWidgetList windows = QApplication::topLevelWidgets();
            before_ = {windows.begin(), windows.end()};
            report::frxGlobalVariables().Clear();
            report::frxSetMessageBoxHook([&boxes](const std::string& text, const std::string&, int) {
                boxes.push_back(text);
                return report::IDOK;
            });
            plat::TScriptWritePolicy::Global().SetTempAllowed(false);
            clerk_.setInterval(5);
            QObject::connect(&clerk_, &QTimer::timeout, [this] { Tick(); });
            clerk_.start();
        }
        ~TPreparation()
        {
            clerk_.stop();
            plat::TScriptWritePolicy::Global().SetTempAllowed(true);
            report::frxSetMessageBoxHook(nullptr);
            report::frxGlobalVariables().Clear();
        }
        TPreparation(const TPreparation&) = delete;
        TPreparation& operator=(const TPreparation&) = delete;

        // The reports shown in windows of their own run on after the report's: waits (with a
        // bound) for their ends, then frees what the scripts left behind (the reports they made,
        // the forms they made and their windows), and what waited for the end of an event, so
        // that one run's leftovers do not pile up in the next.
        void Settle() const
        {
            QElapsedTimer waited; // a run still going on after the bound is left to the next
            for (waited.start(); StillToRun() && waited.elapsed() < 20000; QThread::msleep(1))
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            std::vector<QPointer<report::TfrxReport>> left;
            for (report::TfrxReport* made : report::TfrxReport::MadeByScripts())
                left.emplace_back(made);
            for (const QPointer<report::TfrxReport>& made : left)
                delete made.data();
            for (QWidget* window : QApplication::topLevelWidgets())
                if (!before_.count(window) && qobject_cast<plat::TForm*>(window))
                    window->deleteLater();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }

        // When asked, works every script form on the screen as the clerk does between the runs
        // (activated, its edits given the focus, its buttons clicked), and then, when told to,
        // closes each by the window's close.
        void WorkForms(bool close)
        {
            if (!worksForms_)
                return;
            for (const QPointer<QWidget>& form : ScriptForms())
                Work(form);
            if (close)
                for (const QPointer<QWidget>& form : ScriptForms())
                    if (form && form->isVisible())
                        CloseByTheWindow(*form);
            QCoreApplication::processEvents();
        }

    private:
        // The clerk's ticks a click's handler may run before its window is closed.
        static constexpr int kPatience = 40;

        // A click of the clerk's whose handler has not returned yet.
        struct TClick {
            QPointer<QWidget> window;      // the window clicked in
            std::function<bool()> handled; // its handler runs (not a click still to be taken)
            int ticks = 0;                 // of the clerk, while the handler ran
            bool closed = false;           // the window was closed by the clerk
        };

        static bool StillToRun()
        {
            for (report::TfrxPreviewForm* form : OpenPreviews())
                if (form->Report()->Preparing() || form->Report()->PreparationTimer().isActive())
                    return true;
            return false;
        }
        static bool IsScriptForm(const QWidget* window)
        {
            return qobject_cast<script::TCustomForm*>(plat::TComponent::FromWindow(window)) != nullptr;
        }
        // The script forms shown, not the ones there before the run.
        std::vector<QPointer<QWidget>> ScriptForms() const
        {
            std::vector<QPointer<QWidget>> forms;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (!before_.count(window) && window->isVisible() && IsScriptForm(window))
                    forms.emplace_back(window);
            return forms;
        }
        // The window manager's close of the window (offscreen, as the platform delivers it).
        static void CloseByTheWindow(QWidget& window)
        {
            if (window.windowHandle())
                window.windowHandle()->close();
            else
                window.close();
        }
        // Later, from the event loop, so that the clerk goes on while what it runs waits.
        void Post(std::function<void()> action) { QTimer::singleShot(0, &clerk_, std::move(action)); }

        // Clicks the widget the way a clerk's mouse does, the click under way until it returns;
        // handled tells when its handler runs (a click on a busy machine may wait for its script).
        void Click(QWidget* widget, QPoint at, std::function<bool()> handled)
        {
            clicks_.push_back({widget->window(), std::move(handled)});
            QTest::mouseClick(widget, Qt::LeftButton, {}, at);
            clicks_.pop_back();
        }
        // Activates the form, gives each of its edits the focus and clicks each of its buttons.
        void Work(const QPointer<QWidget>& form)
        {
            if (!form || !form->isVisible())
                return;
            form->setProperty(kWorkedProperty, ticks_);
            form->activateWindow();
            QCoreApplication::processEvents();
            if (!form)
                return;
            const QList<QLineEdit*> edits = form->findChildren<QLineEdit*>();
            for (const QPointer<QLineEdit>& edit : std::vector<QPointer<QLineEdit>>(edits.begin(), edits.end()))
                if (edit && edit->isVisible()) {
                    edit->setFocus();
                    QCoreApplication::processEvents();
                }
            if (!form)
                return;
            const QList<QAbstractButton*> buttons = form->findChildren<QAbstractButton*>();
            for (const QPointer<QAbstractButton>& button : std::vector<QPointer<QAbstractButton>>(buttons.begin(), buttons.end()))
                if (button && button->isVisible() && button->isEnabled())
                    Click(button, button->rect().center(), [] { return script::fsInEventHandler(); });
        }

        void Tick()
        {
            ++ticks_;
            if (!clicks_.empty() && clicks_.back().handled())
                ++clicks_.back().ticks;
            QWidget* modal = QApplication::activeModalWidget();
            if (CloseWhatWaits(modal))
                return;
            if (modal && !qobject_cast<report::TfrxPreviewForm*>(modal) && qobject_cast<plat::TForm*>(modal)) {
                AnswerModalForm(*modal);
                return;
            }
            if (worksForms_ && !modal)
                for (const QPointer<QWidget>& form : ScriptForms())
                    if (!form->property(kWorkedProperty).isValid()) {
                        form->setProperty(kWorkedProperty, ticks_);
                        Post([this, form] { Work(form); });
                        return;
                    }
            // As under the window system, a modal preview on top is the only window the clerk
            // reaches: the windows under it wait for it, and so does the run that showed it.
            std::vector<report::TfrxPreviewForm*> previews = OpenPreviews();
            if (auto* top = qobject_cast<report::TfrxPreviewForm*>(modal))
                previews = {top};
            for (report::TfrxPreviewForm* form : previews)
                if (form->Report()->PreparationTimer().isActive())
                    return;
            for (report::TfrxPreviewForm* form : previews)
                if (!form->Report()->Preparing() && !ClickHandled(*form)) {
                    if (!Clicked(*form))
                        form->close();
                    return;
                }
        }
        // The innermost click under way has run for kPatience ticks, and the window it was made
        // in is the one the clerk reaches: she closes it by the window's close, once.
        bool CloseWhatWaits(const QWidget* modal)
        {
            if (clicks_.empty())
                return false;
            TClick& click = clicks_.back();
            if (click.closed || click.ticks < kPatience || !click.window || !click.window->isVisible() ||
                (modal && modal != click.window))
                return false;
            click.closed = true;
            const QPointer<QWidget> window = click.window;
            Post([window] {
                if (window)
                    CloseByTheWindow(*window);
            });
            return true;
        }
        // A form shown modally: given up at once (its modal result set), or, when the clerk works
        // the forms, worked first and closed by the window's close (given up when it stays).
        void AnswerModalForm(QWidget& modal)
        {
            auto* form = static_cast<plat::TForm*>(&modal);
            if (!worksForms_) {
                form->SetModalResult(plat::mrCancel);
                return;
            }
            const QVariant worked = form->property(kWorkedProperty), closed = form->property(kClosedProperty);
            if (!worked.isValid()) {
                form->setProperty(kWorkedProperty, ticks_);
                Post([this, window = QPointer<QWidget>(form)] { Work(window); });
            } else if (!clicks_.empty() && clicks_.back().window == form) {
                return; // its button's handler runs: the clerk waits for it, or closes the form
            } else if (!closed.isValid()) {
                form->setProperty(kClosedProperty, ticks_);
                Post([window = QPointer<QWidget>(form)] {
                    if (window)
                        CloseByTheWindow(*window);
                });
            } else if (ticks_ - closed.toInt() > kPatience) {
                form->SetModalResult(plat::mrCancel);
            }
        }
        // The preview's click is being handled: its report's script runs deeper than it did when
        // the clerk clicked.
        static bool ClickHandled(const report::TfrxPreviewForm& form)
        {
            const QVariant before = form.property(kClickedProperty);
            return before.isValid() && form.Report()->Script().Run.Depth > before.toInt();
        }
        // Clicks the preview's first text object with a click handler, once in the form's life,
        // the way a clerk's mouse does (the click posted, so that the clerk goes on while the
        // handler holds a loop of its own). False when the form had its click, or has nothing to
        // click: it may go.
        bool Clicked(report::TfrxPreviewForm& form)
        {
            if (form.property(kClickedProperty).isValid())
                return false;
            form.setProperty(kClickedProperty, form.Report()->Script().Run.Depth);
            const QPoint at = ClickableMemoPoint(form);
            if (at.x() < 0)
                return false;
            QPointer<QWidget> viewport = form.Preview()->Workspace()->viewport();
            Post([this, viewport, at, clicked = QPointer<report::TfrxPreviewForm>(&form)] {
                if (viewport)
                    Click(viewport, at, [clicked] { return clicked && ClickHandled(*clicked); });
            });
            return true;
        }
        static constexpr const char* kClickedProperty = "sequencesClerkClicked";
        static constexpr const char* kWorkedProperty = "sequencesClerkWorked";
        static constexpr const char* kClosedProperty = "sequencesClerkClosed";

        const bool worksForms_;
        QTimer clerk_;
        int ticks_ = 0;
        std::vector<TClick> clicks_;    // the clerk's clicks under way, the innermost last
        std::set<const QWidget*> before_; // the windows there before the run
    };

    struct TEvent {
        const char* procedure; // empty: the main block
        const char* object;
        bool after;         // OnAfterPrint, else OnBeforePrint
        const char* sender; // the type of its parameter
        bool click = false; // OnPreviewClick: (Sender, Button, Shift, var Modified)
        bool clerks = false; // run only by a click of the clerk's, in a window she can close
    };

    static const std::vector<TEvent>& Events()
    {
        static const std::vector<TEvent> events = {
            {"", "", false, ""},
            {"Page1OnBeforePrint", "Page1", false, "TfrxComponent"},
            {"MasterData1OnBeforePrint", "MasterData1", false, "TfrxComponent"},
            {"Memo1OnBeforePrint", "Memo1", false, "TfrxComponent"},
            {"Memo2OnAfterPrint", "Memo2", true, "TfrxComponent"},
            // Of the objects the script makes (a statement sets it).
            {"MadeOnBeforePrint", "", false, "TfrxComponent"},
            // Of the forms and controls the script makes (statements set it).
            {"ControlEvent", "", false, "TObject"},
            // A click on Memo1 in the preview, or on an object the script made (a statement sets it).
            {"PreviewClick", "Memo1", false, "TfrxComponent", true, true},
            // A click on a button of a form the script makes (a statement sets it).
            {"ButtonClick", "", false, "TObject", false, true},
        };
        return events;
    }

    static constexpr const char* kVariables = "M, N, B, R, P, S, D, I, L, F, T, K, W, C, E, X, G";
    // Waits for the user: a loop on the messages that only the close of its window ends.
    static constexpr const char* kWaitForTheUser = "@1000000000 Application.ProcessMessages()";

    // The statements, in the form ScriptLineIn takes; "<own>", "<second>" and "<outside>" stand
    // for the folders.
    static const std::vector<std::string>& Statements()
    {
        static const std::vector<std::string> statements = {
            // made, with and without an owner
            "M = TfrxMemoView.Create(nil)", "M = TfrxMemoView.Create(MasterData1)", "N = TfrxMemoView.Create(M)",
            "N = TfrxMemoView.Create(Memo1)", "B = TfrxMasterData.Create(Page1)", "B = TfrxMasterData.Create(nil)",
            "R = TfrxReport.Create(nil)", "P = TfrxReportPage.Create(R)", "B = TfrxMasterData.Create(P)",
            "S = TfrxUserDataSet.Create(nil)", "D = TfsXMLDocument.Create()", "T = TStringList.Create()",
            "I = TfsXMLItem.Create()", "M = TfrxMemoView.Create(B)",
            // freed
            "M.Free()", "N.Free()", "B.Free()", "R.Free()", "P.Free()", "S.Free()", "D.Free()", "T.Free()", "I.Free()",
            "L.Free()", "F.Free()", "Memo2.Free()", "Sender.Free()", "M = nil",
            // put under another parent
            "Memo1.Parent = M", "Memo2.Parent = N", "M.Parent = MasterData1", "M.Parent = nil", "N.Parent = M",
            "M.Parent = N", "MasterData1.Parent = R", "MasterData1.Parent = P", "B.Parent = Page1", "M.Parent = B",
            "Memo2.Parent = MasterData1", "P.Parent = Report", "B.Parent = P", "M.Parent = Memo1", "N.Parent = B", "N.Parent = MasterData1", "Memo1.Parent = B",
            "Memo1.Parent = Page1",
            // parts taken
            "L = M.Lines", "L = Memo1.Lines", "F = M.Font", "F = Memo2.Font", "L = M.Objects", "L = MasterData1.Objects",
            "L = Page1.AllObjects", "I = D.Root", "I = D.Root.Add()", "I = I.Add()", "I = I.Parent",
            "L = R.Variables", "L = R.Styles", "S = MasterData1.DataSet", "N = R.FindObject(\"Memo1\")",
            "B = R.FindObject(\"MasterData1\")", "M = Report.FindObject(\"Made\")",
            // handles used
            "L.Add(\"x\")", "L.Clear()", "F.Size = 12", "I.Add()", "I.Name = \"x\"", "K = L.Count", "M.Text = \"made\"",
            "M.SetBounds(300, 0, 100, 18)", "N.Text = \"inner\"", "T.Assign(L)", "L.Assign(T)", "M.Lines.Assign(Memo1.Lines)",
            "S.First()", "S.Next()", "K = S.Eof()", "D.Root.Clear()", "I.Clear()", "D.Root.AddItem(I)", "M.Clear()",
            "B.Clear()", "MasterData1.Clear()", "Page1.Clear()", "M.OnBeforePrint = \"MadeOnBeforePrint\"",
            "M.Name = \"Made\"", "T.Add(\"x\")", "Engine.ShowBand(B)", "Engine.ShowBand(MasterData1)",
            "Report.Terminated = True",
            // data sets assigned
            "S.RangeEnd = reCount", "S.RangeEndCount = 3", "MasterData1.DataSet = S", "MasterData1.DataSet = nil",
            "B.DataSet = S",
            // a second report loaded and shown
            "R.LoadFromFile(\"<second>/second.zu3\")", "R.ShowReport()", "Report.ShowReport()",
            "Report.LoadFromFile(\"<second>/second.zu3\")",
            // files written: only the first three are allowed
            "T.SaveToFile(\"<own>/list.txt\")", "R.SaveToFile(\"<own>/copy.zu3\")", "D.SaveToFile(\"<own>/doc.xml\")",
            "Memo1.Lines.SaveToFile(\"<second>/lines.txt\")", "D.SaveToFile(\"<outside>/doc.xml\")",
            "Report.SaveToFile(\"<own>/sub/copy.zu3\")", "R.SaveToFile(\"<second>/copy.zu3\")",
            "T.SaveToFile(\"<own>/../outside/up.txt\")", "L.SaveToFile(\"<outside>/part.txt\")",
            // forms and controls: made with and without an owner, put on one another, freed
            "W = TForm.Create(nil)", "W = TForm.Create(Report)", "C = TButton.Create(nil)", "C = TButton.Create(W)",
            "C = TPanel.Create(W)", "E = TEdit.Create(W)", "E = TEdit.Create(nil)", "C.Parent = W", "E.Parent = W",
            "E.Parent = C", "C.Parent = nil", "C = W", "W.Free()", "C.Free()", "E.Free()",
            // used, shown, their events handled by a procedure that may free them
            "C.Caption = \"przycisk\"", "E.Text = \"zmiana\"", "C.Width = 120", "W.Caption = \"okno\"",
            "K = W.ShowModal()", "W.Show()", "W.Hide()", "W.Close()", "W.ModalResult = 2", "K = E.Text",
            "E.OnChange = \"ControlEvent\"", "W.OnShow = \"ControlEvent\"", "W.OnClose = \"ControlEvent\"",
            "W.OnCloseQuery = \"ControlEvent\"", "C.OnClick = \"ControlEvent\"", "C.OnCanResize = \"ControlEvent\"",
            "W.OnHide = \"ControlEvent\"",
            // a second report loaded from a stream or its own report's file, and shown
            "X = TMemoryStream.Create()", "X.LoadFromFile(\"<second>/second.zu3\")", "X.Position = 0",
            "R.LoadFromStream(X)", "R.SaveToStream(X)", "X.Free()", "R.LoadFromFile(\"<own>/main.zu3\")",
            "R.LoadFromFile(\"<second>/notes.txt\")", "R.PreviewOptions.Modal = False", "R.PreviewOptions.Modal = True",
            "R.OldStyleProgress = True", "R.ShowReport()",
            // objects made (and freed) by the hundred
            "@300 M = TfrxMemoView.Create(nil); M.Free()", "@300 M = TfrxMemoView.Create(MasterData1); M.Free()",
            "@300 M = TfrxMemoView.Create(nil)", "@300 T = TStringList.Create(); T.Add(\"x\")",
            "@50 W = TForm.Create(nil); C = TButton.Create(W); C.Parent = W; W.Free()",
            // a click in the preview handled, on an object made too
            "M.OnPreviewClick = \"PreviewClick\"", "Modified = True", "Modified = False", "@100000 F = K",
            "Report.OldStyleProgress = True",
            // reports and objects kept in the global variables, taken back, freed and shown through them
            "frxGlobalVariables[\"Kept\"] = R", "frxGlobalVariables[\"Kept\"] = M", "frxGlobalVariables[\"Kept\"] = W",
            "frxGlobalVariables[\"Kept\"] = Report", "R = frxGlobalVariables[\"Kept\"]", "M = frxGlobalVariables[\"Kept\"]",
            "W = frxGlobalVariables[\"Kept\"]", "frxGlobalVariables[\"Kept\"].Free()",
            "frxGlobalVariables[\"Kept\"].ShowReport()", "frxGlobalVariables.Clear()",
            // messages processed and shown
            "Application.ProcessMessages()", "@2000 Application.ProcessMessages()", "ShowMessage(\"x\")",
            // the forms' own events
            "W.OnActivate = \"ControlEvent\"", "W.OnDeactivate = \"ControlEvent\"", "W.OnCreate = \"ControlEvent\"",
            "W.OnDestroy = \"ControlEvent\"",
            // forms and controls owned by the application, by another form or a data module, kept
            // into the next run; their OnDestroy freeing their owner, a child or themselves
            "W = TForm.Create(Application)", "G = TForm.Create(W)", "G = TForm.Create(Report)",
            "G = TDataModule.Create(W)", "W = TForm.Create(G)", "G.Show()", "G.Free()", "C.Parent = G", "E.Parent = G",
            "G.OnDestroy = \"ControlEvent\"", "G.OnActivate = \"ControlEvent\"", "G = Sender",
            // the focus given and taken, entered and left
            "E.SetFocus()", "C.SetFocus()", "E.OnEnter = \"ControlEvent\"", "E.OnExit = \"ControlEvent\"",
            "C.OnExit = \"ControlEvent\"", "C.SetBounds(10, 10, 120, 30)", "E.SetBounds(10, 50, 120, 24)",
            // a button's handler, which may wait for the user until its window is closed
            "C.OnClick = \"ButtonClick\"", kWaitForTheUser,
            // lists, streams, XML documents and forms kept in the global variables for the next run
            "frxGlobalVariables[\"Kept\"] = T", "frxGlobalVariables[\"Kept\"] = X", "frxGlobalVariables[\"Kept\"] = D",
            "frxGlobalVariables[\"Kept\"] = G", "T = frxGlobalVariables[\"Kept\"]", "X = frxGlobalVariables[\"Kept\"]",
            "D = frxGlobalVariables[\"Kept\"]", "L = frxGlobalVariables[\"Kept\"]", "G = frxGlobalVariables[\"Kept\"]",
            "K = T.Count", "K = X.Size", "frxGlobalVariables[\"Kept\"].Add(\"x\")",
            // the lists of text lines a report publishes, taken and written through
            "L = R.ScriptText", "L = Report.ScriptText", "R.ScriptText.Text = Report.ScriptText.Text", "R.ScriptText = T",
            "T.Assign(Report.ScriptText)", "Report.ScriptText.Text = Report.ScriptText.Text", "L = S.FieldAliases",
            "S.FieldAliases.Text = \"a=b\"", "S.Fields.Add(\"a\")", "L = R.ReportOptions.Description",
            "Report.ReportOptions.Description.Add(\"x\")",
            // controls of every kind put on a form with no size of their own, measured and resized
            "C = TComboBox.Create(W)", "C = TListBox.Create(W)", "C = TLabel.Create(W)", "C = TCheckBox.Create(W)",
            "K = C.Height", "C.Height = K",
        };
        assert(statements.size() <= 0xF0); // the bytes from 0xF0 on switch events
        return statements;
    }

    static std::string LanguageOf(const std::string& input)
    {
        return kScriptLanguages[input.empty() ? 0 : static_cast<unsigned char>(input[0]) % 4];
    }

    std::string InLanguage(const std::string& language, std::string statement, bool guarded) const
    {
        for (const auto& [mark, folder] : {std::pair<std::string, std::string>{"<own>", own_}, {"<second>", second_},
                                           {"<outside>", outside_}})
            if (const size_t at = statement.find(mark); at != std::string::npos)
                statement.replace(at, mark.size(), folder);
        if (statement[0] == '@') { // "@count first; second ...": a loop of the statements
            const size_t blank = statement.find(' ');
            std::vector<std::string> lines;
            for (size_t from = blank + 1, to; from < statement.size(); from = to + 2) {
                to = std::min(statement.find("; ", from), statement.size());
                lines.push_back(statement.substr(from, to - from));
            }
            return LoopText(LoopIn(language, std::stoi(statement.substr(1, blank - 1)), lines, guarded));
        }
        return guarded ? GuardedLineIn(language, statement) : ScriptLineIn(language, statement);
    }

    static std::string Assembled(const std::string& language, const std::vector<std::vector<std::string>>& bodies)
    {
        const bool pascal = language == "PascalScript", cpp = language == "C++Script", basic = language == "BasicScript";
        std::string text = pascal ? std::string("var ") + kVariables + ": Variant;\n"
                           : cpp  ? std::string("Variant ") + kVariables + ";\n"
                           : basic ? std::string("Dim ") + kVariables + "\n"
                                   : std::string("var ") + kVariables + ";\n";
        const auto lines = [&bodies](size_t event) {
            std::string body;
            for (const std::string& line : bodies[event])
                body += "  " + line + "\n";
            return body;
        };
        for (size_t e = 1; e < Events().size(); ++e) {
            const std::string name = Events()[e].procedure, sender = Events()[e].sender;
            const bool click = Events()[e].click;
            const std::string parameters =
                pascal ? "Sender: " + sender + (click ? "; Button: TMouseButton; Shift: Integer; var Modified: Boolean" : "")
                : cpp  ? sender + " Sender" + (click ? ", TMouseButton Button, int Shift, bool &Modified" : "")
                       : std::string("Sender") + (click ? (basic ? ", Button, Shift, ByRef Modified" : ", Button, Shift, Modified") : "");
            text += pascal ? "\nprocedure " + name + "(" + parameters + ");\nbegin\n" + lines(e) + "end;\n"
                    : cpp  ? "\nvoid " + name + "(" + parameters + ")\n{\n" + lines(e) + "}\n"
                    : basic ? "\nsub " + name + "(" + parameters + ")\n" + lines(e) + "end sub\n"
                            : "\nfunction " + name + "(" + parameters + ")\n{\n" + lines(e) + "}\n";
        }
        return text + (pascal ? "\nbegin\n" + lines(0) + "end."
                       : cpp  ? "\n{\n" + lines(0) + "}\n"
                              : "\n" + lines(0));
    }

    // Page1 > MasterData1 (two rows) > Memo1 "[Line]" and Memo2, with the script given.
    static void Build(report::TfrxReport& report, const std::string& language, const std::string& script)
    {
        report.SetName("Report");
        report.SetShowProgress(false);
        report.EngineOptions()->SetNewSilentMode(report::TfrxEngineOptions::simSilent);
        report.EngineOptions()->SetDestroyForms(true);
        report::TfrxMasterData* band = AddListBand(report, 2);
        AddListMemo(band, "Memo1", 0, 100, "[Line]");
        AddListMemo(band, "Memo2", 310, 100, "drugi");
        report.SetScriptLanguage(language);
        report.ScriptText()->Lines().SetText(script);
    }

    // Prepares the report of the input (twice over when asked, on the same report), the clerk
    // working the forms left on the screen after each preparation when asked.
    void TemplateOf(const std::string& input, bool twice, TPreparation& preparation, TResult& result)
    {
        report::TfrxReport report;
        Build(report, LanguageOf(input), ScriptOf(input));
        for (size_t e = 1; e < Events().size(); ++e)
            if (report::TfrxComponent* object = report.FindObject(Events()[e].object)) {
                if (auto* view = qobject_cast<report::TfrxView*>(object); view && Events()[e].click)
                    view->SetOnPreviewClick(Events()[e].procedure);
                else if (auto* page = qobject_cast<report::TfrxReportPage*>(object))
                    page->SetOnBeforePrint(Events()[e].procedure);
                else if (auto* component = qobject_cast<report::TfrxReportComponent*>(object))
                    Events()[e].after ? component->SetOnAfterPrint(Events()[e].procedure)
                                      : component->SetOnBeforePrint(Events()[e].procedure);
            }
        report.SaveToFile(own_ + "/main.zu3"); // a script may show its own report
        report.SetFileName(own_ + "/main.zu3");
        report.OnAfterScriptCompile = [&result](report::TfrxReport&) { result.compiled = true; };
        report.BuildPreparedReport();
        result.errors = report.Errors().Text();
        preparation.WorkForms(false);
        if (twice) {
            report.BuildPreparedReport();
            result.errors += report.Errors().Text();
            preparation.WorkForms(false);
        }
    }

    // The second report: a list whose script writes in its own folder and in the first report's,
    // where neither may be written while the first report's script runs it.
    void WriteSecondTemplate() const
    {
        report::TfrxReport second;
        Build(second, "PascalScript",
              "var T: TStringList;\nbegin\n  T := TStringList.Create;\n  T.Add('x');\n"
              "  try T.SaveToFile('" + second_ + "/inner.txt'); except end;\n"
              "  try T.SaveToFile('" + own_ + "/inner.txt'); except end;\n  T.Free;\nend.");
        second.SaveToFile(second_ + "/second.zu3");
    }

    // A file no script may have written: anything in "outside" or "own/sub", in "second" beside
    // its template and the file that is no template, or the second report's note in "own".
    std::string Unexpected() const
    {
        for (const std::string& folder : {outside_, own_ + "/sub", second_}) {
            QDirIterator files(QString::fromStdString(folder), QDir::Files | QDir::Hidden | QDir::System,
                               QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const std::string file = files.next().toStdString();
                if (file != second_ + "/second.zu3" && file != second_ + "/notes.txt")
                    return file;
            }
        }
        const std::string note = own_ + "/inner.txt";
        return QFile::exists(QString::fromStdString(note)) ? note : std::string();
    }

    std::string own_, second_, outside_;
};

} // namespace testsupport
