// The equipment groups window: the tree built from the group codes, finding, adding, recoding,
// deleting, and errors of the groups procedures shown instead of swallowed.
#include <QAbstractButton>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "app/windows/dictionaries/f_obiekty.h"
#include "app/windows/main/child_windows.h"
#include "controls/kvcbtn.h"
#include "dict_support.h"
#include "support/focus_keys.h"
#include "support/modal_answer.h"

using namespace dicttest;

namespace {

const char* const kGroupsDb = "GRUPY";

// The tree as lines "code<indent by depth>" in display order.
std::vector<std::string> Outline(QTreeWidget* tree)
{
    std::vector<std::string> lines;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        int depth = 0;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
            ++depth;
        lines.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + app::TfObiekty::NodeCode(*it).toStdString());
    }
    return lines;
}

QTreeWidgetItem* Find(QTreeWidget* tree, const std::string& code)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (app::TfObiekty::NodeCode(*it).toStdString() == code)
            return *it;
    return nullptr;
}

class GroupsWindowTest : public WindowTest, public ::testing::WithParamInterface<sessiontest::TestLogin> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Cluster(kGroupsDb).psql("DELETE FROM qxGrupy WHERE Grupa >= '04' AND Grupa < '09' OR Grupa >= '0A';"
                          "INSERT INTO qxGrupy (Grupa, Nazwa) VALUES ('0701', 'Szafy'), ('0702', 'Regały'),"
                          " ('08', 'Narzędzia'), ('0801', 'Ręczne'), ('080101', 'Młotki')", kGroupsDb);
        LoginTo(kGroupsDb, GetParam().name, GetParam().password, 1);
        w_ = Open<app::TfObiekty>("TfObiekty");
        ASSERT_NE(w_, nullptr);
    }

    // Edits the group with `code` (none: adds) and saves it.
    void Save(const std::string& code, const std::string& symbol, const std::string& name)
    {
        if (code.empty()) {
            w_->kIns->click();
        } else {
            w_->OB->setCurrentItem(Find(w_->OB, code));
            w_->kEdit->click();
        }
        w_->Symbol->setText(QString::fromStdString(symbol));
        w_->Nazwa->setText(QString::fromStdString(name));
        w_->kTak->click();
    }

    app::TfObiekty* w_ = nullptr;
    DialogAnswerer answerer_;
};

TEST_P(GroupsWindowTest, TreeHangsEachGroupUnderItsNearestPrefix)
{
    EXPECT_EQ(Outline(w_->OB), (std::vector<std::string>{"01", "  0101", "  0102", "02", "  0201", "  0202", "03",
                                                          "0701", "0702", "08", "  0801", "    080101"}));
    EXPECT_EQ(Find(w_->OB, "0102")->text(0).toStdString(), "0102 - Krzesła");
    EXPECT_EQ(w_->P1->Caption(), "-");
    EXPECT_EQ(w_->P2->Caption(), "+");

    w_->P2->Click();
    EXPECT_TRUE(Find(w_->OB, "0801")->isExpanded());
    w_->P1->Click();
    EXPECT_FALSE(Find(w_->OB, "08")->isExpanded());
}

TEST_P(GroupsWindowTest, FindingGoesToTheFirstGroupNotBeforeTheText)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"02", "02"}, {"0150", "02"}, {"0801", "0801"}, {"ZZ", "080101"}, {" 03 ", "03"},
    };
    for (const auto& [text, code] : cases) {
        w_->Wyszukaj->setText(QString::fromStdString(text));
        w_->Kl_Wyszukaj->click();
        ASSERT_NE(w_->OB->currentItem(), nullptr) << text;
        EXPECT_EQ(app::TfObiekty::NodeCode(w_->OB->currentItem()).toStdString(), code) << text;
    }
}

