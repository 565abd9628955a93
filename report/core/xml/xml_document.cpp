#include "report/core/xml/xml_document.h"

#include <cstdio>

#include "report/core/util/temp_files.h"
#include "report/core/xml/xml_reader.h"
#include "report/core/xml/xml_writer.h"

namespace report {

TfrxXMLDocument::TfrxXMLDocument() : root_(std::make_unique<TfrxXMLItem>()) {}

TfrxXMLDocument::~TfrxXMLDocument()
{
    CloseSwap();
}

void TfrxXMLDocument::CloseSwap()
{
    backing_.reset();
    if (swapFile_) {
        swapFile_.reset();
        std::remove(swapFileName_.c_str());
    }
    swapFileName_.clear();
}

void TfrxXMLDocument::Clear()
{
    root_->Clear();
    CloseSwap();
}

void TfrxXMLDocument::Read(plat::TStream& stream, bool loadAll)
{
    CloseSwap();
    root_->Clear();
    root_->SetOffset(0);
    TfrxXMLReader reader(stream);
    reader.ReadHeader();
    ansiStrings_ = reader.AnsiStrings();
    reader.ReadRootItem(*root_, loadAll);
}

void TfrxXMLDocument::LoadFromStream(plat::TStream& stream)
{
    Read(stream, true);
}

void TfrxXMLDocument::LoadFromStream(std::unique_ptr<plat::TStream> stream, bool partialLoading)
{
    Read(*stream, !partialLoading);
    if (partialLoading)
        backing_ = std::move(stream);
}

void TfrxXMLDocument::SaveToStream(plat::TStream& stream)
{
    TfrxXMLWriter writer(stream);
    writer.SetAutoIndent(autoIndent_);
    writer.SetSwapStreams(swapFile_.get(), backing_.get());
    writer.WriteHeader();
    writer.WriteRootItem(*root_);
}

plat::TStream& TfrxXMLDocument::SwapFile()
{
    if (!swapFile_) {
        const std::string folder = frxDirectoryExists(tempDir_) ? tempDir_ : std::string();
        swapFileName_ = frxCreateTempFileIn(folder);
        swapFile_ = std::make_unique<plat::TFileStream>(swapFileName_, plat::fmOpenReadWrite);
    }
    return *swapFile_;
}

void TfrxXMLDocument::UnloadItem(TfrxXMLItem* item)
{
    if (!item->Loaded() || !item->Unloadable())
        return;
    plat::TStream& swap = SwapFile();
    const int64_t offset = swap.Seek(0, plat::soFromEnd);
    TfrxXMLWriter writer(swap);
    writer.WriteRootItem(*item);
    item->SetOffset(offset);
    item->SetInSwapFile(true);
    item->Clear();
    item->SetLoaded(false);
}

void TfrxXMLDocument::LoadItem(TfrxXMLItem* item)
{
    plat::TStream* source = item->InSwapFile() ? swapFile_.get() : backing_.get();
    if (!source || !item->Unloadable() || item->Loaded())
        return;
    const std::string text = item->Text();
    source->SetPosition(item->Offset());
    {
        TfrxXMLReader reader(*source);
        reader.ReadRootItem(*item, true);
    }
    item->SetText(text);
    item->SetLoaded(true);
}

} // namespace report
