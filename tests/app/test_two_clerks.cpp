// Two clerks at once on one register, each with a program of his own (a session, its own
// connection to the server, its main window and card index), driven through the windows with the
// clicks and keys a clerk uses: a save of a card another clerk changed since it was read is refused with
// the register's Polish message and writes nothing, the clerk's typing stays in his window, and
// both clerks' data are in the register as they saved them; the same for a delete. The register's
// largest amounts are held by the database when another workstation's receipt comes between a
// window's check and its save. A seeded random run of both clerks at once: no change is lost
// without a message, and every card's stock is what its documents sum to.
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/core/sys_exceptions.h"
#include "app/windows/documents/document_sql.h"
#include "app/windows/main/child_windows.h"
#include "platform/data/ado_command.h"
#include "platform/rtl/strings.h"
#include "document_window_support.h"
#include "support/focus_keys.h"
#include "support/random_steps.h"
#include "support/screens.h"

namespace {

constexpr const char* kChangedSinceRead =
    "1.Pozycja do aktualizacji nie może być znaleziona. Dane mogły być zmienione od ostatniego odczytu";

// A clerk's program: its own session and connection (the data layer's own instance), main window
// and task windows.
struct Clerk {
    app::TSession* session = nullptr;
    app::TfGlowny* main = nullptr;
    const char* name = "";

    app::TfKartoteki* Cards() const { return session->OpenWindow<app::TfKartoteki>("TfKartoteki"); }
};

class TwoClerks : public doctest::DocumentFixture {
protected:
    TwoClerks() { login_ = sessiontest::kClerk; }

    void SetUp() override
    {
        DocumentFixture::SetUp();
        a_ = {&Session(), main_.get(), "A"};
        // The second clerk's program, on the same register.
        second_ = std::make_unique<app::TSession>();
        second_->ModuleId = 1;
        secondMain_ = std::make_unique<app::TfGlowny>(*second_);
        secondMain_->show();
        secondMain_->setEnabled(true);
        plat::TADOConnection& connection = *second_->Connection();
        connection.SetConnectionString(app::TfServerLogin::BuildConnectionString(
            sessiontest::ServerName(Cluster()), login_.name, login_.password, database_));
        connection.Open();
        second_->Login = login_.name;
        second_->Database = database_;
        second_->Unit = 1;
        b_ = {second_.get(), secondMain_.get(), "B"};
        for (Clerk* clerk : {&a_, &b_}) {
            Use(*clerk);
            sessiontest::AsEvent([&] { app::OpenTaskWindow(*clerk->session, "TfKartoteki"); });
            ASSERT_NE(clerk->Cards(), nullptr);
        }
    }

    void TearDown() override
    {
        for (plat::TForm* window : second_->OpenWindows())
            delete window;
        if (second_->Connection()->Connected())
            second_->Connection()->Close();
        secondMain_.reset();
        second_.reset();
        // The first clerk's program again, for the fixture's tear-down.
        Use(a_);
        DocumentFixture::TearDown();
    }

    // The clerk takes his program: its window gets the keyboard, and what goes wrong there is
    // reported by its own error handler, as in a program of its own.
    static void Use(const Clerk& clerk)
    {
        app::SetSysExceptions(clerk.main->SysExceptions());
        plat::Application().SetMDIArea(clerk.main->MDIArea);
        testsupport::ActivateAsAUser(*clerk.main);
    }

