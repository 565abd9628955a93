#include "auxreport/designer/designer_window_base.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/generation/custom_report.h"
#include "auxreport/core/model/registries.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "auxreport/preview/control_bar.h"
#include "auxreport/preview/custom_preview.h"
#include "auxreport/preview/designer_functions.h"
#include "auxreport/preview/preview_icons.h"
#include "platform/component/classes.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

QString DesignerText(int id)
{
    return QString::fromStdString(prLoadStr(id));
}

struct TNamedText {
    const char* Name;
    int TextId;
};
// The alignment and size-matching commands of both designers.
const TNamedText kCommonAlignActions[] = {
    {"aHToLeft", 82},       {"aHCenterInWindow", 83}, {"aHCenters", 84},  {"aHSpaceEqually", 85}, {"aHToRight", 86},
    {"aVToTop", 87},        {"aVCenterInWindow", 88}, {"aVCenters", 89},  {"aVSpaceEqually", 90}, {"aVToBottom", 91},
    {"aWToSmall", 100},     {"aWToLarge", 101},       {"aHToSmall", 102}, {"aHToLarge", 103}};

// Commands of the designer that show the picture of a preview command.
const std::pair<const char*, const char*> kPictureAliases[] = {
    {"aNew", "aNewPage"},       {"aSaveAs", "aSave"},  {"aPreview", "aWholePage"}, {"aFunc", "aAggregateValues"},
    {"aNextPage", "aPreviewNextPage"}, {"aPriorPage", "aPreviewPriorPage"}, {"aPosSize", "aSRight"},
};

// The pictures drawn here: links (two boxes joined), in-place editing (a caret in a box) and
// the status pictures (a corner mark, a size arrow, a mouse).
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
    } else if (name == "MOUSE") {
        painter.drawRoundedRect(4, 1, 8, 13, 3, 3);
        painter.drawLine(4, 6, 11, 6);
        painter.drawLine(8, 1, 8, 6);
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

void AddNamedItems(QWidget* target, TprCustomDesignerForm* form, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (std::string(name) == "-") {
            if (auto* menu = qobject_cast<QMenu*>(target))
                menu->addSeparator();
            else
                static_cast<QToolBar*>(target)->addSeparator();
        } else {
            target->addAction(form->Action(name));
        }
    }
}

} // namespace

TprCustomDesignerForm::TprCustomDesignerForm(QWidget* parent) : TprDesigner(parent) {}

TprCustomDesignerForm::~TprCustomDesignerForm() = default;

QAction* TprCustomDesignerForm::Action(const std::string& name) const
{
    auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second.data();
}

QAction* TprCustomDesignerForm::AddNamedAction(QAction* action)
{
    actions_[action->objectName().toStdString()] = action;
    return action;
}

std::string TprCustomDesignerForm::GetFileName() const
{
    return GetDesignerPanel()->FileName();
}

void TprCustomDesignerForm::SetFileName(const std::string& value)
{
    GetDesignerPanel()->SetFileName(value);
}

std::string TprCustomDesignerForm::GetSelectionInfo() const
{
    const TprCustomDesignerPanel* panel = GetDesignerPanel();
    const int count = panel->GetSelectedCount();
    if (count == 0)
        return prLoadStr(-401);
    if (count == 1) {
        const TprDesignComponent* c = panel->GetSelectedObject(0);
        return plat::Format("%s : %s", {c->Name(), plat::RegisteredClassName(c)});
    }
    return prLoadStrFmt(-402, {count});
}

// ---- Commands ----

void TprCustomDesignerForm::NewTemplate()
{
    GetDesignerPanel()->NewTemplate();
}

bool TprCustomDesignerForm::OpenTemplate()
{
    return GetDesignerPanel()->OpenTemplate();
}

bool TprCustomDesignerForm::SaveTemplate()
{
    return GetDesignerPanel()->SaveTemplate();
}

