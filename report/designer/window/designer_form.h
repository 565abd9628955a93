#pragma once
// TfrxDesignerForm: the report designer window. It edits one report in place: the page tabs
// (the Code tab first, then one per page), the workspace of the current page in its scroll box,
// the code editor, the report and data trees, the menus, tool bars and status bar. Every change
// goes through SetModified, which takes an undo snapshot of the report (of the page in
// prepared-page mode); ReloadReport starts the history afresh.
//
// Questions and file choices go through the library's message-box hook and the platform's
// file-dialog hook, so a test answers them in place of the user.
//
// Its methods lie in the files of this folder, by topic:
//   designer_form.cpp          construction and the window's events (show, keys, close query);
//                              the page tabs; loading the report and its pages into the window;
//                              the selection, the modified state and its undo snapshots; units,
//                              grid and scale; the status bar and caption; the code page's script
//   designer_commands.cpp      the action table, menus, tool bars and their captions; the file
//                              commands (new, open, save, recent files); page, clipboard, undo,
//                              delete and z-order commands; inserting objects and bands; the
//                              search; the preview; the defaults of a new report
//   designer_popup.cpp         the page popup: component editors' items, child bands, tab order
//   designer_data_dialogs.cpp  the report's data sets, variables, styles and connections, and
//                              the expression editor
//   designer_find.cpp          searching the code page
//   designer_rulers.cpp        the rulers and the page's guides
//   designer_docking.cpp       the tool windows in the dock sites, the default layout, the
//                              floating tool windows kept on top
//   designer_settings.cpp      the settings read on first show and written on close
//   designer_options.cpp       the options as one value and the template list
//   designer_templates.cpp     replacing the report for the New Item dialog and the wizards
//   designer_language.cpp      the Language menu
#include <QAction>
#include <QElapsedTimer>
#include <QPointer>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/stringlist.h"
#include "report/core/model/services.h"
#include "report/designer/code/code_tab.h"
#include "report/designer/designer.h"
#include "report/designer/trees/report_tree.h"
#include "report/designer/undo/report_run_state.h"
#include "report/designer/undo/undo_buffer.h"
#include "report/designer/wizards/wizard_host.h"
#include "report/designer/workspace/workspace_host.h"

class QLabel;
class QMenu;
class QMenuBar;
class QSplitter;
class QStackedWidget;
class QStatusBar;
class QTabBar;
class QToolBar;
class QToolButton;

namespace plat {
class TCustomIniFile;
}

