// Page lists typed into print and export dialogs: the strict form of the auxiliary generator,
// the lenient form of the report library, the dialogs' check, and the order the pages keep.
#include "platform/rtl/page_list.h"
#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace plat;

namespace {

std::vector<int> Written(const TPageList& list)
{
    std::vector<int> pages;
    list.ForEachPage([&pages](int n) {
        pages.push_back(n);
        return true;
    });
    return pages;
}

} // namespace

TEST(PageList, StrictFormKeepsTheOrderWritten)
{
    const struct {
        const char* text;
        bool ok;
        std::vector<int> pages; // in the order written; for a failure what was read before it
    } cases[] = {
        {"3,1", true, {3, 1}},
        {"5-7,1", true, {5, 6, 7, 1}},
        {"3,3,1-2", true, {3, 3, 1, 2}},
        {"7-5", true, {}},
        {"1-", true, {1}},
        {"", true, {}},
        {"   ", true, {}},
        {"12", true, {12}},
        {"1,,2", false, {1}},
        {"1,2a", false, {1}},
        {"-3", false, {}},
        {"1 2", false, {}},
        {" 1", false, {}},
        {"1-2-3", false, {}},
        {"1,", false, {1}},
        {"1-,2", false, {}},
        {",1", false, {}},
        {"1;2", false, {}},
    };
    for (const auto& c : cases) {
        TPageList list;
        EXPECT_EQ(ParsePageList(c.text, list), c.ok) << c.text;
        EXPECT_EQ(Written(list), c.pages) << c.text;
        EXPECT_EQ(list.Pages(), c.pages) << c.text;
    }
}

TEST(PageList, LenientFormOfTheReportLibrary)
{
    const struct {
        const char* text;
        int last;
        std::vector<int> pages;
    } cases[] = {
        {"1, 3 ,5-7", 10, {1, 3, 5, 6, 7}},
        {"3,1", 10, {3, 1}},
        {"4-", 6, {4, 5, 6}},
        {"7-5", 10, {}},
        {"", 10, {}},
        {"  ", 10, {}},
        {"2-9", 5, {2, 3, 4, 5}}, // no range runs past the last page
        {"9", 5, {9}},             // a single page is left to the caller
        {"1-2-3", 10, {2, 3}},     // the last two numbers make the range
    };
    for (const auto& c : cases) {
        TPageList list;
        ParsePageRanges(c.text, list, c.last);
        EXPECT_EQ(Written(list), c.pages) << c.text;
    }
    const struct {
        const char* text;
        const char* message;
    } errors[] = {
        {"1,x", "'x' is not a valid integer value"},
        {"-3", "'' is not a valid integer value"},
        {"1,,2", "'' is not a valid integer value"},
        {"1,", "'' is not a valid integer value"},
    };
    for (const auto& e : errors) {
        TPageList list;
        try {
            ParsePageRanges(e.text, list, 5);
            ADD_FAILURE() << "accepted " << e.text;
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), e.message) << e.text;
        }
    }
}

TEST(PageList, TheDialogsCheck)
{
    const struct {
        const char* text;
        int min, max;
        TPageListCheck result;
    } cases[] = {
        {"2,1", 1, 2, TPageListCheck::Valid},
        {"", 1, 2, TPageListCheck::Empty},
        {"  ", 1, 2, TPageListCheck::Empty},
        {"a", 1, 2, TPageListCheck::Empty},
        {"1,,2", 1, 2, TPageListCheck::Empty},
        {"7-5", 1, 9, TPageListCheck::Empty}, // names no page
        {"0,2", 1, 2, TPageListCheck::OutOfRange},
        {"1-3", 1, 2, TPageListCheck::OutOfRange},
        {"2,9,1", 1, 5, TPageListCheck::OutOfRange}, // the highest page counts, wherever it stands
        {"3,1", 2, 5, TPageListCheck::OutOfRange},   // and the lowest
        {"5,3", 3, 5, TPageListCheck::Valid},
    };
    for (const auto& c : cases) {
        TPageList list;
        EXPECT_EQ(CheckPageList(c.text, c.min, c.max, &list), c.result) << c.text;
        EXPECT_EQ(CheckPageList(c.text, c.min, c.max), c.result) << c.text;
    }
}

TEST(PageList, AHugeRangeTakesNoMemoryPerPage)
{
    TPageList list;
    ASSERT_TRUE(ParsePageList("1-2000000000,5", list));
    EXPECT_EQ(list.Count(), 2000000001);
    EXPECT_EQ(list.Ranges(), (std::vector<TPageList::TRange>{{1, 2000000000}, {5, 5}}));
    EXPECT_EQ(list.Lowest(), 1);
    EXPECT_EQ(list.Highest(), 2000000000);
    EXPECT_TRUE(list.Contains(1999999999));
    EXPECT_FALSE(list.Contains(2000000001));
    EXPECT_EQ(list.Item(5), 5); // the sorted view puts the second 5 beside the range's
    EXPECT_EQ(list.Item(6), 6);
    std::vector<int> firstThree;
    list.ForEachPage([&firstThree](int n) {
        firstThree.push_back(n);
        return firstThree.size() < 3;
    });
    EXPECT_EQ(firstThree, (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(ParsePageList("99999999999", list)); // past the integer range: the largest integer
    EXPECT_EQ(list.Pages(), std::vector<int>{INT_MAX});
    ParsePageRanges("1-", list, INT_MAX); // an open range up to the largest page is no loop
    EXPECT_EQ(list.Count(), INT_MAX);
}
