#pragma once
// Host classes and host objects as scripts see them.
//
// A host class is described by a TfsClassType: its script name, its ancestor and, for classes
// of Qt's meta-object system, the meta-object whose published properties scripts may use.
// Classes outside the meta-object system (lists, streams, ...) are described with
// fsDefineClass.
//
// Script values never hold object addresses. An object travels inside a value as an integer
// handle of the process-wide handle table; 0 is nil. Turning a handle back into an object checks
// it: an unknown number, or the handle of an object that has been freed, raises EInvalidCast
// ("Invalid object reference") instead of touching memory. Every handle learns of its object's
// end: QObjects are watched (a deleted QObject's handle becomes invalid by itself); a plain object
// a script made is forgotten when the script frees it (fsReleaseObject); a plain part that an
// object keeps (a text object's lines, a bitmap's canvas) is handed out with that object as its
// owner, and its handle is invalid once the owner is gone; a plain object that can end on its own
// (an XML item its parent clears) calls fsReleaseObject as it ends.
#include <QObject>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/rtl/variant.h"

namespace script {

class TfsClassType {
public:
    TfsClassType(std::string name, const TfsClassType* parent, const QMetaObject* meta)
        : name_(std::move(name)), parent_(parent), meta_(meta) {}
    const std::string& ClassName() const { return name_; }
    const TfsClassType* Parent() const { return parent_; }
    const QMetaObject* Meta() const { return meta_; }
    // True when this class is the other class or descends from it.
    bool InheritsFrom(const TfsClassType* other) const;

private:
    std::string name_;
    const TfsClassType* parent_;
    const QMetaObject* meta_;
};

// The class of a meta-object (made once per meta-object; the name is the C++ class name
// without its namespace).
const TfsClassType* fsClassOf(const QMetaObject* meta);
template <class T>
const TfsClassType* fsClassOf() { return fsClassOf(&T::staticMetaObject); }
// A class outside the meta-object system; the same name gives the same class.
const TfsClassType* fsDefineClass(const std::string& name, const TfsClassType* parent);
// A class known by name (meta-object classes once used, defined classes), or nullptr.
const TfsClassType* fsFindClassType(const std::string& name);

// An object reached through a handle. For a handle that stands for a class not yet
// constructed (reading a class name, e.g. TStringList in TStringList.Create), Object is null
// and Class is the class to construct.
struct TfsObjectRef {
    void* Object = nullptr;
    const TfsClassType* Class = nullptr;
    bool IsQObject = false;
    int Handle = 0;
    bool MadeByScript = false; // made by a script's constructor, so the script's own to free
    // A plain object: the class its pointer was given as (the root of its family), so that it is
    // never taken for an object of another family.
    const std::type_info* Family = nullptr;

    QObject* AsQObject() const { return IsQObject ? static_cast<QObject*>(Object) : nullptr; }
    template <class T>
    T* As() const
    {
        if constexpr (std::is_base_of_v<QObject, T>)
            return qobject_cast<T*>(AsQObject());
        else
            return static_cast<T*>(Object);
    }
    explicit operator bool() const { return Object != nullptr; }
};

// The handle of an object (the same handle while the object lives); 0 for nullptr.
int fsObjectHandle(QObject* object);
// A plain object, given as a pointer to its family's root class. With an owner, it is a part the
// owner keeps and frees: the handle is valid while the owner lives.
int fsObjectHandle(void* object, const TfsClassType* cls, const std::type_info& family, QObject* owner = nullptr);
// The handle that stands for a class not yet constructed.
int fsPendingHandle(const TfsClassType* cls);
// Forgets a plain object that is being freed.
void fsReleaseObject(void* object);
// Forgets QObjects a script freed that end later (a report object freed while a report is
// prepared), and the parts they keep: the script cannot use them past its Free.
void fsReleaseKeptObjects(const std::vector<const QObject*>& objects);
// Records that the object of a handle (a constructor's result) was made by a script.
void fsMarkMadeByScript(const plat::Variant& handle);
// True when a script's constructor made the object.
bool fsIsMadeByScript(const QObject* object);
// The object of a handle; 0 gives an empty reference; anything else unknown raises EInvalidCast.
TfsObjectRef fsHandleToObject(int64_t handle);
// The object a value holds: Null, Empty and 0 give an empty reference; a value that is not an
// integer raises EInvalidCast.
TfsObjectRef fsVariantToObject(const plat::Variant& value);
inline plat::Variant fsObjectToVariant(QObject* object) { return plat::Variant(fsObjectHandle(object)); }

} // namespace script
