#include <gtest/gtest.h>

#include <QObject>
#include <QPointer>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/component/component.h"

using namespace plat;

namespace {

std::vector<std::string> Log;

// Records the notices it receives and its own destruction.
class TProbe : public TComponent {
public:
    explicit TProbe(TComponent* owner, const std::string& name = {}) : TComponent(owner)
    {
        if (!name.empty())
            SetName(name);
        // Logged when the object is finally gone, after every notice it sent.
        QObject::connect(this, &QObject::destroyed,
                         [](QObject* o) { Log.push_back("free " + o->objectName().toStdString()); });
    }
    using TComponent::Notification;
    bool sawOwnerListEntry = false;

protected:
    void Notification(TComponent* c, TOperation op) override
    {
        Log.push_back(Name() + (op == opInsert ? " insert " : " remove ") + c->Name());
        // The removed component is still in its owner's list when the owner hears of it.
        if (op == opRemove && c->Owner() == this)
            sawOwnerListEntry = FindComponent(c->Name()) == c;
        TComponent::Notification(c, op);
    }
    void Loaded() override { Log.push_back(Name() + " loaded"); }
};

// A component that keeps its references through FreeNotification only: its owner does not pass
// it notices about the owner's other components.
class TQuietProbe : public TComponent {
public:
    TQuietProbe(TComponent* owner, const std::string& name) : TComponent(owner, false) { SetName(name); }

protected:
    void Notification(TComponent* c, TOperation op) override
    {
        Log.push_back(Name() + (op == opInsert ? " insert " : " remove ") + c->Name());
        TComponent::Notification(c, op);
    }
};

class ComponentTest : public ::testing::Test {
protected:
    void SetUp() override { Log.clear(); }
};

} // namespace

TEST_F(ComponentTest, OwnerListsFindsAndFreesOwnedComponentsLastFirst)
{
    auto* owner = new TProbe(nullptr, "Form1");
    auto* a = new TProbe(owner, "Button1");
    new TProbe(owner, "Edit1");
    new TProbe(owner, "Label1");

    ASSERT_EQ(owner->ComponentCount(), 3);
    EXPECT_EQ(owner->Components(0), a);
    EXPECT_EQ(owner->Components(2)->Name(), "Label1");
    EXPECT_EQ(owner->Components(1)->ComponentIndex(), 1);
    EXPECT_EQ(owner->FindComponent("eDiT1"), owner->Components(1));
    EXPECT_EQ(owner->FindComponent("Missing"), nullptr);
    EXPECT_EQ(owner->findChild<QObject*>("Button1"), a); // Qt's lookup works too
    EXPECT_THROW(owner->Components(3), EListError);

    Log.clear();
    delete owner;
    EXPECT_EQ(Log, (std::vector<std::string>{"free Label1", "free Edit1", "free Button1", "free Form1"}));
}

TEST_F(ComponentTest, RemovalNoticesReachOwnerSiblingsAndFreeNotifyListenersFirst)
{
    TProbe form(nullptr, "Form1");
    TProbe other(nullptr, "Other");
    auto* source = new TProbe(&form, "Source");
    new TProbe(&form, "Grid");
    other.FreeNotification(source);

    Log.clear();
    delete source;
    EXPECT_EQ(Log, (std::vector<std::string>{
                       "Other remove Source", // asked for it
                       "Form1 remove Source", // its owner, which passes it on to what it owns
                       "Grid remove Source",
                       "free Source",
                   }));
    EXPECT_TRUE(form.sawOwnerListEntry);
    EXPECT_EQ(form.ComponentCount(), 1);
}

// An insertion is the owner's business alone (passing it on made reading n components take n * n
// calls); a removal still reaches every component the owner has, and whoever asked for it.
TEST_F(ComponentTest, InsertionNoticesStayWithTheOwnerRemovalNoticesReachEveryone)
{
    TProbe form(nullptr, "Form1");
    new TProbe(&form, "Grid");
    auto* inner = new TProbe(&form, "Panel");
    new TProbe(inner, "Button");
    TProbe watcher(nullptr, "Watcher");
    Log.clear();
    auto* late = new TProbe(nullptr, "Late");
    form.InsertComponent(late);
    EXPECT_EQ(Log, std::vector<std::string>{"Form1 insert Late"});
    watcher.FreeNotification(late);
    Log.clear();
    delete late;
    EXPECT_EQ(Log, (std::vector<std::string>{"Watcher remove Late", "Form1 remove Late", "Panel remove Late",
                                             "Button remove Late", "Grid remove Late", "free Late"}));
}

