// The picture cache of a prepared report: pictures stored once, restored by index, saved as
// hexadecimal items and loaded back, in memory or in temporary "frPic" files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "report/core/prepared/picture_cache.h"
#include "report/core/xml/xml_item.h"
#include "support/temp_dir.h"

using namespace report;

namespace {

// A picture object whose graphic is a byte string.
class FakePicture : public TfrxCachedPicture {
public:
    explicit FakePicture(std::string bytes = {}) : bytes(std::move(bytes)) {}
    bool HasGraphic() const override { return !bytes.empty(); }
    void SaveGraphic(plat::TStream& stream) const override
    {
        stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    }
    void LoadGraphic(plat::TStream& stream) override
    {
        // As a picture loader does: everything up to the end of the stream.
        bytes.assign(static_cast<size_t>(stream.Size() - stream.Position()), '\0');
        stream.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    }
    void ClearPicture() override { bytes.clear(); }
    int ImageIndex() const override { return index; }
    void SetImageIndex(int i) override { index = i; }

    std::string bytes;
    int index = -1;
};

std::vector<std::string> Samples()
{
    std::string binary;
    for (int i = 0; i < 256; ++i)
        binary += static_cast<char>(i);
    return {"\x89PNG\r\n\x1a\n-one", binary, std::string("\xff\xd8\xff\x00jpeg", 8)};
}

std::vector<std::string> FilesIn(const std::string& dir)
{
    std::vector<std::string> names;
    for (const QString& name : QDir(QString::fromStdString(dir)).entryList(QDir::Files))
        names.push_back(name.toStdString());
    return names;
}

} // namespace

TEST(PictureCache, StoresRestoresSavesAndLoads)
{
    for (bool inFiles : {false, true}) {
        SCOPED_TRACE(inFiles ? "file cache" : "memory");
        testsupport::TempDir dir;
        TfrxPictureCache cache;
        cache.SetTempDir(dir.path());
        cache.SetUseFileCache(inFiles);
        std::vector<FakePicture> pictures;
        for (const std::string& bytes : Samples())
            pictures.emplace_back(bytes);
        for (FakePicture& p : pictures)
            cache.StorePicture(p);
        EXPECT_EQ(pictures[0].index, 1);
        EXPECT_EQ(pictures[2].index, 3);
        EXPECT_EQ(cache.Count(), 3);
        if (inFiles) {
            ASSERT_EQ(FilesIn(dir.path()).size(), 1u);
            EXPECT_EQ(FilesIn(dir.path())[0].rfind("frPic", 0), 0u);
        } else {
            EXPECT_TRUE(FilesIn(dir.path()).empty());
        }

        // Restored in any order, each exactly as written.
        for (int i : {2, 0, 1}) {
            FakePicture restored;
            restored.index = i + 1;
            cache.RestorePicture(restored);
            EXPECT_EQ(restored.bytes, Samples()[static_cast<size_t>(i)]) << i;
        }

        TfrxXMLItem section;
        section.Add()->SetName("stale");
        cache.SaveToXML(section);
        ASSERT_EQ(section.GetCount(), 3);
        EXPECT_EQ(section[0]->Name(), "item");
        EXPECT_EQ(section[0]->GetProp("stream"), "89504E470D0A1A0A2D6F6E65");
        EXPECT_EQ(section[2]->GetProp("stream"), "FFD8FF006A706567");

        TfrxPictureCache loaded;
        loaded.SetTempDir(dir.path());
        loaded.SetUseFileCache(inFiles);
        loaded.LoadFromXML(section);
        EXPECT_EQ(loaded.Count(), 3);
        for (int i = 1; i <= 3; ++i) {
            FakePicture restored;
            restored.index = i;
            loaded.RestorePicture(restored);
            EXPECT_EQ(restored.bytes, Samples()[static_cast<size_t>(i - 1)]) << i;
        }
        cache.Clear();
        loaded.Clear();
        EXPECT_TRUE(FilesIn(dir.path()).empty());
        EXPECT_EQ(cache.Count(), 0);
    }
}

TEST(PictureCache, NoGraphicAndIndexesOutOfRangeClearThePicture)
{
    TfrxPictureCache cache;
    FakePicture empty;
    cache.StorePicture(empty);
    EXPECT_EQ(empty.index, 0);
    EXPECT_EQ(cache.Count(), 0);
    FakePicture stored("abc");
    cache.StorePicture(stored);
    for (int index : {0, -3, 2, 99}) {
        FakePicture p("left over");
        p.index = index;
        cache.RestorePicture(p);
        EXPECT_EQ(p.bytes, "") << index;
    }
}

TEST(PictureCache, FileCacheIsChosenBeforeTheFirstPicture)
{
    testsupport::TempDir dir;
    TfrxPictureCache cache;
    cache.SetTempDir(dir.path());
    FakePicture p("x");
    cache.StorePicture(p);
    cache.SetUseFileCache(true);
    cache.SetTempDir("/nonexistent");
    EXPECT_FALSE(cache.UseFileCache());
    cache.StorePicture(p);
    EXPECT_TRUE(FilesIn(dir.path()).empty());
    EXPECT_EQ(cache.StreamCount(), 1);

    // A folder where no file can be made fails the store with the file error.
    TfrxPictureCache broken;
    broken.SetUseFileCache(true);
    broken.SetTempDir(dir.file("missing/sub"));
    EXPECT_THROW(broken.StorePicture(p), plat::EFCreateError);
}
