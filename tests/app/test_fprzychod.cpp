// The receipt window: its checks, automatic numbering with the number given back on "&Porzuć",
// several items under one number with the print request after the last, the card written with
// the rounded price and the trimmed symbol, the card lookup within the unit, and a failed save
// that writes nothing and keeps what was typed.
#include <libpq-fe.h>

#include <functional>
#include <set>
#include <thread>

#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QMdiSubWindow>
#include <tuple>

#include "app/core/session.h"
#include "app/windows/main/child_windows.h"
#include "document_window_support.h"
#include "support/focus_keys.h"

using namespace doctest;

namespace {

class ReceiptTest : public DocumentFixture, public ::testing::WithParamInterface<sessiontest::TestLogin> {
protected:
    ReceiptTest() { login_ = GetParam(); }

    app::TfPrzychod* OpenReceipt()
    {
        auto* w = Open<app::TfPrzychod>("TfPrzychod");
        EXPECT_NE(w, nullptr);
        return w;
    }

    // A complete item: 5 pieces of a new card "NOWY-1" in group 03, received by MAG.
    static void FillItem(app::TfPrzychod* w, const std::string& symbol = "NOWY-1")
    {
        SetRow(w, "Uz_dokad", "MAG");
        SetRow(w, "Ilosc", "5");
        ChooseCard(w, "03", symbol);
        w->xOpis->setText("Czajnik");
        w->xJm->SetKeyValue(plat::Variant("szt"));
        SetRow(w, "Cena", "99,5");
    }

    int Documents() const { return std::stoi(Sql("SELECT count(*) FROM qxDokumenty")); }

    // Reaches a list with Tab's focus and goes down it with the arrow keys from its first line
    // to the line that starts with `line`, then leaves it with Tab.
    static void ChooseByArrows(QComboBox* list, const QString& line)
    {
        QApplication::setActiveWindow(list->window());
        list->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), list) << list->objectName().toStdString();
        testsupport::KeyToFocus(*list->window(), Qt::Key_Home);
        for (int i = 0; i < list->count() && !list->currentText().startsWith(line); ++i)
            testsupport::KeyToFocus(*list->window(), Qt::Key_Down);
        ASSERT_TRUE(list->currentText().startsWith(line)) << list->currentText().toStdString();
        testsupport::KeyToFocus(*list->window(), Qt::Key_Tab);
    }
};

TEST_P(ReceiptTest, ChecksStopTheSaveInOrderAndWriteNothing)
{
    struct Case {
        const char* what;
        std::function<void(app::TfPrzychod*)> spoil;
        const char* text;
        const char* focus;
    };
    const std::vector<Case> cases = {
        {"no number", [](auto* w) { SetRow(w, "NumerDokumentu", ""); }, "\nPodaj numer dokumentu", "xDokument"},
        {"no user", [](auto* w) { SetRow(w, "Uz_dokad", ""); }, "\nPodaj uzytkownika", "xUz"},
        {"no user before no quantity",
         [](auto* w) {
             SetRow(w, "Uz_dokad", "");
             SetRow(w, "Ilosc", "");
         },
         "\nPodaj uzytkownika", "xUz"},
        {"quantity not a number", [](auto* w) { w->xIlosc->setText("dużo"); }, "\nPodaj ilość", "xIlosc"},
        {"no quantity", [](auto* w) { SetRow(w, "Ilosc", ""); }, "\nPodaj ilość", "xIlosc"},
        {"quantity 0", [](auto* w) { SetRow(w, "Ilosc", "0"); }, "\nPo co dokument z ilością 0", "xIlosc"},
        {"no group", [](auto* w) { w->xGrupa->SetKeyValue(plat::Null()); }, "\nPodaj grupe", "xGrupa"},
        {"no symbol", [](auto* w) { w->xSymbol->clear(); }, "\nPodaj symbol", "xSymbol"},
        {"no name", [](auto* w) { w->xOpis->clear(); }, "\nPodaj nazwę", "xOpis"},
        {"no unit", [](auto* w) { w->xJm->SetKeyValue(plat::Null()); }, "\nPodaj JM", "xJm"},
        {"price not a number", [](auto* w) { w->xCena->setText("12,3,4"); }, "\nPodaj cenę", "xCena"},
    };
    const int before = Documents();
    for (const Case& c : cases) {
        auto* w = OpenReceipt();
        ASSERT_NE(w, nullptr);
        FillItem(w);
        c.spoil(w);
        sessiontest::DialogAnswerer answerer;
        w->ZapiszBtn->click();
        ASSERT_EQ(answerer.shown().size(), 1u) << c.what;
        EXPECT_EQ(answerer.shown()[0].title, " U W A G A !!!") << c.what;
        EXPECT_EQ(answerer.shown()[0].text, c.text) << c.what;
        ASSERT_NE(w->focusWidget(), nullptr) << c.what;
        EXPECT_EQ(w->focusWidget()->objectName().toStdString(), c.focus) << c.what;
        EXPECT_EQ(Session().OpenWindow("TfPrzychod"), w) << c.what;  // the window stays
        w->AnulujBtn->click();
        Settle();
    }
    EXPECT_EQ(Documents(), before);
    EXPECT_EQ(Sql("SELECT count(*) FROM qxKartoteki WHERE Symbol = 'NOWY-1'"), "0");
    EXPECT_EQ(Sql("SELECT NrP FROM qxUstawienia WHERE JK = 1"), "2");  // every number given back
}

