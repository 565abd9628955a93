#include "auxreport/core/model/component_stream.h"

#include <QMetaEnum>
#include <cassert>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/component/classes.h"
#include "platform/component/properties.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/strings.h"

namespace auxreport {

namespace {

using plat::TPropInfo;
using plat::TPropKind;

[[noreturn]] void StreamFormatError()
{
    throw plat::EReadError("Invalid stream format");
}

// UTF-8 in memory; CP1250 bytes in the stream when every character has a code there.
bool ToAnsi(std::string_view utf8, std::string& bytes)
{
    bytes.clear();
    size_t pos = 0;
    char32_t ch = 0;
    while (pos < utf8.size()) {
        if (!plat::Utf8Next(utf8, pos, ch))
            return false;
        const int code = ch < 128 ? static_cast<int>(ch) : plat::AnsiCode(ch);
        if (code < 0)
            return false;
        bytes.push_back(static_cast<char>(code));
    }
    return true;
}

// One level of nesting while it is open.
class TNestingLevel {
public:
    explicit TNestingLevel(int& depth) : depth_(depth)
    {
        prCheckStreamNesting(depth_ + 1);
        ++depth_;
    }
    ~TNestingLevel() { --depth_; }
    TNestingLevel(const TNestingLevel&) = delete;
    TNestingLevel& operator=(const TNestingLevel&) = delete;

private:
    int& depth_;
};

std::string FromAnsi(std::string_view bytes)
{
    return plat::ToUtf8(bytes, plat::CodePage::Ansi);
}

// Qt's own properties (objectName) and the component's name (written in the header) are not
// part of the property list.
bool IsHeaderProp(const TPropInfo& prop, const QObject* object)
{
    return prop.Name == "Name" && qobject_cast<const plat::TComponent*>(object);
}

QObject* ObjectValue(const QObject* object, const TPropInfo& prop)
{
    return plat::ReadObjectProperty(object, prop.Meta);
}

// Writes a value read from the stream: straight to the class's property switch when it has the
// property's own type, otherwise converted as SetPropValue converts it.
void WriteValue(QObject* object, const TPropInfo& prop, const QVariant& value)
{
    if (!plat::WritePropertyOfOwnType(object, prop.Meta, value))
        plat::SetPropValue(object, prop, value);
}

// A stream's integer as the property's own int where it fits, written then without a conversion.
QVariant IntegerValue(const TPropInfo& prop, qlonglong n)
{
    if (prop.Meta.metaType().id() == QMetaType::Int && n >= INT_MIN && n <= INT_MAX)
        return QVariant(int(n));
    return QVariant::fromValue(n);
}

// Collects the extra properties of an object for writing.
class TWriteDefiner : public TprPropertyDefiner {
public:
    TWriteDefiner(TprComponentWriter& writer, const std::string& prefix) : writer_(writer), prefix_(prefix) {}
    void DefineProperty(const std::string& name, const std::function<void(TprComponentReader&)>&,
                        const std::function<void(TprComponentWriter&)>& write, bool hasData) override
    {
        if (!hasData || !write)
            return;
        writer_.WriteShortStr(prefix_ + name);
        write(writer_);
    }

private:
    TprComponentWriter& writer_;
    std::string prefix_;
};

// Finds the extra property of a name for reading.
class TReadDefiner : public TprPropertyDefiner {
public:
    TReadDefiner(TprComponentReader& reader, const std::string& name) : reader_(reader), name_(name) {}
    void DefineProperty(const std::string& name, const std::function<void(TprComponentReader&)>& read,
                        const std::function<void(TprComponentWriter&)>&, bool) override
    {
        if (!found && read && plat::AnsiSameText(name, name_)) {
            found = true;
            read(reader_);
        }
    }
    bool found = false;

private:
    TprComponentReader& reader_;
    std::string name_;
};

std::string ClassNameOf(const QObject* object)
{
    std::string name = plat::RegisteredClassName(object);
    if (name.empty()) {
        name = object->metaObject()->className();
        const size_t colon = name.rfind(':');
        if (colon != std::string::npos)
            name = name.substr(colon + 1);
    }
    return name;
}

std::vector<std::string> SetMembers(const TPropInfo& prop, int value)
{
    std::vector<std::string> members;
    const QMetaEnum e = prop.Meta.enumerator();
    for (int i = 0; i < e.keyCount(); ++i)
        if (e.value(i) != 0 && (value & e.value(i)) == e.value(i))
            members.push_back(e.key(i));
    return members;
}

} // namespace

void prCheckStreamNesting(int depth)
{
    if (depth > kprMaxStreamNesting)
        throw plat::EReadError("Invalid stream format: nested deeper than " + std::to_string(kprMaxStreamNesting) +
                               " levels");
}

// 80-bit extended numbers.

void prDoubleToExtended(double value, uint8_t bytes[10])
{
    std::memset(bytes, 0, 10);
    const bool negative = std::signbit(value);
    uint16_t exponent = 0;
    uint64_t mantissa = 0;
    if (std::isnan(value)) {
        exponent = 0x7FFF;
        mantissa = 0xC000000000000000ull;
    } else if (std::isinf(value)) {
        exponent = 0x7FFF;
        mantissa = 0x8000000000000000ull;
    } else if (value != 0) {
        int e = 0;
        const double m = std::frexp(std::fabs(value), &e); // m in [0.5, 1)
        exponent = static_cast<uint16_t>(e - 1 + 16383);
        mantissa = static_cast<uint64_t>(std::ldexp(m, 64));
    }
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<uint8_t>(mantissa >> (8 * i));
    exponent |= negative ? 0x8000 : 0;
    bytes[8] = static_cast<uint8_t>(exponent);
    bytes[9] = static_cast<uint8_t>(exponent >> 8);
}

double prExtendedToDouble(const uint8_t bytes[10])
{
    uint64_t mantissa = 0;
    for (int i = 0; i < 8; ++i)
        mantissa |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    const uint16_t se = static_cast<uint16_t>(bytes[8] | (bytes[9] << 8));
    const bool negative = (se & 0x8000) != 0;
    const int exponent = se & 0x7FFF;
    double value = 0;
    if (exponent == 0x7FFF)
        value = (mantissa << 1) ? std::nan("") : INFINITY;
    else if (mantissa != 0)
        value = std::ldexp(static_cast<double>(mantissa), exponent - 16383 - 63);
    return negative ? -value : value;
}

// Writer.

void TprComponentWriter::WriteSignature()
{
    stream_.WriteBytes("TPF0");
}

void TprComponentWriter::WriteValueType(TprValueType type)
{
    stream_.WriteU8(static_cast<uint8_t>(type));
}

void TprComponentWriter::WriteShortStr(std::string_view bytes)
{
    if (bytes.size() > 255)
        throw plat::EWriteError("Stream write error");
    stream_.WriteU8(static_cast<uint8_t>(bytes.size()));
    stream_.WriteBytes(bytes);
}

void TprComponentWriter::WriteInteger(int64_t value)
{
    if (value >= -128 && value <= 127) {
        WriteValueType(TprValueType::vaInt8);
        stream_.WriteI8(static_cast<int8_t>(value));
    } else if (value >= -32768 && value <= 32767) {
        WriteValueType(TprValueType::vaInt16);
        stream_.WriteI16(static_cast<int16_t>(value));
    } else if (value >= INT32_MIN && value <= INT32_MAX) {
        WriteValueType(TprValueType::vaInt32);
        stream_.WriteI32(static_cast<int32_t>(value));
    } else {
        WriteValueType(TprValueType::vaInt64);
        stream_.WriteI64(value);
    }
}

void TprComponentWriter::WriteString(std::string_view utf8)
{
    std::string bytes;
    if (!ToAnsi(utf8, bytes)) {
        WriteWideString(plat::Utf8ToUtf16(utf8));
        return;
    }
    if (bytes.size() <= 255) {
        WriteValueType(TprValueType::vaString);
        WriteShortStr(bytes);
    } else {
        WriteValueType(TprValueType::vaLString);
        stream_.WriteU32(static_cast<uint32_t>(bytes.size()));
        stream_.WriteBytes(bytes);
    }
}

void TprComponentWriter::WriteWideString(std::u16string_view text)
{
    WriteValueType(TprValueType::vaWString);
    stream_.WriteU32(static_cast<uint32_t>(text.size()));
    for (char16_t unit : text)
        stream_.WriteU16(unit);
}

void TprComponentWriter::WriteIdent(std::string_view ident)
{
    if (plat::AnsiSameText(ident, "False"))
        WriteValueType(TprValueType::vaFalse);
    else if (plat::AnsiSameText(ident, "True"))
        WriteValueType(TprValueType::vaTrue);
    else if (plat::AnsiSameText(ident, "nil"))
        WriteValueType(TprValueType::vaNil);
    else if (plat::AnsiSameText(ident, "Null"))
        WriteValueType(TprValueType::vaNull);
    else {
        WriteValueType(TprValueType::vaIdent);
        WriteShortStr(ident);
    }
}

void TprComponentWriter::WriteBoolean(bool value)
{
    WriteValueType(value ? TprValueType::vaTrue : TprValueType::vaFalse);
}

void TprComponentWriter::WriteFloat(double value)
{
    uint8_t bytes[10];
    prDoubleToExtended(value, bytes);
    WriteValueType(TprValueType::vaExtended);
    stream_.WriteBuffer(bytes, 10);
}

void TprComponentWriter::WriteSingle(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    WriteValueType(TprValueType::vaSingle);
    stream_.WriteU32(bits);
}

void TprComponentWriter::WriteCurrency(int64_t scaled)
{
    WriteValueType(TprValueType::vaCurrency);
    stream_.WriteI64(scaled);
}

void TprComponentWriter::WriteDate(double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, 8);
    WriteValueType(TprValueType::vaDate);
    stream_.WriteU64(bits);
}

