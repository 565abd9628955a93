#include "script/fs_objects.h"

#include <algorithm>
#include <bit>
#include <map>

#include "platform/component/classes.h"
#include "platform/rtl/exceptions.h"
#include "script/fs_events.h"
#include "script/fs_run_guard.h"

namespace script {

namespace {

std::map<const TfsClassType*, std::function<void(void*)>>& Deleters()
{
    static std::map<const TfsClassType*, std::function<void(void*)>> deleters;
    return deleters;
}

std::map<const TfsClassType*, std::function<bool(const void*)>>& HolderTests()
{
    static std::map<const TfsClassType*, std::function<bool(const void*)>> tests;
    return tests;
}

// The registration of the class or of its nearest ancestor that has one; nullptr when none has.
template <class T>
const T* FamilyEntry(const std::map<const TfsClassType*, T>& table, const TfsClassType* cls)
{
    for (const TfsClassType* c = cls; c; c = c->Parent())
        if (auto it = table.find(c); it != table.end())
            return &it->second;
    return nullptr;
}

bool Held(const TfsObjectRef& ref)
{
    if (const auto* test = FamilyEntry(HolderTests(), ref.Class))
        return (*test)(ref.Object);
    return ref.IsQObject && ref.AsQObject()->parent();
}

std::map<const TfsClassType*, TfsComponentFactory>& Factories()
{
    static std::map<const TfsClassType*, TfsComponentFactory> factories;
    return factories;
}

} // namespace

void fsRegisterObjectDeleter(const TfsClassType* root, std::function<void(void* object)> deleter)
{
    Deleters()[root] = std::move(deleter);
}

void fsFreeObject(const TfsObjectRef& ref)
{
    if (!ref.Object)
        return;
    if (!ref.MadeByScript) {
        const QObject* object = ref.AsQObject();
        const std::string name = object && !object->objectName().isEmpty() ? object->objectName().toStdString()
                                 : ref.Class                              ? ref.Class->ClassName()
                                                                          : std::string("an object");
        throw plat::EInvalidOperation("Script may not free " + name + ": it did not create it");
    }
    const std::function<void(void*)>* deleter = FamilyEntry(Deleters(), ref.Class);
    if (ref.IsQObject) {
        // A QObject's handle ends with it, whoever frees it.
        if (deleter)
            (*deleter)(ref.AsQObject());
        else
            delete ref.AsQObject();
        return;
    }
    // A class nobody registered a deleter for is not ours to free.
    if (deleter) {
        fsReleaseObject(ref.Object);
        (*deleter)(ref.Object);
    }
}

void fsRegisterHolderTest(const TfsClassType* root, std::function<bool(const void* object)> held)
{
    HolderTests()[root] = std::move(held);
}

void fsRecordMade(const plat::Variant& handle)
{
    const TfsRunScope* run = TfsRunScope::Innermost();
    if (!run || !plat::VarIsNumeric(handle) || handle.AsInt64() <= 0 || handle.AsInt64() > INT32_MAX)
        return;
    std::vector<int>& made = run->Run().Made;
    made.push_back(static_cast<int>(handle.AsInt64()));
    // A script that makes and frees objects in a loop leaves the handles of freed ones: they go
    // whenever the list has doubled, so that it keeps in step with the objects alive.
    if (made.size() >= 4096 && std::has_single_bit(made.size())) {
        std::erase_if(made, [](int h) {
            try {
                return !fsHandleToObject(h);
            } catch (const plat::Exception&) {
                return true;
            }
        });
    }
}

std::vector<int> fsFreeUnheldObjects(const std::vector<int>& handles)
{
    std::vector<int> held;
    for (auto it = handles.rbegin(); it != handles.rend(); ++it) {
        // Objects freed since (by the script, by their owner) have lost their handles.
        TfsObjectRef ref;
        try {
            ref = fsHandleToObject(*it);
        } catch (const plat::Exception&) {
            continue;
        }
        if (!ref.Object || !ref.MadeByScript)
            continue;
        if (Held(ref)) {
            held.push_back(*it);
            continue;
        }
        if (ref.IsQObject)
            fsRetireEventAdapters(ref.AsQObject());
        try {
            fsFreeObject(ref);
        } catch (const plat::Exception&) {
            // Its family keeps it (it holds what the script did not make): it stays as it is.
        }
    }
    std::reverse(held.begin(), held.end());
    return held;
}

void fsRegisterComponentFactory(const TfsClassType* cls, TfsComponentFactory factory)
{
    Factories()[cls] = std::move(factory);
}

QObject* fsCreateComponent(const TfsClassType* cls, plat::TComponent* owner)
{
    if (!cls)
        return nullptr;
    auto it = Factories().find(cls);
    if (it != Factories().end())
        return it->second(owner);
    if (plat::IsClassRegistered(cls->ClassName()))
        return plat::CreateComponent(cls->ClassName(), owner);
    return nullptr;
}

} // namespace script
