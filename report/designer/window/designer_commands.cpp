// The designer window's commands: the action table, the menus and popups, the tool bars, the
// file, page and edit commands, the search, and object and band insertion.
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_set>

#include "platform/component/classes.h"
#include "platform/gui/file_dialog.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/bands/subreport.h"
#include "report/core/model/objects/line_view.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/dialog_page.h"
#include "report/core/model/pages/dmp_page.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/registries.h"
#include "report/core/model/report.h"
#include "report/core/forms/form_texts.h"
#include "report/core/resources/frx_res.h"
#include "report/core/util/image_list.h"
#include "report/core/resources/message_boxes.h"
#include "report/core/model/dialogs/dialog_component.h"
#include "report/core/model/dialogs/dialog_control.h"
#include "report/designer/code/syntax_memo.h"
#include "report/designer/dialogs/about_form.h"
#include "report/designer/window/options_editor.h"
#include "report/designer/window/report_editor.h"
#include "report/designer/dialogs/page_editor.h"
#include "script/fs_script.h"
#include "script/fs_tools.h"
#include "report/designer/inspector/object_inspector.h"
#include "report/designer/trees/data_tree.h"
#include "report/designer/trees/report_tree.h"
#include "report/designer/undo/clipboard.h"
#include "report/designer/undo/undo_buffer.h"
#include "report/designer/window/designer_form.h"
#include "report/designer/window/designer_debug.h"
#include "report/designer/window/designer_find.h"
#include "report/designer/window/designer_toolbars.h"
#include "report/designer/wizards/new_item_form.h"
#include "report/designer/window/sample_format.h"
#include "report/designer/workspace/designer_workspace.h"

namespace report {

namespace {

// The band classes by the band menu's tag modulo 100.
TfrxComponentClass BandClassOf(int index)
{
    static const TfrxComponentClass kBands[] = {
        frxClassOf<TfrxReportTitle>(),   frxClassOf<TfrxReportSummary>(), frxClassOf<TfrxPageHeader>(),
        frxClassOf<TfrxPageFooter>(),    frxClassOf<TfrxHeader>(),        frxClassOf<TfrxFooter>(),
        frxClassOf<TfrxMasterData>(),    frxClassOf<TfrxDetailData>(),    frxClassOf<TfrxSubdetailData>(),
        frxClassOf<TfrxDataBand4>(),     frxClassOf<TfrxDataBand5>(),     frxClassOf<TfrxDataBand6>(),
        frxClassOf<TfrxGroupHeader>(),   frxClassOf<TfrxGroupFooter>(),   frxClassOf<TfrxChild>(),
        frxClassOf<TfrxColumnHeader>(),  frxClassOf<TfrxColumnFooter>(),  frxClassOf<TfrxOverlay>()};
    return kBands[std::clamp(index, 0, 17)];
}

bool PageHasChildOf(const TfrxPage* page, const QMetaObject* meta)
{
    return std::any_of(page->Objects().begin(), page->Objects().end(),
                       [meta](TfrxComponent* c) { return c->metaObject() == meta; });
}

bool ContainsText(const std::string& text, const std::string& what, bool caseSensitive)
{
    if (caseSensitive)
        return text.find(what) != std::string::npos;
    return plat::AnsiUpperCase(text).find(plat::AnsiUpperCase(what)) != std::string::npos;
}

std::string ReplaceAll(const std::string& text, const std::string& what, const std::string& with, bool caseSensitive)
{
    if (what.empty())
        return text;
    const std::string haystack = caseSensitive ? text : plat::AnsiUpperCase(text);
    const std::string needle = caseSensitive ? what : plat::AnsiUpperCase(what);
    std::string result;
    size_t from = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, from)) {
        result.append(text, from, at - from).append(with);
        from = at + what.size();
    }
    return result.append(text, from, std::string::npos);
}

QIcon ImageOf(TfrxImageList& list, int index)
{
    return index >= 0 && index < list.Count() ? QIcon(QPixmap::fromImage(list.Image(index))) : QIcon();
}

// A filter text of pairs "description|mask|..." as the file dialog takes it.
QString DialogFilter(const std::string& text)
{
    const QStringList parts = QString::fromStdString(text).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << (parts[i].contains('(') ? parts[i] : parts[i] + " (" + parts[i + 1] + ")");
    return filters.join(";;");
}

} // namespace

std::function<bool(TfrxDesignerForm::TFindState&, bool)>& TfrxDesignerForm::SearchDialogHook()
{
    static std::function<bool(TFindState&, bool)> hook;
    return hook;
}

std::function<void(TfrxReport&)>& TfrxDesignerForm::PreviewRunner()
{
    static std::function<void(TfrxReport&)> runner = [](TfrxReport& report) { report.ShowReport(); };
    return runner;
}

// --- actions, menus, tool bars ---------------------------------------------------------------------

QAction* TfrxDesignerForm::AddAction(const char* name, const char* caption, const QKeySequence& shortcut,
                                     void (TfrxDesignerForm::*run)())
{
    auto* action = new QAction(QString::fromUtf8(caption), this);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    if (run)
        connect(action, &QAction::triggered, this, [this, run] { (this->*run)(); });
    actions_[name] = action;
    return action;
}

