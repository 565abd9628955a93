#include "report/core/xml/xml_reader.h"

#include "platform/rtl/strings.h"
#include "report/core/xml/xml_item.h"

namespace report {

namespace {

constexpr size_t kBufferSize = 4096;
// Deeper nesting than any document of the library has; refusing it keeps the recursive
// writing and freeing of the tree within the stack.
constexpr size_t kMaxDepth = 10000;

[[noreturn]] void Invalid()
{
    throw TfrxInvalidXMLException("Invalid file format");
}

// Removes the ld="0" marker (as the first attribute or after a blank); true when present.
bool RemoveDeferMarker(std::string& text)
{
    static constexpr std::string_view marker = "ld=\"0\"";
    for (size_t p = 0; p + marker.size() <= text.size(); ++p) {
        if (p > 0 && text[p - 1] != ' ')
            continue;
        if (!plat::SameText(std::string_view(text).substr(p, marker.size()), marker))
            continue;
        size_t from = p, to = p + marker.size();
        if (from > 0)
            --from; // the blank before it
        else if (to < text.size() && text[to] == ' ')
            ++to;
        text.erase(from, to - from);
        return true;
    }
    return false;
}

// "</name>", and also "</>" and an empty tag "<>", which close any element.
bool IsEndTag(const std::string_view name)
{
    return name.empty() || name[0] == '/';
}

} // namespace

TfrxXMLReader::TfrxXMLReader(plat::TStream& stream)
    : stream_(stream), buffer_(kBufferSize), position_(stream.Position())
{
}

TfrxXMLReader::~TfrxXMLReader()
{
    try {
        stream_.SetPosition(position_);
    } catch (...) {
        // A stream that cannot seek back keeps its position; nothing else to undo.
    }
}

int TfrxXMLReader::ReadChar()
{
    if (bufferPos_ == bufferFill_) {
        bufferFill_ = static_cast<size_t>(stream_.Read(buffer_.data(), kBufferSize));
        bufferPos_ = 0;
        if (bufferFill_ == 0)
            return -1;
    }
    ++position_;
    return static_cast<unsigned char>(buffer_[bufferPos_++]);
}

bool TfrxXMLReader::ReadTag(Tag& tag)
{
    for (;;) {
        tag.offset = position_;
        int c;
        while ((c = ReadChar()) != '<')
            if (c < 0)
                return false;
        std::string text;
        bool comment = false;
        int dashes = 0; // dashes in a row inside a comment
        for (;;) {
            c = ReadChar();
            if (c < 0) {
                if (comment)
                    return false;
                Invalid();
            }
            if (comment) {
                if (c == '>' && dashes >= 2)
                    break;
                dashes = c == '-' ? dashes + 1 : 0;
                continue;
            }
            if (c == '>')
                break;
            if (c == '<')
                Invalid();
            text += static_cast<char>(c);
            comment = text == "!--";
        }
        if (comment)
            continue;
        if (!text.empty() && text.back() == ' ')
            text.pop_back();
        const size_t blank = text.find(' ');
        tag.name = text.substr(0, blank);
        tag.text = blank == std::string::npos ? std::string() : text.substr(blank + 1);
        return true;
    }
}

void TfrxXMLReader::ReadHeader()
{
    Tag tag;
    if (!ReadTag(tag) || !tag.name.starts_with("?xml"))
        Invalid();
    const size_t version = tag.text.find("version=");
    const bool v10 = version != std::string::npos && tag.text.size() >= version + 12 &&
                     tag.text.compare(version + 9, 3, "1.0") == 0;
    ansiStrings_ = v10 && tag.text.find("standalone=") == std::string::npos;
}

bool TfrxXMLReader::TakeTag(TfrxXMLItem& item, Tag& tag, bool& deferred)
{
    bool complete = false;
    if (!tag.name.empty() && tag.name.back() == '/') {
        tag.name.pop_back();
        complete = true;
    }
    if (!tag.text.empty() && tag.text.back() == '/') {
        tag.text.pop_back();
        complete = true;
    }
    deferred = RemoveDeferMarker(tag.text);
    item.SetName(std::move(tag.name));
    item.SetText(std::move(tag.text));
    item.SetOffset(tag.offset);
    return complete;
}

void TfrxXMLReader::FinishElement(TfrxXMLItem& item, bool deferred, bool loadAll)
{
    if (!deferred || loadAll)
        return;
    item.SetUnloadable(true);
    item.Clear();
    item.SetLoaded(false);
    item.SetInSwapFile(false);
}

void TfrxXMLReader::ReadRootItem(TfrxXMLItem& root, bool loadAll)
{
    struct Open {
        TfrxXMLItem* item;
        bool deferred;
    };
    Tag tag;
    if (!ReadTag(tag) || IsEndTag(tag.name))
        Invalid();
    bool deferred = false;
    if (TakeTag(root, tag, deferred)) {
        FinishElement(root, deferred, loadAll);
        return;
    }
    std::vector<Open> open{{&root, deferred}};
    while (!open.empty()) {
        // A document cut short is refused rather than loaded in part.
        if (!ReadTag(tag))
            Invalid();
        Open& top = open.back();
        if (IsEndTag(tag.name)) {
            if (tag.name.size() > 1 && plat::AnsiCompareText(tag.name.substr(1), top.item->Name()) != 0)
                Invalid();
            FinishElement(*top.item, top.deferred, loadAll);
            open.pop_back();
            continue;
        }
        TfrxXMLItem* child = top.item->Add();
        if (TakeTag(*child, tag, deferred))
            FinishElement(*child, deferred, loadAll);
        else if (open.size() >= kMaxDepth)
            Invalid();
        else
            open.push_back({child, deferred});
    }
}

} // namespace report