// Many components taken out at once: each removal reaches the owner and what stays with it, in
// the order given; those leaving are not told of one another, and foreign or repeated ones are
// skipped.
TEST_F(ComponentTest, RemovingManyAtOnceTellsWhatStaysOfEachInOrder)
{
    TProbe form(nullptr, "Form1");
    auto* a = new TProbe(&form, "Edit1");
    new TProbe(&form, "Grid");
    auto* b = new TProbe(&form, "Edit2");
    auto* inner = new TProbe(&form, "Panel");
    new TProbe(inner, "Button");
    TProbe stranger(nullptr, "Stranger");
    Log.clear();
    form.RemoveComponents({b, a, b, &stranger, nullptr});
    EXPECT_EQ(Log, (std::vector<std::string>{"Form1 remove Edit2", "Panel remove Edit2", "Button remove Edit2",
                                             "Grid remove Edit2", "Form1 remove Edit1", "Panel remove Edit1",
                                             "Button remove Edit1", "Grid remove Edit1"}));
    EXPECT_TRUE(form.sawOwnerListEntry);
    ASSERT_EQ(form.ComponentCount(), 2);
    EXPECT_EQ(form.Components(0)->Name(), "Grid");
    EXPECT_EQ(form.Components(1), inner);
    for (TProbe* gone : {a, b}) {
        EXPECT_EQ(gone->Owner(), nullptr);
        EXPECT_EQ(gone->parent(), nullptr);
        EXPECT_EQ(form.FindComponent(gone->Name()), nullptr);
    }
    EXPECT_EQ(stranger.Owner(), nullptr);
    // Names freed are free again, and the removed ones are no longer passed notices.
    new TProbe(&form, "Edit1");
    Log.clear();
    delete inner;
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "Edit2 remove Panel"), 0);
    delete a;
    delete b;
}

// An owner that passes the removal of many components on in one pass.
class TBatchOwner : public TProbe {
public:
    using TProbe::TProbe;

protected:
    void RemovalsNotification(const std::vector<TComponent*>& removed, const TComponentSet& gone) override
    {
        Log.push_back(Name() + " removes " + std::to_string(removed.size()));
        TakeRemovals(removed, gone);
    }
};

struct TManyCase {
    const char* Name;
    bool Batch; // the owner passes the removals on in one pass
    int Leaving; // every other one of twice as many memos
};

// Few and hundreds of components taken out at once, by an owner that tells itself of each or
// passes them all on together: every component that stays hears of each one that leaves once,
// a link to one that leaves goes with it, and the owner's QObject children that stay (components
// and others) keep their order, so that Qt finds them by name as before.
TEST_F(ComponentTest, RemovingHundredsAtOnceKeepsWhatStaysInOrderAndTellsIt)
{
    const TManyCase cases[] = {{"few_told_each", false, 5}, {"few_in_one_pass", true, 5},
                               {"hundreds_told_each", false, 300}, {"hundreds_in_one_pass", true, 300}};
    for (const TManyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TProbe> form(c.Batch ? new TBatchOwner(nullptr, "Form1") : new TProbe(nullptr, "Form1"));
        auto* panel = new TProbe(form.get(), "Panel");
        auto* button = new TProbe(panel, "Button");
        std::vector<TComponent*> leaving;
        std::vector<QObject*> staying{panel};
        for (int i = 0; i < 2 * c.Leaving; ++i) {
            auto* memo = new TProbe(form.get(), "Memo" + std::to_string(i));
            if (i % 2) {
                leaving.push_back(memo);
            } else {
                staying.push_back(memo);
                // A plain child of the owner between its components.
                staying.push_back(new QObject(form.get()));
            }
        }
        // The button watches a memo that leaves.
        button->FreeNotification(leaving.back());
        std::vector<QPointer<QObject>> left(leaving.begin(), leaving.end());
        Log.clear();
        form->RemoveComponents(leaving);

        // The owner that passes them on together does not tell itself of each.
        std::vector<TProbe*> receivers{panel, button};
        if (!c.Batch)
            receivers.push_back(form.get());
        std::map<std::string, int> told;
        for (const std::string& line : Log)
            ++told[line];
        for (TProbe* receiver : receivers)
            for (TComponent* memo : leaving) {
                const std::string heard = receiver->Name() + " remove " + memo->Name();
                EXPECT_EQ(told[heard], 1) << heard;
            }
        EXPECT_EQ(std::count(Log.begin(), Log.end(), "Form1 removes " + std::to_string(c.Leaving)), c.Batch ? 1 : 0);
        EXPECT_EQ(form->children(), QObjectList(staying.begin(), staying.end()));
        EXPECT_EQ(form->ComponentCount(), 1 + c.Leaving);
        EXPECT_EQ(form->findChild<TProbe*>("Memo0"), form->FindComponent("Memo0"));
        EXPECT_EQ(form->findChild<TProbe*>("Memo1"), nullptr);
        for (TComponent* memo : leaving) {
            EXPECT_EQ(memo->parent(), nullptr);
            EXPECT_EQ(memo->Owner(), nullptr);
        }
        // Freed, they tell no one: the button's link went with the removal.
        Log.clear();
        for (TComponent* memo : leaving)
            delete memo;
        for (const QPointer<QObject>& memo : left)
            EXPECT_TRUE(memo.isNull());
        const auto notice = [](const std::string& line) { return line.find(" remove ") != std::string::npos; };
        EXPECT_EQ(std::count_if(Log.begin(), Log.end(), notice), 0);
    }
}