QAction* TfrxDesignerForm::Action(const QString& name) const
{
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

void TfrxDesignerForm::BuildActions()
{
    using F = TfrxDesignerForm;
    AddAction("NewItemCmd", "New...", {}, nullptr);
    connect(Action("NewItemCmd"), &QAction::triggered, this, [this] {
        if (Allows(TfrxDesigner::drDontCreateReport))
            frxShowNewItemForm(*this);
    });
    AddAction("NewReportCmd", "New Report", {}, &F::NewReport);
    AddAction("NewPageCmd", "New Page", {}, &F::NewPage);
    AddAction("NewDialogCmd", "New Dialog", {}, &F::NewDialog);
    AddAction("OpenCmd", "Open...", QKeySequence("Ctrl+O"), nullptr);
    connect(Action("OpenCmd"), &QAction::triggered, this, [this] { LoadReportFile({}, true); });
    AddAction("SaveCmd", "Save", QKeySequence("Ctrl+S"), nullptr);
    connect(Action("SaveCmd"), &QAction::triggered, this, [this] { SaveReportFile(false, true); });
    AddAction("SaveAsCmd", "Save As...", {}, nullptr);
    connect(Action("SaveAsCmd"), &QAction::triggered, this, [this] { SaveReportFile(true, true); });
    // The page options dialog.
    AddAction("PageSettingsCmd", "Page Settings...", {}, &F::PageSettings);
    AddAction("PreviewCmd", "Preview", QKeySequence("Ctrl+P"), &F::Preview);
    AddAction("ExitCmd", "Exit", QKeySequence("Alt+X"), nullptr);
    connect(Action("ExitCmd"), &QAction::triggered, this, [this] { Close(); });
    AddAction("UndoCmd", "Undo", QKeySequence("Ctrl+Z"), &F::Undo);
    // Redo has the keys users know for it.
    AddAction("RedoCmd", "Redo", QKeySequence("Ctrl+Y"), &F::Redo)
        ->setShortcuts({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});
    AddAction("CutCmd", "Cut", QKeySequence("Ctrl+X"), &F::Cut);
    AddAction("CopyCmd", "Copy", QKeySequence("Ctrl+C"), &F::Copy);
    AddAction("PasteCmd", "Paste", QKeySequence("Ctrl+V"), &F::Paste)->setEnabled(false);
    AddAction("DeleteCmd", "Delete", {}, &F::DeleteSelection);
    AddAction("DeletePageCmd", "Delete Page", {}, &F::DeletePage);
    AddAction("SelectAllCmd", "Select All", QKeySequence("Ctrl+A"), &F::SelectAll);
    AddAction("GroupCmd", "Group", {}, nullptr);
    connect(Action("GroupCmd"), &QAction::triggered, this, [this] { workspace_->GroupSelection(); });
    AddAction("UngroupCmd", "Ungroup", {}, nullptr);
    connect(Action("UngroupCmd"), &QAction::triggered, this, [this] { workspace_->UngroupSelection(); });
    AddAction("EditCmd", "Edit...", {}, nullptr);
    connect(Action("EditCmd"), &QAction::triggered, this, [this] { workspace_->EditSelection(); });
    AddAction("FindCmd", "Find...", QKeySequence("Ctrl+F"), nullptr);
    connect(Action("FindCmd"), &QAction::triggered, this, [this] { Find(false); });
    AddAction("ReplaceCmd", "Replace...", QKeySequence("Ctrl+R"), nullptr);
    connect(Action("ReplaceCmd"), &QAction::triggered, this, [this] { Find(true); });
    AddAction("FindNextCmd", "Find Next", QKeySequence("F3"), &F::FindNext)->setEnabled(false);
    AddAction("BringToFrontCmd", "Bring to Front", {}, &F::BringToFront);
    AddAction("SendToBackCmd", "Send to Back", {}, &F::SendToBack);
    // The report's data, variables and styles dialogs.
    AddAction("ReportDataCmd", "Data...", {}, &F::EditReportData);
    AddAction("VariablesCmd", "Variables...", {}, &F::EditVariables);
    AddAction("ReportStylesCmd", "Styles...", {}, &F::EditStyles);
    // The report's options, the designer's options and the about box.
    AddAction("ReportOptionsCmd", "Options...", {}, nullptr);
    connect(Action("ReportOptionsCmd"), &QAction::triggered, this, [this] { frxReportOptionsCommand(*this); });
    AddAction("OptionsCmd", "Options...", {}, nullptr);
    connect(Action("OptionsCmd"), &QAction::triggered, this, [this] { frxDesignerOptionsCommand(*this); });
    AddAction("AboutCmd", "About DovaVavudo...", {}, nullptr);
    connect(Action("AboutCmd"), &QAction::triggered, this, [this] { frxAboutCommand(*this); });
    // (end of the report dialogs' commands)
    // Ctrl+E makes the Code tab current.
    AddAction("CodeTabCmd", "Code", QKeySequence("Ctrl+E"), nullptr);
    connect(Action("CodeTabCmd"), &QAction::triggered, this, [this] {
        if (Allows(TfrxDesigner::drDontEditReportScript))
            SetCurrentPage(nullptr);
    });
    // There is no help file: Help Contents does nothing.
    AddAction("HelpContentsCmd", "Help Contents...", QKeySequence("F1"), nullptr);
    // Tool windows and tool bars are shown and hidden by their check.
    auto toggle = [this](const char* name, const char* caption, QWidget* widget, const QKeySequence& key = {}) {
        QAction* action = AddAction(name, caption, key, nullptr);
        action->setCheckable(true);
        action->setChecked(true);
        connect(action, &QAction::toggled, widget, &QWidget::setVisible);
    };
    toggle("StandardTBCmd", "Standard", standardTB_);
    toggle("TextTBCmd", "Text", toolBars_->TextTB());
    toggle("FrameTBCmd", "Frame", toolBars_->FrameTB());
    // The Extra Tools bar and its item are there only when some wizard has a button.
    toggle("ExtraTBCmd", "Extra Tools", toolBars_->ExtraToolsTB());
    Action("ExtraTBCmd")->setVisible(!toolBars_->ExtraToolsTB()->actions().isEmpty());
    auto toggleTool = [this](const char* name, const char* caption, QWidget* window, const QKeySequence& key = {}) {
        QAction* action = AddAction(name, caption, key, nullptr);
        action->setCheckable(true);
        action->setChecked(true);
        connect(action, &QAction::toggled, this, [this, window](bool on) { ShowToolWindow(window, on); });
    };
    toggleTool("InspectorTBCmd", "Object Inspector", inspector_, QKeySequence("F11"));
    toggleTool("DataTreeTBCmd", "Data Tree", dataTree_);
    toggleTool("ReportTreeTBCmd", "Report Tree", reportTree_);
    // The alignment palette is hidden until chosen.
    toggle("AlignTBCmd", "Alignment Palette", alignTB_);
    Action("AlignTBCmd")->setChecked(false);
    // The rulers and the page's guides are shown by their check.
    auto toggleView = [this](const char* name, const char* caption, void (TfrxDesignerForm::*show)(bool)) {
        QAction* action = AddAction(name, caption, {}, nullptr);
        action->setCheckable(true);
        action->setChecked(true);
        connect(action, &QAction::toggled, this, [this, show](bool on) { (this->*show)(on); });
    };
    toggleView("ShowRulersCmd", "Rulers", &F::SetShowRulers);
    toggleView("ShowGuidesCmd", "Guides", &F::SetShowGuides);
    AddAction("DeleteGuidesCmd", "Delete Guides", {}, &F::DeleteGuides);
}

// The designer button image and the caption text id of each command (-1: none).
struct TfrxActionLook {
    const char* Name;
    int Image;
    int Caption;
};
constexpr TfrxActionLook kActionLooks[] = {
    {"NewItemCmd", -1, 2418},     {"NewReportCmd", 0, 2419},   {"NewPageCmd", 10, 2420},
    {"NewDialogCmd", 11, 2421},   {"OpenCmd", 1, 2422},        {"SaveCmd", 2, 2423},
    {"SaveAsCmd", -1, 2424},      {"PageSettingsCmd", 13, 2426}, {"PreviewCmd", 3, 2427},
    {"ExitCmd", -1, 2428},        {"UndoCmd", 8, 2405},        {"RedoCmd", 9, 2406},
    {"CutCmd", 5, 2407},          {"CopyCmd", 6, 2408},        {"PasteCmd", 7, 2409},
    {"DeleteCmd", 51, 2412},      {"DeletePageCmd", 12, 2413}, {"SelectAllCmd", -1, 2414},
    {"GroupCmd", 94, 2410},       {"UngroupCmd", 16, 2411},    {"EditCmd", -1, 2415},
    {"FindCmd", -1, 2380},        {"ReplaceCmd", -1, 2382},    {"FindNextCmd", -1, 2381},
    {"BringToFrontCmd", 14, 2416}, {"SendToBackCmd", 15, 2417}, {"ReportDataCmd", 53, 2384},
    {"VariablesCmd", 52, 2425},   {"ReportStylesCmd", 87, 2386}, {"ReportOptionsCmd", -1, 2385},
    {"StandardTBCmd", -1, 2389},  {"TextTBCmd", -1, 2390},     {"FrameTBCmd", -1, 2391},
    {"ExtraTBCmd", -1, 2393},  {"AlignTBCmd", -1, 2392},    {"InspectorTBCmd", -1, 2394},
    {"DataTreeTBCmd", -1, 2395},  {"ReportTreeTBCmd", -1, 2396},  {"OptionsCmd", -1, 2400},    {"HelpContentsCmd", -1, 2402},
    {"AboutCmd", -1, 2403},       {"ShowRulersCmd", -1, 2397}, {"ShowGuidesCmd", -1, 2398},
    {"DeleteGuidesCmd", -1, 2399}};

void TfrxDesignerForm::ApplyActionImages()
{
    TfrxImageList& images = frxGetResources().GetDesignerButtonImages();
    for (const TfrxActionLook& look : kActionLooks)
        if (look.Image >= 0)
            Action(look.Name)->setIcon(ImageOf(images, look.Image));
}

void TfrxDesignerForm::ApplyCaptions()
{
    for (const TfrxActionLook& look : kActionLooks)
        Action(look.Name)->setText(QString::fromStdString(frxGetResText(look.Caption)));
    static const int kMenus[] = {2378, 2379, 2383, 2387, 2401};
    const QList<QAction*> menus = menuBar_->actions();
    for (int i = 0; i < menus.size() && i < 5; ++i)
        menus[i]->setText(QString::fromStdString(frxGetResText(kMenus[i])));
    if (languageMenu_)
        languageMenu_->setTitle(QString::fromStdString(frxGetResText(2475)));
    if (connectionsItem_)
        connectionsItem_->setText(QString::fromStdString(frxGetResText(2474)));
    // The object tool bar's fixed buttons and the band menu.
    static const char* const kFixedButtons[] = {"SelectB", "HandB", "ZoomB", "TextB", "FormatB", "InsertBandB"};
    for (int i = 0; i < 6; ++i)
        if (auto* button = objectTB_ ? objectTB_->findChild<QAction*>(kFixedButtons[i]) : nullptr)
            button->setText(QString::fromStdString(frxGetResText(2372 + i)));
    if (bandMenu_) {
        for (QAction* item : bandMenu_->actions()) {
            if (QMenu* vertical = item->menu()) {
                item->setText(QString::fromStdString(frxGetResText(2447)));
                int caption = 2448;
                for (QAction* verticalItem : vertical->actions())
                    verticalItem->setText(QString::fromStdString(frxGetResText(caption++)));
            } else if (item->data().isValid())
                item->setText(QString::fromStdString(frxGetResText(2429 + item->data().toInt() % 100)));
        }
    }
    // The bars' captions are the titles of their windows when they float.
    standardTB_->setWindowTitle(QString::fromStdString(frxGetResText(2349)));
    alignTB_->setWindowTitle(QString::fromStdString(frxGetResText(2307)));
    toolBars_->ApplyCaptions();
    if (tabs_ && tabs_->count() > 0)
        tabs_->setTabText(0, QString::fromStdString(ResText("dsCode")));
}

void TfrxDesignerForm::BuildMenus()
{
    ApplyActionImages();
    auto add = [this](QMenu* menu, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (std::string_view(name) == "-")
                menu->addSeparator();
            else
                menu->addAction(Action(name));
        }
    };
    fileMenu_ = menuBar_->addMenu("&File");
    fileMenu_->setObjectName("FileMenu");
    add(fileMenu_, {"NewItemCmd", "NewReportCmd", "NewPageCmd", "NewDialogCmd", "-", "OpenCmd", "SaveCmd",
                    "SaveAsCmd", "-", "PreviewCmd", "PageSettingsCmd"});
    recentSeparator_ = fileMenu_->addSeparator();
    recentEnd_ = fileMenu_->addSeparator();
    add(fileMenu_, {"ExitCmd"});
    QMenu* edit = menuBar_->addMenu("&Edit");
    edit->setObjectName("EditMenu");
    add(edit, {"UndoCmd", "RedoCmd", "-", "CutCmd", "CopyCmd", "PasteCmd", "DeleteCmd", "DeletePageCmd",
               "SelectAllCmd", "GroupCmd", "UngroupCmd", "EditCmd", "-", "FindCmd", "ReplaceCmd", "FindNextCmd",
               "-", "BringToFrontCmd", "SendToBackCmd"});
    QMenu* reportMenu = menuBar_->addMenu("&Report");
    add(reportMenu, {"ReportDataCmd", "VariablesCmd", "ReportStylesCmd", "ReportOptionsCmd"});
    QMenu* view = menuBar_->addMenu("&View");
    QMenu* toolbars = view->addMenu("Toolbars");
    toolbars->setObjectName("ToolbarsMenu");
    add(toolbars, {"StandardTBCmd", "TextTBCmd", "FrameTBCmd", "AlignTBCmd", "ExtraTBCmd", "InspectorTBCmd",
                   "DataTreeTBCmd", "ReportTreeTBCmd"});
    // The checks follow what is shown.
    connect(toolbars, &QMenu::aboutToShow, this, [this, toolbars] {
        for (QAction* item : toolbars->actions()) {
            const QSignalBlocker block(item);
            if (QWidget* shown = ToggledWidget(item))
                item->setChecked(!shown->isHidden());
        }
    });
    add(view, {"-", "ShowRulersCmd", "ShowGuidesCmd", "DeleteGuidesCmd", "-", "OptionsCmd"});
    // Not a command: shown only for a standalone designer.
    connectionsItem_ = view->addAction("Connections...");
    connectionsItem_->setObjectName("ConnectionsMI");
    connectionsItem_->setVisible(false);
    connect(connectionsItem_, &QAction::triggered, this, [this] { EditConnections(); });
    BuildLanguageMenu(view);
    QMenu* help = menuBar_->addMenu("&Help");
    add(help, {"HelpContentsCmd", "-", "AboutCmd"});

    ApplyCaptions();
    BuildPagePopup();
    tabPopup_ = new QMenu(this);
    tabPopup_->setObjectName("TabPopup");
    add(tabPopup_, {"NewPageCmd", "NewDialogCmd", "DeletePageCmd", "PageSettingsCmd"});
    connect(tabs_, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { tabPopup_->popup(tabs_->mapToGlobal(at)); });
    UpdateRecentMenu();
}

