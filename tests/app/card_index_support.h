#pragma once
// Shared set-up of the card index, document browser and search tests: the program's windows
// (session_support.h) connected as the administrator to a fresh demo register database of
// their own, unit 1 chosen, with the card index windows registered.
#include <QApplication>

#include <string>

#include "app/f_kartoteki.h"
#include "app/f_przegldok.h"
#include "app/task_windows.h"
#include "app/vusk_dbnav.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/connection.h"
#include "session_support.h"

namespace cardtest {

class CardIndexFixture : public sessiontest::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        main_->setEnabled(true);
        static int databases = 0;
        database_ = "KARTOTEKA" + std::to_string(++databases);
        Cluster().createRegister(database_, true);
        data_->SERWER->SetConnectionString(app::TfServerLogin::BuildConnectionString(
            sessiontest::ServerName(Cluster()), "ADMIN", "admin", database_));
        data_->SERWER->Open();
        app::CurrentDatabase = database_;
        app::CurrentUnit = 1;
        app::RegisterCardIndexWindows();
    }

    void TearDown() override
    {
        for (const char* name : {"TfKartoteki", "TfPrzeglDok", "TfZestawienia"})
            if (plat::TForm* form = app::TaskWindow(name))
                delete form;
        QApplication::processEvents();
        ProgramFixture::TearDown();
    }

    static testsupport::PgCluster& Cluster() { return testsupport::PgCluster::shared(); }

    // One value read straight from the database.
    std::string Sql(const std::string& sql) const
    {
        std::string out = Cluster().psql(sql, database_);
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
            out.pop_back();
        return out;
    }

    template <class W>
    W* Open(const std::string& className)
    {
        sessiontest::AsEvent([&] { app::OpenTaskWindow(className); });
        return qobject_cast<W*>(app::TaskWindow(className));
    }

    // Presses a navigator button as the user does (errors go to the error handler).
    static void Press(app::TVusk_DBNav* nav, app::TVuskNavBtn button)
    {
        sessiontest::AsEvent([&] { nav->ButtonClicked(button); }, nav);
    }

    std::string database_;
};

// The card UIDs of the demo data, as the program shows them.
inline std::string CardUid(int n)
{
    return "{00000000-0000-4000-8000-000000000" + std::to_string(n) + "}";
}

} // namespace cardtest
