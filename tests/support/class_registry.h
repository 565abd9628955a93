#pragma once
// The component framework's class registry lasts as long as the process. A test that registers
// classes of its own (stand-ins under the names of the library's classes, say) holds a
// TRegisteredClassesKept while it runs: at its end the registry is again what it was, entry for
// entry, so a later test creating "TfrxMemoView" from a template gets the library's memo and not
// a stand-in.
//
// Header only: it needs the platform's component library, which the tests including it link.
#include <string>
#include <vector>

#include "platform/component/classes.h"
#include "platform/rtl/exceptions.h"

namespace testsupport {

class TRegisteredClassesKept {
public:
    TRegisteredClassesKept()
    {
        for (const std::string& name : plat::RegisteredClassNames())
            kept_.push_back(Read(name));
    }
    ~TRegisteredClassesKept()
    {
        // Made again in the order kept: the first entry of a class names it.
        for (const std::string& name : plat::RegisteredClassNames())
            plat::UnRegisterClass(name);
        for (const TEntry& entry : kept_) {
            if (entry.component)
                plat::RegisterClass(entry.name, entry.component, entry.meta);
            else if (entry.persistent)
                plat::RegisterPersistentClass(entry.name, entry.persistent, entry.meta);
            else
                plat::RegisterCollectionItemClass(entry.name, entry.item, entry.meta);
        }
    }
    TRegisteredClassesKept(const TRegisteredClassesKept&) = delete;
    TRegisteredClassesKept& operator=(const TRegisteredClassesKept&) = delete;

private:
    struct TEntry {
        std::string name;
        const QMetaObject* meta = nullptr;
        plat::TComponentFactory component;
        plat::TPersistentFactory persistent;
        plat::TCollectionItemFactory item;
    };

    // An entry is of exactly one sort; asking for another sort raises EClassNotFound.
    static TEntry Read(const std::string& name)
    {
        TEntry entry{name, plat::FindClassMeta(name), {}, {}, {}};
        try {
            entry.component = plat::FindClass(name);
            return entry;
        } catch (const plat::EClassNotFound&) {
        }
        try {
            entry.persistent = plat::FindPersistentClass(name);
            return entry;
        } catch (const plat::EClassNotFound&) {
        }
        entry.item = plat::FindCollectionItemClass(name);
        return entry;
    }

    std::vector<TEntry> kept_;
};

} // namespace testsupport
