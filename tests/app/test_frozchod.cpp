// The issue and transfer windows: their checks, the card quantities and placement after an issue
// and a transfer, a save with Enter while the symbol still has the focus, a refused post that
// counts nothing, and the prefill from the card index.
#include <functional>

#include "document_window_support.h"
#include "support/focus_keys.h"

using namespace doctest;

namespace {

class MovementTest : public DocumentFixture, public ::testing::WithParamInterface<sessiontest::TestLogin> {
protected:
    MovementTest() { login_ = GetParam(); }

    app::TMovementWindow* OpenWindow(const std::string& className)
    {
        auto* w = Open<app::TMovementWindow>(className);
        EXPECT_NE(w, nullptr) << className;
        return w;
    }

    // A complete item: 1 piece of BIU-01 from MAG (to U02 for a transfer).
    static void FillItem(app::TMovementWindow* w)
    {
        SetRow(w, "Uz_skad", "MAG");
        if (w->TypOperacji() == 3)
            SetRow(w, "Uz_dokad", "U02");
        SetRow(w, "Ilosc", "1");
        ChooseCard(w, "0101", "BIU-01");
    }

    std::string CardState(int card) const
    {
        return Sql("SELECT k.Ilosc || ':' || COALESCE(string_agg(r.Uz || '=' || r.Ilosc, ',' ORDER BY r.Uz), '') "
                   "FROM qxKartoteki k LEFT JOIN qxRozmieszczenie r ON r.UID_Kartoteka = k.UID WHERE k.UID = '" +
                   DbUid(card) + "' GROUP BY k.Ilosc");
    }
};

TEST_P(MovementTest, ChecksStopTheSaveInOrderAndWriteNothing)
{
    struct Case {
        const char* window;
        const char* what;
        std::function<void(app::TMovementWindow*)> spoil;
        const char* text;
        const char* focus;
    };
    const std::vector<Case> cases = {
        {"TfRozchod", "no number", [](auto* w) { SetRow(w, "NumerDokumentu", ""); }, "\nPodaj numer dokumentu", "xDokument"},
        {"TfRozchod", "no user", [](auto* w) { SetRow(w, "Uz_skad", ""); }, "\nPodaj uzytkownika", "xUz"},
        {"TfRozchod", "quantity not a number", [](auto* w) { w->xIlosc->setText("1,2,3"); }, "\nPodaj ilość", "xIlosc"},
        {"TfRozchod", "quantity 0", [](auto* w) { SetRow(w, "Ilosc", "0"); }, "\nPo co dokument z ilością 0", "xIlosc"},
        {"TfRozchod", "no group", [](auto* w) { w->xGrupa->SetKeyValue(plat::Null()); }, "\nPodaj grupe", "xGrupa"},
        {"TfRozchod", "no symbol", [](auto* w) { w->xSymbol->clear(); }, "\nPodaj symbol", "xSymbol"},
        {"TfRozchod", "no such card", [](auto* w) { ChooseCard(w, "0101", "BRAK-1"); },
         "\nWybierz istniejącą kartotekę", "xSymbol"},
        {"TfRozchod", "symbol blanked after a card was found", [](auto* w) { ChooseCard(w, "0101", "   "); },
         "\nWybierz istniejącą kartotekę", "xSymbol"},
        {"TfRozchod", "card of another group", [](auto* w) { w->xGrupa->SetKeyValue(plat::Variant("0102")); },
         "\nWybierz istniejącą kartotekę", "xSymbol"},
        {"TfZmMiejsca", "no number", [](auto* w) { SetRow(w, "NumerDokumentu", ""); }, "\nPodaj numer dokumentu", "xDokument"},
        {"TfZmMiejsca", "no user from", [](auto* w) { SetRow(w, "Uz_skad", ""); }, "\nPodaj uzytkownika skąd", "xUz1"},
        {"TfZmMiejsca", "no user to", [](auto* w) { SetRow(w, "Uz_dokad", ""); }, "\nPodaj uzytkownika dokąd", "xUz2"},
        {"TfZmMiejsca", "no quantity", [](auto* w) { SetRow(w, "Ilosc", ""); }, "\nPodaj ilość", "xIlosc"},
        {"TfZmMiejsca", "no such card", [](auto* w) { ChooseCard(w, "0101", "BIU-02"); },
         "\nWybierz istniejącą kartotekę", "xSymbol"},
    };
    const std::string before = Sql("SELECT count(*) FROM qxDokumenty");
    for (const Case& c : cases) {
        auto* w = OpenWindow(c.window);
        ASSERT_NE(w, nullptr);
        FillItem(w);
        c.spoil(w);
        sessiontest::DialogAnswerer answerer;
        w->ZapiszBtn->click();
        ASSERT_EQ(answerer.shown().size(), 1u) << c.window << ": " << c.what;
        EXPECT_EQ(answerer.shown()[0].title, " U W A G A !!!") << c.what;
        EXPECT_EQ(answerer.shown()[0].text, c.text) << c.window << ": " << c.what;
        ASSERT_NE(w->focusWidget(), nullptr) << c.what;
        EXPECT_EQ(w->focusWidget()->objectName().toStdString(), c.focus) << c.window << ": " << c.what;
        w->AnulujBtn->click();
        Settle();
    }
    EXPECT_EQ(Sql("SELECT count(*) FROM qxDokumenty"), before);
    EXPECT_EQ(Sql("SELECT NrR || '|' || NrZ FROM qxUstawienia WHERE JK = 1"), "1|1");
}

// A quantity typed above what the prints show, or one that makes the item's value (quantity
// times the card's price) larger than they show, is refused in both windows with a message
// naming the largest one; nothing is written.
TEST_P(MovementTest, AmountsAboveThePrintsAreRefused)
{
    Sql("UPDATE qxKartoteki SET Cena = 999999999.99 WHERE JK = 1 AND Symbol = 'BIU-01'");
    struct Case {
        const char* window;
        const char* quantity;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"TfRozchod", "100000", "\nIlość nie może być większa niż 99 999,99."},
        {"TfRozchod", "1001", "\nWartość (ilość razy cena) nie może być większa niż 999 999 999 999,99."},
        // An issue of a negative quantity adds to the card (4 pieces): 1 001 of them are worth too much.
        {"TfRozchod", "-997",
         "\nWartość kartoteki (stan 1 001 razy cena 999 999 999,99) nie może być większa niż 999 999 999 999,99."},
        {"TfZmMiejsca", "100000", "\nIlość nie może być większa niż 99 999,99."},
        {"TfZmMiejsca", "1000,01", "\nWartość (ilość razy cena) nie może być większa niż 999 999 999 999,99."},
    };
    const std::string before = Sql("SELECT count(*) FROM qxDokumenty");
    for (const Case& c : cases) {
        auto* w = OpenWindow(c.window);
        ASSERT_NE(w, nullptr);
        FillItem(w);
        testsupport::FillField(w->xIlosc, QString::fromUtf8(c.quantity));
        sessiontest::DialogAnswerer answerer;
        QTest::mouseClick(w->ZapiszBtn, Qt::LeftButton);
        ASSERT_EQ(answerer.shown().size(), 1u) << c.window << ": " << c.quantity;
        EXPECT_EQ(answerer.shown()[0].text, c.text) << c.window << ": " << c.quantity;
        ASSERT_NE(w->focusWidget(), nullptr);
        EXPECT_EQ(w->focusWidget()->objectName().toStdString(), "xIlosc") << c.window;
        EXPECT_EQ(Text(w->xIlosc), c.quantity);
        w->AnulujBtn->click();
        Settle();
    }
    EXPECT_EQ(Sql("SELECT count(*) FROM qxDokumenty"), before);
}

