#include "auxreport/designer/objects_props_form.h"
#include "auxreport/designer/designer_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "auxreport/core/banded/memo.h"
#include "auxreport/core/banded/pos_size_units.h"
#include "auxreport/core/banded/report.h"
#include "auxreport/core/banded/rich.h"
#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/model/registries.h"
#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/designer/designer_panel.h"
#include "auxreport/preview/control_bar.h"
#include "auxreport/preview/custom_preview.h"
#include "auxreport/preview/designer_functions.h"
#include "auxreport/preview/preview_form.h"
#include "auxreport/preview/preview_icons.h"
#include "auxreport/preview/text_tools.h"
#include "auxreport/preview/vgr_buttons.h"
#include "auxreport/preview/window_bars.h"
#include "platform/component/classes.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

QString Text(int id)
{
    return QString::fromStdString(prLoadStr(id));
}

// The tool bars in the order of the "Toolbars" menu, with the texts of its items.
const TprNamedText kToolbarItems[] = {{"tbFile", 255},    {"tbObject", 256}, {"tbObjects", 257}, {"tbText", 258},
                                      {"tbBorders", 259}, {"tbAlign", 260},  {"tbSize", 261},    {"tbNudge", 262}};

// Commands that come with the editors of the template; without a hook their actions stay off.
bool HookedCommandAvailable(const std::string& name)
{
    const TprDesignerCommandHooks& h = prDesignerCommandHooks();
    if (name == "aProperties")
        return static_cast<bool>(h.ShowPropsForm);
    if (name == "aFind")
        return static_cast<bool>(h.ToggleFindForm);
    if (name == "aGroups")
        return static_cast<bool>(h.EditGroups);
    if (name == "aFunc")
        return static_cast<bool>(h.EditValues);
    if (name == "aVariables")
        return static_cast<bool>(h.EditVariables);
    return true;
}

// Commands of the designer that show the picture of a preview command.
const std::pair<const char*, const char*> kPictureAliases[] = {
    {"aNew", "aNewPage"},       {"aSaveAs", "aSave"},  {"aPreview", "aWholePage"}, {"aFunc", "aAggregateValues"},
    {"aNextPage", "aPreviewNextPage"}, {"aPriorPage", "aPreviewPriorPage"}, {"aPosSize", "aSRight"},
};

// The pictures drawn here: links (two boxes joined), in-place editing (a caret in a box) and
// the two status pictures (a corner mark, a size arrow).
QPixmap DrawnDesignerPicture(const std::string& name)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QColor(0, 0, 128));
    if (name == "aObjLinks") {
        painter.drawRect(1, 1, 5, 5);
        painter.drawRect(9, 9, 5, 5);
        painter.drawLine(6, 4, 11, 4);
        painter.drawLine(11, 4, 11, 9);
    } else if (name == "aInplaceEdit") {
        painter.drawRect(1, 3, 13, 9);
        painter.drawLine(5, 5, 5, 10);
        painter.drawLine(4, 5, 6, 5);
        painter.drawLine(4, 10, 6, 10);
    } else if (name == "SELECTEDTOPLEFT") {
        painter.drawLine(2, 2, 2, 12);
        painter.drawLine(2, 2, 12, 2);
        painter.fillRect(5, 5, 4, 4, QColor(0, 0, 128));
    } else if (name == "SELECTEDSIZES") {
        painter.drawRect(2, 2, 11, 11);
        painter.drawLine(5, 10, 10, 5);
        painter.drawLine(10, 5, 7, 5);
        painter.drawLine(10, 5, 10, 8);
    } else {
        return QPixmap();
    }
    return picture;
}

void SetDesignerButtonIcons(QWidget* form)
{
    for (const auto& [name, alias] : kPictureAliases)
        for (QAction* action : form->findChildren<QAction*>(name))
            if (action->icon().isNull())
                action->setIcon(prPreviewButtonIcon(alias));
    for (const char* name : {"aObjLinks", "aInplaceEdit"})
        if (QAction* action = form->findChild<QAction*>(name); action && action->icon().isNull())
            action->setIcon(QIcon(DrawnDesignerPicture(name)));
    if (auto* button = form->findChild<QToolButton*>("bInsertBand"))
        button->setIcon(prPreviewButtonIcon("bthDetail"));
    prSetPreviewButtonIcons(form);
}

} // namespace

