// The organisational units window: the checks of a save, a new unit, and closing the window
// after the current unit was deleted.
#include <QAbstractButton>
#include <QAction>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "app/core/session.h"
#include "app/windows/main/child_windows.h"
#include "app/windows/main/f_dialog.h"
#include "app/windows/dictionaries/f_jednkalk.h"
#include "app/widgets/vusk_dbgrid.h"
#include "app/widgets/vusk_dbnav.h"
#include "dict_support.h"
#include "platform/data/ado_dataset.h"
#include "support/focus_keys.h"

using namespace dicttest;

namespace {

const char* const kUnitsDb = "JEDNOSTKI";

// The window opened from the main window, with a unit nobody uses to delete.
class UnitsWindow : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Cluster(kUnitsDb).psql("INSERT INTO fksJednKalk (JK, Nazwa, Miasto, IDKraju) VALUES (9, 'Do usunięcia', 'Radom', 'PL') "
                          "ON CONFLICT DO NOTHING", kUnitsDb);
        LoginTo(kUnitsDb, "ADMIN", "admin", 1);
        w_ = Open<app::TfJednKalk>("TfJednKalk");
        ASSERT_NE(w_, nullptr);
    }

    // Selects the unit's row and starts editing it.
    void EditUnit(int jk)
    {
        ASSERT_TRUE(w_->tJednKalk->Locate("JK", plat::Variant(jk)));
        Click(w_->Vusk_DBNav1, app::navbEDIT);
        ASSERT_EQ(w_->tJednKalk->State(), plat::TDataSetState::dsEdit);
    }

    app::TfJednKalk* w_ = nullptr;
};

// The same with the message window's questions answered Tak at once.
class UnitsWindowTest : public UnitsWindow {
protected:
    DialogAnswerer answerer_{app::mbTak};
};

TEST_F(UnitsWindowTest, OpensWithTheUnitsAndLockedPages)
{
    EXPECT_EQ(w_->Caption(), "JEDNOSTKI");
    EXPECT_EQ(w_->DBGrid1->Model()->rowCount(), 3);
    EXPECT_EQ(w_->PageControl1->tabText(1).toStdString(), "&2. Informacje dodatkowe");
    EXPECT_FALSE(w_->CtrlPan1->isEnabled());
    EXPECT_EQ(w_->Ed_21->count(), 3); // the countries
    EXPECT_EQ(w_->Ed_21->toolTip().toStdString(), "Wybierz pozycję, lub wciśnij F2 aby dodać");

    w_->PageControl1->setCurrentIndex(2);
    Click(w_->Vusk_DBNav1, app::navbEDIT);
    EXPECT_TRUE(w_->CtrlPan1->isEnabled());
    EXPECT_EQ(w_->PageControl1->currentIndex(), 0);
    Click(w_->Vusk_DBNav1, app::navbCANCEL);
    EXPECT_FALSE(w_->CtrlPan2->isEnabled());
}

TEST_F(UnitsWindowTest, SavesOfAnEditedUnitAreChecked)
{
    struct Case {
        std::function<void()> change;
        std::string warning; // empty: saved
    };
    const std::vector<Case> cases = {
        {[&] { Type(w_->Ed_Nazwa, ""); }, "\r\nPodaj nazwę jednostki (Nazwa) !!!  "},
        {[&] { Type(w_->Ed_NazwaFirmy, ""); }, "\r\nPodaj nazwę firmy (Firma) !!!  "},
        {[&] { Type(w_->Ed_Miasto, ""); }, "\r\nPodaj miasto  !!!  "},
        {[&] { QTest::keyClick(w_->Ed_21, Qt::Key_Delete); }, "\r\nPodaj kraj  !!!  "},
        {[&] { Type(w_->Ed_JK, ""); }, "\r\nPodaj numer jednostki !!!  "},
        {[&] { Type(w_->Ed_Ulica, "ul. Nowa 1"); }, ""},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        answerer_.clear();
        EditUnit(2);
        cases[i].change();
        Click(w_->Vusk_DBNav1, app::navbUPDATE);
        if (cases[i].warning.empty()) {
            EXPECT_TRUE(answerer_.shown().empty()) << i;
            EXPECT_EQ(Sql("SELECT Ulica || '|' || Uzytkownik FROM fksJednKalk WHERE JK = 2", kUnitsDb), "Ul. Nowa 1|ADMIN");
            continue;
        }
        ASSERT_EQ(answerer_.shown().size(), 1u) << i;
        EXPECT_EQ(answerer_.shown()[0].title, " U W A G A !!!") << i;
        EXPECT_NE(answerer_.shown()[0].text.find(plat::Trim(cases[i].warning)), std::string::npos) << i;
        // Nothing was saved: the unit stays in edit with the change.
        EXPECT_EQ(w_->tJednKalk->State(), plat::TDataSetState::dsEdit) << i;
        Click(w_->Vusk_DBNav1, app::navbCANCEL);
    }
    EXPECT_EQ(Sql("SELECT Nazwa || '|' || Miasto || '|' || IDKraju FROM fksJednKalk WHERE JK = 2", kUnitsDb),
              "Oddział Kraków|Kraków|PL");
}

