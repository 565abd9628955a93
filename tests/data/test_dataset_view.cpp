// The dataset's row view kept in step with the rows: appends, inserts, edits and deletes under
// filters and ranges give the rows, the cursor and the bookmarks that a full rebuild of the view
// gives, and every bookmark still names its own row.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "platform/data/client_dataset.h"

using namespace plat;

namespace {

// A dataset of rows (ID, N): ID names the row for the bookmark checks, N is the value the
// filters look at.
class ViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.AddField("ID", TFieldType::ftInteger);
        ds.AddField("N", TFieldType::ftInteger);
        ds.CreateDataSet();
    }

    void Fill(int count)
    {
        for (int i = 1; i <= count; ++i)
            ds.AppendRecord({nextId++, i * 10});
        ds.First();
    }

    void Store(bool insert, int n)
    {
        insert ? ds.Insert() : ds.Append();
        ds.FieldByName("ID")->SetValue(nextId++);
        ds.FieldByName("N")->SetValue(n);
        ds.Post();
    }

    int Current(const char* field = "N") const { return ds.IsEmpty() ? 0 : ds.FieldByName(field)->AsInteger(); }

    std::vector<int> Visible(const char* field = "N")
    {
        std::vector<int> out;
        for (int r = 1; r <= ds.RecordCount(); ++r)
            ds.ReadRecord(r, [&] { out.push_back(ds.FieldByName(field)->AsInteger()); });
        return out;
    }

    // One step of a script: a1 append N=1, i1 insert N=1, e1 edit to N=1, x1 insert N=1 and
    // cancel, d delete, f/l/n/p First/Last/Next/Prior, g2 RecNo 2, b take a bookmark,
    // on/off Filtered, F:text the filter text.
    void Step(const std::string& op)
    {
        const char c = op[0];
        const int n = op.size() > 1 && c != 'F' && op != "on" && op != "off" ? std::stoi(op.substr(1)) : 0;
        if (op == "on" || op == "off")
            ds.SetFiltered(op == "on");
        else if (c == 'F')
            ds.SetFilter(op.substr(2));
        else if (c == 'a' || c == 'i')
            Store(c == 'i', n);
        else if (c == 'e') {
            ds.Edit();
            ds.FieldByName("N")->SetValue(n);
            ds.Post();
        } else if (c == 'x') {
            ds.Insert();
            ds.FieldByName("N")->SetValue(n);
            ds.Cancel();
        } else if (c == 'd')
            ds.Delete();
        else if (c == 'f')
            ds.First();
        else if (c == 'l')
            ds.Last();
        else if (c == 'n')
            ds.Next();
        else if (c == 'p')
            ds.Prior();
        else if (c == 'g')
            ds.SetRecNo(n);
        else if (c == 'b')
            marks.push_back({ds.GetBookmark(), Current("ID")});
        else
            FAIL() << "unknown step " << op;
    }

    // The view as a full rebuild makes it (switching the filter off and on), with the cursor
    // put back on its bookmark: it must equal the view kept in step.
    void ExpectSameAsRebuilt(const std::string& name)
    {
        const std::vector<int> kept = Visible("ID");
        const TBookmark at = ds.GetBookmark();
        const bool filtered = ds.Filtered();
        ds.SetFiltered(!filtered);
        ds.SetFiltered(filtered);
        EXPECT_EQ(Visible("ID"), kept) << name;
        if (!at.IsEmpty()) {
            ds.GotoBookmark(at);
            EXPECT_EQ(Current("ID"), kept[static_cast<size_t>(ds.RecNo() - 1)]) << name;
        }
        for (int r = 2; r <= ds.RecordCount(); ++r) {
            ds.SetRecNo(r - 1);
            const TBookmark a = ds.GetBookmark();
            ds.SetRecNo(r);
            const TBookmark b = ds.GetBookmark();
            ASSERT_EQ(ds.CompareBookmarks(a, b), -1) << name << " row " << r;
        }
    }

    struct Mark {
        TBookmark bookmark;
        int id;
    };
    TClientDataSet ds;
    int nextId = 1;
    std::vector<Mark> marks;
};

std::vector<std::string> Split(const std::string& script)
{
    std::vector<std::string> out;
    std::stringstream in(script);
    for (std::string op; std::getline(in, op, '|');)
        if (!op.empty())
            out.push_back(op);
    return out;
}

