// The card index: editing each tab writes only the changed columns, the checks of a card and a
// document row, a refused save keeps what was typed, deleting a document row once, keeping the
// current card by UID after a refresh, and the tabs with an empty list.
#include <QPointer>
#include <QTabWidget>
#include <QTest>

#include "app/core/session.h"
#include "app/widgets/vusk_improved_controls.h"
#include "card_index_support.h"
#include "support/focus_keys.h"
#include "support/random_input.h"
#include "support/temp_dir.h"
#include "platform/rtl/strings.h"

using namespace cardtest;
using app::TVuskNavBtn;
using plat::TDataSetState;

namespace {

class CardIndexTest : public CardIndexFixture, public ::testing::WithParamInterface<sessiontest::TestLogin> {
protected:
    CardIndexTest() { login_ = GetParam(); }

    void SetUp() override
    {
        CardIndexFixture::SetUp();
        cards_ = Open<app::TfKartoteki>("TfKartoteki");
        ASSERT_NE(cards_, nullptr);
    }

    void ShowTab(QWidget* tab) { cards_->PC->setCurrentWidget(tab); }

    app::TfKartoteki* cards_ = nullptr;
};

TEST_P(CardIndexTest, TheFirstRowIsShownUnderTheDisplayFormats)
{
    // The first card is shown as soon as the window opens, before any move.
    const std::string price = cards_->qKartoteki->FieldByName("Cena")->DisplayText();
    EXPECT_EQ(plat::Trim(price), "850,00");
    EXPECT_EQ(cards_->xCena->text().toStdString(), price);
    const std::string amount = cards_->qKartoteki->FieldByName("Kwota")->DisplayText();
    EXPECT_EQ(cards_->xKwota->text().toStdString(), amount);
    EXPECT_EQ(amount.substr(amount.size() - 3), ",00");
}

TEST_P(CardIndexTest, EachTabWritesOnlyTheColumnsThatChanged)
{
    // Another workstation changes other columns of the same rows after the index read them.
    cards_->GoToCard(CardUid(101));
    ShowTab(cards_->Ts2);
    ASSERT_TRUE(cards_->qDokumenty->Locate("NumerDokumentu", plat::Variant("P1/2024")));
    const std::string docUid = cards_->qDokumenty->FieldByName("UID")->AsString();
    ShowTab(cards_->Ts1);
    Sql("UPDATE qxKartoteki SET Cena = 900 WHERE UID = '" + CardUid(101) + "'");
    Sql("UPDATE qxDokumenty SET Opis = 'Inny opis' WHERE UID = '" + docUid + "'");

    // Card: the name.
    Press(cards_->Vusk_DBNav1, app::navbEDIT);
    ASSERT_EQ(cards_->qKartoteki->State(), TDataSetState::dsEdit);
    EXPECT_TRUE(cards_->panEdit->isEnabled());
    cards_->qKartoteki->FieldByName("Opis")->SetAsString("Biurko narożne duże");
    Press(cards_->Vusk_DBNav1, app::navbUPDATE);
    EXPECT_EQ(cards_->qKartoteki->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Sql("SELECT Opis || '|' || Cena FROM qxKartoteki WHERE UID = '" + CardUid(101) + "'"),
              "Biurko narożne duże|900.0000");
    EXPECT_EQ(cards_->CurrentCard()->UID, CardUid(101)); // the saved card stays current

    // Document row: number and price.
    ShowTab(cards_->Ts2);
    ASSERT_EQ(cards_->PC->currentWidget(), cards_->Ts2);
    ASSERT_TRUE(cards_->qDokumenty->Locate("UID", plat::Variant(docUid)));
    Press(cards_->Vusk_DBNav2, app::navbEDIT);
    cards_->qDokumenty->FieldByName("NumerDokumentu")->SetAsString("P1A/2024");
    cards_->qDokumenty->FieldByName("Cena")->SetAsString("860");
    Press(cards_->Vusk_DBNav2, app::navbUPDATE);
    EXPECT_EQ(Sql("SELECT NumerDokumentu || '|' || Cena || '|' || Opis FROM qxDokumenty WHERE UID = '" + docUid + "'"),
              "P1A/2024|860.0000|Inny opis");
    EXPECT_EQ(cards_->CurrentDocument()->NumerDokumentu, "P1A/2024");

    // Placement: the location.
    ShowTab(cards_->Ts3);
    ASSERT_TRUE(cards_->qRozmieszczenie->Locate("Uz", plat::Variant("U01")));
    Press(cards_->Vusk_DBNav3, app::navbEDIT);
    cards_->qRozmieszczenie->FieldByName("Lokalizacja")->SetAsString("Pokój 101, pod ścianą");
    Press(cards_->Vusk_DBNav3, app::navbUPDATE);
    EXPECT_EQ(Sql("SELECT Lokalizacja || '|' || Ilosc FROM qxRozmieszczenie WHERE UID_Kartoteka = '" + CardUid(101) +
                  "' AND Uz = 'U01'"),
              "Pokój 101, pod ścianą|2.0000");
}

TEST_P(CardIndexTest, NewCardBelongsToTheCurrentUnit)
{
    Press(cards_->Vusk_DBNav1, app::navbADD);
    ASSERT_EQ(cards_->qKartoteki->State(), TDataSetState::dsInsert);
    auto& ds = *cards_->qKartoteki;
    ds.FieldByName("Grupa")->SetAsString("03");
    ds.FieldByName("Symbol")->SetAsString("CZAJ-1");
    ds.FieldByName("Opis")->SetAsString("Czajnik");
    ds.FieldByName("Jm")->SetAsString("szt");
    ds.FieldByName("Cena")->SetAsString("99,5");
    Press(cards_->Vusk_DBNav1, app::navbUPDATE);
    EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Sql("SELECT JK || '|' || Opis || '|' || Cena FROM qxKartoteki WHERE Symbol = 'CZAJ-1'"), "1|Czajnik|99.5000");
    EXPECT_EQ(cards_->CurrentCard()->Symbol, "CZAJ-1");
}

