// The complex search: the WHERE text for the option combinations, searching the current unit's
// cards without regard to case (Polish letters included) with "*" and "?", values that are
// data (an apostrophe), starting and choosing, and the remembered options.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "app/windows/main/f_search.h"
#include "app/core/reg_settings.h"
#include "card_index_support.h"
#include "support/focus_keys.h"
#include "support/random_input.h"

using namespace cardtest;

namespace {

const std::string kFold = "upper(translate(%s, 'ąćęłńóśźż', 'ĄĆĘŁŃÓŚŹŻ'))";

std::string Like(const std::string& field, int param)
{
    std::string folded = kFold;
    folded.replace(folded.find("%s"), 2, field);
    return "(" + folded + " LIKE :K" + std::to_string(param) + " ESCAPE '')";
}

TEST(SearchCondition, OptionCombinations)
{
    const std::vector<std::string> fields = {"Grupa", "Symbol", "Opis"};
    const std::vector<std::string> like = {"True", "True", "True"};
    struct Case {
        std::vector<std::string> values;
        bool andJoin;
        bool inKey;
        std::string where;
        std::vector<std::string> params;
    };
    const std::vector<Case> cases = {
        // A trailing "*" is the only wildcard, whatever "in the field" says.
        {{"", "biu*", ""}, true, true, Like("Symbol", 0), {"BIU%"}},
        {{"", "biu*", ""}, true, false, Like("Symbol", 0), {"BIU%"}},
        // Without wildcards: anywhere in the field, or at its start.
        {{"", "biu", ""}, true, true, Like("Symbol", 0), {"%BIU%"}},
        {{"", "biu", ""}, true, false, Like("Symbol", 0), {"BIU%"}},
        // "?" stands for one character; the value is compared upper-cased (Polish letters too).
        {{"", "", "łóż?o"}, true, false, Like("Opis", 0), {"ŁÓŻ_O%"}},
        // Group and symbol joined by OR without "field joining".
        {{"01", " krz ", ""}, false, true, Like("Grupa", 0) + " OR " + Like("Symbol", 1), {"%01%", "%KRZ%"}},
        {{"01", "krz", "x"}, true, false,
         Like("Grupa", 0) + " AND " + Like("Symbol", 1) + " AND " + Like("Opis", 2), {"01%", "KRZ%", "X%"}},
        // Nothing typed: no condition.
        {{"", "  ", ""}, true, true, "", {}},
    };
    for (const Case& c : cases) {
        const app::TSearchCondition cond = app::BuildSearchCondition(fields, like, c.values, c.andJoin, c.inKey);
        EXPECT_EQ(cond.Where, c.where) << c.values[1];
        EXPECT_EQ(cond.Values, c.params) << c.values[1];
    }

    // A key field compared with "=", and a tax number compared without dashes.
    const app::TSearchCondition exact =
        app::BuildSearchCondition({"JM", "NIP"}, {"False", "True"}, {"szt", "525-000-11-22"}, true, true);
    EXPECT_EQ(exact.Where, "(JM=:K0) AND " + Like("bez_kreski(NIP)", 1));
    EXPECT_EQ(exact.Values, (std::vector<std::string>{"szt", "%5250001122%"}));
}

TEST(SearchCondition, SqlText)
{
    EXPECT_EQ(app::SearchSqlText("SELECT a FROM t ", "(x)", "a, b "), "SELECT a FROM t  WHERE (x) Order BY a, b ");
    EXPECT_EQ(app::SearchSqlText("SELECT a FROM t WHERE (JK=:JK) ", "(x) OR (y)", ""),
              "SELECT a FROM t WHERE (JK=:JK)  AND ((x) OR (y))");
}

class SearchTest : public CardIndexFixture {
protected:
    void SetUp() override
    {
        CardIndexFixture::SetUp();
        // A card of each unit whose names differ only in the case of Polish letters.
        Sql("INSERT INTO qxKartoteki (UID, JK, Grupa, Symbol, Opis, Jm, Cena) VALUES "
            "('00000000-0000-4000-8000-000000000105', 1, '03', 'ŁÓŻ-1', 'Łóżko składane', 'szt', 10),"
            "('00000000-0000-4000-8000-000000000203', 2, '03', 'ŁÓŻ-1', 'łóżko polowe', 'szt', 10)");
        search_ = &main_->SearchWindow();
    }

