#include "controls/kvcprocs.h"
#include "controls/kvcutils.h"
#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using kvc::LzrwCompressBytes;
using kvc::LzrwDecompressBytes;
using ByteVector = std::vector<uint8_t>;

namespace {

ByteVector Repeat(uint8_t b, size_t n) { return ByteVector(n, b); }

ByteVector Text(const std::string& s) { return ByteVector(s.begin(), s.end()); }

ByteVector Cat(std::initializer_list<ByteVector> parts)
{
    ByteVector r;
    for (const auto& p : parts)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}

ByteVector Random(size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    ByteVector r(n);
    for (auto& b : r)
        b = uint8_t(gen());
    return r;
}

// Text-like data with many repeats at all distances, so the copy items get exercised.
ByteVector Compressible(size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    static const char* words[] = {"SELECT ", "FROM ", "WHERE ", "Sprzęt ", "UID", " = ", "\r\n", "ab"};
    ByteVector r;
    while (r.size() < n) {
        const std::string w = words[gen() % 8];
        r.insert(r.end(), w.begin(), w.end());
        if (gen() % 5 == 0)
            r.insert(r.end(), size_t(gen() % 40), uint8_t('x'));
    }
    r.resize(n);
    return r;
}

void ExpectReadError(const ByteVector& block, size_t capacity)
{
    try {
        LzrwDecompressBytes(block, capacity);
        FAIL() << "no error for a block of " << block.size() << " bytes";
    } catch (const plat::EReadError& e) {
        EXPECT_EQ(e.Message(), "Stream read error");
    }
}

} // namespace

TEST(Lzrw1, CompressesToExactBlocks)
{
    struct Case {
        const char* name;
        ByteVector input;
        ByteVector block;
    };
    ByteVector alternatingRuns;
    for (int k = 0; k < 17; ++k)
        alternatingRuns.insert(alternatingRuns.end(), 16, uint8_t(k % 2 ? 'B' : 'A'));
    ByteVector groupsOfRuns = {0x40, 0xFF, 0xFF};
    for (int k = 0; k < 16; ++k)
        groupsOfRuns.insert(groupsOfRuns.end(), {0x00, 0x00, 0x00, uint8_t(k % 2 ? 'B' : 'A')});
    groupsOfRuns.insert(groupsOfRuns.end(), {0x80, 0x00, 0x00, 0x00, 0x00, 'A'});

    const std::vector<Case> cases = {
        {"empty input is stored", {}, {0x80}},
        {"run of 100", Repeat(0x41, 100), {0x40, 0x80, 0x00, 0x00, 0x00, 0x54, 0x41}},
        {"literals and an overlapping copy", Text("abcabcabc"),
         {0x40, 0x10, 0x00, 0x61, 0x62, 0x63, 0x00, 0x33}},
        {"literals then a run", Cat({Text("abcd"), Repeat('x', 20)}),
         {0x40, 0x08, 0x00, 'a', 'b', 'c', 'd', 0x00, 0x00, 0x04, 'x'}},
        {"runs are cut at 4095", Repeat('z', 5000),
         {0x40, 0xC0, 0x00, 0x00, 0x0F, 0xEF, 'z', 0x00, 0x03, 0x79, 'z'}},
        {"run of exactly 16", Repeat(7, 16), {0x40, 0x80, 0x00, 0x00, 0x00, 0x00, 7}},
        {"15 equal bytes: a literal and one overlapping copy", Repeat(7, 15),
         {0x40, 0x40, 0x00, 7, 0x00, 0x1B}},
        {"incompressible literals are stored", Text("abcdefgh"), Cat({{0x80}, Text("abcdefgh")})},
        {"a second control word after 16 items", alternatingRuns, groupsOfRuns},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ByteVector block = LzrwCompressBytes(c.input);
        EXPECT_EQ(block, c.block);
        EXPECT_EQ(LzrwDecompressBytes(block, 65536), c.input);
    }
}

TEST(Lzrw1, RandomInputOfTheLargestPieceIsStored)
{
    const ByteVector input = Random(kvc::kLzrwMaxPiece, 1);
    const ByteVector block = LzrwCompressBytes(input);
    ASSERT_EQ(block.size(), 32782u);
    EXPECT_EQ(block[0], 0x80);
    EXPECT_TRUE(std::equal(input.begin(), input.end(), block.begin() + 1));
    EXPECT_EQ(LzrwDecompressBytes(block), input);
}

