#pragma once
// Changing the login's own password: the old password as typed and the new one (trimmed; empty
// is refused by the server). A refusal of the server is reported and the window stays open.
#include "app/windows/main/task_window.h"

class QLineEdit;
class QPushButton;

namespace plat { class TADOQuery; }

namespace app {

class TF_ChangePswrd : public TTaskWindow {
    Q_OBJECT
public:
    explicit TF_ChangePswrd(TSession& session);

    QLineEdit* edOldPswrd = nullptr;
    QLineEdit* edNewPswrd = nullptr;
    QPushButton* btn_SAVE = nullptr;
    QPushButton* btn_CFG_CANCEL = nullptr;
    plat::TADOQuery* ADOQ = nullptr;

    void btn_SAVEClick();
    void btn_CFG_CANCELClick();

    // The text shown under "Błąd" for a refusal: "(<code in upper-case hex>) <message>".
    static std::string RefusalText(int errorCode, const std::string& message);
};

} // namespace app
