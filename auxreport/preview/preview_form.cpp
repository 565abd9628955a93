#include "auxreport/preview/preview_form.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "auxreport/core/banded/end_page.h"
#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/banded/rich.h"
#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/model/registries.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/preview/control_bar.h"
#include "auxreport/preview/dialog_buttons.h"
#include "auxreport/preview/designer_functions.h"
#include "auxreport/preview/preview_icons.h"
#include "auxreport/preview/preview_panel.h"
#include "auxreport/preview/text_tools.h"
#include "auxreport/preview/xls/export_filters.h"
#include "auxreport/preview/vgr_buttons.h"
#include "auxreport/preview/window_bars.h"
#include "platform/component/classes.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

using Params = TprPreviewParams;

QString Text(int id)
{
    return QString::fromStdString(prLoadStr(id));
}

struct ToolbarValue {
    Params::TprPreviewToolbar Value;
    const char* Name; // the tool bar, "" for none
};
const ToolbarValue kToolbarValues[] = {
    {Params::prptPreviewCommon, "tbPreviewCommon"}, {Params::prptEdit, ""},        {Params::prptInsertObject, ""},
    {Params::prptText, "tbText"},                   {Params::prptBorders, "tbBorders"}, {Params::prptAlign, "tbAlign"},
    {Params::prptSize, "tbSize"},                   {Params::prptNudge, "tbNudge"},   {Params::prptObjects, "tbObjects"},
    {Params::prptObject, "tbObject"}};

} // namespace

TprPreviewForm::TprPreviewForm(QWidget* parent) : TprPreview(parent)
{
    setObjectName("TprPreviewForm");
    resize(809, 432);
    QVBoxLayout* layout = prNewMenuLayout(this, mainMenu_);
    const TprDockBars bars(this);
    topBar_ = bars.Top;
    manager_ = bars.Manager;
    preview_ = new TprPreviewPanel(this);
    preview_->StuckMode = TprSelectionEnums::prsmDisabled;
    preview_->StuckOptions = {};
    preview_->StuckOffs = 0;
    bars.Surround(layout, preview_);
    CreateStatusBar();
    layout->addWidget(statusBar_);
    CreateActions();
    CreateToolBars();
    CreateMenu();
    prLoadFormButtonImages(this);
    prSetPreviewButtonIcons(this);

    preview_->OnSelectionChanged = [this](TprPreviewPanel*, int count) { SelectionChanged(count); };
    preview_->OnApplyObjectsProps = [this](TprPreviewPanel*) { UpdateTextTools(); };
    preview_->OnPageInserted = [this](TprPreviewPanel*, TprEndPage*) { UpdatePageStatus(); UpdateActions(); };
    preview_->OnPageDeleted = [this](TprPreviewPanel*, TprEndPage*) { UpdatePageStatus(); UpdateActions(); };
    preview_->OnPageParamsChanged = [this](TprPreviewPanel*, TprEndPage*) { UpdateActions(); };
    preview_->OnScalePercentChanged = [this](TprPreviewPanel* panel) {
        edScale_->setText(QString("%1 %").arg(panel->ScalePercent()));
    };
    preview_->OnShowPageChanged = [this](TprPreviewPanel* panel) {
        edPage_->setText(QString::number(panel->GetActivePageIndex() + 1));
        // The pages may be others now (a prepared report loaded from a file): the count follows.
        UpdatePageStatus();
        UpdateActions();
    };
    preview_->OnMouseDown = [this](TprPreviewPanel*, TprPreviewUserData* data, int, int,
                                   Qt::KeyboardModifiers shift) {
        UpdatePageStatus();
        UpdateActions();
        if (TprReport* report = BandedReport(); report && report->OnPreviewMouseDown)
            report->OnPreviewMouseDown(report, data, shift);
    };
    preview_->OnMouseMove = [this](TprPreviewPanel*, TprPreviewUserData* data, int, int,
                                   std::optional<QCursor>& cursor, bool& highlightObject) {
        if (TprReport* report = BandedReport(); report && report->OnPreviewMouseMove)
            report->OnPreviewMouseMove(report, data, cursor, highlightObject);
    };
    preview_->OnDblClick = [this](TprPreviewPanel*, TprPreviewUserData* data, int, int) {
        if (TprReport* report = BandedReport(); report && report->OnPreviewDblClick)
            report->OnPreviewDblClick(report, data);
    };
    OnClose = [this](plat::TForm*, plat::TCloseAction& action) {
        preview_->SetStatusBar(nullptr, nullptr);
        preview_->SetProgressBar(nullptr);
        action = plat::caFree;
    };
}

