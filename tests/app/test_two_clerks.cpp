// Two clerks at once on one register, each with a program of his own (a session, its own
// connection to the server, its main window and card index), driven through the windows with the
// clicks and keys a clerk uses: a save of a card another clerk changed since it was read is refused with
// the register's Polish message and writes nothing, the clerk's typing stays in his window, and
// both clerks' data are in the register as they saved them; the same for a delete. The register's
// largest amounts are held by the database when another workstation's receipt comes between a
// window's check and its save. A seeded random run of both clerks at once: no change is lost
// without a message, and every card's stock is what its documents sum to.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/core/data_tools.h"
#include "app/core/sys_exceptions.h"
#include "app/windows/documents/document_sql.h"
#include "app/widgets/vusk_dbnav.h"
#include "app/windows/main/f_dialog.h"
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
        // The keys go where the clerk's keyboard is: in his window, into the edit he clicked. The
        // window manager may hand the keyboard to the other clerk's window late, before or while
        // he types: the click and the typing are then made again, as the clerk does once he sees
        // his keys went elsewhere. The focus elsewhere in his own window, or his keys not taken by
        // the edit that has them, is a fault.
        const auto focusHere = [&] { return QApplication::focusWidget() == edit; };
        const auto whereFocus = [&] {
            QWidget* focus = QApplication::focusWidget();
            return std::string(clerk.name) + " " + edit->objectName().toStdString() + ": the focus is in " +
                   (focus ? focus->objectName().toStdString() + " of " + focus->window()->objectName().toStdString()
                          : std::string("no window"));
        };
        for (int attempt = 0;; ++attempt) {
            Use(clerk);
            QTest::mouseClick(edit, Qt::LeftButton);
            if (QTest::qWaitFor(focusHere, 3000)) {
                testsupport::KeyToFocus(*clerk.main, Qt::Key_A, Qt::ControlModifier);
                testsupport::TypeToFocus(*clerk.main, QString::fromStdString(text));
                if (focusHere()) {
                    ASSERT_EQ(edit->text().trimmed().toStdString(), text) << whereFocus();
                    return;
                }
            }
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(attempt < 3 && !(focus && focus->window() == edit->window())) << whereFocus();
        }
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

    // Another session of the clerk's login (his own client beside the program) that holds the
    // card of that symbol locked in a transaction left open.
    std::unique_ptr<plat::TADOConnection> HoldingTheCard(const std::string& symbol)
    {
        auto holder = std::make_unique<plat::TADOConnection>();
        holder->SetConnectionString(app::TfServerLogin::BuildConnectionString(
            sessiontest::ServerName(Cluster()), login_.name, login_.password, database_));
        holder->Open();
        holder->BeginTrans();
        holder->Execute("SELECT 1 FROM qxKartoteki WHERE JK = 1 AND Symbol = '" + symbol + "' FOR UPDATE");
        return holder;
    }

    // Settings of the register's database (each "%s" its name), taken by the clerk's program as
    // after a login.
    void SetRegisterLimits(const Clerk& clerk, std::string settings)
    {
        for (size_t at; (at = settings.find("%s")) != std::string::npos;)
            settings.replace(at, 2, "\"" + database_ + "\"");
        Cluster().psql(settings);
        sessiontest::AsEvent([&] { app::SetSessionLimits(*clerk.session); });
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

// The message window as the clerk sees it each time it is shown modally (its text and a shot),
// answered with "&Zamknij".
class ShownBoxes {
public:
    struct Box {
        std::string title, text;
        QImage shot;
    };
    ShownBoxes()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            app::TfDialog& d = app::fDialog();
            if (!d.isVisible() || !(d.FormState() & plat::fsModal))
                return;
            boxes_.push_back({d.Caption(), d.TXT->toPlainText().toStdString(), testsupport::WindowShot(d)});
            d.BitBtn6->click();
        });
        timer_.start();
    }
    const std::vector<Box>& boxes() const { return boxes_; }

private:
    QTimer timer_;
    std::vector<Box> boxes_;
};