void TfrxDesignerForm::BuildToolBars()
{
    standardTB_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    standardTB_->setIconSize(QSize(16, 16));
    for (const char* name : {"NewReportCmd", "OpenCmd", "SaveCmd", "PreviewCmd", "-", "NewPageCmd", "NewDialogCmd",
                             "DeletePageCmd", "PageSettingsCmd", "VariablesCmd", "-", "CutCmd", "CopyCmd", "PasteCmd",
                             "-", "UndoCmd", "RedoCmd", "-", "GroupCmd", "UngroupCmd"}) {
        if (std::string_view(name) == "-")
            standardTB_->addSeparator();
        else
            standardTB_->addAction(Action(name));
    }
    standardTB_->addSeparator();
    // The grid switches and Fit to Grid.
    auto gridButton = [this](const char* name, int image, int hint) {
        QAction* button = standardTB_->addAction(ImageOf(frxGetResources().GetDesignerButtonImages(), image),
                                                 QString::fromStdString(frxGetResText(hint)));
        button->setObjectName(name);
        return button;
    };
    QAction* showGrid = gridButton("ShowGridB", 64, 2367);
    showGrid->setCheckable(true);
    showGrid->setChecked(true);
    connect(showGrid, &QAction::triggered, this, [this](bool on) {
        settings_.ShowGrid = on;
        workspace_->SetShowGrid(on);
    });
    QAction* alignToGrid = gridButton("AlignToGridB", 65, 2368);
    alignToGrid->setCheckable(true);
    alignToGrid->setChecked(true);
    connect(alignToGrid, &QAction::triggered, this, [this](bool on) { workspace_->AlignToGrid = on; });
    connect(gridButton("SetToGridB", 66, 2369), &QAction::triggered, this,
            [this] { toolBars_->ToolButtonClick(TfrxDesignerToolBars::tgFitToGrid); });
    standardTB_->addSeparator();
    standardTB_->addWidget(frxToolBarPanel(toolBars_->ScaleCB(), standardTB_));
    // Paste follows what the clipboard holds, also when another program changes it.
    auto* pasteTimer = new QTimer(this);
    connect(pasteTimer, &QTimer::timeout, this, &TfrxDesignerForm::UpdatePasteCmd);
    pasteTimer->start(500);
}

namespace {

// The hint of a registry entry: its resource text, else the class's description.
std::string HintOf(const TfrxObjectItem& item)
{
    if (!item.ButtonHint.empty())
        return frxGetResources().Get(item.ButtonHint);
    if (!item.ClassRef)
        return item.CategoryName;
    std::unique_ptr<plat::TComponent> probe(item.ClassRef.Create(nullptr));
    auto* object = qobject_cast<TfrxComponent*>(probe.get());
    return object ? object->GetTypeDescription() : item.ClassRef.Name();
}

} // namespace