// Amounts typed as a clerk types them: a price, a quantity or a value (quantity times price)
// above what the prints show is refused with a message naming the largest one, the focus on the
// field to correct and nothing written; the largest amounts are saved to the cent.
TEST_P(ReceiptTest, AmountsAboveThePrintsAreRefusedAndTheLargestAreSavedToTheCent)
{
    struct Case {
        const char* quantity;
        const char* price;
        const char* text;    // "" when saved
        const char* focus;
    };
    const std::vector<Case> cases = {
        {"5", "1000000000", "\nCena nie może być większa niż 999 999 999,99.", "xCena"},
        {"5", "922337203685477,58", "\nCena nie może być większa niż 999 999 999,99.", "xCena"},
        {"100000", "10", "\nIlość nie może być większa niż 99 999,99.", "xIlosc"},
        {"1000,01", "999999999,99", "\nWartość (ilość razy cena) nie może być większa niż 999 999 999 999,99.", "xCena"},
        {"999,99", "999999999,99", "", ""},
    };
    const int before = Documents();
    for (const Case& c : cases) {
        auto* w = OpenReceipt();
        ASSERT_NE(w, nullptr);
        FillItem(w);
        testsupport::FillField(w->xIlosc, QString::fromUtf8(c.quantity));
        testsupport::FillField(w->xCena, QString::fromUtf8(c.price));
        const std::string number = Text(w->xDokument);
        sessiontest::DialogAnswerer answerer;
        QTest::mouseClick(w->ZapiszBtn, Qt::LeftButton);
        Settle();
        if (*c.text) {
            ASSERT_EQ(answerer.shown().size(), 1u) << c.price;
            EXPECT_EQ(answerer.shown()[0].title, " U W A G A !!!") << c.price;
            EXPECT_EQ(answerer.shown()[0].text, c.text) << c.price;
            ASSERT_NE(w->focusWidget(), nullptr) << c.price;
            EXPECT_EQ(w->focusWidget()->objectName().toStdString(), c.focus) << c.price;
            // What was typed stays.
            EXPECT_EQ(Text(w->xCena), c.price);
            EXPECT_EQ(Text(w->xIlosc), c.quantity);
            EXPECT_EQ(Documents(), before) << c.price;
            w->AnulujBtn->click();
            Settle();
        } else {
            EXPECT_TRUE(answerer.shown().empty()) << answerer.shown().front().text;
            EXPECT_EQ(Sql("SELECT Ilosc || '|' || Cena FROM qxDokumenty WHERE NumerDokumentu = '" + number + "'"),
                      "999.9900|999999999.9900");
        }
    }
}

// Two receipts of the largest item, 999 pieces at 999 999 999,99, on one card: the second
// would make the card worth 1 997 999 999 980,02, more than any value the prints show, and is
// refused with a message naming the card's stock, its price and the largest value, the focus on
// the quantity and what was typed kept; with a quantity the card can take it is saved.
TEST_P(ReceiptTest, AReceiptThatWouldTakeTheCardBeyondTheLargestValueIsRefused)
{
    auto* w = OpenReceipt();
    ASSERT_NE(w, nullptr);
    const auto item = [&](const char* quantity) {
        ChooseCard(w, "03", "NOWY-2");
        w->xOpis->setText("Serwer");
        w->xJm->SetKeyValue(plat::Variant("szt"));
        testsupport::FillField(w->xIlosc, QString::fromUtf8(quantity));
        testsupport::FillField(w->xCena, "999999999,99");
    };
    SetRow(w, "Uz_dokad", "MAG");
    item("999");
    sessiontest::DialogAnswerer answerer;
    QTest::mouseClick(w->ZapiszDalejBtn, Qt::LeftButton);
    Settle();
    ASSERT_TRUE(answerer.shown().empty()) << answerer.shown().front().text;
    const std::string card = "SELECT Ilosc || '|' || Cena FROM qxKartoteki WHERE Symbol = 'NOWY-2'";
    ASSERT_EQ(Sql(card), "999.0000|999999999.9900");

    item("999");
    QTest::mouseClick(w->ZapiszBtn, Qt::LeftButton);
    Settle();
    ASSERT_EQ(answerer.shown().size(), 1u);
    EXPECT_EQ(answerer.shown()[0].title, " U W A G A !!!");
    EXPECT_EQ(answerer.shown()[0].text, "\nWartość kartoteki (stan 1 998 razy cena 999 999 999,99) nie może być "
                                        "większa niż 999 999 999 999,99.");
    ASSERT_NE(w->focusWidget(), nullptr);
    EXPECT_EQ(w->focusWidget()->objectName().toStdString(), "xIlosc");
    EXPECT_EQ(Text(w->xIlosc), "999");
    EXPECT_EQ(Text(w->xCena), "999999999,99");
    EXPECT_EQ(Sql(card), "999.0000|999999999.9900");
    ASSERT_EQ(Session().OpenWindow("TfPrzychod"), w);

    // The quantity put right: the card is then worth 999 999 999 990,00.
    testsupport::FillField(w->xIlosc, "1");
    QTest::mouseClick(w->ZapiszBtn, Qt::LeftButton);
    Settle();
    EXPECT_EQ(answerer.shown().size(), 1u);
    EXPECT_EQ(Sql(card), "1000.0000|999999999.9900");
}

TEST_P(ReceiptTest, NumberIsReservedAtOnceAndGivenBackOnlyWhileStillTheLast)
{
    auto* w = OpenReceipt();
    EXPECT_EQ(Text(w->xDokument), "P3/2024");
    EXPECT_EQ(w->ReservedNumber(), 3);
    EXPECT_EQ(Sql("SELECT NrP FROM qxUstawienia WHERE JK = 1"), "3");
    w->AnulujBtn->click();
    Settle();
    EXPECT_EQ(Session().OpenWindow("TfPrzychod"), nullptr);
    EXPECT_EQ(Sql("SELECT NrP FROM qxUstawienia WHERE JK = 1"), "2");

    // Another workstation takes the next number meanwhile: this one is not given back.
    w = OpenReceipt();
    EXPECT_EQ(Text(w->xDokument), "P3/2024");
    Sql("SELECT * FROM qx_NumerRezerwuj(1, 1)");
    w->AnulujBtn->click();
    Settle();
    EXPECT_EQ(Sql("SELECT NrP FROM qxUstawienia WHERE JK = 1"), "4");

    // Numbering off: the number is typed and the counter left alone.
    Sql("UPDATE qxUstawienia SET PodpNumer = false WHERE JK = 1");
    w = OpenReceipt();
    EXPECT_EQ(Text(w->xDokument), "");
    EXPECT_EQ(w->ReservedNumber(), 0);
    w->AnulujBtn->click();
    Settle();
    EXPECT_EQ(Sql("SELECT NrP FROM qxUstawienia WHERE JK = 1"), "4");
}

