#include "script/fs_classes.h"

#include <QPointer>
#include <cassert>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/rtl/strings.h"

namespace script {

namespace {

std::string ShortClassName(const char* qualified)
{
    std::string name = qualified;
    const size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

struct ClassTable {
    std::unordered_map<const QMetaObject*, std::unique_ptr<TfsClassType>> byMeta;
    std::map<std::string, std::unique_ptr<TfsClassType>> defined; // upper-case name
    std::map<std::string, const TfsClassType*> byName;             // upper-case name
};

ClassTable& Classes()
{
    static ClassTable table;
    return table;
}

struct Entry {
    void* object = nullptr;
    const TfsClassType* cls = nullptr;
    const std::type_info* family = nullptr; // plain objects: the class their pointer has
    QPointer<QObject> watched; // set for QObjects
    QPointer<QObject> owner;   // set for parts: the object that keeps and frees this one
    const QObject* ownerKey = nullptr; // the owner's address, under which the part is listed
    bool isQObject = false;
    bool isPart = false;
    bool madeByScript = false; // a script's constructor made it: the script may free it

    // False once the object, or the owner of a part, is gone.
    bool Alive() const { return (!isQObject || watched) && (!isPart || owner); }
};

struct HandleTable {
    std::unordered_map<int, Entry> entries;
    std::unordered_map<const void*, int> byObject;
    // The handles of the parts of each owner (an owner that ends takes them all with it).
    std::unordered_map<const QObject*, std::vector<int>> partsOf;
    std::unordered_map<const TfsClassType*, int> pending;
    int next = 1;
    // The handle read last and its entry (the entries' places stay while they are in the map):
    // a script reads the members of one object several times in a row.
    int lastHandle = 0;
    Entry* lastEntry = nullptr;
    // The object whose handle was asked last and its entry: an event passes the same sender row
    // after row. The entry's QPointer tells whether it is still that object.
    const QObject* lastObject = nullptr;
    int lastObjectHandle = 0;
    Entry* lastObjectEntry = nullptr;

    int Add(Entry entry)
    {
        const int handle = next++;
        if (entry.object)
            byObject[entry.object] = handle;
        if (entry.isPart)
            partsOf[entry.ownerKey].push_back(handle);
        entries.emplace(handle, std::move(entry));
        return handle;
    }
    // The entry of a handle, or nothing.
    Entry* Find(int handle)
    {
        if (handle != lastHandle || !lastEntry) {
            auto it = entries.find(handle);
            if (it == entries.end())
                return nullptr;
            lastHandle = handle;
            lastEntry = &it->second;
        }
        return lastEntry;
    }
    void Erase(int handle)
    {
        if (handle == lastHandle)
            lastEntry = nullptr;
        if (handle == lastObjectHandle)
            lastObjectEntry = nullptr;
        auto it = entries.find(handle);
        if (it == entries.end())
            return;
        auto back = byObject.find(it->second.object);
        if (back != byObject.end() && back->second == handle)
            byObject.erase(back);
        if (it->second.isPart) {
            auto parts = partsOf.find(it->second.ownerKey);
            assert(parts != partsOf.end());
            std::erase(parts->second, handle);
            if (parts->second.empty())
                partsOf.erase(parts);
        }
        entries.erase(it);
    }
};

HandleTable& Handles()
{
    // Never destroyed: objects that end after the program's static objects (a grammar's XML
    // items) still tell it.
    static HandleTable& table = *new HandleTable;
    return table;
}

[[noreturn]] void InvalidObject(int64_t handle)
{
    throw plat::EInvalidCast("Invalid object reference");
}

} // namespace

bool TfsClassType::InheritsFrom(const TfsClassType* other) const
{
    for (const TfsClassType* c = this; c; c = c->parent_)
        if (c == other)
            return true;
    return false;
}

const TfsClassType* fsClassOf(const QMetaObject* meta)
{
    if (!meta)
        return nullptr;
    // The class asked last is answered at once (an object's class is asked each time a script
    // reads one of its members); the table's classes live as long as the process.
    thread_local const QMetaObject* lastMeta = nullptr;
    thread_local const TfsClassType* lastClass = nullptr;
    if (meta == lastMeta)
        return lastClass;
    ClassTable& table = Classes();
    auto& slot = table.byMeta[meta];
    if (!slot) {
        const TfsClassType* parent = meta->superClass() ? fsClassOf(meta->superClass()) : nullptr;
        slot = std::make_unique<TfsClassType>(ShortClassName(meta->className()), parent, meta);
        table.byName.emplace(plat::UpperCase(slot->ClassName()), slot.get());
    }
    lastMeta = meta;
    lastClass = slot.get();
    return slot.get();
}

const TfsClassType* fsDefineClass(const std::string& name, const TfsClassType* parent)
{
    ClassTable& table = Classes();
    const std::string key = plat::UpperCase(name);
    auto& slot = table.defined[key];
    if (!slot) {
        slot = std::make_unique<TfsClassType>(name, parent, nullptr);
        table.byName[key] = slot.get();
    }
    return slot.get();
}

const TfsClassType* fsFindClassType(const std::string& name)
{
    const ClassTable& table = Classes();
    auto it = table.byName.find(plat::UpperCase(name));
    return it == table.byName.end() ? nullptr : it->second;
}

int fsObjectHandle(QObject* object)
{
    if (!object)
        return 0;
    HandleTable& table = Handles();
    if (object == table.lastObject && table.lastObjectEntry && table.lastObjectEntry->watched)
        return table.lastObjectHandle;
    int handle = 0;
    auto it = table.byObject.find(object);
    if (it != table.byObject.end()) {
        const Entry& entry = table.entries.at(it->second);
        if (entry.isQObject && entry.Alive())
            handle = it->second;
        else
            table.Erase(it->second); // an earlier object at the same address is gone
    }
    if (!handle) {
        Entry entry;
        entry.object = object;
        entry.cls = fsClassOf(object->metaObject());
        entry.watched = object;
        entry.isQObject = true;
        handle = table.Add(std::move(entry));
    }
    table.lastObject = object;
    table.lastObjectHandle = handle;
    table.lastObjectEntry = &table.entries.at(handle);
    return handle;
}

int fsObjectHandle(void* object, const TfsClassType* cls, const std::type_info& family, QObject* owner)
{
    if (!object)
        return 0;
    HandleTable& table = Handles();
    auto it = table.byObject.find(object);
    if (it != table.byObject.end()) {
        // The same object again, unless an earlier one at this address (a part of a freed owner)
        // is gone.
        const Entry& entry = table.entries.at(it->second);
        if (!entry.isQObject && entry.Alive() && entry.cls == cls && *entry.family == family &&
            entry.isPart == (owner != nullptr) && entry.owner == owner)
            return it->second;
        table.Erase(it->second);
    }
    Entry entry;
    entry.object = object;
    entry.cls = cls;
    entry.family = &family;
    entry.owner = owner;
    entry.ownerKey = owner;
    entry.isPart = owner != nullptr;
    return table.Add(std::move(entry));
}

int fsPendingHandle(const TfsClassType* cls)
{
    HandleTable& table = Handles();
    auto it = table.pending.find(cls);
    if (it != table.pending.end())
        return it->second;
    Entry entry;
    entry.cls = cls;
    const int handle = table.Add(std::move(entry));
    table.pending.emplace(cls, handle);
    return handle;
}

void fsReleaseObject(void* object)
{
    HandleTable& table = Handles();
    auto it = table.byObject.find(object);
    if (it != table.byObject.end())
        table.Erase(it->second);
}

void fsReleaseKeptObjects(const std::vector<const QObject*>& objects)
{
    // Looked up object by object: a script may hold many handles, and free one object after
    // another.
    HandleTable& table = Handles();
    std::vector<int> ended;
    for (const QObject* object : objects) {
        if (auto it = table.byObject.find(object); it != table.byObject.end() && table.entries.at(it->second).isQObject)
            ended.push_back(it->second);
        if (auto parts = table.partsOf.find(object); parts != table.partsOf.end())
            ended.insert(ended.end(), parts->second.begin(), parts->second.end());
    }
    for (int handle : ended)
        table.Erase(handle);
}

TfsObjectRef fsHandleToObject(int64_t handle)
{
    if (handle == 0)
        return {};
    HandleTable& table = Handles();
    Entry* found = handle > 0 && handle <= INT32_MAX ? table.Find(static_cast<int>(handle)) : nullptr;
    if (!found)
        InvalidObject(handle);
    const Entry& entry = *found;
    if (!entry.Alive()) {
        table.Erase(static_cast<int>(handle));
        InvalidObject(handle);
    }
    TfsObjectRef ref;
    ref.Object = entry.object;
    ref.Class = entry.cls;
    ref.IsQObject = entry.isQObject;
    ref.Handle = static_cast<int>(handle);
    ref.MadeByScript = entry.madeByScript;
    ref.Family = entry.family;
    if (entry.isQObject) // the most derived class, also when it changed after the handle was made
        ref.Class = fsClassOf(static_cast<QObject*>(entry.object)->metaObject());
    return ref;
}

void fsMarkMadeByScript(const plat::Variant& value)
{
    if (!plat::VarIsNumeric(value))
        return;
    const int64_t handle = value.AsInt64();
    if (handle <= 0 || handle > INT32_MAX)
        return;
    if (Entry* entry = Handles().Find(static_cast<int>(handle)); entry && entry->object)
        entry->madeByScript = true;
}

bool fsIsMadeByScript(const QObject* object)
{
    HandleTable& table = Handles();
    auto it = table.byObject.find(object);
    if (it == table.byObject.end())
        return false;
    const Entry& entry = table.entries.at(it->second);
    return entry.isQObject && entry.Alive() && entry.madeByScript;
}

TfsObjectRef fsVariantToObject(const plat::Variant& value)
{
    switch (value.VarType()) {
    case plat::varEmpty:
    case plat::varNull:
        return {};
    case plat::varInteger: // how handles are kept
        return fsHandleToObject(value.RawInteger());
    case plat::varSmallint: case plat::varShortInt: case plat::varByte:
    case plat::varWord: case plat::varLongWord: case plat::varInt64:
        return fsHandleToObject(value.AsInt64());
    default:
        throw plat::EInvalidCast("Invalid object reference");
    }
}

} // namespace script
