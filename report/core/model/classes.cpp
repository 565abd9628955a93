#include "report/core/model/classes.h"

#include <cassert>
#include <cstring>

namespace report {

namespace {

// The class name after the namespace, without a copy.
std::string_view PlainName(const QMetaObject* meta)
{
    const char* name = meta->className();
    const char* colon = std::strrchr(name, ':');
    return colon ? std::string_view(colon + 1) : std::string_view(name);
}

} // namespace

std::string frxClassName(const QMetaObject* meta)
{
    return meta ? std::string(PlainName(meta)) : std::string();
}

std::string frxClassName(const QObject* object)
{
    return object ? frxClassName(object->metaObject()) : std::string();
}

std::string frxShownName(const QObject* object)
{
    return object->objectName().isEmpty() ? frxClassName(object) : object->objectName().toStdString();
}

bool frxInheritsFrom(const QMetaObject* meta, std::string_view className)
{
    for (; meta; meta = meta->superClass())
        if (PlainName(meta) == className)
            return true;
    return false;
}

bool frxInheritsFrom(const QObject* object, std::string_view className)
{
    return object && frxInheritsFrom(object->metaObject(), className);
}

void frxRegisterClass(const TfrxComponentClass& cls)
{
    assert(cls.Meta && cls.Create);
    plat::RegisterClass(cls.Name(), cls.Create, cls.Meta);
}

} // namespace report