bool TprCustomDesignerForm::SaveTemplateAs()
{
    return GetDesignerPanel()->SaveTemplateAs();
}

void TprCustomDesignerForm::PrintReport()
{
    GetDesignerPanel()->PrintReport();
}

void TprCustomDesignerForm::PreviewReport()
{
    GetDesignerPanel()->PreviewReport();
}

void TprCustomDesignerForm::EditGroups()
{
    GetDesignerPanel()->EditGroups();
}

void TprCustomDesignerForm::EditValues()
{
    GetDesignerPanel()->EditValues();
}

void TprCustomDesignerForm::EditVariables()
{
    GetDesignerPanel()->EditVariables();
}

void TprCustomDesignerForm::InsertBandMenuItemClick(QAction* item)
{
    GetDesignerPanel()->InsertBand(static_cast<TprBandType>(item->data().toInt()));
}

void TprCustomDesignerForm::InsertObjectButtonClick(QAction* button)
{
    button->setChecked(true);
    const int index = button->data().toInt();
    GetDesignerPanel()->InsertingObjClass =
        index < 0 ? std::string() : prObjRegInfos().at(static_cast<size_t>(index)).ClassName;
}

// ---- Panel events ----

void TprCustomDesignerForm::ConnectDesignerPanel()
{
    TprCustomDesignerPanel* p = GetDesignerPanel();
    p->OnInplaceEditObject = [this](TprCustomDesignerPanel*, TprObj*) { DoInplaceEditObject(); };
    p->OnSaveInplaceEditObject = [this](TprCustomDesignerPanel*) { DoSaveInplaceEditObject(); };
    p->OnEndInplaceEditObject = [this](TprCustomDesignerPanel*) { DoEndInplaceEditObject(); };
    p->OnObjectResized = [this](TprCustomDesignerPanel*, TprDesignComponent*) { DoObjectResized(); };
    p->OnObjectDrag = [this](TprCustomDesignerPanel*, TprDesignComponent*) { DoObjectDrag(); };
    p->OnSelectionChanged = [this](TprCustomDesignerPanel*, int) { SelectionChanged(); };
    p->OnFileNameChanged = [this](TprCustomDesignerPanel*) { FileNameChanged(); };
    // The report's template events, when it has them, stand in for the dialogs and the file.
    p->OnSaveTemplate = [this](TprCustomDesignerPanel* panel, std::unique_ptr<plat::TStream>& stream, bool& cancel,
                               bool& binary, bool saveAs) {
        TprCustomReport* report = Report();
        if (!report || !report->OnDesignerSaveTemplate)
            return;
        std::string fileName = panel->FileName();
        report->OnDesignerSaveTemplate(report, fileName, stream, cancel, binary, saveAs);
        panel->SetFileName(fileName);
    };
    p->OnOpenTemplate = [this](TprCustomDesignerPanel* panel, std::unique_ptr<plat::TStream>& stream, bool& cancel,
                               bool& binary) {
        TprCustomReport* report = Report();
        if (!report || !report->OnDesignerOpenTemplate)
            return;
        std::string fileName = panel->FileName();
        report->OnDesignerOpenTemplate(report, fileName, stream, cancel, binary);
        panel->SetFileName(fileName);
    };
}

void TprCustomDesignerForm::DoInplaceEditObject()
{
    ClearShortCuts();
    UpdateToolbars();
}

void TprCustomDesignerForm::DoEndInplaceEditObject()
{
    RestoreShortCuts();
    UpdateToolbars();
}

void TprCustomDesignerForm::DoSaveInplaceEditObject()
{
    RestoreShortCuts();
    UpdateToolbars();
}

// A moved or resized object changes the template: Save becomes available.
void TprCustomDesignerForm::DoObjectResized()
{
    UpdateStatusBar();
    UpdateActions();
}

void TprCustomDesignerForm::DoObjectDrag()
{
    UpdateStatusBar();
    UpdateActions();
}

