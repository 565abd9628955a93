#pragma once
// The component stream: trees of components with their published and extra properties, in the
// binary form ("TPF0", then typed values) and in the equivalent text form. Templates, the
// objects of prepared reports and typed variable values are stored in it.
//
// Strings are single-byte text in the ANSI code page (CP1250) in the stream and UTF-8 in
// memory; a text the code page cannot hold is written as a wide string, so nothing is lost.
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component/component.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/lists.h"

namespace plat {
class TStream;
}

namespace auxreport {

enum class TprValueType : uint8_t {
    vaNull, vaList, vaInt8, vaInt16, vaInt32, vaExtended, vaString, vaIdent, vaFalse, vaTrue,
    vaBinary, vaSet, vaLString, vaNil, vaCollection, vaSingle, vaCurrency, vaDate, vaWString, vaInt64
};

class TprComponentReader;
class TprComponentWriter;

// Extra properties: while writing, `write` runs when hasData is true; while reading, `read`
// runs when the stream names the property.
class TprPropertyDefiner {
public:
    virtual ~TprPropertyDefiner() = default;
    virtual void DefineProperty(const std::string& name, const std::function<void(TprComponentReader&)>& read,
                                const std::function<void(TprComponentWriter&)>& write, bool hasData) = 0;
};

// What a class adds to the plain published properties: extra properties, its children in the
// stream and its parent when read.
class IprStreamable {
public:
    virtual ~IprStreamable() = default;
    virtual void DefineProperties(TprPropertyDefiner& definer) { (void)definer; }
    virtual void GetChildren(const std::function<void(plat::TComponent*)>& proc) { (void)proc; }
    virtual void SetParentComponent(plat::TComponent* parent) { (void)parent; }
};

// Writes values and components in the binary form.
class TprComponentWriter {
public:
    explicit TprComponentWriter(plat::TStream& stream) : stream_(stream) {}

    plat::TStream& Stream() { return stream_; }
    void WriteSignature();
    void WriteValueType(TprValueType type);
    void WriteShortStr(std::string_view bytes); // at most 255 bytes
    void WriteInteger(int64_t value);           // the smallest integer type that holds it
    void WriteString(std::string_view utf8);
    void WriteWideString(std::u16string_view text);
    void WriteIdent(std::string_view ident);
    void WriteBoolean(bool value);
    void WriteFloat(double value);
    void WriteSingle(float value);
    void WriteCurrency(int64_t scaled);
    void WriteDate(double value);
    void WriteBinary(std::string_view bytes);
    void WriteSet(const std::vector<std::string>& members);
    void WriteListBegin() { WriteValueType(TprValueType::vaList); }
    void WriteListEnd() { WriteValueType(TprValueType::vaNull); }
    void WriteStrings(const std::vector<std::string>& lines); // a list of strings

    // A collection value: per item its published properties.
    void WriteCollection(const plat::TCollection& collection);
    // Published properties (non-default ones) then extra properties, without the terminator.
    void WriteProperties(const QObject* object, const std::string& prefix = {});
    // Class name, name, properties, children.
    void WriteComponent(plat::TComponent* component);
    // The signature and the root component.
    void WriteRootComponent(plat::TComponent* root);

private:
    plat::TStream& stream_;
};

// Reads values and components of the binary form. Errors: EReadError for a malformed stream,
// EClassNotFound for an unknown class, EPropertyError for an unknown property.
class TprComponentReader {
public:
    explicit TprComponentReader(plat::TStream& stream) : stream_(stream) {}

    plat::TStream& Stream() { return stream_; }
    void ReadSignature();
    TprValueType ReadValueType();
    TprValueType NextValue(); // without consuming it
    std::string ReadShortStr();
    int64_t ReadInteger();
    std::string ReadString(); // types 6, 12 and 18, as UTF-8
    std::string ReadIdent();  // also False, True, nil and Null
    bool ReadBoolean();
    double ReadFloat(); // extended, single, currency or date
    std::string ReadBinary();
    std::vector<std::string> ReadSet();
    void ReadListBegin();
    bool EndOfList(); // true at the terminator (not consumed)
    void ReadListEnd();
    std::vector<std::string> ReadStrings();
    void SkipValue();

    // A collection value (type 14) into the collection, replacing its items.
    void ReadCollectionValue(plat::TCollection& collection);
    // Reads one property by its (dotted) name into the object.
    void ReadProperty(QObject* object, const std::string& name);
    // The signature, then the root's properties and children (created by class name through
    // the class registry, owned by the root). References to components by name are resolved
    // among the root's components when the root is complete.
    void ReadRootComponent(plat::TComponent* root);

private:
    void ReadComponentBody(plat::TComponent* component, plat::TComponent* root);
    void ReadPropertyValue(QObject* object, const std::string& propName, const std::string& fullName);
    // A reference by name, set when the root is complete. The object is watched: a later value of
    // the template may free it (a collection read again replaces its items), and then the
    // reference is dropped with it.
    struct TFixup {
        QPointer<QObject> Object;
        std::string Property;
        std::string Name;
    };
    plat::TStream& stream_;
    int depth_ = 0; // components, lists and collections open
    std::vector<TFixup> fixups_;
    std::vector<QPointer<plat::TComponent>> loaded_; // Loaded() runs when the root is complete
    plat::TComponent* root_ = nullptr;
};

// Components, lists and collections nested deeper than this are a stream-format error: a
// template nests a few levels, and a hostile one must not run the reader off its stack.
inline constexpr int kprMaxStreamNesting = 256;
// Raises the stream-format error naming the limit when depth is beyond it.
void prCheckStreamNesting(int depth);

// The 80-bit extended format of the stream.
void prDoubleToExtended(double value, uint8_t bytes[10]);
double prExtendedToDouble(const uint8_t bytes[10]);

// Conversions between the two forms (the whole stream, from the current positions).
void prObjectBinaryToText(plat::TStream& input, plat::TStream& output);
void prObjectTextToBinary(plat::TStream& input, plat::TStream& output);
// True when the stream (from its position) starts with the binary signature; the position is kept.
bool prIsBinaryComponentStream(plat::TStream& stream);

} // namespace auxreport
