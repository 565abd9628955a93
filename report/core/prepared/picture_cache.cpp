#include "report/core/prepared/picture_cache.h"

#include <cassert>
#include <cstdio>

#include "report/core/util/stream_utils.h"
#include "report/core/util/temp_files.h"

namespace report {

TfrxPictureCache::~TfrxPictureCache() { Clear(); }

void TfrxPictureCache::Clear()
{
    streams_.clear();
    for (const std::string& name : tempFiles_)
        std::remove(name.c_str());
    tempFiles_.clear();
    index_.clear();
}

void TfrxPictureCache::SetTempDir(const std::string& folder)
{
    if (streams_.empty())
        tempDir_ = folder;
}

void TfrxPictureCache::SetUseFileCache(bool value)
{
    if (streams_.empty())
        useFileCache_ = value;
}

void TfrxPictureCache::NewCacheStream()
{
    if (useFileCache_) {
        const std::string name = frxCreateTempFileIn(tempDir_, "frPic");
        tempFiles_.push_back(name);
        streams_.push_back(std::make_unique<plat::TFileStream>(name, plat::fmOpenReadWrite));
    } else {
        streams_.push_back(std::make_unique<plat::TMemoryStream>());
    }
}

plat::TStream& TfrxPictureCache::NewItem()
{
    if (streams_.empty() || streams_.back()->Size() > kMaxStreamSize)
        NewCacheStream();
    plat::TStream& stream = *streams_.back();
    index_.push_back({static_cast<int>(streams_.size()) - 1, stream.Size()});
    stream.Seek(0, plat::soFromEnd);
    return stream;
}

int64_t TfrxPictureCache::LengthOf(size_t entry) const
{
    const Entry& e = index_[entry];
    if (entry + 1 < index_.size() && index_[entry + 1].Stream == e.Stream)
        return index_[entry + 1].Position - e.Position;
    return streams_[static_cast<size_t>(e.Stream)]->Size() - e.Position;
}

std::string TfrxPictureCache::ReadBytes(size_t entry)
{
    plat::TStream& stream = *streams_[static_cast<size_t>(index_[entry].Stream)];
    std::string bytes(static_cast<size_t>(LengthOf(entry)), '\0');
    stream.Seek(index_[entry].Position, plat::soFromBeginning);
    stream.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    return bytes;
}

void TfrxPictureCache::StorePicture(TfrxCachedPicture& picture)
{
    if (!picture.HasGraphic()) {
        picture.SetImageIndex(0);
        return;
    }
    picture.SetImageIndex(Count() + 1);
    picture.SaveGraphic(NewItem());
}

void TfrxPictureCache::RestorePicture(TfrxCachedPicture& picture)
{
    const int index = picture.ImageIndex();
    if (index <= 0 || index > Count()) {
        picture.ClearPicture();
        return;
    }
    plat::TStringStream bytes(ReadBytes(static_cast<size_t>(index - 1)));
    picture.LoadGraphic(bytes);
}

void TfrxPictureCache::SaveToXML(TfrxXMLItem& item)
{
    item.Clear();
    for (size_t i = 0; i < index_.size(); ++i) {
        plat::TStringStream bytes(ReadBytes(i));
        TfrxXMLItem* child = item.Add();
        child->SetName("item");
        child->SetProp("stream", frxStreamToHex(bytes));
    }
}

void TfrxPictureCache::LoadFromXML(const TfrxXMLItem& item)
{
    Clear();
    for (int i = 0; i < item.GetCount(); ++i) {
        plat::TStream& stream = NewItem();
        plat::TStringStream bytes;
        frxHexToStream(item.GetItem(i)->GetProp("stream"), bytes);
        const std::string& data = bytes.DataString();
        stream.WriteBuffer(data.data(), static_cast<int64_t>(data.size()));
    }
}

} // namespace report
