#include "report/designer/window/designer_form.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <cassert>
#include <cmath>
#include <filesystem>

#include "platform/rtl/rounding.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/bands/subreport.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/objects/picture_view.h"
#include "report/core/model/pages/dialog_page.h"
#include "report/core/model/pages/dmp_page.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/views/view.h"
#include "report/core/model/report.h"
#include "report/core/prepared/picture_cache.h"
#include "report/core/forms/form_texts.h"
#include "report/core/resources/frx_res.h"
#include "report/core/resources/message_boxes.h"
#include "report/designer/code/syntax_memo.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/palette/align_palette.h"
#include "report/designer/window/designer_debug.h"
#include "report/designer/trees/data_tree.h"
#include "report/designer/trees/report_tree.h"
#include "report/designer/undo/clipboard.h"
#include "report/designer/undo/designer_pictures.h"
#include "report/designer/undo/undo_buffer.h"
#include "report/designer/window/designer_toolbars.h"
#include "report/designer/window/control_bar.h"
#include "report/designer/window/dock_site.h"
#include "report/designer/window/sample_format.h"
#include "report/designer/code/watch_form.h"
#include "report/designer/workspace/designer_workspace.h"
#include "report/designer/workspace/ruler.h"
#include "report/designer/workspace/scroll_box.h"

namespace report {

namespace {

constexpr double kPixelsPerMm = 96 / 25.4;
constexpr double kPixelsPerCm = 37.7953;
constexpr double kCharWidth = 9.6;
constexpr double kCharHeight = 17;

// The restrictions a designer of a prepared page adds to those of the component in effect.
constexpr TfrxDesigner::TfrxDesignerRestrictions kPreparedPageRestrictions =
    TfrxDesigner::drDontDeletePage | TfrxDesigner::drDontCreatePage | TfrxDesigner::drDontCreateReport |
    TfrxDesigner::drDontLoadReport | TfrxDesigner::drDontPreviewReport | TfrxDesigner::drDontEditVariables |
    TfrxDesigner::drDontChangeReportOptions;

} // namespace

TfrxDesignerForm::TfrxDesignerForm(TfrxReport* report, bool previewDesigner)
    : TfrxCustomDesigner(nullptr, report, previewDesigner)
{
    assert(report);
    setObjectName("frxDesignerForm");
    if (TfrxDesigner* component = frxDesignerComponent()) {
        std::string ext = component->TemplatesExt();
        if (ext.size() > 1 && ext.front() == '.') {
            ext.erase(0, 1);
            component->SetTemplatesExt(ext);
        }
        templateExt_ = ext;
    }
    pictures_ = std::make_unique<TfrxPictureCache>();
    undo_ = std::make_unique<TfrxUndoBuffer>();
    undo_->SetPictureCache(pictures_.get());
    clipboard_ = std::make_unique<TfrxClipboard>(this);
    clipboard_->SetPictureCache(pictures_.get());
    sampleFormat_ = std::make_unique<TSampleFormat>();
    if (previewDesigner) {
        savedComponent_ = frxDesignerComponent();
        const TfrxDesigner::TfrxDesignerRestrictions inherited =
            savedComponent_ ? savedComponent_->Restrictions() : TfrxDesigner::TfrxDesignerRestrictions();
        previewComponent_ = std::make_unique<TfrxDesigner>();
        previewComponent_->SetRestrictions(kPreparedPageRestrictions | inherited);
    }
    BuildWindow();
    BuildActions();
    BuildMenus();
    BuildToolBars();
    BuildObjectToolBar();
    resize(1000, 720);
    ReloadReport();
    OnClose = [this](plat::TForm*, plat::TCloseAction&) {
        SaveSettings();
        RestoreDesignerComponent();
        Report()->SetModified(Modified());
    };
}

void TfrxDesignerForm::RestoreDesignerComponent()
{
    if (!previewComponent_)
        return;
    previewComponent_.reset();
    frxSetDesignerComponent(savedComponent_.data());
}

TfrxDesignerForm::~TfrxDesignerForm()
{
    RestoreDesignerComponent();
    // The workspace and the trees read the lists while they go.
    selectionLock_ = true;
    Objects().clear();
    SelectedObjects().clear();
}

// --- building the window -----------------------------------------------------------------------

void TfrxDesignerForm::BuildWindow()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName("MainMenu");
    layout->setMenuBar(menuBar_);
    // The tool bars in the strip at the top, where the default layout has them.
    dockTop_ = new TfrxControlBar("DockTop", this);
    layout->addWidget(dockTop_);
    standardTB_ = new QToolBar(this);
    standardTB_->setObjectName("StandardTB");
    toolBars_ = new TfrxDesignerToolBars(*this);
    alignTB_ = new TfrxAlignPalette(this, this);
    alignTB_->setObjectName("AlignTB");
    alignTB_->setVisible(false);
    for (QToolBar* bar : ToolBarsInOrder())
        frxSetDockOwner(bar, this);
    dockTop_->Insert(standardTB_, 0, 0);
    dockTop_->Insert(toolBars_->TextTB(), 0, TfrxControlBar::kRowHeight);
    dockTop_->Insert(toolBars_->FrameTB(), 651, TfrxControlBar::kRowHeight);
    dockTop_->Insert(toolBars_->ExtraToolsTB(), 956, TfrxControlBar::kRowHeight);
    dockTop_->Insert(alignTB_, 0, 2 * TfrxControlBar::kRowHeight);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    layout->addLayout(body, 1);
    objectTB_ = new QToolBar(this);
    objectTB_->setObjectName("ObjectsTB1");
    objectTB_->setOrientation(Qt::Vertical);
    body->addWidget(objectTB_);