void TprComponentWriter::WriteBinary(std::string_view bytes)
{
    WriteValueType(TprValueType::vaBinary);
    stream_.WriteU32(static_cast<uint32_t>(bytes.size()));
    stream_.WriteBytes(bytes);
}

void TprComponentWriter::WriteSet(const std::vector<std::string>& members)
{
    WriteValueType(TprValueType::vaSet);
    for (const std::string& m : members)
        WriteShortStr(m);
    WriteShortStr("");
}

void TprComponentWriter::WriteStrings(const std::vector<std::string>& lines)
{
    WriteListBegin();
    for (const std::string& line : lines)
        WriteString(line);
    WriteListEnd();
}

void TprComponentWriter::WriteCollection(const plat::TCollection& collection)
{
    WriteValueType(TprValueType::vaCollection);
    for (int i = 0; i < collection.Count(); ++i) {
        WriteListBegin();
        if (auto* item = dynamic_cast<const QObject*>(collection.Items(i)))
            WriteProperties(item);
        WriteListEnd();
    }
    WriteListEnd();
}

void TprComponentWriter::WriteProperties(const QObject* object, const std::string& prefix)
{
    for (const TPropInfo& prop : plat::PublishedProps(object->metaObject())) {
        if (!prop.Stored() || IsHeaderProp(prop, object))
            continue;
        const std::string name = prefix + prop.Name;
        if (prop.Kind == TPropKind::Object) {
            QObject* value = ObjectValue(object, prop);
            if (!value)
                continue;
            if (auto* collection = dynamic_cast<plat::TCollection*>(value)) {
                if (collection->Count() == 0)
                    continue; // an empty collection is the default
                WriteShortStr(name);
                WriteCollection(*collection);
            } else if (auto* component = qobject_cast<plat::TComponent*>(value)) {
                WriteShortStr(name);
                WriteIdent(component->Name());
            } else {
                WriteProperties(value, name + ".");
            }
            continue;
        }
        if (!prop.Writable() || plat::IsDefaultValue(object, prop.Name))
            continue;
        const QVariant v = prop.Meta.read(object);
        switch (prop.Kind) {
        case TPropKind::Integer:
        case TPropKind::Int64:
            WriteShortStr(name);
            WriteInteger(v.toLongLong());
            break;
        case TPropKind::Float:
            WriteShortStr(name);
            WriteFloat(v.toDouble());
            break;
        case TPropKind::Bool:
            WriteShortStr(name);
            WriteBoolean(v.toBool());
            break;
        case TPropKind::Enum:
            WriteShortStr(name);
            WriteIdent(plat::GetPropText(object, prop.Name));
            break;
        case TPropKind::Set:
            WriteShortStr(name);
            WriteSet(SetMembers(prop, v.toInt()));
            break;
        case TPropKind::String:
        case TPropKind::Char: {
            const std::string text = v.toString().toStdString();
            if (text.empty())
                break;
            WriteShortStr(name);
            WriteString(text);
            break;
        }
        default:
            break;
        }
    }
    if (auto* streamable = dynamic_cast<IprStreamable*>(const_cast<QObject*>(object))) {
        TWriteDefiner definer(*this, prefix);
        streamable->DefineProperties(definer);
    }
}

