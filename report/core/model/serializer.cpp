#include "report/core/model/serializer.h"

#include <QApplication>
#include <QMetaEnum>
#include <QWidget>
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/component/classes.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/classes.h"
#include "report/core/model/component.h"
#include "report/core/model/persistent.h"
#include "report/core/model/published_strings.h"
#include "report/core/model/report.h"
#include "report/core/resources/frx_res.h"
#include "report/core/util/numbers.h"
#include "report/core/util/stream_utils.h"
#include "report/core/xml/xml_document.h"
#include "report/core/xml/xml_escape.h"

namespace report {

namespace {

const std::vector<plat::TPropInfo>& PropsOf(const QMetaObject* meta)
{
    return plat::PublishedProps(meta);
}

const plat::TPropInfo* FindProp(const QMetaObject* meta, std::string_view name)
{
    for (const plat::TPropInfo& prop : PropsOf(meta))
        if (prop.Name.size() == name.size() && plat::SameText(prop.Name, name))
            return &prop;
    return nullptr;
}

bool IsOrdinal(plat::TPropKind kind)
{
    using K = plat::TPropKind;
    return kind == K::Integer || kind == K::Int64 || kind == K::Char || kind == K::Enum || kind == K::Set ||
           kind == K::Bool;
}

// The integer inside any ordinal value: numbers, Booleans, characters, enums and flags.
int64_t OrdinalOf(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::QChar:
        return v.toChar().unicode();
    case QMetaType::Char:
    case QMetaType::SChar:
        return static_cast<signed char>(*static_cast<const char*>(v.constData()));
    case QMetaType::UChar:
        return *static_cast<const unsigned char*>(v.constData());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return v.toLongLong();
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return static_cast<int64_t>(v.toULongLong());
    default:
        break;
    }
    // Enums and flags: the integer of the type's own size.
    const void* raw = v.constData();
    switch (v.metaType().sizeOf()) {
    case 1: return *static_cast<const int8_t*>(raw);
    case 2: return *static_cast<const int16_t*>(raw);
    case 8: return *static_cast<const int64_t*>(raw);
    default: return *static_cast<const int32_t*>(raw);
    }
}

std::string OrdinalText(const plat::TPropInfo& prop, int64_t n)
{
    if (prop.Kind == plat::TPropKind::Bool)
        return n ? "True" : "False";
    if (prop.Kind == plat::TPropKind::Enum) {
        const char* key = prop.Meta.enumerator().valueToKey(static_cast<int>(n));
        if (key)
            return key;
    }
    return std::to_string(n);
}

QObject* ObjectValue(const QObject* object, const plat::TPropInfo& prop)
{
    return object ? plat::ReadObjectProperty(object, prop.Meta) : nullptr;
}

// References point at components; other object-valued properties are nested objects.
bool IsReference(const plat::TPropInfo& prop)
{
    const QMetaObject* meta = prop.Meta.metaType().metaObject();
    return meta && meta->inherits(&plat::TComponent::staticMetaObject);
}

// What writing needs to know of each published property of a class.
struct WrittenProp {
    const plat::TPropInfo* Prop;
    std::optional<int64_t> Default; // the declared default of an ordinal property
    bool IsName = false;            // the Name property (a component's is written apart)
    bool IsReference = false;       // an object property that points at a component
    const QMetaObject* Owner = nullptr; // the class that declares the property
    int OwnIndex = 0;               // its index among that class's own properties
};

// Reads a published property of an object of the class it was listed for, as QMetaProperty::read
// does, but through the declaring class's static meta-call: the general way passes the call
// down the whole chain of classes (seven for a text object) before it reaches that one.
QVariant ReadValue(const QObject* object, const WrittenProp& written)
{
    const QMetaProperty& meta = written.Prop->Meta;
    const QMetaType type = meta.metaType();
    if (!written.Owner->d.static_metacall || type == QMetaType::fromType<QVariant>())
        return meta.read(object);
    QVariant value(type);
    int status = -1;
    void* argv[] = {value.data(), &value, &status};
    written.Owner->d.static_metacall(const_cast<QObject*>(object), QMetaObject::ReadProperty, written.OwnIndex,
                                     argv);
    if (status == -1 && argv[0] != value.data())
        return QVariant(type, argv[0]);
    return value;
}

std::vector<WrittenProp> MakeWrittenProps(const QMetaObject* meta)
{
    std::vector<WrittenProp> list;
    for (const plat::TPropInfo& prop : PropsOf(meta)) {
        const QMetaObject* owner = prop.Meta.enclosingMetaObject();
        WrittenProp written{&prop, std::nullopt};
        written.Owner = owner;
        written.OwnIndex = prop.Meta.propertyIndex() - owner->propertyOffset();
        written.IsName = prop.Name == "Name";
        written.IsReference = prop.Kind == plat::TPropKind::Object && IsReference(prop);
        const int index = meta->indexOfClassInfo(("Default." + prop.Name).c_str());
        if (index >= 0 && IsOrdinal(prop.Kind))
            written.Default = OrdinalOf(plat::PropTextToValue(prop, meta->classInfo(index).value()));
        list.push_back(written);
    }
    return list;
}

// Worked out once per class: the class infos are read and parsed once, not for every object.
const std::vector<WrittenProp>& WrittenPropsOf(const QMetaObject* meta)
{
    static std::mutex lock;
    static std::unordered_map<const QMetaObject*, std::unique_ptr<const std::vector<WrittenProp>>> lists;
    std::lock_guard<std::mutex> guard(lock);
    auto& list = lists[meta];
    if (!list)
        list = std::make_unique<const std::vector<WrittenProp>>(MakeWrittenProps(meta));
    return *list;
}

bool IsNumber(std::string_view text)
{
    std::string t = plat::Trim(std::string(text));
    if (t.empty())
        return false;
    size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i == t.size())
        return false;
    for (; i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9')
            return false;
    return true;
}

int64_t ParseInteger(std::string_view text)
{
    const std::string t = plat::Trim(std::string(text));
    if (!IsNumber(t))
        throw plat::EConvertError("'" + std::string(text) + "' is not a valid integer value");
    try {
        return std::stoll(t);
    } catch (const std::exception&) {
        throw plat::EConvertError("'" + std::string(text) + "' is not a valid integer value");
    }
}

// Appends an attribute: a blank, the prefix and name, '=' and the value escaped in quotes.
void AppendAttribute(std::string& text, const std::string& prefix, const std::string& name, std::string_view value)
{
    if (prefix.empty())
        frxAppendXMLAttribute(text, name, value);
    else
        frxAppendXMLAttribute(text, prefix + name, value);
}

// Fonts store Charset, Color, Height, Name and Style: Size only restates Height, and Pitch is
// stored only when it is not the default pitch. The font is none for other objects.
bool FontPropStored(const plat::TFont* font, const plat::TPropInfo& prop)
{
    if (!font)
        return true;
    if (prop.Name == "Size")
        return false;
    if (prop.Name == "Pitch")
        return font->Pitch() != plat::fpDefault;
    return true;
}

// Which published properties of an object are written at all: its stored rules, the font's, and
// a component's name apart.
struct WrittenObject {
    explicit WrittenObject(QObject* object)
        : Persistent(dynamic_cast<IfrxPersistent*>(object)),
          IsComponent(qobject_cast<plat::TComponent*>(object) != nullptr),
          Font(qobject_cast<const plat::TFont*>(object))
    {
    }
    bool Writes(const WrittenProp& written) const
    {
        const plat::TPropInfo& prop = *written.Prop;
        return prop.Stored() && !(IsComponent && written.IsName) && FontPropStored(Font, prop) &&
               (!Persistent || Persistent->IsPropStored(prop.Name));
    }