TprPreviewForm::~TprPreviewForm() = default;

TprReport* TprPreviewForm::BandedReport() const
{
    return qobject_cast<TprReport*>(Report());
}

QAction* TprPreviewForm::Action(const std::string& name) const
{
    return prFindNamed(actions_, name);
}

QToolBar* TprPreviewForm::ToolBarByName(const std::string& name) const
{
    return prFindNamed(toolBars_, name);
}

QString TprPreviewForm::StatusText(int panel) const
{
    return statusPanels_[panel] ? statusPanels_[panel]->text() : QString();
}

// ---- Construction ----

QAction* TprPreviewForm::AddAction(const std::string& name, int textId, const QString& shortcut,
                                   std::function<void()> run)
{
    QAction* action = prNewWindowAction(this, name, textId ? Text(textId) : QString::fromStdString(name), shortcut,
                                        std::move(run), [this] { UpdateActions(); });
    actions_[name] = action;
    return action;
}

void TprPreviewForm::CreateActions()
{
    TprPreviewPanel* p = preview_;
    AddAction("aPrint", 65, "F9", [p] { p->Print(); });
    AddAction("aCustomAction", 0, "Ctrl+P", [this] { DoCustomAction(); });
    AddAction("aOpen", 199, "Ctrl+O", [p] { p->OpenPreparedReportFile(); });
    AddAction("aSave", 198, "Ctrl+S", [p] { p->SavePreparedReportFile(); });
    AddAction("aExportToXLS", 283, "", [this] {
        if (Report())
            Report()->ExportPreparedReport();
    });
    AddAction("aPreviewEdit", -408, "", [this] { SwitchMode(); })->setToolTip(Text(300));
    AddAction("aClose", 197, "Esc", [this] { Close(); });
    AddAction("aWholePage", 185, "", [p] { p->SetPagesLayout(1, 1); })->setCheckable(true);
    AddAction("aPageWidth", 189, "", [p] { p->SetScaleMode(TprPreviewPanel::smPageWidth); })->setCheckable(true);
    AddAction("aTwoPages", 191, "", [p] { p->SetPagesLayout(1, 2); })->setCheckable(true);
    AddAction("aPages", 187, "", [p] { p->SetPagesLayout(2, 2); })->setCheckable(true);
    AddAction("aFind", 193, "Ctrl+F", [p] { p->ShowFindDialog(); });
    AddAction("aFindNext", 194, "F3", [p] { p->FindNext(); });
    AddAction("aFindPrev", 195, "Shift+F3", [p] { p->FindPrior(); });
    AddAction("aFindCancel", 196, "", [p] { p->CancelFind(); });
    AddAction("aCut", 70, "Ctrl+X", [p] { p->CutSelection(); });
    AddAction("aCopy", 68, "Ctrl+C", [p] { p->CopySelection(); });
    AddAction("aPaste", 69, "Ctrl+V", [p] { p->PasteFromClipboard(); });
    AddAction("aDelete", 16, "Del", [p] {
        if (p->CanDelete())
            p->DeleteSelection();
    })->setToolTip(Text(61));
    AddAction("aBringToFront", 79, "", [p] { p->BringToFront(); });
    AddAction("aSendToBack", 78, "", [p] { p->SendToBack(); });
    AddAction("aProperties", 80, "Alt+Return", [p] { p->ShowObjectsPropsForm(true); })->setCheckable(true);
    AddAction("aShowGrid", 62, "Ctrl+G", [p] { p->SetShowGrid(!p->ShowGrid()); })->setCheckable(true);
    AddAction("aAlignToGrid", 63, "", [p] { p->SetUseGrid(!p->UseGrid()); })->setCheckable(true);
    AddAction("aGridSize", 75, "", [this, p] {
        int value = p->GridSize();
        TprFormPtr<TprGridSizeForm> form = prCreateForm<TprGridSizeForm>();
        if (form->EditGridSize(value))
            p->SetGridSize(value);
    });
    AddAction("aNewPage", 71, "", [p] { p->NewPage(); });
    AddAction("aDelPage", 72, "", [p] { p->DeleteCurrentPage(); });
    AddAction("aPageParams", 66, "", [p] { p->EditCurrentPageParams(); });
    AddAction("aOptions", 327, "", [p] { p->ShowOptionsDialog(); });
    AddAction("aPreviewFirstPage", -486, "", [p] { p->FirstPage(); });
    AddAction("aPreviewPriorPage", -487, "", [p] { p->PriorPage(); });
    AddAction("aPreviewNextPage", -488, "", [p] { p->NextPage(); });
    AddAction("aPreviewLastPage", -489, "", [p] { p->LastPage(); });
    for (const TprNamedText& a : kprAlignActions) {
        const int code = prAlignActionCodeByName(a.Name);
        AddAction(a.Name, a.TextId, "", [p, code] { p->AlignSelection(code); });
    }
    const struct { const char* name; int id, dx, dy; bool size; } moves[] = {
        {"aOLeft", 92, -1, 0, false}, {"aORight", 93, 1, 0, false}, {"aOTop", 94, 0, -1, false},
        {"aOBottom", 95, 0, 1, false}, {"aSLeft", 96, -1, 0, true}, {"aSRight", 97, 1, 0, true},
        {"aSTop", 98, 0, 1, true},     {"aSBottom", 99, 0, -1, true}};
    for (const auto& m : moves) {
        const int dx = m.dx, dy = m.dy;
        if (m.size)
            AddAction(m.name, m.id, "", [p, dx, dy] { p->SizeSelection(dx, dy); });
        else
            AddAction(m.name, m.id, "", [p, dx, dy] { p->NudgeSelection(dx, dy); });
    }
}