void TprComponentWriter::WriteComponent(plat::TComponent* component)
{
    WriteShortStr(ClassNameOf(component));
    WriteShortStr(component->Name());
    WriteProperties(component);
    WriteListEnd();
    if (auto* streamable = dynamic_cast<IprStreamable*>(component))
        streamable->GetChildren([this](plat::TComponent* child) { WriteComponent(child); });
    WriteListEnd();
}

void TprComponentWriter::WriteRootComponent(plat::TComponent* root)
{
    WriteSignature();
    WriteComponent(root);
}

// Reader.

void TprComponentReader::ReadSignature()
{
    char sig[4];
    if (stream_.Read(sig, 4) != 4 || std::memcmp(sig, "TPF0", 4) != 0)
        StreamFormatError();
}

TprValueType TprComponentReader::ReadValueType()
{
    uint8_t b = 0;
    if (stream_.Read(&b, 1) != 1 || b > static_cast<uint8_t>(TprValueType::vaInt64))
        StreamFormatError();
    return static_cast<TprValueType>(b);
}

TprValueType TprComponentReader::NextValue()
{
    const TprValueType type = ReadValueType();
    stream_.Seek(-1, plat::soFromCurrent);
    return type;
}

std::string TprComponentReader::ReadShortStr()
{
    uint8_t length = 0;
    if (stream_.Read(&length, 1) != 1)
        StreamFormatError();
    std::string s(length, '\0');
    if (length && stream_.Read(s.data(), length) != length)
        StreamFormatError();
    return s;
}

