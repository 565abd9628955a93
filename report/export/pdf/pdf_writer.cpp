#include "report/export/pdf/pdf_writer.h"

#include <cassert>
#include <cstdio>

#include "report/export/pdf/pdf_security.h"

namespace report {

int TfrxPDFWriter::ReserveObject()
{
    offsets_.push_back(offset_);
    return static_cast<int>(offsets_.size());
}

void TfrxPDFWriter::SetObjectOffset(int number)
{
    assert(number >= 1 && number <= ObjectCount());
    offsets_[static_cast<size_t>(number - 1)] = offset_;
}

void TfrxPDFWriter::WriteTextBytes(std::string_view text)
{
    out_.WriteBytes(text);
    offset_ += static_cast<int64_t>(text.size());
}

void TfrxPDFWriter::WriteLine(std::string_view text)
{
    WriteTextBytes(text);
    WriteTextBytes("\r\n");
}

std::string_view TfrxPDFWriter::StreamBytes(std::string_view raw, int objectNumber)
{
    std::string_view bytes = raw;
    if (Compressed) {
        if (!deflater_)
            deflater_ = std::make_unique<TZDeflater>(TZCompressionLevel::zcFastest);
        bytes = deflater_->Compress(raw);
    }
    if (!Security)
        return bytes;
    encrypted_ = Security->EncryptBytes(bytes, objectNumber);
    return encrypted_;
}

void TfrxPDFWriter::WriteTrailer(int root, int info, const std::string& fileId)
{
    const int64_t xref = offset_;
    WriteLine("xref");
    WriteLine("0 " + std::to_string(ObjectCount() + 1));
    WriteLine("0000000000 65535 f");
    char entry[32];
    for (int64_t at : offsets_) {
        std::snprintf(entry, sizeof entry, "%010lld 00000 n", static_cast<long long>(at));
        WriteLine(entry);
    }
    WriteLine("trailer");
    WriteLine("<<");
    WriteLine("/Size " + std::to_string(ObjectCount() + 1));
    WriteLine("/Root " + ObjectReference(root));
    WriteLine("/Info " + ObjectReference(info));
    WriteLine("/ID [<" + fileId + "><" + fileId + ">]");
    if (Security)
        WriteTextBytes(Security->EncryptDictionary());
    WriteLine(">>");
    WriteLine("startxref");
    WriteLine(std::to_string(xref));
    WriteLine("%%EOF");
}

} // namespace report