TEST_P(MovementTest, IssueAndTransferMoveTheCardsQuantityAndPlacement)
{
    EXPECT_EQ(CardState(101), "4.0000:MAG=2.0000,U01=2.0000");

    // An issue of one piece from MAG, at the card's book price.
    auto* issue = OpenWindow("TfRozchod");
    EXPECT_EQ(Text(issue->xDokument), "R2/2024");
    FillItem(issue);
    EXPECT_EQ(Text(issue->xOpis), "Biurko narożne");
    EXPECT_EQ(Text(issue->xJm), "szt");
    EXPECT_EQ(Text(issue->xIloscK), "4");
    issue->ZapiszBtn->click();
    Settle();
    EXPECT_EQ(Session().OpenWindow("TfRozchod"), nullptr);
    EXPECT_EQ(CardState(101), "3.0000:MAG=1.0000,U01=2.0000");
    EXPECT_EQ(Sql("SELECT TypOperacji || '|' || Uz_skad || '|' || COALESCE(Uz_dokad, '-') || '|' || Cena "
                  "FROM qxDokumenty WHERE NumerDokumentu = 'R2/2024'"),
              "2|MAG|-|850.0000");
    auto* print = Session().OpenWindow<app::TfZestawienia>("TfZestawienia");
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->xTyp->currentIndex(), 1);
    EXPECT_EQ(print->xSymbol->text().toStdString(), "R2/2024");
    delete print;

    // A transfer of two items under one number: U01 -> U02, then MAG -> MAG (allowed).
    auto* transfer = OpenWindow("TfZmMiejsca");
    EXPECT_EQ(Text(transfer->xDokument), "Z2/2024");
    FillItem(transfer);
    SetRow(transfer, "Uz_skad", "U01");
    transfer->ZapiszDalejBtn->click();
    EXPECT_EQ(transfer->SavedItems(), 1);
    EXPECT_EQ(transfer->qDokument->FieldByName("Uz_skad")->AsString(), "U01");
    EXPECT_EQ(transfer->qDokument->FieldByName("Uz_dokad")->AsString(), "U02");
    EXPECT_EQ(Text(transfer->xIloscK), "");
    SetRow(transfer, "Uz_skad", "MAG");
    SetRow(transfer, "Uz_dokad", "MAG");
    SetRow(transfer, "Ilosc", "1");
    ChooseCard(transfer, "0101", "BIU-01");
    transfer->ZapiszBtn->click();
    Settle();
    EXPECT_EQ(Session().OpenWindow("TfZmMiejsca"), nullptr);
    EXPECT_EQ(CardState(101), "3.0000:MAG=1.0000,U01=1.0000,U02=1.0000");
    EXPECT_EQ(Sql("SELECT count(*) FROM qxDokumenty WHERE NumerDokumentu = 'Z2/2024' AND TypOperacji = 3"), "2");
    EXPECT_EQ(Sql("SELECT NrR || '|' || NrZ FROM qxUstawienia WHERE JK = 1"), "2|2");
}