std::string ValueFor(const std::string& field)
{
    return field == "Grupa" ? "03" : field == "Jm" ? "szt" : "NOWA";
}

TEST_P(CardIndexTest, IncompleteCardIsRefusedWithAWarning)
{
    struct Case {
        const char* empty;
        const char* text;
    };
    // The window shows the texts' leading CR LF as one line break.
    const std::vector<Case> cases = {{"Grupa", "\nPodaj grupe"},
                                     {"Symbol", "\nPodaj symbol"},
                                     {"Opis", "\nPodaj nazwę"},
                                     {"Jm", "\nPodaj JM"}};
    for (const Case& c : cases) {
        sessiontest::DialogAnswerer answerer;
        Press(cards_->Vusk_DBNav1, app::navbADD);
        auto& ds = *cards_->qKartoteki;
        for (const char* field : {"Grupa", "Symbol", "Opis", "Jm"})
            if (std::string(field) != c.empty)
                ds.FieldByName(field)->SetAsString(ValueFor(field));
        Press(cards_->Vusk_DBNav1, app::navbUPDATE);
        ASSERT_EQ(answerer.shown().size(), 1u) << c.empty;
        EXPECT_EQ(answerer.shown()[0].title, " U W A G A !!!");
        EXPECT_EQ(answerer.shown()[0].text, c.text);
        EXPECT_EQ(ds.State(), TDataSetState::dsInsert) << c.empty;
        Press(cards_->Vusk_DBNav1, app::navbCANCEL);
    }
    EXPECT_EQ(Sql("SELECT count(*) FROM qxKartoteki WHERE Symbol = 'NOWA'"), "0");
}

