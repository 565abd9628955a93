#include "script/fs_objects.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScopeGuard>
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

std::vector<TfsHandleKeeper>& Keepers()
{
    static std::vector<TfsHandleKeeper> keepers;
    return keepers;
}

// The handles the hosts keep, sorted.
std::vector<int> KeptHandles()
{
    std::vector<int> kept;
    for (const TfsHandleKeeper& keeper : Keepers())
        keeper(kept);
    std::sort(kept.begin(), kept.end());
    return kept;
}

std::vector<int>& Orphans()
{
    static std::vector<int> orphans;
    return orphans;
}

// The objects on their way out (fsFreeObject, TfsEndingScope), the latest last.
struct TEnding {
    const void* object;
    const QObject* qobject; // the same object when it is a QObject, else nullptr
};
std::vector<TEnding>& EndingObjects()
{
    static std::vector<TEnding> ending;
    return ending;
}

const QObject* OwnerOf(const QObject* object)
{
    if (const auto* component = qobject_cast<const plat::TComponent*>(object); component && component->Owner())
        return component->Owner();
    return object->parent();
}

bool IsEnding(const void* object)
{
    const std::vector<TEnding>& ending = EndingObjects();
    return std::any_of(ending.begin(), ending.end(), [object](const TEnding& e) { return e.object == object; });
}

// The object, or one it belongs to, is on its way out.
bool Going(const TfsObjectRef& ref)
{
    if (!ref.IsQObject)
        return IsEnding(ref.Object);
    for (const QObject* o = ref.AsQObject(); o; o = OwnerOf(o)) {
        if (IsEnding(o))
            return true;
        if (const auto* component = qobject_cast<const plat::TComponent*>(o);
            component && component->HasState(plat::csDestroying))
            return true;
    }
    return false;
}

// An object on its way out belongs to this one.
bool HoldsGoing(const QObject* object)
{
    for (const TEnding& e : EndingObjects())
        for (const QObject* o = e.qobject ? OwnerOf(e.qobject) : nullptr; o; o = OwnerOf(o))
            if (o == object)
                return true;
    return false;
}

// Gives the object up now and frees it once the event loop gets its turn.
void FreeLater(const TfsObjectRef& ref, const std::function<void(void*)>* deleter)
{
    QObject* object = ref.AsQObject();
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        throw plat::EInvalidOperation("Cannot free " + ref.Class->ClassName() + " while an object it holds is being freed");
    fsReleaseKeptObjects({object});
    const std::function<void(void*)> free = deleter ? *deleter : std::function<void(void*)>();
    QMetaObject::invokeMethod(
        app,
        [alive = QPointer<QObject>(object), free] {
            if (!alive)
                return; // its owner took it along meanwhile
            const TfsEndingScope ending(alive.data());
            try {
                if (free)
                    free(alive.data());
                else
                    delete alive.data();
            } catch (const plat::Exception&) {
                // Its family keeps it after all: the script gave it up long ago, and it stays as
                // it is, with its owner.
            }
        },
        Qt::QueuedConnection);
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
    if (Going(ref)) {
        // Freed already: the script is done with it.
        if (ref.IsQObject)
            fsReleaseKeptObjects({ref.AsQObject()});
        else
            fsReleaseObject(ref.Object);
        return;
    }
    const std::function<void(void*)>* deleter = FamilyEntry(Deleters(), ref.Class);
    if (ref.IsQObject && HoldsGoing(ref.AsQObject())) {
        FreeLater(ref, deleter);
        return;
    }
    const TfsEndingScope ending(ref.Object, ref.AsQObject());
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

TfsEndingScope::TfsEndingScope(const QObject* object) : TfsEndingScope(object, object) {}

TfsEndingScope::TfsEndingScope(const void* object, const QObject* qobject)
{
    EndingObjects().push_back({object, qobject});
}

TfsEndingScope::~TfsEndingScope() { EndingObjects().pop_back(); }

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

void fsRegisterHandleKeeper(TfsHandleKeeper keeper) { Keepers().push_back(std::move(keeper)); }

std::vector<int> fsFreeUnheldObjects(const std::vector<int>& handles)
{
    const std::vector<int> kept = KeptHandles();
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
        if (Held(ref) || std::binary_search(kept.begin(), kept.end(), *it)) {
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

void fsAdoptOrphans(std::vector<int> handles)
{
    std::vector<int>& orphans = Orphans();
    orphans.insert(orphans.end(), handles.begin(), handles.end());
}

void fsFreeUnheldOrphans()
{
    // Freeing one may end a script whose own leftovers join the orphans: they are looked at next
    // time, not in the middle of this walk.
    static bool walking = false;
    if (walking || Orphans().empty())
        return;
    walking = true;
    const auto done = qScopeGuard([] { walking = false; });
    const std::vector<int> held = fsFreeUnheldObjects(std::exchange(Orphans(), {}));
    Orphans().insert(Orphans().begin(), held.begin(), held.end());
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
