// String lists: order, duplicates, objects, name=value lines, comma text, text and files.
#include "platform/rtl/stringlist.h"
#include "platform/rtl/streams.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <vector>

using namespace plat;

namespace {

std::vector<std::string> Lines(const TStrings& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list[i]);
    return out;
}

template <typename E, typename F>
void ExpectError(F f, const std::string& message)
{
    try {
        f();
        ADD_FAILURE() << "no exception, expected: " << message;
    } catch (const E& e) {
        EXPECT_EQ(e.Message(), message);
    }
}

} // namespace

TEST(StringList, EditingAndIndexErrors)
{
    TStringList list;
    list.Add("b");
    list.Insert(0, "a");
    list.Append("c");
    list.Move(0, 2);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"b", "c", "a"}));
    list.Exchange(0, 2);
    list.Delete(1);
    list.SetStrings(1, "B");
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "B"}));
    EXPECT_EQ(list.IndexOf("b"), 1); // case-insensitive unless asked otherwise
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf("b"), -1);

    ExpectError<EStringListError>([&] { list.Get(2); }, "List index out of bounds (2)");
    ExpectError<EStringListError>([&] { list.Delete(-1); }, "List index out of bounds (-1)");
    ExpectError<EStringListError>([&] { list.Insert(3, "x"); }, "List index out of bounds (3)");
    ExpectError<EStringListError>([&] { list.Move(0, 5); }, "List index out of bounds (5)");
    EXPECT_EQ(list.Count(), 2);
}

TEST(StringList, SortedAndDuplicates)
{
    struct Case { TDuplicates dup; bool raises; };
    const std::vector<Case> cases = {{dupIgnore, false}, {dupAccept, false}, {dupError, true}};
    for (const Case& c : cases) {
        TStringList list;
        list.SetDuplicates(c.dup);
        list.SetSorted(true);
        std::vector<int> indexes;
        bool raised = false;
        try {
            for (const char* s : {"łąka", "ala", "lampa", "cebula", "Ćma", "ALA"})
                indexes.push_back(list.Add(s));
        } catch (const EStringListError& e) {
            raised = true;
            EXPECT_EQ(e.Message(), "String list does not allow duplicates");
        }
        EXPECT_EQ(raised, c.raises);
        if (c.raises)
            continue;
        std::vector<std::string> sorted = {"ala", "cebula", "Ćma", "lampa", "łąka"};
        if (c.dup == dupAccept)
            sorted.insert(sorted.begin(), "ALA"); // an accepted duplicate goes before its equal
        EXPECT_EQ(Lines(list), sorted) << c.dup;
        EXPECT_EQ(indexes.back(), 0); // an ignored duplicate gives the index of its equal
        int index = -1;
        EXPECT_TRUE(list.Find("LAMPA", index));
        EXPECT_EQ(list[index], "lampa");
        EXPECT_FALSE(list.Find("m", index));
        EXPECT_EQ(index, static_cast<int>(sorted.size())); // where it would go: after "łąka"
        ExpectError<EStringListError>([&] { list.Insert(0, "x"); }, "Operation not allowed on sorted list");
        ExpectError<EStringListError>([&] { list.Move(0, 1); }, "Operation not allowed on sorted list");
        EXPECT_EQ(list.Count(), static_cast<int>(sorted.size())); // the refused move lost nothing
    }
}

TEST(StringList, SortingAnUnsortedListAndCaseSensitivity)
{
    TStringList list;
    list.SetCommaText("b,A,a,B,ą");
    list.SetCaseSensitive(true);
    list.Sort();
    EXPECT_EQ(list.CommaText(), "a,A,ą,b,B");
    list.CustomSort([](TStringList& l, int a, int b) { return -l[a].compare(l[b]); });
    EXPECT_EQ(list.CommaText(), "ą,b,a,B,A");
    list.SetSorted(true);
    list.SetCaseSensitive(false); // a sorted list follows the new comparison
    int index;
    EXPECT_TRUE(list.Find("Ą", index));
    EXPECT_EQ(list[index], "ą");
}

TEST(StringList, ObjectsTravelWithTheirLines)
{
    int one = 1, two = 2, three = 3;
    TStringList list;
    list.AddObject("c", &three);
    list.AddObject("a", &one);
    list.AddObject("b", &two);
    list.Sort();
    EXPECT_EQ(list.Objects(0), &one);
    EXPECT_EQ(list.Objects(2), &three);
    EXPECT_EQ(list.IndexOfObject(&two), 1);
    list.SetObjects(1, nullptr);
    EXPECT_EQ(list.IndexOfObject(&two), -1);

    TStringList copy;
    copy.Assign(list);
    EXPECT_TRUE(copy.Equals(list));
    EXPECT_EQ(copy.Objects(2), &three);
    copy.AddStrings(copy);
    EXPECT_EQ(copy.CommaText(), "a,b,c,a,b,c");
}

TEST(StringList, NamesAndValues)
{
    TStringList list;
    list.SetText("Host=db.local\r\nPort=5432\r\nplain line\r\nEmpty=\r\nUrl=a=b");
    EXPECT_EQ(list.Names(0), "Host");
    EXPECT_EQ(list.Names(2), "");
    EXPECT_EQ(list.Values("host"), "db.local");
    EXPECT_EQ(list.Values("Url"), "a=b");
    EXPECT_EQ(list.Values("missing"), "");
    EXPECT_EQ(list.ValueFromIndex(2), ""); // a line without "=" has no value
    EXPECT_EQ(list.IndexOfName("EMPTY"), 3);
    EXPECT_EQ(list.IndexOfName("plain line"), -1);

    list.SetValues("Port", "6543");
    list.SetValues("User", "jan");
    list.SetValues("Host", ""); // an empty value removes the line
    list.SetValueFromIndex(list.IndexOfName("Empty"), "now set");
    EXPECT_EQ(list.Text(), "Port=6543\r\nplain line\r\nEmpty=now set\r\nUrl=a=b\r\nUser=jan\r\n");
}

