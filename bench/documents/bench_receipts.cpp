// 1,000 receipts saved through the receipt window's save path ("Zapisz i następna pozycja":
// card written and document row inserted by one statement, each receipt a new card), against
// 1,000 single-row insert transactions sent by psql, on one throwaway cluster with default
// durability, in the same run. Prints receipts per second and the ratio of the cost of one
// receipt to one bare committed insert (target: at most 2).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "app/core/session.h"
#include "app/windows/documents/f_przychod.h"
#include "app/windows/main/f_server_login.h"
#include "app/core/global_settings.h"
#include "app/widgets/vusk_improved_controls.h"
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

double receiptSeconds = 0;
double insertSeconds = 0;

double Elapsed(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ReceiptWindowSaves(benchmark::State& state)
{
    testsupport::PgCluster& pg = Cluster();
    app::TSession session;
    session.Connection()->SetConnectionString(app::TfServerLogin::BuildConnectionString(
        pg.socketDir() + ":" + std::to_string(pg.port()), "ADMIN", "admin", kDatabase));
    session.Connection()->Open();
    session.Database = kDatabase;
    session.Unit = 1;
    int run = 0;
    for (auto _ : state) {
        auto window = std::make_unique<app::TfPrzychod>(session);
        app::TfPrzychod* w = window.get();
        w->qDokument->FieldByName("Uz_dokad")->SetAsString("MAG");
        w->xGrupa->SetKeyValue(plat::Variant("03"));
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kReceipts; ++i) {
            w->qDokument->FieldByName("Ilosc")->SetAsString("2");
            w->xSymbol->setText(QString("B-%1-%2").arg(run).arg(i));
            w->xOpis->setText("Czajnik elektryczny");
            w->xJm->SetKeyValue(plat::Variant("szt"));
            w->qDokument->FieldByName("Cena")->SetAsString("99,95");
            w->ZapiszDalejBtnClick();
        }
        receiptSeconds += Elapsed(start);
        if (w->SavedItems() != kReceipts)
            state.SkipWithError("a receipt was not saved");
        ++run;
    }
    const std::string saved = pg.psql("SELECT count(*) FROM qxDokumenty WHERE Cena = 99.95", kDatabase);
    if (std::stoi(saved) != kReceipts * run)
        state.SkipWithError("receipts missing on the server");
}

// Runs a psql script of kReceipts statements made by `line`; returns the seconds taken.
template <class Line>
void RunPsqlScript(benchmark::State& state, Line line, double& seconds)
{
    testsupport::PgCluster& pg = Cluster();
    testsupport::TempDir folder;
    const std::string script = folder.path() + "/script.sql";
    {
        std::ofstream out(script);
        for (int i = 0; i < kReceipts; ++i)
            out << line(i) << "\n";
    }
    const std::string command = "PGPASSWORD='" + pg.password() + "' psql -X -q -v ON_ERROR_STOP=1 -h '" +
                                pg.socketDir() + "' -p " + std::to_string(pg.port()) + " -U " + pg.superuser() +
                                " -d " + kDatabase + " -f '" + script + "' > /dev/null";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("psql failed");
        seconds += Elapsed(start);
    }
}

void BM_PsqlSingleInserts(benchmark::State& state)
{
    RunPsqlScript(
        state, [](int i) { return "INSERT INTO bench_wiersze (tekst) VALUES ('wiersz " + std::to_string(i) + "');"; },
        insertSeconds);
}

// For comparison only: the statement of one receipt sent by psql (the server's share).
double scriptSeconds = 0;
void BM_PsqlReceiptStatements(benchmark::State& state)
{
    RunPsqlScript(
        state,
        [](int i) {
            return "SELECT * FROM qx_PrzychodZapisz(1, '03', 'S-" + std::to_string(i) +
                   "', 'Czajnik', 'szt', 99.95, '2024-05-01', 'P9/2024', '2024-05-01', NULL, 2, 99.95, 'MAG');";
        },
        scriptSeconds);
}

BENCHMARK(BM_PsqlSingleInserts)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ReceiptWindowSaves)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_PsqlReceiptStatements)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_PsqlSingleInserts)->Name("BM_PsqlSingleInserts/again")->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::TempDir registry;
    qputenv("VUSKAN_REGISTRY_DIR", QByteArray::fromStdString(registry.path()));
    QApplication application(argc, argv);
    app::InitGlobalSettings();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The psql baseline ran twice (before and after the receipts): its mean is the baseline.
    const double insertMean = insertSeconds / 2;
    if (receiptSeconds > 0 && insertMean > 0)
        std::printf("%d receipts: %.0f receipts/s (%.2f ms each); %d psql inserts: %.0f/s (%.2f ms each); "
                    "ratio %.2f (target <= 2)\n",
                    kReceipts, kReceipts / receiptSeconds, receiptSeconds * 1000 / kReceipts, kReceipts,
                    kReceipts / insertMean, insertMean * 1000 / kReceipts, receiptSeconds / insertMean);
    if (scriptSeconds > 0 && insertMean > 0)
        std::printf("(for comparison: the receipt's statement sent by psql costs %.2f bare inserts)\n",
                    scriptSeconds / insertMean);
    delete &Cluster();
    return 0;
}