TprDesignerForm::TprDesignerForm(QWidget* parent) : TprCustomDesignerForm(parent)
{
    setObjectName("TprDesignerForm");
    resize(800, 600);
    QVBoxLayout* layout = prNewMenuLayout(this, mainMenu_);
    const TprDockBars bars(this);
    bars.Top->setObjectName("TopCB");
    bars.Left->setObjectName("LeftCB");
    bars.Right->setObjectName("RightCB");
    topBar_ = bars.Top;
    manager_ = bars.Manager;
    designerPanel_ = new TprDesignerPanel(this);
    designerPanel_->setObjectName("DesignerPanel");
    designerPanel_->PopupInsertObjectMenu = false;
    designerPanel_->PopupInsertBandMenu = false;
    designerPanel_->OnWhileObjectDrag = [this](TprCustomDesignerPanel*, const plat::TRect& r) { ShowStatusRect(r); };
    designerPanel_->OnWhileObjectResize = [this](TprCustomDesignerPanel*, const plat::TRect& r) { ShowStatusRect(r); };
    designerPanel_->OnApplyObjectsProps = [this](TprCustomDesignerPanel*) { UpdateToolbars(); };
    bars.Surround(layout, designerPanel_);
    CreateStatusBar();
    layout->addWidget(statusBar_);
    CreateActions();
    CreateToolBars();
    CreateMenu();
    prLoadFormButtonImages(this);
    SetDesignerButtonIcons(this);
    OnClose = [](plat::TForm*, plat::TCloseAction& action) { action = plat::caFree; };
    OnCloseQuery = [this](plat::TForm*, bool& canClose) { canClose = CloseQuery(); };
}

TprDesignerForm::~TprDesignerForm() = default;

TprCustomDesignerPanel* TprDesignerForm::GetDesignerPanel() const
{
    return designerPanel_;
}

TprReport* TprDesignerForm::BandedReport() const
{
    return qobject_cast<TprReport*>(Report());
}

QToolBar* TprDesignerForm::ToolBarByName(const std::string& name) const
{
    return prFindNamed(toolBars_, name);
}

QToolButton* TprDesignerForm::Button(const std::string& name) const
{
    return prFindNamed(buttons_, name);
}

QString TprDesignerForm::StatusText(int panel) const
{
    return statusPanels_[panel] ? statusPanels_[panel]->text() : QString();
}

// ---- Construction ----

QAction* TprDesignerForm::AddAction(const std::string& name, int textId, const QString& shortcut,
                                    std::function<void()> run)
{
    return AddNamedAction(
        prNewWindowAction(this, name, Text(textId), shortcut, std::move(run), [this] { UpdateActions(); }));
}