// A card's price above what the prints show is refused, typed as a clerk types it, with a message
// naming the largest price; the edit keeps what was typed and nothing reaches the server. The
// largest price itself is kept to the cent.
TEST_P(CardIndexTest, APriceAboveThePrintsIsRefusedAndTheLargestIsKeptToTheCent)
{
    cards_->GoToCard(CardUid(101));
    const std::string before = Sql("SELECT Cena FROM qxKartoteki WHERE UID = '" + CardUid(101) + "'");
    struct Case {
        const char* typed;
        const char* message;   // "" when taken
        const char* stored;
    };
    const std::vector<Case> cases = {
        {"1000000000", "Cena nie może być większa niż 999 999 999,99.", nullptr},
        {"922337203685477,58", "Cena nie może być większa niż 999 999 999,99.", nullptr},
        {"-1000000000", "Cena nie może być większa niż 999 999 999,99.", nullptr},
        {"999999999,99", "", "999999999.9900"},
        {"123456789,58", "", "123456789.5800"},
    };
    for (const Case& c : cases) {
        sessiontest::DialogAnswerer answerer;
        Press(cards_->Vusk_DBNav1, app::navbEDIT);
        testsupport::FillField(cards_->xCena, QString::fromUtf8(c.typed));
        Press(cards_->Vusk_DBNav1, app::navbUPDATE);
        if (*c.message) {
            ASSERT_FALSE(answerer.shown().empty()) << c.typed;
            for (const auto& shown : answerer.shown())
                EXPECT_NE(shown.text.find(c.message), std::string::npos) << c.typed << ": " << shown.text;
            EXPECT_EQ(cards_->xCena->text().toStdString(), c.typed);
            EXPECT_EQ(Sql("SELECT Cena FROM qxKartoteki WHERE UID = '" + CardUid(101) + "'"), before) << c.typed;
            Press(cards_->Vusk_DBNav1, app::navbCANCEL);
        } else {
            EXPECT_TRUE(answerer.shown().empty()) << c.typed << ": " << answerer.shown().front().text;
            EXPECT_EQ(Sql("SELECT Cena FROM qxKartoteki WHERE UID = '" + CardUid(101) + "'"), c.stored) << c.typed;
        }
        ASSERT_EQ(Session().OpenWindow("TfKartoteki"), cards_);
    }
}

// A price typed on the numeric keypad, whose decimal key the Polish layout gives as ".": the edit
// takes the program's decimal comma, the price is saved as typed and shown with a comma, in the
// edit and in the list.
TEST_P(CardIndexTest, APriceTypedOnTheKeypadIsSavedAndShownWithAComma)
{
    testsupport::SteadyCursor steady;
    testsupport::ParkMouse();
    cards_->GoToCard(CardUid(101));
    QApplication::setActiveWindow(cards_->window());
    const auto click = [](QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QApplication::processEvents();
    };
    click(cards_->Vusk_DBNav1->Frame()->Button(app::navbEDIT));
    ASSERT_EQ(cards_->qKartoteki->State(), TDataSetState::dsEdit);
    QTest::mouseClick(cards_->xCena, Qt::LeftButton, {}, QPoint(5, cards_->xCena->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), cards_->xCena);
    testsupport::KeyToFocus(*cards_, Qt::Key_A, Qt::ControlModifier);
    testsupport::KeypadToFocus(*cards_, "12.34");
    EXPECT_EQ(cards_->xCena->text().toStdString(), "12,34");
    EXPECT_TRUE(testsupport::SaveShot(testsupport::WindowShot(*cards_), QString("keypad-typed_%1.png").arg(login_.name)));

    sessiontest::DialogAnswerer answerer;
    click(cards_->Vusk_DBNav1->Frame()->Button(app::navbUPDATE));
    EXPECT_TRUE(answerer.shown().empty()) << answerer.shown().front().title << answerer.shown().front().text;
    EXPECT_EQ(cards_->qKartoteki->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Sql("SELECT Cena FROM qxKartoteki WHERE UID = '" + CardUid(101) + "'"), "12.3400");
    ASSERT_EQ(cards_->CurrentCard()->UID, CardUid(101));
    EXPECT_EQ(plat::Trim(cards_->xCena->text().toStdString()), "12,34");
    EXPECT_EQ(plat::Trim(cards_->DBGrid1->CellText(cards_->DBGrid1->currentIndex().row(), 3)), "12,34");
    EXPECT_TRUE(testsupport::SaveShot(testsupport::WindowShot(*cards_), QString("keypad-saved_%1.png").arg(login_.name)));
}

