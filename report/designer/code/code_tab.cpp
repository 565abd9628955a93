#include "report/designer/code/code_tab.h"

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cassert>
#include <set>

#include "platform/component/classes.h"
#include "platform/gui/application.h"
#include "platform/gui/file_dialog.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/forms/form_texts.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/resources/message_boxes.h"
#include "report/designer/code/code_utils.h"
#include "report/designer/code/evaluate_form.h"
#include "report/designer/code/syntax_memo.h"
#include "report/designer/code/watch_form.h"
#include "report/designer/workspace/workspace_host.h"
#include "script/fs_languages.h"
#include "script/fs_script.h"
#include "script/fs_tools.h"
#include "script/fs_xml.h"

namespace report {

namespace {

// Button pictures of the designer's image list.
constexpr int kOpenScriptImage = 1;
constexpr int kSaveScriptImage = 2;
constexpr int kRunScriptImage = 90;
constexpr int kStepScriptImage = 91;
constexpr int kEvaluateImage = 92;
constexpr int kStopScriptImage = 93;
constexpr int kBreakPointImage = 94;
constexpr int kRunToCursorImage = 95;

// The condition of a run-to-cursor breakpoint.
constexpr const char* kRunToCursor = "F4";

// What a data tree drag carries (a tree view's items).
constexpr const char* kTreeItemsMime = "application/x-qabstractitemmodeldatalist";

struct TScriptFileKind {
    const char* language;
    int filterIndex;
    const char* extension;
};

constexpr TScriptFileKind kScriptFileKinds[] = {
    {"PascalScript", 1, "pas"},
    {"C++Script", 2, "cpp"},
    {"JScript", 3, "js"},
    {"BasicScript", 4, "vb"},
};

// The completion kind of a member text and the text without its leading word.
int MemberKind(std::string& text)
{
    static const std::pair<const char*, int> prefixes[] = {
        {"property ", 1}, {"index property ", 1}, {"procedure ", 2}, {"function ", 3}};
    for (const auto& [prefix, kind] : prefixes)
        if (text.starts_with(prefix)) {
            text.erase(0, std::char_traits<char>::length(prefix));
            return kind;
        }
    return 0;
}

void* KindObject(int kind)
{
    return reinterpret_cast<void*>(static_cast<intptr_t>(kind));
}

} // namespace

TfrxCodeTab::TfrxCodeTab(TfrxCodeTabHost& host, QWidget* parent)
    : QWidget(parent), host_(host), memo_(new TfrxSyntaxMemo(this)), toolBar_(new QToolBar(this))
{
    setObjectName("CodeTab");
    toolBar_->setObjectName("CodeTB");
    toolBar_->setIconSize(QSize(16, 16));
    langL_ = new QLabel(ResQText("2306"), toolBar_);
    langL_->setObjectName("LangL");
    langL_->setContentsMargins(4, 0, 4, 0);
    toolBar_->addWidget(langL_);
    langCB_ = new QComboBox(toolBar_);
    langCB_->setObjectName("LangCB");
    langCB_->setMinimumWidth(120);
    std::vector<std::string> languages;
    script::fsGetLanguageNames(languages);
    for (const std::string& name : languages)
        langCB_->addItem(QString::fromStdString(name));
    toolBar_->addWidget(langCB_);
    openScriptB_ = AddButton("OpenScriptB", "2300", kOpenScriptImage);
    saveScriptB_ = AddButton("SaveScriptB", "2301", kSaveScriptImage);
    toolBar_->addSeparator();
    runScriptB_ = AddButton("RunScriptB", "2302", kRunScriptImage);
    runToCursorB_ = AddButton("RunToCursorB", "2477", kRunToCursorImage);
    stepScriptB_ = AddButton("StepScriptB", "2303", kStepScriptImage);
    stopScriptB_ = AddButton("StopScriptB", "2304", kStopScriptImage);
    evaluateB_ = AddButton("EvaluateB", "2305", kEvaluateImage);
    breakPointB_ = AddButton("BreakPointB", "2476", kBreakPointImage);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    layout->addWidget(memo_, 1);

    memo_->SetGutterVisible(true);
    memo_->OnChangePos = [this](TfrxSyntaxMemo*) { MemoChangedPos(); };
    memo_->OnChangeText = [this](TfrxSyntaxMemo*) { MemoChangedText(); };
    memo_->OnCodeCompletion = [this](TfrxSyntaxMemo*, const std::string& text, plat::TStrings& items) {
        CodeCompletionItems(text, items);
    };
    memo_->installEventFilter(this);
    memo_->viewport()->setAcceptDrops(true);
    memo_->viewport()->installEventFilter(this);

    connect(langCB_, &QComboBox::activated, this, [this] { ChangeLanguage(); });
    connect(openScriptB_, &QToolButton::clicked, this, &TfrxCodeTab::OpenScript);
    connect(saveScriptB_, &QToolButton::clicked, this, &TfrxCodeTab::SaveScript);
    connect(runScriptB_, &QToolButton::clicked, this, &TfrxCodeTab::RunScript);
    connect(runToCursorB_, &QToolButton::clicked, this, &TfrxCodeTab::RunToCursor);
    connect(stepScriptB_, &QToolButton::clicked, this, &TfrxCodeTab::StepScript);
    connect(stopScriptB_, &QToolButton::clicked, this, &TfrxCodeTab::StopScript);
    connect(evaluateB_, &QToolButton::clicked, this, &TfrxCodeTab::Evaluate);
    connect(breakPointB_, &QToolButton::clicked, this, &TfrxCodeTab::ToggleBreakpoint);
}

TfrxCodeTab::~TfrxCodeTab()
{
    // The window goes while a script waits in the line hook: the run is told to stop and the
    // waiting loop ends; the hook then returns without touching this tab.
    if (running_)
        StopScript();
}

QToolButton* TfrxCodeTab::AddButton(const char* name, const char* hint, int image)
{
    auto* button = new QToolButton(toolBar_);
    button->setObjectName(name);
    button->setText(ResQText(hint));
    button->setToolTip(ResQText(hint));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    TfrxImageList& images = frxGetResources().GetDesignerButtonImages();
    if (image < images.Count())
        button->setIcon(QIcon(QPixmap::fromImage(images.Image(image))));
    toolBar_->addWidget(button);
    return button;
}

// ---- the report's script ----

void TfrxCodeTab::LoadReportScript()
{
    TfrxReport* report = host_.Report();
    if (!report)
        return;
    langCB_->setCurrentIndex(langCB_->findText(QString::fromStdString(report->ScriptLanguage()), Qt::MatchFixedString));
    memo_->SetLines(report->ScriptText()->Lines());
    UpdateScriptDialogs();
}

void TfrxCodeTab::NewReportScript()
{
    TfrxReport* report = host_.Report();
    if (!report)
        return;
    plat::TStringList lines;
    frxMakeEmptyScript(lines, report->ScriptLanguage());
    memo_->SetLines(lines);
    langCB_->setCurrentIndex(langCB_->findText(QString::fromStdString(report->ScriptLanguage()), Qt::MatchFixedString));
    UpdateScriptDialogs();
}

void TfrxCodeTab::StoreReportScript()
{
    if (TfrxReport* report = host_.Report())
        memo_->GetLines(report->ScriptText()->Lines());
}

void TfrxCodeTab::UpdateScriptDialogs()
{
    const std::string language = host_.Report() ? host_.Report()->ScriptLanguage() : std::string();
    memo_->SetSyntax(language);
    filterIndex_ = 5;
    defaultExt_.clear();
    for (const TScriptFileKind& kind : kScriptFileKinds)
        if (plat::SameText(language, kind.language)) {
            filterIndex_ = kind.filterIndex;
            defaultExt_ = kind.extension;
        }
}

void TfrxCodeTab::ChangeLanguage()
{
    TfrxReport* report = host_.Report();
    const std::string chosen = langCB_->currentText().toStdString();
    const QString current = report ? QString::fromStdString(report->ScriptLanguage()) : QString();
    // Choosing the language the script already has changes nothing (and clears nothing); nor does
    // any choice while a run of the script is in progress (the language is the template's).
    if (!report || running_ || chosen.empty() || plat::SameText(chosen, report->ScriptLanguage()) ||
        frxShowConfirmMessage(ResText("dsClearScript"), MB_YESNO) != IDYES) {
        langCB_->setCurrentIndex(langCB_->findText(current, Qt::MatchFixedString));
        return;
    }
    report->SetScriptLanguage(chosen);
    plat::TStringList lines;
    frxMakeEmptyScript(lines, chosen);
    memo_->SetLines(lines);
    UpdateScriptDialogs();
    host_.SetModified(true);
    memo_->setFocus();
}

// ---- script files ----

namespace {

// A script file dialog of the tab: the filter of the text, its entry of the language selected.
void PrepareScriptDialog(plat::TFileDialogRequest& request, const char* filterKey, int filterIndex,
                         const std::string& extension)
{
    request.nameFilters = plat::FileDialogNameFilters(ResQText(filterKey));
    if (filterIndex >= 1 && filterIndex <= request.nameFilters.size())
        request.selectedFilter = request.nameFilters[filterIndex - 1];
    request.defaultSuffix = QString::fromStdString(extension);
}

} // namespace

void TfrxCodeTab::OpenScript()
{
    plat::TFileDialogRequest request;
    request.owner = this;
    request.name = "OpenScriptDialog";
    PrepareScriptDialog(request, "2472", filterIndex_, defaultExt_);
    const plat::TFileChoice choice = plat::RunFileDialog(request);
    if (!choice.chosen)
        return;
    plat::TStringList lines;
    try {
        // Text that is not valid UTF-8 is read as CP1250 (older script files).
        lines.LoadFromFile(choice.fileName.toStdString());
    } catch (const plat::Exception& e) {
        frxShowErrorMessage(e.Message());
        return;
    }
    memo_->SetLines(lines);
    host_.SetModified(true);
}

void TfrxCodeTab::SaveScript()
{
    plat::TFileDialogRequest request;
    request.owner = this;
    request.kind = plat::TFileDialogKind::Save;
    request.name = "SaveScriptDialog";
    request.confirmOverwrite = true;
    PrepareScriptDialog(request, "2473", filterIndex_, defaultExt_);
    const plat::TFileChoice choice = plat::RunFileDialog(request);
    if (!choice.chosen)
        return;
    plat::TStringList lines;
    memo_->GetLines(lines);
    try {
        plat::SaveFileAtomically(choice.fileName.toStdString(), lines.Text());
    } catch (const plat::Exception& e) {
        frxShowErrorMessage(e.Message());
    }
}

// ---- debugging ----

void TfrxCodeTab::RunScript()
{
    StartOrContinue(false, true);
}

void TfrxCodeTab::StepScript()
{
    StartOrContinue(true, false);
}

void TfrxCodeTab::RunToCursor()
{
    memo_->AddBreakpoint(memo_->GetCaretPos().y(), kRunToCursor);
    StartOrContinue(false, false);
}

void TfrxCodeTab::StartOrContinue(bool step, bool runFreely)
{
    if (paused_) {
        stepping_ = step;
        if (runFreely && memo_->BreakpointLines().empty())
            SetLineHook(false);
        Resume();
        return;
    }
    TfrxReport* report = host_.Report();
    if (running_ || !report)
        return;
    runReport_ = report;
    stepping_ = step;
    SetLineHook(!runFreely || !memo_->BreakpointLines().empty());
    running_ = true;
    langCB_->setEnabled(false);
    firstLine_ = true;
    TfrxWatchForm* watches = host_.WatchForm();
    if (watches)
        watches->SetScriptRunning(true);
    QPointer<TfrxCodeTab> self(this);
    const auto finish = qScopeGuard([this, self, watches = QPointer<TfrxWatchForm>(watches)] {
        if (!self)
            return;
        running_ = false;
        paused_ = false;
        langCB_->setEnabled(true);
        SetLineHook(false);
        memo_->DeleteRunToCursorBreakpoints();
        memo_->SetActiveLine(-1);
        runReport_ = nullptr;
        if (watches) {
            watches->SetScriptRunning(false);
            watches->UpdateWatches();
        }
        std::vector<std::function<void()>> actions;
        actions.swap(afterRun_);
        for (auto& action : actions)
            action();
    });
    host_.Preview();
}

void TfrxCodeTab::SetLineHook(bool installed)
{
    TfrxReport* report = runReport_;
    if (!report)
        return;
    if (!installed) {
        report->Script().OnRunLine = script::TfsRunLineEvent();
        return;
    }
    QPointer<TfrxCodeTab> self(this);
    report->Script().OnRunLine = [self](script::TfsScript*, const std::string& unitName, const std::string& position) {
        // Lines of used units are not the lines of this editor.
        if (self && unitName.empty())
            self->ScriptRunLine(position);
    };
}

void TfrxCodeTab::Resume()
{
    paused_ = false;
    if (pauseLoop_)
        pauseLoop_->quit();
}

void TfrxCodeTab::ScriptRunLine(const std::string& position)
{
    TfrxReport* report = runReport_;
    if (!running_ || paused_ || !report || report->Terminated())
        return;
    script::TfsPoint point;
    try {
        point = script::fsParseLineColumn(position);
    } catch (const plat::Exception&) {
        return;
    }
    const int line = point.Y;
    if (!stepping_ && !memo_->BreakpointLines().empty() && !memo_->IsBreakpoint(line))
        return;
    if (memo_->GetBreakpointCondition(line) == kRunToCursor)
        memo_->DeleteBreakpoint(line);
    if (firstLine_) {
        firstLine_ = false;
        for (int i = 1; i <= memo_->LineCount(); ++i)
            memo_->SetExecutable(i, report->Script().HasStatementAt(i, std::string()));
    }
    QPointer<QWidget> active = QApplication::activeWindow();
    QPointer<QWidget> window = host_.Window();
    // The designer is disabled while the preview of the run is up; it takes the author's keys
    // only while the run pauses.
    const bool enabledBefore = window && window->isEnabled();
    if (window) {
        // The paused designer comes in front of the preview of the run.
        if (TfrxCustomPreviewForm* preview = report->PreviewForm())
            preview->lower();
        window->setEnabled(true);
        window->raise();
        window->activateWindow();
    }
    if (!host_.IsCodeTabCurrent())
        host_.MakeCodeTabCurrent();
    memo_->SetActiveLine(line);
    memo_->SetCaretPos(point.X, line);
    memo_->setFocus();
    RefreshWatches();

    QPointer<TfrxCodeTab> self(this);
    paused_ = true;
    // The run can also be ended from outside while it pauses: its preview closed (by its close
    // button or Escape), the application quitting. The pause then ends as Stop ends it.
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [this] {
        const TfrxReport* running = runReport_;
        if (paused_ && ((running && running->Terminated()) || plat::Application().Terminated()))
            StopScript();
    });
    watch.start(50);
    while (self && paused_) {
        if (plat::Application().Terminated()) {
            StopScript();
            break;
        }
        QEventLoop loop;
        pauseLoop_ = &loop;
        loop.exec();
        if (self)
            pauseLoop_ = nullptr;
    }
    if (!self)
        return;
    // The run goes on: the mark comes back only where it pauses next.
    memo_->SetActiveLine(-1);
    if (window)
        window->setEnabled(enabledBefore);
    // The preview of the run comes back in front; edits made in the designer now would be
    // undone with the run, so the designer stays out of reach until the preview closes. That
    // waits until the run gives the event loop a turn: a run that stops again on one of the next
    // lines keeps the designer in front and the author's keys in it, with no preview taking the
    // keyboard in between.
    TfrxReport* running = runReport_;
    QPointer<TfrxCustomPreviewForm> preview = running ? running->PreviewForm() : nullptr;
    QMetaObject::invokeMethod(
        this,
        [this, preview, active] {
            if (paused_)
                return;
            if (preview && preview->isVisible()) {
                preview->raise();
                preview->activateWindow();
            } else if (active) {
                active->activateWindow();
            }
        },
        Qt::QueuedConnection);
}