    // Starts the search from an open card index.
    app::TfKartoteki* StartFromCards()
    {
        auto* cards = Open<app::TfKartoteki>("TfKartoteki");
        if (cards)
            search_->Start("", 1, 1);
        return cards;
    }

    std::vector<std::string> Found(const std::vector<std::string>& values)
    {
        for (int row = 0; row < 3; ++row)
            search_->SetKeyValue(row, row < static_cast<int>(values.size()) ? values[row] : "");
        search_->RunSearch();
        std::vector<std::string> symbols;
        if (!search_->QInfo->Active())
            return symbols;
        for (search_->QInfo->First(); !search_->QInfo->Eof(); search_->QInfo->Next())
            symbols.push_back(search_->QInfo->FieldByName("Opis")->AsString());
        return symbols;
    }

    app::TfSearch* search_ = nullptr;
};

TEST_F(SearchTest, FindsTheCurrentUnitsCardsWithoutRegardToCase)
{
    ASSERT_NE(StartFromCards(), nullptr);
    ASSERT_TRUE(search_->isVisible());
    struct Case {
        std::vector<std::string> values;
        std::vector<std::string> found;
    };
    const std::vector<Case> cases = {
        {{"", "", "ŁÓŻKO"}, {"Łóżko składane"}},          // unit 2's "łóżko polowe" is not listed
        {{"", "łóż*"}, {"Łóżko składane"}},
        {{"", "biu-0?"}, {"Biurko narożne"}},            // unit 2 has BIU-01 too
        {{"02"}, {"Krzesło obrotowe", "Komputer stacjonarny", "Drukarka laserowa"}}, // anywhere in Grupa
        {{"", "", "o'brien"}, {}},                       // an apostrophe is data
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Found(c.values), c.found) << c.values.back();
        EXPECT_EQ(search_->Status(), "Znalezionych pozycji: " + std::to_string(c.found.size()));
    }
    // Nothing typed: no query.
    EXPECT_TRUE(Found({}).empty());
    EXPECT_FALSE(search_->QInfo->Active());
}

TEST_F(SearchTest, JoiningByOrWidensTheSearch)
{
    ASSERT_NE(StartFromCards(), nullptr);
    search_->cbTyp->setChecked(false);
    EXPECT_EQ(Found({"0101", "KRZ"}), (std::vector<std::string>{"Biurko narożne", "Krzesło obrotowe"}));
    search_->cbTyp->setChecked(true);
    EXPECT_TRUE(Found({"0101", "KRZ"}).empty());
}

TEST_F(SearchTest, ChoosingMovesTheCardIndexAndAnEmptyListReturnsNothing)
{
    app::TfKartoteki* cards = StartFromCards();
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(search_->OwnerWindow(), cards);
    ASSERT_EQ(search_->StrGrid->rowCount(), 3);
    EXPECT_EQ(search_->StrGrid->item(2, 0)->text().toStdString(), "Nazwa");

    ASSERT_EQ(Found({"", "DRK"}).size(), 1u);
    search_->ChooseResult();
    EXPECT_FALSE(search_->isVisible());
    EXPECT_EQ(cards->CurrentCard()->UID, CardUid(104));

    search_->Start("", 1, 1);
    EXPECT_TRUE(Found({"", "nie-ma"}).empty());
    search_->ChooseResult();
    EXPECT_EQ(cards->CurrentCard()->UID, CardUid(104)); // an empty key moves nothing
}