QToolBar* TprPreviewForm::NewToolBar(const std::string& name, int captionId)
{
    // Three tool bars to a row.
    QToolBar* bar = prNewDockedToolBar(this, name, Text(captionId), topBar_, static_cast<int>(toolBars_.size()) / 3);
    toolBars_[name] = bar;
    return bar;
}

QToolButton* TprPreviewForm::ToolButton(QToolBar* bar, const std::string& name, int hintId, bool checkable)
{
    return prNewToolButton(bar, name, Text(hintId), checkable);
}

void TprPreviewForm::CreateToolBars()
{
    auto add = [this](QToolBar* bar, std::initializer_list<const char*> names) {
        prAddNamedActions(bar, names, [this](const std::string& name) { return Action(name); });
    };
    QToolBar* common = NewToolBar("tbPreviewCommon", 64);
    add(common, {"aPrint", "aCustomAction", "-", "aOpen", "aSave", "-", "aExportToXLS", "-", "aPreviewEdit", "-",
                 "aWholePage", "aPageWidth", "aTwoPages", "aPages"});
    edScale_ = new QLineEdit(common);
    edScale_->setObjectName("EDScale");
    edScale_->setFixedWidth(56);
    common->addWidget(edScale_);
    connect(edScale_, &QLineEdit::returnPressed, this, [this] {
        const std::string text = plat::Trim(edScale_->text().toStdString());
        if (text.empty())
            return;
        preview_->SetScalePercent(plat::StrToIntDef(text, 100));
        preview_->setFocus();
    });
    add(common, {"aFind", "aFindNext", "aFindPrev", "aFindCancel", "-", "aClose", "-", "aPreviewFirstPage",
                 "aPreviewPriorPage"});
    edPage_ = new QLineEdit(common);
    edPage_->setObjectName("EDPage");
    edPage_->setFixedWidth(51);
    common->addWidget(edPage_);
    connect(edPage_, &QLineEdit::returnPressed, this, [this] {
        const std::string text = plat::Trim(edPage_->text().toStdString());
        if (text.empty())
            return;
        preview_->GotoPage(plat::StrToIntDef(text, preview_->GetActivePageIndex() + 1) - 1);
        preview_->setFocus();
    });
    add(common, {"aPreviewNextPage", "aPreviewLastPage"});

    QToolBar* text = NewToolBar("tbText", 22);
    QToolBar* borders = NewToolBar("tbBorders", 38);
    TprTextTools::Layout layout;
    layout.FontSizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    layout.StyleButtons = {"bBold", "bItalic", "bUnderline"};
    layout.BorderButtons = {"bbTop", "bbLeft", "bbBottom", "bbRight"};
    layout.OtherColor = static_cast<int>(plat::clWhite);
    TprTextTools::Host host;
    host.Owner = this;
    host.Memos = [this] { return SelectedMemos(); };
    host.Bordered = [this] { return SelectedBordered(); };
    host.Changed = [this](bool) { preview_->RepaintSelection(); };
    host.ReturnFocus = [this] { preview_->setFocus(); };
    host.MakeButton = [this](QToolBar* bar, const std::string& name, int hintId, bool checkable) {
        return ToolButton(bar, name, hintId, checkable);
    };
    textTools_ = new TprTextTools(text, borders, layout, std::move(host));

    add(NewToolBar("tbAlign", 45), {"aHToLeft", "aHCenterInWindow", "aHCenters", "aHSpaceEqually", "aHToRight", "-",
                                   "aVToTop", "aVCenterInWindow", "aVCenters", "aVSpaceEqually", "aVToBottom"});
    add(NewToolBar("tbSize", 46), {"aSLeft", "aSRight", "aSTop", "aSBottom", "-", "aWToSmall", "aWToLarge",
                                  "aHToSmall", "aHToLarge"});
    add(NewToolBar("tbNudge", 47), {"aOLeft", "aORight", "aOTop", "aOBottom"});
    add(NewToolBar("tbObject", 37), {"aCut", "aCopy", "aPaste", "-", "aProperties", "-", "aBringToFront",
                                    "aSendToBack"});
    prAddObjectArrow(NewToolBar("tbObjects", 20), Text(-437), [this](QAction*) { preview_->SetInsertObjectClass({}); });
}

