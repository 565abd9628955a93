#include "app/windows/main/f_menupr.h"
#include "app/core/session.h"

#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/windows/main/child_windows.h"
#include "app/widgets/dict_tools.h"
#include "app/windows/main/f_glowny.h"
#include "app/core/global_settings.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/field.h"
#include "platform/rtl/strings.h"

namespace app {

namespace {

std::string WithoutAmpersands(const std::string& caption)
{
    std::string out;
    for (char c : caption)
        if (c != '&')
            out += c;
    return out;
}

QToolButton* FlatButton(QWidget* panel, const char* name, const char* hint)
{
    auto* button = new QToolButton(panel);
    button->setObjectName(name);
    button->setToolTip(QString::fromUtf8(hint));
    button->setText(QString::fromUtf8(hint));
    button->setAutoRaise(true);
    return button;
}

} // namespace

TF_MenuPr::TF_MenuPr(TSession& session) : TTaskWindow(session, "TF_MenuPr")
{
    SetName("F_MenuPr");
    SetCaption("Menu programu zapisane w bazie");
    SetBorderIcons(0);
    resize(360, 420);
    SetWindowState(plat::wsMinimized);
    ModuleIdText = session_.ModuleId > 0 ? std::to_string(session_.ModuleId) : std::string();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    auto* tools = new QHBoxLayout(Panel1);
    tools->setContentsMargins(2, 2, 2, 2);
    btnReload = FlatButton(Panel1, "btnReload", "Zaktualizuj");
    btnClose = FlatButton(Panel1, "btnClose", "Zamknij");
    tools->addWidget(btnReload);
    tools->addWidget(btnClose);
    tools->addStretch(1);
    layout->addWidget(Panel1);

    DMenu = new QTreeWidget(this);
    DMenu->setObjectName("DMenu");
    DMenu->setHeaderHidden(true);
    layout->addWidget(DMenu, 1);

    StatusBar1 = new QLabel("OK", this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setFrameShape(QFrame::Panel);
    StatusBar1->setFrameShadow(QFrame::Sunken);
    layout->addWidget(StatusBar1);

    Q_SysMenu = MakeServerDataSet(Component(), session_.Connection(), "Q_SysMenu", "");
    T_SysMenu = MakeServerDataSet(Component(), session_.Connection(), "T_SysMenu", "SELECT * FROM toolSysMenu WHERE IDMod=:wIDMod", 300);
    T_SysMenu->Parameters().ParamByName("wIDMod").SetDataType(plat::TFieldType::ftInteger);
    SP_MinusMenu = new plat::TADOStoredProc(&Component());
    SP_MinusMenu->SetName("SP_MinusMenu");
    SP_MinusMenu->SetConnection(session_.Connection());
    SP_MinusMenu->SetProcedureName("sp_MinusMenu;1");
    SP_MinusMenu->Parameters().CreateParameter("@IDMod", plat::TFieldType::ftInteger,
                                               plat::TParameterDirection::pdInput, 0, plat::Variant());

    connect(btnReload, &QToolButton::clicked, this, [this] { RunGuarded(this, [this] { btnReloadClick(); }); });
    connect(btnClose, &QToolButton::clicked, this, [this] { RunGuarded(this, [this] { btnCloseClick(); }); });
    OnShow = [this](plat::TForm*) { RunGuarded(this, [this] { LoadMenuTree(); }); };
}

void TF_MenuPr::SetStatus(const std::string& text)
{
    StatusBar1->setText(QString::fromStdString(text));
    StatusBar1->repaint();
}

void TF_MenuPr::LoadMenuTree()
{
    if (ModuleIdText.empty())
        return;
    Q_SysMenu->Close();
    Q_SysMenu->SetCommandText("SELECT * FROM toolSysMenu WHERE IDMod = " + ModuleIdText + " ORDER BY Lp");
    Q_SysMenu->Open();
    DMenu->clear();
    // The node most recently made at each depth.
    std::vector<QTreeWidgetItem*> latest;
    for (Q_SysMenu->First(); !Q_SysMenu->Eof(); Q_SysMenu->Next()) {
        const int depth = Q_SysMenu->FieldByName("Poziom")->AsInteger();
        const QString text = QString::fromStdString(Q_SysMenu->FieldByName("Nazwa")->AsString());
        // A row deeper than any row before it has no parent: it is shown at the top level.
        QTreeWidgetItem* parent = depth > 0 && depth <= static_cast<int>(latest.size()) ? latest[depth - 1] : nullptr;
        auto* node = parent ? new QTreeWidgetItem(parent, QStringList{text}) : new QTreeWidgetItem(DMenu, QStringList{text});
        const size_t at = static_cast<size_t>(std::max(depth, 0));
        latest.resize(at + 1);
        latest[at] = node;
    }
    DMenu->expandAll();
    if (DMenu->topLevelItemCount() > 0) {
        DMenu->scrollToItem(DMenu->topLevelItem(0));
        DMenu->setCurrentItem(DMenu->topLevelItem(0));
        DMenu->setFocus();
    }
    Q_SysMenu->Close();
}

void TF_MenuPr::WriteRow(const TMenuItem& item, int depth, int lp)
{
    if (T_SysMenu->Locate("Name", plat::Variant(item.Name), plat::loCaseInsensitive)) {
        T_SysMenu->Edit();
    } else {
        T_SysMenu->Append();
        T_SysMenu->FieldByName("Name")->SetAsString(item.Name);
    }
    T_SysMenu->FieldByName("Nazwa")->SetAsString(WithoutAmpersands(item.Caption));
    T_SysMenu->FieldByName("Poziom")->SetAsInteger(depth);
    T_SysMenu->FieldByName("Lp")->SetAsInteger(lp);
    T_SysMenu->FieldByName("wsk")->SetAsInteger(1);
    T_SysMenu->FieldByName("IDMod")->SetAsString(ModuleIdText);
    T_SysMenu->Post();
}

int TF_MenuPr::WriteSubItems(const TMenuItem& item, int counter, int depth)
{
    for (const TMenuItem& sub : item.Items) {
        WriteRow(sub, depth, counter + 1);
        counter = WriteSubItems(sub, counter + 1, depth + 1);
    }
    return counter;
}

void TF_MenuPr::WriteMenu(const std::vector<TMenuItem>& menu)
{
    if (ModuleIdText.empty())
        return;
    SetStatus("Aktualizacja informacji o menu...");
    session_.Connection()->Execute("UPDATE toolSysMenu SET wsk = 0 WHERE  IDMod = " + ModuleIdText);
    int counter = 0;
    T_SysMenu->Close();
    T_SysMenu->Parameters().ParamByName("wIDMod").SetValue(plat::StrToInt(ModuleIdText));
    T_SysMenu->Open();
    for (const TMenuItem& top : menu) {
        if (plat::AnsiUpperCase(top.Name) == "MENUOKNA")
            continue;
        ++counter;
        WriteRow(top, 0, counter);
        counter = WriteSubItems(top, counter, 1);
    }
    T_SysMenu->Close();
    SP_MinusMenu->Parameters().ParamByName("@IDMod").SetValue(plat::StrToInt(ModuleIdText));
    SP_MinusMenu->ExecProc();
    LoadMenuTree();
    SetStatus("OK");
}

void TF_MenuPr::btnReloadClick()
{
    if (TfGlowny* main = session_.MainWindow())
        WriteMenu(main->MenuItems());
}

void TF_MenuPr::btnCloseClick()
{
    CloseMDIChild(session_, this);
}

} // namespace app