namespace {

// Lengths are checked in 64 bits against what the stream still holds before anything is
// allocated for them.
std::string ReadExact(plat::TStream& stream, uint64_t length)
{
    const int64_t left = stream.Size() - stream.Position();
    if (left < 0 || length > static_cast<uint64_t>(left))
        StreamFormatError();
    const auto count = static_cast<int64_t>(length);
    std::string s(length, '\0');
    if (count && stream.Read(s.data(), count) != count)
        StreamFormatError();
    return s;
}

template <typename T>
T ReadRaw(plat::TStream& stream)
{
    T v{};
    if (stream.Read(&v, sizeof v) != static_cast<int64_t>(sizeof v))
        StreamFormatError();
    return v; // the platform is little-endian, as the stream
}

} // namespace

int64_t TprComponentReader::ReadInteger()
{
    switch (ReadValueType()) {
    case TprValueType::vaInt8:
        return ReadRaw<int8_t>(stream_);
    case TprValueType::vaInt16:
        return ReadRaw<int16_t>(stream_);
    case TprValueType::vaInt32:
        return ReadRaw<int32_t>(stream_);
    case TprValueType::vaInt64:
        return ReadRaw<int64_t>(stream_);
    default:
        StreamFormatError();
    }
}

std::string TprComponentReader::ReadString()
{
    switch (ReadValueType()) {
    case TprValueType::vaString:
        return FromAnsi(ReadShortStr());
    case TprValueType::vaLString:
        return FromAnsi(ReadExact(stream_, ReadRaw<uint32_t>(stream_)));
    case TprValueType::vaWString: {
        const uint32_t count = ReadRaw<uint32_t>(stream_);
        const std::string raw = ReadExact(stream_, uint64_t(count) * 2);
        std::u16string text(count, u'\0');
        std::memcpy(text.data(), raw.data(), raw.size());
        return plat::Utf16ToUtf8(text);
    }
    default:
        StreamFormatError();
    }
}

std::string TprComponentReader::ReadIdent()
{
    switch (ReadValueType()) {
    case TprValueType::vaIdent:
        return ReadShortStr();
    case TprValueType::vaFalse:
        return "False";
    case TprValueType::vaTrue:
        return "True";
    case TprValueType::vaNil:
        return "nil";
    case TprValueType::vaNull:
        return "Null";
    default:
        StreamFormatError();
    }
}

bool TprComponentReader::ReadBoolean()
{
    const TprValueType type = ReadValueType();
    if (type != TprValueType::vaFalse && type != TprValueType::vaTrue)
        StreamFormatError();
    return type == TprValueType::vaTrue;
}

double TprComponentReader::ReadFloat()
{
    switch (ReadValueType()) {
    case TprValueType::vaExtended: {
        uint8_t bytes[10];
        if (stream_.Read(bytes, 10) != 10)
            StreamFormatError();
        return prExtendedToDouble(bytes);
    }
    case TprValueType::vaSingle:
        return ReadRaw<float>(stream_);
    case TprValueType::vaCurrency:
        return static_cast<double>(ReadRaw<int64_t>(stream_)) / 10000.0;
    case TprValueType::vaDate:
        return ReadRaw<double>(stream_);
    default:
        stream_.Seek(-1, plat::soFromCurrent);
        return static_cast<double>(ReadInteger());
    }
}

