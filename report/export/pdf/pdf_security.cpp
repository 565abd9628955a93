#include "report/export/pdf/pdf_security.h"

#include <QUuid>
#include <algorithm>

#include "platform/rtl/hex_digits.h"
#include "report/export/crypto/md5.h"
#include "report/export/crypto/rc4.h"

namespace report {

namespace {

// The password padding string of the standard security handler.
constexpr uint8_t kPadding[32] = {
    0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E, 0x56, 0xFF, 0xFA, 0x01, 0x08,
    0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68, 0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A,
};

std::string Md5Of(std::string_view bytes)
{
    uint8_t digest[16];
    MD5Buffer(bytes.data(), bytes.size(), digest);
    return std::string(reinterpret_cast<const char*>(digest), 16);
}

std::string Rc4(std::string_view key, std::string_view bytes)
{
    TfrxRC4 rc4;
    rc4.SetKey(key.data(), static_cast<int>(key.size()));
    std::string out(bytes.size(), '\0');
    rc4.Crypt(bytes.data(), out.data(), bytes.size());
    return out;
}

std::string XorEach(std::string_view key, int value)
{
    std::string out(key);
    for (char& c : out)
        c = static_cast<char>(static_cast<uint8_t>(c) ^ value);
    return out;
}

// RC4 with the key, then 19 more times with the key's bytes XORed with 1..19.
std::string Rc4TwentyRounds(std::string_view key, std::string data)
{
    data = Rc4(key, data);
    for (int i = 1; i <= 19; ++i)
        data = Rc4(XorEach(key, i), data);
    return data;
}

// A digit's value; 0 for anything else.
int HexDigit(char c)
{
    return std::max(0, plat::HexDigitValue(c));
}

// Each pair of digits of the identifier as one byte.
std::string HexToBytes(std::string_view hex)
{
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1]));
    return out;
}

std::string_view KeyView(const std::array<uint8_t, 16>& key)
{
    return {reinterpret_cast<const char*>(key.data()), key.size()};
}

} // namespace

int32_t frxPDFPermissionValue(TfrxPDFEncBits flags)
{
    int32_t p = -64;
    if (flags & ePrint) p += 4;
    if (flags & eModify) p += 8;
    if (flags & eCopy) p += 16;
    if (flags & eAnnot) p += 32;
    return p;
}

std::string frxPDFNewFileId()
{
    return MD5String(QUuid::createUuid().toString(QUuid::WithBraces).toUpper().toStdString());
}

std::string PadPassword(std::string_view password)
{
    std::string padded(password.substr(0, 32));
    padded.append(reinterpret_cast<const char*>(kPadding), 32 - padded.size());
    return padded;
}

std::string frxPDFEscapeString(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + 8);
    for (char c : bytes) {
        switch (c) {
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '(': out += "\\("; break;
        case ')': out += "\\)"; break;
        case '\\': out += "\\\\"; break;
        default: out += c;
        }
    }
    return out;
}

void TfrxPDFSecurity::ComputeSecurityKeys(std::string& ownerPassword, const std::string& userPassword,
                                          int32_t permissions, std::string_view fileIdHex)
{
    if (ownerPassword.empty())
        ownerPassword = userPassword;
    p_ = permissions;
    const std::string user = PadPassword(userPassword);
    const std::string fileId = HexToBytes(fileIdHex);

    std::string h = Md5Of(PadPassword(ownerPassword));
    for (int i = 0; i < 50; ++i)
        h = Md5Of(h);
    o_ = Rc4TwentyRounds(h, user);

    std::string input = user + o_;
    for (int i = 0; i < 4; ++i)
        input += static_cast<char>(static_cast<uint32_t>(p_) >> (8 * i));
    input += fileId;
    h = Md5Of(input);
    for (int i = 0; i < 50; ++i)
        h = Md5Of(h);
    std::copy(h.begin(), h.end(), key_.begin());

    const std::string padding(reinterpret_cast<const char*>(kPadding), 32);
    u_ = Rc4TwentyRounds(KeyView(key_), Md5Of(padding + fileId)) + std::string(16, '\0');
}

std::array<uint8_t, 16> TfrxPDFSecurity::ObjectKey(int objectNumber) const
{
    std::string input(KeyView(key_));
    for (int i = 0; i < 3; ++i)
        input += static_cast<char>(static_cast<uint32_t>(objectNumber) >> (8 * i));
    input += std::string(2, '\0');
    std::array<uint8_t, 16> key{};
    MD5Buffer(input.data(), input.size(), key.data());
    return key;
}

std::string TfrxPDFSecurity::EncryptBytes(std::string_view bytes, int objectNumber) const
{
    return Rc4(KeyView(ObjectKey(objectNumber)), bytes);
}

std::string TfrxPDFSecurity::EncryptString(std::string_view bytes, int objectNumber) const
{
    return frxPDFEscapeString(EncryptBytes(bytes, objectNumber));
}

void TfrxPDFSecurity::EncryptStream(plat::TStream& source, plat::TStream& destination,
                                    int objectNumber) const
{
    source.SetPosition(0);
    destination.WriteBytes(EncryptBytes(source.ReadToEnd(), objectNumber));
}

std::string TfrxPDFSecurity::EncryptDictionary() const
{
    return "/Encrypt <<\r\n/Filter /Standard\r\n/V 2\r\n/R 3\r\n/Length 128\r\n/P " +
           std::to_string(p_) + "\r\n/O (" + frxPDFEscapeString(o_) + ")\r\n/U (" +
           frxPDFEscapeString(u_) + ")\r\n>>\r\n";
}

} // namespace report