void TprDesignerForm::CreateActions()
{
    TprDesignerPanel* p = designerPanel_;
    AddAction("aNew", 48, "Ctrl+N", [this] { NewTemplate(); })->setToolTip(Text(49));
    AddAction("aOpen", 50, "Ctrl+O", [this] { OpenTemplate(); })->setToolTip(Text(51));
    AddAction("aSave", 52, "Ctrl+S", [this] { SaveTemplate(); })->setToolTip(Text(53));
    AddAction("aSaveAs", 54, "", [this] { SaveTemplateAs(); })->setToolTip(Text(55));
    AddAction("aClose", 56, "", [this] { Close(); });
    AddAction("aGroups", 57, "", [this] { EditGroups(); });
    AddAction("aFunc", 59, "", [this] { EditValues(); });
    AddAction("aVariables", 470, "", [this] { EditVariables(); });
    AddAction("aDelete", 16, "", [p] { p->DeleteSelectedObjects(); })->setToolTip(Text(61));
    AddAction("aShowGrid", 62, "Ctrl+G", [p] { p->SetShowGrid(!p->GetShowGrid()); })->setCheckable(true);
    AddAction("aAlignToGrid", 63, "", [p] { p->SetUseGrid(!p->GetUseGrid()); })->setCheckable(true);
    AddAction("aGridSize", 75, "", [p] { p->EditGridSize(); });
    AddAction("aOptions", 327, "", [p] { p->ShowOptionsDialog(); });
    AddAction("aPreview", 64, "Ctrl+P", [this] { PreviewReport(); });
    AddAction("aPrint", 65, "F9", [this] { PrintReport(); });
    AddAction("aPageParams", 66, "", [this, p] {
        if (p->EditPageParams(p->ActivePageIndex()))
            UpdateDesignerView();
    });
    AddAction("aReportParams", 67, "", [p] { p->EditReportParams(); });
    AddAction("aCut", 70, "", [p] { p->CutToClipboard(); });
    AddAction("aCopy", 68, "", [p] { p->CopyToClipboard(); });
    AddAction("aPaste", 69, "", [p] { p->PasteFromClipboard(); });
    AddAction("aNewPage", 71, "", [p] {
        p->InsertPage(p->GetReport() ? p->GetReport()->GetPagesCount() - 1 : -1);
    });
    AddAction("aDelPage", 72, "", [p] { p->DeletePage(p->ActivePageIndex()); });
    AddAction("aNextPage", 73, "Ctrl+PgDown", [p] { p->NextPage(); });
    AddAction("aPriorPage", 74, "Ctrl+PgUp", [p] { p->PriorPage(); });
    AddAction("aObjLinks", 76, "", [p] { p->SetObjLinksFormVisible(!p->ObjLinksFormVisible()); })->setCheckable(true);
    QAction* posSize = AddAction("aPosSize", 278, "", [p] { p->SetPosSizeFormVisible(!p->PosSizeFormVisible()); });
    posSize->setCheckable(true);
    posSize->setToolTip(Text(279));
    AddAction("aFind", -442, "Ctrl+F", [p] {
        if (prDesignerCommandHooks().ToggleFindForm)
            prDesignerCommandHooks().ToggleFindForm(p);
    })->setCheckable(true);
    AddAction("aProperties", 80, "Alt+Return", [p] {
        if (prDesignerCommandHooks().ShowPropsForm)
            prDesignerCommandHooks().ShowPropsForm(p);
    })->setCheckable(true);
    AddAction("aInplaceEdit", 81, "Ctrl+Return", [p] {
        if (p->GetSelectedCount() > 0)
            if (auto* object = qobject_cast<TprObj*>(p->GetSelectedObject(0)))
                p->InplaceEditObject(object);
    });
    AddAction("aSendToBack", 78, "", [p] { p->SendSelectedToBack(); });
    AddAction("aBringToFront", 79, "", [p] { p->BringSelectedToFront(); });
    const QString alignShortcuts[2] = {"Ctrl+Shift+Alt+G", "Ctrl+Alt+G"};
    for (const TprNamedText& a : kprAlignActions) {
        const auto code = static_cast<TprAlignActionCode>(prAlignActionCodeByName(a.Name));
        const std::string name = a.Name;
        AddAction(a.Name, a.TextId,
                  name == "aAlignToGridLeftTop" ? alignShortcuts[0] : name == "aAlignToGridAll" ? alignShortcuts[1] : "",
                  [p, code] { p->AlignSelectedObjects(code); });
    }
    const struct {
        const char* name;
        int id, dx, dy;
        bool size;
    } moves[] = {{"aOLeft", 92, -1, 0, false}, {"aORight", 93, 1, 0, false}, {"aOTop", 94, 0, -1, false},
                 {"aOBottom", 95, 0, 1, false}, {"aSLeft", 96, -1, 0, true},  {"aSRight", 97, 1, 0, true},
                 {"aSTop", 98, 0, 1, true},     {"aSBottom", 99, 0, -1, true}};
    for (const auto& m : moves) {
        const int dx = m.dx, dy = m.dy;
        const bool size = m.size;
        AddAction(m.name, m.id, "", [p, dx, dy, size] {
            const int step = p->GetUseGrid() ? p->GridSize() : 1;
            if (size)
                p->ResizeSelectedObjects(dx * step, dy * step);
            else
                p->MoveSelectedObjects(dx * step, dy * step);
        });
    }
}

