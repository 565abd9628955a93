// The record navigator: button states per dataset state, layout, counter and message texts,
// the delete question, the keys, the exit button, focus and enabling, and a refused save.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/windows/main/f_dialog.h"
#include "app/widgets/vusk_dbnav.h"
#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "memory_table.h"

using namespace app;
using plat::TDataSetState;
using plat::Variant;

namespace {

class DBNavTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        table.AddField("ID", plat::TFieldType::ftInteger);
        table.AddField("Nazwa", plat::TFieldType::ftString, 30);
        for (int i = 1; i <= 3; ++i)
            table.stored.push_back({Variant(i), Variant("Pozycja " + std::to_string(i))});
        source.SetDataSet(&table);
        form = std::make_unique<plat::TForm>();
        form->resize(360, 200);
        panel = new QWidget(form.get());
        panel->setGeometry(0, 0, 360, 100);
        nameEdit = new QLineEdit(panel);
        nav = new TVusk_DBNav(form.get());
        nav->setGeometry(0, 155, 356, 45);
        table.Open();
        nav->SetDataSource(&source);
        form->show();
    }
    void TearDown() override
    {
        plat::Application().SetOnException(nullptr);
        FreeMessageWindow();
    }

    QPushButton* Btn(TVuskNavBtn b) const { return nav->Frame()->Button(b); }
    TVuskNavButtons EnabledMask() const
    {
        TVuskNavButtons m = 0;
        for (int i = 0; i < kNavButtonCount; ++i)
            if (Btn(TVuskNavBtn(i))->isEnabled())
                m |= NavBit(TVuskNavBtn(i));
        return m;
    }
    TVuskNavButtons VisibleMask() const
    {
        TVuskNavButtons m = 0;
        for (int i = 0; i < kNavButtonCount; ++i)
            if (!Btn(TVuskNavBtn(i))->isHidden())
                m |= NavBit(TVuskNavBtn(i));
        return m;
    }
    std::string RecInfo() const { return nav->Frame()->labRecInfo->text().toStdString(); }
    QRgb RecColor() const { return nav->Frame()->labRecInfo->palette().color(QPalette::Window).rgb(); }
    // Answers the message window with one of its buttons once it is shown; records the text.
    void AnswerWith(QPushButton* TfDialog::*button)
    {
        QTimer::singleShot(0, [this, button] {
            asked = fDialog().TXT->toPlainText().toStdString();
            askedTitle = fDialog().Caption();
            (fDialog().*button)->click();
        });
    }

    testsupport::MemoryTable table;
    plat::TDataSource source;
    std::unique_ptr<plat::TForm> form;
    QWidget* panel = nullptr;
    QLineEdit* nameEdit = nullptr;
    TVusk_DBNav* nav = nullptr;
    std::string asked, askedTitle;
};

constexpr TVuskNavButtons kMoves = NavBit(navbFIRST) | NavBit(navbPREV) | NavBit(navbNEXT) | NavBit(navbLAST);
constexpr TVuskNavButtons kBrowseVisible = kAllNavButtons & ~NavBit(navbUPDATE) & ~NavBit(navbCANCEL);
constexpr TVuskNavButtons kEditVisible = kAllNavButtons & ~NavBit(navbADD) & ~NavBit(navbEDIT);

