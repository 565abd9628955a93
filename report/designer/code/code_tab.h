#pragma once
// TfrxCodeTab: the designer window's Code tab. It shows the report's script in the code editor
// under a small tool bar (script language box, open and save script file, run, run to cursor,
// trace into, terminate, evaluate, toggle breakpoint) and drives the script debugger: while a
// run started here is in progress, the script's line hook (ScriptRunLine) pauses it at
// breakpoints or at every line in a nested event loop that Run, Trace Into, Run to cursor,
// Terminate or the closing of the window always ends.
//
// The tab asks the window for what it needs through TfrxCodeTabHost; the designer window
// implements it, tests use a stand-in.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/stringlist.h"
#include "report/designer/designer.h"

class QComboBox;
class QEventLoop;
class QLabel;
class QToolBar;
class QToolButton;

namespace report {

class TfrxDataTreeSource;
class TfrxEvaluateForm;
class TfrxReport;
class TfrxSyntaxMemo;
class TfrxWatchForm;

class TfrxCodeTabHost {
public:
    virtual ~TfrxCodeTabHost() = default;

    // The report being designed; its script is the one shown, run and debugged.
    virtual TfrxReport* Report() = 0;
    // The window's Preview command: compile the script, prepare the report and show its
    // preview modally; returns when the preview has closed (or the compile failed). While a
    // script pauses, the tab enables the designer window and gives it the focus; Qt keeps
    // input from every window under an application-modal one, so the preview of a debug run
    // must leave the designer window reachable once enabled.
    virtual void Preview() = 0;
    // SetModified of the window, with its undo snapshot (language change, script file loaded).
    virtual void SetModified(bool modified) = 0;
    // The code was edited on the Code tab: Modified is set without an undo snapshot and the
    // Save and Undo commands are enabled.
    virtual void CodeChanged() = 0;
    // The three texts of the status bar, which then repaints.
    virtual void SetStatusTexts(const std::string& first, const std::string& second,
                                const std::string& third) = 0;
    // Whether the Code tab is the current tab; making it current.
    virtual bool IsCodeTabCurrent() const = 0;
    virtual void MakeCodeTabCurrent() = 0;
    // The designer window: enabled and focused when the script pauses (the modal preview has
    // disabled it).
    virtual QWidget* Window() = 0;
    // The watch window refreshed at every pause; null when there is none.
    virtual TfrxWatchForm* WatchForm() = 0;
    // The data tree, the source of drags and double clicks into the code; null when none.
    virtual const TfrxDataTreeSource* DataTree() const = 0;
    // The designer's restrictions; by default those of the designer component in effect.
    virtual bool Allows(TfrxDesignerRestriction restriction) const { return frxDesignerAllows(restriction); }
};

class TfrxCodeTab : public QWidget {
    Q_OBJECT

public:
    TfrxCodeTab(TfrxCodeTabHost& host, QWidget* parent = nullptr);
    // A run still paused is terminated and its nested loop ended first.
    ~TfrxCodeTab() override;

    TfrxSyntaxMemo* Memo() const { return memo_; }
    QToolBar* ToolBar() const { return toolBar_; }
    QLabel* LangL() const { return langL_; }
    QComboBox* LangCB() const { return langCB_; }
    QToolButton* OpenScriptB() const { return openScriptB_; }
    QToolButton* SaveScriptB() const { return saveScriptB_; }
    QToolButton* RunScriptB() const { return runScriptB_; }
    QToolButton* RunToCursorB() const { return runToCursorB_; }
    QToolButton* StepScriptB() const { return stepScriptB_; }
    QToolButton* StopScriptB() const { return stopScriptB_; }
    QToolButton* EvaluateB() const { return evaluateB_; }
    QToolButton* BreakPointB() const { return breakPointB_; }