void TprPreviewForm::CreateMenu()
{
    auto fill = [this](QMenu* menu, std::initializer_list<const char*> names) {
        prAddNamedActions(menu, names, [this](const std::string& name) { return Action(name); });
    };
    fill(mainMenu_->addMenu(Text(248)), {"aPrint", "aCustomAction", "-", "aOpen", "aSave", "-", "aExportToXLS", "-",
                                         "aPreviewEdit", "-", "aClose"});
    fill(mainMenu_->addMenu(Text(249)), {"aCut", "aCopy", "aPaste", "-", "aDelete", "-", "aFind", "aFindNext",
                                         "aFindPrev", "aFindCancel", "-", "aBringToFront", "aSendToBack", "-",
                                         "aProperties"});
    QMenu* view = mainMenu_->addMenu(Text(252));
    fill(view, {"aWholePage", "aPageWidth", "aTwoPages", "aPages", "-", "aShowGrid", "aAlignToGrid", "aGridSize",
                "-", "aOptions"});
    toolbarsSeparator_ = view->addSeparator();
    mToolbars_ = view->addMenu(Text(254));
    mToolbars_->setObjectName("mToolbars");
    connect(mToolbars_, &QMenu::aboutToShow, this, [this] {
        for (QAction* item : mToolbars_->actions())
            if (QToolBar* bar = ToolBarByName(item->objectName().mid(1).toStdString()))
                item->setChecked(manager_->IsToolbarVisible(bar));
    });
    fill(mainMenu_->addMenu(Text(251)), {"aNewPage", "aDelPage", "aPageParams"});
    for (QMenu* menu : mainMenu_->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateActions(); });
}