QToolBar* TprDesignerForm::NewToolBar(const std::string& name, int captionId, int row)
{
    QToolBar* bar = prNewDockedToolBar(this, name, Text(captionId), topBar_, row);
    toolBars_[name] = bar;
    return bar;
}

QToolButton* TprDesignerForm::ToolButton(QToolBar* bar, const std::string& name, int hintId, bool checkable)
{
    QToolButton* button = prNewToolButton(bar, name, Text(hintId), checkable);
    buttons_[name] = button;
    return button;
}

void TprDesignerForm::CreateToolBars()
{
    auto add = [this](QToolBar* bar, std::initializer_list<const char*> names) {
        prAddNamedActions(bar, names, [this](const std::string& name) { return Action(name); });
    };
    QToolBar* objects = NewToolBar("tbObjects", 20, 0);
    QToolButton* insertBand = ToolButton(objects, "bInsertBand", 21, false);
    insertBand->setPopupMode(QToolButton::InstantPopup);
    auto* bandMenu = new QMenu(insertBand);
    bandMenu->setObjectName("InsertBandPopup");
    insertBand->setMenu(bandMenu);
    objects->addSeparator();
    prAddObjectArrow(objects, Text(-437), [this](QAction* arrow) { InsertObjectButtonClick(arrow); });
    add(NewToolBar("tbFile", 36, 0), {"aNew", "aOpen", "aSave", "-", "aPreview", "aPrint"});
    add(NewToolBar("tbObject", 37, 0), {"aCut", "aCopy", "aPaste", "-", "aObjLinks", "aPosSize", "aProperties",
                                       "aInplaceEdit"});
    CreateTextToolBars();
    add(NewToolBar("tbAlign", 45, 2), {"aHToLeft", "aHCenterInWindow", "aHCenters", "aHSpaceEqually", "aHToRight", "-",
                                      "aVToTop", "aVCenterInWindow", "aVCenters", "aVSpaceEqually", "aVToBottom"});
    add(NewToolBar("tbSize", 46, 2), {"aSLeft", "aSRight", "aSTop", "aSBottom", "-", "aWToSmall", "aWToLarge",
                                     "aHToSmall", "aHToLarge"});
    add(NewToolBar("tbNudge", 47, 2), {"aOLeft", "aORight", "aOTop", "aOBottom"});
}

void TprDesignerForm::CreateTextToolBars()
{
    QToolBar* text = NewToolBar("tbText", 22, 1);
    QToolBar* borders = NewToolBar("tbBorders", 38, 1);
    TprTextTools::Layout layout;
    layout.FontSizes = {8, 9, 10, 11, 12, 14, 16, 20, 22, 24, 26, 28, 36, 48, 72};
    layout.StyleButtons = {"bBold", "bUnderline", "bItalic"};
    layout.BorderButtons = {"bbTop", "bbBottom", "bbLeft", "bbRight"};
    TprTextTools::Host host;
    host.Owner = this;
    host.Memos = [this] { return SelectedVersions(false); };
    host.Bordered = [this] { return SelectedVersions(true); };
    host.Changed = [this](bool changed) {
        if (changed)
            designerPanel_->NotifyTemplateChanged(true);
        designerPanel_->SelectedObjectsChanged();
    };
    host.ReturnFocus = [this] { designerPanel_->setFocus(); };
    host.MakeButton = [this](QToolBar* bar, const std::string& name, int hintId, bool checkable) {
        return ToolButton(bar, name, hintId, checkable);
    };
    textTools_ = new TprTextTools(text, borders, layout, std::move(host));
}