void TfrxDesignerForm::BuildObjectToolBar()
{
    TfrxImageList& designerImages = frxGetResources().GetDesignerButtonImages();
    TfrxImageList& objectImages = frxGetResources().GetObjectImages();
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    auto tool = [&](const char* name, const char* hint, int image) {
        QAction* action = objectTB_->addAction(ImageOf(objectImages, image), hint);
        action->setObjectName(name);
        action->setCheckable(true);
        group->addAction(action);
        return action;
    };
    QAction* select = tool("SelectB", "Select Tool", 0);
    select->setChecked(true);
    connect(select, &QAction::triggered, this, [this] { EndInsertion(); });
    static const char* const kTools[] = {"HandB", "ZoomB", "TextB", "FormatB"};
    static const char* const kToolHints[] = {"Hand Tool", "Zoom Tool", "Edit Text Tool", "Copy Format Tool"};
    for (int i = 0; i < 4; ++i) {
        QAction* action = tool(kTools[i], kToolHints[i], 27 + i);
        connect(action, &QAction::triggered, this, [this, i] {
            EndInsertion();
            workspace_->SetTool(i + 1);
        });
    }
    bandMenu_ = new QMenu(this);
    bandMenu_->setObjectName("BandsMenu");
    for (int tag = 0; tag < 18; ++tag) {
        QAction* item = bandMenu_->addAction(QString::fromStdString(frxGetResText(2429 + tag)));
        item->setData(tag);
        connect(item, &QAction::triggered, this, [this, tag] { InsertBand(tag); });
    }
    QMenu* vertical = bandMenu_->addMenu(QString::fromStdString(frxGetResText(2447)));
    int verticalCaption = 2448;
    for (int tag : {104, 105, 106, 107, 108, 112, 113, 114}) {
        QAction* item = vertical->addAction(QString::fromStdString(frxGetResText(verticalCaption++)));
        connect(item, &QAction::triggered, this, [this, tag] { InsertBand(tag); });
    }
    connect(bandMenu_, &QMenu::aboutToShow, this, [this] {
        for (QAction* item : bandMenu_->actions()) {
            const int tag = item->data().isValid() ? item->data().toInt() : -1;
            if (Page() && (tag == 0 || tag == 1 || tag == 2 || tag == 3 || tag == 15 || tag == 16))
                item->setEnabled(!PageHasChildOf(Page(), BandClassOf(tag).Meta));
        }
    });
    QAction* bands = objectTB_->addAction(ImageOf(designerImages, 1), "Insert Band");
    bands->setObjectName("InsertBandB");
    connect(bands, &QAction::triggered, this, [this] { ShowBandMenu(); });

    const TfrxObjectCollection& registry = frxGetObjectRegistry();
    auto objectButton = [&](int index) {
        const TfrxObjectItem& item = registry.GetItem(index);
        QAction* button = objectTB_->addAction(ImageOf(objectImages, item.ButtonImageIndex),
                                               QString::fromStdString(HintOf(item)));
        button->setObjectName(QString::fromStdString(item.ClassRef ? item.ClassRef.Name() + "B" + std::to_string(item.Flags)
                                                                   : item.CategoryName + "B"));
        button->setCheckable(true);
        button->setData(index);
        group->addAction(button);
        return button;
    };
    for (int i = 0; i < registry.Count(); ++i) {
        const TfrxObjectItem& item = registry.GetItem(i);
        if (!item.ClassRef || !item.CategoryName.empty())
            continue;
        connect(objectButton(i), &QAction::triggered, this, [this, i] { RunSelectedToolButton(i); });
    }
    // A category's button opens the menu of its objects.
    for (int i = 0; i < registry.Count(); ++i) {
        const TfrxObjectItem& category = registry.GetItem(i);
        if (category.ClassRef)
            continue;
        auto* menu = new QMenu(this);
        menu->setObjectName(QString::fromStdString(category.CategoryName) + "Menu");
        for (int j = 0; j < registry.Count(); ++j) {
            const TfrxObjectItem& item = registry.GetItem(j);
            if (!item.ClassRef || item.CategoryName != category.CategoryName)
                continue;
            QAction* entry = menu->addAction(ImageOf(objectImages, item.ButtonImageIndex),
                                             QString::fromStdString(HintOf(item)));
            connect(entry, &QAction::triggered, this, [this, j] { RunSelectedToolButton(j); });
        }
        if (menu->isEmpty())
            continue;
        QAction* button = objectButton(i);
        connect(button, &QAction::triggered, this, [this, button, menu] {
            QWidget* widget = objectTB_->widgetForAction(button);
            menu->popup(widget ? widget->mapToGlobal(QPoint(widget->width(), 0)) : QCursor::pos());
        });
    }
    // On a dialog page with no dialog control to place, the bar says so (shown by page kind).
    QAction* none = objectTB_->addAction(ImageOf(designerImages, 11), QString::fromStdString(ResText("dsNoDialogControls")));
    none->setObjectName("NoControlsB");
    connect(none, &QAction::triggered, this, [] { frxShowInfoMessage(ResText("dsNoDialogControls")); });
}

void TfrxDesignerForm::EndInsertion()
{
    insertingIndex_ = -1;
    workspace_->BeginInsertion(nullptr, 0, 0, 0);
    workspace_->SetTool(TDesignerWorkspace::dtSelect);
    if (QAction* select = objectTB_->findChild<QAction*>("SelectB"))
        select->setChecked(true);
}

void TfrxDesignerForm::ShowBandMenu()
{
    if (!Page())
        return;
    QAction* insertBand = objectTB_->findChild<QAction*>("InsertBandB");
    QWidget* button = insertBand ? objectTB_->widgetForAction(insertBand) : nullptr;
    const QPoint at = button ? button->mapToGlobal(QPoint(button->width(), 0)) : QCursor::pos();
    bandMenu_->popup(at);
}

void TfrxDesignerForm::RunSelectedToolButton(int registryIndex)
{
    if (!Page())
        return;
    const TfrxObjectItem& item = frxGetObjectRegistry().GetItem(registryIndex);
    std::unique_ptr<plat::TComponent> probe(item.ClassRef.Create(nullptr));
    auto* sample = qobject_cast<TfrxComponent*>(probe.get());
    double width = sample ? sample->Width() : 0;
    double height = sample ? sample->Height() : 0;
    if (width == 0 && height == 0) {
        const TfrxFloatPoint size = DefaultObjectSize();
        width = size.X;
        height = size.Y;
    }
    insertingIndex_ = registryIndex;
    workspace_->BeginInsertion(item.ClassRef.Meta, width, height, static_cast<uint16_t>(item.Flags));
}