    // The dock sites, each with its splitter on its inner side, around the page area.
    leftDock1_ = new TfrxDockSite("LeftDockSite1", TfrxDockSite::alLeft, this);
    body->addWidget(leftDock1_);
    body->addWidget(leftDock1_->Splitter());
    leftDock_ = new TfrxDockSite("LeftDockSite2", TfrxDockSite::alLeft, this);
    body->addWidget(leftDock_);
    body->addWidget(leftDock_->Splitter());
    auto* centrePanel = new QWidget(this);
    centrePanel->setObjectName("CenterPanel");
    body->addWidget(centrePanel, 1);
    rightDock_ = new TfrxDockSite("RightDockSite", TfrxDockSite::alRight, this);
    body->addWidget(rightDock_->Splitter());
    body->addWidget(rightDock_);

    auto* centreLayout = new QVBoxLayout(centrePanel);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    centreLayout->setSpacing(0);
    tabs_ = new QTabBar(centrePanel);
    tabs_->setObjectName("PageTabs");
    tabs_->setMovable(true);
    tabs_->setContextMenuPolicy(Qt::CustomContextMenu);
    centreLayout->addWidget(tabs_);
    centre_ = new QStackedWidget(centrePanel);
    centreLayout->addWidget(centre_, 1);
    // The page: the top ruler over the left ruler and the scroll box.
    workspacePanel_ = new QWidget(centre_);
    workspacePanel_->setObjectName("WorkspacePanel");
    auto* pageLayout = new QGridLayout(workspacePanel_);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    topRuler_ = new TfrxRuler(workspacePanel_);
    topRuler_->setObjectName("TopRuler");
    topRuler_->setFixedHeight(22);
    pageLayout->addWidget(topRuler_, 0, 0, 1, 2);
    leftRuler_ = new TfrxRuler(workspacePanel_);
    leftRuler_->setObjectName("LeftRuler");
    leftRuler_->SetAlign(TfrxRuler::alLeft);
    leftRuler_->setFixedWidth(21);
    pageLayout->addWidget(leftRuler_, 1, 0);
    scrollBox_ = new TfrxScrollBox(workspacePanel_);
    scrollBox_->setObjectName("ScrollBox");
    pageLayout->addWidget(scrollBox_, 1, 1);
    scrollContent_ = new QWidget;
    scrollContent_->setObjectName("ScrollBoxContent");
    scrollContent_->setAutoFillBackground(true);
    QPalette palette = scrollContent_->palette();
    palette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    scrollContent_->setPalette(palette);
    workspace_ = new TDesignerWorkspace(*this, scrollContent_);
    workspace_->setObjectName("Workspace");
    scrollBox_->setWidget(scrollContent_);
    toolBars_->WatchWheel(scrollBox_, workspace_);
    centre_->addWidget(workspacePanel_);
    // The rulers follow the page wherever the scroll box shows it.
    scrollBox_->installEventFilter(this);
    scrollContent_->installEventFilter(this);
    // The Code tab: the code editor over the code dock site.
    codePanel_ = new QWidget(centre_);
    codePanel_->setObjectName("CodeArea");
    auto* codeLayout = new QVBoxLayout(codePanel_);
    codeLayout->setContentsMargins(0, 0, 0, 0);
    codeLayout->setSpacing(0);
    codeTab_ = new TfrxCodeTab(*this, codePanel_);
    codeTab_->setObjectName("CodePanel");
    codeEditor_ = codeTab_->Memo();
    codeEditor_->setObjectName("CodeWindow");
    codeLayout->addWidget(codeTab_, 1);
    codeDock_ = new TfrxDockSite("CodeDockSite", TfrxDockSite::alBottom, codePanel_, 350);
    codeLayout->addWidget(codeDock_->Splitter());
    codeLayout->addWidget(codeDock_);
    centre_->addWidget(codePanel_);