TEST_P(MovementTest, EnterInTheSymbolSavesTheCardShown)
{
    auto* w = OpenWindow("TfRozchod");
    FillItem(w);
    EXPECT_EQ(w->CardUID(), CardUid(101));
    // Another card typed, then Enter while the symbol still has the focus.
    w->xGrupa->SetKeyValue(plat::Variant("0102"));
    w->xSymbol->setText("KRZ-01");
    QTest::keyClick(w->xSymbol, Qt::Key_Return);
    Settle();
    EXPECT_EQ(Session().OpenWindow("TfRozchod"), nullptr);
    EXPECT_EQ(Sql("SELECT UID_Kartoteka || '|' || Cena FROM qxDokumenty WHERE NumerDokumentu = 'R2/2024'"),
              DbUid(102) + "|320.5000");
    EXPECT_EQ(CardState(101), "4.0000:MAG=2.0000,U01=2.0000");
}

TEST_P(MovementTest, RefusedPostCountsNothingAndKeepsTheRow)
{
    Sql("CREATE FUNCTION odmowa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "RAISE EXCEPTION 'Dokument odrzucony'; END $$; "
        "CREATE TRIGGER odmowa BEFORE INSERT ON qxDokumenty FOR EACH ROW EXECUTE FUNCTION odmowa()");
    auto* w = OpenWindow("TfZmMiejsca");
    FillItem(w);
    sessiontest::DialogAnswerer answerer;
    w->ZapiszDalejBtn->click();
    ASSERT_EQ(answerer.shown().size(), 1u);
    EXPECT_EQ(answerer.shown()[0].title, "Błąd z serwera!");
    EXPECT_EQ(w->SavedItems(), 0);
    EXPECT_TRUE(w->SaveAndNext());
    EXPECT_EQ(w->qDokument->State(), plat::TDataSetState::dsInsert);
    EXPECT_EQ(w->qDokument->FieldByName("Uz_dokad")->AsString(), "U02");
    EXPECT_EQ(Text(w->xSymbol), "BIU-01");
    EXPECT_EQ(Session().OpenWindow("TfZestawienia"), nullptr);

    // "&Porzuć" with nothing saved gives the number back.
    w->AnulujBtn->click();
    Settle();
    EXPECT_EQ(Sql("SELECT NrZ FROM qxUstawienia WHERE JK = 1"), "1");
    EXPECT_EQ(CardState(101), "4.0000:MAG=2.0000,U01=2.0000");
}

