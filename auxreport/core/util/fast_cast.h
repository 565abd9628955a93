#pragma once
// A checked downcast that answers at once when the object is of exactly the class asked for
// (as it nearly always is on the generation paths, run for every object of every record) and
// searches the class tree with dynamic_cast only otherwise: through the Qt bases that search
// costs more than the work around it.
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

} // namespace auxreport