    // The tool windows, docked where the default layout has them.
    reportTree_ = new TfrxReportTreeForm(this);
    reportTree_->OnSelectionChanged = [this](QObject* sender) { NotifySelectionChanged(sender); };
    // Delete in the tree goes to the page, which deletes the selection.
    reportTree_->OnWorkspaceKeyDown = [this](QKeyEvent& key) { workspace_->KeyDown(key); };
    inspector_ = new TfrxObjectInspector(this);
    inspector_->SetSelectedObjects(&SelectedObjects());
    inspector_->OnModify = [this](TfrxObjectInspector* sender) { NotifyModified(sender); };
    inspector_->OnSelectionChanged = [this](TfrxObjectInspector* sender) { NotifySelectionChanged(sender); };
    dataTree_ = new TfrxDataTreeForm(this);
    dataTree_->SetReport(Report());
    watchForm_ = new TfrxWatchForm(this);
    watchForm_->SetScript(&Report()->Script());
    for (TfrxDockSite* site : DockSites())
        site->SetOwnerForm(this);
    for (QWidget* tool : ToolWindows())
        frxSetDockOwner(tool, this);
    DockDefaultLayout();
    for (QWidget* tool : FloatableWindows())
        tool->installEventFilter(this);

    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName("StatusBar");
    unitsLabel_ = new QLabel(statusBar_);
    unitsLabel_->setMinimumWidth(75);
    positionLabel_ = new QLabel(statusBar_);
    positionLabel_->setMinimumWidth(230);
    objectLabel_ = new QLabel(statusBar_);
    objectLabel_->setObjectName("ObjectStatus");
    // A long text is cut at the window's edge; it never widens the window.
    objectLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar_->addWidget(unitsLabel_);
    statusBar_->addWidget(positionLabel_);
    statusBar_->addWidget(objectLabel_, 1);
    layout->addWidget(statusBar_);

    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { TabChanged(index); });
    connect(tabs_, &QTabBar::tabMoved, this, [this](int from, int to) { TabMoved(from, to); });
    workspace_->OnPopup = [this](QPoint at) {
        if (pagePopup_)
            pagePopup_->popup(at);
    };
    codeEditor_->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { ApplicationStateChanged(state); });
}

// --- the change protocol -------------------------------------------------------------------------

bool TfrxDesignerForm::RecordChange(bool value)
{
    TfrxCustomDesigner::SetModified(value);
    // A change the workspace made by only moving objects is recorded as their new places, and one
    // that only placed a paste as the objects it added.
    std::vector<TfrxComponent*> moved, added;
    const bool ofWorkspace =
        modificationOrigin_ && modificationOrigin_ == workspace_ && Report()->ParentReport().empty();
    bool onlyMoved = ofWorkspace && workspace_->MovedByTheChange(moved);
    bool onlyAdded = ofWorkspace && !onlyMoved && workspace_->AddedByTheChange(added);
    plat::TStringList script;
    if (onlyMoved || onlyAdded)
        script.Assign(Report()->ScriptText()->Lines());
    ApplyCodeToScript();
    const bool scriptKept = (onlyMoved || onlyAdded) && script.Equals(Report()->ScriptText()->Lines());
    onlyMoved = onlyMoved && scriptKept;
    onlyAdded = onlyAdded && scriptKept;
    // The snapshot holds the code as it is typed now.
    codeEditor_->Modified = false;
    TfrxComponent* recorded = IsPreviewDesigner() && Page() ? static_cast<TfrxComponent*>(Page()) : Report();
    if (onlyMoved)
        undo_->AddUndoMoved(recorded, moved);
    else if (onlyAdded)
        undo_->AddUndoAdded(recorded, added);
    else
        undo_->AddUndo(recorded);
    undo_->ClearRedo();
    return onlyMoved;
}

void TfrxDesignerForm::SetModified(bool value)
{
    // While a run is in progress the report is the run's: no snapshot is taken of it. The only
    // change the author makes meanwhile is to the code, which becomes the script once the run has
    // ended (TakeCodeAfterRun).
    if (RunInProgress()) {
        TfrxCustomDesigner::SetModified(value);
        UpdateActions();
        return;
    }
    const bool onlyMoved = RecordChange(value);
    QObject* origin = modificationOrigin_;
    modificationOrigin_ = nullptr;
    if (Page() && workspace_ && origin != workspace_) {
        workspace_->RefreshSelection();
        workspace_->ArrangeBands(true);
    } else if (Page() && workspace_) {
        // The workspace told of its own change; what it changed is drawn afresh all the same.
        workspace_->RedrawToldChange();
    }
    // Objects that only moved keep their nodes in the tree and the inspector's lists.
    if (origin != reportTree_ && onlyMoved)
        reportTree_->ObjectsMoved();
    else if (origin != reportTree_)
        reportTree_->UpdateItems();
    if (origin != inspector_ && onlyMoved)
        inspector_->ObjectsMoved();
    else if (origin != inspector_)
        inspector_->UpdateProperties();
    if (Page() && origin != workspace_ && tabs_) {
        // A page renamed elsewhere shows its new name at once.
        const int index = tabs_->currentIndex();
        if (index > 0 && index < tabs_->count())
            tabs_->setTabText(index, QString::fromStdString(Report()->GetPage(index - 1)->Name()));
    }
    UpdateActions();
}

void TfrxDesignerForm::NotifyModified(QObject* sender)
{
    modificationOrigin_ = sender;
    SetModified(true);
}