TEST_P(ReceiptTest, ConcurrentReservationsNeverShareANumber)
{
    const std::string conninfo = Cluster().connectionString(database_, login_.name, login_.password);
    constexpr int kThreads = 4, kEach = 25;
    std::vector<std::vector<int>> taken(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            PGconn* conn = PQconnectdb(conninfo.c_str());
            for (int i = 0; i < kEach && PQstatus(conn) == CONNECTION_OK; ++i) {
                PGresult* r = PQexec(conn, "SELECT \"Numer\" FROM qx_NumerRezerwuj(1, 1)");
                if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1)
                    taken[t].push_back(std::stoi(PQgetvalue(r, 0, 0)));
                PQclear(r);
            }
            PQfinish(conn);
        });
    // The window reserves while the others do.
    auto* w = OpenReceipt();
    for (std::thread& t : threads)
        t.join();
    std::set<int> numbers{w->ReservedNumber()};
    for (const auto& list : taken) {
        EXPECT_EQ(list.size(), static_cast<size_t>(kEach));
        numbers.insert(list.begin(), list.end());
    }
    EXPECT_EQ(numbers.size(), static_cast<size_t>(kThreads * kEach + 1));
    EXPECT_EQ(*numbers.begin(), 3);
    EXPECT_EQ(*numbers.rbegin(), 3 + kThreads * kEach);
    EXPECT_EQ(Sql("SELECT NrP FROM qxUstawienia WHERE JK = 1"), std::to_string(3 + kThreads * kEach));
}

TEST_P(ReceiptTest, SeveralItemsUnderOneNumberThenThePrintOfTheDocument)
{
    auto* w = OpenReceipt();
    FillItem(w);
    SetRow(w, "DataDokumentu", "15-03-2024");
    w->ZapiszDalejBtn->click();
    EXPECT_EQ(w->SavedItems(), 1);
    EXPECT_FALSE(w->SaveAndNext());
    // The new item keeps number, dates and user; the card fields but the group start empty.
    EXPECT_EQ(w->qDokument->State(), plat::TDataSetState::dsInsert);
    EXPECT_EQ(Text(w->xDokument), "P3/2024");
    EXPECT_EQ(w->qDokument->FieldByName("Uz_dokad")->AsString(), "MAG");
    EXPECT_EQ(w->qDokument->FieldByName("DataDokumentu")->AsString(), "15-03-2024");
    EXPECT_TRUE(w->qDokument->FieldByName("Ilosc")->IsNull());
    EXPECT_EQ(Text(w->xIlosc), "");
    EXPECT_EQ(Text(w->xSymbol), "");
    EXPECT_EQ(Text(w->xOpis), "");
    EXPECT_TRUE(w->xJm->KeyValue().IsNull());
    EXPECT_EQ(plat::VarToStr(w->xGrupa->KeyValue()), "03");

    // An existing card takes the window's name, unit and price.
    SetRow(w, "Ilosc", "2");
    ChooseCard(w, "0101", "BIU-01");
    EXPECT_EQ(w->CardUID(), CardUid(101));
    EXPECT_EQ(Text(w->xOpis), "Biurko narożne");
    w->xOpis->setText("Biurko narożne duże");
    w->xJm->SetKeyValue(plat::Variant("kpl"));
    SetRow(w, "Cena", "900");
    w->ZapiszDalejBtn->click();
    EXPECT_EQ(w->SavedItems(), 2);

    // A negative quantity passes.
    SetRow(w, "Ilosc", "-1");
    ChooseCard(w, "0101", "BIU-01");
    w->xCena->setText("900");
    w->ZapiszBtn->click();
    Settle();
    EXPECT_EQ(Session().OpenWindow("TfPrzychod"), nullptr);

    EXPECT_EQ(Sql("SELECT count(*) || '|' || count(DISTINCT DataDokumentu) || '|' || count(DISTINCT DataOperacji) "
                  "FROM qxDokumenty WHERE NumerDokumentu = 'P3/2024' AND TypOperacji = 1 AND Uz_dokad = 'MAG'"),
              "3|1|1");
    EXPECT_EQ(Sql("SELECT Opis || '|' || Jm || '|' || Cena || '|' || Ilosc FROM qxKartoteki WHERE UID = '" +
                  DbUid(101) + "'"),
              "Biurko narożne duże|kpl|900.0000|5.0000");
    EXPECT_EQ(Sql("SELECT Ilosc FROM qxRozmieszczenie WHERE UID_Kartoteka = '" + DbUid(101) + "' AND Uz = 'MAG'"),
              "3.0000");
    EXPECT_EQ(Sql("SELECT JK || '|' || Ilosc FROM qxKartoteki WHERE Symbol = 'NOWY-1'"), "1|5.0000");
    EXPECT_EQ(Sql("SELECT NrP FROM qxUstawienia WHERE JK = 1"), "3");

    // The print of the document takes the receipt's type, date and number.
    auto* print = Session().OpenWindow<app::TfZestawienia>("TfZestawienia");
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(Session().SummaryMode, 7);
    EXPECT_EQ(print->xTyp->currentIndex(), 0);
    EXPECT_EQ(print->xSymbol->text().toStdString(), "P3/2024");
    EXPECT_EQ(print->xDataOd->ValueAsString(), "15-03-2024");
}