void TfrxDesignerForm::UpdateActions()
{
    if (actions_.empty())
        return;
    const bool page = Page() != nullptr;
    const bool selected = SomethingSelected();
    const bool reportSelected = selected && SelectedObjects().front() == Report();
    auto enable = [this](const char* name, bool on) { Action(name)->setEnabled(on); };
    enable("NewReportCmd", Allows(TfrxDesigner::drDontCreateReport));
    enable("NewItemCmd", Allows(TfrxDesigner::drDontCreateReport));
    enable("NewPageCmd", Allows(TfrxDesigner::drDontCreatePage));
    enable("NewDialogCmd", Allows(TfrxDesigner::drDontCreatePage));
    enable("OpenCmd", Allows(TfrxDesigner::drDontLoadReport));
    enable("SaveAsCmd", Allows(TfrxDesigner::drDontSaveReport));
    enable("SaveCmd", Modified() && Allows(TfrxDesigner::drDontSaveReport));
    enable("PreviewCmd", Allows(TfrxDesigner::drDontPreviewReport));
    enable("ReportDataCmd", Allows(TfrxDesigner::drDontEditReportData));
    enable("VariablesCmd", Allows(TfrxDesigner::drDontEditVariables));
    enable("ReportStylesCmd", Allows(TfrxDesigner::drDontChangeReportOptions));
    enable("ReportOptionsCmd", Allows(TfrxDesigner::drDontChangeReportOptions));
    const TfrxReport* report = Report();
    enable("DeletePageCmd", report->GetPageCount() >= 3 && page && !qobject_cast<TfrxDataPage*>(Page()) &&
                                Allows(TfrxDesigner::drDontDeletePage) && !Page()->IsAncestor());
    enable("UndoCmd", page ? undo_->UndoCount() > 1 && !RunInProgress() : codeEditor_->UndoCount() > 0);
    enable("RedoCmd", undo_->RedoCount() > 0 && page && !RunInProgress());
    enable("CutCmd", selected || !page);
    enable("CopyCmd", selected || !page);
    enable("DeleteCmd", selected);
    if (QAction* fit = standardTB_->findChild<QAction*>("SetToGridB"))
        fit->setEnabled(selected);
    enable("PageSettingsCmd", qobject_cast<TfrxReportPage*>(Page()) &&
                                  Allows(TfrxDesigner::drDontChangePageOptions));
    enable("SelectAllCmd", !page || Objects().size() > 2);
    enable("GroupCmd", selected && !reportSelected);
    enable("UngroupCmd", selected && !reportSelected);
    enable("EditCmd", page && SelectedObjects().size() == 1);
    enable("BringToFrontCmd", selected);
    enable("SendToBackCmd", selected);
    for (QAction* recent : recentActions_)
        recent->setEnabled(Allows(TfrxDesigner::drDontLoadReport));
    toolBars_->UpdateControls();
    UpdateObjectStatus();
}

bool TfrxDesignerForm::SomethingSelected() const
{
    const TfrxObjectList& selected = const_cast<TfrxDesignerForm*>(this)->SelectedObjects();
    return !selected.empty() && selected.front() != Page();
}

void TfrxDesignerForm::UpdateRecentMenu()
{
    if (!fileMenu_)
        return;
    for (QAction* action : recentActions_)
        delete action;
    recentActions_.clear();
    const bool listed = !recentFiles_.empty() && Allows(TfrxDesigner::drDontShowRecentFiles);
    recentSeparator_->setVisible(listed);
    if (!listed)
        return;
    for (auto it = recentFiles_.rbegin(); it != recentFiles_.rend(); ++it) {
        auto* action = new QAction(QString::fromStdString(*it), fileMenu_);
        action->setObjectName("RecentFile");
        const std::string file = *it;
        connect(action, &QAction::triggered, this, [this, file] { LoadReportFile(file, true); });
        action->setEnabled(Allows(TfrxDesigner::drDontLoadReport));
        fileMenu_->insertAction(recentEnd_, action);
        recentActions_.push_back(action);
    }
}

// --- file commands ---------------------------------------------------------------------------------

void TfrxDesignerForm::ApplyReportDefaults()
{
    TfrxReport* report = Report();
    TfrxDesigner* component = frxDesignerComponent();
    report->SetScriptLanguage(component ? component->DefaultScriptLanguage() : "PascalScript");
    codeEditor_->SetText("begin\n\nend.");
    codeTab_->NewReportScript();
    if (auto* page = qobject_cast<TfrxReportPage*>(report->GetPageCount() > 1 ? report->GetPage(1) : nullptr)) {
        if (component) {
            page->SetLeftMargin(component->DefaultLeftMargin());
            page->SetBottomMargin(component->DefaultBottomMargin());
            page->SetRightMargin(component->DefaultRightMargin());
            page->SetTopMargin(component->DefaultTopMargin());
            page->SetPaperSize(component->DefaultPaperSize());
            page->SetOrientation(component->DefaultOrientation());
        } else {
            page->ResetToPrinterDefaults();
        }
    }
    ApplyCodeToScript();
}

void TfrxDesignerForm::NewReport()
{
    if (!Allows(TfrxDesigner::drDontCreateReport))
        return;
    if (Modified()) {
        const int answer = AskSaveChanges();
        if (answer == IDCANCEL || (answer == IDYES && !SaveReportFile(false, true)))
            return;
    }
    const double capH = workspace_->ShowBandCaptions() ? workspace_->BandHeader() : 0;
    const double bandH = BandSize();
    workspace_->SetTool(TDesignerWorkspace::dtSelect);
    ResetSelection();
    TfrxReport* report = Report();
    report->Clear();
    report->SetFileName({});
    auto* data = new TfrxDataPage(report);
    data->SetName("Data");
    auto* page = new TfrxReportPage(report);
    page->SetName("Page1");
    ApplyReportDefaults();
    auto band = [page, bandH](TfrxBand* b, const char* name, double top) {
        b->SetName(name);
        b->SetTop(top);
        b->SetHeight(bandH);
        return b;
    };
    band(new TfrxReportTitle(page), "ReportTitle1", capH);
    band(new TfrxMasterData(page), "MasterData1", 2 * capH + 2 * bandH);
    TfrxBand* footer = band(new TfrxPageFooter(page), "PageFooter1", 3 * capH + 4 * bandH);
    auto* memo = new TfrxMemoView(footer);
    memo->SetName("Memo1");
    memo->SetBounds((page->PaperWidth() - page->LeftMargin() - page->RightMargin() - 20) * 3.77953, 0,
                    2 * 37.7953, 5 * 3.77953);
    memo->SetHAlign(TfrxCustomMemoView::haRight);
    memo->SetText(u"[Page#]");
    ReloadPages(-2);
    UpdateDataTree();
    UpdateCaption();
    SetModified(false);
}

void TfrxDesignerForm::NewPage()
{
    if (!Allows(TfrxDesigner::drDontCreatePage))
        return;
    ResetSelection();
    TfrxReport* report = Report();
    TfrxReportPage* page = report->DotMatrixReport() ? new TfrxDMPPage(report) : new TfrxReportPage(report);
    page->MakeUniqueName();
    page->ResetToPrinterDefaults();
    ReloadPages(report->GetPageCount() - 1);
    SetModified(true);
}

void TfrxDesignerForm::NewDialog()
{
    if (!Allows(TfrxDesigner::drDontCreatePage))
        return;
    ResetSelection();
    TfrxReport* report = Report();
    auto* page = new TfrxDialogPage(report);
    page->MakeUniqueName();
    page->SetBounds(265, 150, 300, 200);
    if (TfrxDesigner* component = frxDesignerComponent())
        page->SetFont(component->DefaultFont());
    ReloadPages(report->GetPageCount() - 1);
    SetModified(true);
}

void TfrxDesignerForm::DeletePage()
{
    if (!Action("DeletePageCmd")->isEnabled() || !Allows(TfrxDesigner::drDontDeletePage))
        return;
    TfrxPage* page = Page();
    ResetSelection();
    if (auto* reportPage = qobject_cast<TfrxReportPage*>(page); reportPage && reportPage->Subreport())
        delete reportPage->Subreport();
    TfrxCustomDesigner::SetCurrentPage(nullptr);
    delete page;
    ReloadPages(-2);
    SetModified(true);
}

bool TfrxDesignerForm::CheckSaveBeforeLoad(bool useEvents)
{
    if (!Modified())
        return true;
    const int answer = AskSaveChanges();
    if (answer == IDCANCEL)
        return false;
    // A save that failed or was cancelled keeps the edits and stops the load.
    return answer == IDNO || SaveReportFile(false, useEvents);
}

