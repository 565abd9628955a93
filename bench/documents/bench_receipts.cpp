// 1,000 receipts saved through the receipt window's save path ("Zapisz i następna pozycja":
// card written and document row inserted by one statement, each receipt a new card), against
// 1,000 single-row insert transactions sent by psql, on one throwaway cluster with default
// durability, in the same run. The sides take turns (five, or the number given:
// bench_receipts N); prints the minimum, median and maximum of the cost of one receipt, of one
// bare committed insert, and of their ratio per turn (target: at most 2).
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/core/session.h"
#include "app/windows/documents/f_przychod.h"
#include "app/windows/main/f_server_login.h"
#include "app/core/global_settings.h"
#include "app/widgets/vusk_improved_controls.h"
#include "bench_util.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/connection.h"
#include "support/pg_cluster.h"
#include "support/temp_dir.h"

namespace {

constexpr int kReceipts = 1000;
constexpr const char* kDatabase = "bench_dokumenty";

testsupport::PgCluster& Cluster()
{
    static testsupport::PgCluster* pg = [] {
        auto* cluster = new testsupport::PgCluster(testsupport::PgCluster::Durability::Durable);
        cluster->createRegister(kDatabase, true);
        cluster->psql("CREATE TABLE bench_wiersze (id serial PRIMARY KEY, tekst text NOT NULL)", kDatabase);
        return cluster;
    }();
    return *pg;
}

double Elapsed(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One turn of the window's side: a fresh receipt window saves kReceipts receipts, each a new
// card (symbols of the turn). Seconds taken; negative when a receipt was not saved.
double ReceiptTurn(app::TSession& session, int turn)
{
    auto window = std::make_unique<app::TfPrzychod>(session);
    app::TfPrzychod* w = window.get();
    w->qDokument->FieldByName("Uz_dokad")->SetAsString("MAG");
    w->xGrupa->SetKeyValue(plat::Variant("03"));
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kReceipts; ++i) {
        w->qDokument->FieldByName("Ilosc")->SetAsString("2");
        w->xSymbol->setText(QString("B-%1-%2").arg(turn).arg(i));
        w->xOpis->setText("Czajnik elektryczny");
        w->xJm->SetKeyValue(plat::Variant("szt"));
        w->qDokument->FieldByName("Cena")->SetAsString("99,95");
        w->ZapiszDalejBtnClick();
    }
    const double seconds = Elapsed(start);
    return w->SavedItems() == kReceipts ? seconds : -1;
}

// A psql script of kReceipts statements made by `line`, written once into `folder`; running it
// is one turn of a psql side.
template <class Line>
std::string PsqlCommand(const testsupport::TempDir& folder, const std::string& name, Line line)
{
    testsupport::PgCluster& pg = Cluster();
    const std::string script = folder.file(name + ".sql");
    {
        std::ofstream out(script);
        for (int i = 0; i < kReceipts; ++i)
            out << line(i) << "\n";
    }
    return "PGPASSWORD='" + pg.password() + "' psql -X -q -v ON_ERROR_STOP=1 -h '" + pg.socketDir() + "' -p " +
           std::to_string(pg.port()) + " -U " + pg.superuser() + " -d " + kDatabase + " -f '" + script +
           "' > /dev/null";
}

// Seconds of one psql run; negative when it failed.
double PsqlTurn(const std::string& command)
{
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const double seconds = Elapsed(start);
    return status == 0 ? seconds : -1;
}

void Print(const char* what, const std::vector<double>& values, const char* unit, double scale)
{
    std::printf("%-34s min %8.2f  median %8.2f  max %8.2f %s\n", what, benchutil::Min(values) * scale,
                benchutil::Median(values) * scale, benchutil::Max(values) * scale, unit);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::TempDir registry;
    qputenv("VUSKAN_REGISTRY_DIR", QByteArray::fromStdString(registry.path()));
    QApplication application(argc, argv);
    app::InitGlobalSettings();
    const int turns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    testsupport::PgCluster& pg = Cluster();
    app::TSession session;
    session.Connection()->SetConnectionString(app::TfServerLogin::BuildConnectionString(
        pg.socketDir() + ":" + std::to_string(pg.port()), "ADMIN", "admin", kDatabase));
    session.Connection()->Open();
    session.Database = kDatabase;
    session.Unit = 1;
    testsupport::TempDir scripts;
    const std::string inserts = PsqlCommand(scripts, "inserts", [](int i) {
        return "INSERT INTO bench_wiersze (tekst) VALUES ('wiersz " + std::to_string(i) + "');";
    });
    // For comparison only: the statement of one receipt sent by psql (the server's share).
    const std::string statements = PsqlCommand(scripts, "statements", [](int i) {
        return "SELECT * FROM qx_PrzychodZapisz(1, '03', 'S-" + std::to_string(i) +
               "', 'Czajnik', 'szt', 99.95, '2024-05-01', 'P9/2024', '2024-05-01', NULL, 2, 99.95, 'MAG');";
    });

    // The sides take turns; in each turn the bare inserts run before and after the receipts, and
    // their mean is that turn's baseline, so a change of load within the turn weighs on both.
    std::vector<double> receipts, bare, ratios;
    for (int turn = 0; turn < turns; ++turn) {
        const double before = PsqlTurn(inserts);
        const double window = ReceiptTurn(session, turn);
        const double after = PsqlTurn(inserts);
        if (before < 0 || window < 0 || after < 0) {
            std::fprintf(stderr, "turn %d: a receipt was not saved or psql failed\n", turn + 1);
            return 1;
        }
        const double baseline = (before + after) / 2;
        receipts.push_back(window);
        bare.push_back(baseline);
        ratios.push_back(window / baseline);
    }
    const std::string saved = pg.psql("SELECT count(*) FROM qxDokumenty WHERE Cena = 99.95", kDatabase);
    if (std::stoi(saved) != kReceipts * turns) {
        std::fprintf(stderr, "receipts missing on the server\n");
        return 1;
    }
    // Once, after the turns: the receipts' statements by psql, against the last turn's baseline.
    const std::vector<double> statement = {PsqlTurn(statements) / bare.back()};
    std::printf("%d receipts against %d psql inserts, %d turns:\n", kReceipts, kReceipts, turns);
    Print("receipt window, ms per receipt", receipts, "", 1000.0 / kReceipts);
    Print("psql insert, ms per insert", bare, "", 1000.0 / kReceipts);
    Print("ratio (target <= 2)", ratios, "", 1);
    std::printf("(for comparison: the receipt's statement sent by psql costs %.2f bare inserts)\n", statement[0]);
    delete &Cluster();
    return 0;
}
