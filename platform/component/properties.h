#pragma once
// Published properties: the one reflection system of the program, built on Qt's meta-object
// system. Template and form streaming, the object inspector, find-and-replace and the script
// bindings all read and write properties through these functions.
//
// Which properties are published: the Q_PROPERTY declarations of our own classes, in
// declaration order, inherited ones first (base class first). Properties declared by Qt's own
// classes (QObject's objectName, QWidget's geometry, ...) are not published; a class counts as
// Qt's when its name starts with "Q" followed by an upper-case letter.
//
// Kinds: enum properties (Q_ENUM types) read and write as the enumerator's name; set properties
// (Q_FLAG types) as "[a,b]" with the members in declaration order; booleans as "True"/"False";
// numbers with "." as decimal separator. (Declare set properties with READ/WRITE functions:
// moc cannot generate MEMBER access for flag types.)
//
// Defaults: a class declares the default of a property with Q_CLASSINFO("Default.<Name>",
// "<text>"); a descendant may declare another default for an inherited property. A property
// marked STORED false is never stored; a stored property whose value equals its default need
// not be written (IsDefaultValue).
#include <QMetaProperty>
#include <QObject>
#include <QVariant>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/exceptions.h"

namespace plat {

VK_DECLARE_EXCEPTION(EPropertyError, Exception)        // "Property %s does not exist"
VK_DECLARE_EXCEPTION(EPropertyConvertError, Exception) // "Invalid property value"

enum class TPropKind { Integer, Int64, Float, String, Bool, Char, Enum, Set, Object, Other };

struct TPropInfo {
    std::string Name;
    TPropKind Kind = TPropKind::Other;
    QMetaProperty Meta;
    bool Writable() const { return Meta.isWritable(); }
    bool Stored() const { return Meta.isStored(); }
    bool Resettable() const { return Meta.isResettable(); }
};

// The published properties of a class / of an object's class, in listing order.
std::vector<TPropInfo> GetPropList(const QMetaObject* meta);
std::vector<TPropInfo> GetPropList(const QObject* object);
// The same list, worked out once per class and kept for the life of the process.
const std::vector<TPropInfo>& PublishedProps(const QMetaObject* meta);

// The published property of that name (case-insensitive), or nothing.
std::optional<TPropInfo> FindPropInfo(const QMetaObject* meta, std::string_view name);
// The same, as the entry of the class's kept list (PublishedProps), or null: for look-ups of many
// objects, where a copy of the entry would cost more than finding it.
const TPropInfo* FindPublishedProp(const QMetaObject* meta, std::string_view name);
bool IsPublishedProp(const QObject* object, std::string_view name);

// The system's type name of a published property of the class: a class declares it with
// Q_CLASSINFO("Type.<Name>", "<type name>") where it differs from the C++ type (a colour held in an
// int is "TColor", a script event name held in a QString "TfrxNotifyEvent"); a descendant's
// declaration wins. Otherwise the C++ type's name; for an object pointer its class name and for an
// enumeration or a set its type name, without the namespace ("TfrxFrame", "TBrushStyle").
std::string GetPropTypeName(const QMetaObject* meta, const TPropInfo& prop);

// Value access. Unknown names raise EPropertyError "Property %s does not exist"; values that
// do not fit the property raise EPropertyConvertError "Invalid property value".
QVariant GetPropValue(const QObject* object, std::string_view name);
// Enum properties also accept the enumerator's name and set properties the "[a,b]" text.
void SetPropValue(QObject* object, std::string_view name, const QVariant& value);
// The same for a property already looked up (one of the object's class).
void SetPropValue(QObject* object, const TPropInfo& prop, const QVariant& value);
// Writes a value of the property's own type straight to the property switch of the class that
// declares it (what QMetaProperty::write reaches after walking the object's class chain and
// checking the value once more), for hot paths that write many objects. Returns false, writing
// nothing, when the value has another type or the property is not writable that way.
bool WritePropertyOfOwnType(QObject* object, const QMetaProperty& prop, const QVariant& value);
// The same worked out once for a property and a value type, for values written to objects of the
// property's class many times: the class's property switch and the property's index in it.
class TOwnTypeWriter {
public:
    TOwnTypeWriter() = default;
    // Empty (writing nothing) when values of that type cannot be written to the property so.
    TOwnTypeWriter(const QMetaProperty& prop, QMetaType valueType);
    explicit operator bool() const { return call_ != nullptr; }
    // Writes a value of the type given when made into an object of the property's class.
    void Write(QObject* object, const QVariant& value) const;

private:
    QMetaObject::Data::StaticMetacallFunction call_ = nullptr;
    int index_ = -1;
};
// An enum or set property's value of its own type (the enum, or the flags type of a set)
// holding the ordinal or bit mask: what SetPropValue writes, and WritePropertyOfOwnType takes.
QVariant PropOrdinalValue(const TPropInfo& prop, int n);
// An object-valued property (a pointer to a QObject class) read straight from the property switch
// of the class that declares it, the way QMetaProperty::read reaches it; for hot paths that
// follow nested objects (Font, Frame) of many objects.
QObject* ReadObjectProperty(const QObject* object, const QMetaProperty& prop);

std::string GetPropText(const QObject* object, std::string_view name);
void SetPropText(QObject* object, std::string_view name, std::string_view text);

// Text forms of single values, shared with streaming.
std::string PropValueToText(const TPropInfo& prop, const QVariant& value);
QVariant PropTextToValue(const TPropInfo& prop, std::string_view text);

// Enum and set names.
std::vector<std::string> GetEnumNames(const TPropInfo& prop); // members in declaration order
std::string SetToText(const QMetaEnum& meta, int value);      // "[a,b]"
int TextToSet(const QMetaEnum& meta, std::string_view text);  // raises EPropertyConvertError

// Defaults and storing.
std::optional<std::string> GetPropDefaultText(const QMetaObject* meta, std::string_view name);
bool IsStoredProp(const QObject* object, std::string_view name);
// True when the property has a declared default and the object's value equals it.
bool IsDefaultValue(const QObject* object, std::string_view name);
// Puts the property back to its default: through its RESET function, else its declared
// default; false when it has neither.
bool ResetPropValue(QObject* object, std::string_view name);

} // namespace plat
