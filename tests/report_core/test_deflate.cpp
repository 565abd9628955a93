// Deflate streams and gzip: the output is checked by python3's zlib, the resource reader by
// members packed here.
#include <gtest/gtest.h>

#include <random>
#include <zlib.h>

#include "platform/rtl/streams.h"
#include "report/core/zlib/adler32.h"
#include "report/core/zlib/gzip.h"
#include "report/core/zlib/zstream.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"
#include "tool_run.h"

using namespace report;

namespace {

std::string Bytes(const plat::TMemoryStream& s)
{
    return std::string(reinterpret_cast<const char*>(s.Memory()), static_cast<size_t>(
        const_cast<plat::TMemoryStream&>(s).Size()));
}

// Text-like data with some noise: compressible but not trivially.
std::string SampleData(size_t size, unsigned seed = 1)
{
    std::mt19937 gen(seed);
    static const char* words[] = {"raport ", "strona ", "Zażółć ", "12345 ", "\r\n", "<x a=\"1\"/> "};
    std::string s;
    while (s.size() < size)
        s += gen() % 7 == 0 ? std::string(1, static_cast<char>(gen())) : words[gen() % 6];
    s.resize(size);
    return s;
}

std::string PythonInflate(const std::string& compressed)
{
    const checktools::Result r = checktools::Run(
        "python3", {"-c", "import sys, zlib; sys.stdout.buffer.write(zlib.decompress(sys.stdin.buffer.read()))"},
        compressed);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
}

std::string Compress(const std::string& data, TZCompressionLevel level)
{
    plat::TStringStream source(data);
    plat::TMemoryStream dest;
    frxCompressStream(source, dest, level);
    return Bytes(dest);
}

// A destination that records the size of every write.
class RecordingStream : public plat::TMemoryStream {
public:
    int64_t Write(const void* buffer, int64_t count) override
    {
        writes.push_back(count);
        return TMemoryStream::Write(buffer, count);
    }
    std::vector<int64_t> writes;
};

// A packed resource: gzip member with the data's Adler-32 (big-endian) in MTIME.
std::string Pack(const std::string& data, const std::string& name, uint32_t checksum, uint8_t extraFlags = 0)
{
    std::string out = {'\x1f', '\x8b', 8, static_cast<char>((name.empty() ? 0 : 8) | extraFlags)};
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>(checksum >> shift);
    out += '\x02';
    out += '\x03';
    if (!name.empty())
        out += name + '\0';
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string raw(deflateBound(&z, data.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(raw.data());
    z.avail_out = static_cast<uInt>(raw.size());
    deflate(&z, Z_FINISH);
    raw.resize(z.total_out);
    deflateEnd(&z);
    out += raw;
    const uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
    for (uint32_t v : {crc, static_cast<uint32_t>(data.size())})
        for (int shift = 0; shift < 32; shift += 8)
            out += static_cast<char>(v >> shift);
    return out;
}

uint32_t Adler(const std::string& data)
{
    return adler32(1, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
}

} // namespace

TEST(Deflate, EmptySourceAtFastestLevelIsTheMinimalZlibStream)
{
    EXPECT_EQ(Compress("", TZCompressionLevel::zcFastest), std::string("\x78\x01\x03\x00\x00\x00\x00\x01", 8));
}

// One deflater serves every stream of a PDF file: each stream comes out as the stream writer
// makes it alone, whatever came before (larger, smaller or empty).
TEST(Deflate, ReusedDeflaterGivesTheStreamOfEachInputAlone)
{
    VUSKAN_NEEDS_TOOLS("python3");
    const std::vector<std::string> inputs = {SampleData(70000, 2), "", "x", SampleData(300000, 3), SampleData(900, 4),
                                             std::string(200000, 'a'), SampleData(65536, 5)};
    // (Stored blocks, level 0, are cut where the output buffer ends, so only the levels that
    // compress give one stream whatever the buffer.)
    for (TZCompressionLevel level : {TZCompressionLevel::zcFastest, TZCompressionLevel::zcDefault,
                                     TZCompressionLevel::zcMax}) {
        TZDeflater deflater(level);
        for (const std::string& input : inputs) {
            const std::string_view out = deflater.Compress(input);
            EXPECT_TRUE(std::string(out) == Compress(input, level)) << input.size() << " at level " << static_cast<int>(level);
        }
    }
    TZDeflater deflater(TZCompressionLevel::zcFastest);
    EXPECT_EQ(PythonInflate(std::string(deflater.Compress(inputs[3]))), inputs[3]);
    TZDeflater stored(TZCompressionLevel::zcNone);
    for (const std::string& input : inputs)
        EXPECT_EQ(PythonInflate(std::string(stored.Compress(input))), input) << input.size();
}

TEST(Deflate, Adler32AgreesWithZlib)
{
    // Lengths about the sixteen-byte rows and the blocks between reductions, bytes at their
    // greatest (the sums' worst case), any alignment, and checksums carried on from a start.
    const std::string sample = SampleData(40000, 7);
    const std::string ones(40000, '\xFF');
    for (const std::string* data : {&sample, &ones})
        for (size_t size : {0, 1, 15, 16, 17, 31, 5551, 5552, 5553, 11104, 11120, 39990})
            for (size_t offset : {0, 1, 7}) {
                const auto* bytes = reinterpret_cast<const uint8_t*>(data->data()) + offset;
                for (uint32_t start : {1u, 0xFFF0FFF0u, static_cast<uint32_t>(adler32(1, bytes, 100))}) {
                    const auto expected = static_cast<uint32_t>(adler32(start, bytes, static_cast<uInt>(size)));
                    EXPECT_EQ(frxAdler32(start, bytes, size), expected) << size << " " << offset << " " << start;
                }
            }
}

TEST(Deflate, CompressStreamWritesAtTheDestinationPositionAndKeepsWhatFollows)
{
    VUSKAN_NEEDS_TOOLS("python3");
    plat::TMemoryStream dest;
    dest.WriteBytes("0123456789");
    dest.SetPosition(2);
    plat::TStringStream source("x");
    frxCompressStream(source, dest, TZCompressionLevel::zcFastest);
    const std::string bytes = Bytes(dest);
    ASSERT_EQ(bytes.size(), 11u); // 9 bytes of zlib stream from position 2
    EXPECT_EQ(bytes.substr(0, 2), "01");
    EXPECT_EQ(PythonInflate(bytes.substr(2)), "x");

    plat::TMemoryStream tail;
    tail.WriteBytes(std::string(100, 'z'));
    tail.SetPosition(0);
    frxCompressStream(source, tail, TZCompressionLevel::zcFastest);
    EXPECT_EQ(tail.Size(), 100);
    EXPECT_EQ(tail.Position(), 9);
    EXPECT_EQ(Bytes(tail).substr(9), std::string(91, 'z'));
}

TEST(Deflate, FileAndMemorySourcesGiveTheSameStream)
{
    const std::string data = SampleData(200000, 11);
    testsupport::TempDir dir;
    plat::SaveFileAtomically(dir.file("source"), data);
    plat::TFileStream file(dir.file("source"), plat::fmOpenRead);
    file.SetPosition(1000); // the whole source is taken, from its start
    plat::TMemoryStream fromFile;
    frxCompressStream(file, fromFile, TZCompressionLevel::zcDefault);
    EXPECT_TRUE(Bytes(fromFile) == Compress(data, TZCompressionLevel::zcDefault));

    plat::TMemoryStream memorySource;
    memorySource.WriteBytes(data);
    plat::TMemoryStream fromMemory;
    frxCompressStream(memorySource, fromMemory, TZCompressionLevel::zcDefault);
    EXPECT_TRUE(Bytes(fromMemory) == Bytes(fromFile));
}

TEST(Deflate, EveryLevelInflatesWithPythonZlib)
{
    VUSKAN_NEEDS_TOOLS("python3");
    const std::string data = SampleData(300000);
    // (Stored blocks, level 0, are cut where the output buffer ends, so only the levels that
    // compress give one stream whatever the buffer.)
    for (TZCompressionLevel level : {TZCompressionLevel::zcFastest, TZCompressionLevel::zcDefault,
                                     TZCompressionLevel::zcMax}) {
        const std::string packed = Compress(data, level);
        EXPECT_TRUE(PythonInflate(packed) == data) << static_cast<int>(level);
    }
}

TEST(Deflate, PositionCountsInputAndOtherStreamOperationsAreRefused)
{
    VUSKAN_NEEDS_TOOLS("python3");
    plat::TMemoryStream dest;
    TZCompressionStream zip(dest, TZCompressionLevel::zcMax);
    zip.WriteBytes(std::string(1000, 'a'));
    zip.WriteBytes("bcd");
    EXPECT_EQ(zip.Position(), 1003);
    char c;
    const auto expectInvalid = [](auto&& f) {
        try {
            f();
            ADD_FAILURE() << "no error";
        } catch (const EZCompressionError& e) {
            EXPECT_STREQ(e.what(), "Invalid ZStream operation!");
        }
    };
    expectInvalid([&] { zip.SetPosition(0); });
    expectInvalid([&] { zip.Seek(5, plat::soFromCurrent); });
    expectInvalid([&] { zip.Read(&c, 1); });
    zip.Finish();
    EXPECT_EQ(PythonInflate(Bytes(dest)), std::string(1000, 'a') + "bcd");
}

TEST(Deflate, WholeBlocksReachTheDestinationAndAMovedDestinationIsPutBack)
{
    VUSKAN_NEEDS_TOOLS("python3");
    const std::string data = SampleData(400000, 7);
    RecordingStream dest;
    dest.WriteBytes("HEAD");
    int progress = 0;
    {
        TZCompressionStream zip(dest, TZCompressionLevel::zcNone);
        zip.SetOnProgress([&](TCustomZStream&) { ++progress; });
        zip.WriteBytes(std::string_view(data).substr(0, 200000));
        // Another writer moves the destination in between.
        dest.SetPosition(0);
        dest.WriteBytes("XY");
        zip.WriteBytes(std::string_view(data).substr(200000));
    } // the destructor finishes the stream
    const std::string bytes = Bytes(dest);
    EXPECT_EQ(bytes.substr(0, 4), "XYAD");
    EXPECT_TRUE(PythonInflate(bytes.substr(4)) == data);
    EXPECT_GE(progress, 6);
    // Apart from the writes of the test itself, all but the last are whole blocks.
    std::vector<int64_t> blocks(dest.writes.begin() + 1, dest.writes.end());
    blocks.erase(std::find(blocks.begin(), blocks.end(), 2));
    ASSERT_GE(blocks.size(), 2u);
    for (size_t i = 0; i + 1 < blocks.size(); ++i)
        EXPECT_EQ(blocks[i], 65536);
}

TEST(Deflate, InflateBufferRoundTripsAndReportsZlibTexts)
{
    const std::string data = SampleData(50000, 3);
    const std::string packed = Compress(data, TZCompressionLevel::zcMax);
    for (size_t estimate : {size_t(0), size_t(1), data.size(), size_t(1) << 20}) {
        const std::vector<uint8_t> out = frxInflateBuffer(packed.data(), packed.size(), estimate);
        EXPECT_TRUE(std::string(out.begin(), out.end()) == data) << estimate;
    }
    const std::vector<uint8_t> empty = frxInflateBuffer("\x78\x01\x03\x00\x00\x00\x00\x01", 8);
    EXPECT_TRUE(empty.empty());

    std::string corrupt = packed;
    corrupt[corrupt.size() - 1] ^= 0x55; // checksum
    const struct {
        std::string input;
        const char* text;
    } bad[] = {
        {packed.substr(0, packed.size() / 2), "buffer error"},
        {corrupt, "data error"},
        {"not a zlib stream", "data error"},
    };
    for (const auto& b : bad) {
        try {
            frxInflateBuffer(b.input.data(), b.input.size());
            ADD_FAILURE() << "accepted";
        } catch (const EZDecompressionError& e) {
            EXPECT_STREQ(e.what(), b.text);
        }
    }
}

TEST(GZip, PackedResourceGivesNameAndData)
{
    const std::string data = SampleData(70000, 5);
    plat::TStringStream source(Pack(data, "1", Adler(data)));
    plat::TMemoryStream dest;
    dest.WriteBytes("pre");
    EXPECT_EQ(frxGZipDecompress(source, dest), "1");
    EXPECT_TRUE(Bytes(dest) == "pre" + data);

    plat::TStringStream unnamed(Pack("abc", "", Adler("abc")));
    plat::TMemoryStream out;
    EXPECT_EQ(frxGZipDecompress(unnamed, out), "");
    EXPECT_EQ(Bytes(out), "abc");
}

TEST(GZip, ResourcesThatAreNotPackedAsExpectedAreRefused)
{
    const std::string data = "bitmap bytes";
    const std::string good = Pack(data, "1", Adler(data));
    std::string wrongCrcRightAdler = good;
    wrongCrcRightAdler[wrongCrcRightAdler.size() - 8] ^= 1; // CRC-32 is not what is checked
    const struct {
        std::string input;
        const char* text; // nullptr: accepted
    } cases[] = {
        {Pack(data, "1", Adler(data) ^ 1), "data error"},   // MTIME is not the checksum
        {wrongCrcRightAdler, nullptr},
        {"plain text, no gzip header at all", "data error"},
        {Pack(data, "1", Adler(data), 0x04), "data error"}, // FEXTRA
        {Pack(data, "1", Adler(data), 0x02), "data error"}, // FHCRC
        {good.substr(0, 6), "buffer error"},
        {good.substr(0, 14), "buffer error"},
        {"", "buffer error"},
    };
    for (const auto& c : cases) {
        plat::TStringStream source(c.input);
        plat::TMemoryStream dest;
        if (!c.text) {
            EXPECT_NO_THROW(frxGZipDecompress(source, dest));
            continue;
        }
        try {
            frxGZipDecompress(source, dest);
            ADD_FAILURE() << "accepted";
        } catch (const EZDecompressionError& e) {
            EXPECT_STREQ(e.what(), c.text);
        }
    }
}