TEST(Lzrw1, RoundTripsBuffersOfManySizes)
{
    const size_t sizes[] = {1, 2, 3, 17, 255, 4096, 5000, 32781, 40000, 65535};
    for (size_t n : sizes) {
        for (unsigned seed : {1u, 2u}) {
            SCOPED_TRACE(n);
            for (const ByteVector& input : {Random(n, seed), Compressible(n, seed)}) {
                const ByteVector block = LzrwCompressBytes(input);
                ASSERT_LE(block.size(), n + 1);
                EXPECT_EQ(LzrwDecompressBytes(block, 65536), input);
            }
        }
    }
    // Compressible text actually shrinks, also beyond 32768 where no copies are found.
    EXPECT_LT(LzrwCompressBytes(Compressible(32781, 3)).size(), 20000u);
    EXPECT_LT(LzrwCompressBytes(Compressible(65535, 3)).size(), 65535u);
}

TEST(Lzrw1, StoredBlockOfOneByteGivesNothing)
{
    EXPECT_TRUE(LzrwDecompressBytes({0x80}).empty());
    EXPECT_TRUE(LzrwDecompressBytes({0x40, 0x80, 0x00}).empty()); // control word, no item
}

TEST(Lzrw1, HostileBlocksRaiseTheReadError)
{
    struct Case {
        const char* name;
        ByteVector block;
        size_t capacity;
    };
    ByteVector sixteenLiterals = {0x40, 0x00, 0x00};
    sixteenLiterals.insert(sixteenLiterals.end(), 16, 'q');
    const std::vector<Case> cases = {
        {"empty block", {}, 100},
        {"compressed block without control word", {0x40, 0x00}, 100},
        {"copy item cut short", {0x40, 0x80, 0x00, 0x00}, 100},
        {"run item cut short", {0x40, 0x80, 0x00, 0x00, 0x00, 0x05}, 100},
        {"copy before the start of the output", {0x40, 0x80, 0x00, 0x00, 0x13}, 100},
        {"copy further back than written", {0x40, 0x20, 0x00, 'a', 0x00, 0x20}, 100},
        {"run beyond the destination", {0x40, 0x80, 0x00, 0x00, 0x0F, 0xFF, 0x41}, 100},
        {"literal beyond the destination", {0x40, 0x00, 0x00, 'a', 'b', 'c'}, 2},
        {"copy beyond the destination", {0x40, 0x10, 0x00, 'a', 'b', 'c', 0x00, 0x3F}, 10},
        {"stored block larger than the destination", Cat({{0x80}, Repeat(1, 10)}), 5},
        {"second control word cut short", Cat({sixteenLiterals, {0x00}}), 100},
        {"second control word with no item", Cat({sixteenLiterals, {0x00, 0x00}}), 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectReadError(c.block, c.capacity);
    }
}

TEST(Lzrw1, EveryTruncationFailsCleanlyOrGivesAPrefix)
{
    const ByteVector input = Compressible(3000, 7);
    const ByteVector block = LzrwCompressBytes(input);
    ASSERT_EQ(block[0], 0x40);
    for (size_t len = 0; len < block.size(); ++len) {
        const ByteVector cut(block.begin(), block.begin() + long(len));
        try {
            const ByteVector out = LzrwDecompressBytes(cut, input.size());
            ASSERT_LE(out.size(), input.size());
            EXPECT_TRUE(std::equal(out.begin(), out.end(), input.begin())) << len;
        } catch (const plat::EReadError&) {
        }
    }
}

TEST(Lzrw1, OtherMethodBytesAreReadAsCompressed)
{
    EXPECT_EQ(LzrwDecompressBytes({0x00, 0x10, 0x00, 'a', 'b', 'c', 0x00, 0x33}), Text("abcabcabc"));
}

// ---------------------------------------------------------------------------------------------
// Compressed blocks of the stream routines

namespace {

struct Chunked {
    int32_t total;
    std::vector<int32_t> lengths;
    std::vector<size_t> expanded;
};

Chunked ParseBlock(plat::TMemoryStream& m)
{
    m.SetPosition(0);
    Chunked c{m.ReadI32(), {}, {}};
    while (m.Position() < m.Size()) {
        const int32_t len = m.ReadI32();
        ByteVector chunk(static_cast<size_t>(len));
        m.ReadBuffer(chunk.data(), len);
        c.lengths.push_back(len);
        c.expanded.push_back(LzrwDecompressBytes(chunk).size());
    }
    return c;
}

ByteVector WriteBlock(const ByteVector& payload)
{
    plat::TMemoryStream src, dst;
    src.WriteBuffer(payload.data(), int64_t(payload.size()));
    src.SetPosition(0);
    kvc::WriteCompressedStream(src, dst, src.Size());
    return ByteVector(dst.Memory(), dst.Memory() + dst.Size());
}

} // namespace

TEST(CompressedBlock, ChunksAndTotals)
{
    {
        const ByteVector payload = Compressible(70000, 4);
        plat::TMemoryStream src, dst;
        src.WriteBuffer(payload.data(), int64_t(payload.size()));
        src.SetPosition(0);
        dst.WriteBytes("pre"); // written at the current position
        kvc::WriteCompressedStream(src, dst, src.Size());
        EXPECT_EQ(dst.Position(), dst.Size());
        plat::TMemoryStream block;
        block.WriteBuffer(dst.Memory() + 3, dst.Size() - 3);
        const Chunked c = ParseBlock(block);
        EXPECT_EQ(c.expanded, (std::vector<size_t>{32781, 32781, 4438}));
        EXPECT_EQ(c.total, c.lengths[0] + c.lengths[1] + c.lengths[2] + 12);
        dst.SetPosition(3);
        plat::TMemoryStream back;
        kvc::ReadCompressedStream(dst, back);
        EXPECT_EQ(ByteVector(back.Memory(), back.Memory() + back.Size()), payload);
    }
    {
        const ByteVector payload = Random(32781, 5);
        plat::TMemoryStream block;
        const ByteVector b = WriteBlock(payload);
        block.WriteBuffer(b.data(), int64_t(b.size()));
        const Chunked c = ParseBlock(block);
        EXPECT_EQ(c.total, 32786);
        EXPECT_EQ(c.lengths, std::vector<int32_t>{32782});
        EXPECT_EQ(b[8], 0x80);
        EXPECT_TRUE(std::equal(payload.begin(), payload.end(), b.begin() + 9));
    }
    // An empty string list: a total of 0 and no chunk, read back as an empty list.
    plat::TStringList lines;
    plat::TMemoryStream m;
    kvc::WriteStringList(m, lines, true);
    EXPECT_EQ(m.Size(), 4);
    EXPECT_EQ(ParseBlock(m).total, 0);
    m.SetPosition(0);
    lines.Add("stale");
    kvc::ReadStringList(m, lines, true);
    EXPECT_EQ(lines.Count(), 0);
}

TEST(CompressedBlock, HostileChunksRaiseTheReadError)
{
    auto block = [](int32_t total, int32_t len, const ByteVector& data) {
        plat::TMemoryStream m;
        m.WriteI32(total);
        m.WriteI32(len);
        m.WriteBuffer(data.data(), int64_t(data.size()));
        m.SetPosition(0);
        return ByteVector(m.Memory(), m.Memory() + m.Size());
    };
    const std::vector<ByteVector> cases = {
        {0x10, 0x00},                                         // total cut short
        block(100, 32783, Repeat(0, 32783)),                  // chunk longer than any written
        block(100, -1, {}),                                   // negative length
        block(100, 0, {}),                                    // empty chunk
        block(100, 50, Repeat(0x80, 10)),                     // chunk cut short
        block(100, 1, {0x80}),                                // total promises a second chunk
        block(9, 5, {0x40, 0x80, 0x00, 0x00, 0x13}),              // copy before the start
    };
    for (const ByteVector& b : cases) {
        plat::TMemoryStream src, dst;
        src.WriteBuffer(b.data(), int64_t(b.size()));
        src.SetPosition(0);
        EXPECT_THROW(kvc::ReadCompressedStream(src, dst), plat::EReadError) << b.size();
    }
    // Runs that expand beyond one piece do not fit the block's buffer.
    ByteVector runs = {0x40, 0xF0, 0x00};
    for (int k = 0; k < 9; ++k)
        runs.insert(runs.end(), {0x00, 0x0F, 0xEF, 0x55}); // 9 x 4095 bytes
    plat::TMemoryStream src, dst;
    src.WriteI32(int32_t(runs.size() + 4 + 4));
    src.WriteI32(int32_t(runs.size()));
    src.WriteBuffer(runs.data(), int64_t(runs.size()));
    src.SetPosition(0);
    EXPECT_THROW(kvc::ReadCompressedStream(src, dst), plat::EReadError);
}

TEST(StreamRoutines, ShortStringsAndIntegers)
{
    plat::TMemoryStream m;
    kvc::WriteShortString(m, std::string(300, 'a'));
    kvc::WriteInteger(m, -2);
    kvc::WriteByte(m, 7);
    EXPECT_EQ(m.Size(), 1 + 44 + 4 + 1);
    m.SetPosition(0);
    EXPECT_EQ(kvc::ReadShortString(m), std::string(44, 'a'));
    EXPECT_EQ(kvc::ReadInteger(m), -2);
    EXPECT_EQ(kvc::ReadByte(m), 7);
    EXPECT_THROW(kvc::ReadByte(m), plat::EReadError);
    plat::TStringStream cut(std::string("\x05" "ab", 3));
    EXPECT_THROW(kvc::ReadShortString(cut), plat::EReadError);
}
