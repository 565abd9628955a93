#include "platform/component/properties.h"

#include <QLocale>
#include <QMetaEnum>
#include <QString>
#include <algorithm>
#include <cassert>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace plat {

namespace {

QString Q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

bool IsAscii(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

bool SameAsciiName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

bool SameName(std::string_view a, std::string_view b)
{
    if (IsAscii(a) && IsAscii(b))
        return SameAsciiName(a, b);
    return QString::compare(Q(a), Q(b), Qt::CaseInsensitive) == 0;
}

// Qt's own classes (QObject, QWidget, ...) publish nothing.
bool IsQtClass(const QMetaObject* meta)
{
    const char* name = meta->className();
    return name[0] == 'Q' && name[1] >= 'A' && name[1] <= 'Z';
}

TPropKind KindOf(const QMetaProperty& p)
{
    if (p.isFlagType())
        return TPropKind::Set;
    if (p.isEnumType())
        return TPropKind::Enum;
    switch (p.metaType().id()) {
    case QMetaType::Bool:
        return TPropKind::Bool;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return TPropKind::Integer;
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return TPropKind::Int64;
    case QMetaType::Double:
    case QMetaType::Float:
        return TPropKind::Float;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return TPropKind::String;
    case QMetaType::QChar:
    case QMetaType::Char:
        return TPropKind::Char;
    default:
        break;
    }
    if (p.metaType().flags() & QMetaType::PointerToQObject)
        return TPropKind::Object;
    return TPropKind::Other;
}

const TPropInfo& RequireProp(const QObject* object, std::string_view name)
{
    const TPropInfo* info = object ? FindPublishedProp(object->metaObject(), name) : nullptr;
    if (!info)
        throw EPropertyError("Property " + std::string(name) + " does not exist");
    return *info;
}

[[noreturn]] void InvalidValue()
{
    throw EPropertyConvertError("Invalid property value");
}

// The integer inside an enum or flags value, whatever its size.
int OrdinalOf(const QVariant& v)
{
    const QMetaType t = v.metaType();
    if (!(t.flags() & QMetaType::IsEnumeration)) {
        bool ok = false;
        int n = v.toInt(&ok);
        if (!ok)
            InvalidValue();
        return n;
    }
    switch (t.sizeOf()) {
    case 1: return *static_cast<const qint8*>(v.constData());
    case 2: return *static_cast<const qint16*>(v.constData());
    case 8: return int(*static_cast<const qint64*>(v.constData()));
    default: return *static_cast<const qint32*>(v.constData());
    }
}

// An enum or flags value of the property's own type holding `n`.
QVariant OrdinalValue(const TPropInfo& prop, int n)
{
    const QMetaType t = prop.Meta.metaType();
    // A set's flags type holds the bits as its enum's integer does.
    const bool flags = prop.Kind == TPropKind::Set && prop.Meta.isFlagType();
    if (!(t.flags() & QMetaType::IsEnumeration) && !flags)
        return QVariant(n);
    alignas(8) unsigned char raw[8] = {};
    const qint8 n8 = qint8(n);
    const qint16 n16 = qint16(n);
    const qint64 n64 = n;
    switch (t.sizeOf()) {
    case 1: std::memcpy(raw, &n8, 1); break;
    case 2: std::memcpy(raw, &n16, 2); break;
    case 8: std::memcpy(raw, &n64, 8); break;
    default: std::memcpy(raw, &n, 4); break;
    }
    return QVariant(t, raw);
}

int EnumKeyToValue(const QMetaEnum& meta, std::string_view key)
{
    for (int i = 0; i < meta.keyCount(); ++i)
        if (SameName(meta.key(i), key))
            return meta.value(i);
    InvalidValue();
}

bool IsTextVariant(const QVariant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray;
}

std::string Trim(std::string_view s)
{
    return Q(s).trimmed().toStdString();
}

} // namespace

std::vector<TPropInfo> GetPropList(const QMetaObject* meta)
{
    std::vector<TPropInfo> list;
    if (!meta)
        return list;
    for (int i = 0; i < meta->propertyCount(); ++i) {
        QMetaProperty p = meta->property(i);
        if (IsQtClass(p.enclosingMetaObject()))
            continue;
        TPropInfo info{p.name(), KindOf(p), p};
        // A descendant that declares an inherited property again keeps its listing position.
        auto same = std::find_if(list.begin(), list.end(), [&](const TPropInfo& e) { return SameName(e.Name, info.Name); });
        if (same != list.end())
            *same = info;
        else
            list.push_back(info);
    }
    return list;
}

std::vector<TPropInfo> GetPropList(const QObject* object)
{
    return object ? GetPropList(object->metaObject()) : std::vector<TPropInfo>{};
}

namespace {

// Names compared as SameName compares two ASCII names.
struct TAsciiNameHash {
    size_t operator()(std::string_view s) const
    {
        size_t h = 14695981039346656037ull;
        for (char c : s)
            h = (h ^ static_cast<unsigned char>(AsciiLower(c))) * 1099511628211ull;
        return h;
    }
};
struct TAsciiNameEqual {
    bool operator()(std::string_view a, std::string_view b) const { return SameAsciiName(a, b); }
};

// A class's published properties with an index of their names, made once per class. The index
// answers ASCII names when every name of the class is ASCII; any other look-up compares the
// names one by one, as SameName does.
struct TPublishedClass {
    explicit TPublishedClass(const QMetaObject* meta) : List(GetPropList(meta))
    {
        AllAscii = std::all_of(List.begin(), List.end(), [](const TPropInfo& p) { return IsAscii(p.Name); });
        if (!AllAscii)
            return;
        ByName.reserve(List.size());
        // The names are the list's own: it never changes once made. The list holds no two names
        // alike, so the first is the only one.
        for (size_t i = 0; i < List.size(); ++i)
            ByName.emplace(List[i].Name, i);
    }