void TfrxDesignerForm::NotifySelectionChanged(QObject* sender)
{
    if (selectionLock_)
        return;
    if (sender == reportTree_ && Page() && !SelectedObjects().empty()) {
        TfrxComponent* first = SelectedObjects().front();
        if (first != Report()) {
            TfrxPage* page = first->GetPage();
            if (page && page != Page()) {
                SetCurrentPage(page);
                SelectedObjects() = {first};
            }
        }
    }
    if (sender != reportTree_)
        reportTree_->ShowSelection();
    if (sender != workspace_ && Page())
        workspace_->RefreshSelection();
    if (sender != inspector_) {
        inspector_->SetObjects(Objects());
        inspector_->UpdateProperties();
    }
    dataTree_->UpdateDataTree();
    UpdateActions();
}

namespace {

// What the status bar tells of the one selected object: its name, and the field it shows, the
// start of its text, the data set it walks or the condition it breaks on.
QString ObjectStatusText(TfrxComponent* object, TfrxReport* report)
{
    const QString name = QString::fromStdString(object->Name());
    auto* view = qobject_cast<TfrxView*>(object);
    if (view && view->HasDataBinding())
        return name + ": " + QString::fromStdString(report->GetDataSetAlias(view->DataSet()) + ".\"" + view->DataField() + "\"");
    if (auto* memo = qobject_cast<TfrxCustomMemoView*>(object)) {
        // The status bar has one line: line breaks show as blanks.
        QString text = QString::fromStdU16String(memo->Text()).left(128);
        text.replace("\r\n", " ").replace('\n', ' ').replace('\r', ' ');
        return name + ": " + text;
    }
    if (auto* band = qobject_cast<TfrxDataBand*>(object); band && band->DataSet())
        return name + ": " + QString::fromStdString(report->GetDataSetAlias(band->DataSet()));
    if (auto* group = qobject_cast<TfrxGroupHeader*>(object))
        return name + ": " + QString::fromStdString(group->Condition());
    return name;
}

} // namespace

void TfrxDesignerForm::UpdateObjectStatus()
{
    const TfrxObjectList& selected = SelectedObjects();
    objectLabel_->setText(selected.size() == 1 ? ObjectStatusText(selected.front(), Report()) : QString());
}

void TfrxDesignerForm::ApplyCodeToScript()
{
    if (!codeEditor_)
        return;
    codeEditor_->GetLines(Report()->ScriptText()->Lines());
    codeTab_->StoreReportScript();
}

void TfrxDesignerForm::CommitCodeEdits()
{
    if (codeEditor_->Modified)
        SetModified(true);
}

void TfrxDesignerForm::ShowReportScript()
{
    const plat::TStrings& script = Report()->ScriptText()->Lines();
    bool same = codeEditor_->LineCount() == std::max(script.Count(), 1);
    for (int i = 0; same && i < script.Count(); ++i)
        same = codeEditor_->Line(i + 1) == script.Get(i);
    if (!same)
        codeEditor_->SetLines(script);
}

plat::TStrings& TfrxDesignerForm::GetScriptLines()
{
    // The editor's own lines: a handler stub inserted into them is in the code the user sees,
    // and the next change takes it into the report's script.
    return codeEditor_->Lines();
}

std::string TfrxDesignerForm::InsertExpression(const std::string& expression) { return expression; }

// --- pages ---------------------------------------------------------------------------------------

void TfrxDesignerForm::ResetSelection()
{
    Objects().clear();
    SelectedObjects().clear();
    workspace_->Freeze();
    // The inspector lets go of the objects that may now be freed: its properties and the
    // entries of its object box.
    inspector_->SetObjects(Objects());
    inspector_->UpdateProperties();
    inspector_->Lock();
}

void TfrxDesignerForm::ReloadPages(int index)
{
    tabsLock_ = true;
    while (tabs_->count() > 0)
        tabs_->removeTab(0);
    tabs_->addTab(QString::fromStdString(ResText("dsCode")));
    TfrxReport* report = Report();
    for (int i = 0; i < report->GetPageCount(); ++i) {
        TfrxPage* page = report->GetPage(i);
        page->SetIsDesigning(true);
        std::string caption;
        auto* reportPage = qobject_cast<TfrxReportPage*>(page);
        if (reportPage && reportPage->Subreport())
            caption = reportPage->Subreport()->Name();
        else if (qobject_cast<TfrxDataPage*>(page))
            caption = ResText("dsData");
        else if (!page->Name().empty())
            caption = page->Name();
        else
            caption = ResText("dsPage") + std::to_string(i + 1);
        tabs_->addTab(QString::fromStdString(caption));
    }
    tabsLock_ = false;
    TfrxPage* target = nullptr;
    const int count = report->GetPageCount();
    if (index == -2) {
        for (int i = 0; i < count && !target; ++i)
            if (!qobject_cast<TfrxDataPage*>(report->GetPage(i)))
                target = report->GetPage(i);
        if (!target) {
            ShowNoPage();
            return;
        }
    } else if (index >= 0) {
        target = report->GetPage(index < count ? index : 0);
    }
    SetCurrentPage(target);
}