void TprDesignerForm::CreateMenu()
{
    auto fill = [this](QMenu* menu, std::initializer_list<const char*> names) {
        prAddNamedActions(menu, names, [this](const std::string& name) { return Action(name); });
    };
    auto top = [this](int id, const char* name) {
        QMenu* menu = mainMenu_->addMenu(Text(id));
        menu->setObjectName(name);
        return menu;
    };
    fill(top(248, "mFile"), {"aNew", "aOpen", "aSave", "aSaveAs", "-", "aReportParams", "aPageParams", "-", "aPreview",
                             "aPrint", "-", "aClose"});
    QMenu* edit = top(249, "mEdit");
    fill(edit, {"aCut", "aCopy", "aPaste", "-", "aDelete", "-", "aBringToFront", "aSendToBack", "-",
                "aAlignToGridLeftTop", "aAlignToGridAll", "-", "aGroups", "aFunc", "aVariables", "-", "aFind"});
    // The editing keys are the menu items' own, so the in-place editor can take them over.
    const std::pair<const char*, const char*> itemKeys[] = {
        {"aCut", "Ctrl+X"}, {"aCopy", "Ctrl+C"}, {"aPaste", "Ctrl+V"}, {"aDelete", "Ctrl+Del"}};
    for (const auto& [name, key] : itemKeys) {
        Action(name)->setShortcut(QKeySequence(key));
        Action(name)->setShortcutContext(Qt::WindowShortcut);
    }
    QMenu* view = top(252, "mView");
    fill(view, {"aShowGrid", "aAlignToGrid", "aGridSize", "-", "aOptions", "-"});
    mToolbars_ = view->addMenu(Text(254));
    mToolbars_->setObjectName("N56");
    for (const TprNamedText& t : kToolbarItems) {
        QAction* item = mToolbars_->addAction(Text(t.TextId));
        item->setObjectName(QString("m") + t.Name);
        item->setCheckable(true);
        const std::string name = t.Name;
        connect(item, &QAction::triggered, this, [this, name](bool checked) {
            if (QToolBar* bar = ToolBarByName(name))
                manager_->SetToolbarVisible(bar, checked);
        });
    }
    connect(mToolbars_, &QMenu::aboutToShow, this, [this] {
        for (QAction* item : mToolbars_->actions()) {
            QToolBar* bar = ToolBarByName(item->objectName().mid(1).toStdString());
            item->setEnabled(bar != nullptr);
            item->setChecked(bar && manager_->IsToolbarVisible(bar));
        }
    });
    fill(top(250, "mObject"), {"aObjLinks", "aPosSize", "aProperties", "aInplaceEdit"});
    fill(top(251, "mPage"), {"aNewPage", "aDelPage", "aPageParams", "-", "aPriorPage", "aNextPage"});
    for (QMenu* menu : mainMenu_->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateActions(); });
}

void TprDesignerForm::CreateStatusBar()
{
    statusBar_ = prNewStatusBar(this, statusPanels_, {80, 175, 175, 50});
    for (int i = 0; i < 4; ++i) {
        if (i == 1 || i == 2) {
            // The position and size panels show their picture before the text.
            auto* cell = new QWidget(statusBar_);
            auto* row = new QHBoxLayout(cell);
            row->setContentsMargins(1, 1, 0, 0);
            row->setSpacing(2);
            auto* picture = new QLabel(cell);
            picture->setObjectName(QString("SBPicture%1").arg(i));
            picture->setPixmap(DrawnDesignerPicture(i == 1 ? "SELECTEDTOPLEFT" : "SELECTEDSIZES"));
            row->addWidget(picture);
            statusPanels_[i]->setParent(cell);
            row->addWidget(statusPanels_[i], 1);
            statusBar_->addWidget(cell);
        } else {
            statusBar_->addWidget(statusPanels_[i], i == 3 ? 1 : 0);
        }
    }
}

// ---- The report ----