TEST_P(ReceiptTest, CardKeepsTheRoundedPriceAndTheTrimmedSymbol)
{
    struct Case {
        const char* typed;
        const char* card;
        const char* document;
    };
    const std::vector<Case> cases = {{"12,345", "12.3400", "12.3450"},
                                     {"12,355", "12.3600", "12.3550"},
                                     {"0", "0.0000", "0.0000"}};
    int n = 0;
    for (const Case& c : cases) {
        auto* w = OpenReceipt();
        const std::string symbol = "CENA-" + std::to_string(++n);
        FillItem(w, "  " + symbol + " ");
        Type(w->xCena, c.typed);
        w->ZapiszBtn->click();
        Settle();
        EXPECT_EQ(Sql("SELECT k.Cena || '|' || d.Cena FROM qxKartoteki k JOIN qxDokumenty d ON d.UID_Kartoteka = k.UID "
                      "WHERE k.Symbol = '" + symbol + "'"),
                  std::string(c.card) + "|" + c.document)
            << c.typed;
    }
    EXPECT_EQ(plat::CurrToStr(app::CardPrice(plat::StrToCurr("2,125"))), "2,12");
    EXPECT_EQ(plat::CurrToStr(app::CardPrice(plat::StrToCurr("-2,135"))), "-2,14");
}

TEST_P(ReceiptTest, CardLookupStaysWithinTheUnitAndTakesAnyText)
{
    auto* w = OpenReceipt();
    ChooseCard(w, "0101", " BIU-01  ");
    EXPECT_EQ(w->CardUID(), CardUid(101));
    EXPECT_EQ(Text(w->xOpis), "Biurko narożne");
    EXPECT_EQ(plat::VarToStr(w->xJm->KeyValue()), "szt");
    EXPECT_EQ(w->qDokument->FieldByName("UID_Kartoteka")->AsString(), CardUid(101));
    EXPECT_EQ(w->qDokument->FieldByName("Cena")->AsCurrency(), plat::Currency::FromInt(850));

    // An apostrophe is only a character of the symbol: no card, nothing fails.
    sessiontest::DialogAnswerer answerer;
    ChooseCard(w, "0101", "BIU'01");
    EXPECT_TRUE(answerer.shown().empty());
    EXPECT_EQ(w->CardUID(), "");
    EXPECT_EQ(Text(w->xOpis), "");
    EXPECT_TRUE(w->qDokument->FieldByName("UID_Kartoteka")->IsNull());
    w->AnulujBtn->click();
    Settle();

    // The same group and symbol in the other unit is that unit's card (the login may work there).
    Sql(std::string("INSERT INTO fksJednKalkUz (Login, JK) VALUES ('") + login_.name + "', 2)");
    Session().Unit = 2;
    w = OpenReceipt();
    EXPECT_EQ(Text(w->xDokument), "P/2/24");
    ChooseCard(w, "0101", "BIU-01");
    EXPECT_EQ(w->CardUID(), CardUid(201));
    EXPECT_EQ(Text(w->xOpis), "Biurko proste");
    FillItem(w, "BIU-01");
    w->xGrupa->SetKeyValue(plat::Variant("0101"));
    w->ZapiszBtn->click();
    Settle();
    EXPECT_EQ(Sql("SELECT JK || '|' || Opis FROM qxKartoteki WHERE Grupa = '0101' AND Symbol = 'BIU-01' ORDER BY JK"),
              "1|Biurko narożne\n2|Czajnik");
}

TEST_P(ReceiptTest, PrefilledFromTheCardIndexCurrentCard)
{
    auto* cards = Open<app::TfKartoteki>("TfKartoteki");
    ASSERT_NE(cards, nullptr);
    cards->GoToCard(CardUid(103));
    auto* w = OpenReceipt();
    EXPECT_EQ(w->CardUID(), CardUid(103));
    EXPECT_EQ(plat::VarToStr(w->xGrupa->KeyValue()), "0201");
    EXPECT_EQ(Text(w->xSymbol), "PC-01");
    EXPECT_EQ(Text(w->xOpis), "Komputer stacjonarny");
    EXPECT_EQ(plat::VarToStr(w->xJm->KeyValue()), "kpl");
    EXPECT_EQ(w->qDokument->FieldByName("Cena")->AsCurrency(), plat::Currency::FromInt(3200));

    SetRow(w, "Uz_dokad", "U02");
    SetRow(w, "Ilosc", "1");
    w->ZapiszBtn->click();
    Settle();
    EXPECT_TRUE(cards->NeedsRefresh);
    EXPECT_EQ(Sql("SELECT Ilosc FROM qxKartoteki WHERE UID = '" + DbUid(103) + "'"), "4.0000");
    EXPECT_EQ(Sql("SELECT Ilosc FROM qxRozmieszczenie WHERE UID_Kartoteka = '" + DbUid(103) + "' AND Uz = 'U02'"),
              "1.0000");
}

