#include "script/fs_xml.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/strings.h"
#include "script/fs_classes.h"
#include "script/fs_stack.h"
#include "script/fs_text.h"

#include <algorithm>
#include <cassert>
#include <istream>
#include <ostream>
#include <sstream>

namespace script {

namespace {

const char* const kInvalidFormat = "Invalid file format";

[[noreturn]] void InvalidFormat() { throw plat::Exception(kInvalidFormat); }

// Position of ` NAME="` inside " " + attribute text, both upper-cased; npos when absent.
// The returned index points at the name inside the original attribute text.
size_t FindAttribute(const std::string& text, const std::string& name)
{
    const std::string haystack = " " + plat::UpperCase(text);
    const std::string needle = " " + plat::UpperCase(name) + "=\"";
    // The match starts at the added blank, so its index is the name's index in the text.
    return haystack.find(needle);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Escaping

std::string fsXMLEscape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '\r': out += "&#13;"; break;
        case '\n': out += "&#10;"; break;
        case '"': out += "&#34;"; break;
        case '<': out += "&#60;"; break;
        case '>': out += "&#62;"; break;
        case '&':
            if (text.compare(i, 6, "&quot;") == 0) {
                out += "&#34;";
                i += 5;
            } else {
                out += c;
            }
            break;
        default: out += c;
        }
    }
    return out;
}

