#pragma once
// Plain host objects in scripts: classes outside the meta-object system (lists, streams, ini
// files, graphic objects, ...) travel as handles of a pointer to their family's root class (a
// string list as plat::TStrings*, a memory stream as plat::TStream*). Each family registers
// how its objects are freed, so that a script's Free works on every class; components are
// QObjects and are deleted directly, unless their family registered how it frees them.
//
// Components are made through factories registered per class, so that TButton.Create(Form)
// makes a real button; classes without a factory are looked up in the platform's class registry.
#include <cassert>
#include <functional>
#include <vector>

#include "platform/component/component.h"
#include "script/fs_classes.h"

namespace script {

// How the objects of a family (the class and its descendants) are freed. A family of QObjects
// is given the QObject* (as void*); its deleter may refuse by raising, before it frees anything,
// and one that keeps the object a while forgets it first (fsReleaseKeptObjects).
void fsRegisterObjectDeleter(const TfsClassType* root, std::function<void(void* object)> deleter);
// Frees the object of a reference through its family's deleter (a QObject without one is
// deleted) and forgets its handle. Nothing happens for an empty reference. Only what a script's
// constructor made is freed: anything else (the report's objects, its engine, a list a property
// gives) belongs to its owner, and freeing it raises EInvalidOperation "Script may not free
// <name>: it did not create it".
// An object is freed once, whatever its handlers do while it goes: a Free of an object on its way
// out (being freed by a Free, telling its end to a handler, or a component being destroyed), or
// of an object that belongs to one on its way out, only forgets its handle; it goes with the
// other. A Free of an object that one on its way out belongs to (a form's OnDestroy freeing the
// form's owner while the form is freed) gives it up at once (its handle forgotten) and frees it
// once the event loop gets its turn again, when the other is gone: freed at once, it would free
// the other a second time.
void fsFreeObject(const TfsObjectRef& ref);
// While one lives, the object is on its way out for fsFreeObject: a form holds one while it tells
// its end to its OnDestroy.
class TfsEndingScope {
public:
    explicit TfsEndingScope(const QObject* object);
    ~TfsEndingScope();
    TfsEndingScope(const TfsEndingScope&) = delete;
    TfsEndingScope& operator=(const TfsEndingScope&) = delete;

private:
    explicit TfsEndingScope(const void* object, const QObject* qobject);
    friend void fsFreeObject(const TfsObjectRef& ref);
};

// How the objects of a family tell whether anything besides the script holds them (an owner, a
// parent in a tree, a window of theirs the user still has open); without one, a QObject is held by
// its QObject parent and a plain object by nothing.
void fsRegisterHolderTest(const TfsClassType* root, std::function<bool(const void* object)> held);
// What a host keeps across runs that may hold the handles of objects scripts made (the report
// library's process-wide variables): an object whose handle it holds is held, as one with an
// owner is. The keeper adds the handles it holds to the list it is given.
using TfsHandleKeeper = std::function<void(std::vector<int>& handles)>;
void fsRegisterHandleKeeper(TfsHandleKeeper keeper);
// Records the object a constructor of the running script made (its handle) on the root of the
// run's chain, which frees it when next cleared unless something holds it then.
void fsRecordMade(const plat::Variant& handle);
// Frees, the last made first, the objects of these handles that a script's constructor made, that
// live still and that nothing holds (fsFreeObject; an object its family refuses to free is left).
// Returns, in their order, the handles of those something holds: they are looked at again later.
std::vector<int> fsFreeUnheldObjects(const std::vector<int>& handles);
// Takes over the handles of the objects something still held when the script that made them
// went: they are looked at again (fsFreeUnheldOrphans) at every later clear of any script, and
// when a host tells that something that held one let it go (a window of its own closed).
void fsAdoptOrphans(std::vector<int> handles);
void fsFreeUnheldOrphans();

// The handle of a plain object, given as a pointer to its family's root class.
template <class Root>
int fsPlainHandle(Root* object, const TfsClassType* cls)
{
    return fsObjectHandle(static_cast<void*>(object), cls, typeid(Root));
}
// The handle of a plain part that its owner keeps and frees (a text object's lines, a report's
// variables): valid while the owner lives.
template <class Root>
int fsPartHandle(Root* part, const TfsClassType* cls, QObject* owner)
{
    assert(owner);
    return fsObjectHandle(static_cast<void*>(part), cls, typeid(Root), owner);
}
// The object of a reference as its family's root class and then as the wanted class (nullptr
// when the reference holds no object of that kind, an object of another family included).
template <class Root, class T = Root>
T* fsPlainObject(const TfsObjectRef& ref)
{
    if (!ref.Object || ref.IsQObject || !ref.Family || *ref.Family != typeid(Root))
        return nullptr;
    Root* root = static_cast<Root*>(ref.Object);
    if constexpr (std::is_same_v<Root, T>)
        return root;
    else
        return dynamic_cast<T*>(root);
}

using TfsComponentFactory = std::function<QObject*(plat::TComponent* owner)>;
void fsRegisterComponentFactory(const TfsClassType* cls, TfsComponentFactory factory);
// Makes a component of the class with the owner; nullptr when the class has no factory.
QObject* fsCreateComponent(const TfsClassType* cls, plat::TComponent* owner);

} // namespace script