TEST_P(MovementTest, AnUnansweredPostIsCheckedAfterReconnectingAndNeverSavedTwice)
{
    auto* w = OpenWindow("TfRozchod");
    FillItem(w);
    sessiontest::DialogAnswerer answerer;
    const auto breakConnection = [this] {
        Sql("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity "
            "WHERE datname = current_database() AND pid <> pg_backend_pid()");
    };

    // The connection is gone and the row did not reach the server: the window says so.
    breakConnection();
    w->ZapiszDalejBtn->click();
    ASSERT_EQ(answerer.shown().size(), 1u);
    EXPECT_NE(answerer.shown()[0].text.find("Błąd połączenia"), std::string::npos) << answerer.shown()[0].text;
    EXPECT_EQ(w->SavedItems(), 0);
    EXPECT_EQ(CardState(101), "4.0000:MAG=2.0000,U01=2.0000");
    const std::string uid = w->qDokument->FieldByName("UID")->AsString();
    ASSERT_FALSE(uid.empty());

    // The next post committed but its answer was lost: the outcome is asked for after
    // reconnecting, and the item counts as saved, once.
    Sql("INSERT INTO qxDokumenty (UID, UID_Kartoteka, DataDokumentu, NumerDokumentu, TypOperacji, Ilosc, Uz_skad) "
        "VALUES ('" + uid + "', '" + DbUid(101) + "', '2024-05-01', 'R1', 2, 1, 'MAG')");
    breakConnection();
    answerer.clear();
    w->ZapiszDalejBtn->click();
    EXPECT_TRUE(answerer.shown().empty());
    EXPECT_EQ(w->SavedItems(), 1);
    EXPECT_EQ(CardState(101), "3.0000:MAG=1.0000,U01=2.0000");
    EXPECT_EQ(w->qDokument->State(), plat::TDataSetState::dsInsert);
    EXPECT_TRUE(w->qDokument->FieldByName("UID")->IsNull());
    w->AnulujBtn->click();
    Settle();
}

TEST_P(MovementTest, PrefilledFromTheCardIndexWithTheCurrentQuantity)
{
    auto* cards = Open<app::TfKartoteki>("TfKartoteki");
    ASSERT_NE(cards, nullptr);
    cards->GoToCard(CardUid(102));
    auto* w = OpenWindow("TfRozchod");
    EXPECT_EQ(w->CardUID(), CardUid(102));
    EXPECT_EQ(Text(w->xSymbol), "KRZ-01");
    EXPECT_EQ(Text(w->xOpis), "Krzesło obrotowe");
    EXPECT_EQ(Text(w->xJm), "szt");
    EXPECT_EQ(Text(w->xIloscK), "8");
    EXPECT_EQ(w->qDokument->FieldByName("UID_Kartoteka")->AsString(), CardUid(102));
    SetRow(w, "Uz_skad", "U02");
    SetRow(w, "Ilosc", "3");
    w->ZapiszBtn->click();
    Settle();
    EXPECT_TRUE(cards->NeedsRefresh);
    EXPECT_EQ(CardState(102), "5.0000:MAG=5.0000");
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Logins, MovementTest, ::testing::Values(sessiontest::kAdmin, sessiontest::kClerk),
                         sessiontest::LoginName);
