#include "report/designer/code/code_tab.h"

#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "report/designer/code/syntax_memo.h"

namespace report {

TfrxCodeTab::TfrxCodeTab(TfrxCodeTabHost& host, QWidget* parent)
    : QWidget(parent), host_(host), memo_(new TfrxSyntaxMemo(this)), toolBar_(new QToolBar(this)),
      langL_(new QLabel(toolBar_)), langCB_(new QComboBox(toolBar_)), openScriptB_(new QToolButton(toolBar_)),
      saveScriptB_(new QToolButton(toolBar_)), runScriptB_(new QToolButton(toolBar_)),
      runToCursorB_(new QToolButton(toolBar_)), stepScriptB_(new QToolButton(toolBar_)),
      stopScriptB_(new QToolButton(toolBar_)), evaluateB_(new QToolButton(toolBar_)),
      breakPointB_(new QToolButton(toolBar_))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    layout->addWidget(memo_, 1);
}

TfrxCodeTab::~TfrxCodeTab() = default;

void TfrxCodeTab::LoadReportScript() {}
void TfrxCodeTab::NewReportScript() {}
void TfrxCodeTab::StoreReportScript() {}
void TfrxCodeTab::UpdateScriptDialogs() {}
void TfrxCodeTab::ChangeLanguage() {}
void TfrxCodeTab::OpenScript() {}
void TfrxCodeTab::SaveScript() {}
void TfrxCodeTab::RunScript() {}
void TfrxCodeTab::StepScript() {}
void TfrxCodeTab::RunToCursor() {}
void TfrxCodeTab::StopScript() {}
void TfrxCodeTab::Evaluate() {}
void TfrxCodeTab::ToggleBreakpoint() {}
bool TfrxCodeTab::HandleDebugKey(int, Qt::KeyboardModifiers, bool) { return false; }
void TfrxCodeTab::ScriptRunLine(const std::string&) {}
void TfrxCodeTab::RefreshWatches() {}
void TfrxCodeTab::TerminateThen(std::function<void()> action) { action(); }
void TfrxCodeTab::CodeCompletionItems(const std::string&, plat::TStrings&) {}
void TfrxCodeTab::InsertDataTreeText() {}
bool TfrxCodeTab::eventFilter(QObject* watched, QEvent* event) { return QWidget::eventFilter(watched, event); }

} // namespace report
