#include "platform/component/classes.h"

#include <QString>
#include <algorithm>
#include <cassert>
#include <mutex>
#include <unordered_map>

#include "platform/rtl/strings.h"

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
        if (allAscii_ && IsAsciiName(name)) {
            const auto found = byName_.find(LowerCase(name));
            return found == byName_.end() ? Entries.end() : Entries.begin() + std::ptrdiff_t(found->second);
        }
        return std::find_if(Entries.begin(), Entries.end(),
                            [&](const TClassEntry& e) { return SameClassName(e.Name, name); });
    }

    // Called after every change of Entries: the index of the (ASCII) names, made anew.
    void Reindex()
    {
        byName_.clear();
        allAscii_ = std::all_of(Entries.begin(), Entries.end(), [](const TClassEntry& e) { return IsAsciiName(e.Name); });
        if (allAscii_)
            for (size_t i = 0; i < Entries.size(); ++i)
                byName_.emplace(LowerCase(Entries[i].Name), i);
    }

private:
    static bool IsAsciiName(std::string_view text)
    {
        return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    }

    static char AsciiLowerOf(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

    // Names are compared ignoring case as Qt folds it. Class names are plain ASCII, which is
    // compared as it stands: a name is looked up at every object a template makes, through an
    // index of the lower-case names while every registered name is ASCII.
    static bool SameClassName(std::string_view a, std::string_view b)
    {
        if (IsAsciiName(a) && IsAsciiName(b))
            return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                       return AsciiLowerOf(x) == AsciiLowerOf(y);
                   });
        return QString::compare(QString::fromUtf8(a.data(), qsizetype(a.size())),
                                QString::fromUtf8(b.data(), qsizetype(b.size())), Qt::CaseInsensitive) == 0;
    }

    std::unordered_map<std::string, size_t> byName_; // lower-case name → position in Entries
    bool allAscii_ = true;
};

TClassList& Classes()
{
    static TClassList list;
    return list;
}


// One part of a registered class's entry, copied under the lock.
template <class Part>
Part RequireClassPart(std::string_view name, Part TClassEntry::*part)
{
    TClassList& list = Classes();
    std::lock_guard guard(list.Lock);
    auto it = list.Find(name);
    if (it == list.Entries.end())
        ClassNotFound(name);
    return (*it).*part;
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
    list.Reindex();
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
    list.Reindex();
}

bool IsClassRegistered(std::string_view name)
{
    TClassList& list = Classes();
    std::lock_guard guard(list.Lock);
    return list.Find(name) != list.Entries.end();
}

TComponentFactory FindClass(std::string_view name)
{
    TComponentFactory factory = RequireClassPart(name, &TClassEntry::Factory);
    if (!factory)
        ClassNotFound(name);
    return factory;
}

const QMetaObject* FindClassMeta(std::string_view name)
{
    return RequireClassPart(name, &TClassEntry::Meta);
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
    TPersistentFactory factory = RequireClassPart(name, &TClassEntry::Persistent);
    if (!factory)
        ClassNotFound(name);
    return factory;
}

TCollectionItemFactory FindCollectionItemClass(std::string_view name)
{
    TCollectionItemFactory factory = RequireClassPart(name, &TClassEntry::Item);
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