TEST_F(ComponentTest, FreeNotificationLinkGoesWhenTheListenerDiesFirst)
{
    TProbe source(nullptr, "Source");
    auto* listener = new TProbe(nullptr, "Listener");
    listener->FreeNotification(&source);
    delete listener; // must not be told anything later
    TProbe second(nullptr, "Second");
    second.FreeNotification(&source);
    second.RemoveFreeNotification(&source);
    Log.clear();
    {
        TProbe* s = new TProbe(nullptr, "S");
        second.FreeNotification(s);
        delete s;
    }
    EXPECT_EQ(Log, (std::vector<std::string>{"Second remove S", "free S"}));
}

TEST_F(ComponentTest, NamesMustBeIdentifiersAndUniqueAmongTheOwnersComponents)
{
    struct Case {
        std::string name;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"", true},       {"Button1", true}, {"_x9", true},   {"1abc", false},
        {"a b", false},   {"Ok!", false},    {"Zaż", false},  {"a.b", false},
    };
    TProbe owner(nullptr, "Owner");
    for (const Case& c : cases) {
        TProbe p(&owner);
        if (c.valid) {
            EXPECT_NO_THROW(p.SetName(c.name)) << c.name;
        } else {
            try {
                p.SetName(c.name);
                ADD_FAILURE() << c.name;
            } catch (const EComponentError& e) {
                EXPECT_EQ(e.Message(), "'" + c.name + "' is not a valid component name");
            }
        }
    }

    TProbe first(&owner, "Button1");
    TProbe second(&owner, "Button2");
    try {
        second.SetName("BUTTON1");
        ADD_FAILURE();
    } catch (const EComponentError& e) {
        EXPECT_EQ(e.Message(), "A component named BUTTON1 already exists");
    }
    EXPECT_EQ(second.Name(), "Button2");
    EXPECT_NO_THROW(first.SetName("BUTTON1")); // another spelling of its own name
    TProbe unowned(nullptr, "Button2");        // other owners do not matter
    EXPECT_THROW(owner.InsertComponent(&unowned), EComponentError);
    EXPECT_EQ(unowned.Owner(), nullptr);
}

TEST_F(ComponentTest, InsertComponentMovesBetweenOwnersWithNotices)
{
    TProbe a(nullptr, "A");
    TProbe b(nullptr, "B");
    auto* c = new TProbe(&a, "C");
    Log.clear();
    b.InsertComponent(c);
    EXPECT_EQ(Log, (std::vector<std::string>{"A remove C", "B insert C"}));
    EXPECT_EQ(c->Owner(), &b);
    EXPECT_EQ(a.ComponentCount(), 0);
    EXPECT_EQ(c->parent(), &b);
    b.RemoveComponent(c);
    EXPECT_EQ(c->Owner(), nullptr);
    delete c;
}

TEST_F(ComponentTest, StateFlagsLoadingAndDestroying)
{
    auto* owner = new TProbe(nullptr, "Owner");
    auto* child = new TProbe(owner, "Child");
    owner->SetDesigning(true);
    EXPECT_TRUE(child->HasState(csDesigning));

    child->BeginLoading();
    EXPECT_TRUE(child->HasState(csLoading));
    EXPECT_TRUE(child->HasState(csReading));
    Log.clear();
    child->EndLoading();
    EXPECT_EQ(child->ComponentState() & (csLoading | csReading), 0u);
    EXPECT_EQ(Log, std::vector<std::string>{"Child loaded"});

    bool childSawDestroying = false;
    QObject::connect(child, &QObject::destroyed, [&] { childSawDestroying = true; });
    struct Watch : TComponent {
        using TComponent::TComponent;
        bool* flag;
        ~Watch() override { *flag = Owner() == nullptr && HasState(csDestroying); }
    };
    bool watched = false;
    auto* w = new Watch(owner);
    w->flag = &watched;
    delete owner;
    EXPECT_TRUE(childSawDestroying);
    EXPECT_TRUE(watched);
}

