#include "controls/kvccontainers.h"
#include "platform/component/classes.h"

#include <gtest/gtest.h>

using namespace kvc;

namespace {

std::string Bytes(plat::TMemoryStream& m)
{
    return std::string(reinterpret_cast<const char*>(m.Memory()), size_t(m.Size()));
}

std::string Record(TKvcListItem& item)
{
    plat::TMemoryStream m;
    item.WriteData(m);
    return Bytes(m);
}

std::string I32(int32_t v)
{
    plat::TStringStream s;
    s.WriteI32(v);
    return s.DataString();
}

std::string WaveImage()
{
    return "RIFF" + I32(40) + "WAVEfmt " + I32(16) + std::string(16, '\x01') + "data" + I32(4) + "abcd";
}

// A string list like the register's stored SQL texts.
void FillSqlList(TKvcStringList& list)
{
    auto add = [&](const std::string& description, int ident, std::vector<std::string> lines) {
        auto* item = list.GetItem(list.AddItem());
        item->Description = description;
        item->SetIdent(ident);
        for (const auto& l : lines)
            item->Items().Add(l);
    };
    add("LoginIsAdmin", 0, {"SELECT rolsuper FROM pg_roles", "WHERE rolname = current_user"});
    add("Sprzęt", 7, {"SELECT * FROM sprzet"});
    add("Pusty", 300, {});
}

std::vector<std::string> Lines(const plat::TStrings& s)
{
    std::vector<std::string> r;
    for (int k = 0; k < s.Count(); ++k)
        r.push_back(s[k]);
    return r;
}

} // namespace

TEST(Items, StringItemRecordsAreByteExact)
{
    TKvcStringList list;
    FillSqlList(list);
    const std::string text = "SELECT rolsuper FROM pg_roles\r\nWHERE rolname = current_user\r\n";
    EXPECT_EQ(Record(*list.GetItem(0)), "\x0A\x0CLoginIsAdmin" + I32(int32_t(text.size())) + text);
    // Descriptions are stored in the ANSI code page; the ident field follows them.
    EXPECT_EQ(Record(*list.GetItem(1)),
              "\x0E\x06Sprz\xEAt" + I32(7) + I32(22) + "SELECT * FROM sprzet\r\n");
    EXPECT_EQ(Record(*list.GetItem(2)), "\x06\x05Pusty" + I32(300));

    TKvcStringListItem empty;
    EXPECT_EQ(Record(empty), std::string(1, '\0'));
    empty.Compressed = true; // compressed but without lines: only the header
    EXPECT_EQ(Record(empty), "\x01");

    TKvcStringListItem longName;
    longName.Description = std::string(300, 'd');
    EXPECT_EQ(Record(longName), "\x02\x2C" + std::string(44, 'd'));
}

