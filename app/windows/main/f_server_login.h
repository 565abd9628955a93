#pragma once
// The login window: server, login and password, then the connection of the session's data module,
// opened on a worker thread while the window keeps painting and the progress fill moves.
// Up to 32 servers that accepted a login are remembered in the settings.
#include <atomic>
#include <memory>
#include <string>

#include "platform/gui/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kvc { class TKvcProgressFill; }

namespace app {

class TAnimThread;
class TSession;

class TfServerLogin : public plat::TForm {
    Q_OBJECT
public:
    explicit TfServerLogin(TSession& session, QWidget* parent = nullptr);
    ~TfServerLogin() override;

    QComboBox* edServer = nullptr;
    QLineEdit* edUSER = nullptr;
    QLineEdit* edPWD = nullptr;
    QPushButton* btnCONNECT = nullptr;
    QPushButton* btnCLOSE = nullptr;
    QLabel* Info = nullptr;
    kvc::TKvcProgressFill* CnnWait = nullptr;   // the connection animation; "Tag" 1 = down, 2 = up

    void SetInfo(const std::string& text);
    std::string InfoText() const;
    void LockControls(bool lock);
    // Opens the connection; false (with the reason in the status line) when it fails.
    bool Connect(const std::string& server, const std::string& user, const std::string& password);
    void Animate(bool start);
    bool AnimationRunning() const { return running_; }
    void RememberServer();
    void LoadServerList();
    void CloseProgram();

    void FormShow();
    void btnCONNECTClick();

    // Shown, the window is a dialog of the main window, which waits disabled behind it: the
    // window manager keeps it above the main window and never leaves the main window alone on
    // the screen.
    void setVisible(bool visible) override;

    // The connection string for a server, login and password; every value is quoted, so an
    // apostrophe, a quote or ";" in it is data.
    static std::string BuildConnectionString(const std::string& server, const std::string& user,
                                             const std::string& password, const std::string& database);

private:
    void ForceUpperCase(const QString& text);

    TSession& session_;
    std::unique_ptr<TAnimThread> thread_;
    std::atomic<bool> running_{false};
};

} // namespace app