std::string TprComponentReader::ReadBinary()
{
    if (ReadValueType() != TprValueType::vaBinary)
        StreamFormatError();
    return ReadExact(stream_, ReadRaw<uint32_t>(stream_));
}

std::vector<std::string> TprComponentReader::ReadSet()
{
    if (ReadValueType() != TprValueType::vaSet)
        StreamFormatError();
    std::vector<std::string> members;
    for (std::string m = ReadShortStr(); !m.empty(); m = ReadShortStr())
        members.push_back(m);
    return members;
}

void TprComponentReader::ReadListBegin()
{
    if (ReadValueType() != TprValueType::vaList)
        StreamFormatError();
}

bool TprComponentReader::EndOfList()
{
    // The next byte may start a name (its length) as well as a value.
    uint8_t b = 0;
    if (stream_.Read(&b, 1) != 1)
        StreamFormatError();
    stream_.Seek(-1, plat::soFromCurrent);
    return b == 0;
}

void TprComponentReader::ReadListEnd()
{
    if (ReadValueType() != TprValueType::vaNull)
        StreamFormatError();
}

std::vector<std::string> TprComponentReader::ReadStrings()
{
    std::vector<std::string> lines;
    ReadListBegin();
    while (!EndOfList())
        lines.push_back(ReadString());
    ReadListEnd();
    return lines;
}

void TprComponentReader::SkipValue()
{
    const TNestingLevel level(depth_);
    switch (ReadValueType()) {
    case TprValueType::vaNull:
    case TprValueType::vaFalse:
    case TprValueType::vaTrue:
    case TprValueType::vaNil:
        return;
    case TprValueType::vaList:
        while (!EndOfList())
            SkipValue();
        ReadListEnd();
        return;
    case TprValueType::vaInt8:
        ReadExact(stream_, 1);
        return;
    case TprValueType::vaInt16:
        ReadExact(stream_, 2);
        return;
    case TprValueType::vaInt32:
    case TprValueType::vaSingle:
        ReadExact(stream_, 4);
        return;
    case TprValueType::vaExtended:
        ReadExact(stream_, 10);
        return;
    case TprValueType::vaCurrency:
    case TprValueType::vaDate:
    case TprValueType::vaInt64:
        ReadExact(stream_, 8);
        return;
    case TprValueType::vaString:
    case TprValueType::vaIdent:
        ReadShortStr();
        return;
    case TprValueType::vaBinary:
    case TprValueType::vaLString:
        ReadExact(stream_, ReadRaw<uint32_t>(stream_));
        return;
    case TprValueType::vaWString:
        ReadExact(stream_, uint64_t(ReadRaw<uint32_t>(stream_)) * 2);
        return;
    case TprValueType::vaSet:
        while (!ReadShortStr().empty()) {
        }
        return;
    case TprValueType::vaCollection:
        while (!EndOfList()) {
            const TprValueType t = NextValue();
            if (t >= TprValueType::vaInt8 && t <= TprValueType::vaInt32)
                ReadInteger();
            ReadListBegin();
            while (!EndOfList()) {
                ReadShortStr();
                SkipValue();
            }
            ReadListEnd();
        }
        ReadListEnd();
        return;
    }
}

void TprComponentReader::ReadCollectionValue(plat::TCollection& collection)
{
    if (ReadValueType() != TprValueType::vaCollection)
        StreamFormatError();
    const TNestingLevel level(depth_);
    collection.BeginUpdate();
    collection.Clear();
    try {
        while (!EndOfList()) {
            const TprValueType t = NextValue();
            if (t >= TprValueType::vaInt8 && t <= TprValueType::vaInt32)
                ReadInteger();
            ReadListBegin();
            auto* item = dynamic_cast<QObject*>(collection.Add());
            while (!EndOfList()) {
                const std::string name = ReadShortStr();
                if (!item)
                    throw plat::EPropertyError("Property " + name + " does not exist");
                ReadProperty(item, name);
            }
            ReadListEnd();
        }
        ReadListEnd();
    } catch (...) {
        collection.EndUpdate();
        throw;
    }
    collection.EndUpdate();
}