// A clerk's own client (psql beside the program) holds the card BIU-01 locked in a transaction of
// his, and clerk B changes its name in his card index and saves ("Popraw", typing, "Zapisz"). The
// save ends once the register's limit of a lock wait is up (lowered to a second on this register),
// or once the limit of a statement is up (a second, with no limit of a lock wait): B is told in
// Polish that the statement was stopped, in the box and on the navigator's line, each drawn as that
// text; his card stays in edit with what he typed and nothing is written. Once the lock is gone,
// his "Zapisz" saves what he typed. The program's session takes the limits from the register, as
// after a login.
TEST_F(TwoClerks, ASaveOfACardAnotherSessionHoldsEndsInPolishAndKeepsWhatWasTyped)
{
    struct Case {
        const char* limit;
        const char* settings;
        const char* name;
    };
    const std::vector<Case> cases = {
        {"lock", "ALTER DATABASE %s SET lock_timeout = '1s'", "Biurko dla sekretariatu"},
        {"statement", "ALTER DATABASE %s SET lock_timeout = 0; ALTER DATABASE %s SET statement_timeout = '1s'",
         "Biurko zarzadu"},
    };
    ClickCard(b_, "BIU-01");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        SetRegisterLimits(b_, c.settings);
        const std::string before = CardRow("BIU-01");
        const std::unique_ptr<plat::TADOConnection> holder = HoldingTheCard("BIU-01");

        ShownBoxes shown;
        Click(b_, app::navbEDIT);
        TypeInto(b_, b_.Cards()->xOpis, c.name);
        Click(b_, app::navbUPDATE);
        ASSERT_EQ(shown.boxes().size(), 1u);
        const ShownBoxes::Box& box = shown.boxes()[0];
        EXPECT_EQ(box.title, "Błąd z serwera!");
        EXPECT_EQ(plat::Trim(box.text), "1.Instrukcja została zatrzymana");
        EXPECT_EQ(b_.Cards()->Vusk_DBNav1->Text(), "Instrukcja została zatrzymana");
        EXPECT_TRUE(b_.Cards()->EditingCard());
        EXPECT_EQ(b_.Cards()->xOpis->text().toStdString(), c.name);
        EXPECT_EQ(CardRow("BIU-01"), before);
        testsupport::SaveShot(box.shot, QString("box_%1.png").arg(c.limit));
        testsupport::SaveShot(testsupport::WindowShot(*b_.main), QString("stopped_%1.png").arg(c.limit));

        // The box and the line, drawn as the message window and the line draw the Polish text.
        QLabel* line = b_.Cards()->Vusk_DBNav1->Frame()->MsgPan;
        const QImage lineShown = testsupport::WindowShot(*line);
        line->setText(QString::fromUtf8("Instrukcja została zatrzymana"));
        EXPECT_TRUE(testsupport::WindowShot(*line) == lineShown) << "the navigator's line shows another text";
        app::ShowMessageWindow("Błąd z serwera!", "1.Instrukcja została zatrzymana\r\n", app::mbZamknij, false);
        EXPECT_TRUE(testsupport::WindowShot(app::fDialog()) == box.shot) << "the box shows another text";
        app::fDialog().BitBtn6->click();

        // The lock gone, the same save goes through.
        holder->RollbackTrans();
        Click(b_, app::navbUPDATE);
        EXPECT_EQ(shown.boxes().size(), 1u);
        EXPECT_FALSE(b_.Cards()->EditingCard());
        EXPECT_EQ(CardRow("BIU-01"), std::string(c.name) + "|850.0000");
    }
}

