#include "platform/component/classes.h"

#include <QString>
#include <algorithm>
#include <cassert>
#include <mutex>

namespace plat {

namespace {

struct TClassEntry {
    std::string Name;
    TComponentFactory Factory;
    TPersistentFactory Persistent;
    TCollectionItemFactory Item;
    const QMetaObject* Meta = nullptr;
};

struct TClassList {
    std::mutex Lock;
    std::vector<TClassEntry> Entries;

    std::vector<TClassEntry>::iterator Find(std::string_view name)
    {
        return std::find_if(Entries.begin(), Entries.end(),
                            [&](const TClassEntry& e) { return SameClassName(e.Name, name); });
    }

private:
    static bool IsAsciiName(std::string_view text)
    {
        return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    }

    static char AsciiLowerOf(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

    // Names are compared ignoring case as Qt folds it. Class names are plain ASCII, which is
    // compared as it stands: a list of names is looked through at every object a template makes.
    static bool SameClassName(std::string_view a, std::string_view b)
    {
        if (IsAsciiName(a) && IsAsciiName(b))
            return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                       return AsciiLowerOf(x) == AsciiLowerOf(y);
                   });
        return QString::compare(QString::fromUtf8(a.data(), qsizetype(a.size())),
                                QString::fromUtf8(b.data(), qsizetype(b.size())), Qt::CaseInsensitive) == 0;
    }
};

TClassList& Classes()
{
    static TClassList list;
    return list;
}


TClassEntry RequireClass(std::string_view name)
{
    TClassList& list = Classes();
    std::lock_guard guard(list.Lock);
    auto it = list.Find(name);
    if (it == list.Entries.end())
        ClassNotFound(name);
    return *it;
}

void Store(TClassEntry entry)
{
    TClassList& list = Classes();
    std::lock_guard guard(list.Lock);
    auto it = list.Find(entry.Name);
    if (it != list.Entries.end())
        *it = std::move(entry);
    else
        list.Entries.push_back(std::move(entry));
}

} // namespace

void RegisterClass(const std::string& name, TComponentFactory factory, const QMetaObject* meta)
{
    Store(TClassEntry{name, std::move(factory), nullptr, nullptr, meta});
}

void RegisterPersistentClass(const std::string& name, TPersistentFactory factory, const QMetaObject* meta)
{
    Store(TClassEntry{name, nullptr, std::move(factory), nullptr, meta});
}

void RegisterCollectionItemClass(const std::string& name, TCollectionItemFactory factory,
                                 const QMetaObject* meta)
{
    Store(TClassEntry{name, nullptr, nullptr, std::move(factory), meta});
}

void UnRegisterClass(std::string_view name)
{
    TClassList& list = Classes();
    std::lock_guard guard(list.Lock);
    auto it = list.Find(name);
    if (it != list.Entries.end())
        list.Entries.erase(it);
}

bool IsClassRegistered(std::string_view name)
{
    TClassList& list = Classes();
    std::lock_guard guard(list.Lock);
    return list.Find(name) != list.Entries.end();
}

TComponentFactory FindClass(std::string_view name)
{
    TComponentFactory factory = RequireClass(name).Factory;
    if (!factory)
        ClassNotFound(name);
    return factory;
}

const QMetaObject* FindClassMeta(std::string_view name)
{
    return RequireClass(name).Meta;
}

void ClassNotFound(std::string_view name)
{
    throw EClassNotFound("Class " + std::string(name) + " not found");
}

TComponent* CreateComponent(std::string_view name, TComponent* owner)
{
    return FindClass(name)(owner);
}

TPersistentFactory FindPersistentClass(std::string_view name)
{
    TPersistentFactory factory = RequireClass(name).Persistent;
    if (!factory)
        ClassNotFound(name);
    return factory;
}

TCollectionItemFactory FindCollectionItemClass(std::string_view name)
{
    TCollectionItemFactory factory = RequireClass(name).Item;
    if (!factory)
        ClassNotFound(name);
    return factory;
}

std::unique_ptr<QObject> CreatePersistent(std::string_view name)
{
    return std::unique_ptr<QObject>(FindPersistentClass(name)());
}

TCollectionItem* CreateCollectionItem(std::string_view name, TCollection* collection)
{
    assert(collection);
    return FindCollectionItemClass(name)(collection);
}

std::string RegisteredClassName(const QObject* object)
{
    if (!object)
        return {};
    TClassList& list = Classes();
    std::lock_guard guard(list.Lock);
    for (const TClassEntry& e : list.Entries)
        if (e.Meta == object->metaObject())
            return e.Name;
    return {};
}

std::vector<std::string> RegisteredClassNames()
{
    TClassList& list = Classes();
    std::lock_guard guard(list.Lock);
    std::vector<std::string> names;
    for (const TClassEntry& e : list.Entries)
        names.push_back(e.Name);
    return names;
}

} // namespace plat