    IfrxPersistent* Persistent;
    bool IsComponent;
    const plat::TFont* Font;
};

// Flags an object (and its ancestor) as being written, for as long as the guard lives.
class SerializingGuard {
public:
    SerializingGuard(QObject* object, QObject* ancestor)
        : object_(qobject_cast<TfrxComponent*>(object)), ancestor_(qobject_cast<TfrxComponent*>(ancestor))
    {
        Set(true);
    }
    ~SerializingGuard() { Set(false); }

private:
    void Set(bool on)
    {
        if (object_)
            object_->SetIsSerializing(on);
        if (ancestor_)
            ancestor_->SetIsSerializing(on);
    }
    TfrxComponent* object_;
    TfrxComponent* ancestor_;
};

// Sets the serializer's owner for as long as it lives (references are named as seen from the
// writing owner), then puts the one before back.
class SerializerOwnerSwap {
public:
    SerializerOwnerSwap(plat::TComponent*& owner, plat::TComponent* value) : owner_(owner), previous_(owner)
    {
        owner = value;
    }
    ~SerializerOwnerSwap() { owner_ = previous_; }
    SerializerOwnerSwap(const SerializerOwnerSwap&) = delete;
    SerializerOwnerSwap& operator=(const SerializerOwnerSwap&) = delete;

private:
    plat::TComponent*& owner_;
    plat::TComponent* previous_;
};

} // namespace

TfrxXMLSerializer::TfrxXMLSerializer(plat::TStream* stream) : stream_(stream)
{
    errors_.SetSorted(true);
    errors_.SetDuplicates(plat::dupIgnore);
    errors_.SetCaseSensitive(true);
}

TfrxXMLSerializer::~TfrxXMLSerializer() = default;

// --- writing ------------------------------------------------------------------------------------

std::string TfrxXMLSerializer::PropertiesToXML(QObject* object, const std::string& prefix, QObject* ancestor)
{
    std::string text;
    AppendProperties(text, object, prefix, ancestor);
    return text;
}