    const TPropInfo* Find(std::string_view name) const
    {
        if (AllAscii && IsAscii(name)) {
            const auto found = ByName.find(name);
            return found == ByName.end() ? nullptr : &List[found->second];
        }
        for (const TPropInfo& info : List)
            if (SameName(info.Name, name))
                return &info;
        return nullptr;
    }

    const std::vector<TPropInfo> List;
    bool AllAscii = true;
    std::unordered_map<std::string_view, size_t, TAsciiNameHash, TAsciiNameEqual> ByName;
};

const TPublishedClass& PublishedClass(const QMetaObject* meta)
{
    // Classes are never removed, so a reference stays valid once handed out.
    static std::mutex lock;
    static std::unordered_map<const QMetaObject*, std::unique_ptr<const TPublishedClass>> classes;
    std::lock_guard<std::mutex> guard(lock);
    auto& known = classes[meta];
    if (!known)
        known = std::make_unique<const TPublishedClass>(meta);
    return *known;
}

} // namespace

const std::vector<TPropInfo>& PublishedProps(const QMetaObject* meta)
{
    return PublishedClass(meta).List;
}

const TPropInfo* FindPublishedProp(const QMetaObject* meta, std::string_view name)
{
    return meta ? PublishedClass(meta).Find(name) : nullptr;
}

std::optional<TPropInfo> FindPropInfo(const QMetaObject* meta, std::string_view name)
{
    const TPropInfo* info = FindPublishedProp(meta, name);
    return info ? std::optional<TPropInfo>(*info) : std::nullopt;
}

std::string GetPropTypeName(const QMetaObject* meta, const TPropInfo& prop)
{
    if (meta) {
        const std::string key = "Type." + prop.Name;
        const int index = meta->indexOfClassInfo(key.c_str());
        if (index >= 0)
            return meta->classInfo(index).value();
    }
    // An enumeration's meta type names the class or namespace that declares it.
    if (prop.Meta.isEnumType())
        return prop.Meta.enumerator().name();
    if (const QMetaObject* cls = prop.Meta.metaType().metaObject()) {
        const std::string_view name = cls->className();
        const size_t colon = name.rfind("::");
        return std::string(colon == std::string_view::npos ? name : name.substr(colon + 2));
    }
    return prop.Meta.typeName();
}

bool IsPublishedProp(const QObject* object, std::string_view name)
{
    return object && FindPropInfo(object->metaObject(), name).has_value();
}

QVariant GetPropValue(const QObject* object, std::string_view name)
{
    return RequireProp(object, name).Meta.read(object);
}

void SetPropValue(QObject* object, std::string_view name, const QVariant& value)
{
    SetPropValue(object, RequireProp(object, name), value);
}

void SetPropValue(QObject* object, const TPropInfo& prop, const QVariant& value)
{
    if (!prop.Writable())
        throw EPropertyError("Property " + prop.Name + " is read-only");
    QVariant v = value;
    if (prop.Kind == TPropKind::Enum || prop.Kind == TPropKind::Set)
        v = IsTextVariant(value) ? PropTextToValue(prop, value.toString().toStdString())
                                 : OrdinalValue(prop, OrdinalOf(value));
    if (!prop.Meta.write(object, v))
        InvalidValue();
}

bool WritePropertyOfOwnType(QObject* object, const QMetaProperty& prop, const QVariant& value)
{
    const TOwnTypeWriter writer(prop, value.metaType());
    if (!writer)
        return false;
    writer.Write(object, value);
    return true;
}

TOwnTypeWriter::TOwnTypeWriter(const QMetaProperty& prop, QMetaType valueType)
{
    const QMetaObject* owner = prop.enclosingMetaObject();
    if (!owner || !owner->d.static_metacall || !prop.isWritable() || valueType != prop.metaType())
        return;
    call_ = owner->d.static_metacall;
    index_ = prop.relativePropertyIndex();
}

void TOwnTypeWriter::Write(QObject* object, const QVariant& value) const
{
    assert(call_);
    int status = -1;
    int flags = 0;
    // The setter copies the value from argv[0]; it does not change it.
    void* argv[] = {const_cast<void*>(value.constData()), const_cast<QVariant*>(&value), &status, &flags};
    call_(object, QMetaObject::WriteProperty, index_, argv);
}

QVariant PropOrdinalValue(const TPropInfo& prop, int n)
{
    return OrdinalValue(prop, n);
}

QObject* ReadObjectProperty(const QObject* object, const QMetaProperty& prop)
{
    const QMetaObject* owner = prop.enclosingMetaObject();
    if (!owner || !owner->d.static_metacall || !(prop.metaType().flags() & QMetaType::PointerToQObject))
        return prop.read(object).value<QObject*>();
    // The property switch stores the pointer where argv[0] points, as QMetaProperty::read has it
    // stored into a QVariant that value<QObject*> then reads.
    QObject* value = nullptr;
    int status = -1;
    void* argv[] = {&value, nullptr, &status};
    owner->d.static_metacall(const_cast<QObject*>(object), QMetaObject::ReadProperty, prop.relativePropertyIndex(),
                             argv);
    return value;
}

std::string GetPropText(const QObject* object, std::string_view name)
{
    const TPropInfo& prop = RequireProp(object, name);
    return PropValueToText(prop, prop.Meta.read(object));
}

void SetPropText(QObject* object, std::string_view name, std::string_view text)
{
    const TPropInfo& prop = RequireProp(object, name);
    SetPropValue(object, prop, PropTextToValue(prop, text));
}

std::string PropValueToText(const TPropInfo& prop, const QVariant& value)
{
    switch (prop.Kind) {
    case TPropKind::Bool:
        return value.toBool() ? "True" : "False";
    case TPropKind::Float:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest).toStdString();
    case TPropKind::Enum: {
        const int n = OrdinalOf(value);
        const char* key = prop.Meta.enumerator().valueToKey(n);
        return key ? std::string(key) : std::to_string(n);
    }
    case TPropKind::Set:
        return SetToText(prop.Meta.enumerator(), OrdinalOf(value));
    case TPropKind::Object: {
        const QObject* o = value.value<QObject*>();
        return o ? o->objectName().toStdString() : std::string();
    }
    default:
        return value.toString().toStdString();
    }
}

