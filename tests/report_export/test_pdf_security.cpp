// MD5, RC4 and the PDF standard security handler (revision 3, 128-bit key).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/rtl/streams.h"
#include "report/export/crypto/md5.h"
#include "report/export/crypto/rc4.h"
#include "report/export/pdf/pdf_security.h"
#include "tool_run.h"

#include "support/tool_run.h"

using namespace report;

namespace {

std::string Hex(std::string_view bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

std::string Hex(const std::array<uint8_t, 16>& a)
{
    return Hex(std::string_view(reinterpret_cast<const char*>(a.data()), a.size()));
}

// An independent computation of the handler's values (hashlib's MD5, a plain RC4), printed
// as "O U key objectkey(5) rc4(objectkey(7), 'Hello (PDF)')" in hexadecimal.
const char* kReferenceScript = R"py(
import hashlib, os, sys
PAD = bytes.fromhex("28BF4E5E4E758A4164004E56FFFA01082E2E00B6D0683E802F0CA9FE6453697A")
def rc4(key, data):
    s = list(range(256)); j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) & 255; s[i], s[j] = s[j], s[i]
    i = j = 0; out = bytearray()
    for b in data:
        i = (i + 1) & 255; j = (j + s[i]) & 255; s[i], s[j] = s[j], s[i]
        out.append(b ^ s[(s[i] + s[j]) & 255])
    return bytes(out)
def pad(p): return (p[:32] + PAD)[:32]
owner, user, perm, fid = os.fsencode(sys.argv[1]), os.fsencode(sys.argv[2]), int(sys.argv[3]), bytes.fromhex(sys.argv[4])
if not owner: owner = user
h = hashlib.md5(pad(owner)).digest()
for _ in range(50): h = hashlib.md5(h).digest()
o = rc4(h, pad(user))
for i in range(1, 20): o = rc4(bytes(b ^ i for b in h), o)
k = hashlib.md5(pad(user) + o + (perm & 0xffffffff).to_bytes(4, 'little') + fid).digest()
for _ in range(50): k = hashlib.md5(k).digest()
u = rc4(k, hashlib.md5(PAD + fid).digest())
for i in range(1, 20): u = rc4(bytes(b ^ i for b in k), u)
u += bytes(16)
ok = lambda n: hashlib.md5(k + n.to_bytes(3, 'little') + bytes(2)).digest()
print(o.hex(), u.hex(), k.hex(), ok(5).hex(), rc4(ok(7), b'Hello (PDF)').hex())
)py";

} // namespace

