#pragma once
// A private X server for tests that need what the offscreen platform does not have: window
// stacking, a window manager's placement and frames, real window handles and their hints.
// Xvfb takes a free display itself; openbox (when installed) manages its windows, as a clerk's
// desktop does, and the keyboard can be given a layout (setxkbmap). What openbox writes (its log,
// its sessions) goes to a folder of the display's own, removed with it. Both servers end with the
// object, or once the test process has ended should it never go (support/after_exit.h).
#include <QProcess>
#include <QSize>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "support/after_exit.h"

namespace testsupport {

struct XDisplayOptions {
    QSize screen{1280, 1024};
    bool windowManager = true;     // start openbox and wait until it manages the screen
    std::string keyboardLayout;    // e.g. "pl"; empty keeps the server's default (us)
};

class XDisplay {
public:
    explicit XDisplay(const XDisplayOptions& options = {});
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool started() const { return display_ >= 0; }
    // Why the server (or its window manager) did not start; empty when all asked for runs.
    const std::string& why() const { return why_; }
    // The program of those asked for that is not installed, if one is not.
    const std::string& missingTool() const { return missingTool_; }
    // ":N", for DISPLAY.
    QString name() const { return QString(":%1").arg(display_); }
    // The window manager's name ("openbox") once it manages the screen, else empty.
    const std::string& windowManager() const { return windowManager_; }

    // The programs a display with these options needs.
    static std::vector<const char*> Tools(const XDisplayOptions& options);

private:
    void StartServer(const XDisplayOptions& options);
    void TryServer(const QString& xvfb, const XDisplayOptions& options, int attempt);
    void StartWindowManager();
    void SetKeyboardLayout(const std::string& layout);

    void Missing(const char* tool);

    int display_ = -1;
    std::string why_;
    std::string missingTool_;
    std::string windowManager_;
    std::unique_ptr<QTemporaryDir> home_; // what the servers said
    std::unique_ptr<QProcess> server_;
    std::unique_ptr<AfterExit> serverAfterExit_;
    std::unique_ptr<QTemporaryDir> managerHome_;
    std::unique_ptr<QProcess> manager_;
    std::unique_ptr<AfterExit> managerAfterExit_;
};

} // namespace testsupport
