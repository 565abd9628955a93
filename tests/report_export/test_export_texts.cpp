// The export filters' texts and the cached output stream.
#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "report/core/resources/frx_res.h"
#include "report/export/resources/export_texts.h"
#include "report/export/util/cached_stream.h"

using namespace report;

namespace {

// An inner stream that records every write it receives and can be told to take fewer bytes
// than offered or to fail.
class RecordingStream : public plat::TStringStream {
public:
    int64_t Write(const void* buffer, int64_t count) override
    {
        if (fail)
            throw plat::EWriteError("disk full");
        writes.push_back(count);
        const int64_t taken = shortBy > 0 ? count - shortBy : count;
        return plat::TStringStream::Write(buffer, taken);
    }
    std::vector<int64_t> writes;
    int64_t shortBy = 0;
    bool fail = false;
};

void WriteN(plat::TStream& s, size_t n, char c = 'x')
{
    const std::string bytes(n, c);
    s.WriteBuffer(bytes.data(), static_cast<int64_t>(n));
}

} // namespace

TEST(ExportTexts, JoinTheProcessTableOnce)
{
    frxAddExportTexts();
    const int count = frxGetResources().Count();
    frxAddExportTexts();
    EXPECT_EQ(frxGetResources().Count(), count);

    struct Row { const char* key; const char* text; };
    const Row rows[] = {
        {"8000", "Export to Excel"}, {"8009", "Excel file (*.xls)|*.xls"}, {"8010", ".xls"},
        {"8105", "XML Excel file (*.xls)|*.xls"}, {"8950", "Continuous"}, {"9002", "Don't split"},
        {"9155", "Grid Lines"}, {"RTFexport", "RTF file"}, {"TextExport", "Text (matrix printer)"},
        {"XlsOLEexport", "Excel table (OLE)"}, {"PDFexport", "PDF file"},
        {"SimpleTextExport", "Text file"}, {"ProgressObjects", "Exporting objects"},
        {"8302", " Export properties  "}, {"8707", "Adobe PDF file (*.pdf)|*.pdf"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(frxGetResources().Get(r.key), r.text) << r.key;
    EXPECT_EQ(frxGetResText(8500), "Export to RTF");
    // The core's own texts stay, and a key neither table has shows itself.
    EXPECT_EQ(frxGetResText(1), "OK");
    EXPECT_EQ(frxGetResText(8999), "8999");
}

TEST(ExportTexts, TableHoldsTheListedKeysInOrder)
{
    const std::string xml = kExportEnglish;
    size_t entries = 0;
    for (size_t at = xml.find("<StrRes "); at != std::string::npos; at = xml.find("<StrRes ", at + 1))
        ++entries;
    EXPECT_EQ(entries, 241u);
    EXPECT_EQ(xml.rfind("<?xml version=\"1.1\" encoding=\"utf-8\"?>", 0), 0u);
    EXPECT_NE(xml.find("<Resources CodePage=\"1252\">"), std::string::npos);
    const char* order[] = {"\"8708\"", "\"RTFexport\"", "\"HTMLNavTotal\"", "\"8800\"",
                           "\"GIFexport\"", "\"8950\"", "\"ODTExport\"", "\"8960\"", "\"9201\""};
    size_t last = 0;
    for (const char* key : order) {
        const size_t at = xml.find(std::string("Name=") + key);
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(at, last) << key;
        last = at;
    }
}

TEST(CachedStream, FlushesWholeBuffersAndKeepsTheRest)
{
    RecordingStream inner;
    {
        TCachedStream cached(&inner, false);
        WriteN(cached, 4096);
        EXPECT_EQ(inner.writes, std::vector<int64_t>{4096});
        EXPECT_EQ(cached.CacheUsed(), 0);
        WriteN(cached, 4097);
        EXPECT_EQ(inner.writes, (std::vector<int64_t>{4096, 4096}));
        EXPECT_EQ(cached.CacheUsed(), 1);
        // Many short writes reach the inner stream as whole buffers.
        for (int i = 0; i < 5000; ++i)
            WriteN(cached, 3);
        EXPECT_EQ(inner.writes.size(), 5u);
        for (int64_t w : inner.writes)
            EXPECT_EQ(w, 4096);
    }
    // Destruction delivers the rest.
    EXPECT_EQ(inner.DataString().size(), 4096u + 4097u + 15000u);
}

TEST(CachedStream, DestructionDeliversAShortWriteAndFreesAnOwnedTarget)
{
    RecordingStream inner;
    { TCachedStream cached(&inner, false); WriteN(cached, 5, 'a'); }
    EXPECT_EQ(inner.DataString(), "aaaaa");

    auto* owned = new plat::TStringStream;
    TCachedStream cached(owned, true); // freed with the cached stream
    WriteN(cached, 2);
    cached.Flush();
    EXPECT_EQ(owned->DataString(), "xx");
}

TEST(CachedStream, SeekFlushesAndReportsTheInnerPosition)
{
    RecordingStream inner;
    TCachedStream cached(&inner, false);
    WriteN(cached, 10);
    EXPECT_EQ(cached.Seek(0, plat::soFromCurrent), 10);
    EXPECT_EQ(cached.CacheUsed(), 0);
    EXPECT_EQ(cached.Seek(3, plat::soFromBeginning), 3);
    WriteN(cached, 2, 'y');
    cached.Flush();
    EXPECT_EQ(inner.DataString(), "xxxyyxxxxx");
}

TEST(CachedStream, ReadingAndResizingErrors)
{
    RecordingStream inner;
    TCachedStream cached(&inner, false);
    char buf[4];
    try {
        cached.Read(buf, 4);
        FAIL() << "Read must raise";
    } catch (const plat::Exception& e) {
        EXPECT_EQ(e.Message(), "TCachedStream does not support reading");
    }
    WriteN(cached, 1);
    try {
        cached.SetCacheSize(16);
        FAIL() << "SetCacheSize must raise";
    } catch (const plat::Exception& e) {
        EXPECT_EQ(e.Message(), "Changing cache size is allowed only when the cache is empty");
    }
    cached.Seek(0, plat::soFromCurrent);
    cached.SetCacheSize(16);
    EXPECT_EQ(cached.CacheSize(), 16);
    WriteN(cached, 40);
    EXPECT_EQ(inner.writes, (std::vector<int64_t>{1, 16, 16}));
    EXPECT_THROW(cached.SetCacheSize(0), plat::EStreamError);
}

TEST(CachedStream, AShortOrFailedInnerWriteIsAnErrorAndKeepsTheBytes)
{
    RecordingStream inner;
    TCachedStream cached(&inner, false);
    WriteN(cached, 10);
    inner.shortBy = 1;
    EXPECT_THROW(cached.Flush(), plat::EWriteError);
    EXPECT_EQ(cached.CacheUsed(), 10);
    inner.shortBy = 0;
    inner.fail = true;
    EXPECT_THROW(cached.Flush(), plat::EWriteError);
    EXPECT_EQ(cached.CacheUsed(), 10);
    EXPECT_THROW(WriteN(cached, 5000), plat::EWriteError);
    inner.fail = false;
}