TEST_P(GroupsWindowTest, AddingAndRecodingPlaceTheNodeByItsCode)
{
    // A new "07" takes the groups that begin with its code.
    Save("", "07", "Meble biurowe");
    EXPECT_EQ(w_->Mode(), app::TfObiekty::mBrowsing);
    EXPECT_FALSE(w_->panDane->isVisible());
    EXPECT_EQ(Sql("SELECT Nazwa FROM qxGrupy WHERE Grupa = '07'", kGroupsDb), "Meble biurowe");
    EXPECT_EQ(w_->OB->currentItem()->text(0).toStdString(), "07 - Meble biurowe");

    // Recoding "0801" moves it to the top level; its child moves up in front of its old place.
    Save("0801", "0A", "Ręczne");
    EXPECT_EQ(Sql("SELECT count(*) FROM qxGrupy WHERE Grupa IN ('0801', '0A')", kGroupsDb), "1");
    // A new name only renames the node.
    Save("03", "03", "Socjalne");
    EXPECT_EQ(Find(w_->OB, "03")->text(0).toStdString(), "03 - Socjalne");
    EXPECT_EQ(Outline(w_->OB), (std::vector<std::string>{"01", "  0101", "  0102", "02", "  0201", "  0202", "03",
                                                          "07", "  0701", "  0702", "08", "  080101", "0A"}));
    EXPECT_TRUE(answerer_.shown().empty());
}

TEST_P(GroupsWindowTest, EmptyNameIsRefusedAndKeepsTheSymbol)
{
    Save("", "05", "  ");
    EXPECT_EQ(w_->paUwagi->text().toStdString(), "Wypełnij Symbol i Nazwę grupy !!!");
    EXPECT_EQ(w_->Symbol->text().toStdString(), "05");
    EXPECT_TRUE(w_->kTak->isVisible());
    EXPECT_EQ(Sql("SELECT count(*) FROM qxGrupy WHERE Grupa = '05'", kGroupsDb), "0");
    w_->kNie->click();
    EXPECT_TRUE(w_->kIns->isVisible());
    EXPECT_TRUE(w_->paUwagi->text().isEmpty());
}

TEST_P(GroupsWindowTest, RefusedSaveIsShownAndLoggedAndKeepsTheEdit)
{
    // Cards use group "0101": its code cannot change.
    Save("0101", "0199", "Biurka");
    ASSERT_EQ(answerer_.shown().size(), 1u);
    EXPECT_EQ(answerer_.shown()[0].title, "Błąd z serwera!");
    EXPECT_NE(LogText().find("SQLstate:23503"), std::string::npos);
    EXPECT_EQ(w_->Mode(), app::TfObiekty::mEditing);
    EXPECT_TRUE(w_->Ready());
    EXPECT_EQ(w_->Symbol->text().toStdString(), "0199");
    EXPECT_NE(Find(w_->OB, "0101"), nullptr);
    w_->kNie->click();
    EXPECT_EQ(w_->Mode(), app::TfObiekty::mBrowsing);
}

TEST_P(GroupsWindowTest, DeletingAsksFirstAndReportsRefusals)
{
    struct Case {
        QMessageBox::StandardButton answer;
        bool procedureMissing;
        bool deleted;
    };
    const std::vector<Case> cases = {
        {QMessageBox::No, false, false},
        {QMessageBox::Yes, true, false},
        {QMessageBox::Yes, false, true},
    };
    for (const Case& c : cases) {
        answerer_.clear();
        if (c.procedureMissing)
            Sql("ALTER FUNCTION qx_Grupy_Del(text) RENAME TO qx_grupy_del_off", kGroupsDb);
        QuestionAnswerer question(c.answer);
        w_->OB->setCurrentItem(Find(w_->OB, "08"));
        w_->kDel->click();
        if (c.procedureMissing)
            Sql("ALTER FUNCTION qx_grupy_del_off(text) RENAME TO qx_Grupy_Del", kGroupsDb);
        ASSERT_EQ(question.asked.size(), 1u);
        EXPECT_EQ(question.asked[0].title, "Vuskan");
        EXPECT_EQ(question.asked[0].text, "Na pewno usunąć obiekt \n08 - Narzędzia\ni wszystkie jego pochodne?");
        EXPECT_EQ(answerer_.shown().size(), c.procedureMissing ? 1u : 0u);
        EXPECT_EQ(Find(w_->OB, "08") == nullptr, c.deleted);
        EXPECT_EQ(Sql("SELECT count(*) FROM qxGrupy WHERE Grupa LIKE '08%'", kGroupsDb), c.deleted ? "0" : "3");
        EXPECT_TRUE(w_->panKl->isVisible());
        EXPECT_TRUE(w_->panG->isEnabled());
        EXPECT_EQ(w_->Mode(), app::TfObiekty::mBrowsing);
    }
}