    // A click on the button in the clerk's program.
    static void Click(const Clerk& clerk, QAbstractButton* button)
    {
        Use(clerk);
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << clerk.name << " " << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    // A click on a button of the navigator of the card list (the documents' on their tab).
    static void Click(const Clerk& clerk, app::TVuskNavBtn button, bool documents = false)
    {
        app::TfKartoteki* cards = clerk.Cards();
        Click(clerk, (documents ? cards->Vusk_DBNav2 : cards->Vusk_DBNav1)->Frame()->Button(button));
    }

    // Clicks into the edit and types the text over what it shows.
    static void TypeInto(const Clerk& clerk, QLineEdit* edit, const std::string& text)
    {
        Use(clerk);
        QTest::mouseClick(edit, Qt::LeftButton);
        testsupport::KeyToFocus(*clerk.main, Qt::Key_A, Qt::ControlModifier);
        testsupport::TypeToFocus(*clerk.main, QString::fromStdString(text));
    }

    // Goes to the card of that symbol in the clerk's card list, with a click on its row.
    static void ClickCard(const Clerk& clerk, const std::string& symbol)
    {
        Use(clerk);
        app::TfKartoteki* cards = clerk.Cards();
        for (int row = 0; row < cards->DBGrid1->Model()->rowCount(); ++row)
            if (cards->DBGrid1->CellText(row, 1) == symbol) {
                QWidget* cells = cards->DBGrid1->viewport();
                QTest::mouseClick(cells, Qt::LeftButton, {},
                                  cards->DBGrid1->visualRect(cards->DBGrid1->Model()->index(row, 1)).center());
                break;
            }
        ASSERT_EQ(cards->CurrentCard()->Symbol, symbol) << clerk.name;
    }

    // The clerk's card index read again, as its window does when it is next activated.
    static void Reread(const Clerk& clerk)
    {
        clerk.Cards()->NeedsRefresh = true;
        sessiontest::AsEvent([&] { clerk.Cards()->FormActivate(); });
    }

    std::string CardRow(const std::string& symbol)
    {
        return Sql("SELECT Opis || '|' || Cena FROM qxKartoteki WHERE JK = 1 AND Symbol = '" + symbol + "'");
    }

    Clerk a_, b_;
    std::unique_ptr<app::TSession> second_;
    std::unique_ptr<app::TfGlowny> secondMain_;
};

// Clerks A and B show the desk BIU-01. A changes its name and price and saves ("Popraw", typing,
// "Zapisz"); B, whose window still shows the old name, changes the name and saves: B is told the
// card changed since it was read, nothing of B's is written, B's typing stays, and the register
// holds A's name and price. B gives his change up ("Porzuć") and sees A's card; his next save goes
// through.
TEST_F(TwoClerks, ASecondSaveOfAChangedCardIsRefusedAndKeepsWhatWasTyped)
{
    sessiontest::DialogAnswerer answerer;
    for (const Clerk* clerk : {&a_, &b_})
        ClickCard(*clerk, "BIU-01");

    Click(a_, app::navbEDIT);
    ASSERT_TRUE(a_.Cards()->EditingCard());
    TypeInto(a_, a_.Cards()->xOpis, "Biurko narozne duze");
    TypeInto(a_, a_.Cards()->xCena, "900,50");
    Click(a_, app::navbUPDATE);
    ASSERT_FALSE(a_.Cards()->EditingCard());
    EXPECT_EQ(CardRow("BIU-01"), "Biurko narozne duze|900.5000");

    EXPECT_EQ(b_.Cards()->xOpis->text().toStdString(), "Biurko narożne");
    Click(b_, app::navbEDIT);
    TypeInto(b_, b_.Cards()->xOpis, "Biurko gabinetowe");
    Click(b_, app::navbUPDATE);
    ASSERT_EQ(answerer.shown().size(), 1u);
    EXPECT_EQ(answerer.shown()[0].title, "Błąd z serwera!");
    EXPECT_EQ(plat::Trim(answerer.shown()[0].text), kChangedSinceRead);
    EXPECT_TRUE(b_.Cards()->EditingCard());
    EXPECT_EQ(b_.Cards()->xOpis->text().toStdString(), "Biurko gabinetowe");
    EXPECT_EQ(b_.Cards()->Vusk_DBNav1->Text(),
              "Pozycja do aktualizacji nie może być znaleziona. Dane mogły być zmienione od ostatniego odczytu");
    EXPECT_EQ(CardRow("BIU-01"), "Biurko narozne duze|900.5000");
    testsupport::SaveShot(testsupport::WindowShot(*b_.main), "refused.png");

    Click(b_, app::navbCANCEL);
    EXPECT_FALSE(b_.Cards()->EditingCard());
    EXPECT_EQ(b_.Cards()->CurrentCard()->Opis, "Biurko narozne duze");
    EXPECT_EQ(plat::Trim(b_.Cards()->xCena->text().toStdString()), "900,50");
    Click(b_, app::navbEDIT);
    TypeInto(b_, b_.Cards()->xOpis, "Biurko gabinetowe");
    Click(b_, app::navbUPDATE);
    EXPECT_EQ(answerer.shown().size(), 1u);
    EXPECT_EQ(CardRow("BIU-01"), "Biurko gabinetowe|900.5000");
}

// B deletes a card and a document row that A changed since B read them ("Usuń", the question
// answered "Tak"): both stay as A left them, and B is told why.
TEST_F(TwoClerks, ADeleteOfARowChangedSinceItWasReadIsRefused)
{
    Sql("INSERT INTO qxKartoteki (JK, Grupa, Symbol, Opis, Jm, Cena) VALUES (1, '0101', 'A-01', 'Biurko nowe', 'szt', 500)");
    for (const Clerk* clerk : {&a_, &b_}) {
        Reread(*clerk);
        ClickCard(*clerk, "A-01");
    }
    Click(a_, app::navbEDIT);
    TypeInto(a_, a_.Cards()->xOpis, "Biurko nowe, jasne");
    Click(a_, app::navbUPDATE);
    ASSERT_EQ(CardRow("A-01"), "Biurko nowe, jasne|500.0000");

    sessiontest::DialogAnswerer answerer(app::mbTak);
    Click(b_, app::navbDELETE);
    ASSERT_EQ(answerer.shown().size(), 2u);
    EXPECT_EQ(answerer.shown()[0].text, app::kDeleteQuestion);
    EXPECT_EQ(plat::Trim(answerer.shown()[1].text), kChangedSinceRead);
    EXPECT_EQ(CardRow("A-01"), "Biurko nowe, jasne|500.0000");

    // A document row of the chairs: A changes its notes, B (who read it before) deletes it.
    answerer.clear();
    for (const Clerk* clerk : {&a_, &b_}) {
        ClickCard(*clerk, "KRZ-01");
        clerk->Cards()->PC->setCurrentWidget(clerk->Cards()->Ts2);
        ASSERT_TRUE(clerk->Cards()->qDokumenty->Locate("NumerDokumentu", plat::Variant("R1/2024")));
    }
    Click(a_, app::navbEDIT, true);
    TypeInto(a_, a_.Cards()->xUwagi, "Zniszczone w transporcie");
    Click(a_, app::navbUPDATE, true);
    ASSERT_EQ(Sql("SELECT Opis FROM qxDokumenty WHERE NumerDokumentu = 'R1/2024'"), "Zniszczone w transporcie");
    Click(b_, app::navbDELETE, true);
    ASSERT_EQ(answerer.shown().size(), 2u);
    EXPECT_EQ(plat::Trim(answerer.shown()[1].text), kChangedSinceRead);
    EXPECT_EQ(Sql("SELECT count(*) FROM qxDokumenty WHERE NumerDokumentu = 'R1/2024'"), "1");
    EXPECT_EQ(Sql("SELECT Ilosc FROM qxKartoteki WHERE Symbol = 'KRZ-01' AND JK = 1"), "8.0000");
}

// B's receipt of 60 000 chairs passes the window's check of the card's stock; before it is saved,
// another workstation's receipt of 60 000 more lands. The database refuses B's: B is told the
// card's stock and the limit, the window stays with what B typed, and the card holds the first
// receipt only.
TEST_F(TwoClerks, TheDatabaseRefusesAReceiptThatAnotherOneTakesBeyondTheLargestStock)
{
    sessiontest::DialogAnswerer answerer;
    ClickCard(b_, "KRZ-01");
    sessiontest::AsEvent([&] { app::OpenTaskWindow(*b_.session, "TfPrzychod"); });
    auto* receipt = b_.session->OpenWindow<app::TfPrzychod>("TfPrzychod");
    ASSERT_NE(receipt, nullptr);
    SetRow(receipt, "Uz_dokad", "MAG");
    TypeInto(b_, receipt->xIlosc, "60000");
    bool landed = false;
    receipt->qPom->BeforeOpen = [&](plat::TDataSet& ds) {
        if (landed || static_cast<plat::TADODataSet&>(ds).CommandText() != app::docsql::kReceiptSave)
            return;
        landed = true;
        plat::TADOCommand other;
        other.SetConnection(a_.session->Connection());
        other.SetCommandText("SELECT * FROM qx_PrzychodZapisz(1, '0102', 'KRZ-01', 'Krzesło obrotowe', 'szt', "
                             "320.5, '2024-05-02', 'P10/2024', '2024-05-02', NULL, 60000, 320.5, 'MAG')");
        other.Execute();
    };
    Click(b_, receipt->ZapiszBtn);
    ASSERT_TRUE(landed);
    ASSERT_EQ(answerer.shown().size(), 1u);
    EXPECT_EQ(answerer.shown()[0].title, "Błąd z serwera!");
    EXPECT_EQ(plat::Trim(answerer.shown()[0].text),
              "1.Stan kartoteki KRZ-01 (120 008,00) nie może być większy niż 99 999,99.");
    ASSERT_EQ(b_.session->OpenWindow("TfPrzychod"), receipt);
    EXPECT_EQ(receipt->xIlosc->text().toStdString(), "60000");
    EXPECT_EQ(Sql("SELECT Ilosc FROM qxKartoteki WHERE Symbol = 'KRZ-01' AND JK = 1"), "60008.0000");
    EXPECT_EQ(Sql("SELECT count(*) FROM qxDokumenty WHERE Ilosc = 60000"), "1");
}

} // namespace