TEST_P(ReceiptTest, FailedSaveWritesNothingAndKeepsWhatWasTyped)
{
    struct Case {
        const char* what;
        const char* trigger;
    };
    // The server refuses the document row when it is written, or only at the commit.
    const std::vector<Case> cases = {
        {"row refused",
         "CREATE TRIGGER odmowa BEFORE INSERT ON qxDokumenty FOR EACH ROW EXECUTE FUNCTION odmowa()"},
        {"commit refused",
         "CREATE CONSTRAINT TRIGGER odmowa AFTER INSERT ON qxDokumenty DEFERRABLE INITIALLY DEFERRED "
         "FOR EACH ROW EXECUTE FUNCTION odmowa()"},
    };
    Sql("CREATE FUNCTION odmowa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "RAISE EXCEPTION 'Dokument odrzucony'; END $$");
    const int before = Documents();
    for (const Case& c : cases) {
        Sql(c.trigger);
        auto* w = OpenReceipt();
        FillItem(w);
        Type(w->xUwagi, "pilne");
        sessiontest::DialogAnswerer answerer;
        w->ZapiszDalejBtn->click();
        ASSERT_EQ(answerer.shown().size(), 1u) << c.what;
        EXPECT_EQ(answerer.shown()[0].title, "Błąd z serwera!") << c.what;
        EXPECT_NE(answerer.shown()[0].text.find("Dokument odrzucony"), std::string::npos) << answerer.shown()[0].text;
        EXPECT_EQ(Documents(), before) << c.what;
        EXPECT_EQ(Sql("SELECT count(*) FROM qxKartoteki WHERE Symbol = 'NOWY-1'"), "0") << c.what;
        EXPECT_FALSE(data_->SERWER->InTransaction());

        // Nothing is counted, nothing is printed, and every value typed is still there.
        EXPECT_EQ(Session().OpenWindow("TfPrzychod"), w) << c.what;
        EXPECT_EQ(Session().OpenWindow("TfZestawienia"), nullptr) << c.what;
        EXPECT_EQ(w->SavedItems(), 0) << c.what;
        EXPECT_TRUE(w->SaveAndNext()) << c.what;
        EXPECT_EQ(w->CardUID(), "") << c.what;
        EXPECT_EQ(w->qDokument->State(), plat::TDataSetState::dsInsert) << c.what;
        EXPECT_EQ(Text(w->xDokument), "P3/2024") << c.what;
        EXPECT_EQ(Text(w->xUwagi), "Pilne") << c.what;
        EXPECT_EQ(w->qDokument->FieldByName("Opis")->AsString(), "Pilne") << c.what;
        EXPECT_EQ(w->qDokument->FieldByName("Uz_dokad")->AsString(), "MAG") << c.what;
        EXPECT_EQ(w->qDokument->FieldByName("Ilosc")->AsCurrency(), plat::Currency::FromInt(5)) << c.what;
        EXPECT_EQ(Text(w->xSymbol), "NOWY-1") << c.what;
        EXPECT_EQ(Text(w->xOpis), "Czajnik") << c.what;

        // Once the server accepts it, the same values are saved (as the next-item save asked).
        Sql("DROP TRIGGER odmowa ON qxDokumenty");
        answerer.clear();
        w->ZapiszBtn->click();
        EXPECT_TRUE(answerer.shown().empty()) << c.what;
        EXPECT_EQ(w->SavedItems(), 1) << c.what;
        EXPECT_EQ(Sql("SELECT count(*) FROM qxDokumenty d JOIN qxKartoteki k ON k.UID = d.UID_Kartoteka "
                      "WHERE k.Symbol = 'NOWY-1' AND d.Opis = 'Pilne' AND d.NumerDokumentu = 'P3/2024'"),
                  "1")
            << c.what;
        w->AnulujBtn->click();
        Settle();
        Sql("DELETE FROM qxDokumenty WHERE NumerDokumentu = 'P3/2024'; DELETE FROM qxKartoteki WHERE Symbol = 'NOWY-1'; "
            "UPDATE qxUstawienia SET NrP = 2 WHERE JK = 1");
    }
}

// Breaks the window's connection the way a network fault does: the server ends the session.
void BreakConnection(const std::function<std::string(const std::string&)>& sql)
{
    sql("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity "
        "WHERE datname = current_database() AND pid <> pg_backend_pid()");
}

TEST_P(ReceiptTest, AnUnansweredSaveIsCheckedAfterReconnectingAndNeverSavedTwice)
{
    const auto sql = [this](const std::string& text) { return Sql(text); };
    const int before = Documents();
    auto* w = OpenReceipt();
    FillItem(w);
    sessiontest::DialogAnswerer answerer;

    // The connection is gone and the item did not reach the server: the window says so.
    BreakConnection(sql);
    w->ZapiszDalejBtn->click();
    ASSERT_EQ(answerer.shown().size(), 1u);
    EXPECT_NE(answerer.shown()[0].text.find("Błąd połączenia"), std::string::npos) << answerer.shown()[0].text;
    EXPECT_EQ(Documents(), before);
    EXPECT_EQ(w->SavedItems(), 0);
    const std::string uid = w->ItemUID();
    ASSERT_FALSE(uid.empty());

    // The next try committed on the server but its answer was lost with the connection: the
    // outcome is asked for after reconnecting, and the item counts as saved, once.
    Sql("SELECT * FROM qx_PrzychodZapisz(1, '03', 'NOWY-1', 'Czajnik', 'szt', 99.5, '2024-03-15', 'P3/2024', "
        "'2024-03-15', NULL, 5, 99.5, 'MAG', '" + uid + "')");
    // The window's connection is up again, so the save's own statement is the one that finds it
    // broken.
    data_->SERWER->CheckConnected();
    BreakConnection(sql);
    answerer.clear();
    w->ZapiszDalejBtn->click();
    EXPECT_TRUE(answerer.shown().empty());
    EXPECT_EQ(w->SavedItems(), 1);
    EXPECT_EQ(Documents(), before + 1);
    EXPECT_EQ(Sql("SELECT count(*) FROM qxDokumenty WHERE UID = '" + uid + "'"), "1");
    EXPECT_TRUE(w->ItemUID().empty());

    // A repeated call with a saved item's UID saves nothing more.
    Sql("SELECT * FROM qx_PrzychodZapisz(1, '03', 'NOWY-1', 'Czajnik', 'szt', 99.5, '2024-03-15', 'P3/2024', "
        "'2024-03-15', NULL, 5, 99.5, 'MAG', '" + uid + "')");
    EXPECT_EQ(Documents(), before + 1);
    EXPECT_EQ(Sql("SELECT Ilosc FROM qxKartoteki WHERE Symbol = 'NOWY-1'"), "5.0000");
    w->AnulujBtn->click();
    Settle();
}

TEST_P(ReceiptTest, AbandoningAfterASavedItemKeepsTheReservedNumber)
{
    auto* w = OpenReceipt();
    EXPECT_EQ(Text(w->xDokument), "P3/2024");
    FillItem(w);
    w->ZapiszDalejBtn->click();
    ASSERT_EQ(w->SavedItems(), 1);
    w->AnulujBtn->click();
    Settle();
    EXPECT_EQ(Session().OpenWindow("TfPrzychod"), nullptr);
    // "P3/2024" is on a saved item: the counter does not go back.
    EXPECT_EQ(Sql("SELECT NrP FROM qxUstawienia WHERE JK = 1"), "3");
    EXPECT_EQ(Sql("SELECT count(*) FROM qxDokumenty WHERE NumerDokumentu = 'P3/2024'"), "1");
}

// A clerk's receipt of two items by the keyboard and the mouse alone: each edit reached by a
// click and typed into, each list reached by Tab and gone through with the arrow keys, "Zapisz i
// następna pozycja" clicked; the second item is an existing card found when the symbol is left.
// Each item is on the server as soon as it is saved, its typed price read back from the card and
// the document, and the window shows the next item: the card fields and the quantity as empty as
// when the window opened, the number, the user and the group kept. Keys it does not handle leave
// it as it shows.
TEST_P(ReceiptTest, ItemsTypedAtTheKeyboardAreSavedOneAfterAnotherAndTheNextItemIsShown)
{
    testsupport::SteadyCursor steady;
    testsupport::ParkMouse();
    auto* w = OpenReceipt();
    ASSERT_NE(w, nullptr);
    auto* user = w->findChild<app::TVusk_DBLookupComboBox*>("xUz");
    ASSERT_NE(user, nullptr);
    const std::string number = Text(w->xDokument);
    const std::string card101 = "SELECT Ilosc FROM qxKartoteki WHERE UID = '" + DbUid(101) + "'";
    const std::string quantityBefore = Sql(card101);
    // The edits the next item starts empty, as they are shown when the window opens.
    const std::vector<QLineEdit*> emptied = {w->xIlosc, w->xSymbol, w->xOpis, w->xCena};
    std::vector<QImage> opened;
    for (QLineEdit* edit : emptied)
        opened.push_back(edit->grab().toImage());

    struct Item {
        const char* group;
        const char* symbol;
        const char* name;  // typed only for a new card; a found card shows its own
        const char* quantity;
        const char* price;
        const char* stored;  // the price as the server keeps it, on the card and on the document
    };
    const Item items[] = {{"03", "KLAW-1", "Czajnik", "2", "99,95", "99.9500"},
                          {"0101", "BIU-01", nullptr, "3", "850", "850.0000"}};
    int saved = 0;
    for (const Item& item : items) {
        if (saved == 0)
            ChooseByArrows(user, "MAG ");
        testsupport::FillField(w->xIlosc, item.quantity);
        ChooseByArrows(w->xGrupa, QString(item.group) + " ");
        testsupport::FillField(w->xSymbol, item.symbol);
        if (item.name) {
            testsupport::FillField(w->xOpis, QString::fromUtf8(item.name));
            ChooseByArrows(w->xJm, "szt ");
        } else {
            EXPECT_EQ(Text(w->xOpis), "Biurko narożne");
            EXPECT_EQ(plat::VarToStr(w->xJm->KeyValue()), "szt");
            EXPECT_NE(w->xOpis->grab().toImage(), opened[2]);
        }
        testsupport::FillField(w->xCena, item.price);
        EXPECT_TRUE(testsupport::SaveShot(testsupport::WindowShot(*w), QString("item%1-typed.png").arg(saved + 1)));
        sessiontest::DialogAnswerer answerer;
        QTest::mouseClick(w->ZapiszDalejBtn, Qt::LeftButton, {}, w->ZapiszDalejBtn->rect().center());
        QApplication::processEvents();
        EXPECT_TRUE(answerer.shown().empty()) << answerer.shown().front().text;
        ++saved;
        ASSERT_EQ(w->SavedItems(), saved);
        EXPECT_EQ(Sql("SELECT count(*) FROM qxDokumenty d JOIN qxKartoteki k ON k.UID = d.UID_Kartoteka "
                      "WHERE d.NumerDokumentu = '" + number + "' AND k.JK = 1 AND k.Grupa = '" + item.group +
                      "' AND k.Symbol = '" + item.symbol + "' AND d.Ilosc = " + item.quantity + " AND d.Uz_dokad = 'MAG'"),
                  "1")
            << item.symbol;
        EXPECT_EQ(Sql("SELECT d.Cena || ' ' || k.Cena FROM qxDokumenty d JOIN qxKartoteki k ON k.UID = d.UID_Kartoteka "
                      "WHERE d.NumerDokumentu = '" + number + "' AND k.JK = 1 AND k.Symbol = '" + item.symbol + "'"),
                  std::string(item.stored) + " " + item.stored)
            << item.symbol;

        // The next item, as shown: empty edits, the kept values, the focus on the user.
        const QImage next = testsupport::WindowShot(*w);
        EXPECT_TRUE(testsupport::SaveShot(next, QString("item%1-saved.png").arg(saved)));
        for (size_t i = 0; i < emptied.size(); ++i)
            EXPECT_EQ(emptied[i]->grab().toImage(), opened[i]) << emptied[i]->objectName().toStdString();
        EXPECT_EQ(Text(w->xDokument), number);
        EXPECT_EQ(user->currentText().toStdString(), "MAG - Magazyn główny");
        EXPECT_EQ(plat::VarToStr(w->xGrupa->KeyValue()), item.group);
        EXPECT_EQ(QApplication::focusWidget(), user);
        for (auto [key, modifiers] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier},
                                      std::pair{Qt::Key_A, Qt::ControlModifier}}) {
            testsupport::KeyToFocus(*w, key, modifiers);
            EXPECT_EQ(Session().OpenWindow("TfPrzychod"), w) << key;
            EXPECT_EQ(testsupport::WindowShot(*w), next) << key;
        }
    }
    EXPECT_EQ(Sql(card101), Sql("SELECT " + quantityBefore + " + 3"));
    EXPECT_EQ(Sql("SELECT count(*) FROM qxDokumenty WHERE NumerDokumentu = '" + number + "'"), "2");

    // Typing on after the saves: the symbol edit takes keys and leaves on Tab; the window lives.
    testsupport::SweepKeysOnEdit(*w, w->xSymbol, "KLAW-2", "item3-symbol.png");
    EXPECT_EQ(Session().OpenWindow("TfPrzychod"), w);
    w->AnulujBtn->click();
    Settle();
    EXPECT_EQ(Sql("SELECT count(*) FROM qxDokumenty WHERE NumerDokumentu = '" + number + "'"), "2");
}

