#pragma once
// TfrxWatchForm: the debugger's watched expressions, each with its enabled flag, shown with
// their values whenever the script stops. The user cannot close the window; the designer shows
// and hides it with the Code tab.
#include <functional>
#include <string>

#include "platform/gui/form.h"
#include "platform/rtl/stringlist.h"

class QListWidget;
class QListWidgetItem;
class QToolBar;
class QToolButton;

namespace script {
class TfsScript;
}

namespace report {

class TfrxWatchForm : public plat::TForm {
    Q_OBJECT

public:
    explicit TfrxWatchForm(QWidget* parent = nullptr);

    script::TfsScript* Script() const { return script_; }
    void SetScript(script::TfsScript* script) { script_ = script; }
    bool ScriptRunning() const { return scriptRunning_; }
    void SetScriptRunning(bool running) { scriptRunning_ = running; }
    // The watches: the expression, and as object the enabled flag (non-null = enabled). Its
    // expressions are the designer's "WatchList" setting; watches restored from it are disabled.
    plat::TStringList& Watches() { return watches_; }

    // Re-evaluates every watch and rebuilds the list.
    void UpdateWatches();

    // Asks for a watch expression (preset with the text); false when cancelled. By default an
    // evaluate window in watch mode, shown modally; tests replace it.
    std::function<bool(std::string& expression)> OnAskExpression;

    void AddWatch();
    void DeleteWatch();
    void EditWatch();

    QToolBar* ToolBar() const { return toolBar_; }
    QToolButton* AddB() const { return addB_; }
    QToolButton* DeleteB() const { return deleteB_; }
    QToolButton* EditB() const { return editB_; }
    QListWidget* WatchLB() const { return watchLB_; }

protected:
    bool CloseQuery() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool AskExpression(std::string& expression);
    std::string WatchText(int index);
    void ItemChanged(QListWidgetItem* item);

    script::TfsScript* script_ = nullptr;
    bool scriptRunning_ = false;
    plat::TStringList watches_;
    bool updating_ = false;
    QToolBar* toolBar_;
    QToolButton* addB_;
    QToolButton* deleteB_;
    QToolButton* editB_;
    QListWidget* watchLB_;
};

} // namespace report