// The delete question waits while the window is asked to go: Zakończ pressed by its Alt letter
// right after Usuń's (a button pressed by its letter is clicked a moment later, when the question
// is already up), or its subwindow closed. The window stays shown while the question waits; the
// question answered, the handler goes on with its window (the group deleted or kept as answered),
// and the window goes after it.
TEST_P(GroupsWindowTest, AWindowAskedToGoWhileItsDeleteQuestionWaitsGoesOnceItIsAnswered)
{
    struct Case {
        const char* what;
        bool byAltLetter;
        QMessageBox::StandardButton answer;
        const char* group;
    };
    const Case cases[] = {
        {"Alt+U, Alt+Z, answered Yes", true, QMessageBox::Yes, "0701"},
        {"Alt+U, Alt+Z, answered No", true, QMessageBox::No, "0702"},
        {"the subwindow closed, answered Yes", false, QMessageBox::Yes, "0702"},
        {"the subwindow closed, answered No", false, QMessageBox::No, "080101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<app::TfObiekty> window = w_ ? w_ : Open<app::TfObiekty>("TfObiekty");
        w_ = nullptr;
        ASSERT_NE(window, nullptr);
        QPointer<QMdiSubWindow> frame = app::ChildFrame(window);
        ASSERT_NE(frame, nullptr);
        window->OB->setCurrentItem(Find(window->OB, c.group));
        testsupport::ActivateAsAUser(*main_);
        window->OB->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), window->OB);

        bool asked = false, exitClicked = !c.byAltLetter, shownMeanwhile = false;
        const QMetaObject::Connection exitWatch =
            QObject::connect(window->kKon, &QAbstractButton::clicked, [&] { exitClicked = true; });
        testsupport::AnswerModals(
            [&](QWidget& dialog) {
                auto& question = static_cast<QMessageBox&>(dialog);
                if (!asked) {
                    asked = true;
                    if (!c.byAltLetter)
                        frame->close();
                    return false; // answered at a later look: the box waits on meanwhile
                }
                if (!exitClicked)
                    return false; // Zakończ's click is still on its way
                shownMeanwhile = window && window->isVisible() && frame && frame->isVisible();
                question.button(c.answer)->click();
                return true;
            },
            [](const QWidget& dialog) { return dialog.objectName() == "DeleteQuestion"; });
        QTest::keyClick(window->OB, Qt::Key_U, Qt::AltModifier);
        if (c.byAltLetter)
            QTest::keyClick(window->OB, Qt::Key_Z, Qt::AltModifier);

        EXPECT_TRUE(QTest::qWaitFor([&] { return !window; }, 10000));
        QObject::disconnect(exitWatch);
        EXPECT_TRUE(asked);
        EXPECT_TRUE(shownMeanwhile) << "the window left the screen while its question waited";
        EXPECT_EQ(frame, nullptr);
        EXPECT_EQ(Session().OpenWindow("TfObiekty"), nullptr);
        EXPECT_TRUE(main_->isVisible());
        EXPECT_TRUE(answerer_.shown().empty());
        EXPECT_EQ(Sql("SELECT count(*) FROM qxGrupy WHERE Grupa = '" + std::string(c.group) + "'", kGroupsDb),
                  c.answer == QMessageBox::Yes ? "0" : "1");
    }
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Logins, GroupsWindowTest, ::testing::Values(sessiontest::kAdmin, sessiontest::kClerk),
                         sessiontest::LoginName);
