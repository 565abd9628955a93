#pragma once
// The PDF standard security handler as the PDF export uses it: revision 3, a 128-bit RC4 key,
// the owner and user values, the permission value, per-object keys, and the file identifier.
#include <QObject>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/streams.h"

namespace report {

// The permissions a protected document grants (TfrxPDFExport.ProtectionFlags).
class TfrxPDFPermission : public QObject {
    Q_OBJECT
public:
    enum TfrxPDFEncBit { ePrint = 1, eModify = 2, eCopy = 4, eAnnot = 8 };
    Q_DECLARE_FLAGS(TfrxPDFEncBits, TfrxPDFEncBit)
    Q_FLAG(TfrxPDFEncBits)
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TfrxPDFPermission::TfrxPDFEncBits)

using TfrxPDFEncBit = TfrxPDFPermission::TfrxPDFEncBit;
using TfrxPDFEncBits = TfrxPDFPermission::TfrxPDFEncBits;
inline constexpr TfrxPDFEncBit ePrint = TfrxPDFPermission::ePrint;
inline constexpr TfrxPDFEncBit eModify = TfrxPDFPermission::eModify;
inline constexpr TfrxPDFEncBit eCopy = TfrxPDFPermission::eCopy;
inline constexpr TfrxPDFEncBit eAnnot = TfrxPDFPermission::eAnnot;
inline constexpr TfrxPDFEncBits kAllPDFPermissions = ePrint | eModify | eCopy | eAnnot;

// P: -64 + 4 (print) + 8 (modify) + 16 (copy) + 32 (annotations).
int32_t frxPDFPermissionValue(TfrxPDFEncBits flags);
// A new file identifier: the MD5 of a new GUID in its braced upper-case text, as 32 lower-case
// hexadecimal digits.
std::string frxPDFNewFileId();
// The password's first 32 bytes completed with the leading bytes of the padding string.
std::string PadPassword(std::string_view password);
// A literal string's content: LF, CR, "(", ")" and "\" escaped; the caller adds parentheses.
std::string frxPDFEscapeString(std::string_view bytes);

class TfrxPDFSecurity {
public:
    // O, U and the document key. An empty owner password is replaced by the user password
    // (the caller's variable keeps that value). fileIdHex is the 32-digit file identifier.
    void ComputeSecurityKeys(std::string& ownerPassword, const std::string& userPassword,
                             int32_t permissions, std::string_view fileIdHex);

    const std::string& O() const { return o_; }
    const std::string& U() const { return u_; }
    const std::array<uint8_t, 16>& DocumentKey() const { return key_; }
    int32_t P() const { return p_; }

    // MD5 of the document key, the three low bytes of n and generation 0.
    std::array<uint8_t, 16> ObjectKey(int objectNumber) const;
    // RC4 with the object's key, then escaped as a literal string's content.
    std::string EncryptString(std::string_view bytes, int objectNumber) const;
    // The bytes encrypted with the object's key (no escaping).
    std::string EncryptBytes(std::string_view bytes, int objectNumber) const;
    // Reads the whole source from its start and writes it encrypted to the destination.
    void EncryptStream(plat::TStream& source, plat::TStream& destination, int objectNumber) const;
    // The trailer's encryption dictionary, one line per entry, each ending with CR LF.
    std::string EncryptDictionary() const;

private:
    std::string o_;
    std::string u_;
    std::array<uint8_t, 16> key_{};
    int32_t p_ = 0;
};

} // namespace report