void TfrxDesignerForm::RebuildPageTabs()
{
    const TfrxPage* page = Page();
    int index = -1;
    for (int i = 0; i < Report()->GetPageCount(); ++i)
        if (Report()->GetPage(i) == page)
            index = i;
    ReloadPages(index >= 0 ? index : -2);
}

void TfrxDesignerForm::SetCurrentPage(TfrxPage* page)
{
    TfrxCustomDesigner::SetCurrentPage(page);
    int index = 0;
    for (int i = 0; page && i < Report()->GetPageCount(); ++i)
        if (Report()->GetPage(i) == page)
            index = i + 1;
    tabsLock_ = true;
    tabs_->setCurrentIndex(index);
    tabsLock_ = false;
    toolBars_->ShowObjectButtons(objectTB_);
    UpdatePasteCmd();
    if (!page) {
        centre_->setCurrentWidget(codePanel_);
        if (isVisible())
            codeEditor_->setFocus();
        UpdateActions();
        return;
    }
    centre_->setCurrentWidget(workspacePanel_);
    if (qobject_cast<TfrxReportPage*>(page)) {
        workspace_->SetPaperColor(settings_.WorkspaceColor);
        workspace_->SetZoom(scale_);
        SetUnits(qobject_cast<TfrxDMPPage*>(page) ? duChars : savedUnits_);
    } else {
        // Dialog forms and the data page are laid out in pixels at scale 1.
        ShowPixelUnits();
        workspace_->SetPaperColor(qobject_cast<TfrxDialogPage*>(page) ? plat::clWindow : settings_.WorkspaceColor);
        workspace_->SetZoom(1);
        workspace_->SetGridKind(qobject_cast<TfrxDialogPage*>(page) ? 3 : 5);
        workspace_->GridX = workspace_->GridY = grid_[3];
    }
    ApplyPageDimensions();
    ReloadObjects();
    if (isVisible())
        scrollBox_->setFocus();
}

void TfrxDesignerForm::ApplyPageDimensions()
{
    TfrxPage* page = Page();
    if (!page)
        return;
    if (auto* reportPage = qobject_cast<TfrxReportPage*>(page)) {
        auto px = [](double mm) { return static_cast<int>(std::lround(mm * kPixelsPerMm)); };
        const double height = reportPage->LargeDesignHeight() ? reportPage->PaperHeight() * 5 : reportPage->PaperHeight();
        workspace_->SetPaperOrigin(QPoint(10, 10));
        workspace_->SetPageArea(px(reportPage->PaperWidth()), px(height), px(reportPage->LeftMargin()),
                                px(reportPage->TopMargin()), px(reportPage->RightMargin()),
                                px(reportPage->BottomMargin()));
    } else {
        workspace_->SetPaperOrigin(QPoint(0, 0));
        workspace_->SetPageArea(static_cast<int>(std::lround(page->Width())),
                                static_cast<int>(std::lround(page->Height())), 0, 0, 0, 0);
    }
    const QWidget* paper = workspace_->Paper();
    scrollContent_->resize(paper->x() + paper->width() + 20, paper->y() + paper->height() + 20);
    // A report page's workspace is its printable area on the paper; the data page has none.
    if (!qobject_cast<TfrxReportPage*>(page))
        workspace_->resize(scrollContent_->size());
    UpdateRulers();
}

void TfrxDesignerForm::ShowNoPage()
{
    // No page stands for the Code tab, where the script may be edited; else the workspace stays
    // where it was, showing nothing.
    if (Allows(TfrxDesigner::drDontEditReportScript))
        SetCurrentPage(nullptr);
    else
        TfrxCustomDesigner::SetCurrentPage(nullptr);
    ReloadObjects();
}

void TfrxDesignerForm::ReloadObjects()
{
    Objects().clear();
    SelectedObjects().clear();
    TfrxPage* page = Page();
    if (page) {
        for (TfrxComponent* c : page->GetAllObjects())
            Objects().push_back(c);
        Objects().push_back(Report());
        Objects().push_back(page);
        SelectedObjects().push_back(page);
        workspace_->Unfreeze();
    } else {
        // No page to draw or click on: the workspace takes no input until one is shown.
        workspace_->Freeze();
    }
    // The inspector takes the new selection before it shows anything again; the selection
    // notice below gives it the objects.
    inspector_->UpdateProperties();
    inspector_->Unlock();
    if (page)
        workspace_->ArrangeBands(true);
    // The report tree and the inspector's object box offer the report as it is now, never the
    // objects of one read or undone before.
    reportTree_->UpdateItems();
    // The selection notice updates the data tree.
    NotifySelectionChanged(this);
}

