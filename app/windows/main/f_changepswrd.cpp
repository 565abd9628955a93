#include "app/windows/main/f_changepswrd.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

#include "app/core/session.h"
#include "app/windows/main/child_windows.h"
#include "app/widgets/dict_tools.h"
#include "app/windows/main/f_dialog.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/connection.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace app {

TF_ChangePswrd::TF_ChangePswrd(TSession& session) : TTaskWindow(session, "TF_ChangePswrd")
{
    SetName("F_ChangePswrd");
    SetCaption("Zmień swoje hasło");
    SetBorderStyle(plat::bsSingle);
    SetBorderIcons(0);
    SetClientWidth(300);
    SetClientHeight(106);

    ADOQ = new plat::TADOQuery(&Component());
    ADOQ->SetName("ADOQ");
    ADOQ->SetConnection(session_.Connection());
    ADOQ->SetSQLText("SELECT sp_password(:Stare, :Nowe, NULL)");

    auto* grid = new QGridLayout(this);
    auto password = [this, grid](const char* name, const char* caption, int row) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setEchoMode(QLineEdit::Password);
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1, 1, 2);
        return edit;
    };
    edOldPswrd = password("edOldPswrd", "Stare hasło:", 0);
    edNewPswrd = password("edNewPswrd", "Nowe hasło:", 1);
    btn_SAVE = MakeButton(this, "btn_SAVE", "Zmień");
    btn_CFG_CANCEL = MakeButton(this, "btn_CFG_CANCEL", "Porzuć");
    grid->addWidget(btn_SAVE, 2, 1);
    grid->addWidget(btn_CFG_CANCEL, 2, 2);
    connect(btn_SAVE, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { btn_SAVEClick(); }); });
    connect(btn_CFG_CANCEL, &QPushButton::clicked, this, [this] { btn_CFG_CANCELClick(); });

    OnShow = [this](plat::TForm*) { edOldPswrd->setFocus(); };
    // Cancelling stores no bounds: they are stored only after a successful change.
    OnClose = [this](plat::TForm*, plat::TCloseAction& action) {
        EnableSessionChoice(session_);
        action = plat::caFree;
    };
}

std::string TF_ChangePswrd::RefusalText(int errorCode, const std::string& message)
{
    char code[16];
    std::snprintf(code, sizeof code, "%X", static_cast<unsigned>(errorCode));
    return "(" + std::string(code) + ") " + message;
}

void TF_ChangePswrd::btn_SAVEClick()
{
    const std::string newPassword = plat::Trim(edNewPswrd->text().toStdString());
    // Values go to the server as parameters; an empty new password is sent as NULL.
    ADOQ->Parameters().ParamByName("Stare").SetValue(plat::Variant(edOldPswrd->text().toStdString()));
    ADOQ->Parameters().ParamByName("Nowe").SetValue(newPassword.empty() ? plat::Null() : plat::Variant(newPassword));
    try {
        ADOQ->ExecSQL();
    } catch (const plat::EOleException& e) {
        // Every refusal of the server is reported; the window stays open for another try.
        session_.Connection()->Errors().Clear();
        ShowMessageWindow("Błąd", RefusalText(e.ErrorCode(), e.what()), mbZamknij, true);
        return;
    }
    // Later reconnects of this session (a change of database) log in with the new password.
    session_.Connection()->SetPassword(newPassword);
    CloseMDIChild(session_, this);
}

void TF_ChangePswrd::btn_CFG_CANCELClick()
{
    Close();
}

} // namespace app