namespace report {

class TDesignerWorkspace;
class TfrxClipboard;
class TfrxDataTreeForm;
class TfrxControlBar;
class TfrxDockSite;
class TfrxDesignerToolBars;
class TfrxObjectInspector;
class TfrxPictureCache;
class TfrxReportTreeForm;
class TfrxRuler;
class TfrxScrollBox;
class TfrxSyntaxMemo;
class TfrxUndoBuffer;
class TSampleFormat;

// The designer's options that the options dialog shows and sets (kept in the settings store
// under "Form4.TfrxDesignerForm"); the member defaults are the values read for absent keys.
struct TfrxDesignerOptions {
    int Units = 0;
    std::array<double, 4> Grid = {0.1, 0.1, 4, 4};
    bool ShowGrid = true, GridAlign = true;
    std::string ScriptFontName = "Courier New", MemoFontName = "Arial";
    int ScriptFontSize = 10, MemoFontSize = 10;
    bool UseObjectFont = true;
    int WorkspaceColor = static_cast<int>(0x80000005), ToolsColor = static_cast<int>(0x80000005);
    bool GridLCD = false, EditAfterInsert = false, FreeBands = false;
    int BandsGap = 4;
    bool ShowBandCaptions = true, DropFields = true, ShowStartup = true;
    bool operator==(const TfrxDesignerOptions&) const = default;
};

// The left dock site's default stack: the report tree (tall enough for a page's bands and its
// first objects) above the inspector.
inline constexpr const char* frxDefaultLeftLayout = "frxReportTreeForm:200;frxObjectInspector:0";

class TfrxDesignerForm : public TfrxCustomDesigner,
                         public TfrxWorkspaceHost,
                         public TfrxCodeTabHost,
                         public TfrxWizardHost {
    Q_OBJECT

public:
    // Measuring units of the rulers, the status bar and the grid.
    enum TfrxDesignerUnits { duCM, duInches, duPixels, duChars };

    TfrxDesignerForm(TfrxReport* report, bool previewDesigner);
    ~TfrxDesignerForm() override;

    // --- the window's virtual operations ---
    void SetModified(bool value) override;
    void SetCurrentPage(TfrxPage* page) override;
    plat::TStrings& GetScriptLines() override;
    std::string InsertExpression(const std::string& expression) override;
    void ResetSelection() override;
    // RebuildPageTabs: -1 the Code tab, -2 the first page that is no data page, else that page
    // (the first page when beyond the count).
    void ReloadPages(int index) override;
    void ReloadReport() override;
    void UpdateDataTree() override;
    void RepaintPage() override;

    // --- the workspace's host ---
    TfrxObjectList& Objects() override { return TfrxCustomDesigner::Objects(); }
    TfrxObjectList& SelectedObjects() override { return TfrxCustomDesigner::SelectedObjects(); }
    using TfrxCustomDesigner::Page;
    TfrxPage* Page() override { return TfrxCustomDesigner::Page(); }
    void NotifyModified(QObject* sender) override;
    void NotifySelectionChanged(QObject* sender) override;
    void EditRequested(QObject* sender) override;
    void InsertionFinished(QObject* sender) override;
    void PositionChanged(QObject* sender, const TfrxFloatRect& bounds) override;
    void TopLeftChanged(QObject*) override { UpdateRulers(); }
    void SetScale(double scale) override;
    void RebuildPageTabs() override;
    void ShowError(const std::string& text) override;
    bool DropFields() const override { return dropFields_; }
    bool CanInsertObjects() const override { return Allows(TfrxDesigner::drDontInsertObject); }
    void ApplySampleFormat(TfrxCustomMemoView& memo) override;
    double DefaultObjectHeight() const override { return DefaultObjectSize().Y; }
    void ObjectInserted(TfrxComponent* object) override;

    // --- the Code tab's host ---
    using TfrxCustomDesigner::Report;
    TfrxReport* Report() override { return TfrxCustomDesigner::Report(); }
    void CodeChanged() override;
    void SetStatusTexts(const std::string& first, const std::string& second, const std::string& third) override;
    bool IsCodeTabCurrent() const override { return !TfrxCustomDesigner::Page(); }
    void MakeCodeTabCurrent() override { SetCurrentPage(nullptr); }
    QWidget* Window() override { return this; }
    TfrxWatchForm* WatchForm() override { return watchForm_; }
    const TfrxDataTreeSource* DataTree() const override;
    int GetUnits() const override { return units_; }
    std::string EditExpressionText(const std::string& text) override;
    void SetCodeCursor(int line, int column) override;
    bool UseObjectFont() const override { return settings_.UseObjectFont; }
    // The designer's restrictions, and while a run of the report is in progress those that keep
    // the report as the run has it: nothing replaces the report, frees its objects or changes its
    // template until the run has ended (the run goes on over the report's objects, and its
    // template is put back when it ends). Saving (which then writes the author's template), the
    // Preview (which goes on with a paused run) and editing the code stay allowed.
    bool Allows(TfrxDesignerRestriction restriction) const override;
    // A run of the report from this window (its Preview or a debug run) is in progress: from its
    // compile until its template has been put back.
    bool RunInProgress() const { return runState_.has_value(); }
    std::string MemoFontName() const override { return settings_.MemoFontName; }
    int MemoFontSize() const override { return settings_.MemoFontSize; }

    // --- commands (the actions run these) ---
    void NewReport();
    void NewPage();
    void NewDialog();
    void DeletePage();
    // Open: an empty name asks through the open dialog (or OnLoadReport).
    void LoadReportFile(const std::string& fileName, bool useEvents);
    // Save and Save As; whether the report was saved.
    bool SaveReportFile(bool saveAs, bool useEvents);
    void Preview() override;
    void Undo();
    void Redo();
    void Cut();
    void Copy();
    void Paste();
    void DeleteSelection();
    void SelectAll();
    void BringToFront();
    void SendToBack();
    void Find(bool replace);
    void FindNext();
    void InsertBand(int tag);
    // The report's data sets, variables and styles dialogs.
    void EditReportData();
    void EditVariables();
    void EditStyles();
    // The named connections dialog (the View menu's "Connections...", offered to a standalone
    // designer); the report stays as it is.
    void EditConnections();
    // Clears the guides of the current report page (nothing on other pages).
    void DeleteGuides();

    // --- the new-item dialog and the report wizards (the templates: GetTemplateList) ---
    // Runs what replaces the report: first asks, as New Report does, whether to save the changes
    // (nothing runs when the user cancels or the save fails). When it gives false, the report is
    // put back as it stood, with its file name, modified state and undo history. Whether the
    // report was replaced.
    bool ReplaceReport(const std::function<bool()>& replace) override;
    void ApplyReportDefaults() override;
    TfrxCustomDesigner& HostDesigner() override { return *this; }
    // The page options of the current report page (not one a subreport shows).
    void PageSettings();
    // The component editor of the first selected object (Edit...); whether it changed something.
    bool EditSelectedObject();

    // --- state read by others and by tests ---
    QAction* Action(const QString& name) const;
    QTabBar* PageTabs() const { return tabs_; }
    TDesignerWorkspace* Workspace() const { return workspace_; }
    TfrxSyntaxMemo* CodeEditor() const { return codeEditor_; }
    TfrxCodeTab* CodeTab() const { return codeTab_; }
    TfrxObjectInspector* Inspector() const { return inspector_; }
    TfrxDesignerToolBars* ToolBars() const { return toolBars_; }
    TfrxScrollBox* ScrollBox() const { return scrollBox_; }
    // The rulers above and left of the scroll box.
    TfrxRuler* TopRuler() const { return topRuler_; }
    TfrxRuler* LeftRuler() const { return leftRuler_; }
    // Shows or hides both rulers; the Rulers check follows.
    void SetShowRulers(bool on);
    // The workspace draws and snaps to the page's guides; the Guides check follows.
    void SetShowGuides(bool on);
    // The View menu's "Connections..." (shown only for a standalone designer).
    QAction* ConnectionsItem() const { return connectionsItem_; }
    // The tool windows that float, and the floating windows of the tool bars that float.
    std::vector<QWidget*> FloatingToolWindows() const;
    // Puts them above the other windows, or lets them go back among them, in z-order only; a
    // tool window or bar that floats later takes the same place.
    void SetToolWindowsTopmost(bool on);
    // The tool windows and the tool bars, each of which may float.
    std::vector<QWidget*> FloatableWindows() const;
    // A tool window or bar shown as a window of its own (floated, brought back by the settings,
    // shown from the View menu) is put where the floating ones are now.
    void FloatingWindowShown(QObject* watched, const QEvent& e);
    // At the first show: the floating ones are shown once the window itself is, above it.
    void ShowFloatingWindowsAbove();
    void ShowAgainWhenLetGo(const std::vector<QPointer<QWidget>>& tools, QElapsedTimer waited);
    // LeftDockSite1, LeftDockSite2, RightDockSite, CodeDockSite.
    std::array<TfrxDockSite*, 4> DockSites() const { return {leftDock1_, leftDock_, rightDock_, codeDock_}; }
    // The inspector, the data tree, the report tree and the watch window.
    std::array<QWidget*, 4> ToolWindows() const;
    // Shows or hides a tool window; a docked one gives its site its width to remember, and takes
    // the remembered width back.
    void ShowToolWindow(QWidget* window, bool show);
    // StandardTB, TextTB, FrameTB, AlignTB, ExtraToolsTB.
    std::array<QToolBar*, 5> ToolBarsInOrder() const;
    TfrxControlBar* DockTop() const { return dockTop_; }
    // The tool bar or tool window a View command shows and hides (none for other actions).
    QWidget* ToggledWidget(const QAction* action) const;
    TfrxUndoBuffer& UndoBuffer() const { return *undo_; }
    const std::vector<std::string>& RecentFiles() const { return recentFiles_; }
    void SetRecentFiles(std::vector<std::string> files);
    const std::string& TemplateExt() const { return templateExt_; }
    // The file-name part of the report's file, or "Untitled." and the template extension.
    std::string ReportName() const;
    int Units() const { return units_; }
    void SetUnits(int units);
    // The units the user chose (settings, options, the status bar): shown, and kept for pages.
    void ChooseUnits(int units);
    // Dialog forms and the data page: pixels, whatever the user chose for report pages.
    void ShowPixelUnits();
    double Scale() const { return scale_; }
    bool EditAfterInsert() const { return settings_.EditAfterInsert; }
    void SetEditAfterInsert(bool value) { settings_.EditAfterInsert = value; }
    // The format new text objects receive.
    TSampleFormat& SampleFormat() const { return *sampleFormat_; }
    bool ShowStartup() const { return showStartup_; }
    double GridStep(int index) const { return grid_.at(static_cast<size_t>(index)); }
    // Steps not greater than 0 are ignored.
    void SetGridStep(int index, double value);
    // The options as they stand, and as the built-in default layout has them.
    TfrxDesignerOptions Options() const;
    static TfrxDesignerOptions DefaultOptions();
    // Takes the options: grid steps not greater than 0 are ignored; the units are chosen only with
    // withUnits; the workspace, code editor and tool windows follow.
    void SetOptions(const TfrxDesignerOptions& options, bool withUnits);
    // The settings of the built-in default layout, but for the recent files, the watch list and
    // the window's own place.
    void RestoreDefaultSettings() { RestoreSettings(true); }
    // The folder of the templates offered for new reports and inheritance, and its templates
    // (full paths, in the order the folder lists them, or what the designer component's
    // OnGetTemplateList gives).
    const std::string& TemplateDir() const { return templateDir_; }
    void SetTemplateDir(const std::string& folder) { templateDir_ = folder; }
    void GetTemplateList(plat::TStrings& list) override;
    // The band height and the default object size in the current units, in pixels.
    double BandSize() const;
    TfrxFloatPoint DefaultObjectSize() const;
    // Conversions for the page options dialog.
    double MillimetresToUnits(double value, bool horizontal) const;
    double UnitsToMillimetres(double value, bool horizontal) const;
    // The find state: the text searched, the replacement, the case switch.
    struct TFindState {
        std::string Text, ReplaceWith;
        bool CaseSensitive = false, Replace = false;
        // "Search from top" (offered only on the Code tab, where the search otherwise starts
        // at the caret); whether a page was current when the dialog was opened.
        bool FromTop = true, PageCurrent = false;
        int StartIndex = 0;
    };
    TFindState& FindState() { return find_; }
    // The search of Find Next with the find state as it stands.
    void RunSearch();

    // Stands in for the search dialog in tests: fills the find state, false when cancelled.
    static std::function<bool(TFindState& state, bool replace)>& SearchDialogHook();

    // The designer's Preview runs the report through this (the report shows its preview
    // modally); tests replace it.
    static std::function<void(TfrxReport& report)>& PreviewRunner();

protected:
    bool CloseQuery() override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Run and Terminate by their keys while the page has the focus; true when the key was one.
    bool PageDebugKey(QEvent& e);
    // The stored settings, read when the window is first shown, written when it closes.
    void RestoreSettings(bool forceDefaults = false);
    // The modified flag, the code into the script and the undo snapshot of a change; whether the
    // change only moved objects (the workspace's, recorded as their new places).
    bool RecordChange(bool value);
    // What the user sees of the template, kept as the Preview's run starts and shown again after
    // it: the current page, the selection by the objects' names, the nodes closed in the report
    // tree.
    struct TRunView {
        int PageIndex = -1;
        std::vector<std::string> Selected;
        TfrxReportTreeForm::TView Tree;
        // The lists of the page as they stood, given back when the run left the objects as they
        // were.
        TfrxObjectList Objects, SelectedObjects;
    };
    // The run begins: what it may change outside the template is kept, and the window's views let
    // go of the report's objects (the run's script may free them) until the run is over.
    TRunView BeginRun();
    // The run is over: the view shown again (the page reloaded where the template was read back,
    // else its lists given back), and the code typed meanwhile made the report's script.
    void EndRun(const TRunView& view, TfrxUndoBuffer::TRunRestore restored);
    // After the run: the report's state as it stood before it, then its template.
    TfrxUndoBuffer::TRunRestore RestoreAfterRun();
    // The code typed while a run paused stays the author's: when the editor's text is not the
    // script the run's end put back, it becomes the script, as a change of its own (the editor
    // keeps its text and its undo history).
    void TakeCodeAfterRun();
    // While a run is in progress: the author's template, as it stood before the run with the code
    // typed since, as a report of its own (for saving).
    std::unique_ptr<TfrxReport> AuthorsTemplate();
    void SaveSettings();
    // The places of the tool windows, tool bars and dock sites in the store.
    void RestoreLayout(plat::TCustomIniFile& ini);
    // The inspector's name column and help pane.
    void RestoreInspectorSplits(plat::TCustomIniFile& ini);
    void SaveLayout(plat::TCustomIniFile& ini);
    // A prepared page's temporary component goes, and the one found at opening is in effect again.
    void RestoreDesignerComponent();
    void BuildWindow();
    // The report tree over the inspector on the left, the data tree on the right, the watch
    // window under the code.
    void DockDefaultLayout();
    void BuildActions();
    void BuildMenus();
    void ApplyActionImages();
    // The captions of the commands and menus from the text table, by text id.
    void ApplyCaptions();
    // The Language submenu at the end of the View menu, when the text table lists language files.
    void BuildLanguageMenu(QMenu* view);
    void BuildPagePopup();
    // At every popup: the component editor's items of the first selected object.
    void FillPagePopup();
    // A component editor item: applied to the first selected object with the item's new state.
    void RunEditorItem(int tag, bool checked);
    void AddChildBand();
    void EditTabOrder();
    // Loads the language file into the text table and captions the window again.
    void ChooseLanguage(const std::string& name);
    void BuildToolBars();
    void BuildObjectToolBar();
    QAction* AddAction(const char* name, const char* caption, const QKeySequence& shortcut, void (TfrxDesignerForm::*run)());
    // The restriction-bound and selection-bound enabled states.
    void UpdateActions();
    // Paste enabled when the clipboard holds objects, or on the code tab.
    void UpdatePasteCmd();
    // The status bar's description of the one selected object.
    void UpdateObjectStatus();
    void UpdateCaption();
    void UpdateRecentMenu();
    void AddRecentFile(const std::string& fileName);
    // The lists of the current page: its objects, the report, the page; the page selected. With
    // no page current they stay empty and nothing can be edited until a page is chosen.
    void ReloadObjects();
    // A report of no page but its data page (read from a file without pages, or from one that
    // is no template): the Code tab, the lists empty.
    void ShowNoPage();
    void ApplyPageDimensions();
    // The rulers' zero points at the page's top-left corner as the scroll box shows it (at the
    // visible edge, starting further on, when the corner is scrolled out of view), and their
    // scale the workspace's.
    void UpdateRulers();
    // The application became active or inactive.
    void ApplicationStateChanged(Qt::ApplicationState state);
    void AttachWorkspace();
    // The save question; IDYES, IDNO or IDCANCEL.
    int AskSaveChanges();
    // Before a load: true to go on (the report saved when the answer was Yes and saving worked).
    bool CheckSaveBeforeLoad(bool useEvents);
    // Loads the file into the report; on failure the error is shown and an empty untitled
    // report takes its place.
    void LoadChosenFile(const std::string& fileName);
    void MakeEmptyReport();
    bool SaveTo(TfrxReport& report, const std::string& fileName);
    void TabChanged(int index);
    void TabMoved(int from, int to);
    bool SomethingSelected() const;
    void RunSelectedToolButton(int registryIndex);
    void ShowBandMenu();
    // The insertion in progress ends and the Select tool comes back.
    void EndInsertion();
    bool SearchObjects();
    // The search on the Code tab: the code editor from the remembered start position.
    void SearchCode();
    void ApplyCodeToScript();
    // Code typed on the Code tab takes no snapshot while it is typed: before anything loads the
    // report from a snapshot (leaving the tab, Preview, Undo), the typing becomes a change of
    // its own, so that nothing typed is lost.
    void CommitCodeEdits();
    // The editor shows the report's script again after a snapshot was loaded; an editor that
    // shows it already keeps its caret, its undo history and its breakpoints.
    void ShowReportScript();

    // Widgets (children of the window).
    QMenuBar* menuBar_ = nullptr;
    QToolBar* standardTB_ = nullptr;
    QToolBar* objectTB_ = nullptr;
    QToolBar* alignTB_ = nullptr;
    TfrxDesignerToolBars* toolBars_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QStackedWidget* centre_ = nullptr;
    QWidget* workspacePanel_ = nullptr;
    TfrxRuler* topRuler_ = nullptr;
    TfrxRuler* leftRuler_ = nullptr;
    TfrxScrollBox* scrollBox_ = nullptr;
    QWidget* scrollContent_ = nullptr;
    TDesignerWorkspace* workspace_ = nullptr;
    TfrxCodeTab* codeTab_ = nullptr;
    TfrxSyntaxMemo* codeEditor_ = nullptr;
    TfrxObjectInspector* inspector_ = nullptr;
    QWidget* codePanel_ = nullptr;
    TfrxControlBar* dockTop_ = nullptr;
    TfrxDockSite* leftDock1_ = nullptr;
    TfrxDockSite* leftDock_ = nullptr;
    TfrxDockSite* rightDock_ = nullptr;
    TfrxDockSite* codeDock_ = nullptr;
    TfrxWatchForm* watchForm_ = nullptr;
    TfrxReportTreeForm* reportTree_ = nullptr;
    TfrxDataTreeForm* dataTree_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    QLabel* unitsLabel_ = nullptr;
    QLabel* positionLabel_ = nullptr;
    QLabel* objectLabel_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QAction* recentSeparator_ = nullptr;
    QAction* recentEnd_ = nullptr;
    std::vector<QAction*> recentActions_;
    QMenu* pagePopup_ = nullptr;
    QMenu* tabPopup_ = nullptr;
    QMenu* bandMenu_ = nullptr;
    QMenu* languageMenu_ = nullptr;
    QAction* addChildBandItem_ = nullptr;
    QAction* tabOrderItem_ = nullptr;
    QAction* connectionsItem_ = nullptr;
    QAction* editorSeparator_ = nullptr;
    std::vector<QAction*> editorItems_;
    std::string language_;
    std::map<QString, QAction*> actions_;

    // State.
    std::unique_ptr<TfrxPictureCache> pictures_;
    std::unique_ptr<TfrxUndoBuffer> undo_;
    std::unique_ptr<TfrxClipboard> clipboard_;
    std::unique_ptr<TSampleFormat> sampleFormat_;
    std::unique_ptr<TfrxDesigner> previewComponent_;
    QPointer<TfrxDesigner> savedComponent_;
    std::vector<std::string> recentFiles_;
    std::array<std::string, 256> scrollPositions_;
    std::string templateExt_ = "zu3";
    std::string templateDir_;
    std::array<double, 4> grid_ = {0.1, 0.1, 4, 4};
    double scale_ = 1;
    int units_ = duCM;
    int savedUnits_ = duCM;
    bool dropFields_ = true;
    bool showStartup_ = true;
    bool shown_ = false;
    // Whether the floating tool windows are above the other windows: while the window is
    // enabled, not blocked by a modal window, and the application active.
    bool toolWindowsTopmost_ = false;
    bool selectionLock_ = false;
    bool tabsLock_ = false;
    QObject* modificationOrigin_ = nullptr;
    TFindState find_;
    // Settings kept for the windows that read them and written back as read.
    struct TSettings {
        bool ShowGrid = true, ShowRulers = true, UseObjectFont = true, EditAfterInsert = false;
        std::string ScriptFontName = "Courier New", MemoFontName = "Arial";
        int ScriptFontSize = 10, MemoFontSize = 10;
        int WorkspaceColor = static_cast<int>(0x80000005), ToolsColor = static_cast<int>(0x80000005);
    };
    TSettings settings_;
    int insertingIndex_ = -1;
    // While a run of the report is in progress: what the run may change of the report outside
    // its template, as it stood before the run.
    std::optional<TfrxReportRunState> runState_;
};

// Installs the designer window in the report library's designer hook, unless one is installed.
void frxInstallDesignerForm();

} // namespace report