void TfrxXMLSerializer::AppendProperties(std::string& text, QObject* object, const std::string& prefix,
                                         QObject* ancestor)
{
    if (!object)
        return;
    auto* component = qobject_cast<TfrxComponent*>(object);
    if (component && !ancestor && onGetAncestor_)
        ancestor = onGetAncestor_(component->Name());
    if (ancestor && ancestor->metaObject() != object->metaObject() &&
        !object->metaObject()->inherits(ancestor->metaObject()))
        ancestor = nullptr; // a namesake of another class is no ancestor
    SerializingGuard guard(object, ancestor);
    const WrittenObject writes(object);

    for (const WrittenProp& written : WrittenPropsOf(object->metaObject())) {
        const plat::TPropInfo& prop = *written.Prop;
        if (!writes.Writes(written))
            continue;
        const QVariant value = ReadValue(object, written);
        const QVariant ancestorValue = ancestor ? prop.Meta.read(ancestor) : QVariant();
        using K = plat::TPropKind;
        if (IsOrdinal(prop.Kind)) {
            const int64_t n = OrdinalOf(value);
            bool leaveOut = false;
            if (ancestor) {
                leaveOut = n == OrdinalOf(ancestorValue);
            } else {
                leaveOut = written.Default && *written.Default == n;
            }
            if (!leaveOut || saveDefaultValues_)
                AppendAttribute(text, prefix, prop.Name, OrdinalText(prop, n));
        } else if (prop.Kind == K::Float) {
            const double d = value.toDouble();
            if (!ancestor || std::fabs(d - ancestorValue.toDouble()) >= 1e-6 || saveDefaultValues_)
                AppendAttribute(text, prefix, prop.Name, plat::FloatToStr(d));
        } else if (prop.Kind == K::String) {
            const std::string s = value.toString().toStdString();
            const bool leaveOut = ancestor ? s == ancestorValue.toString().toStdString() : s.empty();
            if (!leaveOut || saveDefaultValues_)
                AppendAttribute(text, prefix, prop.Name, s);
        } else if (prop.Kind == K::Object) {
            QObject* sub = value.value<QObject*>();
            QObject* ancestorSub = ancestorValue.value<QObject*>();
            if (written.IsReference) {
                auto* target = qobject_cast<plat::TComponent*>(sub);
                auto* ancestorTarget = qobject_cast<plat::TComponent*>(ancestorSub);
                if (ancestor) {
                    if ((!target && !ancestorTarget) ||
                        (target && ancestorTarget && plat::SameText(target->Name(), ancestorTarget->Name())))
                        continue;
                    AppendAttribute(text, prefix, prop.Name, target ? frxGetFullName(owner_, target) : "nil");
                } else if (target) {
                    AppendAttribute(text, prefix, prop.Name, frxGetFullName(owner_, target));
                }
            } else if (auto* strings = qobject_cast<TfrxPublishedStrings*>(sub)) {
                auto* ancestorStrings = qobject_cast<TfrxPublishedStrings*>(ancestorSub);
                if (!ancestorStrings || ancestorStrings->StoredText() != strings->StoredText())
                    AppendAttribute(text, prefix, prop.Name + ".Text", strings->StoredText());
            } else if (sub) {
                AppendProperties(text, sub, prefix + prop.Name + ".", ancestorSub);
            }
        } else {
            // Variants: their text form.
            const std::string s = value.toString().toStdString();
            if (!ancestor || s != ancestorValue.toString().toStdString() || saveDefaultValues_)
                AppendAttribute(text, prefix, prop.Name, s);
        }
    }

    if (component && component->HasStoredText()) {
        auto* ancestorComponent = qobject_cast<TfrxComponent*>(ancestor);
        if (!ancestorComponent || ancestorComponent->StoredText() != component->StoredText())
            AppendAttribute(text, prefix, "Text", component->StoredText());
    }
    const std::string propData = PropDataText(object, ancestor);
    if (!propData.empty())
        text += " " + prefix + "PropData=\"" + propData + "\"";
}

std::string TfrxXMLSerializer::PropDataText(QObject* object, QObject* ancestor)
{
    auto* persistent = dynamic_cast<IfrxPersistent*>(object);
    if (!persistent)
        return {};
    plat::TMemoryStream data;
    TfrxPropWriter writer(data, this);
    persistent->WriteExtraProperties(writer);
    if (data.Size() == 0)
        return {};
    if (auto* ancestorPersistent = dynamic_cast<IfrxPersistent*>(ancestor)) {
        plat::TMemoryStream ancestorData;
        TfrxPropWriter ancestorWriter(ancestorData, this);
        ancestorPersistent->WriteExtraProperties(ancestorWriter);
        data.SetPosition(0);
        ancestorData.SetPosition(0);
        if (frxStreamCRC32(data) == frxStreamCRC32(ancestorData))
            return {};
    }
    data.SetPosition(0);
    return frxStreamToHex(data);
}

void TfrxXMLSerializer::WriteElement(TfrxXMLItem* item, TfrxComponent* object, bool isRoot, bool saveChildren,
                                     bool keepClassNames)
{
    item->SetName(object->IsFromAncestor() && !keepClassNames ? "inherited" : frxClassName(object));
    std::string text;
    if (!isRoot)
        frxAppendXMLAttribute(text, "Name", object->Name());
    AppendProperties(text, object, {}, nullptr);
    item->SetText(std::move(text));
    if (saveChildren)
        for (TfrxComponent* child : object->Objects())
            WriteElement(item->Add(), child, false, true, keepClassNames);
}

void TfrxXMLSerializer::WriteComponentTree(TfrxComponent* root, bool saveChildren, TfrxXMLItem* item,
                                           bool keepClassNames)
{
    if (!owner_)
        owner_ = root;
    std::unique_ptr<TfrxXMLDocument> document;
    if (!item) {
        document = std::make_unique<TfrxXMLDocument>();
        document->SetAutoIndent(true);
        item = document->Root();
    }
    WriteElement(item, root, true, saveChildren, keepClassNames);
    if (document) {
        if (!stream_)
            throw plat::EStreamError("No stream to write to");
        document->SaveToStream(*stream_);
    }
}