void TprCustomDesignerForm::SelectionChanged()
{
    UpdateToolbars();
    UpdateStatusBar();
}

void TprCustomDesignerForm::FileNameChanged()
{
    SetCaption(prLoadStrFmt(-171, {GetDesignerPanel()->FileName()}));
}

void TprCustomDesignerForm::UpdateDesignerView()
{
    GetDesignerPanel()->UpdateDesigner();
    UpdateToolbars();
}

void TprCustomDesignerForm::DoAfterCreate()
{
    FileNameChanged();
    ConnectDesignerPanel();
    TprCustomDesignerPanel* panel = GetDesignerPanel();
    if (TprCustomReport* report = panel->GetReport(); report && report->GetPagesCount() == 0)
        panel->InsertPage(-1);
    TprDesigner::DoAfterCreate();
}

// ---- Settings ----

void TprCustomDesignerForm::LoadFromIni(plat::TCustomIniFile& ini, const std::string& section)
{
    GetDesignerPanel()->LoadFromIni(ini, section);
    TprDesigner::LoadFromIni(ini, section);
    iniFileName_ = ini.FileName();
    iniSection_ = section;
}

void TprCustomDesignerForm::SaveToIni(plat::TCustomIniFile& ini, const std::string& section)
{
    GetDesignerPanel()->SaveToIni(ini, section);
    TprDesigner::SaveToIni(ini, section);
    manager_->SaveToIniFile(ini.FileName(), section + "_TB");
}

void TprCustomDesignerForm::showEvent(QShowEvent* event)
{
    TprDesigner::showEvent(event);
    if (!toolbarsRestored_) {
        toolbarsRestored_ = true;
        if (!iniFileName_.empty())
            manager_->LoadFromIniFile(iniFileName_, iniSection_ + "_TB");
    }
}

void TprCustomDesignerForm::setVisible(bool visible)
{
    TprCustomReport* report = Report();
    if (visible && report && report->DesignerFormMode == TprCustomReport::fmMDIChild &&
        !report->HasState(plat::csDesigning) && FormStyle() != plat::fsMDIChild)
        SetFormStyle(plat::fsMDIChild);
    TprDesigner::setVisible(visible);
}

bool TprCustomDesignerForm::CloseQuery()
{
    // "Yes" closes only once the template is saved.
    return GetDesignerPanel()->CheckSaveChanges();
}

// ---- Frame ----

QToolBar* TprCustomDesignerForm::ToolBarByName(const std::string& name) const
{
    auto it = toolBars_.find(name);
    return it == toolBars_.end() ? nullptr : it->second;
}

QToolButton* TprCustomDesignerForm::Button(const std::string& name) const
{
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}

QString TprCustomDesignerForm::StatusText(int panel) const
{
    return panel >= 0 && panel < static_cast<int>(statusPanels_.size()) ? statusPanels_[static_cast<size_t>(panel)]->text() : QString();
}

void TprCustomDesignerForm::SetStatusText(int panel, const QString& text)
{
    statusPanels_.at(static_cast<size_t>(panel))->setText(text);
}

