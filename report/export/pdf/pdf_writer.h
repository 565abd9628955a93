#pragma once
// The object layer of a PDF file: numbered objects with their cross-reference offsets, lines
// ending with CR LF, streams deflated and encrypted as the document asks, and the closing
// cross-reference table and trailer.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/streams.h"
#include "report/core/zlib/zstream.h"

namespace report {

class TfrxPDFSecurity;

class TfrxPDFWriter {
public:
    explicit TfrxPDFWriter(plat::TStream& out) : out_(out) {}

    // Streams are deflated (level 1) when set.
    bool Compressed = true;
    // Streams and strings are encrypted when set (a protected document).
    const TfrxPDFSecurity* Security = nullptr;

    // A new object number whose cross-reference entry is the current offset.
    int ReserveObject();
    // Sets the entry of a number reserved earlier to the current offset.
    void SetObjectOffset(int number);
    int ObjectCount() const { return static_cast<int>(offsets_.size()); }

    void WriteTextBytes(std::string_view text);
    void WriteLine(std::string_view text);
    int64_t Offset() const { return offset_; }

    static std::string ObjectHeader(int number) { return std::to_string(number) + " 0 obj"; }
    static std::string ObjectReference(int number) { return std::to_string(number) + " 0 R"; }

    // A stream's bytes as stored: deflated when Compressed, then encrypted with the object's
    // key in a protected document. They stay valid until the next call; one compressor and
    // its buffer serve every stream of the file.
    std::string_view StreamBytes(std::string_view raw, int objectNumber);
    // Cross-reference table and trailer; fileId is the 32-digit identifier.
    void WriteTrailer(int root, int info, const std::string& fileId);

private:
    plat::TStream& out_;
    std::vector<int64_t> offsets_;
    int64_t offset_ = 0;
    std::unique_ptr<TZDeflater> deflater_;
    std::string encrypted_;
};

} // namespace report