    // After a report was loaded: the language box shows the report's language, the editor its
    // script, and the colouring and the script dialogs follow (UpdateScriptDialogs).
    void LoadReportScript();
    // After the report's ScriptLanguage was set for a new report: the editor gets that
    // language's empty program, the colouring, the dialogs and the language box follow.
    void NewReportScript();
    // Copies the editor's lines into the report's script.
    void StoreReportScript();
    // Gives the editor the colouring of the report's language and sets the script dialogs'
    // filter index and default extension.
    void UpdateScriptDialogs();
    int ScriptFilterIndex() const { return filterIndex_; }
    const std::string& ScriptDefaultExt() const { return defaultExt_; }

    // Tool bar commands.
    void ChangeLanguage();
    void OpenScript();
    void SaveScript();
    void RunScript();
    void StepScript();
    void RunToCursor();
    void StopScript();
    void Evaluate();
    void ToggleBreakpoint();
    // The debugger's keys (F4, F5, F7, F8, F9, Ctrl+F2, Ctrl+F7); onCodeTab tells whether the
    // Code tab is current. True when the key was a debugger command. The tab handles them
    // itself while its editor has the focus; the window routes them from elsewhere.
    bool HandleDebugKey(int key, Qt::KeyboardModifiers modifiers, bool onCodeTab);

    // Debug state. While Running() the window refuses to close (or closes through
    // TerminateThen) and keeps the page tabs; its Preview command continues a paused run with
    // RunScript instead of previewing.
    bool Running() const { return running_; }
    bool Stepping() const { return stepping_; }
    bool Paused() const { return paused_; }
    // The line hook installed on the report's script while debugging; position is the
    // executed line and column joined by ":". Returns when the run may go on.
    void ScriptRunLine(const std::string& position);
    // Re-evaluates the watches; the report's error list is cut back to its length before.
    void RefreshWatches();
    // Terminates a run in progress and calls action once the run has returned (at once when
    // nothing runs): closing the designer or the report while a script is paused.
    void TerminateThen(std::function<void()> action);

    // The editor's completion request: the items for the text before the caret.
    void CodeCompletionItems(const std::string& text, plat::TStrings& items);
    // A double click in the data tree on the Code tab: its insertion text goes in at the caret.
    void InsertDataTreeText();

    // Shows the evaluate window (already given the script and the selected text) modally; tests
    // replace it. The language question and the file dialogs are answered through the message
    // box and file dialog hooks of the platform.
    std::function<void(TfrxEvaluateForm& form)> OnShowEvaluate;

signals:
    // Terminate was given: the window closes the preview of the run.
    void ScriptTerminated();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* AddButton(const char* name, const char* hint, int image);
    void MemoChangedPos();
    void MemoChangedText();
    // Starts a debug run (stepping or not, Run with the line hook only when there are
    // breakpoints) or continues the paused one.
    void StartOrContinue(bool step, bool runFreely);
    void SetLineHook(bool installed);
    void Resume();
    bool AcceptsDrag(const QEvent* event) const;
    void DropText();

    TfrxCodeTabHost& host_;
    TfrxSyntaxMemo* memo_;
    QToolBar* toolBar_;
    QLabel* langL_;
    QComboBox* langCB_;
    QToolButton* openScriptB_;
    QToolButton* saveScriptB_;
    QToolButton* runScriptB_;
    QToolButton* runToCursorB_;
    QToolButton* stepScriptB_;
    QToolButton* stopScriptB_;
    QToolButton* evaluateB_;
    QToolButton* breakPointB_;
    int filterIndex_ = 1;
    std::string defaultExt_ = "pas";
    // Debug state: a run started here is in progress; pause at every line; the run waits in
    // ScriptRunLine; the executable lines are not flagged yet in this run.
    bool running_ = false;
    bool stepping_ = false;
    bool paused_ = false;
    bool firstLine_ = false;
    QEventLoop* pauseLoop_ = nullptr;
    // The report of the run in progress (the window may be going when the run is stopped).
    QPointer<TfrxReport> runReport_;
    std::vector<std::function<void()>> afterRun_;
};

} // namespace report
