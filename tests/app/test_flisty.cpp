// The users and units-of-measure windows: their lists, adding, changing and deleting rows
// through the navigator, and a refused save that keeps what was typed.
#include <QApplication>
#include <QPointer>
#include <QTest>

#include "app/windows/dictionaries/f_tsl_jm.h"
#include "app/windows/dictionaries/f_uzytkownicy.h"
#include "app/widgets/vusk_dbgrid.h"
#include "dict_support.h"
#include "support/focus_keys.h"
#include "support/random_input.h"
#include "support/temp_dir.h"
#include "platform/data/ado_dataset.h"

using namespace dicttest;

namespace {

const char* const kDb = "LISTY";

class ListWindowTest : public WindowTest, public ::testing::WithParamInterface<sessiontest::TestLogin> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        LoginTo(kDb, GetParam().name, GetParam().password, 1);
    }
    DialogAnswerer answerer_{app::mbTak};
};

TEST_P(ListWindowTest, UsersListAddEditDelete)
{
    auto* w = Open<app::TfUzytkownicy>("TfUzytkownicy");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), "Wykaz użytkowników");
    EXPECT_EQ(w->DBGrid1->Model()->rowCount(), 4);
    EXPECT_EQ(w->DBGrid1->CellText(0, 0), "MAG");
    EXPECT_EQ(w->DBGrid1->Model()->headerData(2, Qt::Horizontal).toString().toStdString(), "Osoba odpowiedzialna");
    EXPECT_FALSE(w->EditPanel->isEnabled());

    Click(w->Navigator, app::navbADD);
    EXPECT_TRUE(w->EditPanel->isEnabled());
    Type(w->Symbol, "U09");
    Type(w->Nazwa, "pokój 109");
    Type(w->Osoba, "Jan Nowak");
    Click(w->Navigator, app::navbUPDATE);
    EXPECT_EQ(w->qTabela->State(), plat::TDataSetState::dsBrowse);
    EXPECT_EQ(Sql("SELECT Nazwa || '|' || Osoba FROM qxUzytkownicy WHERE Uz = 'U09'", kDb), "Pokój 109|Jan Nowak");
    EXPECT_EQ(w->DBGrid1->Model()->rowCount(), 5);

    ASSERT_TRUE(w->qTabela->Locate("Uz", plat::Variant(std::string("U09"))));
    Click(w->Navigator, app::navbEDIT);
    Type(w->KontoUz, "013-09");
    Click(w->Navigator, app::navbUPDATE);
    EXPECT_EQ(Sql("SELECT KontoUz FROM qxUzytkownicy WHERE Uz = 'U09'", kDb), "013-09");
    // The navigator keeps the row it stood on after re-reading the list.
    EXPECT_EQ(w->qTabela->FieldByName("Uz")->AsString(), "U09");

    Click(w->Navigator, app::navbDELETE);
    EXPECT_EQ(Sql("SELECT count(*) FROM qxUzytkownicy WHERE Uz = 'U09'", kDb), "0");
    EXPECT_EQ(w->DBGrid1->Model()->rowCount(), 4);
}

TEST_P(ListWindowTest, UnitsOfMeasureRefusedSavesKeepWhatWasTyped)
{
    auto* w = Open<app::TF_tsl_JM>("TF_tsl_JM");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), "JEDNOSTKI MIARY");
    EXPECT_EQ(w->DBGrid1->Model()->rowCount(), 3);
    EXPECT_EQ(w->Precyzja->maxLength(), 1);

    struct Case {
        std::string jm, name, precision;
    };
    const std::vector<Case> cases = {
        {"op", "Opakowanie", "2"},  // saved (the symbol in upper case)
        {"op", "Duplikat", "0"},    // the key exists
        {"l", "", "0"},             // a name is required: the server refuses
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        answerer_.clear();
        Click(w->Navigator, app::navbADD);
        Type(w->JM, c.jm);
        if (!c.name.empty())
            Type(w->Nazwa, c.name);
        Type(w->Precyzja, c.precision);
        Click(w->Navigator, app::navbUPDATE);
        const bool saved = i == 0;
        if (saved) {
            EXPECT_TRUE(answerer_.shown().empty()) << i;
            EXPECT_EQ(Sql("SELECT Nazwa || '|' || Precyzja FROM tslJednostkaMiary WHERE JM = 'OP'", kDb), "Opakowanie|2");
            continue;
        }
        // Refused: reported, and the record stays in insert mode with the typed texts.
        EXPECT_EQ(answerer_.shown().size(), 1u) << i;
        EXPECT_EQ(w->qTabela->State(), plat::TDataSetState::dsInsert) << i;
        EXPECT_EQ(w->JM->text().toStdString(), plat::AnsiUpperCase(c.jm)) << i;
        Click(w->Navigator, app::navbCANCEL);
        EXPECT_EQ(w->qTabela->State(), plat::TDataSetState::dsBrowse) << i;
    }
    // A precision that is no number is never typed: the edit refuses the letter.
    Click(w->Navigator, app::navbADD);
    Type(w->JM, "l");
    Type(w->Nazwa, "Litry");
    Type(w->Precyzja, "x");
    EXPECT_EQ(w->Precyzja->text().toStdString(), "");
    Click(w->Navigator, app::navbCANCEL);
    EXPECT_EQ(Sql("SELECT count(*) FROM tslJednostkaMiary", kDb), "4");

    // A unit of measure used by cards cannot be deleted; it stays in the list.
    answerer_.clear();
    ASSERT_TRUE(w->qTabela->Locate("JM", plat::Variant(std::string("szt"))));
    Click(w->Navigator, app::navbDELETE);
    EXPECT_TRUE(ShownContains(answerer_, "Błąd z serwera!", ""));
    EXPECT_EQ(Sql("SELECT count(*) FROM tslJednostkaMiary WHERE JM = 'szt'", kDb), "1");
}

