// The unit settings, password change and information windows.
#include <QCheckBox>
#include <QLabel>
#include <QMdiSubWindow>

#include "app/windows/main/child_windows.h"
#include "app/windows/main/f_changepswrd.h"
#include "app/windows/main/f_oprogramie.h"
#include "app/windows/main/f_parametry.h"
#include "controls/kvclabel.h"
#include "dict_support.h"
#include "platform/data/ado_dataset.h"

using namespace dicttest;

namespace {

const char* const kSettingsDb = "USTAWIENIA";

class SettingsWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Cluster(kSettingsDb).psql("INSERT INTO fksJednKalk (JK, Nazwa, Miasto, IDKraju) VALUES (5, 'Bez ustawień', 'Opole', 'PL') "
                          "ON CONFLICT DO NOTHING", kSettingsDb);
    }
    DialogAnswerer answerer_;
};

TEST_F(SettingsWindowTest, EditsTheUnitsRow)
{
    LoginTo(kSettingsDb, "ADMIN", "admin", 1);
    auto* w = Open<app::TfParametry>("TfParametry");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->edPrP->text().toStdString(), "P");
    EXPECT_EQ(w->edSuZ->text().toStdString(), "/2024");
    EXPECT_TRUE(w->cbPodpNumer->isChecked());
    EXPECT_EQ(w->qPar->State(), plat::TDataSetState::dsEdit);

    Type(w->edPrP, "PX/");
    w->cbPodpNumer->click();
    w->ZapiszBtn->click();
    QApplication::processEvents();
    EXPECT_EQ(Session().OpenWindow("TfParametry"), nullptr);
    EXPECT_EQ(Sql("SELECT PrP || '|' || PodpNumer FROM qxUstawienia WHERE JK = 1", kSettingsDb), "PX/|false");
}

TEST_F(SettingsWindowTest, UnitWithoutSettingsGetsARowOnlyWhenSaved)
{
    LoginTo(kSettingsDb, "ADMIN", "admin", 5);
    auto* w = Open<app::TfParametry>("TfParametry");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->qPar->State(), plat::TDataSetState::dsInsert);
    EXPECT_TRUE(w->cbPodpNumer->isChecked());
    w->AnulujBtn->click();
    QApplication::processEvents();
    EXPECT_EQ(Sql("SELECT count(*) FROM qxUstawienia WHERE JK = 5", kSettingsDb), "0");

    // A refused save keeps the window open with what was typed.
    w = Open<app::TfParametry>("TfParametry");
    ASSERT_NE(w, nullptr);
    Type(w->edPrP, "A/");
    Type(w->edNrP, "-5");
    w->ZapiszBtn->click();
    QApplication::processEvents();
    EXPECT_TRUE(ShownContains(answerer_, "Błąd z serwera!", ""));
    ASSERT_EQ(Session().OpenWindow("TfParametry"), w);
    EXPECT_EQ(w->qPar->State(), plat::TDataSetState::dsInsert);
    EXPECT_EQ(w->edPrP->text().toStdString(), "A/");

    Type(w->edNrP, "5");
    w->ZapiszBtn->click();
    QApplication::processEvents();
    EXPECT_EQ(Session().OpenWindow("TfParametry"), nullptr);
    EXPECT_EQ(Sql("SELECT PrP || '|' || NrP || '|' || PodpNumer FROM qxUstawienia WHERE JK = 5", kSettingsDb), "A/|5|true");
}

TEST_F(SettingsWindowTest, APrefixAndSuffixThatWouldOverflowTheNumberAreRefused)
{
    LoginTo(kSettingsDb, "ADMIN", "admin", 1);
    const std::string before = Sql("SELECT PrR || '|' || SuR || '|' || NrR FROM qxUstawienia WHERE JK = 1", kSettingsDb);
    auto* w = Open<app::TfParametry>("TfParametry");
    ASSERT_NE(w, nullptr);
    // Ten characters each side (Polish letters count once) and a one-digit next number: 21.
    Type(w->edNrR, "5");
    Type(w->edPrR, "ROZCHÓD-Ą/");
    Type(w->edSuR, "/2024/ŁÓDŹ");
    w->ZapiszBtn->click();
    QApplication::processEvents();
    ASSERT_EQ(answerer_.shown().size(), 1u);
    EXPECT_EQ(answerer_.shown()[0].title, " U W A G A !!!");
    EXPECT_NE(answerer_.shown()[0].text.find("Numer dokumentu rozchodu (prefiks, numer i sufiks) miałby 21 znaków, "
                                             "a może mieć najwyżej 20."),
              std::string::npos);
    ASSERT_EQ(Session().OpenWindow("TfParametry"), w);
    EXPECT_EQ(Sql("SELECT PrR || '|' || SuR || '|' || NrR FROM qxUstawienia WHERE JK = 1", kSettingsDb), before);

    // Twenty characters fit.
    Type(w->edSuR, "/2024/ŁÓD");
    w->ZapiszBtn->click();
    QApplication::processEvents();
    EXPECT_EQ(answerer_.shown().size(), 1u);
    EXPECT_EQ(Session().OpenWindow("TfParametry"), nullptr);
    EXPECT_EQ(Sql("SELECT PrR || (NrR + 1) || SuR FROM qxUstawienia WHERE JK = 1", kSettingsDb), "ROZCHÓD-Ą/6/2024/ŁÓD");
}