void TprCustomDesignerForm::BuildFrame(std::initializer_list<TStatusPanel> statusPanels)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mainMenu_ = new QMenuBar(this);
    mainMenu_->setObjectName("MainMenu");
    layout->setMenuBar(mainMenu_);
    topBar_ = new TvgrControlBar(TvgrControlBar::sideTop, this);
    topBar_->setObjectName("TopCB");
    leftBar_ = new TvgrControlBar(TvgrControlBar::sideLeft, this);
    leftBar_->setObjectName("LeftCB");
    rightBar_ = new TvgrControlBar(TvgrControlBar::sideRight, this);
    rightBar_->setObjectName("RightCB");
    manager_ = new TvgrControlBarManager(this);
    manager_->setObjectName("ControlBarManager");
    manager_->TopCB = topBar_;
    manager_->LeftCB = leftBar_;
    manager_->RightCB = rightBar_;
    layout->addWidget(topBar_);
    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    middle->addWidget(leftBar_);
    middle->addWidget(GetDesignerPanel(), 1);
    middle->addWidget(rightBar_);
    layout->addLayout(middle, 1);

    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName("SB");
    statusBar_->setSizeGripEnabled(false);
    const int last = static_cast<int>(statusPanels.size()) - 1;
    for (const TStatusPanel& panel : statusPanels) {
        const int i = static_cast<int>(statusPanels_.size());
        auto* label = new QLabel(statusBar_);
        label->setObjectName(QString("SBPanel%1").arg(i));
        label->setMinimumWidth(panel.Width);
        statusPanels_.push_back(label);
        if (!panel.Picture) {
            statusBar_->addWidget(label, i == last ? 1 : 0);
            continue;
        }
        // The panel's picture before its text.
        auto* cell = new QWidget(statusBar_);
        auto* row = new QHBoxLayout(cell);
        row->setContentsMargins(1, 1, 0, 0);
        row->setSpacing(2);
        auto* picture = new QLabel(cell);
        picture->setObjectName(QString("SBPicture%1").arg(i));
        picture->setPixmap(DrawnDesignerPicture(panel.Picture));
        row->addWidget(picture);
        label->setParent(cell);
        row->addWidget(label, 1);
        statusBar_->addWidget(cell, i == last ? 1 : 0);
    }
    layout->addWidget(statusBar_);
}

QAction* TprCustomDesignerForm::AddAction(const std::string& name, int textId, const QString& shortcut,
                                          std::function<void()> run)
{
    auto* action = new QAction(DesignerText(textId), this);
    action->setObjectName(QString::fromStdString(name));
    if (!shortcut.isEmpty()) {
        action->setShortcut(QKeySequence(shortcut));
        action->setShortcutContext(Qt::WindowShortcut);
    }
    addAction(action);
    connect(action, &QAction::triggered, this, [this, run = std::move(run)] {
        prRunCommand(run);
        UpdateActions();
    });
    return AddNamedAction(action);
}

void TprCustomDesignerForm::CreateCommonActions()
{
    TprCustomDesignerPanel* p = GetDesignerPanel();
    AddAction("aNew", 48, "Ctrl+N", [this] { NewTemplate(); })->setToolTip(DesignerText(49));
    AddAction("aOpen", 50, "Ctrl+O", [this] { OpenTemplate(); })->setToolTip(DesignerText(51));
    AddAction("aSave", 52, "Ctrl+S", [this] { SaveTemplate(); })->setToolTip(DesignerText(53));
    AddAction("aSaveAs", 54, "", [this] { SaveTemplateAs(); })->setToolTip(DesignerText(55));
    AddAction("aGroups", 57, "", [this] { EditGroups(); });
    AddAction("aFunc", 59, "", [this] { EditValues(); });
    AddAction("aVariables", 470, "", [this] { EditVariables(); });
    AddAction("aDelete", 16, "", [p] { p->DeleteSelectedObjects(); })->setToolTip(DesignerText(61));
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
    AddAction("aNewPage", 71, "", [p] { p->InsertPage(p->GetReport() ? p->GetReport()->GetPagesCount() - 1 : -1); });
    AddAction("aDelPage", 72, "", [p] { p->DeletePage(p->ActivePageIndex()); });
    AddAction("aNextPage", 73, "Ctrl+PgDown", [p] { p->NextPage(); });
    AddAction("aPriorPage", 74, "Ctrl+PgUp", [p] { p->PriorPage(); });
    AddAction("aObjLinks", 76, "", [p] { p->SetObjLinksFormVisible(!p->ObjLinksFormVisible()); })->setCheckable(true);
    QAction* posSize = AddAction("aPosSize", 278, "", [p] { p->SetPosSizeFormVisible(!p->PosSizeFormVisible()); });
    posSize->setCheckable(true);
    posSize->setToolTip(DesignerText(279));
    AddAction("aFind", -442, "Ctrl+F", [p] { p->SetFindFormVisible(!p->FindFormVisible()); })->setCheckable(true);
    AddAction("aProperties", 80, "Alt+Return", [p] { p->SetPropsFormVisible(true); })->setCheckable(true);
    AddAction("aInplaceEdit", 81, "Ctrl+Return", [p] {
        if (p->GetSelectedCount() > 0)
            if (auto* object = qobject_cast<TprObj*>(p->GetSelectedObject(0)))
                p->InplaceEditObject(object);
    });
    AddAction("aSendToBack", 78, "", [p] { p->SendSelectedToBack(); });
    AddAction("aBringToFront", 79, "", [p] { p->BringSelectedToFront(); });
    for (const TNamedText& a : kCommonAlignActions) {
        const auto code = static_cast<TprAlignActionCode>(prAlignActionCodeByName(a.Name));
        AddAction(a.Name, a.TextId, "", [p, code] { p->AlignSelectedObjects(code); });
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
        AddAction(m.name, m.id, "", [this, p, dx, dy, size] {
            const int step = NudgeStep();
            if (size)
                p->ResizeSelectedObjects(dx * step, dy * step);
            else
                p->MoveSelectedObjects(dx * step, dy * step);
        });
    }
}

