#pragma once
// The picture cache of a prepared report: the pictures of picture objects, stored once each as
// the bytes their graphic writes, one after another in cache streams held in memory or in
// temporary "frPic" files. Picture objects keep only the picture's index (1-based; 0: none).
// Saved inside the prepared report as "item" elements whose attribute stream holds the bytes
// in hexadecimal.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/streams.h"
#include "report/core/xml/xml_item.h"

namespace report {

// What the cache needs of a picture object.
class TfrxCachedPicture {
public:
    virtual ~TfrxCachedPicture() = default;
    virtual bool HasGraphic() const = 0;
    // The graphic writes itself, in its own format.
    virtual void SaveGraphic(plat::TStream& stream) const = 0;
    // Loads the picture from the whole stream (recognising the format from the bytes).
    virtual void LoadGraphic(plat::TStream& stream) = 0;
    virtual void ClearPicture() = 0;
    virtual int ImageIndex() const = 0;
    virtual void SetImageIndex(int index) = 0;
};

class TfrxPictureCache {
public:
    // A cache stream is closed and a new one begun past this size.
    static constexpr int64_t kMaxStreamSize = 1789569705;

    TfrxPictureCache() = default;
    ~TfrxPictureCache();
    TfrxPictureCache(const TfrxPictureCache&) = delete;
    TfrxPictureCache& operator=(const TfrxPictureCache&) = delete;

    // Frees every cache stream (deleting the temporary files) and empties the index.
    void Clear();
    // Stores the object's graphic and gives the object its index (0 without a graphic).
    void StorePicture(TfrxCachedPicture& picture);
    // Loads the object's picture by its index; an index out of range clears the picture.
    void RestorePicture(TfrxCachedPicture& picture);
    void SaveToXML(TfrxXMLItem& item);
    void LoadFromXML(const TfrxXMLItem& item);
    // Both take effect only while the cache has no stream.
    void SetTempDir(const std::string& folder);
    void SetUseFileCache(bool value);

    int Count() const { return static_cast<int>(index_.size()); }
    int StreamCount() const { return static_cast<int>(streams_.size()); }
    const std::vector<std::string>& TempFiles() const { return tempFiles_; }
    bool UseFileCache() const { return useFileCache_; }

private:
    struct Entry {
        int Stream;
        int64_t Position;
    };
    // A new entry at the end of the last stream (a new stream when needed); that stream.
    plat::TStream& NewItem();
    void NewCacheStream();
    int64_t LengthOf(size_t entry) const;
    std::string ReadBytes(size_t entry);

    std::vector<Entry> index_;
    std::vector<std::unique_ptr<plat::TStream>> streams_;
    std::vector<std::string> tempFiles_;
    std::string tempDir_;
    bool useFileCache_ = false;
};

} // namespace report