TEST_F(ViewTest, ScriptsGiveTheRowsCursorAndBookmarksOfAFullRebuild)
{
    struct Case {
        const char* name;
        int rows;               // rows N = 10, 20, ... before the script
        const char* script;
        std::vector<int> visible;
        int current;            // N of the current row, 0 when empty
        const char* marks;      // + a bookmark still names its row, - it is no longer valid
    };
    const std::vector<Case> cases = {
        {"appends on empty", 0, "a1|a2|a3", {1, 2, 3}, 3, ""},
        {"insert before current", 3, "g2|i15", {10, 15, 20, 30}, 15, ""},
        {"insert at first", 3, "i5", {5, 10, 20, 30}, 5, ""},
        {"inserts on empty", 0, "i5|i4", {4, 5}, 4, ""},
        {"cancelled insert", 3, "g2|x5", {10, 20, 30}, 20, ""},
        {"edit in place", 3, "g2|e25", {10, 25, 30}, 25, ""},
        {"delete middle", 3, "g2|d", {10, 30}, 30, ""},
        {"delete last", 3, "l|d", {10, 20}, 20, ""},
        {"delete all", 3, "d|d|d", {}, 0, ""},
        {"filtered appends", 3, "F:N >= 15|on|a5|a25", {20, 30, 25}, 25, ""},
        {"rejected append keeps cursor", 3, "F:N >= 15|on|l|a5", {20, 30}, 30, ""},
        {"range with inserts and edits", 4, "F:N >= 15 AND N <= 35|on|g2|i12|i25|e50", {20, 30}, 30, ""},
        {"range switched off", 4, "F:N >= 15 AND N <= 35|on|g2|i12|i25|e50|off", {10, 20, 12, 50, 30, 40}, 10, ""},
        {"edited into the filter", 4, "F:N > 25|on|off|f|e27|on", {27, 30, 40}, 27, ""},
        {"delete under a filter", 4, "F:N <> 20|on|g2|d", {10, 40}, 40, ""},
        {"append then insert at the end", 2, "a30|l|i25", {10, 20, 25, 30}, 25, ""},
        {"bookmarks", 4, "F:N <> 30|g2|b|g3|b|g2|i15|b|on|l|b|d|f", {10, 15, 20}, 10, "+-+-"},
        {"bookmarks across new filter", 4, "b|l|b|a50|b|F:N > 15|on", {20, 30, 40, 50}, 20, "-++"},
    };
    for (const Case& c : cases) {
        ds.Close();
        ds.SetFilter("");
        ds.SetFiltered(false);
        ds.Open();
        marks.clear();
        Fill(c.rows);
        for (const std::string& op : Split(c.script))
            Step(op);
        EXPECT_EQ(Visible(), c.visible) << c.name;
        EXPECT_EQ(Current(), c.current) << c.name;
        EXPECT_EQ(ds.RecordCount(), static_cast<int>(c.visible.size())) << c.name;
        std::string valid;
        for (const Mark& m : marks) {
            valid += ds.BookmarkValid(m.bookmark) ? '+' : '-';
            if (ds.BookmarkValid(m.bookmark)) {
                ds.GotoBookmark(m.bookmark);
                EXPECT_EQ(Current("ID"), m.id) << c.name;
            }
        }
        EXPECT_EQ(valid, c.marks) << c.name;
        ExpectSameAsRebuilt(c.name);
    }
}

// A long random mix of steps under an event filter: after every few steps the view kept in
// step equals a rebuilt one, and the bookmarks taken along the way still find their rows.
TEST_F(ViewTest, RandomStepsMatchARebuiltView)
{
    ds.OnFilterRecord = [](TDataSet& d, bool& accept) { accept = d.FieldByName("N")->AsInteger() % 3 != 0; };
    ds.SetFiltered(true);
    std::mt19937 random(15);
    const char* const moves[] = {"f", "l", "n", "p", "d", "b"};
    for (int step = 0; step < 3000; ++step) {
        const int kind = static_cast<int>(random() % 10);
        const int n = static_cast<int>(random() % 100);
        if (kind < 3)
            Step("a" + std::to_string(n));
        else if (kind < 5)
            Step("i" + std::to_string(n));
        else if (kind == 5 && !ds.IsEmpty())
            Step("e" + std::to_string(n));
        else if (kind >= 6) {
            const std::string move = moves[random() % 6];
            if (move != "d" || !ds.IsEmpty())
                Step(move);
        }
        if (step % 100 == 99)
            ExpectSameAsRebuilt("step " + std::to_string(step));
    }
    for (const Mark& m : marks)
        if (ds.BookmarkValid(m.bookmark)) {
            ds.GotoBookmark(m.bookmark);
            EXPECT_EQ(Current("ID"), m.id);
        }
}

} // namespace
