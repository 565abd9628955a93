// Names made of a stem and the lowest free number, given to many components in a row.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/component/component.h"

using namespace plat;

namespace {

// The rule counted from 1 each time: the name every call must give.
std::string CountedFromOne(const TComponent& owner, const std::string& stem, const TComponent* holder)
{
    for (int n = 1;; ++n) {
        const std::string name = stem + std::to_string(n);
        const TComponent* found = owner.FindComponent(name);
        if (!found || found == holder)
            return name;
    }
}

TEST(NumberedNames, TableOfNamesAfterInsertsDeletesAndRenames)
{
    TComponent owner(nullptr);
    std::vector<TComponent*> made;
    auto add = [&] {
        auto* c = new TComponent(nullptr);
        owner.InsertComponent(c);
        c->SetName(owner.FreeNumberedName("Memo", c));
        made.push_back(c);
        return c->Name();
    };
    struct Step {
        const char* what;
        std::function<std::string()> run;
        const char* expected;
    };
    const std::vector<Step> steps = {
        {"first", add, "Memo1"},
        {"second", add, "Memo2"},
        {"third", add, "Memo3"},
        {"fourth", add, "Memo4"},
        {"after deleting Memo2", [&] { delete made[1]; return add(); }, "Memo2"},
        {"after renaming Memo1 away", [&] { made[0]->SetName("Title"); return add(); }, "Memo1"},
        {"next in the row", add, "Memo5"},
        {"a name in other case is taken", [&] { made[2]->SetName("MEMO6"); return add(); }, "Memo3"},
        {"a number with a leading zero frees nothing",
         [&] {
             made[3]->SetName("Memo07");
             return owner.FreeNumberedName("Memo");
         },
         "Memo4"},
        {"the holder keeps its own number", [&] { return owner.FreeNumberedName("Memo", made[4]); }, "Memo2"},
        {"another stem counts alone", [&] { return owner.FreeNumberedName("Line"); }, "Line1"},
    };
    for (const Step& step : steps)
        EXPECT_EQ(step.run(), step.expected) << step.what;
}

// A seeded run of inserts, deletes, renames and moves between owners: every name given equals the
// count from 1.
TEST(NumberedNames, EqualsTheCountFromOneThroughRandomEdits)
{
    std::mt19937 random(20261215);
    TComponent owner(nullptr);
    TComponent other(nullptr);
    const std::vector<std::string> stems = {"Memo", "Line", "memo"};
    const std::vector<std::string> renames = {"Memo3", "MEMO5", "memo07", "Memo12", "Line2", "Picture1", ""};
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    for (int step = 0; step < 4000; ++step) {
        const int count = owner.ComponentCount();
        const std::string stem = stems[size_t(pick(int(stems.size())))];
        switch (pick(6)) {
        case 0:
        case 1: { // paste or insert: a new component named by the rule
            auto* c = new TComponent(nullptr);
            owner.InsertComponent(c);
            const std::string name = owner.FreeNumberedName(stem, c);
            ASSERT_EQ(name, CountedFromOne(owner, stem, c)) << "step " << step;
            c->SetName(name);
            break;
        }
        case 2: // delete
            if (count > 0)
                delete owner.Components(pick(count));
            break;
        case 3: { // rename, where the name is free
            if (count == 0)
                break;
            TComponent* c = owner.Components(pick(count));
            const std::string name = renames[size_t(pick(int(renames.size())))];
            const TComponent* found = owner.FindComponent(name);
            if (!found || found == c)
                c->SetName(name);
            break;
        }
        case 4: // an existing component asks for a name of its stem
            if (count > 0) {
                TComponent* c = owner.Components(pick(count));
                ASSERT_EQ(owner.FreeNumberedName(stem, c), CountedFromOne(owner, stem, c)) << "step " << step;
            }
            break;
        case 5: // moves to another owner and back, where its name is free there
            if (count > 0) {
                TComponent* c = owner.Components(pick(count));
                if (!other.FindComponent(c->Name())) {
                    other.InsertComponent(c);
                    if (pick(2) == 0 && !owner.FindComponent(c->Name()))
                        owner.InsertComponent(c);
                }
            }
            break;
        }
        ASSERT_EQ(owner.FreeNumberedName(stem), CountedFromOne(owner, stem, nullptr)) << "step " << step;
    }
}

} // namespace