void TfrxXMLSerializer::WriteDescendantTree(TfrxComponent* object, TfrxXMLItem* item)
{
    assert(owner_ && item);
    WriteElement(item, object, false, true, false);
}

std::string TfrxXMLSerializer::WriteComponentToString(TfrxComponent* object)
{
    std::string text = frxClassName(object);
    AppendProperties(text, object, {}, nullptr);
    return text;
}

void TfrxXMLSerializer::WriteComponentElement(TfrxComponent* object)
{
    const std::string text = "<" + WriteComponentToString(object) + "/>";
    stream_->WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
}

// --- reading ------------------------------------------------------------------------------------

namespace {

// Calls f(name, raw value) for each name="value" pair of an attribute text, the value as it
// stands in the text.
template <class F> void ForEachRawAttribute(std::string_view text, F&& f)
{
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
            ++i;
        const size_t eq = text.find('=', i);
        if (eq == std::string_view::npos)
            break;
        std::string_view name = text.substr(i, eq - i);
        while (!name.empty() && static_cast<unsigned char>(name.back()) <= ' ')
            name.remove_suffix(1);
        if (name.empty())
            break;
        const size_t open = text.find('"', eq + 1);
        if (open == std::string_view::npos)
            break;
        size_t close = text.find('"', open + 1);
        if (close == std::string_view::npos)
            close = n;
        i = close + 1;
        f(name, text.substr(open + 1, close - open - 1));
    }
}

// Calls f(name, value) for each name="value" pair of an attribute text, the value decoded.
template <class F> void ForEachAttribute(std::string_view text, F&& f)
{
    ForEachRawAttribute(text, [&f](std::string_view name, std::string_view value) {
        f(std::string(name), frxUnescapeXMLText(value));
    });
}

// Whether an attribute text sets a text object's text (the names WriteKind takes for it).
bool SetsStoredText(std::string_view text)
{
    bool found = false;
    ForEachRawAttribute(text, [&found](std::string_view name, std::string_view) {
        found = found || name == "u" || name == "x" || name == "Text";
    });
    return found;
}

// Follows a dotted name object by object: the object the last part belongs to, with the name
// shortened to that part. Where a part names no object, the rest stays as one name (which then
// matches nothing). Each step taken is recorded in the path when one is given.
QObject* FollowDottedName(QObject* object, std::string_view& name,
                          std::vector<std::pair<const plat::TPropInfo*, const QMetaObject*>>* path)
{
    for (size_t dot = name.find('.'); dot != std::string_view::npos; dot = name.find('.')) {
        const plat::TPropInfo* prop = FindProp(object->metaObject(), name.substr(0, dot));
        QObject* sub = prop && prop->Kind == plat::TPropKind::Object ? ObjectValue(object, *prop) : nullptr;
        if (!sub)
            break;
        if (path)
            path->emplace_back(prop, sub->metaObject());
        object = sub;
        name = name.substr(dot + 1);
    }
    return object;
}

} // namespace

void TfrxXMLSerializer::XMLToProperties(std::string_view text, QObject* object)
{
    ForEachAttribute(text, [&](const std::string& name, const std::string& value) {
        try {
            SetProperty(object, name, value);
        } catch (const std::exception& e) {
            AddError(e.what());
        }
    });
}

namespace {

using TWrite = TfrxObjectDescription::TWrite;

// How an attribute of that (last) name is written into the object it belongs to; the property
// for published ones. Published references and other object-valued properties are among them.
TWrite WriteKind(QObject* object, std::string_view name, const plat::TPropInfo*& prop)
{
    prop = nullptr;
    auto* component = qobject_cast<TfrxComponent*>(object);
    if (name.size() == 1 && component) {
        switch (name[0]) {
        case 'l': return TWrite::Left;
        case 't': return TWrite::Top;
        case 'w': return TWrite::Width;
        case 'h': return TWrite::Height;
        case 'u':
        case 'x': return component->HasStoredText() ? TWrite::StoredText : TWrite::Ignore;
        default: break;
        }
    }
    if (name == "Text") {
        if (qobject_cast<TfrxPublishedStrings*>(object))
            return TWrite::StringsText;
        if (component && component->HasStoredText())
            return TWrite::StoredText;
    }
    if (name == "PropData")
        return TWrite::PropData;
    if (name == "Name" && qobject_cast<TfrxReport*>(object))
        return TWrite::Ignore;
    prop = FindProp(object->metaObject(), name);
    return prop && prop->Writable() ? TWrite::Published : TWrite::Ignore;
}

// Writes a value of the property's own type (enums and sets go through the adapter, which
// turns the number into the enum's type).
void WriteValue(QObject* object, const plat::TPropInfo& prop, const QVariant& value)
{
    if (prop.Kind == plat::TPropKind::Enum || prop.Kind == plat::TPropKind::Set) {
        plat::SetPropValue(object, prop, value);
        return;
    }
    if (!prop.Meta.write(object, value))
        throw plat::EPropertyConvertError("Invalid property value");
}

// Writes a value converted beforehand into a property of the object's class. A value of the
// property's own type (enums and sets included, when converted to it) goes straight to the
// class's property setter (the way the meta-object system itself writes it, without copying and
// checking the value once more for every object); any other goes through WriteValue.
void WritePrepared(QObject* object, const plat::TPropInfo& prop, const QVariant& value)
{
    if (!plat::WritePropertyOfOwnType(object, prop.Meta, value))
        WriteValue(object, prop, value);
}

// The value text of a property that holds no object, as a value of the property's type.
QVariant PropertyValue(const plat::TPropInfo& prop, const std::string& value)
{
    using K = plat::TPropKind;
    switch (prop.Kind) {
    case K::Integer:
    case K::Set:
        return QVariant(static_cast<int>(ParseInteger(value)));
    case K::Int64:
        return QVariant(static_cast<qlonglong>(ParseInteger(value)));
    case K::Char:
        return QVariant(QChar(static_cast<char16_t>(ParseInteger(value))));
    case K::Bool:
    case K::Enum: {
        if (IsNumber(value)) {
            const int64_t n = ParseInteger(value);
            return prop.Kind == K::Bool ? QVariant(n != 0) : QVariant(static_cast<int>(n));
        }
        const std::string name = plat::Trim(value);
        if (prop.Kind == K::Bool) {
            for (bool b : {false, true})
                if (plat::SameText(name, b ? "True" : "False"))
                    return QVariant(b);
        } else {
            const QMetaEnum meta = prop.Meta.enumerator();
            for (int i = 0; i < meta.keyCount(); ++i)
                if (plat::SameText(name, meta.key(i)))
                    return QVariant(meta.value(i));
        }
        throw plat::EPropertyConvertError("Invalid property value " + prop.Name + "=\"" + value + "\"");
    }
    case K::Float:
        return QVariant(frxParseFloat(value));
    default:
        return QVariant(QString::fromStdString(value));
    }
}

// An enum's or set's number as a value of the property's own type, which is written without the
// adapter; any other value as it is.
QVariant OwnTypeValue(const plat::TPropInfo& prop, QVariant value)
{
    if (prop.Kind == plat::TPropKind::Enum || prop.Kind == plat::TPropKind::Set)
        return plat::PropOrdinalValue(prop, value.toInt());
    return value;
}

} // namespace

