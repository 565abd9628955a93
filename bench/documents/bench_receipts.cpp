// 1,000 receipts saved through the receipt window's save path ("Zapisz i następna pozycja",
// each receipt a new card: the card, the document row, the card's quantity and the user's
// placement written by one statement in its own transaction), against the same 1,000 receipts
// sent by psql: one psql session reading a script that prepares the window's statement once and
// then executes it once per receipt, in autocommit, with the values the window sends (the row's
// UID chosen by the client), as the same login (ADMIN) on the same database. Both sides write the
// same rows, with the same triggers, checks and rights; the program checks that by counting
// what each side left on the server. One throwaway cluster with default durability (every
// commit flushed).
//
// The sides take turns (five, or the number given: bench_receipts N), the first side of a turn
// alternating; it prints the minimum, median and maximum of the cost of one receipt on each
// side, of their ratio per turn (target: at most 2), and of the window's own processor time per
// receipt (the thread's, user and system apart; the client library's included).
//
// The window's side is what the clerk waits for: from the press of the button to the window
// ready for the next item (the checks, the statement, the row started afresh and shown). Left
// out there: opening the window and its connection (the lists and the number reservation are
// read once per window) and the typing of the values into the window's edits. Left in on psql's
// side: starting psql and its login, a few milliseconds per turn of 1,000 receipts.
#include <QApplication>
#include <QDate>
#include <QUuid>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/core/global_settings.h"
#include "app/core/session.h"
#include "app/widgets/vusk_improved_controls.h"
#include "app/windows/documents/f_przychod.h"
#include "app/windows/main/f_server_login.h"
#include "bench_util.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/connection.h"
#include "support/pg_cluster.h"
#include "support/temp_dir.h"

namespace {

constexpr int kReceipts = 1000;
constexpr const char* kDatabase = "bench_dokumenty";
constexpr const char* kLogin = "ADMIN";
constexpr const char* kPassword = "admin";

// What both sides type for every receipt; the symbol (B-turn-n by the window, P-turn-n by psql)
// makes each receipt a new card.
constexpr const char* kGroup = "03";
constexpr const char* kName = "Czajnik elektryczny";
constexpr const char* kUnitOfMeasure = "szt";
constexpr const char* kQuantity = "2";
constexpr const char* kPriceTyped = "99,95";
constexpr const char* kPrice = "99.95";
constexpr const char* kUser = "MAG";

struct Turn {
    double seconds = -1;  // negative when a receipt was not saved
    double userSeconds = 0;    // the window's processor time: its own code and libraries
    double systemSeconds = 0;  // and the system's work for it (the round trips)
};

// User and system processor seconds of the calling thread so far.
std::pair<double, double> ThreadTimes()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return {seconds(usage.ru_utime), seconds(usage.ru_stime)};
}

// One turn of the window's side: a fresh receipt window saves kReceipts receipts.
Turn ReceiptTurn(app::TSession& session, int turn)
{
    auto window = std::make_unique<app::TfPrzychod>(session);
    app::TfPrzychod* w = window.get();
    w->qDokument->FieldByName("Uz_dokad")->SetAsString(kUser);
    w->xGrupa->SetKeyValue(plat::Variant(kGroup));
    Turn result;
    double seconds = 0;
    for (int i = 0; i < kReceipts; ++i) {
        w->qDokument->FieldByName("Ilosc")->SetAsString(kQuantity);
        w->xSymbol->setText(QString("B-%1-%2").arg(turn).arg(i));
        w->xOpis->setText(kName);
        w->xJm->SetKeyValue(plat::Variant(kUnitOfMeasure));
        w->qDokument->FieldByName("Cena")->SetAsString(kPriceTyped);
        const auto [user, system] = ThreadTimes();
        seconds += benchutil::Seconds([&] { w->ZapiszDalejBtnClick(); });
        const auto [userAfter, systemAfter] = ThreadTimes();
        result.userSeconds += userAfter - user;
        result.systemSeconds += systemAfter - system;
    }
    if (w->SavedItems() == kReceipts)
        result.seconds = seconds;
    return result;
}

std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}

// The script of one psql turn: the window's statement prepared once, then executed once per
// receipt with the values the window sends (dates and the document number as the window's row
// holds them, no description, a new UID per receipt).
std::string WriteScript(const testsupport::TempDir& folder, int turn)
{
    const std::string name = folder.file("turn" + std::to_string(turn) + ".sql");
    const std::string today = Quoted(QDate::currentDate().toString(Qt::ISODate).toStdString());
    const std::string number = Quoted("P" + std::to_string(turn + 1) + "/psql");
    std::ofstream out(name);
    out << "PREPARE zapisz AS SELECT * FROM qx_PrzychodZapisz($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, "
           "$13, $14);\n";
    for (int i = 0; i < kReceipts; ++i) {
        const std::string uid = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
        out << "EXECUTE zapisz(1, " << Quoted(kGroup) << ", " << Quoted("P-" + std::to_string(turn) + "-" + std::to_string(i))
            << ", " << Quoted(kName) << ", " << Quoted(kUnitOfMeasure) << ", " << Quoted(kPrice) << ", " << today << ", "
            << number << ", " << today << ", NULL, " << Quoted(kQuantity) << ", " << Quoted(kPrice) << ", "
            << Quoted(kUser) << ", " << Quoted(uid) << ");\n";
    }
    return name;
}