// Reaches an edit with a click and selects what it holds, as a clerk does before typing over it.
void ClickIntoEdit(QLineEdit* edit)
{
    QApplication::setActiveWindow(edit->window());
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), edit) << edit->objectName().toStdString();
    testsupport::KeyToFocus(*edit->window(), Qt::Key_A, Qt::ControlModifier);
}

// Amounts typed on the numeric keypad, whose decimal key the Polish layout gives as ".": the
// quantity and the price take the program's decimal comma, the item is saved as typed, and the
// card index shows the card's new price with a comma.
TEST_P(ReceiptTest, AmountsTypedOnTheKeypadAreSavedAndShownWithAComma)
{
    testsupport::SteadyCursor steady;
    testsupport::ParkMouse();
    auto* w = OpenReceipt();
    ASSERT_NE(w, nullptr);
    FillItem(w, "KLAW-NUM");
    sessiontest::DialogAnswerer answerer;
    for (auto [edit, keys, shown] : {std::tuple{w->xIlosc, "1.5", "1,5"}, std::tuple{w->xCena, "12.34", "12,34"}}) {
        ClickIntoEdit(edit);
        testsupport::KeypadToFocus(*w, keys);
        EXPECT_EQ(Text(edit), shown);
    }
    EXPECT_TRUE(testsupport::SaveShot(testsupport::WindowShot(*w), QString("keypad_%1.png").arg(login_.name)));
    QTest::mouseClick(w->ZapiszBtn, Qt::LeftButton, {}, w->ZapiszBtn->rect().center());
    Settle();
    EXPECT_TRUE(answerer.shown().empty()) << answerer.shown().front().title << answerer.shown().front().text;
    EXPECT_EQ(Sql("SELECT d.Ilosc || '|' || d.Cena || '|' || k.Cena FROM qxDokumenty d "
                  "JOIN qxKartoteki k ON k.UID = d.UID_Kartoteka WHERE k.Symbol = 'KLAW-NUM'"),
              "1.5000|12.3400|12.3400");

    auto* cards = Open<app::TfKartoteki>("TfKartoteki");
    ASSERT_NE(cards, nullptr);
    ASSERT_TRUE(cards->qKartoteki->Locate("Symbol", plat::Variant("KLAW-NUM")));
    EXPECT_EQ(plat::Trim(Text(cards->xCena)), "12,34");
}