void TprDesignerForm::ConnectDesignerPanel()
{
    TprCustomReport* report = Report();
    auto* banded = qobject_cast<TprReport*>(report);
    if (report && !banded)
        throw plat::EInvalidCast("Invalid class typecast");
    designerPanel_->SetReport(banded);
    TprCustomDesignerForm::ConnectDesignerPanel();
    BindReport();
}

void TprDesignerForm::BindReport()
{
    if (bound_)
        return;
    bound_ = true;
    TprReport* report = BandedReport();
    QToolBar* objects = ToolBarByName("tbObjects");
    prFillInsertObjectToolBar(report, objects, [this, objects](int index) {
        QAction* pressed = nullptr;
        for (QAction* a : objects->actions()) {
            const bool mine = a->data().isValid() && a->data().toInt() == index && a->objectName() != "bObjArrow";
            a->setChecked(mine);
            if (mine)
                pressed = a;
        }
        if (pressed)
            InsertObjectButtonClick(pressed);
    });
    prSetPreviewButtonIcons(objects);
    QToolButton* insertBand = Button("bInsertBand");
    prFillInsertBandMenu(
        insertBand->menu(),
        [this](TprBandType type) { return !designerPanel_->GetBandClassName(type).empty(); },
        [this, insertBand](TprBandType type) {
            for (QAction* item : insertBand->menu()->actions())
                if (item->data().toInt() == type) {
                    prRunCommand([this, item] { InsertBandMenuItemClick(item); });
                    return;
                }
        });
    textTools_->SetOtherColor(0);
    SelectionChanged();
}

void TprDesignerForm::setVisible(bool visible)
{
    if (visible)
        prTakeReportFormMode(*this, Report(), &TprCustomReport::DesignerFormMode);
    TprCustomDesignerForm::setVisible(visible);
}

void TprDesignerForm::showEvent(QShowEvent* event)
{
    TprCustomDesignerForm::showEvent(event);
    if (!toolbarsRestored_) {
        toolbarsRestored_ = true;
        if (!iniFileName_.empty())
            manager_->LoadFromIniFile(iniFileName_, iniSection_ + "_TB");
    }
}

void TprDesignerForm::LoadFromIni(plat::TCustomIniFile& ini, const std::string& section)
{
    TprCustomDesignerForm::LoadFromIni(ini, section);
    iniFileName_ = ini.FileName();
    iniSection_ = section;
}

void TprDesignerForm::SaveToIni(plat::TCustomIniFile& ini, const std::string& section)
{
    TprCustomDesignerForm::SaveToIni(ini, section);
    manager_->SaveToIniFile(ini.FileName(), section + "_TB");
}

bool TprDesignerForm::CloseQuery()
{
    // "Yes" closes only once the template is saved.
    return designerPanel_->CheckSaveChanges();
}

// ---- Actions, tool bars, status ----