void TfrxDesignerForm::ReloadReport()
{
    TfrxReport* report = Report();
    if (report->GetPageCount() == 0) {
        auto* data = new TfrxDataPage(report);
        data->SetName("Data");
        TfrxReportPage* page = report->DotMatrixReport() ? new TfrxDMPPage(report) : new TfrxReportPage(report);
        page->SetName("Page1");
        page->ResetToPrinterDefaults();
    }
    if (!IsPreviewDesigner())
        report->EnsureDataPage();
    codeEditor_->SetLines(report->ScriptText()->Lines());
    codeTab_->LoadReportScript();
    codeEditor_->Modified = false;
    ReloadPages(-2);
    UpdateDataTree();
    if (!report->FileName().empty())
        AddRecentFile(report->FileName());
    UpdateCaption();
    pictures_->Clear();
    for (TfrxPictureView* view : frxPictureViewsOf(report))
        frxCacheViewPicture(*pictures_, *view);
    undo_->ClearUndo();
    undo_->ClearRedo();
    if (!Page()) {
        SetModified(false);
        return;
    }
    // The page's views were built from this report a moment ago: the change needs its snapshot
    // and the commands' states only.
    RecordChange(false);
    modificationOrigin_ = nullptr;
    UpdateActions();
}

void TfrxDesignerForm::UpdateDataTree() { dataTree_->RebuildItems(); }

void TfrxDesignerForm::RepaintPage() { workspace_->Redraw(); }

void TfrxDesignerForm::TabChanged(int index)
{
    if (tabsLock_ || index < 0)
        return;
    // Pages stay while a prepared page is edited or a run of the report is in progress.
    if (IsPreviewDesigner() || RunInProgress() || codeTab_->Running()) {
        RebuildPageTabs();
        return;
    }
    CommitCodeEdits();
    if (index == 0) {
        if (Allows(TfrxDesigner::drDontEditReportScript)) {
            SetCurrentPage(nullptr);
        } else {
            tabsLock_ = true;
            tabs_->setCurrentIndex(1);
            tabsLock_ = false;
        }
        return;
    }
    if (index == 1 && !Allows(TfrxDesigner::drDontEditInternalDatasets)) {
        tabsLock_ = true;
        tabs_->setCurrentIndex(std::min(2, tabs_->count() - 1));
        tabsLock_ = false;
        return;
    }
    if (index - 1 < Report()->GetPageCount())
        SetCurrentPage(Report()->GetPage(index - 1));
}

void TfrxDesignerForm::TabMoved(int from, int to)
{
    if (tabsLock_)
        return;
    if (from < 2 || to < 2 || IsPreviewDesigner() || RunInProgress()) {
        // The Code tab and the first page tab stay where they are, and every tab while a run of
        // the report is in progress.
        tabsLock_ = true;
        tabs_->moveTab(to, from);
        tabsLock_ = false;
        return;
    }
    Report()->MovePage(from - 1, to - 1);
    SetModified(true);
}

// --- units, scale, grid ----------------------------------------------------------------------------

void TfrxDesignerForm::SetUnits(int units)
{
    units_ = units;
    const auto rulerUnits = static_cast<TfrxRuler::TfrxRulerUnits>(std::clamp(units, 0, 3));
    topRuler_->SetUnits(rulerUnits);
    leftRuler_->SetUnits(rulerUnits);
    static const char* const kNames[] = {"dsCm", "dsInch", "dsPix", "dsChars"};
    unitsLabel_->setText(QString::fromStdString(ResText(kNames[std::clamp(units, 0, 3)])));
    switch (units) {
    case duCM:
        workspace_->SetGridKind(1);
        workspace_->GridX = workspace_->GridY = grid_[0] * kPixelsPerCm;
        break;
    case duInches:
        workspace_->SetGridKind(2);
        workspace_->GridX = workspace_->GridY = grid_[1] * 96;
        break;
    case duPixels:
        workspace_->SetGridKind(0);
        workspace_->GridX = workspace_->GridY = grid_[2];
        break;
    default:
        workspace_->SetGridKind(4);
        workspace_->GridX = kCharWidth;
        workspace_->GridY = kCharHeight;
        break;
    }
    if (Page())
        workspace_->ArrangeBands(true);
}

void TfrxDesignerForm::ShowPixelUnits()
{
    units_ = duPixels;
    unitsLabel_->setText(QString::fromStdString(ResText("dsPix")));
    topRuler_->SetUnits(TfrxRuler::ruPixels);
    leftRuler_->SetUnits(TfrxRuler::ruPixels);
}

void TfrxDesignerForm::ChooseUnits(int units)
{
    SetUnits(units);
    savedUnits_ = units;
}

void TfrxDesignerForm::SetScale(double scale)
{
    if (scale == 0)
        scale = 1;
    scale_ = std::min(scale, 20.0);
    workspace_->SetZoom(scale_);
    ApplyPageDimensions();
    toolBars_->ShowScale();
}

void TfrxDesignerForm::SetGridStep(int index, double value)
{
    if (value > 0)
        grid_.at(static_cast<size_t>(index)) = value;
}

double TfrxDesignerForm::BandSize() const
{
    switch (units_) {
    case duCM: return 6 * 3.77953;
    case duInches: return 3 * 9.6;
    case duPixels: return 20;
    case duChars: return kCharHeight;
    default: return 0;
    }
}