TEST_F(ComponentTest, WindowFollowsTheComponent)
{
    QPointer<QObject> owned = new QObject;
    QObject kept;
    {
        TProbe c(nullptr, "Panel1");
        c.SetWindow(owned, true);
        EXPECT_EQ(owned->objectName(), "Panel1");
        EXPECT_EQ(TComponent::FromWindow(owned), &c);
        c.SetName("Panel2");
        EXPECT_EQ(owned->objectName(), "Panel2");

        TProbe d(nullptr, "Panel3");
        d.SetWindow(&kept, false);
    }
    EXPECT_TRUE(owned.isNull());
    EXPECT_EQ(TComponent::FromWindow(&kept), nullptr);
    EXPECT_EQ(kept.objectName(), "Panel3");
}

// Names are found whatever their letter case, Polish letters and Unicode's folding included, for
// names given outside SetName too.
TEST_F(ComponentTest, NameLookupsIgnoreTheLetterCase)
{
    TProbe form(nullptr, "Form1");
    new TProbe(&form, "Memo1");
    new TProbe(&form, "memo_X2");
    new TProbe(&form, "already9lower");
    for (const char* name : {"Zażółć", "Stra\u00DFe", "\u017Fpan"}) {
        auto* c = new TProbe(nullptr);
        c->setObjectName(QString::fromUtf8(name));
        form.InsertComponent(c);
    }
    struct Case {
        const char* looked;
        const char* found; // "" for none
    };
    const std::vector<Case> cases = {
        {"Memo1", "Memo1"},
        {"MEMO1", "Memo1"},
        {"mEmO1", "Memo1"},
        {"MEMO_x2", "memo_X2"},
        {"Already9Lower", "already9lower"},
        {"ZAŻÓŁĆ", "Zażółć"},
        {"zaŻółć", "Zażółć"},
        {"STRA\u1E9EE", "Stra\u00DFe"}, // the capital sharp s folds to ß
        {"STRASSE", ""},                 // one letter to one letter
        {"Span", "\u017Fpan"},      // the long s folds to s
        {"Memo", ""},
        {"Memo1 ", ""},
        {"Memo11", ""},
        {"Zazolc", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        const TComponent* found = form.FindComponent(c.looked);
        EXPECT_EQ(found ? found->objectName().toStdString() : std::string(), QString::fromUtf8(c.found).toStdString())
            << c.looked;
    }
}

TEST_F(ComponentTest, NameLookupsFollowRenamesMovesAndRemovals)
{
    TProbe form(nullptr, "Form1");
    TProbe other(nullptr, "Form2");
    auto* a = new TProbe(&form, "Edit1");
    auto* b = new TProbe(&form, "Edit2");

    a->SetName("Renamed");
    EXPECT_EQ(form.FindComponent("EDIT1"), nullptr);
    EXPECT_EQ(form.FindComponent("renamed"), a);
    EXPECT_NO_THROW(b->SetName("Edit1")); // the old name is free again
    EXPECT_THROW(b->SetName("RENAMED"), EComponentError);
    EXPECT_EQ(form.FindComponent("Edit1"), b);

    other.InsertComponent(a); // moves with its name
    EXPECT_EQ(form.FindComponent("Renamed"), nullptr);
    EXPECT_EQ(other.FindComponent("Renamed"), a);
    TProbe again(&form, "Renamed");
    EXPECT_EQ(form.FindComponent("Renamed"), &again);

    delete b;
    EXPECT_EQ(form.FindComponent("Edit1"), nullptr);
    a->SetName("");
    EXPECT_EQ(other.FindComponent(""), nullptr);
    EXPECT_EQ(other.FindComponent("Renamed"), nullptr);
    delete a;

    // A rename through the base class reaches the override.
    TProbe* c = new TProbe(&form, "Memo1");
    static_cast<TComponent*>(c)->SetName("Memo2");
    EXPECT_EQ(form.FindComponent("memo2"), c);
}

TEST_F(ComponentTest, QuietComponentsHearOnlyWhatTheyAskedFor)
{
    TProbe form(nullptr, "Form1");
    auto* quiet = new TQuietProbe(&form, "Quiet");
    auto* watched = new TProbe(&form, "Watched");
    auto* other = new TProbe(&form, "Other");
    quiet->FreeNotification(watched);

    Log.clear();
    delete other;
    delete watched;
    EXPECT_EQ(Log, (std::vector<std::string>{
                       "Form1 remove Other", "Watched remove Other", "free Other", //
                       "Quiet remove Watched",                                      // asked for it
                       "Form1 remove Watched", "free Watched",
                   }));
    Log.clear();
    new TProbe(&form, "Late"); // inserted before it is named
    EXPECT_EQ(Log, std::vector<std::string>{"Form1 insert "}); // the owner itself still hears everything
}