void TfrxDesignerForm::MakeEmptyReport()
{
    TfrxReport* report = Report();
    report->Clear();
    report->SetFileName({});
    auto* data = new TfrxDataPage(report);
    data->SetName("Data");
    auto* page = new TfrxReportPage(report);
    page->SetName("Page1");
    page->ResetToPrinterDefaults();
}

void TfrxDesignerForm::LoadChosenFile(const std::string& fileName)
{
    TfrxReport* report = Report();
    // The template's errors come back here and are told once, with the file's fate.
    report->EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simReThrow);
    std::string error;
    try {
        if (!report->LoadFromFile(fileName))
            error = ResText("dsCantLoad");
    } catch (const plat::Exception& e) {
        error = ResText("dsCantLoad") + "\r\n" + e.Message();
    } catch (const std::exception& e) {
        error = ResText("dsCantLoad") + "\r\n" + e.what();
    }
    if (error.empty())
        return;
    // A file that could not be read leaves an empty untitled report, never a partial one under
    // that file's name that the next Save would write over it.
    MakeEmptyReport();
    frxShowErrorMessage(error);
}

void TfrxDesignerForm::LoadReportFile(const std::string& fileName, bool useEvents)
{
    if (!Allows(TfrxDesigner::drDontLoadReport))
        return;
    TfrxReport* report = Report();
    TfrxDesigner* component = frxDesignerComponent();
    const TfrxEngineOptions::TfrxSilentMode silent = report->EngineOptions()->NewSilentMode();
    report->EngineOptions()->SetSilentMode(false);
    const auto restore = qScopeGuard([&] { report->EngineOptions()->SetNewSilentMode(silent); });
    if (!fileName.empty()) {
        if (!CheckSaveBeforeLoad(useEvents))
            return;
        ResetSelection();
        if (useEvents && component && component->OnLoadRecentReport) {
            if (!component->OnLoadRecentReport(*report, fileName)) {
                ReloadPages(-2);
                return;
            }
        } else {
            LoadChosenFile(fileName);
        }
        ReloadReport();
        return;
    }
    if (useEvents && component && component->OnLoadReport) {
        ResetSelection();
        if (component->OnLoadReport(*report))
            ReloadReport();
        else
            ReloadPages(-2);
        return;
    }
    plat::TFileDialogRequest request;
    request.owner = this;
    request.nameFilters = DialogFilter(ResText("2471")).split(";;", Qt::SkipEmptyParts);
    request.ownDialog = true;
    if (component)
        request.folder = QString::fromStdString(component->OpenDir());
    const plat::TFileChoice choice = plat::RunFileDialog(request);
    if (!choice.chosen)
        return;
    if (!CheckSaveBeforeLoad(useEvents))
        return;
    ResetSelection();
    LoadChosenFile(choice.fileName.toStdString());
    ReloadReport();
}

bool TfrxDesignerForm::SaveTo(TfrxReport& report, const std::string& fileName)
{
    try {
        report.SaveToFile(fileName);
        return true;
    } catch (const plat::Exception& e) {
        frxShowErrorMessage(e.Message());
    } catch (const std::exception& e) {
        frxShowErrorMessage(e.what());
    }
    return false;
}

bool TfrxDesignerForm::SaveReportFile(bool saveAs, bool useEvents)
{
    if (!Allows(TfrxDesigner::drDontSaveReport))
        return false;
    inspector_->FormDeactivate();
    // While a run is in progress the report is as the run has made it: what is saved is the
    // author's template, as it stood before the run, with the code typed since, and where the
    // caption says.
    const std::unique_ptr<TfrxReport> authors = RunInProgress() ? AuthorsTemplate() : nullptr;
    TfrxReport& report = authors ? *authors : *Report();
    if (!authors)
        ApplyCodeToScript();
    report.ReportOptions()->SetLastChange(plat::Now());
    TfrxDesigner* component = frxDesignerComponent();
    std::string fileName;
    if (useEvents && component && component->OnSaveReport) {
        // The event's answer is the result: a save it did not make is no save.
        if (!component->OnSaveReport(report, saveAs))
            return false;
        fileName = report.FileName();
    } else {
        fileName = report.FileName();
        if (saveAs || fileName.empty()) {
            plat::TFileDialogRequest request;
            request.owner = this;
            request.kind = plat::TFileDialogKind::Save;
            request.defaultSuffix = QString::fromStdString(templateExt_);
            request.nameFilters = DialogFilter(ResText("dsRepFilter")).split(";;", Qt::SkipEmptyParts);
            request.ownDialog = true;
            if (component)
                request.folder = QString::fromStdString(component->SaveDir());
            const plat::TFileChoice choice = plat::RunFileDialog(request);
            if (!choice.chosen)
                return false;
            fileName = choice.fileName.toStdString();
        }
        if (!SaveTo(report, fileName))
            return false;
    }
    if (authors)
        runState_->SetFileName(fileName);
    else
        Report()->SetFileName(fileName);
    AddRecentFile(fileName);
    UpdateCaption();
    SetModified(false);
    return true;
}

void TfrxDesignerForm::Preview()
{
    if (!Allows(TfrxDesigner::drDontPreviewReport))
        return;
    // A script paused in the debugger goes on instead.
    if (codeTab_->Paused()) {
        codeTab_->RunScript();
        return;
    }
    // One run at a time (the compile of a run lets the window system in).
    if (RunInProgress())
        return;
    TfrxReport* report = Report();
    inspector_->FormDeactivate();
    CommitCodeEdits();
    ApplyCodeToScript();
    const TRunView view = BeginRun();
    if (!report->CompileReportScript()) {
        runState_->PutBack(*report);
        EndRun(view, TfrxUndoBuffer::TRunRestore::Unchanged);
        // The Code tab shows where the script fails.
        const script::TfsPoint at = script::fsParseLineColumn(report->Script().ErrorPosition);
        SetCodeCursor(at.Y, at.X);
        codeEditor_->SetErrorText(report->Script().ErrorMessage);
        return;
    }
    TfrxPreviewOptions* options = report->PreviewOptions();
    undo_->KeepBeforeRun(report);
    TfrxCustomPreview* preview = report->Preview();
    report->SetPreview(nullptr);
    // The preview of a debug run leaves the designer reachable while the script pauses.
    const bool debugRun = codeTab_->Running();
    options->SetModal(!debugRun);
    options->SetMDIChild(false);
    report->EngineOptions()->SetDestroyForms(false);
    std::string error;
    try {
        PreviewRunner()(*report);
        if (debugRun)
            frxWaitForDebugPreview(*report, *this, *codeTab_);
    } catch (const plat::Exception& e) {
        error = e.Message();
    } catch (const std::exception& e) {
        error = e.what();
    }
    report->SetPreview(preview);
    const TfrxUndoBuffer::TRunRestore restored = RestoreAfterRun();
    report->Script().RemoveOwnerItems(report);
    EndRun(view, restored);
    if (!error.empty())
        frxShowErrorMessage(error);
}

TfrxDesignerForm::TRunView TfrxDesignerForm::BeginRun()
{
    TfrxReport* report = Report();
    TRunView view;
    for (int i = 0; Page() && i < report->GetPageCount(); ++i)
        if (report->GetPage(i) == Page())
            view.PageIndex = i;
    for (TfrxComponent* object : SelectedObjects())
        view.Selected.push_back(object == report ? std::string() : object->Name());
    view.Tree = reportTree_->View();
    view.Objects = Objects();
    view.SelectedObjects = SelectedObjects();
    runState_.emplace(*report);
    // The selection, the inspector and the report tree hold the report's objects; the run's
    // script may free them (a template loaded into the report), and while a debug run pauses the
    // window is the author's. They let go of them until the run is over.
    Objects().clear();
    SelectedObjects().clear();
    inspector_->SetObjects(Objects());
    inspector_->UpdateProperties();
    inspector_->setEnabled(false);
    reportTree_->setEnabled(false);
    UpdateActions();
    return view;
}