void TfrxCodeTab::StopScript()
{
    if (TfrxReport* report = runReport_) {
        SetLineHook(false);
        report->Script().Terminate();
        report->SetTerminated(true);
    }
    Resume();
    emit ScriptTerminated();
}

void TfrxCodeTab::RefreshWatches()
{
    TfrxWatchForm* watches = host_.WatchForm();
    TfrxReport* report = host_.Report();
    if (!watches || !report)
        return;
    // What the watches' expressions report goes; the entries that were there stay.
    plat::TStringList errors;
    errors.Assign(report->Errors());
    watches->UpdateWatches();
    report->Errors().Assign(errors);
}

void TfrxCodeTab::TerminateThen(std::function<void()> action)
{
    if (!running_) {
        action();
        return;
    }
    afterRun_.push_back(std::move(action));
    StopScript();
}

void TfrxCodeTab::Evaluate()
{
    TfrxReport* report = host_.Report();
    if (!report)
        return;
    TfrxEvaluateForm form(this);
    form.SetScript(&report->Script());
    if (memo_->HasSelection())
        form.ExpressionE()->setText(QString::fromStdString(memo_->GetSelText()));
    if (OnShowEvaluate)
        OnShowEvaluate(form);
    else
        form.ShowModal();
}

void TfrxCodeTab::ToggleBreakpoint()
{
    memo_->ToggleBreakpoint(memo_->GetCaretPos().y(), "");
}