TEST_F(UnitsWindowTest, NewUnitNeedsAFreeNumber)
{
    struct Case {
        std::string number;
        std::string warning;
    };
    const std::vector<Case> cases = {
        {"", "Podaj numer jednostki !!!"},
        {"1", "Podaj inny numer jednostki  !!!"},
        {"7", ""},
    };
    for (const Case& c : cases) {
        answerer_.clear();
        Click(w_->Vusk_DBNav1, app::navbADD);
        if (!c.number.empty())
            Type(w_->Ed_JK, c.number);
        Type(w_->Ed_Nazwa, "filia");
        Type(w_->Ed_Miasto, "Łódź");
        w_->Ed_21->setCurrentIndex(w_->Ed_21->findText("Polska"));
        w_->Ed_21->activated(w_->Ed_21->currentIndex());
        Click(w_->Vusk_DBNav1, app::navbUPDATE);
        if (c.warning.empty()) {
            EXPECT_TRUE(answerer_.shown().empty()) << c.number;
            continue;
        }
        ASSERT_EQ(answerer_.shown().size(), 1u) << c.number;
        EXPECT_NE(answerer_.shown()[0].text.find(c.warning), std::string::npos) << c.number;
        EXPECT_EQ(w_->tJednKalk->State(), plat::TDataSetState::dsInsert) << c.number;
        Click(w_->Vusk_DBNav1, app::navbCANCEL);
    }
    EXPECT_EQ(Sql("SELECT Nazwa || '|' || Miasto || '|' || IDKraju || '|' || Uzytkownik FROM fksJednKalk WHERE JK = 7", kUnitsDb),
              "Filia|Łódź|PL|ADMIN");
    EXPECT_TRUE(w_->Changed());
}

TEST_F(UnitsWindowTest, ClosingAfterDeletingTheCurrentUnitLeavesNoUnit)
{
    main_->SetUnitKeyValue(9);
    AsEvent([&] { main_->WybrJKClick(); });
    ASSERT_EQ(Session().Unit, 9);
    ASSERT_TRUE(w_->tJednKalk->Locate("JK", plat::Variant(9)));
    Click(w_->Vusk_DBNav1, app::navbDELETE);
    EXPECT_EQ(Sql("SELECT count(*) FROM fksJednKalk WHERE JK = 9", kUnitsDb), "0");

    app::ChildFrame(w_)->close();
    QApplication::processEvents();
    EXPECT_EQ(Session().OpenWindow("TfJednKalk"), nullptr);
    EXPECT_EQ(Session().Unit, -1);
    EXPECT_EQ(main_->WybrJK->findText(QString::fromUtf8("Do usunięcia")), -1);
    for (QAction* a : main_->Actions())
        EXPECT_EQ(a->isEnabled(), a->objectName() == "JednKalk") << a->objectName().toStdString();
}


// The navigator's delete question waits while the window is asked to go: Zakończ pressed by its
// Alt letter right after Usuń's (a button pressed by its letter is clicked a moment later, when
// the question is already up). The window stays shown while the question waits; answered, the
// navigator goes on with its window (the unit deleted or kept as answered), and the window goes
// after it.
TEST_F(UnitsWindow, AWindowClosedByItsAltLetterWhileItsDeleteQuestionWaitsGoesOnceItIsAnswered)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Tak" : "Porzuć");
        QPointer<app::TfJednKalk> window = w_ ? w_ : Open<app::TfJednKalk>("TfJednKalk");
        w_ = nullptr;
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->tJednKalk->Locate("JK", plat::Variant(9)));
        testsupport::ActivateAsAUser(*main_);
        window->DBGrid1->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), window->DBGrid1);

        bool asked = false, exitClicked = false, shownMeanwhile = false;
        QAbstractButton* exit = window->Vusk_DBNav1->Frame()->Button(app::navbEXIT);
        const QMetaObject::Connection exitWatch =
            QObject::connect(exit, &QAbstractButton::clicked, [&] { exitClicked = true; });
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            app::TfDialog& question = app::fDialog();
            if (!question.isVisible() || !(question.FormState() & plat::fsModal))
                return;
            asked = true;
            if (!exitClicked)
                return; // Zakończ's click is still on its way
            shownMeanwhile = window && window->isVisible();
            (yes ? question.BitBtn1 : question.BitBtn3)->click();
        });
        answer.start(10);
        QTest::keyClick(window->DBGrid1, Qt::Key_U, Qt::AltModifier);
        QTest::keyClick(window->DBGrid1, Qt::Key_Z, Qt::AltModifier);

        EXPECT_TRUE(QTest::qWaitFor([&] { return !window; }, 10000));
        QObject::disconnect(exitWatch);
        EXPECT_TRUE(asked);
        EXPECT_TRUE(exitClicked);
        EXPECT_TRUE(shownMeanwhile) << "the window left the screen while its question waited";
        EXPECT_EQ(Session().OpenWindow("TfJednKalk"), nullptr);
        EXPECT_TRUE(main_->isVisible());
        EXPECT_EQ(Sql("SELECT count(*) FROM fksJednKalk WHERE JK = 9", kUnitsDb), yes ? "0" : "1");
    }
}

} // namespace