TEST_P(CardIndexTest, DocumentWithoutNumberIsRefusedWithAWarning)
{
    ShowTab(cards_->Ts2);
    ASSERT_FALSE(cards_->qDokumenty->IsEmpty());
    sessiontest::DialogAnswerer answerer;
    Press(cards_->Vusk_DBNav2, app::navbEDIT);
    cards_->qDokumenty->FieldByName("NumerDokumentu")->SetAsString("  ");
    Press(cards_->Vusk_DBNav2, app::navbUPDATE);
    ASSERT_EQ(answerer.shown().size(), 1u);
    EXPECT_EQ(answerer.shown()[0].title, " U W A G A !!!");
    EXPECT_EQ(answerer.shown()[0].text, "\nPodaj numer dokumentu");
    EXPECT_EQ(cards_->qDokumenty->State(), TDataSetState::dsEdit);
}

TEST_P(CardIndexTest, RefusedSaveKeepsWhatWasTyped)
{
    sessiontest::DialogAnswerer answerer;
    Press(cards_->Vusk_DBNav1, app::navbADD);
    auto& ds = *cards_->qKartoteki;
    ds.FieldByName("Grupa")->SetAsString("0101");
    ds.FieldByName("Symbol")->SetAsString("BIU-01"); // taken in this unit
    ds.FieldByName("Opis")->SetAsString("Drugie biurko");
    ds.FieldByName("Jm")->SetAsString("szt");
    Press(cards_->Vusk_DBNav1, app::navbUPDATE);
    ASSERT_FALSE(answerer.shown().empty());
    EXPECT_EQ(answerer.shown()[0].title, "Błąd z serwera!");
    EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
    EXPECT_EQ(ds.FieldByName("Opis")->AsString(), "Drugie biurko");
    EXPECT_NE(cards_->Vusk_DBNav1->Text(), "OK");
    // Corrected, the same record saves.
    ds.FieldByName("Symbol")->SetAsString("BIU-02");
    Press(cards_->Vusk_DBNav1, app::navbUPDATE);
    EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Sql("SELECT Opis FROM qxKartoteki WHERE JK = 1 AND Symbol = 'BIU-02'"), "Drugie biurko");
}

TEST_P(CardIndexTest, DeletingADocumentRowDeletesItOnceAndRereadsTheCard)
{
    cards_->GoToCard(CardUid(102));
    ShowTab(cards_->Ts2);
    ASSERT_TRUE(cards_->qDokumenty->Locate("NumerDokumentu", plat::Variant("R1/2024")));
    EXPECT_EQ(cards_->qKartoteki->FieldByName("Ilosc")->AsFloat(), 8.0);
    sessiontest::DialogAnswerer answerer(app::mbTak);
    Press(cards_->Vusk_DBNav2, app::navbDELETE);
    ASSERT_EQ(answerer.shown().size(), 1u); // the question only: no error from a second delete
    EXPECT_EQ(answerer.shown()[0].text, app::kDeleteQuestion);
    EXPECT_EQ(Sql("SELECT count(*) FROM qxDokumenty WHERE UID_Kartoteka = '" + CardUid(102) + "'"), "2");
    EXPECT_EQ(cards_->qDokumenty->RecordCount(), 2);
    // The card list was re-read at once: same card, its new quantity.
    EXPECT_EQ(cards_->CurrentCard()->UID, CardUid(102));
    EXPECT_EQ(cards_->qKartoteki->FieldByName("Ilosc")->AsFloat(), 10.0);
    EXPECT_EQ(cards_->PC->currentWidget(), cards_->Ts2);
    EXPECT_FALSE(cards_->NeedsRefresh);
}