void TfrxXMLSerializer::SetProperty(QObject* object, const std::string& dottedName, const std::string& value)
{
    std::string_view name = dottedName;
    object = FollowDottedName(object, name, nullptr);
    const plat::TPropInfo* prop = nullptr;
    switch (WriteKind(object, name, prop)) {
    case TWrite::Left: static_cast<TfrxComponent*>(object)->SetLeft(frxParseFloat(value)); return;
    case TWrite::Top: static_cast<TfrxComponent*>(object)->SetTop(frxParseFloat(value)); return;
    case TWrite::Width: static_cast<TfrxComponent*>(object)->SetWidth(frxParseFloat(value)); return;
    case TWrite::Height: static_cast<TfrxComponent*>(object)->SetHeight(frxParseFloat(value)); return;
    case TWrite::StoredText: static_cast<TfrxComponent*>(object)->SetStoredText(value); return;
    case TWrite::StringsText: static_cast<TfrxPublishedStrings*>(object)->SetStoredText(value); return;
    case TWrite::PropData: ReadPropData(object, value); return;
    case TWrite::Published: SetPublishedProperty(object, *prop, value); return;
    case TWrite::Text:
    case TWrite::Ignore: return;
    }
}

void TfrxXMLSerializer::SetPublishedProperty(QObject* object, const plat::TPropInfo& prop, const std::string& value)
{
    if (prop.Kind != plat::TPropKind::Object) {
        WritePrepared(object, prop, PropertyValue(prop, value));
        return;
    }
    if (!IsReference(prop))
        return;
    if (value == "nil")
        prop.Meta.write(object, QVariant::fromValue<QObject*>(nullptr));
    else
        AddFixup(object, prop, value);
}

// --- descriptions read once ------------------------------------------------------------------

TfrxObjectDescription::TfrxObjectDescription(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    const size_t blank = text.find(' ');
    className_ = std::string(text.substr(0, blank));
    if (blank != std::string_view::npos)
        ForEachAttribute(text.substr(blank), [this](std::string name, std::string value) {
            TAttribute& attribute = attributes_.emplace_back();
            attribute.Name = std::move(name);
            attribute.Value = std::move(value);
        });
}

bool TfrxObjectDescription::Typed() const
{
    return preparedFor_ && std::none_of(attributes_.begin(), attributes_.end(), [](const TAttribute& attribute) {
               return attribute.Write == TWrite::Text || attribute.Write == TWrite::PropData;
           });
}

void TfrxXMLSerializer::PrepareAttributes(TfrxObjectDescription& description, QObject* object)
{
    for (TfrxObjectDescription::TAttribute& attribute : description.attributes_) {
        attribute.Path.clear();
        attribute.Writer = {};
        std::string_view name = attribute.Name;
        QObject* target = FollowDottedName(object, name, &attribute.Path);
        attribute.Write = WriteKind(target, name, attribute.Prop);
        // What cannot be worked out beforehand is read as text each time: numbers that do not
        // convert (the error is reported for every object, as before), references, binary data.
        try {
            if (attribute.Write >= TWrite::Left && attribute.Write <= TWrite::Height)
                attribute.Number = frxParseFloat(attribute.Value);
            else if (attribute.Write == TWrite::Published && attribute.Prop->Kind != plat::TPropKind::Object) {
                attribute.Converted = OwnTypeValue(*attribute.Prop, PropertyValue(*attribute.Prop, attribute.Value));
                attribute.Writer = plat::TOwnTypeWriter(attribute.Prop->Meta, attribute.Converted.metaType());
            }
            else if (attribute.Write == TWrite::Published || attribute.Write == TWrite::PropData)
                attribute.Write = TWrite::Text;
        } catch (const std::exception&) {
            attribute.Write = TWrite::Text;
        }
    }
    description.preparedFor_ = object->metaObject();
}