QToolBar* TprCustomDesignerForm::NewToolBar(const std::string& name, int captionId, int row)
{
    auto* bar = new QToolBar(DesignerText(captionId), this);
    bar->setObjectName(QString::fromStdString(name));
    bar->setIconSize(QSize(16, 16));
    bar->setMovable(true);
    toolBars_[name] = bar;
    topBar_->Dock(bar, row);
    return bar;
}

QToolButton* TprCustomDesignerForm::ToolButton(QToolBar* bar, const std::string& name, int hintId, bool checkable)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromStdString(name));
    button->setToolTip(DesignerText(hintId));
    button->setText(DesignerText(hintId));
    button->setCheckable(checkable);
    bar->addWidget(button);
    buttons_[name] = button;
    return button;
}

void TprCustomDesignerForm::CreateToolBars()
{
    QToolBar* objects = NewToolBar("tbObjects", 20, 0);
    QToolButton* insertBand = ToolButton(objects, "bInsertBand", 21, false);
    insertBand->setPopupMode(QToolButton::InstantPopup);
    auto* bandMenu = new QMenu(insertBand);
    bandMenu->setObjectName("InsertBandPopup");
    insertBand->setMenu(bandMenu);
    objects->addSeparator();
    QAction* arrow = objects->addAction(DesignerText(-437));
    arrow->setObjectName("bObjArrow");
    arrow->setCheckable(true);
    arrow->setChecked(true);
    arrow->setData(-1);
    connect(arrow, &QAction::triggered, this, [this, objects, arrow] {
        for (QAction* a : objects->actions())
            a->setChecked(a == arrow);
        InsertObjectButtonClick(arrow);
    });
    AddNamedItems(NewToolBar("tbFile", 36, 0), this, {"aNew", "aOpen", "aSave", "-", "aPreview", "aPrint"});
    AddNamedItems(NewToolBar("tbObject", 37, 0), this,
                  {"aCut", "aCopy", "aPaste", "-", "aObjLinks", "aPosSize", "aProperties", "aInplaceEdit"});
    CreateTextToolBars();
    AddNamedItems(NewToolBar("tbAlign", 45, 2), this,
                  {"aHToLeft", "aHCenterInWindow", "aHCenters", "aHSpaceEqually", "aHToRight", "-", "aVToTop",
                   "aVCenterInWindow", "aVCenters", "aVSpaceEqually", "aVToBottom"});
    AddNamedItems(NewToolBar("tbSize", 46, 2), this,
                  {"aSLeft", "aSRight", "aSTop", "aSBottom", "-", "aWToSmall", "aWToLarge", "aHToSmall", "aHToLarge"});
    AddNamedItems(NewToolBar("tbNudge", 47, 2), this, {"aOLeft", "aORight", "aOTop", "aOBottom"});
}

