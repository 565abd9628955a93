#pragma once
// Writes the report XML store's documents: the header and an element tree, byte for byte
// (values are escaped when they are put into the attribute text, not here).
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/streams.h"
#include "report/core/xml/xml_item.h"

namespace report {

class TfrxXMLWriter {
public:
    explicit TfrxXMLWriter(plat::TStream& stream) : stream_(stream) {}

    // Two blanks of indentation per level and CR LF after every tag.
    void SetAutoIndent(bool v) { autoIndent_ = v; }
    // Where swapped-out elements are read back from while they are written: the document's
    // swap file and the backing stream of a partial load (either may be null).
    void SetSwapStreams(plat::TStream* swapFile, plat::TStream* backing)
    {
        swapFile_ = swapFile;
        backing_ = backing;
    }

    void WriteHeader();
    // Writes the element's sub-tree and flushes; indented by the blanks given, as an element that
    // deep in a document is.
    void WriteRootItem(TfrxXMLItem& item, int indent = 0);

private:
    void WriteItem(TfrxXMLItem& item, int level);
    void WriteRecords(const std::vector<TfrxXMLItem::TRecord>& records, int level);
    void Put(std::string piece);
    // The same for a tag given in pieces (no text made for the whole of it).
    void PutPieces(std::initializer_list<std::string_view> pieces);
    void Flush();

    plat::TStream& stream_;
    std::string buffer_;
    bool autoIndent_ = false;
    plat::TStream* swapFile_ = nullptr;
    plat::TStream* backing_ = nullptr;
};

} // namespace report
