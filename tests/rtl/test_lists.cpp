// TList of pointers and TCollection of owned items.
#include "platform/rtl/lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plat;

namespace {

template <typename F>
void ExpectListError(F f, const std::string& message)
{
    try {
        f();
        ADD_FAILURE() << "no exception, expected: " << message;
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), message);
    }
}

} // namespace

TEST(List, Editing)
{
    int a = 1, b = 2, c = 3, d = 4;
    TList list;
    list.Add(&a);
    list.Add(&b);
    list.Insert(0, &c);   // c a b
    list.Add(nullptr);
    list.Add(&d);         // c a b nil d
    EXPECT_EQ(list.IndexOf(&b), 2);
    list.Exchange(0, 4);  // d a b nil c
    list.Move(0, 2);      // a b d nil c
    EXPECT_EQ(list.Remove(&b), 1);
    EXPECT_EQ(list.Remove(&b), -1);
    EXPECT_EQ(list.Extract(&c), &c);
    EXPECT_EQ(list.Extract(&c), nullptr);
    EXPECT_EQ(list.List(), (std::vector<void*>{&a, &d, nullptr}));
    list.Pack();
    EXPECT_EQ(list.List(), (std::vector<void*>{&a, &d}));
    list.SetCount(4);
    EXPECT_EQ(list.Last(), nullptr);
    list.Pack();
    list.Add(&b);
    list.Add(&c);
    list.Sort([](void* x, void* y) { return *static_cast<int*>(y) - *static_cast<int*>(x); });
    EXPECT_EQ(list.List(), (std::vector<void*>{&d, &c, &b, &a}));
    list.SetCapacity(10);
    EXPECT_GE(list.Capacity(), 10);
    list.SetCapacity(4);
    EXPECT_EQ(list.Capacity(), 4);
    EXPECT_EQ(list.First(), &d);
}

TEST(List, Errors)
{
    int a = 1;
    TList list;
    list.Add(&a);
    ExpectListError([&] { list.Items(1); }, "List index out of bounds (1)");
    ExpectListError([&] { list.Delete(-1); }, "List index out of bounds (-1)");
    ExpectListError([&] { list.Insert(2, &a); }, "List index out of bounds (2)");
    ExpectListError([&] { list.Exchange(0, 3); }, "List index out of bounds (3)");
    ExpectListError([&] { list.SetCapacity(0); }, "List capacity out of bounds (0)");
    ExpectListError([&] { list.SetCount(-2); }, "List count out of bounds (-2)");
    TList empty;
    ExpectListError([&] { empty.First(); }, "List index out of bounds (0)");
}

namespace {

struct Named : TCollectionItem {
    explicit Named(TCollection* c) : TCollectionItem(c) {}
    std::string name;
    void Rename(std::string n)
    {
        name = std::move(n);
        Changed(false);
    }
};

// Records the notices a collection receives.
class Recording : public TCollection {
public:
    Recording() : TCollection([](TCollection* c) { return new Named(c); }) {}
    std::vector<std::string> log;

protected:
    void Update(TCollectionItem* item) override { log.push_back(item ? "update item" : "update all"); }
    void Notify(TCollectionItem* item, TCollectionNotification action) override
    {
        static const char* names[] = {"added", "extracting", "deleting"};
        log.push_back(std::string(names[static_cast<int>(action)]) + " " + std::to_string(item->ID()));
    }
};

} // namespace

TEST(Collection, ItemsIndexesAndIds)
{
    TCollectionOf<Named> coll;
    Named* first = coll.Add();
    Named* second = coll.Add();
    Named* front = coll.Insert(0);
    EXPECT_EQ(coll.Count(), 3);
    EXPECT_EQ(coll.Items(0), front);
    EXPECT_EQ(first->Index(), 1);
    EXPECT_EQ(front->ID(), 2);
    EXPECT_EQ(first->Collection(), &coll);

    coll.Delete(1); // first
    EXPECT_EQ(second->Index(), 1);
    Named* next = coll.Add();
    EXPECT_EQ(next->ID(), 3); // IDs are not reused
    EXPECT_EQ(coll.FindItemID(1), second);
    EXPECT_EQ(coll.FindItemID(0), nullptr);

    next->SetIndex(0);
    EXPECT_EQ(coll.Items(0), next);
    delete front; // an item freed on its own leaves the collection
    EXPECT_EQ(coll.Count(), 2);

    TCollectionOf<Named> other;
    second->SetCollection(&other);
    EXPECT_EQ(coll.Count(), 1);
    EXPECT_EQ(other.Items(0), second);
    EXPECT_EQ(second->ID(), 0); // a new ID in the new collection
    ExpectListError([&] { coll.Items(5); }, "List index out of bounds (5)");
    ExpectListError([&] { coll.Insert(3); }, "List index out of bounds (3)");
    coll.Clear();
    EXPECT_EQ(coll.Count(), 0);
}

TEST(Collection, Notifications)
{
    Recording coll;
    auto* item = static_cast<Named*>(coll.Add());
    item->Rename("x");
    coll.BeginUpdate();
    coll.Add();
    static_cast<Named*>(coll.Items(1))->Rename("y");
    coll.EndUpdate();
    coll.Delete(0);
    EXPECT_EQ(coll.log, (std::vector<std::string>{"added 0", "update all", "update item", "added 1",
                                                  "update all", "deleting 0", "extracting 0", "update all"}));
}