QVariant PropTextToValue(const TPropInfo& prop, std::string_view text)
{
    const QString t = Q(text).trimmed();
    bool ok = true;
    QVariant result;
    switch (prop.Kind) {
    case TPropKind::Bool:
        if (t.compare("True", Qt::CaseInsensitive) == 0)
            return QVariant(true);
        if (t.compare("False", Qt::CaseInsensitive) == 0)
            return QVariant(false);
        InvalidValue();
    case TPropKind::Integer:
        result = QVariant(t.toInt(&ok));
        break;
    case TPropKind::Int64:
        result = QVariant(t.toLongLong(&ok));
        break;
    case TPropKind::Float:
        result = QVariant(t.toDouble(&ok));
        break;
    case TPropKind::Char:
        return QVariant(Q(text).isEmpty() ? QChar() : Q(text).at(0));
    case TPropKind::Enum: {
        const QMetaEnum meta = prop.Meta.enumerator();
        return OrdinalValue(prop, EnumKeyToValue(meta, t.toStdString()));
    }
    case TPropKind::Set:
        return OrdinalValue(prop, TextToSet(prop.Meta.enumerator(), text));
    default:
        result = QVariant(Q(text));
        break;
    }
    if (!ok)
        InvalidValue();
    return result;
}

std::vector<std::string> GetEnumNames(const TPropInfo& prop)
{
    std::vector<std::string> names;
    if (prop.Kind != TPropKind::Enum && prop.Kind != TPropKind::Set)
        return names;
    const QMetaEnum meta = prop.Meta.enumerator();
    for (int i = 0; i < meta.keyCount(); ++i)
        names.emplace_back(meta.key(i));
    return names;
}