void TprPreviewForm::CreateStatusBar()
{
    statusBar_ = prNewStatusBar(this, statusPanels_, {100, 80, 200, 200});
    statusPanels_[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int i = 0; i < 4; ++i)
        statusBar_->addWidget(statusPanels_[i], i == 3 ? 1 : 0);
    progressBar_ = new QProgressBar(statusPanels_[2]);
    progressBar_->setObjectName("ProgressBar");
    progressBar_->setTextVisible(false);
    progressBar_->setGeometry(0, 0, 200, 16);
    progressBar_->setValue(0);
}

// ---- The report ----

void TprPreviewForm::BindReport()
{
    if (bound_ || !Report())
        return;
    bound_ = true;
    TprReport* report = BandedReport();
    const std::string title = report && !report->Title.empty() ? report->Title : prLoadStr(-35);
    SetCaption(prLoadStrFmt(-36, {title}));
    Action("aCustomAction")->setText(report && !report->CustomActionInPreviewCaption.empty()
                                         ? QString::fromStdString(report->CustomActionInPreviewCaption)
                                         : QString("aCustomAction"));
    QToolBar* objects = ToolBarByName("tbObjects");
    prFillInsertObjectToolBar(report, objects, [this, objects](int index) {
        for (QAction* a : objects->actions())
            a->setChecked(a->data().toInt() == index && a->data().isValid() && a->objectName() != "bObjArrow");
        preview_->SetInsertObjectClass(prObjRegInfos().at(static_cast<size_t>(index)).ClassName);
    });
    prSetPreviewButtonIcons(objects);
    UpdateViewFromParams();
    preview_->SetReport(report);
    preview_->SetStatusBar(statusBar_, statusPanels_[1]);
    preview_->SetProgressBar(progressBar_);
    UpdatePageStatus();
    SelectionChanged(0);
    UpdateActions();
}

void TprPreviewForm::setVisible(bool visible)
{
    // A report being designed previews in a window of its own.
    if (visible)
        prTakeReportFormMode(*this, Report(), &TprCustomReport::PreviewFormMode);
    TprPreview::setVisible(visible);
}

void TprPreviewForm::showEvent(QShowEvent* event)
{
    BindReport();
    TprPreview::showEvent(event);
    if (!toolbarsRestored_) {
        toolbarsRestored_ = true;
        if (!iniFileName_.empty())
            manager_->LoadFromIniFile(iniFileName_, iniSection_ + "_TB");
        if (!preview_->IsEditMode())
            ApplyToolbarVisibility();
    }
}

void TprPreviewForm::LoadFromIni(plat::TCustomIniFile& ini, const std::string& section)
{
    preview_->LoadFromIni(ini, section);
    iniFileName_ = ini.FileName();
    iniSection_ = section;
    TprPreview::LoadFromIni(ini, section);
}

void TprPreviewForm::SaveToIni(plat::TCustomIniFile& ini, const std::string& section)
{
    preview_->SaveToIni(ini, section);
    manager_->SaveToIniFile(ini.FileName(), section + "_TB");
    TprPreview::SaveToIni(ini, section);
}

// ---- Modes and tool bars ----

void TprPreviewForm::UpdateViewFromParams()
{
    TprReport* report = BandedReport();
    const Params::TprPreviewOptionsSet options = report ? report->PreviewParams()->Options() : Params::TprPreviewOptionsSet();
    mainMenu_->setVisible(options.testFlag(Params::prpoShowMenu));
    for (auto& [name, bar] : toolBars_)
        bar->setMovable(options.testFlag(Params::prpoAllowDragToolbars));
    Action("aPreviewEdit")->setText(Text(preview_->IsEditMode() ? -409 : -408));
    mToolbars_->clear();
    if (report && options.testFlag(Params::prpoAllowShowHideToolbars)) {
        for (const ToolbarValue& v : kToolbarValues) {
            QToolBar* bar = *v.Name ? ToolBarByName(v.Name) : nullptr;
            if (!bar || !(report->PreviewParams()->ShowToolbars() & v.Value))
                continue;
            QAction* item = mToolbars_->addAction(bar->windowTitle());
            item->setObjectName(QString("m") + v.Name);
            item->setCheckable(true);
            connect(item, &QAction::triggered, this, [this, bar](bool checked) {
                manager_->SetToolbarVisible(bar, checked);
            });
        }
    }
    const bool any = !mToolbars_->actions().isEmpty();
    mToolbars_->menuAction()->setVisible(any);
    toolbarsSeparator_->setVisible(any);
}