// The same for a receipt: clerk B's receipt of the desk, another session holding the desk locked,
// ends once the register's limit of a lock wait is up (a second here) with the Polish message; the
// receipt window stays with what he typed and the register holds nothing of it. Once the lock is
// gone, his "Zapisz i następna pozycja" saves it, once.
TEST_F(TwoClerks, AReceiptOfACardAnotherSessionHoldsEndsInPolishAndKeepsWhatWasTyped)
{
    SetRegisterLimits(b_, "ALTER DATABASE %s SET lock_timeout = '1s'");
    ClickCard(b_, "BIU-01");
    sessiontest::AsEvent([&] { app::OpenTaskWindow(*b_.session, "TfPrzychod"); });
    auto* receipt = b_.session->OpenWindow<app::TfPrzychod>("TfPrzychod");
    ASSERT_NE(receipt, nullptr);
    SetRow(receipt, "Uz_dokad", "MAG");
    TypeInto(b_, receipt->xIlosc, "3");
    TypeInto(b_, receipt->xUwagi, "Dostawa z magazynu");
    const std::string desks = "SELECT Ilosc || '|' || (SELECT count(*) FROM qxDokumenty d WHERE d.UID_Kartoteka = k.UID) "
                              "FROM qxKartoteki k WHERE JK = 1 AND Symbol = 'BIU-01'";
    const std::string before = Sql(desks);

    const std::unique_ptr<plat::TADOConnection> holder = HoldingTheCard("BIU-01");
    ShownBoxes shown;
    Click(b_, receipt->ZapiszDalejBtn);
    ASSERT_EQ(shown.boxes().size(), 1u);
    EXPECT_EQ(shown.boxes()[0].title, "Błąd z serwera!");
    EXPECT_EQ(plat::Trim(shown.boxes()[0].text), "1.Instrukcja została zatrzymana");
    testsupport::SaveShot(shown.boxes()[0].shot, "box.png");
    testsupport::SaveShot(testsupport::WindowShot(*b_.main), "stopped.png");
    ASSERT_EQ(b_.session->OpenWindow("TfPrzychod"), receipt);
    EXPECT_EQ(receipt->xIlosc->text().toStdString(), "3");
    EXPECT_EQ(receipt->xUwagi->text().toStdString(), "Dostawa z magazynu");
    EXPECT_EQ(Sql(desks), before);

    holder->RollbackTrans();
    Click(b_, receipt->ZapiszDalejBtn);
    EXPECT_EQ(shown.boxes().size(), 1u);
    EXPECT_EQ(Sql(desks), "7.0000|" + std::to_string(std::stoi(before.substr(before.find('|') + 1)) + 1));
    EXPECT_EQ(Sql("SELECT count(*) FROM qxDokumenty WHERE Opis = 'Dostawa z magazynu'"), "1");
}

} // namespace

namespace {

// What the register holds of a card that the clerks' windows write: name and book price.
struct CardData {
    std::string opis;
    std::string cena;   // as the server writes it, four decimals
    bool operator==(const CardData&) const = default;
};

class TwoClerksAtRandom : public TwoClerks {
protected:
    void SetUp() override
    {
        TwoClerks::SetUp();
        check_.SetConnectionString(app::TfServerLogin::BuildConnectionString(
            sessiontest::ServerName(Cluster()), Cluster().superuser(), Cluster().password(), database_));
        check_.Open();
    }

    // One value read through a session of the test's own (a checking read after every step costs
    // no process of its own).
    std::string Read(const std::string& sql)
    {
        plat::TADODataSet query;
        query.SetConnection(&check_);
        query.SetCommandText(sql);
        query.Open();
        return query.IsEmpty() ? std::string() : query.Fields(0)->AsString();
    }

    std::map<std::string, CardData> Cards()
    {
        std::map<std::string, CardData> cards;
        const std::string rows = Read("SELECT string_agg(UID || '|' || Opis || '|' || Cena, E'\\n' ORDER BY UID) "
                                     "FROM qxKartoteki WHERE JK = 1");
        size_t start = 0;
        while (start < rows.size()) {
            const size_t end = std::min(rows.find('\n', start), rows.size());
            const std::string row = rows.substr(start, end - start);
            const size_t first = row.find('|'), second = row.rfind('|');
            cards["{" + QString::fromStdString(row.substr(0, first)).toUpper().toStdString() + "}"] =
                CardData{row.substr(first + 1, second - first - 1), row.substr(second + 1)};
            start = end + 1;
        }
        return cards;
    }