TEST(MD5, RfcVectors)
{
    struct Row { std::string in; const char* digest; };
    const Row rows[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(MD5String(r.in), r.digest) << r.in;
}

TEST(MD5, PiecesAndLengthsAroundTheBlockMatchPython)
{
    VUSKAN_NEEDS_TOOLS("python3");
    // Lengths around the 56-byte padding limit and the 64-byte block, fed in uneven pieces.
    std::string script = "import hashlib\nfor n in [55,56,57,63,64,65,119,120,1000]:\n"
                         "  print(hashlib.md5(bytes((i*7+3)&255 for i in range(n))).hexdigest())\n";
    const auto py = checktools::Run("python3", {"-c", script});
    ASSERT_EQ(py.exitCode, 0) << py.err;
    std::istringstream expected(py.out);
    for (int n : {55, 56, 57, 63, 64, 65, 119, 120, 1000}) {
        std::string data;
        for (int i = 0; i < n; ++i)
            data += static_cast<char>((i * 7 + 3) & 255);
        TfrxMD5 md5;
        for (size_t at = 0; at < data.size(); at += 13)
            md5.Update(data.data() + at, std::min<size_t>(13, data.size() - at));
        md5.Final();
        std::string line;
        std::getline(expected, line);
        EXPECT_EQ(DigestToHex(md5.Digest().data()), line) << n;
    }
}

TEST(RC4, PublishedVectorsAndInPlaceUse)
{
    struct Row { std::string key, plain; const char* cipher; };
    const Row rows[] = {
        {"Key", "Plaintext", "bbf316e8d940af0ad3"},
        {"Wiki", "pedia", "1021bf0420"},
        {"Secret", "Attack at dawn", "45a01f645fc35b383552544b9bf5"},
    };
    for (const Row& r : rows) {
        TfrxRC4 rc4;
        rc4.SetKey(r.key.data(), static_cast<int>(r.key.size()));
        std::string buf = r.plain;
        rc4.Crypt(buf.data(), buf.data(), buf.size());
        EXPECT_EQ(Hex(buf), r.cipher) << r.key;
    }
    // A key of a length outside 1..256 leaves the permutation as it was.
    TfrxRC4 a, b;
    a.SetKey("Key", 3);
    b.SetKey("Key", 3);
    std::string longKey(257, 'k');
    b.SetKey(longKey.data(), 257);
    b.SetKey("", 0);
    std::string x = "same", y = "same";
    a.Crypt(x.data(), x.data(), 4);
    b.Crypt(y.data(), y.data(), 4);
    EXPECT_EQ(x, y);
}

TEST(PDFSecurity, PermissionsPaddingAndEscaping)
{
    EXPECT_EQ(frxPDFPermissionValue(kAllPDFPermissions), -4);
    EXPECT_EQ(frxPDFPermissionValue(TfrxPDFEncBits()), -64);
    EXPECT_EQ(frxPDFPermissionValue(ePrint | eCopy), -44);

    EXPECT_EQ(Hex(PadPassword("")), "28bf4e5e4e758a4164004e56fffa01082e2e00b6d0683e802f0ca9fe6453697a");
    EXPECT_EQ(PadPassword("ab").substr(0, 4), std::string("ab\x28\xbf"));
    EXPECT_EQ(PadPassword(std::string(40, 'q')), std::string(32, 'q'));

    EXPECT_EQ(frxPDFEscapeString(std::string("a(b)c\\d\r\ne\0f", 12)),
              std::string("a\\(b\\)c\\\\d\\r\\ne\0f", 17));

    const std::string id = frxPDFNewFileId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(id, frxPDFNewFileId());
}

TEST(PDFSecurity, KeysMatchAnIndependentComputation)
{
    VUSKAN_NEEDS_TOOLS("python3");
    struct Row { std::string owner, user; TfrxPDFEncBits flags; };
    const Row rows[] = {
        {"owner", "user", kAllPDFPermissions},
        {"", "tylko", ePrint},                          // only a user password
        {"właściciel", "", TfrxPDFEncBits()},                          // empty user password: padding alone
        {std::string(40, 'L'), "u(\\)", eCopy | eAnnot}, // cut to 32 bytes
    };
    const std::string fileId = "0123456789abcdef0011223344556677";
    for (const Row& r : rows) {
        std::string owner = r.owner;
        TfrxPDFSecurity sec;
        const int32_t p = frxPDFPermissionValue(r.flags);
        sec.ComputeSecurityKeys(owner, r.user, p, fileId);
        EXPECT_EQ(owner, r.owner.empty() ? r.user : r.owner);
        const auto py = checktools::Run("python3",
            {"-c", kReferenceScript, r.owner, r.user, std::to_string(p), fileId});
        ASSERT_EQ(py.exitCode, 0) << py.err;
        std::istringstream fields(py.out);
        std::string o, u, key, key5, hello;
        fields >> o >> u >> key >> key5 >> hello;
        EXPECT_EQ(Hex(sec.O()), o) << r.owner;
        EXPECT_EQ(Hex(sec.U()), u) << r.owner;
        EXPECT_EQ(Hex(sec.DocumentKey()), key) << r.owner;
        EXPECT_EQ(Hex(sec.ObjectKey(5)), key5) << r.owner;
        EXPECT_EQ(Hex(sec.EncryptBytes("Hello (PDF)", 7)), hello) << r.owner;
        EXPECT_EQ(sec.EncryptString("Hello (PDF)", 7), frxPDFEscapeString(sec.EncryptBytes("Hello (PDF)", 7)));

        plat::TStringStream source("Hello (PDF)"), dest;
        source.Seek(0, plat::soFromEnd);
        sec.EncryptStream(source, dest, 7);
        EXPECT_EQ(Hex(dest.DataString()), hello);
    }
}

TEST(PDFSecurity, EncryptionDictionary)
{
    std::string owner = "a";
    TfrxPDFSecurity sec;
    sec.ComputeSecurityKeys(owner, "b", -4, "00000000000000000000000000000000");
    const std::string dict = sec.EncryptDictionary();
    EXPECT_EQ(dict.rfind("/Encrypt <<\r\n/Filter /Standard\r\n/V 2\r\n/R 3\r\n/Length 128\r\n/P -4\r\n/O (", 0), 0u);
    EXPECT_NE(dict.find(")\r\n/U (" + frxPDFEscapeString(sec.U()) + ")\r\n>>\r\n"), std::string::npos);
}
