// The card list of 100,000 cards: opened through the data layer into a dataset and walked to
// its end, against a bare libpq client that runs the same query with the same parameter on an
// already open connection and reads every value of the result (PQexecParams: the whole result in
// one go, no conversion). Both run on one throwaway cluster, in turns, each on a connection opened
// before the timing; the medians of the runs and their ratio are printed (target: at most 1.5).
// A third side, the bare client in single-row mode (as the data layer reads), and each side's
// client processor time are printed beside them, to show where the difference lies.
//
// Peak memory: the same card list read once by this program run as a process of its own (the
// data layer, or the bare libpq client), against psql 15 running the query with its output to
// /dev/null, each started by /usr/bin/time, which reports its peak resident memory (target: the
// data layer at most 1.5x psql). Every figure includes the process's own libraries and login.
//
// Left out of the timing: connecting and logging in, creating the dataset and its parameter,
// and the system mapping memory in again that another side freed (the heap keeps freed memory:
// benchutil::KeepFreedMemory; the bare client, which holds the largest result, gains most).
// The walk moves the cursor over every row; the values were converted when the rows arrived.
//
// Run: build/bench/data/bench_card_list
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_util.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/connection.h"
#include "support/pg_cluster.h"

namespace {

constexpr int kCards = 100000;   // added to the demo register's few cards
constexpr const char* kDatabase = "bench_karty";
constexpr const char* kQuery = "SELECT * FROM qx_Kartoteki($1)";
constexpr const char* kPasswordVariable = "VUSKAN_BENCH_PASSWORD";

// Where the cluster is, as given to a child process.
struct Server {
    std::string socketDir, port, user, password;
};

testsupport::PgCluster& Cluster()
{
    static testsupport::PgCluster* pg = [] {
        auto* cluster = new testsupport::PgCluster;
        cluster->createRegister(kDatabase, true);
        cluster->psql("INSERT INTO qxKartoteki (JK, Grupa, Symbol, Opis, Jm, Cena) "
                      "SELECT 1, '0101', 'B-' || g, 'Karta wyposażenia numer ' || g, 'szt', (g % 1000) + 0.5 "
                      "FROM generate_series(1, " + std::to_string(kCards) + ") g; ANALYZE qxKartoteki;",
                      kDatabase);
        return cluster;
    }();
    return *pg;
}

Server ClusterServer()
{
    testsupport::PgCluster& pg = Cluster();
    return {pg.socketDir(), std::to_string(pg.port()), pg.superuser(), pg.password()};
}

// ---- the data layer

class DataLayerList {
public:
    explicit DataLayerList(const Server& s)
    {
        connection_.SetConnectionString("Data Source=" + s.socketDir + ":" + s.port + ";User ID=" + s.user +
                                        ";Password=\"" + s.password + "\";Initial Catalog=" + kDatabase +
                                        ";Application Name=bench");
        connection_.Open();
        list_.SetConnection(&connection_);
        list_.SetProcedureName("qx_Kartoteki;1");
        list_.Parameters().CreateParameter("@JK", plat::TFieldType::ftInteger);
        list_.Parameters().ParamByName("@JK").SetValue(1);
    }

    // Opens the list, walks it and closes it again; the number of rows walked.
    long long Run()
    {
        list_.Open();
        long long rows = 0;
        for (list_.First(); !list_.Eof(); list_.Next())
            ++rows;
        list_.Close();
        return rows;
    }

private:
    plat::TADOConnection connection_;
    plat::TADOStoredProc list_;
};

// ---- the bare libpq client

class BareClient {
public:
    explicit BareClient(const Server& s)
    {
        const char* keys[] = {"host", "port", "user", "password", "dbname", nullptr};
        const char* values[] = {s.socketDir.c_str(), s.port.c_str(), s.user.c_str(), s.password.c_str(), kDatabase,
                                nullptr};
        conn_ = PQconnectdbParams(keys, values, 0);
        if (PQstatus(conn_) != CONNECTION_OK) {
            std::fprintf(stderr, "libpq: %s", PQerrorMessage(conn_));
            std::exit(1);
        }
    }
    ~BareClient() { PQfinish(conn_); }
    BareClient(const BareClient&) = delete;
    BareClient& operator=(const BareClient&) = delete;

    // Runs the query and reads every value; the number of rows read.
    long long Run()
    {
        const char* param = "1";
        PGresult* r = PQexecParams(conn_, kQuery, 1, nullptr, &param, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            PQclear(r);
            return -1;
        }
        const int rows = PQntuples(r), columns = PQnfields(r);
        size_t bytes = 0;
        for (int row = 0; row < rows; ++row)
            for (int c = 0; c < columns; ++c)
                if (!PQgetisnull(r, row, c))
                    bytes += static_cast<size_t>(PQgetlength(r, row, c)) + static_cast<unsigned char>(*PQgetvalue(r, row, c));
        benchmark::DoNotOptimize(bytes);
        PQclear(r);
        return rows;
    }

