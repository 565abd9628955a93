#pragma once
// The program's session in one object: who is logged in, the current database and unit, this
// program's module number, the summaries mode and templates folder, the data module with the
// connection, the main window with its status line, and the open child windows.
//
// The program makes one session at start-up and hands it to the main window, the login window,
// the search window and, through the one place that registers them, to every task window; the
// report forms get it from the summaries window. Nothing reaches the session any other way.
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/form.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;

namespace plat {
class TADOConnection;
} // namespace plat

namespace app {

class TBazaDanych;
class TfGlowny;

class TSession {
public:
    // The start values: no login, no database, no unit; the templates folder beside the program;
    // the module number from the environment. Makes the data module (not connected).
    TSession();
    ~TSession();
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

    std::string Login;           // the login as typed (upper case)
    std::string Database;        // the current database; empty while none is valid
    int Unit = -1;               // number (JK) of the chosen organisational unit; -1 = none
    int SummaryMode = 0;         // mode (1..13) in which the summaries window opens
    std::string TemplatesFolder; // folder of the report templates, with a trailing "/"
    // This program's number among the modules that share the rights and stored-menu tables: an
    // installation setting, taken from the environment variable VUSKAN_MODULE_ID; 1 (the number
    // the register's rights are written for) when it is not set.
    int ModuleId = 1;

    // The data module and its connection (the login window opens it).
    TBazaDanych& Data() const { return *data_; }
    plat::TADOConnection* Connection() const;

    // The main window while it exists; it registers itself, its status panel and the area its
    // child windows live in when made, and leaves when freed.
    TfGlowny* MainWindow() const { return mainWindow_; }
    void SetMainWindow(TfGlowny* main, QLabel* statusPanel, QMdiArea* childArea);

    // The main window's status line, repainted at once (the caller may keep the user-interface
    // thread busy afterwards). Nothing happens while there is no main window.
    void SetStatusLine(const std::string& text) const;
    std::string StatusLine() const;

    // The open child windows of the main window, the one place a task window is found: a window
    // joins when its frame is added to the main window's area and leaves when the frame leaves
    // the area (when it is closed) or the window is freed.
    void AddOpenWindow(const std::string& className, plat::TForm* form, QMdiSubWindow* frame);
    // The open window of a class, or nullptr.
    plat::TForm* OpenWindow(const std::string& className) const;
    template <class W>
    W* OpenWindow(const std::string& className) const
    {
        return qobject_cast<W*>(OpenWindow(className));
    }
    // Every open window, in the order they were opened.
    std::vector<plat::TForm*> OpenWindows() const;

private:
    struct TOpenWindow {
        std::string className;
        QPointer<plat::TForm> form;
        QPointer<QMdiSubWindow> frame;
    };
    bool IsOpen(const TOpenWindow& window) const;

    std::unique_ptr<TBazaDanych> data_;
    TfGlowny* mainWindow_ = nullptr;
    QPointer<QLabel> statusPanel_;
    QPointer<QMdiArea> childArea_;
    std::vector<TOpenWindow> openWindows_;
};

} // namespace app
