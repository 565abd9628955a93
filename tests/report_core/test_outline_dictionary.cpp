// The outline of a prepared report on the XML store, and the dictionary of short names.
#include <gtest/gtest.h>

#include <set>

#include <QObject>
#include <memory>

#include "platform/rtl/streams.h"
#include "report/core/prepared/dictionary.h"
#include "report/core/prepared/outline.h"
#include "report/core/xml/xml_document.h"

using namespace report;

namespace {

class Outline : public ::testing::Test {
protected:
    std::string Saved()
    {
        plat::TStringStream out;
        doc.SaveToStream(out);
        const std::string& s = out.DataString();
        return s.substr(s.find("<outline"));
    }
    // Titles of the current level with their page and top.
    std::vector<std::string> Level()
    {
        std::vector<std::string> items;
        for (int i = 0; i < outline.GetCount(); ++i) {
            std::string text;
            int page = -1, top = -1;
            outline.ReadItem(i, text, page, top);
            items.push_back(text + "@" + std::to_string(page) + ":" + std::to_string(top));
        }
        return items;
    }

    TfrxXMLDocument doc;
    int page = 0;
    TfrxOutline outline{doc.Root(), [this] { return page; }};
};

} // namespace

TEST_F(Outline, EntriesNestUnderTheCursorAndAreStoredAsItems)
{
    doc.Root()->SetName("preparedreport");
    EXPECT_EQ(outline.GetCount(), 0);
    outline.LevelRoot();
    outline.AddItem("Grupa \"A\" & <B>", 10);
    page = 1;
    outline.AddItem("Łódź", 200);
    outline.LevelUp();
    outline.LevelUp();
    outline.LevelUp();  // at the root it stays there
    EXPECT_EQ(outline.Cursor(), outline.Root());
    outline.AddItem("Grupa B", 30);
    outline.LevelRoot();
    EXPECT_EQ(Level(), (std::vector<std::string>{"Grupa \"A\" & <B>@0:10", "Grupa B@1:30"}));
    outline.LevelToChild(0);
    EXPECT_EQ(Level(), std::vector<std::string>{"Łódź@1:200"});
    outline.LevelToChild(5);  // no such entry: the cursor stays
    EXPECT_EQ(outline.GetCount(), 1);
    EXPECT_EQ(outline.GetLastItem()->GetProp("text"), "Łódź");
    outline.LevelToChild(0);
    EXPECT_EQ(outline.GetLastItem(), nullptr);
    EXPECT_EQ(Saved(),
              "<outline><item text=\"Grupa &#34;A&#34; &#38; &#60;B&#62;\" page=\"0\" top=\"10\">"
              "<item text=\"Łódź\" page=\"1\" top=\"200\"/></item>"
              "<item text=\"Grupa B\" page=\"1\" top=\"30\"/></outline></preparedreport>");
}

TEST_F(Outline, ReadItemLeavesMissingValuesAlone)
{
    outline.LevelRoot();
    TfrxXMLItem* bare = outline.Root()->Add();
    bare->SetName("item");
    bare->SetProp("text", "bez strony");
    std::string text;
    int p = 7, top = 8;
    outline.ReadItem(0, text, p, top);
    EXPECT_EQ(text, "bez strony");
    EXPECT_EQ(p, 7);
    EXPECT_EQ(top, 8);
}

TEST_F(Outline, ShiftFollowingTopsMovesEveryFollowingEntry)
{
    outline.LevelRoot();
    outline.AddItem("A", 100);
    outline.LevelUp();
    outline.AddItem("B", 500);
    outline.AddItem("B1", 520);
    outline.LevelUp();
    outline.LevelUp();
    outline.AddItem("C", 700);
    outline.LevelRoot();
    TfrxXMLItem* a = outline.Root()->GetItem(0);
    outline.ShiftFollowingTops(a, 40);
    EXPECT_EQ(Level(), (std::vector<std::string>{"A@0:100", "B@1:40", "C@1:240"}));
    outline.LevelToChild(1);
    EXPECT_EQ(Level(), std::vector<std::string>{"B1@1:60"});
    // The last entry of a level has nothing after it.
    outline.LevelRoot();
    const std::string before = Saved();
    outline.ShiftFollowingTops(outline.GetLastItem(), 0);
    EXPECT_EQ(Saved(), before);
}

TEST(Dictionary, UniqueNamesFollowTheHighestGivenOut)
{
    TfrxDictionary dictionary;
    EXPECT_EQ(dictionary.CreateUniqueName("m"), "m1");
    EXPECT_EQ(dictionary.AddUnique("m", "Page0.Memo1", nullptr), "m1");
    EXPECT_EQ(dictionary.CreateUniqueName("m"), "m2");
    EXPECT_EQ(dictionary.CreateUniqueName("b"), "b1");
    for (int i = 2; i <= 20; ++i)
        dictionary.Add("m" + std::to_string(i), "Page0.Memo" + std::to_string(i), nullptr);
    EXPECT_EQ(dictionary.CreateUniqueName("m"), "m21");
    for (int i = 21; i <= 700; ++i)
        dictionary.AddUnique("m", "x", nullptr);
    EXPECT_EQ(dictionary.CreateUniqueName("m"), "m701");
    EXPECT_EQ(dictionary.CreateUniqueName("M"), "M701");  // names ignore case
}

// A band of more than 10,000 objects names them all in turn: each name found at once (every
// lower number was tested again for each name), the names as the rule gives them (probing down
// from 10000, then the first free number from there), also around names given explicitly.
TEST(Dictionary, ManyUniqueNamesFollowTheRuleAndComeAtOnce)
{
    TfrxDictionary dictionary;
    std::set<int> taken;
    const auto rule = [&taken] {
        int number = 10000;
        while (number > 1 && !taken.count(number))
            number /= 2;
        while (taken.count(number))
            ++number;
        return number;
    };
    for (int i = 1; i <= 12000; ++i) {
        if (i % 997 == 0) { // an explicit name further on, and one in a hole below
            dictionary.Add("m" + std::to_string(i + 40), "x", nullptr);
            taken.insert(i + 40);
        }
        const int expected = rule();
        ASSERT_EQ(dictionary.AddUnique("m", "x", nullptr), "m" + std::to_string(expected)) << i;
        taken.insert(expected);
    }
    dictionary.Clear();
    EXPECT_EQ(dictionary.CreateUniqueName("m"), "m1");
}

TEST(Dictionary, LooksUpSourceNamesAndObjects)
{
    TfrxDictionary dictionary;
    auto memo = std::make_unique<QObject>();
    QObject band;
    dictionary.Add("m1", "Page1.Memo1", memo.get());
    dictionary.Add("b1", "Page1.MasterData1", &band);
    dictionary.Add("m2", "Page1.Memo1", memo.get());
    EXPECT_EQ(dictionary.GetSourceName("M1"), "Page1.Memo1");
    EXPECT_EQ(dictionary.GetObject("b1"), &band);
    EXPECT_EQ(dictionary.GetObject("m2"), memo.get());
    EXPECT_EQ(dictionary.GetObject("x9"), nullptr);
    EXPECT_EQ(dictionary.GetSourceName("x9"), "");
    // An object freed meanwhile is no longer handed out.
    memo.reset();
    EXPECT_EQ(dictionary.GetObject("m1"), nullptr);
    EXPECT_EQ(dictionary.GetSourceName("m1"), "Page1.Memo1");
    dictionary.Clear();
    EXPECT_EQ(dictionary.Count(), 0);
    EXPECT_EQ(dictionary.GetSourceName("b1"), "");
}