void TprDesignerForm::UpdateActions()
{
    TprDesignerPanel* p = designerPanel_;
    TprCustomReport* report = p->GetReport();
    const bool free = !p->IsInplaceEditing();
    for (const char* name : {"aNew", "aOpen", "aSaveAs", "aClose", "aGroups", "aFunc", "aVariables", "aShowGrid",
                             "aAlignToGrid", "aGridSize", "aOptions", "aPreview", "aPrint", "aPageParams",
                             "aReportParams", "aNewPage", "aNextPage", "aPriorPage", "aObjLinks", "aPosSize", "aFind",
                             "aProperties"})
        Action(name)->setEnabled(free && HookedCommandAvailable(name));
    Action("aSave")->setEnabled(free && report && report->TemplateModified());
    Action("aDelete")->setEnabled(p->CanDelete());
    Action("aCut")->setEnabled(p->CanCopy());
    Action("aCopy")->setEnabled(p->CanCopy());
    Action("aPaste")->setEnabled(p->CanPaste());
    Action("aDelPage")->setEnabled(free && report && report->GetPagesCount() > 1);
    Action("aInplaceEdit")->setEnabled(p->CanInplaceEdit() && isActiveWindow());
    const bool objects = free && p->SelectionHasObjects();
    Action("aSendToBack")->setEnabled(objects);
    Action("aBringToFront")->setEnabled(objects);
    Action("aShowGrid")->setChecked(p->GetShowGrid());
    Action("aAlignToGrid")->setChecked(p->GetUseGrid());
    Action("aObjLinks")->setChecked(p->ObjLinksFormVisible());
    Action("aPosSize")->setChecked(p->PosSizeFormVisible());
    const TprDesignerCommandHooks& hooks = prDesignerCommandHooks();
    Action("aFind")->setChecked(hooks.FindFormVisible && hooks.FindFormVisible(p));
    Action("aProperties")->setChecked(hooks.PropsFormVisible && hooks.PropsFormVisible(p));
    for (const TprNamedText& a : kprAlignActions)
        Action(a.Name)->setEnabled(
            p->AlignActionAllowed(static_cast<TprAlignActionCode>(prAlignActionCodeByName(a.Name))));
    const bool movable = free && p->GetMovableSelectedCount() > 0;
    for (const char* name : {"aOLeft", "aORight", "aOTop", "aOBottom"})
        Action(name)->setEnabled(movable);
    const bool widths = free && p->GetResizableSelectedCount(28) > 0;
    const bool heights = free && p->GetResizableSelectedCount(112) > 0;
    Action("aSLeft")->setEnabled(widths);
    Action("aSRight")->setEnabled(widths);
    Action("aSTop")->setEnabled(heights);
    Action("aSBottom")->setEnabled(heights);
}

std::vector<QObject*> TprDesignerForm::SelectedVersions(bool withRich) const
{
    std::vector<QObject*> result;
    for (TprDesignComponent* c : designerPanel_->SelectedObjects())
        if (qobject_cast<TprMemoObj*>(c) || (withRich && qobject_cast<TprRichObj*>(c)))
            if (QObject* version = static_cast<TprObj*>(c)->GetDefaultVersion())
                result.push_back(version);
    return result;
}

void TprDesignerForm::SelectionChanged()
{
    statusPanels_[3]->setText(QString::fromStdString(GetSelectionInfo()));
    TprCustomDesignerForm::SelectionChanged();
}

// A moved or resized object changes the template: Save becomes available.
void TprDesignerForm::DoObjectResized()
{
    TprCustomDesignerForm::DoObjectResized();
    UpdateActions();
}

void TprDesignerForm::DoObjectDrag()
{
    TprCustomDesignerForm::DoObjectDrag();
    UpdateActions();
}

void TprDesignerForm::UpdateToolbars()
{
    textTools_->Update(!designerPanel_->IsInplaceEditing());
    UpdateActions();
}

void TprDesignerForm::ShowStatusRect(const plat::TRect& r)
{
    const int ppiX = designerPanel_->logicalDpiX(), ppiY = designerPanel_->logicalDpiY();
    (void)ppiX, (void)ppiY;
    auto text = [](int x, int y) {
        return QString::fromStdString(plat::Format("%d,%d (%s,%smm)",
                                                   {x, y, prPixelsToPosSizeUnitsText(x, prpsuMM, true),
                                                    prPixelsToPosSizeUnitsText(y, prpsuMM, false)}));
    };
    statusPanels_[1]->setText(text(r.Left, r.Top));
    statusPanels_[2]->setText(text(r.Right - r.Left, r.Bottom - r.Top));
}

void TprDesignerForm::UpdateStatusBar()
{
    if (designerPanel_->GetSelectedCount() == 0) {
        statusPanels_[1]->clear();
        statusPanels_[2]->clear();
        return;
    }
    ShowStatusRect(designerPanel_->SelRect());
}

void prInitDesigner()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    prInitPreview();
    prRegisterDesignerEditingWindows();
    prRegisterViewerForm<TprDesignerForm>("TprDesignerForm");
}

} // namespace auxreport
