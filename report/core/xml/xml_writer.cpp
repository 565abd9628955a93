#include "report/core/xml/xml_writer.h"

#include "report/core/xml/xml_item.h"
#include "report/core/xml/xml_reader.h"

namespace report {

namespace {

constexpr size_t kFlushSize = 4096;

std::string AttributePart(const TfrxXMLItem& item)
{
    std::string part;
    if (!item.Text().empty()) {
        if (item.Text()[0] != ' ')
            part = " ";
        part += item.Text();
    }
    if (item.Unloadable())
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

void TfrxXMLWriter::Flush()
{
    stream_.WriteBytes(buffer_);
    buffer_.clear();
}

void TfrxXMLWriter::WriteHeader()
{
    Put("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
}

void TfrxXMLWriter::WriteRootItem(TfrxXMLItem& item)
{
    WriteItem(item, 0);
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
    std::string start = indent + "<" + item.Name() + AttributePart(item);
    if (item.GetCount() > 0)
        start += ">";
    else if (!item.Value().empty())
        start += ">" + item.Value() + "</" + item.Name() + ">";
    else
        start += "/>";
    Put(std::move(start));
    if (item.GetCount() > 0) {
        for (int i = 0; i < item.GetCount(); ++i)
            WriteItem(*item.GetItem(i), level + 2);
        Put(indent + "</" + item.Name() + ">");
    }
    if (reload)
        item.Clear();
}

} // namespace report