// One turn of psql's side: one session runs the turn's script as the window's login.
Turn PsqlTurn(const testsupport::PgCluster& pg, const std::string& script)
{
    const std::string command = std::string("PGPASSWORD='") + kPassword + "' psql -X -q -v ON_ERROR_STOP=1 -h '" +
                                pg.socketDir() + "' -p " + std::to_string(pg.port()) + " -U " + kLogin + " -d " +
                                kDatabase + " -f '" + script + "' > /dev/null";
    int status = -1;
    Turn result;
    const double seconds = benchutil::Seconds([&] { status = std::system(command.c_str()); });
    if (status == 0)
        result.seconds = seconds;
    return result;
}

// What a side left on the server: cards, document rows and placements of its symbols ("B" or
// "P") that hold exactly what was typed, each written by the window's login.
std::string RowsOfSide(const testsupport::PgCluster& pg, const std::string& side)
{
    const std::string cards = "k.Symbol LIKE '" + side + "-%'";
    return pg.psql(
        "SELECT (SELECT count(*) FROM qxKartoteki k WHERE " + cards +
            " AND k.JK = 1 AND k.Grupa = '03' AND k.Opis = 'Czajnik elektryczny' AND k.Jm = 'szt'"
            " AND k.Cena = 99.95 AND k.Ilosc = 2 AND k.Uzytkownik = 'ADMIN'),"
            " (SELECT count(*) FROM qxDokumenty d JOIN qxKartoteki k ON k.UID = d.UID_Kartoteka WHERE " +
            cards +
            " AND d.TypOperacji = 1 AND d.Ilosc = 2 AND d.Cena = 99.95 AND d.Uz_dokad = 'MAG'"
            " AND d.Uz_skad IS NULL AND d.Opis IS NULL AND d.DataDokumentu = CURRENT_DATE"
            " AND d.DataOperacji = CURRENT_DATE AND d.Uzytkownik = 'ADMIN'),"
            " (SELECT count(*) FROM qxRozmieszczenie r JOIN qxKartoteki k ON k.UID = r.UID_Kartoteka WHERE " +
            cards + " AND r.Uz = 'MAG' AND r.Ilosc = 2 AND r.Lokalizacja IS NULL AND r.Uzytkownik = 'ADMIN')",
        kDatabase);
}

void Print(const char* what, const std::vector<double>& values, double scale)
{
    std::printf("%-40s min %7.3f  median %7.3f  max %7.3f\n", what, benchutil::Min(values) * scale,
                benchutil::Median(values) * scale, benchutil::Max(values) * scale);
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

    auto pg = std::make_unique<testsupport::PgCluster>(testsupport::PgCluster::Durability::Durable);
    pg->createRegister(kDatabase, true);
    app::TSession session;
    session.Connection()->SetConnectionString(app::TfServerLogin::BuildConnectionString(
        pg->socketDir() + ":" + std::to_string(pg->port()), kLogin, kPassword, kDatabase));
    session.Connection()->Open();
    session.Database = kDatabase;
    session.Unit = 1;
    testsupport::TempDir scripts;

    std::vector<double> window, psql, ratios, user, system;
    for (int turn = 0; turn < turns; ++turn) {
        const std::string script = WriteScript(scripts, turn);
        Turn byWindow, byPsql;
        if (turn % 2 == 0) {
            byPsql = PsqlTurn(*pg, script);
            byWindow = ReceiptTurn(session, turn);
        } else {
            byWindow = ReceiptTurn(session, turn);
            byPsql = PsqlTurn(*pg, script);
        }
        if (byWindow.seconds < 0 || byPsql.seconds < 0) {
            std::fprintf(stderr, "turn %d: a receipt was not saved or psql failed\n", turn + 1);
            return 1;
        }
        window.push_back(byWindow.seconds);
        psql.push_back(byPsql.seconds);
        ratios.push_back(byWindow.seconds / byPsql.seconds);
        user.push_back(byWindow.userSeconds);
        system.push_back(byWindow.systemSeconds);
    }
    const std::string expected = [&] {
        const std::string n = std::to_string(kReceipts * turns);
        return n + "|" + n + "|" + n;
    }();
    const QByteArray windowRows = QByteArray::fromStdString(RowsOfSide(*pg, "B")).trimmed();
    const QByteArray psqlRows = QByteArray::fromStdString(RowsOfSide(*pg, "P")).trimmed();
    const std::string byWindow = windowRows.toStdString(), byPsql = psqlRows.toStdString();
    if (byWindow != expected || byPsql != expected) {
        std::fprintf(stderr, "the sides did not write the same rows: cards|rows|placements %s by the window, %s by psql\n",
                     byWindow.c_str(), byPsql.c_str());
        return 1;
    }
    std::printf("%d receipts by the window against the same %d by psql, %d turns:\n", kReceipts, kReceipts, turns);
    Print("receipt window, ms per receipt", window, 1000.0 / kReceipts);
    Print("psql, ms per receipt", psql, 1000.0 / kReceipts);
    Print("ratio (target <= 2)", ratios, 1);
    Print("window's user time, ms per receipt", user, 1000.0 / kReceipts);
    Print("window's system time, ms per receipt", system, 1000.0 / kReceipts);
    return 0;
}
