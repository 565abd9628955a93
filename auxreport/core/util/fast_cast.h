#pragma once
// A checked downcast that answers at once when the object is of exactly the class asked for
// (as it nearly always is on the generation paths, run for every object of every record) and
// searches the class tree with dynamic_cast only otherwise: through the Qt bases that search
// costs more than the work around it.
#include <QObject>
#include <type_traits>
#include <typeinfo>

namespace auxreport {

template <class T, class S>
T* prFastCast(S* object)
{
    if (object && typeid(*object) == typeid(std::remove_cv_t<T>))
        return static_cast<T*>(object);
    return dynamic_cast<T*>(object);
}

// A qobject_cast for the same paths: the last class found to be a T is remembered, so that
// asking again about an object of that class costs one comparison instead of a walk up the
// class tree. A class is a T or not for good, so the remembered answer never goes stale.
template <class T, class S>
T* prQObjectCast(S* object)
{
    static thread_local const QMetaObject* known = nullptr;
    if (!object)
        return nullptr;
    const QMetaObject* cls = object->metaObject();
    if (cls == known)
        return static_cast<T*>(object);
    T* cast = qobject_cast<T*>(object);
    if (cast)
        known = cls;
    return cast;
}

} // namespace auxreport
