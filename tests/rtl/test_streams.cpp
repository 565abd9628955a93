// Streams in memory, on files and over strings.
#include "platform/rtl/streams.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>

using namespace plat;

TEST(Streams, MemoryStreamReadWriteSeek)
{
    TMemoryStream s;
    s.WriteBytes("hello");
    EXPECT_EQ(s.Position(), 5);
    EXPECT_EQ(s.Size(), 5);
    EXPECT_EQ(s.Seek(-2, soFromEnd), 3);
    EXPECT_EQ(s.ReadBytes(2), "lo");
    EXPECT_EQ(s.Seek(-1, soFromCurrent), 4);
    EXPECT_EQ(s.Seek(-1, soFromBeginning), -1); // before the start: refused, position kept
    EXPECT_EQ(s.Position(), 4);
    s.SetPosition(8); // past the end: writing fills the gap with zeros
    s.WriteBytes("!");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.Memory()), s.Size()), std::string("hello\0\0\0!", 9));
    char buf[4];
    EXPECT_EQ(s.Read(buf, 4), 0); // at the end
    s.SetSize(2);
    EXPECT_EQ(s.Position(), 2);
    s.Clear();
    EXPECT_EQ(s.Size(), 0);
    EXPECT_EQ(s.Position(), 0);
}

TEST(Streams, LittleEndianIntegers)
{
    TMemoryStream s;
    s.WriteU8(0xAB);
    s.WriteU16(0x1234);
    s.WriteU32(0xDEADBEEF);
    s.WriteI64(-2);
    s.WriteI16(-300);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.Memory()), 7), "\xAB\x34\x12\xEF\xBE\xAD\xDE");
    s.SetPosition(0);
    EXPECT_EQ(s.ReadU8(), 0xAB);
    EXPECT_EQ(s.ReadU16(), 0x1234);
    EXPECT_EQ(s.ReadU32(), 0xDEADBEEFu);
    EXPECT_EQ(s.ReadI64(), -2);
    EXPECT_EQ(s.ReadI16(), -300);
    EXPECT_THROW(s.ReadU8(), EReadError);
}

TEST(Streams, BufferErrors)
{
    TStringStream s("abc");
    char buf[8];
    try {
        s.ReadBuffer(buf, 4);
        FAIL() << "no exception";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "Stream read error");
        EXPECT_TRUE(e.InheritsFrom("EStreamError"));
    }
    s.ReadBuffer(buf, 0); // nothing asked, nothing wrong

    testsupport::TempDir dir;
    {
        TFileStream f(dir.file("a.bin"), fmCreate);
        f.WriteBytes("data");
    }
    TFileStream readOnly(dir.file("a.bin"), fmOpenRead | fmShareDenyNone);
    try {
        readOnly.WriteBuffer("x", 1);
        FAIL() << "no exception";
    } catch (const EWriteError& e) {
        // The file and the system's reason.
        EXPECT_EQ(e.Message(), "Cannot write file \"" + dir.file("a.bin") + "\". " + std::strerror(EBADF));
    }
}

TEST(Streams, FileStreamModesAndErrors)
{
    testsupport::TempDir dir;
    const std::string name = dir.file("f.bin");
    {
        TFileStream f(name, fmCreate);
        f.WriteBytes("0123456789");
        EXPECT_EQ(f.Size(), 10);
        f.SetSize(4);
        EXPECT_EQ(f.Position(), 4);
    }
    {
        TFileStream f(name, fmOpenReadWrite);
        f.Seek(0, soFromEnd);
        f.WriteBytes("ab");
        f.SetPosition(1);
        EXPECT_EQ(f.ReadToEnd(), "123ab");
    }
    {
        TFileStream f(name, fmOpenWrite); // opening for writing keeps the content
        f.WriteBytes("X");
    }
    {
        TFileStream f(name, fmCreate); // creating empties an existing file
        EXPECT_EQ(f.Size(), 0);
    }

    // The reason is the system's own, in the language of the locale the program runs under.
    struct Case { std::string file; uint16_t mode; std::string message; bool create; };
    const std::vector<Case> cases = {
        {dir.file("missing.bin"), fmOpenRead,
         "Cannot open file \"" + dir.file("missing.bin") + "\". " + std::strerror(ENOENT), false},
        {dir.file("no/such/dir.bin"), fmCreate,
         "Cannot create file \"" + dir.file("no/such/dir.bin") + "\". " + std::strerror(ENOENT), true},
        {dir.path(), fmOpenRead, "Cannot open file \"" + dir.path() + "\". " + std::strerror(EISDIR), false},
    };
    for (const Case& c : cases) {
        try {
            TFileStream f(c.file, c.mode);
            ADD_FAILURE() << "no exception for " << c.file;
        } catch (const EStreamError& e) {
            EXPECT_EQ(e.Message(), c.message);
            EXPECT_STREQ(e.ClassName(), c.create ? "EFCreateError" : "EFOpenError");
        }
    }
}

TEST(Streams, CopyFromAndMemoryFiles)
{
    testsupport::TempDir dir;
    TStringStream source("abcdefgh");
    source.SetPosition(5);
    TMemoryStream copy;
    EXPECT_EQ(copy.CopyFrom(source, 0), 8); // 0 = the whole source from its start
    source.SetPosition(2);
    EXPECT_EQ(copy.CopyFrom(source, 3), 3);
    EXPECT_THROW(copy.CopyFrom(source, 10), EReadError);

    copy.SaveToFile(dir.file("m.bin"));
    TMemoryStream loaded;
    loaded.LoadFromFile(dir.file("m.bin"));
    EXPECT_EQ(loaded.ReadToEnd(), "abcdefghcde");
    EXPECT_THROW(loaded.LoadFromFile(dir.file("none.bin")), EFOpenError);

    TStringStream text;
    text.WriteString("zażółć");
    text.SetPosition(2);
    EXPECT_EQ(text.ReadString(100), "żółć");
    EXPECT_EQ(text.DataString(), "zażółć");
}