TEST(Items, HeadersReadBack)
{
    struct Case {
        const char* name;
        std::string record;
        std::string description;
        int ident;
        bool compressed;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"ident of 65536 reads as 0", "\x04" + I32(65536), "", 0, false, {}},
        {"ident keeps the low 16 bits", "\x04" + I32(0x12345), "", 0x2345, false, {}},
        {"ANSI description", std::string("\x02\x03\xB3\xF3\xBF", 5), "łóż", 0, false, {}},
        {"text split at CR LF, LF and CR", "\x08" + I32(8) + "a\r\nb\nc\rd", "", 0, false,
         {"a", "b", "c", "d"}},
        {"compressed text", "\x09" + I32(11) + I32(7) + "\x80" + "x\r\ny\r\n", "", 0, true, {"x", "y"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TKvcStringListItem item;
        item.Items().Add("old");
        plat::TStringStream s(c.record);
        item.ReadData(s);
        EXPECT_EQ(item.Description, c.description);
        EXPECT_EQ(item.Ident(), c.ident);
        EXPECT_EQ(item.Compressed, c.compressed);
        EXPECT_EQ(Lines(item.Items()), c.lines);
        EXPECT_EQ(s.Position(), int64_t(c.record.size()));
    }
}

TEST(Items, ContainersRoundTripIndexedAndPlain)
{
    TKvcStringList list;
    FillSqlList(list);
    list.GetItem(1)->Compressed = true;
    for (bool indexed : {false, true}) {
        SCOPED_TRACE(indexed);
        plat::TMemoryStream m;
        list.SaveToStream(m, indexed);
        EXPECT_EQ(m.Position(), m.Size());
        m.SetPosition(0);
        ASSERT_EQ(m.ReadI32(), 3);
        if (indexed) {
            // The table holds each record's absolute position.
            const int32_t first = m.ReadI32(), second = m.ReadI32();
            EXPECT_EQ(first, 16);
            m.SetPosition(second);
            TKvcStringListItem item;
            item.ReadData(m);
            EXPECT_EQ(item.Description, "Sprzęt");
        }
        m.SetPosition(0);
        TKvcStringList back;
        back.LoadFromStream(m, indexed);
        ASSERT_EQ(back.Count(), 3);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(back.GetItem(k)->Description, list.GetItem(k)->Description);
            EXPECT_EQ(back.GetItem(k)->Ident(), list.GetItem(k)->Ident());
            EXPECT_EQ(back.GetItem(k)->Compressed, list.GetItem(k)->Compressed);
            EXPECT_EQ(Lines(back.GetItem(k)->Items()), Lines(list.GetItem(k)->Items()));
        }
    }
    TKvcStringList empty;
    plat::TMemoryStream m;
    empty.SaveToStream(m, true);
    EXPECT_EQ(Bytes(m), I32(0));
}

TEST(Items, BitmapAndWaveItemsRoundTrip)
{
    QImage picture(10, 3, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));
    picture.setPixel(2, 1, qRgb(0, 0, 255));
    TKvcWave wave;
    plat::TStringStream waveBytes(WaveImage());
    wave.LoadFromStream(waveBytes);

    struct Case {
        TKvcSavePixelFormat format;
        bool compressed;
        uint8_t flags;
    };
    for (const Case& c : {Case{spfDefault, false, 0x08}, Case{spf4bit, false, 0x28},
                          Case{spf8bit, true, 0x49}, Case{spfMono, true, 0x19}}) {
        SCOPED_TRACE(int(c.flags));
        TKvcBitmapList list;
        auto* item = static_cast<TKvcBitmapListItem*>(list.GetItem(list.AddItem()));
        item->SetBitmap(picture);
        item->PixelFormat = c.format;
        item->Compressed = c.compressed;
        plat::TMemoryStream m;
        list.SaveToStream(m, true);
        EXPECT_EQ(uint8_t(Bytes(m)[8]), c.flags);
        m.SetPosition(0);
        TKvcBitmapList back;
        back.LoadFromStream(m, true);
        auto* got = static_cast<TKvcBitmapListItem*>(back.GetItem(0));
        EXPECT_EQ(got->PixelFormat, c.format);
        ASSERT_EQ(got->Bitmap().size(), picture.size());
        if (c.format != spfMono) {
            EXPECT_EQ(got->Bitmap().pixel(2, 1) & 0xFFFFFF, 0x0000FFu);
        }
    }
    // A 16-colour picture is stored as its BMP file image behind the byte count.
    TKvcBitmapListItem item;
    item.SetBitmap(QImage(16, 16, QImage::Format_RGB32));
    item.PixelFormat = spf4bit;
    const std::string record = Record(item);
    EXPECT_EQ(record.substr(0, 7), "\x28" + I32(246) + "BM");
    EXPECT_EQ(record.size(), 1u + 4 + 246);

    for (bool compressed : {false, true}) {
        TKvcWaveList list;
        auto* w = static_cast<TKvcWaveListItem*>(list.GetItem(list.AddItem()));
        w->SetWave(wave);
        w->Compressed = compressed;
        if (!compressed) {
            EXPECT_EQ(Record(*w), "\x08" + I32(int32_t(WaveImage().size())) + WaveImage());
        }
        plat::TMemoryStream m;
        list.SaveToStream(m, false);
        m.SetPosition(0);
        TKvcWaveList back;
        back.LoadFromStream(m, false);
        auto* got = static_cast<TKvcWaveListItem*>(back.GetItem(0));
        ASSERT_FALSE(got->Wave().IsEmpty());
        EXPECT_EQ(got->Wave().DataSize(), int(WaveImage().size()));
    }
}