TEST_F(DBNavTest, ButtonsFollowTheDatasetState)
{
    struct Case {
        const char* name;
        std::function<void(plat::TDataSet&)> setup;
        TVuskNavButtons buttons;
        TVuskNavButtons enabled;
        TVuskNavButtons visible;
        bool inEdit;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"browse", [](plat::TDataSet&) {}, kAllNavButtons, kBrowseVisible, kBrowseVisible, false, "OK"},
        {"browse, empty", [](plat::TDataSet& t) { t.Close(); static_cast<testsupport::MemoryTable&>(t).stored.clear(); t.Open(); },
         kAllNavButtons, NavBit(navbADD) | NavBit(navbEXIT), kBrowseVisible, false, "OK"},
        {"edit", [](plat::TDataSet& t) { t.Edit(); }, kAllNavButtons,
         NavBit(navbUPDATE) | NavBit(navbCANCEL), kEditVisible, true, "Edycja bieżącej pozycji"},
        {"insert", [](plat::TDataSet& t) { t.Append(); }, kAllNavButtons,
         NavBit(navbUPDATE) | NavBit(navbCANCEL), kEditVisible, true, "Dodawanie nowej pozycji"},
        {"browse without add and delete", [](plat::TDataSet&) {},
         kAllNavButtons & ~NavBit(navbADD) & ~NavBit(navbDELETE),
         NavBit(navbEDIT) | NavBit(navbEXIT) | kMoves, kBrowseVisible, false, "OK"},
        {"edit without save", [](plat::TDataSet& t) { t.Edit(); }, kAllNavButtons & ~NavBit(navbUPDATE),
         NavBit(navbCANCEL), kEditVisible, true, "Edycja bieżącej pozycji"},
    };
    for (const Case& c : cases) {
        table.Close();
        table.stored = {{Variant(1), Variant("a")}, {Variant(2), Variant("b")}};
        table.Open();
        nav->SetButtons(c.buttons);
        c.setup(table);
        EXPECT_EQ(EnabledMask(), c.enabled) << c.name;
        EXPECT_EQ(VisibleMask(), c.visible) << c.name;
        EXPECT_EQ(nav->InEdit(), c.inEdit) << c.name;
        EXPECT_EQ(nav->Text(), c.text) << c.name;
        EXPECT_EQ(nav->Frame()->miGetRecordCount->isEnabled(), !c.inEdit) << c.name;
        EXPECT_EQ(RecColor(), c.inEdit ? kRecInfoEditColor : kRecInfoBrowseColor) << c.name;
        table.Cancel();
    }
}

