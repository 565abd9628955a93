#pragma once
// Helpers shared by the container item classes: class registration for form files, the
// same-class check of Assign and the pixel-format bits of an item record.
#include "controls/kvccontainers.h"
#include "platform/component/classes.h"

#include <string>

namespace kvc {

// The class name as stored files give it (without the namespace).
inline std::string StoredClassName(const QObject& object)
{
    std::string name = object.metaObject()->className();
    const size_t colon = name.rfind(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

[[noreturn]] inline void CannotAssign(const QObject& source, const QObject& target)
{
    throw plat::EConvertError("Cannot assign a " + StoredClassName(source) + " to a " +
                              StoredClassName(target));
}

// Registers the item class with the class registry the first time it is called.
template <class Item>
void RegisterItemClassOnce()
{
    static const bool registered = [] {
        std::string name = Item::staticMetaObject.className();
        name = name.substr(name.rfind(':') + 1);
        plat::RegisterClass(
            name, [](plat::TComponent* owner) -> plat::TComponent* { return new Item(owner); },
            &Item::staticMetaObject);
        return true;
    }();
    (void)registered;
}

template <class Item>
const Item& SameClass(const TKvcListItem& source, const TKvcListItem& target)
{
    const Item* item = dynamic_cast<const Item*>(&source);
    if (!item)
        CannotAssign(source, target);
    return *item;
}

inline uint8_t PixelFormatFlag(TKvcSavePixelFormat format)
{
    static const uint8_t flags[] = {0, kItemMono, kItem4bit, kItem8bit};
    return flags[format];
}

inline TKvcSavePixelFormat PixelFormatFromFlags(uint8_t flags)
{
    if (flags & kItemMono)
        return spfMono;
    if (flags & kItem4bit)
        return spf4bit;
    if (flags & kItem8bit)
        return spf8bit;
    return spfDefault;
}

} // namespace kvc