bool TfrxCodeTab::HandleDebugKey(int key, Qt::KeyboardModifiers modifiers, bool onCodeTab)
{
    modifiers &= ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    const bool ctrl = modifiers == Qt::ControlModifier;
    if (onCodeTab && plain && key == Qt::Key_F4)
        RunToCursor();
    else if (onCodeTab && plain && key == Qt::Key_F5)
        ToggleBreakpoint();
    else if (ctrl && key == Qt::Key_F2)
        StopScript();
    else if (onCodeTab && ctrl && key == Qt::Key_F7)
        Evaluate();
    else if (plain && key == Qt::Key_F9)
        RunScript();
    else if (onCodeTab && plain && (key == Qt::Key_F7 || key == Qt::Key_F8))
        StepScript();
    else
        return false;
    return true;
}

// ---- notices of the editor ----

void TfrxCodeTab::MemoChangedPos()
{
    if (!host_.IsCodeTabCurrent())
        return;
    const QPoint caret = memo_->GetCaretPos();
    host_.SetStatusTexts(plat::Format("%d; %d", {caret.y(), caret.x()}), "", "");
}

void TfrxCodeTab::MemoChangedText()
{
    if (host_.IsCodeTabCurrent())
        host_.CodeChanged();
}

// ---- completion ----

