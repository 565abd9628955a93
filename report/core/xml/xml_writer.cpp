#include "report/core/xml/xml_writer.h"

#include <cassert>

#include "report/core/xml/xml_item.h"
#include "report/core/xml/xml_reader.h"

namespace report {

namespace {

constexpr size_t kFlushSize = 4096;

std::string AttributePart(std::string_view text, bool unloadable)
{
    std::string part;
    if (!text.empty()) {
        if (text[0] != ' ')
            part = " ";
        part += text;
    }
    if (unloadable)
        part += " ld=\"0\"";
    return part;
}

} // namespace

void TfrxXMLWriter::Put(std::string piece)
{
    buffer_ += piece;
    if (autoIndent_)
        buffer_ += "\r\n";
    if (buffer_.size() > kFlushSize)
        Flush();
}

void TfrxXMLWriter::PutPieces(std::initializer_list<std::string_view> pieces)
{
    for (std::string_view piece : pieces)
        buffer_ += piece;
    if (autoIndent_)
        buffer_ += "\r\n";
    if (buffer_.size() > kFlushSize)
        Flush();
}

void TfrxXMLWriter::Flush()
{
    stream_.WriteBytes(buffer_);
    buffer_.clear();
}

void TfrxXMLWriter::WriteHeader()
{
    Put("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
}

void TfrxXMLWriter::WriteRootItem(TfrxXMLItem& item, int indent)
{
    assert(indent >= 0);
    WriteItem(item, indent);
    Flush();
}

void TfrxXMLWriter::WriteItem(TfrxXMLItem& item, int level)
{
    plat::TStream* source = item.InSwapFile() ? swapFile_ : backing_;
    const bool reload = source && item.Unloadable() && !item.Loaded();
    if (reload) {
        // The element is written as it stands in memory, with the children it had swapped out.
        const std::string text = item.Text();
        source->SetPosition(item.Offset());
        {
            TfrxXMLReader reader(*source);
            reader.ReadRootItem(item, true);
        }
        item.SetText(text);
    }
    const std::string indent(autoIndent_ ? static_cast<size_t>(level) : 0, ' ');
    std::string start = indent + "<" + item.Name() + AttributePart(item.Text(), item.Unloadable());
    if (item.GetCount() > 0)
        start += ">";
    else if (!item.Value().empty())
        start += ">" + item.Value() + "</" + item.Name() + ">";
    else
        start += "/>";
    Put(std::move(start));
    if (item.GetCount() > 0) {
        if (const std::vector<TfrxXMLItem::TRecord>* records = item.Records())
            WriteRecords(*records, level + 2);
        else
            for (int i = 0; i < item.GetCount(); ++i)
                WriteItem(*item.GetItem(i), level + 2);
        Put(indent + "</" + item.Name() + ">");
    }
    if (reload)
        item.Clear();
}

// Records are written as the elements they stand for would be, piece by piece into the buffer.
void TfrxXMLWriter::WriteRecords(const std::vector<TfrxXMLItem::TRecord>& records, int level)
{
    std::string blanks;
    auto indent = [&](int recordLevel) {
        const size_t size = autoIndent_ ? static_cast<size_t>(level + 2 * recordLevel) : 0;
        if (blanks.size() < size)
            blanks.assign(size, ' ');
        return std::string_view(blanks).substr(0, size);
    };
    // The records whose end tags are still to come.
    std::vector<const TfrxXMLItem::TRecord*> open;
    auto close = [&](int downTo) {
        while (!open.empty() && open.back()->Level >= downTo) {
            PutPieces({indent(open.back()->Level), "</", open.back()->Name(), ">"});
            open.pop_back();
        }
    };
    for (size_t i = 0; i < records.size(); ++i) {
        const TfrxXMLItem::TRecord& record = records[i];
        close(record.Level);
        const bool parent = i + 1 < records.size() && records[i + 1].Level > record.Level;
        const std::string_view text = record.Text();
        PutPieces({indent(record.Level), "<", record.Name(), !text.empty() && text[0] != ' ' ? " " : "", text,
                   parent ? ">" : "/>"});
        if (parent)
            open.push_back(&record);
    }
    close(0);
}

} // namespace report