void TprCustomDesignerForm::CreateMenu(const TMenuLists& lists)
{
    auto top = [this](int id, const char* name) {
        QMenu* menu = mainMenu_->addMenu(DesignerText(id));
        menu->setObjectName(name);
        return menu;
    };
    AddNamedItems(top(248, "mFile"), this, lists.File);
    AddNamedItems(top(249, "mEdit"), this, lists.Edit);
    // The editing keys are the menu items' own, so the in-place editor can take them over.
    const std::pair<const char*, const char*> itemKeys[] = {
        {"aCut", "Ctrl+X"}, {"aCopy", "Ctrl+C"}, {"aPaste", "Ctrl+V"}, {"aDelete", "Ctrl+Del"}};
    for (const auto& [name, key] : itemKeys) {
        Action(name)->setShortcut(QKeySequence(key));
        Action(name)->setShortcutContext(Qt::WindowShortcut);
    }
    QMenu* view = top(252, "mView");
    AddNamedItems(view, this, lists.View);
    mToolbars_ = view->addMenu(DesignerText(254));
    mToolbars_->setObjectName("N56");
    for (const auto& [name, textId] : lists.Toolbars) {
        QAction* item = mToolbars_->addAction(DesignerText(textId));
        item->setObjectName(QString("m") + name);
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, barName = std::string(name)](bool checked) {
            if (QToolBar* bar = ToolBarByName(barName))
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
    AddNamedItems(top(250, "mObject"), this, {"aObjLinks", "aPosSize", "aProperties", "aInplaceEdit"});
    AddNamedItems(top(251, "mPage"), this, {"aNewPage", "aDelPage", "aPageParams", "-", "aPriorPage", "aNextPage"});
    for (QMenu* menu : mainMenu_->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateActions(); });
    prLoadFormButtonImages(this);
    SetDesignerButtonIcons(this);
}

void TprCustomDesignerForm::BindReport()
{
    if (bound_)
        return;
    bound_ = true;
    QToolBar* objects = ToolBarByName("tbObjects");
    prFillInsertObjectToolBar(Report(), objects, [this, objects](int index) {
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
    TprCustomDesignerPanel* panel = GetDesignerPanel();
    prFillInsertBandMenu(
        insertBand->menu(), [panel](TprBandType type) { return !panel->GetBandClassName(type).empty(); },
        [this, insertBand](TprBandType type) {
            for (QAction* item : insertBand->menu()->actions())
                if (item->data().toInt() == type) {
                    prRunCommand([this, item] { InsertBandMenuItemClick(item); });
                    return;
                }
        });
    ReportBound();
    SelectionChanged();
}

void TprCustomDesignerForm::UpdateActions()
{
    TprCustomDesignerPanel* p = GetDesignerPanel();
    TprCustomReport* report = p->GetReport();
    const bool free = !p->IsInplaceEditing();
    for (const char* name : {"aNew", "aOpen", "aSaveAs", "aGroups", "aFunc", "aVariables", "aOptions", "aPreview",
                             "aPrint", "aPageParams", "aReportParams", "aNewPage", "aNextPage", "aPriorPage",
                             "aObjLinks", "aPosSize", "aFind", "aProperties"})
        Action(name)->setEnabled(free);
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
    Action("aObjLinks")->setChecked(p->ObjLinksFormVisible());
    Action("aPosSize")->setChecked(p->PosSizeFormVisible());
    Action("aFind")->setChecked(p->FindFormVisible());
    Action("aProperties")->setChecked(p->PropsFormVisible());
    for (const TNamedText& a : kCommonAlignActions)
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

} // namespace auxreport