// Deleting an issue gives its quantity back to the card: where that would make the card worth
// more than the largest value the prints show, the row stays and the clerk is told why.
TEST_P(CardIndexTest, DeletingAnIssueThatWouldTakeTheCardBeyondTheLargestValueIsRefused)
{
    // The chairs: 8 in stock, then 991 more at the largest price.
    Sql("SELECT * FROM qx_PrzychodZapisz(1, '0102', 'KRZ-01', 'Krzesło obrotowe', 'szt', 999999999.99, "
        "'2024-03-01', 'P2/2024', '2024-03-01', NULL, 991, 999999999.99, 'MAG')");
    cards_->NeedsRefresh = true;
    cards_->FormActivate();
    cards_->GoToCard(CardUid(102));
    ShowTab(cards_->Ts2);
    ASSERT_TRUE(cards_->qDokumenty->Locate("NumerDokumentu", plat::Variant("R1/2024")));
    sessiontest::DialogAnswerer answerer(app::mbTak);
    Press(cards_->Vusk_DBNav2, app::navbDELETE);
    ASSERT_EQ(answerer.shown().size(), 2u);   // the question, then why not
    EXPECT_EQ(answerer.shown()[0].text, app::kDeleteQuestion);
    EXPECT_NE(answerer.shown()[1].text.find("Wartość kartoteki (stan 1 001 razy cena 999 999 999,99) nie może być "
                                            "większa niż 999 999 999 999,99."),
              std::string::npos)
        << answerer.shown()[1].text;
    EXPECT_EQ(Sql("SELECT count(*) FROM qxDokumenty WHERE NumerDokumentu = 'R1/2024'"), "1");
    EXPECT_EQ(Sql("SELECT Ilosc FROM qxKartoteki WHERE UID = '" + CardUid(102) + "'"), "999.0000");
    EXPECT_EQ(cards_->qDokumenty->RecordCount(), 4);
    EXPECT_TRUE(cards_->isVisible());
}

