// The main window's menu rights: the rights rows of the login set each task action's Tag to
// allowed (1) or denied (0); the actions are then enabled from their Tag and the unit choice.
#include <QAction>

#include "app/core/session.h"
#include "app/windows/main/f_glowny.h"
#include "platform/data/ado_dataset.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace app {

void TfGlowny::ApplyMenuRights(int moduleId, const std::string& login)
{
    session_.SetStatusLine("Ustawianie praw dostępu w programie...");
    SP_Menu->Close();
    SP_Menu->SetConnection(session_.Connection());
    SP_Menu->Parameters().ParamByName("@W_IDMod").SetValue(moduleId);
    SP_Menu->Parameters().ParamByName("@W_Login").SetValue(plat::Variant(login));
    SP_Menu->Open();
    for (SP_Menu->First(); !SP_Menu->Eof(); SP_Menu->Next()) {
        const bool allowed = !SP_Menu->FieldByName("Login")->IsNull() && SP_Menu->FieldByName("Typ")->AsInteger() != 0;
        SetMenuRight(SP_Menu->FieldByName("Name")->AsString(), allowed);
    }
    SP_Menu->Close();
    session_.SetStatusLine("OK");
}

void TfGlowny::SetMenuRight(const std::string& name, bool allowed)
{
    const std::string wanted = plat::AnsiUpperCase(plat::Trim(name));
    // Top-level menus themselves are never matched; every branch is walked.
    for (TMenuItem& top : menu_)
        SetMenuItemRight(top.Items, wanted, allowed);
}

bool TfGlowny::SetMenuItemRight(std::vector<TMenuItem>& items, const std::string& name, bool allowed)
{
    // A match ends the walk of its own list only.
    for (TMenuItem& item : items) {
        if (plat::AnsiUpperCase(item.Name) == name) {
            if (item.Action)
                SetActionTag(item.Action, allowed ? 1 : 0);
            return true;
        }
        SetMenuItemRight(item.Items, name, allowed);
    }
    return false;
}

void TfGlowny::ResetMenuRights()
{
    for (QAction* action : Actions())
        SetActionTag(action, 1);
}

void TfGlowny::EnableActions(bool flag)
{
    for (QAction* action : Actions()) {
        const bool allowed = ActionTag(action) == 1;
        if (session_.Unit == -1)
            action->setEnabled(flag && allowed && action->objectName() == "JednKalk");
        else
            action->setEnabled(allowed);
    }
}

} // namespace app
