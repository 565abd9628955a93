#pragma once
// The Code tab in a stand-in for the designer window: the fixture page's report, a shown window
// holding the tab, a watch window and a data tree that offers one insertion text. Preview stores
// the editor's script in the report and prepares it (the modal preview itself is left out and
// counted); message boxes are answered by a hook and recorded.
//
// A debug session is driven from inside the pauses: RunPauses starts a command and, at every
// pause, runs the next of the given actions (each should continue or stop the run). A guard
// stops the run when it has not ended after a while, so no test can hang in the nested loop.
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designer_workspace_fixture.h"
#include "report/designer/code/code_tab.h"
#include "report/designer/code/syntax_memo.h"
#include "report/designer/code/watch_form.h"
#include "report/designer/workspace/workspace_host.h"

namespace designertest {

class TTreeStandIn : public report::TfrxDataTreeSource {
public:
    std::string SelectedItemText() const override { return text; }
    bool InsertFieldChecked() const override { return true; }
    bool InsertCaptionChecked() const override { return false; }
    bool OnDataPage() const override { return true; }
    std::string text = "<DS.\"Name\">";
};

class TCodeTabWindow : public report::TfrxCodeTabHost {
public:
    TCodeTabWindow();
    ~TCodeTabWindow() override;
    TCodeTabWindow(const TCodeTabWindow&) = delete;
    TCodeTabWindow& operator=(const TCodeTabWindow&) = delete;

    // The report's language and script, loaded into the tab as the window does after a load.
    void LoadScript(const std::string& language, const std::string& text);

    // Starts the command and, at each pause, runs the next action; false when the guard had to
    // stop the run. pausedLines gets the active line of every pause.
    bool RunPauses(const std::function<void()>& command, std::vector<std::function<void()>> actions,
                   std::vector<int>* pausedLines = nullptr);

    report::TfrxReport* Report() override { return &fixture.report; }
    void Preview() override;
    void SetModified(bool value) override { modified.push_back(value); }
    void CodeChanged() override { ++codeChanged; }
    void SetStatusTexts(const std::string& first, const std::string& second, const std::string& third) override
    {
        status = {first, second, third};
    }
    bool IsCodeTabCurrent() const override { return codeTabCurrent; }
    void MakeCodeTabCurrent() override
    {
        codeTabCurrent = true;
        ++madeCurrent;
    }
    QWidget* Window() override { return window.get(); }
    report::TfrxWatchForm* WatchForm() override { return watches.get(); }
    const report::TfrxDataTreeSource* DataTree() const override { return &tree; }

    report::TfrxCodeTab& Tab() { return *tab; }

private:
    // The report libraries start before the report is made (its script takes the registered
    // classes when it is created).
    struct TStartedUp {
        TStartedUp();
    } startedUp_;

public:
    report::TfrxSyntaxMemo& Memo() { return *tab->Memo(); }

    TFixturePage fixture;
    std::unique_ptr<QWidget> window;
    report::TfrxCodeTab* tab = nullptr;
    std::unique_ptr<report::TfrxWatchForm> watches;
    TTreeStandIn tree;
    int previewsStarted = 0;
    int previewsShown = 0;
    int codeChanged = 0;
    int madeCurrent = 0;
    bool codeTabCurrent = true;
    std::vector<bool> modified;
    std::vector<std::string> status{"", "", ""};
    std::vector<std::string> messages;
    // The answer of the message boxes (IDYES, IDNO ...).
    int answer = 6;
};

} // namespace designertest
