#pragma once
// A little-endian byte buffer that records of binary file formats are built in.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vte {

class TvteBytes {
public:
    TvteBytes() = default;
    explicit TvteBytes(std::string bytes) : data_(std::move(bytes)) {}

    TvteBytes& U8(uint32_t v) { data_.push_back(static_cast<char>(v & 0xFF)); return *this; }
    TvteBytes& U16(uint32_t v) { return U8(v).U8(v >> 8); }
    TvteBytes& U32(uint32_t v) { return U16(v).U16(v >> 16); }
    TvteBytes& F64(double v)
    {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return U32(static_cast<uint32_t>(bits)).U32(static_cast<uint32_t>(bits >> 32));
    }
    TvteBytes& Zeros(size_t n) { data_.append(n, '\0'); return *this; }
    TvteBytes& Raw(std::string_view bytes) { data_.append(bytes); return *this; }
    // UTF-16 characters, little-endian, without count.
    TvteBytes& Chars(std::u16string_view text)
    {
        for (char16_t c : text) U16(c);
        return *this;
    }
    // Overwrites 2 or 4 bytes at a position already written.
    void PatchU16(size_t pos, uint32_t v) { Patch(pos, v, 2); }
    void PatchU32(size_t pos, uint32_t v) { Patch(pos, v, 4); }

    size_t Size() const { return data_.size(); }
    const std::string& Data() const { return data_; }
    std::string& Data() { return data_; }

private:
    void Patch(size_t pos, uint32_t v, int n)
    {
        for (int i = 0; i < n; ++i) data_.at(pos + i) = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    std::string data_;
};

} // namespace vte