TEST_F(DBNavTest, ButtonsAreLaidOutInFractionsOfThePanelWidth)
{
    struct Slot {
        TVuskNavBtn button;
        int left, width;
    };
    const std::vector<Slot> places = {
        {navbADD, 0, 56}, {navbUPDATE, 0, 56}, {navbEDIT, 56, 56}, {navbCANCEL, 56, 56},
        {navbDELETE, 112, 56}, {navbFIRST, 176, 24}, {navbPREV, 200, 32}, {navbNEXT, 232, 32},
        {navbLAST, 264, 24}, {navbEXIT, 296, 56},
    };
    for (int navWidth : {356, 504, 705}) {
        nav->resize(navWidth, 45);
        QWidget* pan = nav->Frame()->BtnPan;
        const int w = navWidth - 4;
        ASSERT_EQ(pan->geometry(), QRect(2, 2, w, 24)) << navWidth;
        for (const Slot& s : places) {
            EXPECT_EQ(Btn(s.button)->geometry(), QRect(w * s.left / 352, 0, w * s.width / 352, 24))
                << "width " << navWidth << " button " << s.button;
        }
        EXPECT_EQ(nav->Frame()->StatusPan->geometry(), QRect(0, 30, navWidth, 15));
        EXPECT_EQ(nav->Frame()->RecPan->geometry(), QRect(navWidth - 143, 0, 143, 15));
    }
    EXPECT_EQ(nav->height(), 45);
    EXPECT_EQ(Btn(navbFIRST)->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(Btn(navbLAST)->focusPolicy(), Qt::ClickFocus);
}

TEST_F(DBNavTest, RecordCounterShowsPositionOrQuestionMark)
{
    TVusk_DBNav unbound(form.get());
    EXPECT_EQ(unbound.Frame()->labRecInfo->text().toStdString(), "? / ?");
    EXPECT_EQ(RecInfo(), "1 / 3");
    table.Last();
    EXPECT_EQ(RecInfo(), "3 / 3");
    table.Append();
    EXPECT_EQ(RecInfo(), "? / 3");
    table.Cancel();
    table.Close();
    table.stored.clear();
    table.Open();
    EXPECT_EQ(RecInfo(), "? / 0");
}

TEST_F(DBNavTest, EachButtonShowsItsMessageBeforeItsAction)
{
    const std::vector<std::pair<TVuskNavBtn, std::string>> messages = {
        {navbADD, "Dodawanie nowej pozycji"}, {navbUPDATE, "Zapisywanie zmian..."},
        {navbCANCEL, "Porzucanie zmian..."}, {navbDELETE, "Usuwanie bieżącej pozycji..."},
        {navbEXIT, "OK"}, {navbEDIT, "Edycja bieżącej pozycji"},
        {navbPREV, "Szukanie poprzedniej pozycji..."}, {navbNEXT, "Szukanie następnej pozycji..."},
        {navbFIRST, "Szukanie pierwszej pozycji..."}, {navbLAST, "Szukanie ostatniej pozycji..."},
    };
    std::string shown;
    bool clicked = false;
    nav->OnBeforeClick = [&](TVusk_DBNav*, TVuskNavBtn, bool& cont) {
        shown = nav->Frame()->MsgPan->text().toStdString();
        cont = false; // veto: nothing happens
    };
    nav->OnClick = [&](TVusk_DBNav*, TVuskNavBtn) { clicked = true; };
    for (const auto& [button, message] : messages) {
        nav->Frame()->ButtonClick(button);
        EXPECT_EQ(shown, message) << button;
        EXPECT_EQ(nav->Text(), "OK") << button;
    }
    EXPECT_FALSE(clicked);
    EXPECT_EQ(table.State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(DBNavTest, MovesStopAtTheEnds)
{
    struct Case {
        int start;
        TVuskNavBtn button;
        int expected;
    };
    const std::vector<Case> cases = {
        {1, navbPREV, 1}, {2, navbPREV, 1}, {3, navbNEXT, 3}, {1, navbNEXT, 2},
        {2, navbFIRST, 1}, {1, navbLAST, 3},
    };
    for (const Case& c : cases) {
        table.SetRecNo(c.start);
        nav->ButtonClicked(c.button);
        EXPECT_EQ(table.RecNo(), c.expected) << c.start << " " << c.button;
    }
}

TEST_F(DBNavTest, AltArrowsOnAButtonMoveInBrowseModeOnly)
{
    const std::vector<std::pair<Qt::Key, int>> keys = {
        {Qt::Key_Down, 3}, {Qt::Key_Left, 2}, {Qt::Key_Up, 1}, {Qt::Key_Right, 2}};
    for (const auto& [key, expected] : keys) {
        QTest::keyClick(Btn(navbEXIT), key, Qt::AltModifier);
        EXPECT_EQ(table.RecNo(), expected) << key;
    }
    QTest::keyClick(Btn(navbEXIT), Qt::Key_Down); // without Alt: nothing
    EXPECT_EQ(table.RecNo(), 2);
    table.Edit();
    QTest::keyClick(Btn(navbUPDATE), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(table.State(), TDataSetState::dsEdit);
    table.Cancel();
    EXPECT_EQ(table.RecNo(), 2);
}

TEST_F(DBNavTest, DeleteAsksAndDeletesOnlyOnYes)
{
    table.SetRecNo(2);
    AnswerWith(&TfDialog::BitBtn3); // Porzuć
    nav->ButtonClicked(navbDELETE);
    EXPECT_EQ(asked, kDeleteQuestion);
    EXPECT_EQ(askedTitle, kDeleteQuestionTitle);
    EXPECT_EQ(table.RecordCount(), 3);
    EXPECT_EQ(nav->Text(), "OK");

    AnswerWith(&TfDialog::BitBtn1); // Tak
    const int opensBefore = table.opens;
    nav->ButtonClicked(navbDELETE);
    EXPECT_EQ(table.stored.size(), 2u);
    EXPECT_EQ(table.opens, opensBefore + 1); // reopened
    EXPECT_EQ(table.RecNo(), 2);             // at the same position
    EXPECT_EQ(table.FieldByName("ID")->AsInteger(), 3);
    EXPECT_EQ(nav->Text(), "OK");
    EXPECT_EQ(RecInfo(), "2 / 2");
}

TEST_F(DBNavTest, DeleteAndEditOnAnEmptyTableOnlySayOK)
{
    table.Close();
    table.stored.clear();
    table.Open();
    bool questionShown = false;
    QTimer guard; // answers a question should one wrongly appear
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (fDialog().isVisible()) {
            questionShown = true;
            fDialog().BitBtn3->click();
        }
    });
    guard.start(0);
    nav->ButtonClicked(navbDELETE);
    nav->ButtonClicked(navbEDIT);
    guard.stop();
    EXPECT_FALSE(questionShown);
    EXPECT_EQ(nav->Text(), "OK");
    EXPECT_EQ(table.State(), TDataSetState::dsBrowse);
}

TEST_F(DBNavTest, SaveReopensAtTheSamePosition)
{
    table.SetRecNo(2);
    nav->ButtonClicked(navbEDIT);
    table.FieldByName("Nazwa")->SetAsString("Zmieniona");
    const int opensBefore = table.opens;
    nav->ButtonClicked(navbUPDATE);
    EXPECT_EQ(table.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(table.opens, opensBefore + 1);
    EXPECT_EQ(table.RecNo(), 2);
    EXPECT_EQ(table.FieldByName("Nazwa")->AsString(), "Zmieniona");
    EXPECT_EQ(plat::VarToStr(table.stored[1][1]), "Zmieniona");

    nav->SetDoRefresh(false);
    nav->ButtonClicked(navbADD);
    table.FieldByName("ID")->SetAsInteger(9);
    nav->ButtonClicked(navbUPDATE);
    EXPECT_EQ(table.opens, opensBefore + 1);
    EXPECT_EQ(table.stored.size(), 4u);
}

TEST_F(DBNavTest, RefusedSaveKeepsTheRecordInEditWithWhatWasTyped)
{
    table.SetRecNo(2);
    nav->ButtonClicked(navbEDIT);
    table.FieldByName("Nazwa")->SetAsString("Wpisana");
    table.postError = "Naruszenie ograniczenia UNIQUE KEY";
    EXPECT_THROW(nav->ButtonClicked(navbUPDATE), plat::EOleException);
    EXPECT_EQ(table.State(), TDataSetState::dsEdit);
    EXPECT_EQ(table.FieldByName("Nazwa")->AsString(), "Wpisana");
    EXPECT_TRUE(nav->InEdit());
    EXPECT_EQ(nav->Text(), table.postError);

    // Clicked by the user, the error goes to the application's error handler.
    std::string handled;
    plat::Application().SetOnException([&](const std::exception& e, QObject*) { handled = e.what(); });
    QTest::mouseClick(Btn(navbUPDATE), Qt::LeftButton);
    EXPECT_EQ(handled, table.postError);
    EXPECT_EQ(table.State(), TDataSetState::dsEdit);
    EXPECT_EQ(table.FieldByName("Nazwa")->AsString(), "Wpisana");

    table.postError.clear();
    QTest::mouseClick(Btn(navbUPDATE), Qt::LeftButton);
    EXPECT_EQ(table.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(plat::VarToStr(table.stored[1][1]), "Wpisana");
}

TEST_F(DBNavTest, RefusedDeleteReopensAtTheFirstRowAndRaises)
{
    table.SetRecNo(3);
    table.deleteError = "Odwołanie do klucza obcego";
    AnswerWith(&TfDialog::BitBtn1);
    EXPECT_THROW(nav->ButtonClicked(navbDELETE), plat::EOleException);
    EXPECT_EQ(table.RecordCount(), 3);
    EXPECT_EQ(table.RecNo(), 1);
}

TEST_F(DBNavTest, ErrorOfTheAfterClickEventCancelsAndIsAbsorbed)
{
    nav->OnAfterClick = [](TVusk_DBNav*, TVuskNavBtn) { throw plat::Exception("after"); };
    EXPECT_NO_THROW(nav->ButtonClicked(navbEDIT));
    EXPECT_EQ(table.State(), TDataSetState::dsBrowse);
}

TEST_F(DBNavTest, ExitClosesTheFormUnlessExitCloseIsOff)
{
    std::vector<std::string> events;
    nav->OnBeforeClick = [&](TVusk_DBNav*, TVuskNavBtn, bool&) { events.push_back("before"); };
    nav->OnClick = [&](TVusk_DBNav*, TVuskNavBtn) { events.push_back("click"); };
    nav->OnAfterClick = [&](TVusk_DBNav*, TVuskNavBtn) { events.push_back("after"); };
    nav->SetExitClose(false);
    nav->ButtonClicked(navbEXIT);
    EXPECT_EQ(events, std::vector<std::string>{"before"});
    EXPECT_TRUE(form->isVisible());
    events.clear();
    nav->SetExitClose(true);
    nav->ButtonClicked(navbEXIT);
    EXPECT_EQ(events, (std::vector<std::string>{"before", "click"}));
    EXPECT_FALSE(form->isVisible());
}

TEST_F(DBNavTest, EditModeEnablesThePanelAndMovesTheFocus)
{
    auto* browseTarget = new QLineEdit(form.get());
    browseTarget->show();
    nav->SetEditEnable(panel);
    nav->SetEditFocus(nameEdit);
    nav->SetBrowseFocus(browseTarget);
    std::vector<bool> changes;
    nav->OnChangeState = [&](TVusk_DBNav*, bool inEdit) { changes.push_back(inEdit); };
    table.Edit();
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_EQ(form->focusWidget(), nameEdit);
    table.FieldByName("Nazwa")->SetAsString("x"); // no second mode change
    table.Cancel();
    EXPECT_FALSE(panel->isEnabled());
    EXPECT_EQ(form->focusWidget(), browseTarget);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    // A browse-focus control that is gone is forgotten: the exit button takes the focus.
    delete browseTarget;
    EXPECT_EQ(nav->BrowseFocus(), nullptr);
    table.Edit();
    table.Cancel();
    EXPECT_EQ(form->focusWidget(), Btn(navbEXIT));
}

TEST_F(DBNavTest, HandlerTakesOverTheDefaultAction)
{
    TVusk_DBNavHandler handler;
    plat::TForm* seenForm = nullptr;
    plat::TDataSet* seenSet = nullptr;
    handler.OnNavClick = [&](TVusk_DBNav*, TVuskNavBtn, plat::TForm* f, plat::TDataSet* ds) {
        seenForm = f;
        seenSet = ds;
    };
    nav->SetDBNavHandler(&handler);
    nav->ButtonClicked(navbLAST);
    EXPECT_EQ(seenForm, form.get());
    EXPECT_EQ(seenSet, &table);
    EXPECT_EQ(table.RecNo(), 1);
}

TEST_F(DBNavTest, LabelsOverrideCaptionsAndHintsByName)
{
    EXPECT_EQ(Btn(navbADD)->text().toStdString(), "&Dodaj");
    EXPECT_EQ(Btn(navbEDIT)->text().toStdString(), "P&opraw");
    EXPECT_EQ(Btn(navbLAST)->toolTip().toStdString(), "Ostatnia pozycja  (ALT + strzałka DÓŁ)");
    plat::TStringList lines;
    TVusk_DBNav::DefaultButtonLabels(lines);
    EXPECT_EQ(lines.Count(), 16);
    plat::TStringList custom;
    custom.Add("Add=&Nowy");
    custom.Add("Exit_hint=Wyjście");
    nav->SetButtonLabels(custom);
    EXPECT_EQ(Btn(navbADD)->text().toStdString(), "&Nowy");
    EXPECT_EQ(Btn(navbADD)->toolTip().toStdString(), "Dodaj nową pozycję");
    EXPECT_EQ(Btn(navbEXIT)->toolTip().toStdString(), "Wyjście");
    EXPECT_EQ(Btn(navbEXIT)->text().toStdString(), "&Zakończ");
}

TEST_F(DBNavTest, RecordCountCommandAsksTheWindow)
{
    nav->Frame()->miGetRecordCount->trigger();
    EXPECT_EQ(nav->Text(), "OK");
    std::string offered;
    nav->OnSetMsgText = [&](TVusk_DBNav*, std::string& text, bool idle) {
        offered = text;
        EXPECT_TRUE(idle);
        text = "Pozycji: 3";
    };
    nav->Frame()->miGetRecordCount->trigger();
    EXPECT_EQ(offered, "Pobieranie ilości pozycji...");
    EXPECT_EQ(nav->Text(), "Pozycji: 3");
    EXPECT_EQ(nav->Frame()->MsgPan->text().toStdString(), "Pozycji: 3");
}

} // namespace