void TprPreviewForm::ApplyToolbarVisibility()
{
    TprReport* report = BandedReport();
    if (!report)
        return;
    for (const ToolbarValue& v : kToolbarValues)
        if (QToolBar* bar = *v.Name ? ToolBarByName(v.Name) : nullptr)
            manager_->SetToolbarVisible(bar, report->PreviewParams()->ShowToolbars().testFlag(v.Value));
}

void TprPreviewForm::SwitchMode()
{
    TprReport* report = BandedReport();
    if (!report)
        return;
    preview_->ClearSelection();
    report->CanUserEdit = !report->CanUserEdit;
    TprPreviewParams* params = report->PreviewParams();
    if (!report->CanUserEdit) {
        preview_->ShowObjectsPropsForm(false);
        params->SetOptions(Params::prpoAllowChangePreviewMode);
        params->SetShowToolbars(Params::prptPreviewCommon);
    } else {
        params->SetOptions(Params::TprPreviewOptionsSet(Params::prpoShowMenu | Params::prpoAllowShowHideToolbars |
                                                        Params::prpoAllowDragToolbars |
                                                        Params::prpoAllowChangePreviewMode));
        Params::TprPreviewToolbarsSet all;
        for (const ToolbarValue& v : kToolbarValues)
            all |= v.Value;
        params->SetShowToolbars(all);
    }
    if (report->OnPreviewModeChanged)
        report->OnPreviewModeChanged(this);
    ApplyToolbarVisibility();
    UpdateViewFromParams();
    preview_->Box()->viewport()->update();
}

void TprPreviewForm::UpdateActions()
{
    TprPreviewPanel* p = preview_;
    TprReport* report = BandedReport();
    const bool edit = p->IsEditMode();
    const bool prepared = !p->IsReportEmpty();
    const bool shown = p->FindInfo().Mode == 1;
    const int index = p->GetActivePageIndex(), count = p->GetPageCount();
    auto set = [this](const char* name, bool enabled) { Action(name)->setEnabled(enabled); };
    set("aCustomAction", report && report->OnCustomActionInPreview);
    set("aPreviewEdit", report && report->PreviewParams()->Options().testFlag(Params::prpoAllowChangePreviewMode));
    set("aFind", prepared);
    for (const char* name : {"aFindNext", "aFindPrev", "aFindCancel"})
        set(name, shown);
    set("aCut", p->CanCut());
    set("aCopy", p->CanCopy());
    set("aPaste", p->CanPaste());
    set("aDelete", p->CanDelete());
    set("aBringToFront", p->CanBringToFront());
    set("aSendToBack", p->CanSendToBack());
    Action("aProperties")->setChecked(p->IsObjectsPropsFormVisible());
    for (const char* name : {"aShowGrid", "aAlignToGrid", "aGridSize"})
        set(name, edit);
    Action("aShowGrid")->setChecked(edit && p->ShowGrid());
    Action("aAlignToGrid")->setChecked(edit && p->UseGrid());
    set("aNewPage", p->CanInsertPage());
    set("aDelPage", p->CanDeletePage());
    set("aPageParams", p->CanEditPageParams());
    set("aPreviewFirstPage", index > 0);
    set("aPreviewPriorPage", index > 0);
    set("aPreviewNextPage", index < count - 1);
    set("aPreviewLastPage", index < count - 1);
    for (const TprNamedText& a : kprAlignActions)
        set(a.Name, p->AlignActionAllowed(prAlignActionCodeByName(a.Name)));
    const bool selected = edit && p->GetSelCount() > 0;
    for (const char* name : {"aOLeft", "aORight", "aOTop", "aOBottom", "aSLeft", "aSRight", "aSTop", "aSBottom"})
        set(name, selected);
    Action("aPageWidth")->setChecked(p->ScaleMode() == TprPreviewPanel::smPageWidth);
    const bool pages = p->ScaleMode() == TprPreviewPanel::smPages;
    Action("aWholePage")->setChecked(pages && p->PagesPerHeight() == 1 && p->PagesPerWidth() == 1);
    Action("aTwoPages")->setChecked(pages && p->PagesPerHeight() == 1 && p->PagesPerWidth() == 2);
    Action("aPages")->setChecked(pages && p->PagesPerHeight() == 2 && p->PagesPerWidth() == 2);
}