TEST(StringList, CommaTextQuoting)
{
    struct Case { std::vector<std::string> items; std::string text; };
    const std::vector<Case> cases = {
        {{"a", "b", "c"}, "a,b,c"},
        {{"Jan Kowalski", "x"}, "\"Jan Kowalski\",x"},
        {{"a,b", "c"}, "\"a,b\",c"},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{"a", "", "b"}, "a,,b"},
        {{""}, "\"\""},
        {{}, ""},
        {{"zażółć", "gęślą jaźń"}, "zażółć,\"gęślą jaźń\""},
        {{"tab\there"}, "\"tab\there\""},
    };
    for (const Case& c : cases) {
        TStringList list;
        for (const auto& s : c.items)
            list.Add(s);
        EXPECT_EQ(list.CommaText(), c.text);
        TStringList back;
        back.SetCommaText(c.text);
        EXPECT_EQ(Lines(back), c.items) << c.text;
    }
    // Parsing also splits at blanks outside quotes, and keeps a trailing empty item.
    struct Parse { std::string text; std::vector<std::string> items; };
    const std::vector<Parse> parses = {
        {"a b, c", {"a", "b", "c"}},
        {"  \"x y\" , z,", {"x y", "z", ""}},
        {"\"unclosed, quote", {"unclosed, quote"}},
        {"\"ab\"cd", {"ab", "cd"}},
    };
    for (const Parse& p : parses) {
        TStringList list;
        list.SetCommaText(p.text);
        EXPECT_EQ(Lines(list), p.items) << p.text;
    }
    TStringList list;
    list.SetDelimiter(';');
    list.SetQuoteChar('\'');
    list.SetDelimitedText("a;'b;c';'it''s'");
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "b;c", "it's"}));
    EXPECT_EQ(list.DelimitedText(), "a;'b;c';'it''s'");
}

TEST(StringList, TextLineBreaks)
{
    struct Case { std::string text; std::vector<std::string> lines; };
    const std::vector<Case> cases = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\n", {""}},
        {"", {}},
        {"a\n\rb", {"a", "", "b"}}, // LF then CR: two breaks
    };
    for (const Case& c : cases) {
        TStringList list;
        list.SetText(c.text);
        EXPECT_EQ(Lines(list), c.lines) << c.text;
    }
    TStringList list;
    list.SetCommaText("x,y");
    EXPECT_EQ(list.Text(), "x\r\ny\r\n");
}

TEST(StringList, ChangeNotifications)
{
    TStringList list;
    int changing = 0, changed = 0;
    list.OnChanging = [&](TStrings&) { ++changing; };
    list.OnChange = [&](TStrings& sender) {
        EXPECT_EQ(&sender, &list);
        ++changed;
    };
    list.Add("a");
    list.Add("b");
    EXPECT_EQ(changing, 2);
    EXPECT_EQ(changed, 2);
    list.BeginUpdate();
    list.Add("c");
    list.Delete(0);
    list.BeginUpdate();
    list.Clear();
    list.EndUpdate();
    EXPECT_EQ(changed, 2);
    list.EndUpdate();
    EXPECT_EQ(changing, 3);
    EXPECT_EQ(changed, 3);
    list.SetText("x\ny\nz"); // one change for the whole text
    EXPECT_EQ(changed, 4);
}

TEST(StringList, FilesAndStreams)
{
    testsupport::TempDir dir;
    TStringList list;
    list.SetText("zażółć\r\ngęślą jaźń\r\n\r\nkoniec");
    list.SaveToFile(dir.file("lines.txt"));
    TMemoryStream raw;
    raw.LoadFromFile(dir.file("lines.txt"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(raw.Memory()), raw.Size()),
              "zażółć\r\ngęślą jaźń\r\n\r\nkoniec\r\n");

    TStringList back;
    back.LoadFromFile(dir.file("lines.txt"));
    EXPECT_TRUE(back.Equals(list));

    struct Case { std::string bytes; std::vector<std::string> lines; };
    const std::vector<Case> cases = {
        {"\xEF\xBB\xBFz BOM\n", {"z BOM"}},              // the byte order mark is not text
        {"\xA3\xF3\x64\x9F\r\nza\xBF\xF3\xB3\xE6", {"Łódź", "zażółć"}}, // older CP1250 file
    };
    for (const Case& c : cases) {
        TStringStream stream(c.bytes);
        TStringList loaded;
        loaded.LoadFromStream(stream);
        EXPECT_EQ(Lines(loaded), c.lines);
    }
    TStringStream out;
    back.SaveToStream(out);
    EXPECT_EQ(out.DataString(), back.Text());

    try {
        back.LoadFromFile(dir.file("missing.txt"));
        FAIL() << "no exception";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file \"" + dir.file("missing.txt") + "\". " + std::strerror(ENOENT));
    }
    EXPECT_EQ(back.Count(), 4); // a failed load leaves the list as it was
}
