#include <gtest/gtest.h>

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

#include "test_class_registry.moc"
