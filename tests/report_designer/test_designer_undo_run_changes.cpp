// What a run changed, read from the snapshots before and after it: only start tags that still name
// the same object of the same class are given back as changed (told apart when an attribute was
// given or taken away); any other difference (lines added or removed, the root, an end tag, an
// object that moved to another level) gives none, and the whole snapshot is loaded then.
#include <gtest/gtest.h>

#include "report/designer/undo/snapshot_changes.h"

using namespace report;

namespace {

const char* const kBeforeRun =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<TfrxReport Version=\"1.0.0\" ScriptLanguage=\"PascalScript\">\r\n"
    "  <TfrxReportPage Name=\"Page1\" PaperSize=\"9\">\r\n"
    "    <TfrxMasterData Name=\"MasterData1\" Height=\"40\" Left=\"0\" Top=\"20\">\r\n"
    "      <TfrxMemoView Name=\"Memo1\" Left=\"0\" Top=\"0\" Text=\"Stary\"/>\r\n"
    "      <TfrxMemoView Name=\"Memo2\" Left=\"80\" Top=\"0\" Text=\"Drugi&#13;&#10;wiersz\"/>\r\n"
    "    </TfrxMasterData>\r\n"
    "  </TfrxReportPage>\r\n"
    "</TfrxReport>\r\n";

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

} // namespace

TEST(DesignerUndoRunChanges, OnlyValuesOfTheSameObjectsAttributesAreChangesInPlace)
{
    const std::string before = kBeforeRun;
    struct Case {
        const char* what;
        std::string after;
        std::vector<std::string> changed; // the names given back ("+" after one whose attributes differ); {"-"} for none
    };
    const std::vector<Case> cases = {
        {"nothing", before, {}},
        {"a text", Replaced(before, "Text=\"Stary\"", "Text=\"Nowy\""), {"Memo1"}},
        {"two objects moved", Replaced(Replaced(before, "Left=\"80\"", "Left=\"90\""), "Height=\"40\"", "Height=\"60\""),
         {"MasterData1", "Memo2"}},
        {"a property given", Replaced(before, "Text=\"Stary\"", "Color=\"255\" Text=\"Stary\""), {"Memo1+"}},
        {"a property taken away and another's text", Replaced(Replaced(before, " Text=\"Stary\"", ""), "Drugi&#13;", "Inny&#13;"),
         {"Memo1+", "Memo2"}},
        {"an object made", Replaced(before, "    </TfrxMasterData>", "      <TfrxMemoView Name=\"Nowy\" Left=\"0\" Top=\"0\"/>\r\n    </TfrxMasterData>"),
         {"-"}},
        {"an object freed", Replaced(before, "      <TfrxMemoView Name=\"Memo1\" Left=\"0\" Top=\"0\" Text=\"Stary\"/>\r\n", ""),
         {"-"}},
        {"objects swapped", Replaced(Replaced(before, "Name=\"Memo1\"", "Name=\"MemoX\""), "Name=\"Memo2\"", "Name=\"Memo1\""),
         {"-"}},
        {"the root", Replaced(before, "ScriptLanguage=\"PascalScript\"", "ScriptLanguage=\"JScript\""), {"-"}},
        {"another class", Replaced(before, "<TfrxMemoView Name=\"Memo1\"", "<TfrxSysMemoView Name=\"Memo1\""), {"-"}},
        {"another level", Replaced(before, "      <TfrxMemoView Name=\"Memo1\"", "        <TfrxMemoView Name=\"Memo1\""), {"-"}},
        {"a line of no tag", Replaced(before, "    </TfrxMasterData>", "    </TfrxChild>"), {"-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<std::vector<TfrxChangedElement>> changed = frxChangedElements(before, c.after);
        if (c.changed == std::vector<std::string>{"-"}) {
            EXPECT_FALSE(changed.has_value());
            continue;
        }
        ASSERT_TRUE(changed.has_value());
        std::vector<std::string> names;
        for (const TfrxChangedElement& element : *changed) {
            names.push_back(std::string(element.Name) + (element.SameAttributes ? "" : "+"));
            // The attributes as the element held them before the run, read back from there.
            EXPECT_NE(before.find(std::string(element.Before) + (element.Tag == "TfrxMemoView" ? "/>" : ">")),
                      std::string::npos);
            EXPECT_EQ(element.Before.substr(0, 7), " Name=\"");
        }
        EXPECT_EQ(names, c.changed);
    }
}
