#pragma once
// What a published object may add to the plain Q_PROPERTY list when it is stored in a template:
// a stored rule per property (Qt 6 knows only STORED true/false) and extra binary properties,
// which templates carry as PropData (see TfrxPropWriter for the byte layout). Report objects,
// and nested objects such as frames and pictures, implement it as they need.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/streams.h"

namespace report {

class TfrxXMLSerializer;

// Writes the entries of extra binary properties: a property name (one length byte, at most 255,
// then the bytes) followed by one value (a code byte, then the payload): integers as code 2, 3 or 4
// (8-, 16-, 32-bit, the smallest that holds the value) or 19 (64-bit), texts as code 12 (32-bit
// length, then the bytes), binary data as code 10, lists as code 1 ... code 0.
class TfrxPropWriter {
public:
    TfrxPropWriter(plat::TStream& stream, TfrxXMLSerializer* serializer = nullptr)
        : stream_(stream), serializer_(serializer) {}
    void WritePropName(std::string_view name);
    void WriteInteger(int64_t value);
    void WriteString(std::string_view text);
    void WriteBinary(std::string_view bytes);
    void WriteListBegin();
    void WriteListEnd();
    // The serializer a collection writer turns items into attribute texts with (may be none).
    TfrxXMLSerializer* Serializer() const { return serializer_; }

private:
    plat::TStream& stream_;
    TfrxXMLSerializer* serializer_;
};

// Reads what TfrxPropWriter writes; also accepts short texts (code 6: one length byte). Malformed
// data raises EReadError.
class TfrxPropReader {
public:
    TfrxPropReader(plat::TStream& stream, TfrxXMLSerializer* serializer = nullptr)
        : stream_(stream), serializer_(serializer) {}
    bool AtEnd();
    std::string ReadPropName();
    int64_t ReadInteger();
    std::string ReadString();
    std::string ReadBinary();
    void ReadListBegin();
    bool EndOfList(); // true at the code 0 (not consumed)
    void ReadListEnd();
    // Skips one value of any known kind.
    void SkipValue();
    TfrxXMLSerializer* Serializer() const { return serializer_; }

private:
    uint8_t NextCode();
    uint8_t PeekCode();
    plat::TStream& stream_;
    TfrxXMLSerializer* serializer_;
};

class IfrxPersistent {
public:
    virtual ~IfrxPersistent() = default;
    // Whether the published property's value is stored (after the Q_PROPERTY's own STORED).
    virtual bool IsPropStored(std::string_view name) const { return true; }
    // Extra binary properties: writes name-value entries (nothing when there are none).
    virtual void WriteExtraProperties(TfrxPropWriter& writer) {}
    // Reads the value of one extra property; false when the name is not one of them.
    virtual bool ReadExtraProperty(const std::string& name, TfrxPropReader& reader) { return false; }
};

} // namespace report
