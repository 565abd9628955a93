#include "platform/component/classes.h"

#include <QString>
#include <algorithm>
#include <mutex>

namespace plat {

namespace {

struct TClassEntry {
    std::string Name;
    TComponentFactory Factory;
    const QMetaObject* Meta = nullptr;
};

struct TClassList {
    std::mutex Lock;
    std::vector<TClassEntry> Entries;

    std::vector<TClassEntry>::iterator Find(std::string_view name)
    {
        const QString key = QString::fromUtf8(name.data(), qsizetype(name.size()));
        return std::find_if(Entries.begin(), Entries.end(), [&](const TClassEntry& e) {
            return QString::compare(QString::fromStdString(e.Name), key, Qt::CaseInsensitive) == 0;
        });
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
        throw EClassNotFound("Class " + std::string(name) + " not found");
    return *it;
}

} // namespace

void RegisterClass(const std::string& name, TComponentFactory factory, const QMetaObject* meta)
{
    TClassList& list = Classes();
    std::lock_guard guard(list.Lock);
    auto it = list.Find(name);
    if (it != list.Entries.end())
        *it = TClassEntry{name, std::move(factory), meta};
    else
        list.Entries.push_back(TClassEntry{name, std::move(factory), meta});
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
    return RequireClass(name).Factory;
}

const QMetaObject* FindClassMeta(std::string_view name)
{
    return RequireClass(name).Meta;
}

TComponent* CreateComponent(std::string_view name, TComponent* owner)
{
    return FindClass(name)(owner);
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