// ---- Status and text tools ----

void TprPreviewForm::UpdatePageStatus()
{
    const int count = std::max(0, preview_->GetPageCount());
    if (!preview_->CurrentPage() || !preview_->Report())
        statusPanels_[0]->setText(QString::fromStdString(prLoadStrFmt(-87, {count})));
    else
        statusPanels_[0]->setText(QString::fromStdString(
            prLoadStrFmt(-26, {preview_->Report()->IndexOfEndPage(preview_->CurrentPage()) + 1, count})));
}

void TprPreviewForm::SelectionChanged(int count)
{
    UpdateTextTools();
    UpdatePageStatus();
    QString text;
    if (count == 0) {
        text = Text(-401);
    } else if (count == 1) {
        const std::string versionClass = plat::RegisteredClassName(preview_->GetSelected(0));
        text = QString::fromStdString(versionClass);
        for (int index : prObjRegIndexes(BandedReport()))
            if (plat::AnsiSameText(prObjRegInfos()[static_cast<size_t>(index)].ObjRecClassName + "Version", versionClass))
                text = Text(prObjRegInfos()[static_cast<size_t>(index)].CaptionResID);
    } else {
        text = QString::fromStdString(prLoadStrFmt(-402, {count}));
    }
    statusPanels_[3]->setText(text);
    UpdateActions();
}

std::vector<QObject*> TprPreviewForm::SelectedMemos() const
{
    std::vector<QObject*> result;
    if (preview_->IsEditMode())
        for (TprExObjRecVersion* o : preview_->Selection())
            if (dynamic_cast<TprMemoObjRecVersion*>(o))
                result.push_back(o);
    return result;
}

std::vector<QObject*> TprPreviewForm::SelectedBordered() const
{
    std::vector<QObject*> result;
    if (preview_->IsEditMode())
        for (TprExObjRecVersion* o : preview_->Selection())
            if (dynamic_cast<TprMemoObjRecVersion*>(o) || dynamic_cast<TprRichObjRecVersion*>(o))
                result.push_back(o);
    return result;
}

void TprPreviewForm::UpdateTextTools()
{
    textTools_->Update();
}

// ---- TprGridSizeForm ----

TprGridSizeForm::TprGridSizeForm(QWidget* parent) : TprForm(parent)
{
    setObjectName("TprGridSizeForm");
    setWindowTitle(Text(115));
    SetBorderStyle(plat::bsDialog);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(Text(116), this);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    udGridSize_ = new QSpinBox(this);
    udGridSize_->setObjectName("UDGridSize");
    udGridSize_->setRange(2, 32767);
    udGridSize_->setWrapping(false);
    row->addWidget(label);
    row->addWidget(udGridSize_);
    layout->addLayout(row);
    prAddOkCancelButtons(this, layout, prLoadStr(113), prLoadStr(114));
    SetClientWidth(256);
    SetClientHeight(80);
}

bool TprGridSizeForm::EditGridSize(int& value)
{
    udGridSize_->setValue(value);
    if (ShowModal() != plat::mrOk)
        return false;
    value = udGridSize_->value();
    return true;
}

void prInitPreview()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The preview's Export offers the workbook and web page filters and their parameters dialog:
    // whatever starts the preview has them.
    prInitSpreadsheetExport();
    prRegisterViewerForm<TprPreviewForm>("TprPreviewForm");
}

} // namespace auxreport
