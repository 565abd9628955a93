#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/component/classes.h"

using namespace plat;

class TRegistered : public TComponent {
    Q_OBJECT
public:
    using TComponent::TComponent;
};

TEST(ClassRegistry, CreatesRegisteredClassesByNameCaseInsensitively)
{
    RegisterClass<TRegistered>();
    RegisterClass("TCustom", [](TComponent* owner) {
        auto* c = new TComponent(owner);
        c->SetTag(7);
        return c;
    });
    EXPECT_TRUE(IsClassRegistered("tregistered"));
    EXPECT_EQ(FindClassMeta("TRegistered"), &TRegistered::staticMetaObject);

    TComponent owner;
    TComponent* a = CreateComponent("TREGISTERED", &owner);
    EXPECT_NE(qobject_cast<TRegistered*>(a), nullptr);
    EXPECT_EQ(a->Owner(), &owner);
    EXPECT_EQ(CreateComponent("tcustom", &owner)->Tag(), 7);
    EXPECT_EQ(owner.ComponentCount(), 2);

    UnRegisterClass("TCustom");
    EXPECT_FALSE(IsClassRegistered("TCustom"));

    // Letters beyond ASCII are matched as Qt folds their case, an ASCII letter included (the
    // Kelvin sign folds to k).
    RegisterClass<TRegistered>("TŻółw");
    EXPECT_TRUE(IsClassRegistered("tżÓŁW"));
    RegisterClass<TRegistered>("TKlocek");
    EXPECT_TRUE(IsClassRegistered("T\u212Alocek"));
    EXPECT_FALSE(IsClassRegistered("TKlocek "));
    UnRegisterClass("tżółw");
    EXPECT_FALSE(IsClassRegistered("TŻółw"));
    UnRegisterClass("TKlocek");
}

// Classes registered, registered again under another letter case and taken out in between are
// each found by their own factory.
TEST(ClassRegistry, EachNameFindsItsFactoryAfterRegistrationsAndRemovals)
{
    auto tagged = [](int tag) {
        return [tag](TComponent* owner) {
            auto* c = new TComponent(owner);
            c->SetTag(tag);
            return c;
        };
    };
    RegisterClass("TFirstKind", tagged(1));
    RegisterClass("TSecondKind", tagged(2));
    RegisterClass("TThirdKind", tagged(3));
    UnRegisterClass("tfirstkind");
    RegisterClass("TSECONDKIND", tagged(22)); // the same class: replaced, not added
    TComponent owner;
    const std::pair<const char*, int> cases[] = {{"TSecondKind", 22}, {"tsecondkind", 22}, {"TThirdKind", 3},
                                                 {"TTHIRDKIND", 3}};
    for (const auto& [name, tag] : cases)
        EXPECT_EQ(CreateComponent(name, &owner)->Tag(), tag) << name;
    EXPECT_FALSE(IsClassRegistered("TFirstKind"));
    const std::vector<std::string> names = RegisteredClassNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "TSECONDKIND"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "TSecondKind"), 0);
    UnRegisterClass("TSecondKind");
    UnRegisterClass("TThirdKind");
    EXPECT_THROW(CreateComponent("TThirdKind", &owner), EClassNotFound);
}

TEST(ClassRegistry, UnknownClassesRaiseClassNotFound)
{
    for (const char* name : {"TNoSuchThing", "", "TCustomX"}) {
        try {
            CreateComponent(name, nullptr);
            ADD_FAILURE() << name;
        } catch (const EClassNotFound& e) {
            EXPECT_EQ(e.Message(), std::string("Class ") + name + " not found");
            EXPECT_TRUE(e.InheritsFrom("EFilerError"));
        }
    }
    EXPECT_THROW(FindClass("TNoSuchThing"), EClassNotFound);
}

class TRegisteredPersistent : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Value MEMBER Value)
public:
    int Value = 5;
};

class TRegisteredItem : public QObject, public TCollectionItem {
    Q_OBJECT
public:
    explicit TRegisteredItem(TCollection* c) : TCollectionItem(c) {}
};

TEST(ClassRegistry, PersistentsAndItemsShareTheListButNotTheirSort)
{
    RegisterPersistentClass<TRegisteredPersistent>("TPlainPersistent");
    RegisterCollectionItemClass<TRegisteredItem>("TPlainItem");

    std::unique_ptr<QObject> p = CreatePersistent("tplainpersistent");
    ASSERT_NE(qobject_cast<TRegisteredPersistent*>(p.get()), nullptr);
    EXPECT_EQ(RegisteredClassName(p.get()), "TPlainPersistent");
    EXPECT_EQ(FindClassMeta("TPlainItem"), &TRegisteredItem::staticMetaObject);

    TCollection items;
    TCollectionItem* item = CreateCollectionItem("TPLAINITEM", &items);
    EXPECT_NE(dynamic_cast<TRegisteredItem*>(item), nullptr);
    EXPECT_EQ(items.Count(), 1);
    EXPECT_EQ(item->Index(), 0);

    // Each name answers only for its own sort.
    EXPECT_THROW(CreateComponent("TPlainPersistent", nullptr), EClassNotFound);
    EXPECT_THROW(CreatePersistent("TPlainItem"), EClassNotFound);
    EXPECT_THROW(CreateCollectionItem("TPlainPersistent", &items), EClassNotFound);
    EXPECT_EQ(items.Count(), 1);

    // Registering a component under the same name replaces the persistent.
    RegisterClass<TRegistered>("TPlainPersistent");
    EXPECT_THROW(CreatePersistent("TPlainPersistent"), EClassNotFound);
    UnRegisterClass("TPlainPersistent");
    UnRegisterClass("TPlainItem");
}

TEST(ClassRegistry, CreateComponentAsGivesTheClassAskedForOrFreesWhatItMade)
{
    RegisterClass<TRegistered>();
    RegisterClass("TPlainComponent", [](TComponent* owner) { return new TComponent(owner); });
    TComponent owner;
    TRegistered* made = CreateComponentAs<TRegistered>("tregistered", &owner);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Owner(), &owner);
    try {
        CreateComponentAs<TRegistered>("TPlainComponent", &owner);
        ADD_FAILURE() << "a plain component is no TRegistered";
    } catch (const EClassNotFound& e) {
        EXPECT_EQ(e.Message(), "Class TPlainComponent not found");
    }
    EXPECT_EQ(owner.ComponentCount(), 1); // the plain component made was freed
    EXPECT_THROW(CreateComponentAs<TRegistered>("TNoSuchThing", &owner), EClassNotFound);
    UnRegisterClass("TPlainComponent");
}

#include "test_class_registry.moc"
