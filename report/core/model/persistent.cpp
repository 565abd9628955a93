#include "report/core/model/persistent.h"

#include <limits>

#include "platform/rtl/exceptions.h"

namespace report {

namespace {

enum : uint8_t {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaString = 6,
    vaBinary = 10,
    vaLString = 12,
    vaCollection = 14,
    vaInt64 = 19,
};

[[noreturn]] void Malformed()
{
    throw plat::EReadError("Invalid property data");
}

} // namespace

void TfrxPropWriter::WritePropName(std::string_view name)
{
    if (name.size() > 255)
        throw plat::EWriteError("Property name too long");
    stream_.WriteU8(static_cast<uint8_t>(name.size()));
    stream_.WriteBuffer(name.data(), static_cast<int64_t>(name.size()));
}

void TfrxPropWriter::WriteInteger(int64_t value)
{
    if (value >= std::numeric_limits<int8_t>::min() && value <= std::numeric_limits<int8_t>::max()) {
        stream_.WriteU8(vaInt8);
        stream_.WriteI8(static_cast<int8_t>(value));
    } else if (value >= std::numeric_limits<int16_t>::min() && value <= std::numeric_limits<int16_t>::max()) {
        stream_.WriteU8(vaInt16);
        stream_.WriteI16(static_cast<int16_t>(value));
    } else if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
        stream_.WriteU8(vaInt32);
        stream_.WriteI32(static_cast<int32_t>(value));
    } else {
        stream_.WriteU8(vaInt64);
        stream_.WriteI64(value);
    }
}

void TfrxPropWriter::WriteString(std::string_view text)
{
    stream_.WriteU8(vaLString);
    stream_.WriteU32(static_cast<uint32_t>(text.size()));
    stream_.WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
}

void TfrxPropWriter::WriteBinary(std::string_view bytes)
{
    stream_.WriteU8(vaBinary);
    stream_.WriteU32(static_cast<uint32_t>(bytes.size()));
    stream_.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

void TfrxPropWriter::WriteListBegin()
{
    stream_.WriteU8(vaList);
}

void TfrxPropWriter::WriteListEnd()
{
    stream_.WriteU8(vaNull);
}

bool TfrxPropReader::AtEnd()
{
    return stream_.Position() >= stream_.Size();
}

uint8_t TfrxPropReader::NextCode()
{
    return stream_.ReadU8();
}

uint8_t TfrxPropReader::PeekCode()
{
    const uint8_t code = stream_.ReadU8();
    stream_.Seek(-1, plat::soFromCurrent);
    return code;
}

std::string TfrxPropReader::ReadPropName()
{
    const uint8_t n = stream_.ReadU8();
    std::string name(n, '\0');
    stream_.ReadBuffer(name.data(), n);
    return name;
}

int64_t TfrxPropReader::ReadInteger()
{
    switch (NextCode()) {
    case vaInt8: return stream_.ReadI8();
    case vaInt16: return stream_.ReadI16();
    case vaInt32: return stream_.ReadI32();
    case vaInt64: return stream_.ReadI64();
    default: Malformed();
    }
}

namespace {

std::string ReadBytes(plat::TStream& stream, int64_t n)
{
    if (n < 0 || n > stream.Size() - stream.Position())
        Malformed();
    std::string bytes(static_cast<size_t>(n), '\0');
    stream.ReadBuffer(bytes.data(), n);
    return bytes;
}

} // namespace

std::string TfrxPropReader::ReadString()
{
    switch (NextCode()) {
    case vaString: return ReadBytes(stream_, stream_.ReadU8());
    case vaLString: return ReadBytes(stream_, stream_.ReadU32());
    default: Malformed();
    }
}

std::string TfrxPropReader::ReadBinary()
{
    if (NextCode() != vaBinary)
        Malformed();
    return ReadBytes(stream_, stream_.ReadU32());
}

void TfrxPropReader::ReadListBegin()
{
    if (NextCode() != vaList)
        Malformed();
}

bool TfrxPropReader::EndOfList()
{
    return PeekCode() == vaNull;
}

void TfrxPropReader::ReadListEnd()
{
    if (NextCode() != vaNull)
        Malformed();
}

void TfrxPropReader::SkipValue()
{
    switch (PeekCode()) {
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64:
        ReadInteger();
        break;
    case vaString:
    case vaLString:
        ReadString();
        break;
    case vaBinary:
        ReadBinary();
        break;
    case vaList:
        ReadListBegin();
        while (!EndOfList())
            SkipValue();
        ReadListEnd();
        break;
    default:
        Malformed();
    }
}

} // namespace report