void TfrxDesignerForm::EndRun(const TRunView& view, TfrxUndoBuffer::TRunRestore restored)
{
    runState_.reset();
    inspector_->setEnabled(true);
    reportTree_->setEnabled(true);
    if (restored == TfrxUndoBuffer::TRunRestore::Reloaded) {
        // The objects are new: the page is shown afresh and the objects of the names selected.
        if (view.PageIndex < 0) {
            ReloadPages(-2);
            SetCurrentPage(nullptr);
        } else {
            ReloadPages(view.PageIndex);
        }
        if (Page()) {
            const std::unordered_set<TfrxComponent*> shown(Objects().begin(), Objects().end());
            std::vector<TfrxComponent*> found;
            for (const std::string& name : view.Selected) {
                TfrxComponent* object = name.empty() ? Report() : Report()->FindObject(name);
                if (object && shown.count(object))
                    found.push_back(object);
            }
            if (!found.empty()) {
                SelectedObjects() = found;
                NotifySelectionChanged(this);
            }
        }
    } else if (!Page() || (view.PageIndex >= 0 && view.PageIndex < Report()->GetPageCount() &&
                           Report()->GetPage(view.PageIndex) == Page())) {
        // The objects are the ones they were: the lists are given back, on the page they are of
        // or on the Code tab (which keeps the lists of the page left, as when the author goes
        // there, and where a debug run pauses).
        Objects() = view.Objects;
        SelectedObjects() = view.SelectedObjects;
        if (Page() && restored == TfrxUndoBuffer::TRunRestore::InPlace) {
            workspace_->RefreshSelection();
            workspace_->ArrangeBands(true);
        }
        NotifySelectionChanged(this);
    } else {
        // Another page was made current during the run: it has its own lists.
        NotifySelectionChanged(this);
    }
    reportTree_->RestoreView(view.Tree);
    TakeCodeAfterRun();
    UpdateDataTree();
    UpdateCaption();
    UpdateActions();
}

TfrxUndoBuffer::TRunRestore TfrxDesignerForm::RestoreAfterRun()
{
    // What the run changed outside the template goes back first: an ancestor template is read
    // back from beside the report's own file. Then whatever the run changed in the template is
    // undone, the snapshot taken before it read back only where the run changed something.
    runState_->PutBack(*Report());
    return undo_->RestoreAfterRun(Report(), [this] { ResetSelection(); });
}

void TfrxDesignerForm::TakeCodeAfterRun()
{
    plat::TStringList typed;
    codeEditor_->GetLines(typed);
    if (typed.Equals(Report()->ScriptText()->Lines())) {
        codeEditor_->Modified = false;
        return;
    }
    // A change of its own; the modified state as it stands (a save during the run wrote the code
    // typed until then).
    SetModified(Modified());
}

std::unique_ptr<TfrxReport> TfrxDesignerForm::AuthorsTemplate()
{
    assert(runState_);
    auto copy = std::make_unique<TfrxReport>();
    runState_->PutBackIntoCopy(*copy);
    undo_->LoadBeforeRun(copy.get());
    codeEditor_->GetLines(copy->ScriptText()->Lines());
    return copy;
}

// --- edit commands ---------------------------------------------------------------------------------

void TfrxDesignerForm::Undo()
{
    // On the Code tab the typing is undone, by the editor's own history.
    if (!Page()) {
        codeEditor_->Undo();
        UpdateActions();
        return;
    }
    // The report's history is not read back while a run has the report.
    if (RunInProgress())
        return;
    CommitCodeEdits();
    if (undo_->UndoCount() < 2)
        return;
    TfrxReport* report = Report();
    ResetSelection();
    ApplyCodeToScript();
    int index = 1;
    if (IsPreviewDesigner()) {
        undo_->AddRedo(Page());
        undo_->UndoLast(Page());
    } else {
        for (int i = 0; i < report->GetPageCount(); ++i)
            if (report->GetPage(i) == Page())
                index = i;
        undo_->AddRedo(report);
        TfrxCustomDesigner::SetCurrentPage(nullptr);
        undo_->UndoLast(report);
        ShowReportScript();
    }
    ReloadPages(IsPreviewDesigner() ? 0 : index);
    UpdateDataTree();
    UpdateActions();
    // Undo leaves the modified state as it was, but offers Save all the same.
    if (!Modified())
        Action("SaveCmd")->setEnabled(Allows(TfrxDesigner::drDontSaveReport));
}

void TfrxDesignerForm::Redo()
{
    if (undo_->RedoCount() < 1 || !Page() || RunInProgress())
        return;
    TfrxReport* report = Report();
    ResetSelection();
    int index = 1;
    if (IsPreviewDesigner()) {
        undo_->RedoLast(Page());
        undo_->AddUndo(Page());
    } else {
        for (int i = 0; i < report->GetPageCount(); ++i)
            if (report->GetPage(i) == Page())
                index = i;
        TfrxCustomDesigner::SetCurrentPage(nullptr);
        report->SetReloadingAfterRun(true);
        undo_->RedoLast(report);
        report->SetReloadingAfterRun(false);
        undo_->AddUndo(report);
        ShowReportScript();
    }
    ReloadPages(IsPreviewDesigner() ? 0 : index);
    UpdateDataTree();
}

void TfrxDesignerForm::Cut()
{
    if (!Page()) {
        codeEditor_->CutToClipboard();
        return;
    }
    if (!SomethingSelected())
        return;
    clipboard_->Copy();
    UpdatePasteCmd();
    workspace_->DeleteSelection();
    SetModified(true);
}

void TfrxDesignerForm::Copy()
{
    if (!Page()) {
        codeEditor_->CopyToClipboard();
        return;
    }
    if (SomethingSelected())
        clipboard_->Copy();
    UpdatePasteCmd();
}

void TfrxDesignerForm::UpdatePasteCmd()
{
    if (actions_.empty())
        return;
    Action("PasteCmd")->setEnabled(!Page() || clipboard_->PasteAvailable());
}

void TfrxDesignerForm::Paste()
{
    if (!Page()) {
        codeEditor_->PasteFromClipboard();
        return;
    }
    if (!clipboard_->PasteAvailable())
        return;
    // The objects pasted are recorded once placed: as added to the report as it stands now.
    undo_->KeepForAdditions(IsPreviewDesigner() ? static_cast<TfrxComponent*>(Page()) : Report());
    workspace_->KeepPageUnderPaste();
    clipboard_->Paste();
    centre_->setCurrentWidget(workspacePanel_);
    if (SomethingSelected()) {
        workspace_->RefreshSelection();
        workspace_->StartPasteDrag();
    }
}

void TfrxDesignerForm::DeleteSelection()
{
    if (!SomethingSelected())
        return;
    workspace_->DeleteSelection();
}

void TfrxDesignerForm::SelectAll()
{
    if (!Page()) {
        codeEditor_->SelectAll();
        return;
    }
    TfrxComponent* container = Page();
    TfrxObjectList& selected = SelectedObjects();
    if (selected.size() == 1) {
        if (qobject_cast<TfrxBand*>(selected.front()))
            container = selected.front();
        else if (auto* band = qobject_cast<TfrxBand*>(selected.front()->Parent()))
            container = band;
    }
    if (container->Objects().empty())
        return;
    selected.clear();
    for (TfrxComponent* c : container->Objects())
        selected.push_back(c);
    NotifySelectionChanged(this);
}

