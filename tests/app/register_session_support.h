#pragma once
// Shared set-up of the task window tests: the program's windows (session_support.h) connected
// as the administrator (or another login a test chooses) to a fresh demo register database of
// their own, unit 1 chosen, with the card index windows registered; the named task windows are
// freed after each test.
#include <QApplication>

#include <string>
#include <utility>
#include <vector>

#include "app/core/session.h"
#include "app/start/window_factories.h"
#include "app/windows/card_index/f_kartoteki.h"
#include "app/windows/main/task_windows.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/connection.h"
#include "session_support.h"

namespace sessiontest {

// A fresh demo register database of the test cluster, its name beginning with `prefix`.
inline std::string CreateTestRegister(const std::string& prefix)
{
    static int databases = 0;
    const std::string name = prefix + std::to_string(++databases);
    testsupport::PgCluster::shared().createRegister(name, true);
    return name;
}

// One value read straight from a database of the test cluster.
inline std::string ValueFromDatabase(const std::string& sql, const std::string& database)
{
    std::string out = testsupport::PgCluster::shared().psql(sql, database);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

class RegisterFixture : public ProgramFixture {
protected:
    // `prefix` starts the name of each test's database; `windows` are the task windows a test
    // may leave open.
    RegisterFixture(std::string prefix, std::vector<const char*> windows)
        : prefix_(std::move(prefix)), windows_(std::move(windows))
    {
    }

    void SetUp() override
    {
        ProgramFixture::SetUp();
        main_->setEnabled(true);
        database_ = CreateTestRegister(prefix_);
        data_->SERWER->SetConnectionString(app::TfServerLogin::BuildConnectionString(
            ServerName(Cluster()), login_.name, login_.password, database_));
        data_->SERWER->Open();
        Session().Login = login_.name;
        Session().Database = database_;
        Session().Unit = 1;
        app::RegisterCardIndexWindows();
    }

    void TearDown() override
    {
        for (const char* name : windows_)
            if (plat::TForm* form = Session().OpenWindow(name))
                delete form;
        QApplication::processEvents();
        ProgramFixture::TearDown();
    }

    static testsupport::PgCluster& Cluster() { return testsupport::PgCluster::shared(); }

    // One value read straight from the database.
    std::string Sql(const std::string& sql) const { return ValueFromDatabase(sql, database_); }

    template <class W>
    W* Open(const std::string& className)
    {
        AsEvent([&] { app::OpenTaskWindow(Session(), className); });
        return Session().OpenWindow<W>(className);
    }

    std::string database_;
    TestLogin login_ = kAdmin;   // set by a test's constructor before SetUp

private:
    std::string prefix_;
    std::vector<const char*> windows_;
};

// The card UIDs of the demo data, as the program shows them.
inline std::string CardUid(int n)
{
    return "{00000000-0000-4000-8000-000000000" + std::to_string(n) + "}";
}

} // namespace sessiontest