// A value typed into a key cell is searched for as it stands in the cell's editor: Enter there
// comes while the editor still holds it (the grid takes the value in only after the key).
TEST_F(SearchTest, SearchesForTheValueStillBeingTypedOnEnter)
{
    ASSERT_NE(StartFromCards(), nullptr);
    testsupport::ActivateAsAUser(*search_);
    struct Case {
        const char* typed;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<std::string> found;
    };
    const std::vector<Case> cases = {
        {"DRK", Qt::Key_Return, Qt::NoModifier, {"Drukarka laserowa"}},
        {"BIU", Qt::Key_Return, Qt::NoModifier, {"Biurko narożne"}},
        {"łóż", Qt::Key_Enter, Qt::KeypadModifier, {"Łóżko składane"}},
    };
    for (const Case& c : cases) {
        search_->StrGrid->setFocus();
        search_->StrGrid->setCurrentCell(1, 1);
        // Each key to the widget that has the focus: the first opens the cell's editor.
        for (const QChar ch : QString::fromUtf8(c.typed))
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
                                ch.unicode() < 0x80 ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown, QString(ch),
                                Qt::NoModifier);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "typing opens the cell's editor";
        ASSERT_EQ(editor->text().toStdString(), c.typed);
        testsupport::KeyToFocus(*search_, c.key, c.modifiers);
        EXPECT_EQ(search_->Status(), "Znalezionych pozycji: " + std::to_string(c.found.size())) << c.typed;
        std::vector<std::string> names;
        if (search_->QInfo->Active())
            for (search_->QInfo->First(); !search_->QInfo->Eof(); search_->QInfo->Next())
                names.push_back(search_->QInfo->FieldByName("Opis")->AsString());
        EXPECT_EQ(names, c.found) << c.typed;
        EXPECT_EQ(search_->StrGrid->item(1, 1)->text().toStdString(), c.typed);
    }
}

// Anything a user may hit in the search window: it stays alive with its three key rows, and is
// started again when the input closed it.
TEST_F(SearchTest, RandomInputLeavesTheSearchWindowAlive)
{
    ASSERT_NE(StartFromCards(), nullptr);
    const unsigned seed = testsupport::RandomSeed(7301);
    int left = testsupport::RandomSteps(200);
    for (int run = 0; left > 0; ++run) {
        SCOPED_TRACE("seed " + std::to_string(seed + run));
        if (!search_->isVisible())
            search_->Start("", 1, 1);
        ASSERT_TRUE(search_->isVisible());
        const testsupport::RandomInputResult sent = testsupport::SendRandomInput(search_, seed + run, left, [this] {
            const bool rows = search_->StrGrid->rowCount() == 3 && search_->StrGrid->item(2, 0) &&
                              search_->StrGrid->item(2, 0)->text() == "Nazwa";
            return rows ? std::string() : std::string("the key rows are gone");
        });
        left -= std::max(sent.steps, 1);
        EXPECT_EQ(sent.failure, "");
    }
}

TEST_F(SearchTest, StartsOnlyForASearchableWindowAndRemembersItsOptions)
{
    search_->Start("", 1, 1); // no child window
    EXPECT_FALSE(search_->isVisible());
    Open<app::TfPrzeglDok>("TfPrzeglDok");
    search_->Start("", 1, 1); // not a searchable class
    EXPECT_FALSE(search_->isVisible());
    search_->Start("qxKartoteka", 1, 2); // another mode
    EXPECT_FALSE(search_->isVisible());

    search_->Start("qxkartoteka", 1, 1); // by table name
    ASSERT_TRUE(search_->isVisible());
    search_->cbInKey->setChecked(false);
    search_->Hide();
    const std::string section = "WinPrefs\\fSearchTFKARTOTEKI/UID";
    EXPECT_EQ(app::ReadRegString(section, "WildCardSearch"), "0");
    EXPECT_EQ(app::ReadRegString(section, "AndOnSumFields"), "1");
    search_->Start("qxKartoteka", 1, 1);
    EXPECT_FALSE(search_->cbInKey->isChecked());
    EXPECT_TRUE(search_->cbTyp->isChecked());
}

} // namespace