TfrxFloatPoint TfrxDesignerForm::DefaultObjectSize() const
{
    switch (units_) {
    case duInches: return {96, 0.2 * 96};
    case duPixels: return {80, 16};
    case duChars: return {10 * kCharWidth, kCharHeight};
    default: return {2.5 * kPixelsPerCm, 0.5 * kPixelsPerCm};
    }
}

double TfrxDesignerForm::MillimetresToUnits(double value, bool horizontal) const
{
    switch (units_) {
    case duCM: return value / 10;
    case duInches: return value / 25.4;
    case duPixels: return value * kPixelsPerMm;
    default: return std::round(value * 3.77953 / (horizontal ? kCharWidth : kCharHeight));
    }
}

double TfrxDesignerForm::UnitsToMillimetres(double value, bool horizontal) const
{
    switch (units_) {
    case duCM: return value * 10;
    case duInches: return value * 25.4;
    case duPixels: return value / kPixelsPerMm;
    default: return std::round(value) * (horizontal ? kCharWidth : kCharHeight) / 3.77953;
    }
}

// --- caption and recent files ----------------------------------------------------------------------

std::string TfrxDesignerForm::ReportName() const
{
    // While a run is in progress, the file of the author's template (a run may load another).
    const std::string& file = runState_ ? runState_->FileName() : Report()->FileName();
    if (file.empty())
        return "Untitled." + templateExt_;
    return std::filesystem::path(file).filename().string();
}

void TfrxDesignerForm::UpdateCaption() { SetCaption("DovaVavudo - " + ReportName()); }

void TfrxDesignerForm::AddRecentFile(const std::string& fileName)
{
    auto& list = recentFiles_;
    list.erase(std::remove(list.begin(), list.end(), fileName), list.end());
    list.push_back(fileName);
    while (list.size() > 8)
        list.erase(list.begin());
    UpdateRecentMenu();
}

void TfrxDesignerForm::SetRecentFiles(std::vector<std::string> files)
{
    recentFiles_ = std::move(files);
    UpdateRecentMenu();
}

// --- workspace notices ---------------------------------------------------------------------------

void TfrxDesignerForm::EditRequested(QObject*) { EditSelectedObject(); }

void TfrxDesignerForm::PositionChanged(QObject*, const TfrxFloatRect& bounds)
{
    double fx = 1, fy = 1;
    switch (units_) {
    case duCM: fx = fy = 1 / kPixelsPerCm; break;
    case duInches: fx = fy = 1.0 / 96; break;
    case duChars: fx = 1 / kCharWidth; fy = 1 / kCharHeight; break;
    default: break;
    }
    // The rulers point at the left and the top (whole characters in characters).
    double left = bounds.Left * fx, top = bounds.Top * fy;
    if (units_ == duChars) {
        left = plat::RoundInt(left);
        top = plat::RoundInt(top);
    }
    topRuler_->SetPosition(left);
    leftRuler_->SetPosition(top);
    positionLabel_->setText(QString::fromStdString(
        plat::Format("%f; %f   %f; %f", {bounds.Left * fx, bounds.Top * fy, bounds.Right * fx, bounds.Bottom * fy})));
}

void TfrxDesignerForm::ShowError(const std::string& text) { frxShowErrorMessage(text); }

void TfrxDesignerForm::ApplySampleFormat(TfrxCustomMemoView& memo) { sampleFormat_->ApplyTo(memo); }

void TfrxDesignerForm::ObjectInserted(TfrxComponent* object)
{
    if (TfrxDesigner* component = frxDesignerComponent(); component && component->OnInsertObject)
        component->OnInsertObject(object);
}

// --- the Code tab's host ----------------------------------------------------------------------------

bool TfrxDesignerForm::Allows(TfrxDesignerRestriction restriction) const
{
    static constexpr int kAllowedWhileRunning = TfrxDesigner::drDontSaveReport | TfrxDesigner::drDontPreviewReport |
                                                TfrxDesigner::drDontEditReportScript |
                                                TfrxDesigner::drDontShowRecentFiles;
    return frxDesignerAllows(restriction) && (!RunInProgress() || (restriction & kAllowedWhileRunning) != 0);
}

void TfrxDesignerForm::CodeChanged()
{
    if (Page())
        return;
    TfrxCustomDesigner::SetModified(true);
    Action("SaveCmd")->setEnabled(Allows(TfrxDesigner::drDontSaveReport));
    Action("UndoCmd")->setEnabled(codeEditor_->UndoCount() > 0);
}

void TfrxDesignerForm::SetStatusTexts(const std::string& first, const std::string& second, const std::string& third)
{
    positionLabel_->setText(QString::fromStdString(first + (second.empty() ? "" : "   " + second) + third));
}

const TfrxDataTreeSource* TfrxDesignerForm::DataTree() const { return dataTree_; }

