#pragma once
// The MD5 message digest (RFC 1321).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace report {

class TfrxMD5 {
public:
    TfrxMD5() { Init(); }

    void Init();
    void Update(const void* buffer, size_t length);
    // Pads, stores the digest and wipes the running state.
    void Final();
    const std::array<uint8_t, 16>& Digest() const { return digest_; }

private:
    void Transform(const uint8_t* block);

    uint32_t count_[2] = {0, 0}; // bit count, low word first
    uint32_t state_[4] = {0, 0, 0, 0};
    uint8_t buffer_[64] = {};
    std::array<uint8_t, 16> digest_{};
};

// The digest of the text's bytes as 32 lower-case hexadecimal digits.
std::string MD5String(std::string_view text);
// The 16 digest bytes of the buffer into destination.
void MD5Buffer(const void* buffer, size_t length, uint8_t* destination);
// 16 bytes as 32 lower-case hexadecimal digits.
std::string DigestToHex(const uint8_t* digest);

} // namespace report