void TfrxXMLSerializer::ApplyAttribute(QObject* object, const TfrxObjectDescription::TAttribute& attribute,
                                       TPathTarget& previous)
{
    QObject* target = object;
    if (previous.Attribute && previous.Attribute->Path == attribute.Path) {
        target = previous.Target;
    } else {
        previous = {};
        for (const auto& [prop, meta] : attribute.Path) {
            target = ObjectValue(target, *prop);
            if (!target || target->metaObject() != meta) {
                SetProperty(object, attribute.Name, attribute.Value);
                return;
            }
        }
        if (!attribute.Path.empty())
            previous = {&attribute, target};
    }
    switch (attribute.Write) {
    case TWrite::Left: static_cast<TfrxComponent*>(target)->SetLeft(attribute.Number); return;
    case TWrite::Top: static_cast<TfrxComponent*>(target)->SetTop(attribute.Number); return;
    case TWrite::Width: static_cast<TfrxComponent*>(target)->SetWidth(attribute.Number); return;
    case TWrite::Height: static_cast<TfrxComponent*>(target)->SetHeight(attribute.Number); return;
    case TWrite::StoredText: static_cast<TfrxComponent*>(target)->SetStoredText(attribute.Value); return;
    case TWrite::StringsText: static_cast<TfrxPublishedStrings*>(target)->SetStoredText(attribute.Value); return;
    case TWrite::Published:
        if (attribute.Writer)
            attribute.Writer.Write(target, attribute.Converted);
        else
            WritePrepared(target, *attribute.Prop, attribute.Converted);
        return;
    case TWrite::Ignore: return;
    case TWrite::Text:
    case TWrite::PropData: SetProperty(object, attribute.Name, attribute.Value); return;
    }
}

void TfrxXMLSerializer::ReadPropData(QObject* object, const std::string& hex)
{
    auto* persistent = dynamic_cast<IfrxPersistent*>(object);
    if (!persistent)
        return;
    plat::TMemoryStream data;
    try {
        frxHexToStream(hex, data);
    } catch (const std::exception&) {
        return; // malformed binary data is ignored
    }
    ReadPropData(*persistent, data);
}

void TfrxXMLSerializer::ReadPropData(IfrxPersistent& persistent, plat::TStream& data)
{
    try {
        data.SetPosition(0);
        TfrxPropReader reader(data, this);
        while (!reader.AtEnd())
            if (!persistent.ReadExtraProperty(reader.ReadPropName(), reader))
                break;
    } catch (const std::exception&) {
        // The rest of malformed binary data is ignored.
    }
}

void TfrxXMLSerializer::ReadElement(TfrxXMLItem* item, TfrxComponent* parent, TfrxComponent* root)
{
    const bool inherited = plat::SameText(item->Name(), "inherited");
    if (!inherited && !plat::IsClassRegistered(item->Name())) {
        AddError(frxGetResources().Get("xrCantFindClass") + " " + item->Name());
        return;
    }
    TfrxComponent* object = root;
    if (parent) {
        const std::string name = item->GetProp("Name");
        object = name.empty() || !owner_ ? nullptr : qobject_cast<TfrxComponent*>(owner_->FindComponent(name));
        if (!object) {
            if (inherited)
                return;
            plat::TComponent* made = plat::CreateComponent(item->Name(), parent);
            object = qobject_cast<TfrxComponent*>(made);
            if (!object) {
                delete made;
                AddError(frxGetResources().Get("xrCantFindClass") + " " + item->Name());
                return;
            }
        }
    }
    MarkLoading(object);
    XMLToProperties(item->Text(), object);
    for (int i = 0; i < item->GetCount(); ++i)
        ReadElement(item->GetItem(i), object, root);
}

void TfrxXMLSerializer::FinishLoading()
{
    std::vector<TfrxComponent*> loaded;
    loaded.swap(loaded_);
    for (TfrxComponent* object : loaded) {
        object->SetIsLoading(false);
        if (!object->IsReport())
            object->EndLoading();
    }
    // The list's room kept for the next read (a prepared page reads its objects one by one).
    loaded.clear();
    if (loaded_.empty())
        loaded_.swap(loaded);
}

void TfrxXMLSerializer::ReadComponentTree(TfrxComponent* root, TfrxXMLItem* item)
{
    std::unique_ptr<TfrxXMLDocument> document;
    if (!item) {
        document = std::make_unique<TfrxXMLDocument>();
        if (!stream_)
            throw plat::EStreamError("No stream to read from");
        document->LoadFromStream(*stream_);
        oldFormat_ = document->AnsiStrings();
        item = document->Root();
    }
    if (!owner_)
        owner_ = root;
    ReadThenFinish([&] { ReadElement(item, nullptr, root); });
}

void TfrxXMLSerializer::ReadThenFinish(const std::function<void()>& read)
{
    try {
        read();
        ResolveFixups();
    } catch (...) {
        FinishLoading();
        throw;
    }
    FinishLoading();
}

