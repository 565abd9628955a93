#pragma once
// The class registry: stored files name the classes of their components, and the reader
// creates them through the factory registered under that name. Names compare
// case-insensitively. An unknown name raises EClassNotFound "Class %s not found".
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component/component.h"

namespace plat {

using TComponentFactory = std::function<TComponent*(TComponent* owner)>;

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
void UnRegisterClass(std::string_view name);

bool IsClassRegistered(std::string_view name);
// The factory of a registered class; raises EClassNotFound when there is none.
TComponentFactory FindClass(std::string_view name);
// The meta-object registered with the class, or nullptr (raises EClassNotFound when unknown).
const QMetaObject* FindClassMeta(std::string_view name);
// Creates a component of a registered class with the given owner.
TComponent* CreateComponent(std::string_view name, TComponent* owner);
std::vector<std::string> RegisteredClassNames();

} // namespace plat
