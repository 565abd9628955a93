// String lists as item-stream resources: text source, round trip, the program's ListaSQL, and
// the global container.
#include "controls/kvccontainer.h"
#include "controls/kvcresources.h"
#include "support/build_folders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace kvc;

namespace {

std::string ReadFile(const std::string& FileName)
{
    std::ifstream file(FileName, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string SourceDir()
{
    return testsupport::SourceFolder();
}

} // namespace

TEST(StringResources, SourceRoundTripsThroughTheItemStream)
{
    TKvcStringList list;
    StringListFromSource("# comment\n\n@item 0 Pierwszy\nSELECT 1\n  FROM dual\n\n@item 7 Zażółć gęślą\r\n"
                         "a\r\n\r\nb\r\n\r\n@item 9\n",
                         list);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetItem(0)->Items().Text(), "SELECT 1\r\n  FROM dual\r\n");
    EXPECT_EQ(list.GetItem(1)->Description, "Zażółć gęślą");
    EXPECT_EQ(list.GetItem(1)->Ident(), 7);
    EXPECT_EQ(list.GetItem(1)->Items().Text(), "a\r\n\r\nb\r\n"); // inner blank lines stay
    EXPECT_TRUE(list.GetItem(2)->IsEmpty());

    plat::TMemoryStream stream;
    SaveItemStreamResource(list, stream);
    stream.SetPosition(0);
    TKvcStringList copy;
    LoadItemStreamResource(copy, stream);
    ASSERT_EQ(copy.Count(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(copy.GetItem(k)->Description, list.GetItem(k)->Description);
        EXPECT_EQ(copy.GetItem(k)->Ident(), list.GetItem(k)->Ident());
        EXPECT_EQ(copy.GetItem(k)->Items().Text(), list.GetItem(k)->Items().Text());
    }
    // A bitmap list does not take a string list's resource.
    stream.SetPosition(0);
    TKvcBitmapList bitmaps;
    EXPECT_THROW(LoadItemStreamResource(bitmaps, stream), plat::EReadError);
}

TEST(StringResources, MalformedSourcesNameTheLine)
{
    for (const char* source : {"text before any item\n", "@item x Opis\n", "@item 70000 Opis\n", "@item 1x\n",
                               "@itemy 1 Opis\n"}) {
        TKvcStringList list;
        EXPECT_THROW(StringListFromSource(source, list), plat::EConvertError) << source;
    }
}

TEST(StringResources, ListaSqlResourceOfTheProgram)
{
    // The build makes the resource from the text source; both give the same list.
    const std::string built = std::string(testsupport::BuildFolder()) + "/app/resources/ListaSQL.kvc";
    const std::string bytes = ReadFile(built);
    ASSERT_FALSE(bytes.empty()) << built;
    TKvcStringList fromSource;
    StringListFromSource(ReadFile(SourceDir() + "/app/resources/lista_sql.txt"), fromSource);
    plat::TMemoryStream expected;
    SaveItemStreamResource(fromSource, expected);
    EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(expected.Memory()), size_t(expected.Size())));

    plat::TFileStream file(built, plat::fmOpenRead);
    TKvcStringList lista;
    LoadItemStreamResource(lista, file);
    ASSERT_EQ(lista.Count(), 5);
    const struct {
        int index;
        const char* description;
        uint8_t flags;
        const char* text;
    } items[] = {
        {0, "LoginIsAdmin", 0x0A,
         "SELECT CAST(count(*) AS integer) AS \"Jest\"\r\nFROM pg_catalog.pg_roles\r\nWHERE rolname = :Login AND rolsuper\r\n"},
        {3, "SetPolski", 0x0E, "SET DateStyle = 'ISO, DMY'\r\n"},
        {4, "SetData", 0x0E, "SELECT LOCALTIMESTAMP AS \"DataSQL\"\r\n"},
    };
    for (const auto& item : items) {
        TKvcStringListItem* entry = lista.GetItem(item.index);
        EXPECT_EQ(entry->Description, item.description);
        EXPECT_EQ(entry->Ident(), item.index);
        EXPECT_EQ(entry->GetFlags(), item.flags);
        EXPECT_FALSE(entry->Compressed);
        EXPECT_EQ(entry->Items().Text(), item.text);
    }
    EXPECT_EQ(lista.GetItem(1)->GetFlags(), 0x0E);
}

TEST(StringResources, MissingProgramResourceRaisesTheOpenError)
{
    TKvcStringList list;
    EXPECT_THROW(LoadProgramResource(list, "NoSuchResource"), plat::EFOpenError);
    EXPECT_NE(ItemStreamResourceFile("ListaSQL").find("/resources/ListaSQL.kvc"), std::string::npos);
}

TEST(GlobalContainer, ListsAndDesignTimeCopies)
{
    TKvcContainer& global = KvcGlobalContainer();
    EXPECT_EQ(global.StringList()->ListKind(), 3);
    EXPECT_EQ(global.BitmapList()->ListKind(), 1);
    EXPECT_EQ(global.WaveList()->ListKind(), 2);

    TKvcContainer container;
    int changes = 0;
    container.OnChange = [&](QObject*) { ++changes; };
    container.StringList()->AddItem();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(global.StringList()->Count(), 0); // at run time nothing is passed on

    container.SetDesigning(true);
    StringListFromSource("@item 5 Opis\ntekst\n", *container.StringList());
    ASSERT_EQ(global.StringList()->Count(), 1);
    EXPECT_EQ(global.StringList()->GetItem(0)->Ident(), 5);
    global.StringList()->Clear();
}