// The quantity takes only what a quantity is written with: letters typed into it are refused
// (with the bell) and so is pasted text that holds one; digits and the decimal comma are taken,
// and the quantity typed is the one saved.
TEST_P(ReceiptTest, TheQuantityTakesNoLetters)
{
    testsupport::SteadyCursor steady;
    testsupport::ParkMouse();
    auto* w = OpenReceipt();
    ASSERT_NE(w, nullptr);
    FillItem(w, "ILOSC-1");
    ClickIntoEdit(w->xIlosc);
    testsupport::KeyToFocus(*w, Qt::Key_Delete);
    const QImage empty = w->xIlosc->grab().toImage();
    testsupport::TypeToFocus(*w, "abc");
    EXPECT_EQ(Text(w->xIlosc), "");
    EXPECT_EQ(w->xIlosc->grab().toImage(), empty);
    testsupport::TypeToFocus(*w, "2a,5x");
    EXPECT_EQ(Text(w->xIlosc), "2,5");
    for (const auto& [pasted, shown] : {std::pair{"dużo", "2,5"}, std::pair{"3 szt", "2,5"}, std::pair{"3,75", "3,75"}}) {
        QApplication::clipboard()->setText(QString::fromUtf8(pasted));
        testsupport::KeyToFocus(*w, Qt::Key_A, Qt::ControlModifier);
        testsupport::KeyToFocus(*w, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Text(w->xIlosc), shown) << pasted;
    }
    EXPECT_TRUE(testsupport::SaveShot(testsupport::WindowShot(*w), QString("quantity_%1.png").arg(login_.name)));
    sessiontest::DialogAnswerer answerer;
    QTest::mouseClick(w->ZapiszBtn, Qt::LeftButton, {}, w->ZapiszBtn->rect().center());
    Settle();
    EXPECT_TRUE(answerer.shown().empty()) << answerer.shown().front().text;
    EXPECT_EQ(Sql("SELECT d.Ilosc FROM qxDokumenty d JOIN qxKartoteki k ON k.UID = d.UID_Kartoteka "
                  "WHERE k.Symbol = 'ILOSC-1'"),
              "3.7500");
}

class TypedDates : public DocumentFixture {};