    // "" when every card's stock and placement are what its documents sum to, else what differs.
    std::string StocksAgainstDocuments()
    {
        return Read("SELECT string_agg(k.Symbol || ': ' || k.Ilosc || ' / ' || COALESCE(d.suma, 0) || ' / ' || "
                   "COALESCE(r.suma, 0), ', ') FROM qxKartoteki k "
                   "LEFT JOIN (SELECT UID_Kartoteka, sum(CASE TypOperacji WHEN 1 THEN Ilosc WHEN 2 THEN -Ilosc ELSE 0 END) "
                   "AS suma FROM qxDokumenty GROUP BY 1) d ON d.UID_Kartoteka = k.UID "
                   "LEFT JOIN (SELECT UID_Kartoteka, sum(Ilosc) AS suma FROM qxRozmieszczenie GROUP BY 1) r "
                   "ON r.UID_Kartoteka = k.UID "
                   "WHERE k.Ilosc <> COALESCE(d.suma, 0) OR k.Ilosc <> COALESCE(r.suma, 0)");
    }

    plat::TADOConnection check_;
};

// A seeded random run of both clerks at once over the register, each step one clerk's: a card
// edited in his card index (its name, its price, or both) and saved at once or left open while the
// other clerk's steps go on, saved at the clerk's next step, a spare card or a document
// row deleted, a receipt or an issue saved ("Zapisz i następna pozycja"), his list read again,
// another card chosen. Every save and delete either goes through, or is refused with a message;
// the card data in the register are always what the clerks saved last (no change lost without a
// message), a save is refused exactly when the other clerk changed what it changes since it was
// read, and every card's stock and placement are what its documents sum to.
// VUSKAN_RANDOM_STEPS / VUSKAN_RANDOM_SEED lengthen or replay a run; VUSKAN_MONKEY_SECONDS runs
// that long instead.
TEST_F(TwoClerksAtRandom, NoChangeIsLostWithoutAMessageAndStocksAreTheDocumentsSums)
{
    for (int i = 1; i <= 4; ++i)
        Sql("INSERT INTO qxKartoteki (JK, Grupa, Symbol, Opis, Jm, Cena) VALUES (1, '0101', 'ZAP-0" +
            std::to_string(i) + "', 'Zapasowa " + std::to_string(i) + "', 'szt', 10)");
    for (const Clerk* clerk : {&a_, &b_})
        Reread(*clerk);
    sessiontest::DialogAnswerer answerer(app::mbTak);
    const int seconds = qEnvironmentVariableIntValue("VUSKAN_MONKEY_SECONDS");
    const int steps = seconds > 0 ? std::numeric_limits<int>::max() : testsupport::RandomRunSteps(60);
    std::map<std::string, int> done;
    for (unsigned seed : testsupport::RandomRunSeeds({90})) {
        std::mt19937 random(seed);
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        std::map<std::string, CardData> model = Cards();
        // An edit a clerk has open: the card, as read and as typed, and what he typed into.
        struct Edit {
            std::string uid;
            CardData read, typed;
            int what; // 0 name, 1 price, 2 both
            std::string price;
            std::string begun;
        };
        std::map<const Clerk*, std::optional<Edit>> editing;
        // Saves the clerk's open edit ("Zapisz"): refused with the message exactly when the
        // register no longer holds what he read of what he changed, else written as typed.
        const auto save = [&](const Clerk& clerk) {
            const Edit edit = *std::exchange(editing[&clerk], std::nullopt);
            app::TfKartoteki* cards = clerk.Cards();
            const std::string where = "seed " + std::to_string(seed) + ", the edit of " + edit.begun;
            const CardData before = Cards()[edit.uid];
            const bool conflict = before.opis.empty() ||
                                  (edit.what != 1 && before.opis != edit.read.opis) ||
                                  (edit.what != 0 && plat::StrToCurr(plat::StringReplaceAll(before.cena, ".", ",")) !=
                                                         plat::StrToCurr(plat::StringReplaceAll(edit.read.cena, ".", ",")));
            answerer.clear();
            Click(clerk, app::navbUPDATE);
            if (conflict) {
                ++done["save refused"];
                ASSERT_EQ(answerer.shown().size(), 1u) << where << ": no message for a refused save";
                EXPECT_EQ(plat::Trim(answerer.shown()[0].text), kChangedSinceRead) << where;
                EXPECT_TRUE(cards->EditingCard()) << where;
                if (edit.what != 1) {
                    EXPECT_EQ(cards->xOpis->text().toStdString(), edit.typed.opis) << where << ": the typing is lost";
                }
                Click(clerk, app::navbCANCEL);
                return;
            }
            ++done["save"];
            EXPECT_TRUE(answerer.shown().empty()) << where << ": " << answerer.shown()[0].text;
            EXPECT_FALSE(cards->EditingCard()) << where;
            CardData& saved = model[edit.uid];
            if (edit.what != 1)
                saved.opis = edit.typed.opis;
            if (edit.what != 0) {
                saved.cena = Cards()[edit.uid].cena; // the price as the server keeps the typed one
                EXPECT_EQ(plat::StrToCurr(plat::StringReplaceAll(saved.cena, ".", ",")), plat::StrToCurr(edit.price))
                    << where;
            }
        };
        QElapsedTimer clock;
        clock.start();
        for (int step = 0; step < steps && !HasFailure(); ++step) {
            if (seconds > 0 && clock.elapsed() > seconds * 1000LL)
                break;
            const Clerk& clerk = pick(2) ? b_ : a_;
            const std::string where = "seed " + std::to_string(seed) + ", step " + std::to_string(step) + ", clerk " +
                                      clerk.name;
            // Cards emptied of their documents go with the deletes: a third workstation keeps the
            // register from running out of them.
            if (model.size() < 4) {
                Read("INSERT INTO qxKartoteki (JK, Grupa, Symbol, Opis, Jm, Cena) VALUES (1, '0101', 'NOWA-" +
                     std::to_string(step) + "', 'Nowa karta', 'szt', 25) RETURNING UID");
                model = Cards();
            }
            app::TfKartoteki* cards = clerk.Cards();
            answerer.clear();
            // A clerk whose edit is open saves it, whatever the other did meanwhile.
            if (editing[&clerk]) {
                save(clerk);
                EXPECT_EQ(Cards(), model) << where << ": a change was lost without a message";
                continue;
            }
            cards->PC->setCurrentWidget(cards->Ts1);
            if (cards->DBGrid1->Model()->rowCount() == 0)
                Reread(clerk);
            const int rows = cards->DBGrid1->Model()->rowCount();
            ASSERT_GT(rows, 0) << where;
            switch (pick(8)) {
            case 0:
            case 1:
            case 2: { // edit the current card: saved now, or after the other clerk's next steps
                Edit edit{cards->CurrentCard()->UID,
                          {cards->qKartoteki->FieldByName("Opis")->AsString(),
                           cards->qKartoteki->FieldByName("Cena")->AsString()},
                          {},
                          pick(3), // 0 name, 1 price, 2 both
                          {},
                          where};
                Click(clerk, app::navbEDIT);
                edit.typed = edit.read;
                if (edit.what != 1) {
                    edit.typed.opis = std::string("Karta ") + clerk.name + std::to_string(step);
                    TypeInto(clerk, cards->xOpis, edit.typed.opis);
                }
                if (edit.what != 0) {
                    edit.price = std::to_string(100 + step) + "," + std::to_string(pick(10));
                    TypeInto(clerk, cards->xCena, edit.price);
                }
                editing[&clerk] = edit;
                if (pick(2))
                    save(clerk);
                break;
            }
            case 3: { // delete the current card (spare cards go; used ones are refused)
                const std::string uid = cards->CurrentCard()->UID;
                const std::string symbol = cards->CurrentCard()->Symbol;
                const CardData read{cards->qKartoteki->FieldByName("Opis")->AsString(),
                                    cards->qKartoteki->FieldByName("Cena")->AsString()};
                Click(clerk, app::navbDELETE);
                const bool gone = Read("SELECT count(*) FROM qxKartoteki WHERE UID = '" + uid + "'") == "0";
                const size_t messages = answerer.shown().size();
                ASSERT_GE(messages, 1u) << where;
                EXPECT_EQ(answerer.shown()[0].text, app::kDeleteQuestion) << where;
                if (gone && messages == 1) {
                    ++done["card deleted"];
                    EXPECT_EQ(model.count(uid), 1u) << where;
                    EXPECT_EQ(model[uid].opis, read.opis) << where << ": a card changed since it was read went";
                    model.erase(uid);
                } else {
                    ++done["card delete refused"];
                    EXPECT_EQ(messages, 2u) << where << ": a refused delete without a message";
                }
                (void)symbol;
                break;
            }
            case 4: { // a receipt or an issue of the current card, saved with "Zapisz i następna pozycja"
                const bool receipt = pick(2) == 0;
                const char* window = receipt ? "TfPrzychod" : "TfRozchod";
                const std::optional<app::TCardRef> card = cards->CurrentCard();
                Use(clerk);
                sessiontest::AsEvent([&] { app::OpenTaskWindow(*clerk.session, window); });
                auto* w = clerk.session->OpenWindow<app::TDocumentWindow>(window);
                ASSERT_NE(w, nullptr) << where;
                ChooseCard(w, card->Grupa, card->Symbol);
                SetRow(w, receipt ? "Uz_dokad" : "Uz_skad", "MAG");
                TypeInto(clerk, w->xIlosc, std::to_string(1 + pick(5)));
                Click(clerk, w->ZapiszDalejBtn);
                ++done[answerer.shown().empty() ? (receipt ? "receipt" : "issue") : "document refused"];
                // Refused only by the window's own check, for a card the other clerk deleted since
                // this clerk's list was read (the group and symbol find none).
                if (!answerer.shown().empty()) {
                    EXPECT_EQ(Read("SELECT count(*) FROM qxKartoteki WHERE UID = '" + card->UID + "'"), "0")
                        << where << ": " << answerer.shown()[0].text;
                    EXPECT_EQ(answerer.shown()[0].title, " U W A G A !!!") << where;
                }
                Use(clerk);
                Click(clerk, w->AnulujBtn);
                Settle();
                break;
            }
            case 5: { // delete a document row of the current card
                cards->PC->setCurrentWidget(cards->Ts2);
                QApplication::processEvents();
                if (cards->PC->currentWidget() != cards->Ts2 || cards->DBGrid2->Model()->rowCount() == 0)
                    break;
                const int row = pick(cards->DBGrid2->Model()->rowCount());
                Use(clerk);
                QTest::mouseClick(cards->DBGrid2->viewport(), Qt::LeftButton, {},
                                  cards->DBGrid2->visualRect(cards->DBGrid2->Model()->index(row, 1)).center());
                Click(clerk, app::navbDELETE, true);
                ++done[answerer.shown().size() == 1 ? "document deleted" : "document delete refused"];
                EXPECT_FALSE(answerer.shown().empty()) << where;
                cards->PC->setCurrentWidget(cards->Ts1);
                break;
            }
            case 6: // read the list again, as when the window is activated after the other's save
                Reread(clerk);
                ++done["reread"];
                break;
            default: { // another card
                const int row = pick(rows);
                Use(clerk);
                QTest::mouseClick(cards->DBGrid1->viewport(), Qt::LeftButton, {},
                                  cards->DBGrid1->visualRect(cards->DBGrid1->Model()->index(row, 1)).center());
                ++done["card chosen"];
                break;
            }
            }
            ASSERT_EQ(cards->EditingCard(), editing[&clerk].has_value()) << where;
            EXPECT_EQ(Cards(), model) << where << ": a change was lost without a message";
            EXPECT_EQ(StocksAgainstDocuments(), "") << where;
        }
        for (const Clerk* clerk : {&a_, &b_})
            if (editing[clerk] && !HasFailure())
                save(*clerk);
        EXPECT_EQ(Cards(), model) << "seed " << seed << ": a change was lost without a message";
    }
    if (qEnvironmentVariableIsSet("VUSKAN_RANDOM_STEPS") || qEnvironmentVariableIsSet("VUSKAN_MONKEY_SECONDS"))
        for (const auto& [what, times] : done)
            std::fprintf(stderr, "two clerks: %s %d\n", what.c_str(), times);
}

} // namespace