    // The same in single-row mode (each row its own result, freed once read): how the data
    // layer reads, shown beside the baseline to tell libpq's share of the difference.
    long long RunRowByRow()
    {
        const char* param = "1";
        if (!PQsendQueryParams(conn_, kQuery, 1, nullptr, &param, nullptr, nullptr, 0) || !PQsetSingleRowMode(conn_))
            return -1;
        long long rows = 0;
        size_t bytes = 0;
        while (PGresult* r = PQgetResult(conn_)) {
            if (PQresultStatus(r) == PGRES_SINGLE_TUPLE) {
                ++rows;
                for (int c = 0; c < PQnfields(r); ++c)
                    if (!PQgetisnull(r, 0, c))
                        bytes += static_cast<size_t>(PQgetlength(r, 0, c)) + static_cast<unsigned char>(*PQgetvalue(r, 0, c));
            }
            PQclear(r);
        }
        benchmark::DoNotOptimize(bytes);
        return rows;
    }

private:
    PGconn* conn_ = nullptr;
};

// ---- timing, in turns

// Wall-clock times (what the user waits for, the server's work included) and the client's
// own processor time, per run.
struct Side {
    std::vector<double> wall, cpu;
    long long rows = 0;
    template <class F> void Run(F&& read)
    {
        double cpuSeconds = 0;
        wall.push_back(benchutil::Seconds([&] { cpuSeconds = benchutil::CpuSeconds([&] { rows = read(); }); }));
        cpu.push_back(cpuSeconds);
    }
};
Side dataLayerSide, bareSide, rowByRowSide;

void BM_CardListInTurns(benchmark::State& state)
{
    const Server server = ClusterServer();
    DataLayerList dataLayer(server);
    BareClient bare(server);
    dataLayer.Run();   // a first run of each, untimed: plans and caches warm
    bare.Run();
    int turn = 0;
    for (auto _ : state) {
        // The three sides in a rotating order.
        for (int k = 0; k < 3; ++k) {
            switch ((turn + k) % 3) {
            case 0: dataLayerSide.Run([&] { return dataLayer.Run(); }); break;
            case 1: bareSide.Run([&] { return bare.Run(); }); break;
            default: rowByRowSide.Run([&] { return bare.RunRowByRow(); }); break;
            }
        }
        ++turn;
        if (dataLayerSide.rows < kCards || bareSide.rows != dataLayerSide.rows || rowByRowSide.rows != bareSide.rows)
            state.SkipWithError("rows missing");
        state.SetIterationTime(dataLayerSide.wall.back());
    }
    state.counters["libpq_ms"] = benchutil::Median(bareSide.wall) * 1000;
    state.counters["ratio"] = benchutil::Median(dataLayerSide.wall) / benchutil::Median(bareSide.wall);
}
BENCHMARK(BM_CardListInTurns)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- peak memory, each in a process of its own

constexpr const char* kChildOption = "--read-card-list-as-child";

// The child: reads the card list once with the side named and exits.
int ChildMain(const std::string& side, char** argv)
{
    const char* password = std::getenv(kPasswordVariable);
    const Server server{argv[0], argv[1], argv[2], password ? password : ""};
    long long rows = 0;
    if (side == "data-layer") {
        DataLayerList list(server);
        rows = list.Run();
    } else {
        BareClient client(server);
        rows = client.Run();
    }
    return rows >= kCards ? 0 : 1;
}

struct PeakMemory {
    double dataLayer = 0, bare = 0, psql = 0;   // MiB, medians
};

PeakMemory MeasurePeakMemory()
{
    const Server s = ClusterServer();
    const std::vector<std::pair<std::string, std::string>> env = {{kPasswordVariable, s.password},
                                                                  {"PGPASSWORD", s.password}};
    auto child = [&](const char* side) {
        return std::vector<std::string>{benchutil::ThisProgram(), kChildOption, side, s.socketDir, s.port, s.user};
    };
    const std::vector<std::string> psql = {"/usr/lib/postgresql/15/bin/psql", "-X", "-q", "-A", "-t", "-h", s.socketDir, "-p", s.port, "-U",
                                           s.user, "-d", kDatabase, "-c", "SELECT * FROM qx_Kartoteki(1)"};
    std::vector<double> layer, bare, client;
    for (int run = 0; run < 3; ++run) {
        layer.push_back(benchutil::ChildPeakKiB(child("data-layer"), env) / 1024.0);
        bare.push_back(benchutil::ChildPeakKiB(child("libpq"), env) / 1024.0);
        client.push_back(benchutil::ChildPeakKiB(psql, env) / 1024.0);
    }
    return {benchutil::Median(layer), benchutil::Median(bare), benchutil::Median(client)};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 6 && std::strcmp(argv[1], kChildOption) == 0)
        return ChildMain(argv[2], argv + 3);
    benchutil::KeepFreedMemory();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double layer = benchutil::Median(dataLayerSide.wall), bare = benchutil::Median(bareSide.wall);
    if (bare > 0) {
        std::printf("card list of %lld rows, medians of %zu runs in turns: data layer %.1f ms, bare libpq %.1f ms, "
                    "ratio %.2f (target <= 1.5)\n",
                    dataLayerSide.rows, dataLayerSide.wall.size(), layer * 1000, bare * 1000, layer / bare);
        std::printf("  bare libpq in single-row mode %.1f ms (ratio to the bare client %.2f); client processor "
                    "time: data layer %.1f ms, bare libpq %.1f ms, single-row mode %.1f ms\n",
                    benchutil::Median(rowByRowSide.wall) * 1000, benchutil::Median(rowByRowSide.wall) / bare,
                    benchutil::Median(dataLayerSide.cpu) * 1000, benchutil::Median(bareSide.cpu) * 1000,
                    benchutil::Median(rowByRowSide.cpu) * 1000);
    }
    const PeakMemory memory = MeasurePeakMemory();
    if (memory.dataLayer > 0 && memory.psql > 0)
        std::printf("peak memory, medians of 3 processes each: data layer %.1f MiB, bare libpq %.1f MiB, "
                    "psql %.1f MiB, data layer / psql %.2f (target <= 1.5)\n",
                    memory.dataLayer, memory.bare, memory.psql, memory.dataLayer / memory.psql);
    else
        std::printf("peak memory: a child process failed\n");
    delete &Cluster();
    return 0;
}