namespace {

// Moves each selected object that may move to the front or the back of its parent's children.
void Restack(TfrxObjectList& selected, TfrxComponent* report, bool toFront)
{
    for (TfrxComponent* c : selected) {
        TfrxComponent* parent = c->Parent();
        if (!parent || c == report || !qobject_cast<TfrxReportComponent*>(c) || (c->Restrictions() & TfrxComponent::rfDontMove))
            continue;
        TfrxObjectList& children = parent->Objects();
        children.erase(std::remove(children.begin(), children.end(), c), children.end());
        if (toFront)
            children.push_back(c);
        else
            children.insert(children.begin(), c);
    }
}

} // namespace

void TfrxDesignerForm::BringToFront()
{
    if (!SomethingSelected())
        return;
    Restack(SelectedObjects(), Report(), true);
    ReloadObjects();
    SetModified(true);
}

void TfrxDesignerForm::SendToBack()
{
    if (!SomethingSelected())
        return;
    Restack(SelectedObjects(), Report(), false);
    ReloadObjects();
    SetModified(true);
}

// --- search ----------------------------------------------------------------------------------------

void TfrxDesignerForm::Find(bool replace)
{
    TFindState state = find_;
    state.Replace = replace;
    state.PageCurrent = Page() != nullptr;
    const auto& hook = SearchDialogHook();
    if (!(hook ? hook(state, replace) : frxShowDesignerSearchDialog(state, replace)))
        return;
    find_ = state;
    find_.StartIndex = !Page() && !find_.FromTop ? frxCaretTextPosition(*codeEditor_) : 0;
    Action("FindNextCmd")->setEnabled(true);
    RunSearch();
}

void TfrxDesignerForm::FindNext() { RunSearch(); }

bool TfrxDesignerForm::SearchObjects()
{
    TfrxObjectList& objects = Objects();
    for (int i = find_.StartIndex; i < static_cast<int>(objects.size()); ++i) {
        auto* memo = qobject_cast<TfrxCustomMemoView*>(objects[static_cast<size_t>(i)]);
        if (!memo || !ContainsText(plat::Utf16ToUtf8(memo->Text()), find_.Text, find_.CaseSensitive))
            continue;
        SelectedObjects() = {memo};
        find_.StartIndex = i + 1;
        NotifySelectionChanged(this);
        return true;
    }
    return false;
}

void TfrxDesignerForm::RunSearch()
{
    if (find_.Text.empty())
        return;
    if (!Page()) {
        SearchCode();
        return;
    }
    bool found = false;
    bool all = false;
    while (SearchObjects()) {
        found = true;
        if (!find_.Replace)
            return;
        auto* memo = qobject_cast<TfrxCustomMemoView*>(SelectedObjects().front());
        int answer = IDYES;
        if (!all) {
            answer = frxShowConfirmMessage(plat::Format(ResText("dsReplace"), {find_.Text}), MB_YESNOCANCELALL);
            if (answer == IDALL) {
                all = true;
                answer = IDYES;
            }
        }
        if (answer != IDYES)
            return;
        memo->SetText(plat::Utf8ToUtf16(ReplaceAll(plat::Utf16ToUtf8(memo->Text()), find_.Text, find_.ReplaceWith, find_.CaseSensitive)));
        SetModified(true);
        if (!all)
            return;
    }
    if (!found)
        frxShowInfoMessage(plat::Format(ResText("dsTextNotFound"), {find_.Text}));
}

// --- insertion -------------------------------------------------------------------------------------

void TfrxDesignerForm::InsertionFinished(QObject*)
{
    const TfrxInsertion& frame = workspace_->Insertion();
    if (!Allows(TfrxDesigner::drDontInsertObject) || frame.Top < 0) {
        EndInsertion();
        return;
    }
    if (!frame.ComponentClass || !Page() || (frame.Width == 0 && frame.Height == 0))
        return;
    // The class drawn, with the variant of its registry entry (the text tool draws text objects).
    const TfrxObjectCollection& registry = frxGetObjectRegistry();
    TfrxComponent* object = nullptr;
    for (int i = 0; i < registry.Count() && !object; ++i) {
        const TfrxObjectItem& item = registry.GetItem(i);
        if (item.ClassRef.Meta == frame.ComponentClass && item.Flags == frame.Flags)
            object = qobject_cast<TfrxComponent*>(item.ClassRef.Create(Page()));
    }
    if (!object)
        object = plat::CreateComponentAs<TfrxComponent>(frxClassName(frame.ComponentClass), Page());
    if (!object)
        return;
    insertingIndex_ = -1;
    const int flags = frame.Flags;
    if (auto* line = qobject_cast<TfrxLineView*>(object))
        line->SetDiagonal(flags != 0);
    object->SetIsDesigning(true);
    object->SetBounds(frame.Left, frame.Top, frame.Width, frame.Height);
    object->MakeUniqueName();
    if (!qobject_cast<TfrxCustomLineView*>(object)) {
        // Lines go on being drawn; anything else brings the Select tool back.
        const bool textTool = workspace_->Tool() == TDesignerWorkspace::dtText;
        EndInsertion();
        if (textTool)
            workspace_->SetTool(TDesignerWorkspace::dtText);
    }
    // The band under the new object takes it.
    for (TfrxComponent* c : Objects()) {
        auto* band = qobject_cast<TfrxBand*>(c);
        if (!band)
            continue;
        const TfrxFloatRect r = band->GetAbsBounds();
        if (frame.Left >= r.Left && frame.Top >= r.Top && frame.Left + frame.Width <= r.Right &&
            frame.Top + frame.Height <= r.Bottom) {
            object->SetParent(band);
            object->SetLeft(frame.Left - r.Left);
            object->SetTop(frame.Top - r.Top);
            break;
        }
    }
    if (auto* memo = qobject_cast<TfrxCustomMemoView*>(object)) {
        sampleFormat_->ApplyTo(*memo);
        if (qobject_cast<TfrxDataPage*>(Page()))
            memo->Wysiwyg = false;
    }
    Objects().insert(Objects().end() - 2, object);
    SelectedObjects() = {object};
    ObjectInserted(object);
    SetModified(true);
    NotifySelectionChanged(this);
    if (settings_.EditAfterInsert && !qobject_cast<TfrxDialogControl*>(object) &&
        !qobject_cast<TfrxDialogComponent*>(object))
        EditSelectedObject();
}

bool TfrxDesignerForm::EditSelectedObject()
{
    if (!Page() || SelectedObjects().empty())
        return false;
    TfrxComponent* first = SelectedObjects().front();
    if (first->Restrictions().testFlag(TfrxComponent::rfDontEdit))
        return false;
    const std::unique_ptr<TfrxComponentEditor> editor = frxGetComponentEditorRegistry().CreateEditor(first, this, nullptr);
    if (!editor || !editor->HasEditor() || !editor->Edit())
        return false;
    SetModified(true);
    if (first == Page())
        ApplyPageDimensions();
    return true;
}

void TfrxDesignerForm::PageSettings()
{
    auto* page = qobject_cast<TfrxReportPage*>(Page());
    if (!page || page->Subreport() || !Allows(TfrxDesigner::drDontChangePageOptions))
        return;
    TfrxPageEditorForm editor(this);
    if (!editor.Execute())
        return;
    SetModified(true);
    ApplyPageDimensions();
}

void TfrxDesignerForm::InsertBand(int tag)
{
    if (!Page())
        return;
    auto* band = qobject_cast<TfrxBand*>(BandClassOf(tag % 100).Create(Page()));
    if (!band)
        return;
    band->SetIsDesigning(true);
    band->MakeUniqueName();
    const double size = BandSize();
    if (tag >= 100) {
        band->SetVertical(true);
        band->SetLeft(size);
        band->SetWidth(size);
    } else {
        band->SetHeight(size);
        band->SetTop(10000);
    }
    Objects().insert(Objects().end() - 2, band);
    SelectedObjects() = {band};
    SetModified(true);
    NotifySelectionChanged(this);
    EndInsertion();
    if (settings_.EditAfterInsert)
        EditSelectedObject();
}

} // namespace report