std::string fsXMLUnescape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '&' && text.compare(i, 6, "&quot;") == 0) {
            out += '"';
            i += 6;
            continue;
        }
        if (text[i] == '&' && text.compare(i, 2, "&#") == 0) {
            size_t j = i + 2;
            while (j < text.size() && text[j] >= '0' && text[j] <= '9')
                ++j;
            if (j > i + 2 && j < text.size() && text[j] == ';') {
                const std::string digits = text.substr(i + 2, j - i - 2);
                long long code = 0;
                for (char d : digits) {
                    code = code * 10 + (d - '0');
                    if (code > 0x7FFFFFFF)
                        throw plat::EConvertError("'" + digits + "' is not a valid integer value");
                }
                fsAppendAnsiCode(out, code);
                i = j + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// TfsXMLItem

TfsXMLItem::~TfsXMLItem()
{
    Clear();
    Detach();
    fsReleaseObject(this); // a script may hold this item: its handle ends here
}

void TfsXMLItem::Detach()
{
    if (!parent_)
        return;
    // Searched from the end: Clear frees the last child first.
    auto& siblings = parent_->children_;
    siblings.erase(std::prev(std::find(siblings.rbegin(), siblings.rend(), this).base()));
    parent_ = nullptr;
}

void TfsXMLItem::Clear()
{
    // Without recursion, so that a tree of any depth can go: every item below is taken out of
    // the tree first, then each is freed on its own.
    std::vector<TfsXMLItem*> doomed;
    doomed.swap(children_);
    for (size_t i = 0; i < doomed.size(); ++i) {
        TfsXMLItem* item = doomed[i];
        doomed.insert(doomed.end(), item->children_.begin(), item->children_.end());
        item->children_.clear();
        item->parent_ = nullptr;
    }
    for (TfsXMLItem* item : doomed)
        delete item;
}

TfsXMLItem* TfsXMLItem::Add()
{
    auto* item = new TfsXMLItem;
    AddItem(item);
    return item;
}

void TfsXMLItem::AddItem(TfsXMLItem* item) { InsertItem(GetCount(), item); }

void TfsXMLItem::InsertItem(int index, TfsXMLItem* item)
{
    assert(item);
    // Either would leave an item that two owners free: the item inside itself, or a document's
    // root that its document frees in another tree. Only an item with children can lie above
    // this one, so a new leaf costs no walk up a deep tree.
    const bool above = item == this || (!item->children_.empty() && [&] {
        for (const TfsXMLItem* up = parent_; up; up = up->parent_)
            if (up == item)
                return true;
        return false;
    }());
    if (above)
        throw plat::EInvalidOperation("An XML item cannot be put inside itself");
    if (item->documentRoot_)
        throw plat::EInvalidOperation("The root of an XML document cannot be put in another item");
    item->Detach();
    index = std::clamp(index, 0, GetCount());
    children_.insert(children_.begin() + index, item);
    item->parent_ = this;
}

int TfsXMLItem::IndexOf(const std::string& name) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (plat::SameText(children_[static_cast<size_t>(i)]->name_, name))
            return i;
    return -1;
}

TfsXMLItem* TfsXMLItem::FindItem(const std::string& name)
{
    const int i = IndexOf(name);
    if (i >= 0)
        return GetItem(i);
    TfsXMLItem* item = Add();
    item->name_ = name;
    return item;
}

TfsXMLItem* TfsXMLItem::Root()
{
    TfsXMLItem* item = this;
    while (item->parent_)
        item = item->parent_;
    return item;
}

std::string TfsXMLItem::GetProp(const std::string& name) const
{
    const size_t at = FindAttribute(text_, name);
    if (at == std::string::npos)
        return {};
    const size_t valueStart = at + name.size() + 2; // name, '=', '"'
    const size_t valueEnd = text_.find('"', valueStart);
    return fsXMLUnescape(text_.substr(valueStart, valueEnd == std::string::npos ? std::string::npos
                                                                                : valueEnd - valueStart));
}

void TfsXMLItem::SetProp(const std::string& name, const std::string& value)
{
    const std::string attribute = name + "=\"" + fsXMLEscape(value) + "\"";
    const size_t at = FindAttribute(text_, name);
    if (at != std::string::npos) {
        const size_t valueStart = at + name.size() + 2;
        const size_t valueEnd = text_.find('"', valueStart);
        const size_t end = valueEnd == std::string::npos ? text_.size() : valueEnd + 1;
        text_.replace(at, end - at, attribute);
        return;
    }
    if (!text_.empty() && text_.back() != ' ')
        text_ += ' ';
    text_ += attribute;
}

void TfsXMLItem::CopyFrom(const TfsXMLItem& item)
{
    if (&item == this)
        return;
    Clear();
    name_ = item.name_;
    text_ = item.text_;
    data_ = item.data_;
    fsCheckStack();
    for (const TfsXMLItem* child : item.children_)
        Add()->CopyFrom(*child);
}

// ---------------------------------------------------------------------------------------------
// TfsXMLReader

TfsXMLReader::TfsXMLReader(std::istream& stream) : stream_(stream)
{
    const auto pos = stream_.tellg();
    positionKnown_ = pos != std::streampos(-1);
    startPosition_ = positionKnown_ ? static_cast<int64_t>(pos) : 0;
}

TfsXMLReader::~TfsXMLReader()
{
    if (!positionKnown_)
        return;
    stream_.clear();
    stream_.seekg(startPosition_ + consumed_);
}

bool TfsXMLReader::ReadChar(char& c)
{
    if (bufferIndex_ >= bufferLength_) {
        stream_.read(buffer_, sizeof buffer_);
        bufferLength_ = stream_.gcount();
        bufferIndex_ = 0;
        if (bufferLength_ <= 0)
            return false;
    }
    c = buffer_[bufferIndex_++];
    ++consumed_;
    return true;
}

void TfsXMLReader::ReadTag(std::string& name, std::string& attributes)
{
    name.clear();
    attributes.clear();
    char c = 0;
    for (;;) {
        // Outside tags: skip to the next '<'.
        do {
            if (!ReadChar(c))
                return;
        } while (c != '<');

        std::string collected;
        bool comment = false;
        for (;;) {
            if (!ReadChar(c))
                InvalidFormat();
            if (c == '>')
                break;
            if (c == '<')
                InvalidFormat();
            collected += c;
            if (collected.size() == 3 && collected == "!--") {
                comment = true;
                break;
            }
        }
        if (comment) {
            int dashes = 0;
            for (;;) {
                if (!ReadChar(c))
                    InvalidFormat();
                if (c == '-') {
                    dashes = dashes == 2 ? 0 : dashes + 1;
                } else {
                    if (c == '>' && dashes == 2)
                        break;
                    dashes = 0;
                }
            }
            continue;
        }
        if (!collected.empty() && collected.back() == ' ')
            collected.pop_back();
        const size_t blank = collected.find(' ');
        if (blank == std::string::npos) {
            name = plat::DecodeLegacyText(collected);
        } else {
            name = plat::DecodeLegacyText(collected.substr(0, blank));
            attributes = plat::DecodeLegacyText(collected.substr(blank + 1));
        }
        return;
    }
}

void TfsXMLReader::ReadHeader()
{
    std::string name, attributes;
    ReadTag(name, attributes);
    if (name.compare(0, 4, "?xml") != 0)
        InvalidFormat();
}

bool TfsXMLReader::ReadItem(TfsXMLItem& item)
{
    std::string name, attributes;
    ReadTag(name, attributes);
    lastTag_ = name;
    if (name.empty() || name[0] == '/')
        return false;

    bool selfClosed = false;
    if (name.back() == '/') {
        name.pop_back();
        selfClosed = true;
    } else if (!attributes.empty() && attributes.back() == '/') {
        attributes.pop_back();
        selfClosed = true;
    }
    item.SetName(name);
    item.SetText(attributes);
    if (selfClosed)
        return true;

    fsCheckStack(); // a document nested deeper than the stack allows is refused
    for (;;) {
        TfsXMLItem* child = item.Add();
        if (!ReadItem(*child)) {
            delete child;
            break;
        }
    }
    // The stream ended before the closing tag: keep what was read.
    if (!lastTag_.empty() && !plat::SameText(lastTag_, "/" + name))
        InvalidFormat();
    return true;
}

// ---------------------------------------------------------------------------------------------
// TfsXMLWriter

TfsXMLWriter::TfsXMLWriter(std::ostream& stream, bool autoIndent)
    : stream_(stream), autoIndent_(autoIndent)
{
}

TfsXMLWriter::~TfsXMLWriter() { Flush(); }

void TfsXMLWriter::Flush()
{
    if (pending_.empty())
        return;
    stream_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
    pending_.clear();
}

void TfsXMLWriter::WriteLine(const std::string& line, int level)
{
    if (autoIndent_) {
        pending_.append(static_cast<size_t>(level) * 2, ' ');
        pending_ += line;
        pending_ += "\r\n";
    } else {
        pending_ += line;
    }
    if (pending_.size() > 4096)
        Flush();
}

void TfsXMLWriter::WriteHeader() { WriteLine("<?xml version=\"1.0\"?>", 0); }

void TfsXMLWriter::WriteItem(const TfsXMLItem& item, int level)
{
    std::string tag = "<" + item.Name();
    if (!item.Text().empty()) {
        if (item.Text()[0] != ' ')
            tag += ' ';
        tag += item.Text();
    }
    if (item.GetCount() == 0) {
        WriteLine(tag + "/>", level);
        return;
    }
    WriteLine(tag + ">", level);
    fsCheckStack();
    for (int i = 0; i < item.GetCount(); ++i)
        WriteItem(*item.GetItem(i), level + 1);
    WriteLine("</" + item.Name() + ">", level);
}

// ---------------------------------------------------------------------------------------------
// TfsXMLDocument

TfsXMLDocument::TfsXMLDocument() : root_(std::make_unique<TfsXMLItem>()) { root_->documentRoot_ = true; }

TfsXMLDocument::~TfsXMLDocument() = default;

void TfsXMLDocument::LoadFromStream(std::istream& stream)
{
    root_->Clear();
    TfsXMLReader reader(stream);
    reader.ReadHeader();
    if (!reader.ReadItem(*root_)) {
        root_->SetName({});
        root_->SetText({});
    }
}

void TfsXMLDocument::SaveToStream(std::ostream& stream) const
{
    TfsXMLWriter writer(stream, autoIndent_);
    writer.WriteHeader();
    writer.WriteItem(*root_);
    writer.Flush();
}

void TfsXMLDocument::LoadFromFile(const std::string& fileName)
{
    // Read whole through the file stream, which holds a running script's reading in bounds.
    plat::TFileStream file(fileName, plat::fmOpenRead | plat::fmShareDenyWrite);
    LoadFromString(file.ReadToEnd());
}

void TfsXMLDocument::SaveToFile(const std::string& fileName) const
{
    // Written beside the file and put in its place when whole: a failed save leaves the old one.
    plat::SaveFileAtomically(fileName, SaveToString());
}

std::string TfsXMLDocument::SaveToString() const
{
    std::ostringstream out;
    SaveToStream(out);
    return out.str();
}

void TfsXMLDocument::LoadFromString(const std::string& text)
{
    std::istringstream in(text);
    LoadFromStream(in);
}

} // namespace script