// Anything a user may hit in the users window: it stays alive, and whenever it browses, its grid
// shows the rows of its list; closed by the input, it is opened again.
TEST_P(ListWindowTest, RandomInputLeavesTheListAliveAndShowingItsRows)
{
    const unsigned seed = testsupport::RandomSeed(7001);
    int left = testsupport::RandomSteps(200);
    for (int run = 0; left > 0; ++run) {
        SCOPED_TRACE("seed " + std::to_string(seed + run));
        auto* w = Open<app::TfUzytkownicy>("TfUzytkownicy");
        ASSERT_NE(w, nullptr);
        const QPointer<app::TfUzytkownicy> window(w);
        const testsupport::RandomInputResult sent = testsupport::SendRandomInput(w, seed + run, left, [window] {
            return window ? GridShowsItsList(window->DBGrid1, window->qTabela) : std::string();
        });
        left -= std::max(sent.steps, 1);
        EXPECT_EQ(sent.failure, "");
        if (window) {
            window->qTabela->Cancel();
            window->close();
            QApplication::processEvents();
        }
    }
}

// A clerk to whom the rights tables give no dictionary: the window shows the list, and every
// write of it is refused by the server with its reason, keeping what was typed; nothing changes.
class ListWindowWithoutTheRightTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Cluster(kDb).psql("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'MAGAZYNIER') THEN "
                          "CREATE ROLE \"MAGAZYNIER\" LOGIN PASSWORD 'magazynier'; END IF; END $$;\n"
                          "GRANT vuskan_uzytkownicy TO \"MAGAZYNIER\";",
                          kDb);
        Cluster(kDb).psql("INSERT INTO fksJednKalkUz (Login, JK) VALUES ('MAGAZYNIER', 1) ON CONFLICT DO NOTHING", kDb);
        LoginTo(kDb, "MAGAZYNIER", "magazynier", 1);
    }
    DialogAnswerer answerer_{app::mbTak};
};

TEST_F(ListWindowWithoutTheRightTest, EveryWriteIsRefusedWithItsReason)
{
    auto* w = Open<app::TfUzytkownicy>("TfUzytkownicy");
    ASSERT_NE(w, nullptr);
    const std::string before = Sql("SELECT string_agg(q::text, '|' ORDER BY Uz) FROM qxUzytkownicy q", kDb);
    EXPECT_EQ(w->DBGrid1->Model()->rowCount(), 4);
    testsupport::SteadyCursor steady;
    // The clerk works in the list: its grid has the keys, and has them again after each refusal.
    QApplication::setActiveWindow(w->window());
    w->DBGrid1->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->DBGrid1->hasFocus(); }, 10000));
    auto listShot = [&](const char* name) {
        w->qTabela->First();
        const QImage shot = testsupport::WindowShot(*w);
        EXPECT_TRUE(testsupport::SaveShot(shot, name));
        return shot;
    };
    const QImage shownBefore = listShot("users_without_right_before.png");

    Click(w->Navigator, app::navbADD);
    Type(w->Symbol, "U09");
    Type(w->Nazwa, "pokój 109");
    Click(w->Navigator, app::navbUPDATE);
    EXPECT_TRUE(ShownContains(answerer_, "Błąd z serwera!", "Brak uprawnień do zmiany słownika"));
    EXPECT_EQ(w->qTabela->State(), plat::TDataSetState::dsInsert);
    EXPECT_EQ(w->Symbol->text().toStdString(), "U09");
    Click(w->Navigator, app::navbCANCEL);

    answerer_.clear();
    ASSERT_TRUE(w->qTabela->Locate("Uz", plat::Variant(std::string("U02"))));
    Click(w->Navigator, app::navbEDIT);
    Type(w->Osoba, "Ktoś inny");
    Click(w->Navigator, app::navbUPDATE);
    EXPECT_TRUE(ShownContains(answerer_, "Błąd z serwera!", "Brak uprawnień do zmiany słownika"));
    Click(w->Navigator, app::navbCANCEL);

    answerer_.clear();
    ASSERT_TRUE(w->qTabela->Locate("Uz", plat::Variant(std::string("U02"))));
    Click(w->Navigator, app::navbDELETE);
    EXPECT_TRUE(ShownContains(answerer_, "Błąd z serwera!", "Brak uprawnień do zmiany słownika"));

    EXPECT_EQ(Sql("SELECT string_agg(q::text, '|' ORDER BY Uz) FROM qxUzytkownicy q", kDb), before);
    EXPECT_EQ(w->DBGrid1->Model()->rowCount(), 4);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->DBGrid1->hasFocus(); }, 10000)) << "the keys did not come back";
    EXPECT_EQ(listShot("users_without_right_after.png"), shownBefore);   // the same list, shown the same
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Logins, ListWindowTest, ::testing::Values(sessiontest::kAdmin, sessiontest::kClerk),
                         sessiontest::LoginName);