void TfrxCodeTab::CodeCompletionItems(const std::string& text, plat::TStrings& items)
{
    TfrxReport* report = host_.Report();
    if (!report)
        return;
    std::vector<std::string> parts;
    for (const QString& part : QString::fromStdString(text).split('.'))
        parts.push_back(part.trimmed().toStdString());
    if (!parts.empty() && text.ends_with('.'))
        parts.pop_back();
    if (text.empty()) {
        items.Clear();
        for (TfrxComponent* object : TfrxObjectList(report->GetAllObjects()))
            items.AddObject(object->Name() + " : " + plat::RegisteredClassName(object), KindObject(0));
        return;
    }
    QObject* start = nullptr;
    if (plat::SameText(parts[0], "Report"))
        start = report;
    else if (plat::SameText(parts[0], "Engine"))
        start = report->Engine();
    else if (plat::SameText(parts[0], "Outline"))
        start = report->PreviewPages() ? report->PreviewPages()->Outline() : nullptr;
    else
        for (TfrxComponent* object : TfrxObjectList(report->GetAllObjects()))
            if (plat::SameText(object->Name(), parts[0])) {
                start = object;
                break;
            }
    if (!start)
        return;
    const script::TfsScript& script = report->Script();
    std::string className = plat::RegisteredClassName(start);
    for (size_t i = 1; i < parts.size(); ++i) {
        script::TfsClassVariable* cls = script.FindScriptClass(className);
        script::TfsCustomHelper* member = cls ? cls->FindMember(parts[i]) : nullptr;
        if (!member)
            return;
        className = member->TypeName;
    }
    script::TfsClassVariable* cls = script.FindScriptClass(className);
    if (!cls)
        return;
    script::TfsXMLDocument document;
    fsBuildClassMembersXML(&script, cls->ClassRef, document.Root());
    std::map<std::string, int> sorted;
    for (int i = 0; i < document.Root()->GetCount(); ++i) {
        std::string member = document.Root()->GetItem(i)->GetProp("text");
        const int kind = MemberKind(member);
        sorted.emplace(member, kind);
    }
    items.Clear();
    for (const auto& [member, kind] : sorted)
        items.AddObject(member, KindObject(kind));
}

// ---- data tree ----

bool TfrxCodeTab::AcceptsDrag(const QEvent* event) const
{
    const auto* drag = static_cast<const QDropEvent*>(event);
    const TfrxDataTreeSource* tree = host_.DataTree();
    return tree && drag->mimeData() && drag->mimeData()->hasFormat(kTreeItemsMime) && !tree->SelectedItemText().empty();
}

void TfrxCodeTab::DropText()
{
    const TfrxDataTreeSource* tree = host_.DataTree();
    const std::string text = tree ? tree->SelectedItemText() : std::string();
    if (text.empty())
        return;
    memo_->SetSelText(text);
    memo_->setFocus();
}

void TfrxCodeTab::InsertDataTreeText()
{
    DropText();
}

bool TfrxCodeTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == memo_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (HandleDebugKey(key->key(), key->modifiers(), host_.IsCodeTabCurrent()))
            return true;
    } else if (watched == memo_->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            if (AcceptsDrag(event)) {
                static_cast<QDropEvent*>(event)->acceptProposedAction();
            } else {
                event->ignore();
            }
            return true;
        case QEvent::Drop:
            if (AcceptsDrag(event)) {
                static_cast<QDropEvent*>(event)->acceptProposedAction();
                DropText();
            }
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace report