void TfrxXMLSerializer::MarkLoading(TfrxComponent* object)
{
    object->SetIsLoading(true);
    if (!object->IsReport())
        object->BeginLoading();
    loaded_.push_back(object);
}

// Takes a component just made of the class for loading; anything else is freed and refused.
TfrxComponent* TfrxXMLSerializer::AdoptLoading(plat::TComponent* made, const std::string& className)
{
    auto* object = qobject_cast<TfrxComponent*>(made);
    if (!object) {
        delete made;
        throw plat::EClassNotFound("Class " + className + " not found");
    }
    if (!owner_)
        owner_ = object;
    MarkLoading(object);
    return object;
}

TfrxComponent* TfrxXMLSerializer::ReadComponentFromString(plat::TComponent* owner, std::string_view text,
                                                         bool dontFixup)
{
    const std::string trimmed = plat::Trim(std::string(text));
    if (trimmed.empty())
        return nullptr;
    const size_t blank = trimmed.find(' ');
    const std::string className = trimmed.substr(0, blank);
    TfrxComponent* object = AdoptLoading(plat::CreateComponent(className, owner), className);
    XMLToProperties(blank == std::string::npos ? std::string_view() : std::string_view(trimmed).substr(blank), object);
    if (dontFixup)
        ClearFixups();
    else
        ResolveFixups();
    FinishLoading();
    return object;
}

TfrxComponent* TfrxXMLSerializer::ReadComponentFromDescription(plat::TComponent* owner,
                                                              TfrxObjectDescription& description,
                                                              std::string_view differences)
{
    if (!description.factory_)
        description.factory_ = plat::FindClass(description.ClassName());
    TfrxComponent* object = AdoptLoading(description.factory_(owner), description.ClassName());
    if (description.preparedFor_ != object->metaObject())
        PrepareAttributes(description, object);
    // A printed text object's differences always carry its text: the description's text, which
    // they replace, is not converted for nothing (setting a text has no other effect).
    const bool textReplaced = object->HasStoredText() && SetsStoredText(differences);
    TPathTarget previous;
    for (const TfrxObjectDescription::TAttribute& attribute : description.attributes_) {
        if (textReplaced && attribute.Write == TWrite::StoredText && attribute.Path.empty())
            continue;
        try {
            ApplyAttribute(object, attribute, previous);
        } catch (const std::exception& e) {
            AddError(e.what());
        }
    }
    XMLToProperties(differences, object);
    ResolveFixups();
    FinishLoading();
    return object;
}

void TfrxXMLSerializer::ReadDifferences(TfrxComponent* object, std::string_view differences)
{
    MarkLoading(object);
    XMLToProperties(differences, object);
    ResolveFixups();
    FinishLoading();
}

void TfrxXMLSerializer::ReadCollectionItem(QObject* item, std::string_view text)
{
    XMLToProperties(text, item);
    ResolveFixups();
}

// --- copying without the text ----------------------------------------------------------------------

namespace {

// Attribute names that reading does not take for the published property of that name (positions,
// texts, binary data): a property of such a name is copied through its text, as it is read.
bool CopiedApart(const std::string& name)
{
    return name.size() == 1 || name == "Text" || name == "PropData";
}

// The value text AppendProperties writes for a property that holds no object.
std::string CopiedValueText(const plat::TPropInfo& prop, const QVariant& value)
{
    if (IsOrdinal(prop.Kind))
        return OrdinalText(prop, OrdinalOf(value));
    if (prop.Kind == plat::TPropKind::Float)
        return plat::FloatToStr(value.toDouble());
    return value.toString().toStdString();
}

} // namespace

void TfrxXMLSerializer::CopyComponentProperties(TfrxComponent* target, TfrxComponent* source,
                                                plat::TComponent* writingOwner)
{
    assert(target && source && target->metaObject() == source->metaObject());
    assert(!qobject_cast<TfrxReport*>(target));
    if (!owner_)
        owner_ = target;
    MarkLoading(target);
    ReadThenFinish([&] { CopyProperties(target, source, writingOwner); });
}

// What AppendProperties writes of the source (with every value) and XMLToProperties then reads
// into the target, the values handed over as they are. A float keeps all its digits, where its
// text kept fifteen.
void TfrxXMLSerializer::CopyProperties(QObject* target, QObject* source, plat::TComponent* writingOwner)
{
    assert(target->metaObject() == source->metaObject());
    SerializingGuard guard(source, nullptr);
    const WrittenObject writes(source);
    using K = plat::TPropKind;
    for (const WrittenProp& written : WrittenPropsOf(source->metaObject())) {
        const plat::TPropInfo& prop = *written.Prop;
        if (!writes.Writes(written))
            continue;
        const QVariant value = ReadValue(source, written);
        try {
            if (prop.Kind != K::Object) {
                if (CopiedApart(prop.Name) || prop.Kind == K::Other)
                    SetProperty(target, prop.Name, CopiedValueText(prop, value));
                else if (prop.Writable() && !plat::WritePropertyOfOwnType(target, prop.Meta, value))
                    WriteValue(target, prop, value);
            } else if (written.IsReference) {
                // A reference is written by name only when it is set, and read back by that name.
                if (auto* component = qobject_cast<plat::TComponent*>(value.value<QObject*>()); component && prop.Writable())
                    AddFixup(target, prop, frxGetFullName(writingOwner, component));
            } else if (QObject* sub = value.value<QObject*>()) {
                CopySubObject(target, prop, sub, writingOwner);
            }
        } catch (const std::exception& e) {
            AddError(e.what());
        }
    }
    auto* component = qobject_cast<TfrxComponent*>(source);
    if (component && component->HasStoredText()) {
        try {
            SetProperty(target, "Text", component->StoredText());
        } catch (const std::exception& e) {
            AddError(e.what());
        }
    }
    if (IfrxPersistent* persistent = writes.Persistent) {
        plat::TMemoryStream data;
        {
            const SerializerOwnerSwap writing(owner_, writingOwner);
            TfrxPropWriter writer(data, this);
            persistent->WriteExtraProperties(writer);
        }
        if (auto* targetPersistent = dynamic_cast<IfrxPersistent*>(target); targetPersistent && data.Size() > 0)
            ReadPropData(*targetPersistent, data);
    }
}

