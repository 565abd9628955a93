#pragma once
// The login window: server, login and password, then the connection.
#include "platform/gui/form.h"

namespace app {

class TfServerLogin : public plat::TForm {
    Q_OBJECT
public:
    explicit TfServerLogin(QWidget* parent = nullptr);
};

} // namespace app