// A date its month does not have (31-04, 29-02 of a common year) is refused alike wherever it is
// typed: in the receipt's document date (its field refuses the text) and in the summaries' date
// box, with the same message. The box goes back to the date it showed, Enter runs nothing, and
// the box keeps the focus, also against a click elsewhere. A date that exists is taken.
TEST_F(TypedDates, ADateItsMonthDoesNotHaveIsRefusedAlikeInTheReceiptAndTheSummaries)
{
    testsupport::ParkMouse();
    auto* receipt = Open<app::TfPrzychod>("TfPrzychod");
    ASSERT_NE(receipt, nullptr);
    std::vector<sessiontest::Shown> receiptSays;
    {
        sessiontest::DialogAnswerer answerer;
        ClickIntoEdit(receipt->xDataDok);
        testsupport::TypeToFocus(*receipt, "31-04-2024");
        testsupport::KeyToFocus(*receipt, Qt::Key_Tab);
        receiptSays = answerer.shown();
    }
    ASSERT_EQ(receiptSays.size(), 1u);
    EXPECT_EQ(receipt->qDokument->FieldByName("DataDokumentu")->AsDateTime(), plat::Date());
    receipt->AnulujBtn->click();
    Settle();

    main_->ShowSummaries(11);
    QApplication::processEvents();
    auto* w = Session().OpenWindow<app::TfZestawienia>("TfZestawienia");
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w->window());
    QDateTimeEdit* picker = w->xDataOd->Picker();
    auto* line = picker->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    QLineEdit* other = w->xDataDo->Picker()->findChild<QLineEdit*>();
    ASSERT_NE(other, nullptr);
    enum End { Typed, Tab, Enter, ClickAway };
    struct Case {
        const char* typed;
        End end;
        const char* taken;   // nullptr: refused
    };
    const std::vector<Case> cases = {
        {"31042024", Typed, nullptr}, {"29022023", Typed, nullptr},     {"3104", Tab, nullptr},
        {"3104", Enter, nullptr},     {"31-04", ClickAway, nullptr},    {"29022024", Typed, "29-02-2024"},
        {"3103", Tab, "31-03-2024"},  {"30-04-2023", Tab, "30-04-2023"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " ending " + std::to_string(c.end));
        w->xDataOd->SetValueAsString("15-01-2024");
        sessiontest::DialogAnswerer answerer;
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(4, line->height() / 2));
        ASSERT_EQ(QApplication::focusWidget(), picker);
        testsupport::KeyToFocus(*w, Qt::Key_Home);
        testsupport::TypeToFocus(*w, c.typed);
        if (c.end == Tab || c.end == Enter)
            testsupport::KeyToFocus(*w, c.end == Tab ? Qt::Key_Tab : Qt::Key_Return);
        if (c.end == ClickAway)
            QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(4, other->height() / 2));
        QApplication::processEvents();
        ASSERT_EQ(Session().OpenWindow("TfZestawienia"), w) << "nothing ran";
        if (c.taken) {
            EXPECT_TRUE(answerer.shown().empty()) << answerer.shown().front().text;
            EXPECT_EQ(w->xDataOd->ValueAsString(), c.taken);
            continue;
        }
        ASSERT_EQ(answerer.shown().size(), 1u);
        EXPECT_EQ(answerer.shown()[0].title, receiptSays[0].title);
        EXPECT_EQ(answerer.shown()[0].text, receiptSays[0].text);
        EXPECT_EQ(w->xDataOd->ValueAsString(), "15-01-2024");
        EXPECT_EQ(line->text().toStdString(), "15-01-2024");
        // A click that took the focus gives it back: the clerk puts the date right first.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == picker; }, 10000));
    }
    EXPECT_TRUE(testsupport::SaveShot(testsupport::WindowShot(*w), "summaries-date-refused.png"));
}

// "Zapisz" clicked straight after a date its month does not have was typed into the document
// date: the date is refused once, with its message, the click presses nothing and nothing is
// saved (no other date in its place); the date typed stays, with the focus, to be put right, and
// the same click then saves the item with it.
TEST_P(ReceiptTest, ZapiszClickedRightAfterARefusedDateSavesNoOtherDate)
{
    testsupport::ParkMouse();
    auto* w = OpenReceipt();
    ASSERT_NE(w, nullptr);
    FillItem(w, "DATA-ZLA");
    const int before = Documents();
    sessiontest::DialogAnswerer answerer;
    ClickIntoEdit(w->xDataDok);
    testsupport::TypeToFocus(*w, "31-04-2024");
    QTest::mouseClick(w->ZapiszBtn, Qt::LeftButton, {}, w->ZapiszBtn->rect().center());
    Settle();
    ASSERT_EQ(Session().OpenWindow("TfPrzychod"), w);
    // Under a window manager the message window gives the focus back some time after it closed.
    const auto backInTheDate = [&] {
        return QTest::qWaitFor([&] {
            return QApplication::activeWindow() == w->window() && QApplication::focusWidget() == w->xDataDok;
        }, 10000);
    };
    EXPECT_TRUE(backInTheDate());
    ASSERT_EQ(answerer.shown().size(), 1u) << "the click pressed Zapisz";
    EXPECT_EQ(answerer.shown()[0].text, "Nieprawidłowa wartość");
    EXPECT_EQ(Documents(), before);
    EXPECT_EQ(Text(w->xDataDok), "31-04-2024");
    EXPECT_TRUE(testsupport::SaveShot(testsupport::WindowShot(*w), QString("zapisz_refused_date_%1.png").arg(login_.name)));

    answerer.clear();
    ASSERT_TRUE(backInTheDate());
    ClickIntoEdit(w->xDataDok);
    testsupport::TypeToFocus(*w, "30-04-2024");
    QTest::mouseClick(w->ZapiszBtn, Qt::LeftButton, {}, w->ZapiszBtn->rect().center());
    Settle();
    EXPECT_TRUE(answerer.shown().empty()) << answerer.shown().front().text;
    EXPECT_EQ(Documents(), before + 1);
    EXPECT_EQ(Sql("SELECT d.DataDokumentu FROM qxDokumenty d JOIN qxKartoteki k ON k.UID = d.UID_Kartoteka "
                  "WHERE k.Symbol = 'DATA-ZLA'"),
              "2024-04-30 00:00:00");
}

TEST_P(ReceiptTest, DocumentWindowsHaveNoCloseBox)
{
    auto* w = OpenReceipt();
    QMdiSubWindow* frame = app::ChildFrame(w);
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
    w->AnulujBtn->click();
    Settle();
    // A window that has a system menu keeps its close box.
    auto* cards = Open<app::TfKartoteki>("TfKartoteki");
    ASSERT_NE(cards, nullptr);
    EXPECT_TRUE(app::ChildFrame(cards)->windowFlags() & Qt::WindowCloseButtonHint);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Logins, ReceiptTest, ::testing::Values(sessiontest::kAdmin, sessiontest::kClerk),
                         sessiontest::LoginName);