// A nested object's stored properties (a string list's text) go into the target's object of that
// property, as its dotted attributes are read: nothing when the target has none.
void TfrxXMLSerializer::CopySubObject(QObject* target, const plat::TPropInfo& prop, QObject* sub,
                                      plat::TComponent* writingOwner)
{
    QObject* targetSub = ObjectValue(target, prop);
    if (auto* strings = qobject_cast<TfrxPublishedStrings*>(sub)) {
        if (auto* targetStrings = qobject_cast<TfrxPublishedStrings*>(targetSub))
            targetStrings->SetStoredText(strings->StoredText());
        else
            SetProperty(target, prop.Name + ".Text", strings->StoredText());
        return;
    }
    if (!targetSub)
        return;
    if (targetSub->metaObject() == sub->metaObject()) {
        CopyProperties(targetSub, sub, writingOwner);
        return;
    }
    std::string text;
    {
        const SerializerOwnerSwap writing(owner_, writingOwner);
        AppendProperties(text, sub, {}, nullptr);
    }
    XMLToProperties(text, targetSub);
}

// --- references ---------------------------------------------------------------------------------

void TfrxXMLSerializer::AddFixup(QObject* object, const plat::TPropInfo& prop, const std::string& value)
{
    fixups_.push_back({object, prop, value});
}

void TfrxXMLSerializer::ResolveFixups()
{
    std::vector<TfrxFixupItem> fixups;
    fixups.swap(fixups_);
    for (const TfrxFixupItem& fixup : fixups) {
        plat::TComponent* found = nullptr;
        if (auto* owner = qobject_cast<TfrxComponent*>(owner_))
            found = owner->FindObject(fixup.Value);
        try {
            if (!found)
                found = frxFindComponentByPath(owner_, fixup.Value);
        } catch (const std::exception& e) {
            AddError(e.what());
        }
        if (found && !fixup.Prop.Meta.write(fixup.Object, QVariant::fromValue<QObject*>(found)))
            AddError("Invalid property value " + fixup.Prop.Name + "=\"" + fixup.Value + "\"");
    }
}

void TfrxXMLSerializer::CopyFixups(std::vector<TfrxFixupItem>& list) const
{
    list.insert(list.end(), fixups_.begin(), fixups_.end());
}

namespace {

// A top-level container (a form or a data module): a component without owner of its own.
bool IsTopLevel(const plat::TComponent* c)
{
    return c && !c->Owner();
}

plat::TComponent* FindGlobalComponent(const std::string& name)
{
    if (!qApp)
        return nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (plat::TComponent* c = plat::TComponent::FromWindow(widget); c && plat::SameText(c->Name(), name))
            return c;
    return nullptr;
}

} // namespace

std::string frxGetFullName(const plat::TComponent* refOwner, const plat::TComponent* component)
{
    if (!component)
        return {};
    const plat::TComponent* owner = component->Owner();
    if (!owner || owner == refOwner)
        return component->Name();
    if (qobject_cast<const TfrxReport*>(refOwner) && owner == refOwner->Owner())
        return component->Name();
    if (IsTopLevel(owner))
        return owner->Name() + "." + component->Name();
    // A frame: its owner's name when it has one.
    const plat::TComponent* frameOwner = owner->Owner();
    if (IsTopLevel(frameOwner))
        return frameOwner->Name() + "." + owner->Name() + "." + component->Name();
    return {};
}

plat::TComponent* frxFindComponentByPath(plat::TComponent* owner, const std::string& name)
{
    try {
        const size_t dot = name.find('.');
        if (dot != std::string::npos) {
            plat::TComponent* form = FindGlobalComponent(name.substr(0, dot));
            if (!form)
                return nullptr;
            const std::string rest = name.substr(dot + 1);
            const size_t dot2 = rest.find('.');
            if (dot2 == std::string::npos)
                return form->FindComponent(rest);
            plat::TComponent* frame = form->FindComponent(rest.substr(0, dot2));
            return frame ? frame->FindComponent(rest.substr(dot2 + 1)) : nullptr;
        }
        if (!owner)
            return nullptr;
        if (plat::TComponent* found = owner->FindComponent(name))
            return found;
        if (qobject_cast<TfrxReport*>(owner) && owner->Owner())
            return owner->Owner()->FindComponent(name);
        return nullptr;
    } catch (const std::exception&) {
        throw plat::EClassNotFound("Missing " + name);
    }
}

} // namespace report
