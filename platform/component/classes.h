#pragma once
// The class registry: stored files name the classes of their components, and the reader
// creates them through the factory registered under that name. Names compare
// case-insensitively. An unknown name raises EClassNotFound "Class %s not found".
//
// One list holds three sorts of class: components (created with an owner), persistents
// (objects with published properties that live inside a component, such as the content
// versions of a report object or user data kept with a record; created with no owner) and
// collection items (created inside a collection). A name registered as one sort is "not
// found" when asked for as another.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component/component.h"
#include "platform/rtl/lists.h"

namespace plat {

using TComponentFactory = std::function<TComponent*(TComponent* owner)>;
using TPersistentFactory = std::function<QObject*()>;
using TCollectionItemFactory = std::function<TCollectionItem*(TCollection* collection)>;

// Registers (or replaces) a class under a name; `meta` describes its published properties
// (may be null when unknown).
void RegisterClass(const std::string& name, TComponentFactory factory, const QMetaObject* meta = nullptr);
// Registers a component class under its C++ class name (its meta-object's className()).
template <class T>
void RegisterClass()
{
    RegisterClass(T::staticMetaObject.className(),
                  [](TComponent* owner) -> TComponent* { return new T(owner); }, &T::staticMetaObject);
}
// Registers a component class under a name given explicitly (the C++ name carries the namespace).
template <class T>
void RegisterClass(const std::string& name)
{
    RegisterClass(name, [](TComponent* owner) -> TComponent* { return new T(owner); }, &T::staticMetaObject);
}

// Persistents and collection items (see the header comment); registering replaces an entry of
// the same name, of whatever sort.
void RegisterPersistentClass(const std::string& name, TPersistentFactory factory, const QMetaObject* meta);
template <class T>
void RegisterPersistentClass(const std::string& name)
{
    RegisterPersistentClass(name, []() -> QObject* { return new T(); }, &T::staticMetaObject);
}
void RegisterCollectionItemClass(const std::string& name, TCollectionItemFactory factory,
                                 const QMetaObject* meta);
template <class T>
void RegisterCollectionItemClass(const std::string& name)
{
    RegisterCollectionItemClass(
        name, [](TCollection* c) -> TCollectionItem* { return new T(c); }, &T::staticMetaObject);
}

void UnRegisterClass(std::string_view name);

bool IsClassRegistered(std::string_view name);
// The factory of a registered class; raises EClassNotFound when there is none.
TComponentFactory FindClass(std::string_view name);
// The meta-object registered with the class, or nullptr (raises EClassNotFound when unknown).
const QMetaObject* FindClassMeta(std::string_view name);
// Creates a component of a registered class with the given owner.
TComponent* CreateComponent(std::string_view name, TComponent* owner);
// Raises EClassNotFound ("Class <name> not found").
[[noreturn]] void ClassNotFound(std::string_view name);
// Creates a component of a registered class that must be a T; raises EClassNotFound when the
// class is unknown or no T (what was made is freed first).
template <class T>
T* CreateComponentAs(std::string_view name, TComponent* owner)
{
    TComponent* made = CreateComponent(name, owner);
    if (auto* object = qobject_cast<T*>(made))
        return object;
    delete made;
    ClassNotFound(name);
}
// The factories of registered persistent and item classes (EClassNotFound when the name is
// not one), for callers that make many objects of one class.
TPersistentFactory FindPersistentClass(std::string_view name);
TCollectionItemFactory FindCollectionItemClass(std::string_view name);
// A new persistent of a registered persistent class, owned by the caller.
std::unique_ptr<QObject> CreatePersistent(std::string_view name);
// A new item of a registered item class, added at the end of the collection (which owns it).
TCollectionItem* CreateCollectionItem(std::string_view name, TCollection* collection);
// The name under which the class of an object was registered (the first entry whose
// meta-object is exactly the object's), or the empty text.
std::string RegisteredClassName(const QObject* object);
std::vector<std::string> RegisteredClassNames();

} // namespace plat
