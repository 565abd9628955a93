#include "script/fs_objects.h"

#include <map>

#include "platform/component/classes.h"

namespace script {

namespace {

std::map<const TfsClassType*, std::function<void(void*)>>& Deleters()
{
    static std::map<const TfsClassType*, std::function<void(void*)>> deleters;
    return deleters;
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
    for (const TfsClassType* c = ref.Class; c; c = c->Parent()) {
        auto it = Deleters().find(c);
        if (it != Deleters().end()) {
            fsReleaseObject(ref.Object);
            it->second(ref.Object);
            return;
        }
    }
    if (ref.IsQObject)
        delete ref.AsQObject();
    // A plain class nobody registered a deleter for is not ours to free.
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