TEST(Items, TruncatedContainerStreamsRaiseTheReadErrorAndKeepCompleteItems)
{
    TKvcStringList list;
    FillSqlList(list);
    list.GetItem(0)->Compressed = true;
    plat::TMemoryStream m;
    list.SaveToStream(m, false);
    const std::string full = Bytes(m);
    for (size_t len = 0; len < full.size(); ++len) {
        plat::TStringStream cut(full.substr(0, len));
        TKvcStringList back;
        int changes = 0;
        back.OnChange = [&](QObject*) { ++changes; };
        EXPECT_THROW(back.LoadFromStream(cut, false), plat::EReadError) << len;
        EXPECT_LT(back.Count(), 3);
        EXPECT_EQ(changes, 1); // the update is ended with a notification
        for (int k = 0; k < back.Count(); ++k)
            EXPECT_EQ(back.GetItem(k)->Description, list.GetItem(k)->Description);
    }
    // Counts and lengths that do not fit the stream.
    for (const std::string& hostile :
         {I32(2'000'000'000), I32(1) + "\x08" + I32(-5), I32(1) + "\x08" + I32(0x7FFFFFFF) + "abc",
          I32(1) + "\x09" + I32(8) + I32(40000) + "xxxx", I32(1) + "\x09" + I32(8) + I32(0) + "xxxx",
          I32(1) + "\x09" + I32(9) + I32(5) + "\x40\x80\x00\x00\x13"}) {
        plat::TStringStream s(hostile);
        TKvcStringList back;
        EXPECT_THROW(back.LoadFromStream(s, false), plat::EReadError);
        EXPECT_EQ(back.Count(), 0);
    }
}

TEST(Items, IndexErrorsAssignAndChangeLinks)
{
    TKvcStringList list;
    for (int k = 0; k < 5; ++k)
        list.AddItem();
    try {
        list.GetItem(5);
        FAIL();
    } catch (const plat::EListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (5)");
    }

    TKvcStringList source;
    FillSqlList(source);
    source.DefaultCompressed = true;
    int changes = 0, notices = 0;
    list.OnChange = [&](QObject* sender) {
        EXPECT_EQ(sender, &list);
        ++changes;
    };
    TKvcChangeLink link;
    link.OnChange = [&](QObject* sender) {
        EXPECT_EQ(sender, &list);
        ++notices;
    };
    list.RegisterChanges(&link);
    list.Assign(source);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(notices, 3);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_TRUE(list.DefaultCompressed);
    EXPECT_EQ(Lines(list.GetItem(0)->Items()), Lines(source.GetItem(0)->Items()));

    TKvcWaveList other;
    EXPECT_THROW(list.Assign(other), plat::EConvertError);

    // An item freed from outside leaves the list; a link that goes unregisters itself.
    delete list.GetItem(1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItem(1)->Description, "Pusty");
    {
        TKvcChangeLink shortLived;
        list.RegisterChanges(&shortLived);
    }
    list.Change();
    EXPECT_EQ(notices, 4);
    list.UnRegisterChanges(&link);
    EXPECT_EQ(link.Sender, nullptr);
}

TEST(Items, ItemClassesAreRegisteredForStoredForms)
{
    TKvcStringList strings;
    TKvcWaveList waves;
    TKvcBitmapList bitmaps;
    EXPECT_EQ(strings.ListKind(), 3);
    EXPECT_EQ(waves.ListKind(), 2);
    EXPECT_EQ(bitmaps.ListKind(), 1);
    for (const char* name : {"TKvcStringListItem", "TKvcWaveListItem", "TKvcBitmapListItem"})
        EXPECT_TRUE(plat::IsClassRegistered(name)) << name;
    std::unique_ptr<plat::TComponent> item(plat::CreateComponent("TKvcStringListItem", nullptr));
    EXPECT_NE(dynamic_cast<TKvcStringListItem*>(item.get()), nullptr);
}
