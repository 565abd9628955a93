#pragma once
// Reads the report XML store's documents: the header and an element tree, tag by tag.
// Text between tags is ignored; comments are skipped; a tag's attributes stay one text.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace report {

class TfrxXMLItem;

// "Invalid file format": a missing header, a '<' inside a tag, data ending inside a tag or
// inside an open element, an end tag that does not match its element, nesting past all reason.
using plat::Exception;
VK_DECLARE_EXCEPTION(TfrxInvalidXMLException, Exception)

class TfrxXMLReader {
public:
    // Reads from the stream's position on.
    explicit TfrxXMLReader(plat::TStream& stream);
    // Leaves the stream at the byte after the last one consumed.
    ~TfrxXMLReader();
    TfrxXMLReader(const TfrxXMLReader&) = delete;
    TfrxXMLReader& operator=(const TfrxXMLReader&) = delete;

    // The first tag must be "?xml..."; sets the ANSI-strings verdict.
    void ReadHeader();
    // Reads one element with its children into the item. An element marked ld="0" is
    // remembered by offset only (children freed, unloadable, not loaded) unless loadAll.
    void ReadRootItem(TfrxXMLItem& item, bool loadAll = true);
    bool AnsiStrings() const { return ansiStrings_; }

private:
    struct Tag {
        std::string name;
        std::string text;
        int64_t offset = 0;
    };
    int ReadChar();
    // The next tag; false at the end of the data outside a tag.
    bool ReadTag(Tag& tag);
    // Strips the "/" of an empty element and the ld="0" marker; true when the element is complete.
    bool TakeTag(TfrxXMLItem& item, Tag& tag, bool& deferred);
    void FinishElement(TfrxXMLItem& item, bool deferred, bool loadAll);

    plat::TStream& stream_;
    std::vector<char> buffer_;
    size_t bufferPos_ = 0;
    size_t bufferFill_ = 0;
    int64_t position_ = 0;
    bool ansiStrings_ = true;
};

} // namespace report