// The card list's delete button, clicked: an empty card goes (through the register's delete
// procedure: no login deletes from the table itself), a card with documents stays and the
// server's refusal is shown; the window lives on and lists what is in the register.
TEST_P(CardIndexTest, TheDeleteButtonRemovesAnEmptyCardAndKeepsOneWithDocuments)
{
    Sql("INSERT INTO qxKartoteki (UID, JK, Grupa, Symbol, Opis, Jm, Cena) VALUES "
        "('00000000-0000-4000-8000-000000000105', 1, '01', 'PUSTA', 'Pusta karta', 'szt', 1)");
    cards_->NeedsRefresh = true;
    cards_->FormActivate();
    ASSERT_EQ(cards_->qKartoteki->RecordCount(), 5);
    QWidget* remove = cards_->Vusk_DBNav1->Frame()->Button(app::navbDELETE);
    auto clickDelete = [&] {
        QTest::mouseClick(remove, Qt::LeftButton, {}, remove->rect().center());
        QApplication::processEvents();
    };
    sessiontest::DialogAnswerer answerer(app::mbTak);

    // The list as shown with its first card current.
    testsupport::SteadyCursor steady;
    auto listShot = [&](const char* name) {
        cards_->qKartoteki->First();
        const QImage shot = testsupport::WindowShot(*cards_->DBGrid1);
        EXPECT_TRUE(testsupport::SaveShot(shot, QString(name) + "_" + login_.name + ".png"));
        return shot;
    };
    const QImage withEmptyCard = listShot("cards_before_delete");

    cards_->GoToCard(CardUid(105));
    clickDelete();
    ASSERT_EQ(answerer.shown().size(), 1u);   // the question only
    EXPECT_EQ(answerer.shown()[0].text, app::kDeleteQuestion);
    EXPECT_EQ(Sql("SELECT count(*) FROM qxKartoteki WHERE Symbol = 'PUSTA'"), "0");
    EXPECT_EQ(cards_->qKartoteki->RecordCount(), 4);
    EXPECT_EQ(cards_->DBGrid1->Model()->rowCount(), 4);
    const QImage withoutEmptyCard = listShot("cards_after_delete");
    EXPECT_NE(withoutEmptyCard, withEmptyCard);   // the row is gone from the screen too

    answerer.clear();
    cards_->GoToCard(CardUid(101));
    clickDelete();
    ASSERT_EQ(answerer.shown().size(), 2u);   // the question, then the refusal
    EXPECT_EQ(answerer.shown()[1].title, "Błąd z serwera!");
    EXPECT_EQ(Sql("SELECT count(*) FROM qxKartoteki WHERE UID = '" + CardUid(101) + "'"), "1");
    EXPECT_EQ(cards_->qKartoteki->RecordCount(), 4);
    EXPECT_TRUE(cards_->isVisible());
    EXPECT_EQ(cards_->qKartoteki->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(listShot("cards_after_refused_delete"), withoutEmptyCard);   // the same cards shown
}

// Dates another program left without end (the register's own triggers write none, so they are
// kept out of its way): the card index opens and shows them as the last day the calendar holds,
// a card and a document row of them are edited and saved (the dates kept), and deleted, clicked
// as the clerk does: only the question is asked and the rows go.
TEST_P(CardIndexTest, CardsAndDocumentsOfEndlessDatesAreShownSavedAndDeleted)
{
    Sql("INSERT INTO qxKartoteki (UID, JK, Grupa, Symbol, Opis, Jm, Cena) VALUES "
        "('00000000-0000-4000-8000-000000000105', 1, '01', 'PUSTA', 'Pusta karta', 'szt', 1)");
    Sql("SET session_replication_role = replica; "
        "UPDATE qxKartoteki SET Aktualizacja = 'infinity' WHERE UID IN ('" + CardUid(101) + "', '" + CardUid(105) + "'); "
        "UPDATE qxDokumenty SET DataOperacji = 'infinity', Aktualizacja = '-infinity' WHERE NumerDokumentu = 'R1/2024'");
    cards_->NeedsRefresh = true;
    cards_->FormActivate();
    ASSERT_EQ(cards_->qKartoteki->RecordCount(), 5);
    sessiontest::DialogAnswerer answerer(app::mbTak);
    testsupport::SteadyCursor steady;
    testsupport::ParkMouse();
    const auto click = [](app::TVusk_DBNav* nav, app::TVuskNavBtn button) {
        QWidget* target = nav->Frame()->Button(button);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        QApplication::processEvents();
    };
    const auto shot = [&](QWidget& widget, const char* name) {
        const QImage image = testsupport::WindowShot(widget);
        EXPECT_TRUE(testsupport::SaveShot(image, QString(name) + "_" + login_.name + ".png"));
        return image;
    };

    // The card: its date shown, its name saved with the date kept.
    cards_->GoToCard(CardUid(101));
    EXPECT_EQ(cards_->qKartoteki->FieldByName("Aktualizacja")->AsString(), "31-12-9999 23:59:59");
    click(cards_->Vusk_DBNav1, app::navbEDIT);
    ASSERT_EQ(cards_->qKartoteki->State(), TDataSetState::dsEdit);
    testsupport::FillField(cards_->xOpis, "Biurko bez daty");
    click(cards_->Vusk_DBNav1, app::navbUPDATE);
    EXPECT_EQ(cards_->qKartoteki->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Sql("SELECT Opis FROM qxKartoteki WHERE UID = '" + CardUid(101) + "'"), "Biurko bez daty");
    EXPECT_TRUE(answerer.shown().empty());

    // The empty card of that date: deleted after the question, gone from the list on screen.
    cards_->GoToCard(CardUid(105));
    cards_->qKartoteki->First();
    const QImage withCard = shot(*cards_->DBGrid1, "endless_card_before_delete");
    cards_->GoToCard(CardUid(105));
    click(cards_->Vusk_DBNav1, app::navbDELETE);
    ASSERT_EQ(answerer.shown().size(), 1u);   // the question only
    EXPECT_EQ(answerer.shown()[0].text, app::kDeleteQuestion);
    EXPECT_EQ(Sql("SELECT count(*) FROM qxKartoteki WHERE Symbol = 'PUSTA'"), "0");
    EXPECT_EQ(cards_->qKartoteki->RecordCount(), 4);
    cards_->qKartoteki->First();
    EXPECT_NE(shot(*cards_->DBGrid1, "endless_card_after_delete"), withCard);

    // The document row: its date of operation shown in the list, its remarks saved with both
    // dates kept, then the row deleted.
    answerer.clear();
    cards_->GoToCard(CardUid(102));
    ShowTab(cards_->Ts2);
    ASSERT_TRUE(cards_->qDokumenty->Locate("NumerDokumentu", plat::Variant("R1/2024")));
    EXPECT_EQ(cards_->qDokumenty->FieldByName("DataOperacji")->AsString(), "31-12-9999 23:59:59");
    const QImage withRow = shot(*cards_, "endless_document_before_delete");
    click(cards_->Vusk_DBNav2, app::navbEDIT);
    ASSERT_EQ(cards_->qDokumenty->State(), TDataSetState::dsEdit);
    testsupport::FillField(cards_->xUwagi, "Bez daty");
    click(cards_->Vusk_DBNav2, app::navbUPDATE);
    EXPECT_EQ(cards_->qDokumenty->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Sql("SELECT Opis || '|' || DataOperacji FROM qxDokumenty WHERE NumerDokumentu = 'R1/2024'"),
              "Bez daty|infinity");
    EXPECT_TRUE(answerer.shown().empty());
    ASSERT_TRUE(cards_->qDokumenty->Locate("NumerDokumentu", plat::Variant("R1/2024")));
    click(cards_->Vusk_DBNav2, app::navbDELETE);
    ASSERT_EQ(answerer.shown().size(), 1u);   // the question only
    EXPECT_EQ(Sql("SELECT count(*) FROM qxDokumenty WHERE NumerDokumentu = 'R1/2024'"), "0");
    EXPECT_EQ(cards_->qDokumenty->RecordCount(), 2);
    EXPECT_NE(shot(*cards_, "endless_document_after_delete"), withRow);
    EXPECT_TRUE(cards_->isVisible());
}

// Anything a user may hit in the card index (left button only: the context menus lead to the
// summaries and their prints): it stays alive and, browsing its cards, shows the rows of its list.
TEST_P(CardIndexTest, RandomInputLeavesTheCardIndexAliveAndShowingItsCards)
{
    const unsigned seed = testsupport::RandomSeed(7101);
    int left = testsupport::RandomSteps(200);
    for (int run = 0; left > 0; ++run) {
        SCOPED_TRACE("seed " + std::to_string(seed + run));
        if (!cards_) {
            cards_ = Open<app::TfKartoteki>("TfKartoteki");
            ASSERT_NE(cards_, nullptr);
        }
        const QPointer<app::TfKartoteki> window(cards_);
        const testsupport::RandomInputResult sent = testsupport::SendRandomInput(cards_, seed + run, left, [window] {
            return window ? sessiontest::GridShowsItsList(window->DBGrid1, window->qKartoteki) : std::string();
        });
        left -= std::max(sent.steps, 1);
        EXPECT_EQ(sent.failure, "");
        cards_ = window.data();
        if (cards_ && !cards_->isVisible())
            cards_ = nullptr;
    }
}

TEST_P(CardIndexTest, RefreshKeepsTheCurrentCardByUid)
{
    cards_->GoToCard(CardUid(103));
    const int before = cards_->qKartoteki->RecNo();
    // A receipt saved elsewhere: a new card that sorts first and more of the current one.
    Sql("INSERT INTO qxKartoteki (JK, Grupa, Symbol, Opis, Jm, Cena) VALUES (1, '01', 'AAA', 'Szafa', 'szt', 1)");
    Sql("INSERT INTO qxDokumenty (UID_Kartoteka, DataDokumentu, NumerDokumentu, DataOperacji, TypOperacji, Ilosc, "
        "Cena, Uz_dokad) VALUES ('" + CardUid(103) + "', '2024-04-01', 'P3/2024', '2024-04-01', 1, 2, 3200, 'U02')");
    cards_->FormActivate(); // not asked to refresh: nothing changes
    EXPECT_EQ(cards_->qKartoteki->RecordCount(), 4);

    cards_->NeedsRefresh = true;
    cards_->FormActivate();
    EXPECT_FALSE(cards_->NeedsRefresh);
    EXPECT_EQ(cards_->qKartoteki->RecordCount(), 5);
    EXPECT_EQ(cards_->CurrentCard()->UID, CardUid(103));
    EXPECT_EQ(cards_->qKartoteki->RecNo(), before + 1);
    EXPECT_EQ(cards_->qKartoteki->FieldByName("Ilosc")->AsFloat(), 5.0);

    // While a card is being edited the refresh waits, so nothing typed is lost.
    Press(cards_->Vusk_DBNav1, app::navbEDIT);
    cards_->qKartoteki->FieldByName("Opis")->SetAsString("W trakcie");
    cards_->NeedsRefresh = true;
    cards_->FormActivate();
    EXPECT_TRUE(cards_->NeedsRefresh);
    EXPECT_EQ(cards_->qKartoteki->FieldByName("Opis")->AsString(), "W trakcie");
}

TEST_P(CardIndexTest, SearchResultAndDocumentPrint)
{
    cards_->GoToCard(CardUid(104));
    EXPECT_EQ(cards_->CurrentCard()->Symbol, "DRK-01");
    cards_->GoToCard("{00000000-0000-4000-8000-000000000999}"); // not in the list: the first card
    EXPECT_EQ(cards_->qKartoteki->RecNo(), 1);

    cards_->GoToCard(CardUid(104));
    ShowTab(cards_->Ts2);
    const auto doc = cards_->CurrentDocument();
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->TypOperacji, 1);
    EXPECT_EQ(doc->NumerDokumentu, "P2/2024");
    cards_->PMd1Click();
    EXPECT_EQ(Session().SummaryMode, 7);
    EXPECT_NE(Session().OpenWindow("TfZestawienia"), nullptr);
}

class EmptyCardIndexTest : public CardIndexFixture {};

TEST_F(EmptyCardIndexTest, TabsOfAnEmptyListGoBackToTheCards)
{
    Session().Unit = 77; // a unit without cards
    auto* cards = Open<app::TfKartoteki>("TfKartoteki");
    ASSERT_NE(cards, nullptr);
    EXPECT_TRUE(cards->qKartoteki->IsEmpty());
    for (QWidget* tab : {cards->Ts2, cards->Ts3}) {
        cards->PC->setCurrentWidget(tab);
        EXPECT_EQ(cards->PC->currentWidget(), cards->Ts1);
    }
    EXPECT_FALSE(cards->CurrentCard().has_value());
    cards->PMd1Click(); // no document: no print
    EXPECT_EQ(Session().OpenWindow("TfZestawienia"), nullptr);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Logins, CardIndexTest, ::testing::Values(sessiontest::kAdmin, sessiontest::kClerk),
                         sessiontest::LoginName);
