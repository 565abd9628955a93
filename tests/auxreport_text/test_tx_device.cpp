// The prepared text stream of the text device: byte-exact round trips, appending, text-only
// streams, and damaged streams that leave the device as it was.
#include <gtest/gtest.h>

#include "auxreport/text/tx_device.h"
#include "platform/component/classes.h"
#include "platform/rtl/streams.h"

using namespace auxreport;

namespace {

// A preview user data kind of a host program, with a text of its own.
class NoteData : public TprPreviewUserData {
    Q_OBJECT
public:
    std::string note;
    void SaveToStream(plat::TStream& stream) const override
    {
        stream.WriteI32(static_cast<int32_t>(note.size()));
        stream.WriteBytes(note);
    }
    void LoadFromStream(plat::TStream& stream) override
    {
        const int32_t n = stream.ReadI32();
        if (n < 0 || n > stream.Size() - stream.Position())
            throw plat::EReadError("Stream read error");
        note = stream.ReadBytes(n);
    }
};

const bool kNoteRegistered = [] {
    plat::RegisterPersistentClass<NoteData>("TestNote");
    return true;
}();

std::string Saved(const TprTextDevice& device)
{
    plat::TMemoryStream stream;
    device.SaveToStream(stream);
    stream.SetPosition(0);
    return stream.ReadToEnd();
}

void Load(TprTextDevice& device, const std::string& bytes, bool append = false)
{
    plat::TMemoryStream stream;
    stream.WriteBytes(bytes);
    stream.SetPosition(0);
    append ? device.AppendFromStream(stream) : device.LoadFromStream(stream);
}

// Single border (CP852) around "Łódź" in CP852, with bold escapes.
const std::vector<std::string> kLines = {
    "\xda\xc4\xc4\xc4\xc4\xbf",
    "\xb3\x9d\xa2\x64\xab\xb3\x1b" "B\x1a\x1b@\x1a",
    "\xc0\xc4\xc4\xc4\xc4\xd9\x1b=",
    "",
};

} // namespace

TEST(TxDevice, SavesAndLoadsByteForByte)
{
    NoteData note;
    note.note = "memo 1";
    TprTextDevice device;
    device.Lines() = kLines;
    device.AddRegion({0, 0, 5, 2, &note});
    device.AddRegion({2, 1, 3, 1, nullptr});
    const std::string first = Saved(device);
    EXPECT_EQ(first.substr(0, 8), std::string("\x01\x01\0\0\x02\0\0\0", 8));

    TprTextDevice copy;
    Load(copy, first);
    EXPECT_EQ(copy.Lines(), kLines);
    ASSERT_EQ(copy.Regions().size(), 2u);
    EXPECT_EQ(copy.Regions()[0].Right, 5);
    ASSERT_NE(copy.Regions()[0].UserData, nullptr);
    EXPECT_EQ(static_cast<NoteData*>(copy.Regions()[0].UserData)->note, "memo 1");
    EXPECT_EQ(copy.Regions()[1].UserData, nullptr);
    EXPECT_EQ(Saved(copy), first);
}

TEST(TxDevice, AppendShiftsRegionsAndTextStreamsHaveNoRegions)
{
    TprTextDevice part;
    part.Lines().assign(10, "x");
    part.AddRegion({1, 2, 4, 4, nullptr});
    const std::string bytes = Saved(part);

    TprTextDevice device;
    device.Lines().assign(50, "y");
    Load(device, bytes, true);
    ASSERT_EQ(device.Lines().size(), 60u);
    EXPECT_EQ(device.Lines()[50], "x");
    ASSERT_EQ(device.Regions().size(), 1u);
    EXPECT_EQ(device.Regions()[0].Top, 52);
    EXPECT_EQ(device.Regions()[0].Bottom, 54);

    TprTextDevice text;
    Load(text, "first\r\nsecond\nthird\r\xb3\r\n");
    EXPECT_EQ(text.Lines(), (std::vector<std::string>{"first", "second", "third", "\xb3"}));
    EXPECT_TRUE(text.Regions().empty());
    Load(text, "ab");
    EXPECT_EQ(text.Lines(), (std::vector<std::string>{"ab"}));
}

TEST(TxDevice, DamagedStreamLeavesTheDeviceAsItWas)
{
    NoteData note;
    note.note = "memo";
    TprTextDevice source;
    source.Lines() = kLines;
    source.AddRegion({0, 0, 5, 2, &note});
    const std::string good = Saved(source);

    std::string hugeCount = good;
    hugeCount[4] = '\x7f';
    std::string negativeName = good;
    negativeName.replace(24, 4, std::string("\xff\xff\xff\xff", 4));
    std::string unknownClass = good;
    unknownClass.replace(28, 8, "TestNotX");
    struct Case { const char* name; std::string bytes; const char* message; };
    const Case cases[] = {
        {"cut in a region", good.substr(0, 20), "Stream read error"},
        {"cut in the user data", good.substr(0, 40), "Stream read error"},
        {"count past the stream", hugeCount, "Stream read error"},
        {"negative name length", negativeName, "Stream read error"},
        {"unknown class", unknownClass, "Error get class by name [TestNotX], possibly not registered"},
    };
    for (const Case& c : cases) {
        TprTextDevice device;
        device.Lines() = {"old"};
        device.AddRegion({1, 1, 1, 1, nullptr});
        try {
            Load(device, c.bytes);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const plat::Exception& e) {
            EXPECT_EQ(e.Message(), c.message) << c.name;
        }
        EXPECT_EQ(device.Lines(), (std::vector<std::string>{"old"})) << c.name;
        EXPECT_EQ(device.Regions().size(), 1u) << c.name;
    }
}

TEST(TxDevice, ClearEmptiesEverything)
{
    TprTextDevice device;
    NoteData note;
    device.AddRegion({0, 0, 1, 1, &note});
    device.Lines() = kLines;
    Load(device, Saved(device), true);
    device.Clear();
    EXPECT_TRUE(device.Lines().empty());
    EXPECT_TRUE(device.Regions().empty());
    EXPECT_EQ(device.PageStartLine(), 0);
    EXPECT_EQ(device.CurrentFontStyle(), nullptr);
    EXPECT_EQ(device.CurrentFontOptions().Count(), 0);
}

#include "test_tx_device.moc"