std::string SetToText(const QMetaEnum& meta, int value)
{
    std::string text = "[";
    for (int i = 0; i < meta.keyCount(); ++i) {
        const int bit = meta.value(i);
        if (bit != 0 && (value & bit) == bit) {
            if (text.size() > 1)
                text += ",";
            text += meta.key(i);
        }
    }
    return text + "]";
}

int TextToSet(const QMetaEnum& meta, std::string_view text)
{
    std::string body = Trim(text);
    if (body.size() < 2 || body.front() != '[' || body.back() != ']')
        InvalidValue();
    body = Trim(std::string_view(body).substr(1, body.size() - 2));
    int value = 0;
    if (body.empty())
        return value;
    for (const QString& part : Q(body).split(','))
        value |= EnumKeyToValue(meta, part.trimmed().toStdString());
    return value;
}

std::optional<std::string> GetPropDefaultText(const QMetaObject* meta, std::string_view name)
{
    const TPropInfo* prop = FindPublishedProp(meta, name);
    if (!prop)
        return std::nullopt;
    const std::string key = "Default." + prop->Name;
    const int index = meta->indexOfClassInfo(key.c_str());
    if (index < 0)
        return std::nullopt;
    return std::string(meta->classInfo(index).value());
}

bool IsStoredProp(const QObject* object, std::string_view name)
{
    return RequireProp(object, name).Stored();
}

bool IsDefaultValue(const QObject* object, std::string_view name)
{
    const TPropInfo& prop = RequireProp(object, name);
    const std::optional<std::string> def = GetPropDefaultText(object->metaObject(), prop.Name);
    if (!def)
        return false;
    return PropValueToText(prop, PropTextToValue(prop, *def)) == PropValueToText(prop, prop.Meta.read(object));
}

bool ResetPropValue(QObject* object, std::string_view name)
{
    const TPropInfo& prop = RequireProp(object, name);
    if (prop.Resettable())
        return prop.Meta.reset(object);
    const std::optional<std::string> def = GetPropDefaultText(object->metaObject(), prop.Name);
    if (!def)
        return false;
    SetPropText(object, prop.Name, *def);
    return true;
}

} // namespace plat
