#include "app/windows/main/server_catalogue.h"

#include <QComboBox>
#include <algorithm>
#include <array>

#include "app/core/data_tools.h"
#include "app/core/lista_sql.h"
#include "app/core/reg_settings.h"
#include "app/core/session.h"
#include "app/windows/main/f_dialog.h"
#include "app/windows/main/f_glowny.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/connection.h"

namespace app {

namespace {

// The server's catalogue texts.
constexpr const char* kDatabaseList =
    "SELECT datname AS \"Name\" FROM pg_catalog.pg_database\r\n"
    "WHERE NOT datistemplate AND datallowconn\r\n"
    "ORDER BY datname";
constexpr const char* kRegisterTableCheck =
    "SELECT relname AS \"Name\" FROM pg_catalog.pg_class\r\n"
    "WHERE relname = 'qxkartoteki' AND relkind = 'r' AND pg_catalog.pg_table_is_visible(oid)";

// Databases of the server itself, compared exactly.
constexpr std::array<const char*, 8> kSystemDatabases = {
    "master", "pubs", "model", "tempdb", "msdb", "postgres", "template0", "template1",
};

std::vector<std::string> ReadNames(plat::TADODataSet& dataset)
{
    std::vector<std::string> names;
    dataset.SetCommandText(kDatabaseList);
    dataset.Open();
    for (dataset.First(); !dataset.Eof(); dataset.Next())
        names.push_back(dataset.FieldByName("Name")->AsString());
    return names;
}

} // namespace

bool IsSystemDatabase(const std::string& name)
{
    return std::find_if(kSystemDatabases.begin(), kSystemDatabases.end(),
                        [&](const char* s) { return name == s; }) != kSystemDatabases.end();
}

void LoadDatabaseList(const TSession& session)
{
    TfGlowny* main = session.MainWindow();
    if (!main)
        return;
    QComboBox* combo = main->WybrBaza;
    session.SetStatusLine("Ładowanie listy dostępnych baz...");
    std::unique_ptr<plat::TADODataSet> dataset;
    if (CreateADODataSet(session, dataset)) {
        const std::vector<std::string> names = ReadNames(*dataset);
        const QSignalBlocker quiet(combo);
        combo->clear();
        for (const std::string& name : names)
            if (!IsSystemDatabase(name))
                combo->addItem(QString::fromStdString(name));
        combo->model()->sort(0);
        combo->setCurrentIndex(-1);
        try {
            dataset->Close();
        } catch (...) {
        }
    }
    const std::string last = ReadRegString("DataBase", "Current");
    if (last != RegMissing) {
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(combo->findText(QString::fromStdString(last), Qt::MatchExactly | Qt::MatchCaseSensitive));
        combo->setFocus();
    }
    session.SetStatusLine("OK");
}

bool SetCurrentDatabase(const TSession& session, const std::string& name)
{
    session.SetStatusLine("Ustawianie bieżącej bazy...");
    bool result = false;
    if (name.empty())
        return false;
    std::unique_ptr<plat::TADODataSet> dataset;
    if (CreateADODataSet(session, dataset)) {
        // Switching the database reconnects and repeats the session's set-up.
        dataset->Connection()->SetDefaultDatabase(name);
        dataset->SetCommandText(kRegisterTableCheck);
        dataset->Open();
        result = dataset->RecordCount() == 1;
        dataset->Close();
        if (!result)
            ShowMessageWindow("Vuskan", "\r\nWybrana baza robocza nie jest prawidłowa dla programu !!!", mbZamknij, true);
    }
    session.SetStatusLine("OK");
    return result;
}

bool IsLoginSysAdmin(const TSession& session, const std::string& login)
{
    std::unique_ptr<plat::TADODataSet> dataset;
    if (!CreateADODataSet(session, dataset))
        return false;
    dataset->SetCommandText(ListaSQLText(sqlLoginIsAdmin));
    dataset->Parameters().ParamByName("Login").SetValue(plat::Variant(login));
    dataset->Open();
    const bool result = dataset->FieldByName("Jest")->AsInteger() == 1;
    dataset->Close();
    return result;
}

} // namespace app