TEST_F(SettingsWindowTest, PasswordChangeReportsEveryRefusal)
{
    Cluster(kSettingsDb).psql("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'HASLOTEST') THEN "
                      "CREATE ROLE \"HASLOTEST\" LOGIN PASSWORD 'stare1' IN ROLE vuskan_uzytkownicy; END IF; END $$");
    LoginTo(kSettingsDb, "HASLOTEST", "stare1", -1);

    struct Case {
        std::string oldPassword, newPassword;
        std::string refusal; // empty: changed
    };
    const std::vector<Case> cases = {
        {"zle", "nowe", "Nieprawidłowe stare hasło"},
        {"stare1", "   ", "Nowe hasło nie może być puste"},       // sent as NULL
        {"stare1", "  nowe2 ", ""},                                // sent trimmed
        {" nowe2", "nowe3", "Nieprawidłowe stare hasło"},          // the old one is not trimmed
    };
    for (const Case& c : cases) {
        answerer_.clear();
        auto* w = Open<app::TF_ChangePswrd>("TF_ChangePswrd");
        ASSERT_NE(w, nullptr) << c.oldPassword;
        EXPECT_EQ(w->ClientWidth(), 300);
        w->edOldPswrd->setText(QString::fromStdString(c.oldPassword));
        w->edNewPswrd->setText(QString::fromStdString(c.newPassword));
        w->btn_SAVE->click();
        QApplication::processEvents();
        if (c.refusal.empty()) {
            EXPECT_TRUE(answerer_.shown().empty()) << c.oldPassword;
            EXPECT_EQ(Session().OpenWindow("TF_ChangePswrd"), nullptr);
            EXPECT_EQ(Cluster(kSettingsDb).psqlAs("HASLOTEST", "nowe2", "SELECT 1", kSettingsDb).substr(0, 1), "1");
            EXPECT_NE(app::ReadRegString("WinPrefs\\F_ChangePswrd", "Position.Top"), app::RegMissing);
            continue;
        }
        ASSERT_EQ(answerer_.shown().size(), 1u) << c.oldPassword;
        EXPECT_EQ(answerer_.shown()[0].title, "Błąd");
        EXPECT_EQ(answerer_.shown()[0].text.substr(0, 1), "(");
        EXPECT_NE(answerer_.shown()[0].text.find(c.refusal), std::string::npos) << answerer_.shown()[0].text;
        EXPECT_EQ(Session().OpenWindow("TF_ChangePswrd"), w) << "the window stays open";
        // Cancelling closes it without storing its bounds.
        w->btn_CFG_CANCEL->click();
        QApplication::processEvents();
        EXPECT_EQ(Session().OpenWindow("TF_ChangePswrd"), nullptr);
    }
}

TEST_F(SettingsWindowTest, AboutWindowShowsVersionsAndOpensTheLink)
{
    LoginTo(kSettingsDb, "ADMIN", "admin", 1);
    std::vector<std::string> opened;
    auto previous = kvc::KvcOpenLink();
    kvc::KvcOpenLink() = [&](const std::string& target) {
        opened.push_back(target);
        return true;
    };
    auto* w = Open<app::TfOProgramie>("TfOProgramie");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), "O programie...");
    EXPECT_EQ(w->size(), QSize(391, 360));
    EXPECT_EQ(w->labNazwa->text().toStdString(), "Vuskan       ");
    EXPECT_EQ(w->labVer_Prog->text().toStdString(), main_->ProgramVersion);
    EXPECT_EQ(w->labVer_DB->text().toStdString(), "1.000.000");
    EXPECT_EQ(w->labWWW->JumpMode(), kvc::jmInternet);
    EXPECT_TRUE(w->labWWW->Font().Style() & plat::fsBold);
    EXPECT_TRUE(w->labWWW->Font().Style() & plat::fsUnderline);

    QTest::mouseClick(w->labWWW, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(opened, std::vector<std::string>{app::TfOProgramie::kWebAddress});
    kvc::KvcOpenLink() = previous;

    w->Rezygnuje->click();
    QApplication::processEvents();
    EXPECT_EQ(Session().OpenWindow("TfOProgramie"), nullptr);
    EXPECT_EQ(app::ReadRegString("WinPrefs\\fOProgramie", "WindowState"), "wsNormal");
}

} // namespace