void TprComponentReader::ReadProperty(QObject* object, const std::string& name)
{
    // A dotted name walks into nested persistents.
    QObject* target = object;
    std::string rest = name;
    for (size_t dot = rest.find('.'); dot != std::string::npos; dot = rest.find('.')) {
        const std::string head = rest.substr(0, dot);
        const TPropInfo* prop = plat::FindPublishedProp(target->metaObject(), head);
        QObject* inner = prop && prop->Kind == TPropKind::Object ? ObjectValue(target, *prop) : nullptr;
        if (!inner)
            break;
        target = inner;
        rest = rest.substr(dot + 1);
    }
    ReadPropertyValue(target, rest, name);
}

void TprComponentReader::ReadPropertyValue(QObject* object, const std::string& propName, const std::string& fullName)
{
    const TPropInfo* prop = plat::FindPublishedProp(object->metaObject(), propName);
    if (!prop || IsHeaderProp(*prop, object)) {
        if (auto* streamable = dynamic_cast<IprStreamable*>(object)) {
            TReadDefiner definer(*this, propName);
            streamable->DefineProperties(definer);
            if (definer.found)
                return;
        }
        throw plat::EPropertyError("Property " + fullName + " does not exist");
    }
    switch (prop->Kind) {
    case TPropKind::Object: {
        QObject* value = ObjectValue(object, *prop);
        if (auto* collection = dynamic_cast<plat::TCollection*>(value)) {
            ReadCollectionValue(*collection);
        } else if (NextValue() == TprValueType::vaNil) {
            ReadValueType();
            prop->Meta.write(object, QVariant::fromValue<QObject*>(nullptr));
        } else {
            fixups_.push_back({object, prop->Name, ReadIdent()});
        }
        return;
    }
    case TPropKind::Integer:
    case TPropKind::Int64:
        WriteValue(object, *prop, IntegerValue(*prop, ReadInteger()));
        return;
    case TPropKind::Float:
        WriteValue(object, *prop, ReadFloat());
        return;
    case TPropKind::Bool:
        WriteValue(object, *prop, ReadBoolean());
        return;
    case TPropKind::Enum:
        WriteValue(object, *prop, plat::PropTextToValue(*prop, ReadIdent()));
        return;
    case TPropKind::Set: {
        std::string text = "[";
        for (const std::string& m : ReadSet())
            text += (text.size() > 1 ? "," : "") + m;
        WriteValue(object, *prop, plat::PropTextToValue(*prop, text + "]"));
        return;
    }
    case TPropKind::String:
    case TPropKind::Char:
        WriteValue(object, *prop, QString::fromStdString(ReadString()));
        return;
    default:
        SkipValue();
        throw plat::EPropertyError("Property " + fullName + " does not exist");
    }
}

void TprComponentReader::ReadComponentBody(plat::TComponent* component, plat::TComponent* root)
{
    const TNestingLevel level(depth_);
    while (!EndOfList())
        ReadProperty(component, ReadShortStr());
    ReadListEnd();
    for (;;) {
        const uint8_t first = ReadRaw<uint8_t>(stream_);
        if (first == 0)
            break;
        if (first >= 0xF0)
            StreamFormatError(); // positions and inheritance are never written by the reports
        stream_.Seek(-1, plat::soFromCurrent);
        const std::string className = ReadShortStr();
        const std::string name = ReadShortStr();
        plat::TComponent* child = plat::CreateComponent(className, root);
        child->BeginLoading();
        loaded_.push_back(child);
        child->SetName(name);
        if (auto* streamable = dynamic_cast<IprStreamable*>(child))
            streamable->SetParentComponent(component);
        ReadComponentBody(child, root);
    }
}

void TprComponentReader::ReadRootComponent(plat::TComponent* root)
{
    ReadSignature();
    root_ = root;
    depth_ = 0;
    fixups_.clear();
    loaded_.clear();
    root->BeginLoading();
    loaded_.push_back(root);
    struct TEndLoading {
        std::vector<QPointer<plat::TComponent>>& list;
        ~TEndLoading()
        {
            for (auto& c : list)
                if (c)
                    c->EndLoading();
            list.clear();
        }
    } endLoading{loaded_};
    ReadShortStr(); // the class name: the caller made the root
    const std::string name = ReadShortStr();
    if (!name.empty())
        root->SetName(name);
    ReadComponentBody(root, root);
    for (const TFixup& f : fixups_) {
        if (!f.Object)
            continue;
        plat::TComponent* target = f.Name == root->Name() ? root : root->FindComponent(f.Name);
        f.Object->setProperty(f.Property.c_str(), QVariant::fromValue<QObject*>(target));
    }
    fixups_.clear();
}

} // namespace auxreport