void TfrxDesignerForm::SetCodeCursor(int line, int column)
{
    SetCurrentPage(nullptr);
    codeEditor_->SetCaretPos(column, line);
    codeEditor_->setFocus();
}

// --- showing and closing ---------------------------------------------------------------------------

bool TfrxDesignerForm::event(QEvent* e)
{
    if (e->type() == kDesignerStartEvent) {
        if (TfrxDesigner* component = frxDesignerComponent();
            showStartup_ && component && component->OnShowStartupScreen)
            component->OnShowStartupScreen(this);
        return true;
    }
    // While the window is disabled or a modal window blocks it, the floating tool windows must
    // not cover the modal one.
    if (e->type() == QEvent::EnabledChange)
        SetToolWindowsTopmost(isEnabled());
    else if (e->type() == QEvent::WindowBlocked)
        SetToolWindowsTopmost(false);
    else if (e->type() == QEvent::WindowUnblocked)
        SetToolWindowsTopmost(true);
    return TfrxCustomDesigner::event(e);
}

void TfrxDesignerForm::showEvent(QShowEvent* e)
{
    TfrxCustomDesigner::showEvent(e);
    if (shown_)
        return;
    shown_ = true;
    RestoreSettings();
    // The floating tool windows are above the others from the start, as long as the window is
    // in use (a modal window opened from the register is never told it was enabled).
    SetToolWindowsTopmost(isEnabled() && QGuiApplication::applicationState() == Qt::ApplicationActive);
    ShowFloatingWindowsAbove();
    UpdateActions();
    UpdatePasteCmd();
    TfrxDesigner* component = frxDesignerComponent();
    connectionsItem_->setVisible(component && component->Standalone());
    if (component)
        templateDir_ = component->TemplateDir();
    if (component && component->OnShow)
        component->OnShow(this);
    if (templateDir_.empty())
        templateDir_ = Report()->GetBaseFolder();
    // The window opens with the focus on the page (on the code without one), not in the first
    // box of the tool bars.
    if (Page())
        scrollBox_->setFocus();
    else
        codeEditor_->setFocus();
}

bool TfrxDesignerForm::CloseQuery()
{
    inspector_->FormDeactivate();
    // A script being debugged is terminated first; the window closes once the run has returned.
    if (codeTab_->Running()) {
        frxCloseAfterDebugRun(*codeTab_, *this);
        return false;
    }
    if (!TfrxCustomDesigner::CloseQuery())
        return false;
    ApplyCodeToScript();
    TfrxDesigner* component = frxDesignerComponent();
    const bool ask = (!component || component->CloseQuery()) && Modified() &&
                     Allows(TfrxDesigner::drDontSaveReport);
    if (!ask)
        return true;
    const int answer = AskSaveChanges();
    if (answer == IDCANCEL)
        return false;
    if (IsPreviewDesigner()) {
        if (answer == IDNO)
            TfrxCustomDesigner::SetModified(false);
        return true;
    }
    if (answer == IDYES && !SaveReportFile(false, true))
        return false;
    TfrxCustomDesigner::SetModified(answer != IDNO);
    return true;
}

int TfrxDesignerForm::AskSaveChanges()
{
    const std::string text =
        IsPreviewDesigner() ? ResText("dsSavePreviewChanges") : ResText("dsSaveChangesTo") + " " + ReportName() + "?";
    return frxShowConfirmMessage(text, MB_YESNOCANCEL);
}

void TfrxDesignerForm::keyPressEvent(QKeyEvent* e)
{
    // Escape never closes the designer, not even shown modally: the control that has the focus
    // takes it back (a typed value, a drag) or it means nothing.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    // Shift+Insert, Ctrl+Insert and Shift+Delete on a page: Paste, Copy and Cut.
    if (Page() && e->key() == Qt::Key_Insert && e->modifiers() == Qt::ShiftModifier)
        return Paste();
    if (Page() && e->key() == Qt::Key_Insert && e->modifiers() == Qt::ControlModifier)
        return Copy();
    if (Page() && e->key() == Qt::Key_Delete && e->modifiers() == Qt::ShiftModifier)
        return Cut();
    // The debugger's keys from anywhere in the window (the code editor takes them itself).
    if (codeTab_->HandleDebugKey(e->key(), e->modifiers(), !Page()))
        return;
    TfrxCustomDesigner::keyPressEvent(e);
}

bool TfrxDesignerForm::PageDebugKey(QEvent& e)
{
    // The page takes every key it is given; the debugger's keys (Run, Terminate) work there too.
    if (e.type() != QEvent::KeyPress)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(e);
    return codeTab_->HandleDebugKey(key.key(), key.modifiers(), false);
}

// --- start-up --------------------------------------------------------------------------------------

void frxInstallDesignerForm()
{
    // A designer class installed before (a host's own) stays.
    if (frxDesignerClass())
        return;
    frxDesignerClass() = [](TfrxReport* report, bool previewDesigner) -> std::unique_ptr<TfrxCustomDesigner> {
        return std::make_unique<TfrxDesignerForm>(report, previewDesigner);
    };
}

} // namespace report
