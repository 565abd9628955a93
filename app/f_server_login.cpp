#include "app/f_server_login.h"

namespace app {

TfServerLogin::TfServerLogin(QWidget* parent) : plat::TForm(parent)
{
    SetName("fServerLogin");
    SetCaption("LOGOWANIE");
    SetBorderStyle(plat::bsSingle);
    SetBorderIcons(0);
    SetFormStyle(plat::fsStayOnTop);
    SetPosition(plat::poScreenCenter);
    SetClientWidth(320);
    SetClientHeight(160);
}

} // namespace app
