#pragma once
// Shared set-up of the session tests: the settings store and the log in temporary folders,
// a session with the program's windows, a register cluster, and an answerer for the modal
// message window.
#include <QApplication>
#include <QPushButton>
#include <QTextEdit>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "app/core/baza_danych.h"
#include "app/core/session.h"
#include "app/windows/main/f_dialog.h"
#include "app/windows/main/f_glowny.h"
#include "app/windows/main/f_server_login.h"
#include "app/windows/main/task_windows.h"
#include "app/core/global_settings.h"
#include "app/core/sys_exceptions.h"
#include "app/widgets/vusk_dbgrid.h"
#include "platform/data/dataset.h"
#include "platform/data/connection.h"
#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "support/pg_cluster.h"
#include "support/temp_dir.h"

namespace sessiontest {

// One message shown in the message window.
struct Shown {
    std::string title;
    std::string text;
};

// Answers every modal message with a button of its mask ("&Zamknij", else "&Tak", else the
// window's close) and records it.
class DialogAnswerer {
public:
    explicit DialogAnswerer(int answerBit = app::mbZamknij) : answerBit_(answerBit)
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    const std::vector<Shown>& shown() const { return shown_; }
    void clear() { shown_.clear(); }

private:
    void Poll()
    {
        app::TfDialog& d = app::fDialog();
        if (!d.isVisible() || !(d.FormState() & plat::fsModal))
            return;
        shown_.push_back({d.Caption(), d.TXT->toPlainText().toStdString()});
        QPushButton* button = answerBit_ == app::mbTak ? d.BitBtn1 : d.BitBtn6;
        if (!button->isHidden())
            button->click();
        else
            d.SetModalResult(plat::mrCancel);
    }

    QTimer timer_;
    int answerBit_;
    std::vector<Shown> shown_;
};

// Runs an action as an event handler would: an escaping exception goes to the application's
// exception handler.
inline void AsEvent(const std::function<void()>& action, QObject* sender = nullptr)
{
    try {
        action();
    } catch (const std::exception& e) {
        plat::Application().HandleException(e, sender);
    }
}

inline std::string ReadFile(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

// A session with the program's windows, the settings store and the log in temporary folders.
class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("VUSKAN_REGISTRY_DIR", QByteArray::fromStdString(registry_.path()));
        plat::Application().SetTitle("Vuskan");
        app::TSysExceptions::SetBaseFolder(logBase_.path());
        app::InitGlobalSettings();
        // The task windows open as empty windows of their classes and the report forms preview
        // nothing until the test registers the real ones (a test before it in the same process
        // may have registered them).
        for (const app::TaskWindowInfo& info : app::TaskWindows())
            app::SetTaskWindowFactory(info.className, {});
        for (const char* form : {"TrArkuszInwP", "TrWykazGrup", "TrWykazUz"})
            app::SetReportPreview(form, {});
        session_ = std::make_unique<app::TSession>();
        session_->ModuleId = 1;
        data_ = &session_->Data();
        main_ = std::make_unique<app::TfGlowny>(*session_);
        app::CreateMessageWindow();
        login_ = std::make_unique<app::TfServerLogin>(*session_);
        main_->show();
    }

    void TearDown() override
    {
        if (data_->SERWER->Connected())
            data_->SERWER->Close();
        login_.reset();
        // The task windows the test left open go with it: without the main window's area they
        // would live on as hidden windows of their own. Those it closed are freed now too. With
        // them go the report components they own, so a later test finds none of their data sets
        // among the report library's.
        for (plat::TForm* window : session_->OpenWindows())
            delete window;
        main_.reset();
        session_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::FreeMessageWindow();
        app::TSysExceptions::SetBaseFolder("");
        qunsetenv("VUSKAN_REGISTRY_DIR");
    }

    app::TSession& Session() const { return *session_; }
    std::string LogText() const { return ReadFile(main_->SysExceptions()->LogFileName()); }

    testsupport::TempDir registry_;
    testsupport::TempDir logBase_;
    std::unique_ptr<app::TSession> session_;
    app::TBazaDanych* data_ = nullptr;   // the session's data module
    std::unique_ptr<app::TfGlowny> main_;
    std::unique_ptr<app::TfServerLogin> login_;
};

// The logins the register's windows are tested as: the administrator (a superuser, bound by
// nothing) and the demo clerk (unit 1; documents, cards, summaries and the dictionaries of
// groups, users and units of measure; no table-wide right, rows deleted through procedures).
struct TestLogin {
    const char* name;
    const char* password;
};
inline constexpr TestLogin kAdmin{"ADMIN", "admin"};
inline constexpr TestLogin kClerk{"REFERENT", "referent"};
inline void PrintTo(const TestLogin& login, std::ostream* out)
{
    *out << login.name;
}
// For INSTANTIATE_TEST_SUITE_P(Logins, Suite, ::testing::Values(kAdmin, kClerk), LoginName).
inline std::string LoginName(const ::testing::TestParamInfo<TestLogin>& info)
{
    return info.param.name;
}

// "" when a grid shows as many rows as its list holds while the list browses (or the list is
// closed or being edited), else what differs: the check of a run of random input over a window.
inline std::string GridShowsItsList(app::TVuskDBGrid* grid, plat::TDataSet* list)
{
    if (!list->Active() || list->State() != plat::TDataSetState::dsBrowse)
        return {};
    const int shown = grid->Model()->rowCount(), rows = list->RecordCount();
    return shown == rows ? std::string() : "the grid shows " + std::to_string(shown) + " rows of " + std::to_string(rows);
}

// The test cluster with two register databases and one foreign database.
inline testsupport::PgCluster& RegisterCluster()
{
    static bool made = false;
    testsupport::PgCluster& pg = testsupport::PgCluster::shared();
    if (!made) {
        pg.createRegister("EWIDENCJA", true);
        pg.createRegister("ARCHIWUM", true);
        pg.psql("CREATE DATABASE obca");
        made = true;
    }
    return pg;
}

inline std::string ServerName(const testsupport::PgCluster& pg)
{
    return pg.socketDir() + ":" + std::to_string(pg.port());
}

} // namespace sessiontest
