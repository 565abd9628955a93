// The file and memory primitives hold a running script in bounds, and only while one runs:
// every open mode that writes, and every file replaced whole, asks the script write policy;
// streams in memory grow, and streams are read whole, to no more than the piece limit, refused
// before anything is allocated; an endless device gives no more than that, and a pipe never makes
// the reader wait. Outside the bounds, or where the host lifts them, everything is as before.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <limits>
#include <string>

#include "platform/rtl/script_bounds.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/write_policy.h"
#include "support/limited_run.h"
#include "support/temp_dir.h"

using namespace plat;
namespace fs = std::filesystem;

namespace {

constexpr long kMemoryMegabytes = 100;
constexpr unsigned kSeconds = 20; // far beyond the time a refusal takes; only a hang reaches it

std::string ReadAll(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// A folder the policy allows ("allowed") and a file outside it, the temporary folder not allowed.
class ScriptBounds : public ::testing::Test {
protected:
    ScriptBounds()
    {
        fs::create_directories(allowed);
        TScriptWritePolicy::Global().SetTempAllowed(false);
        TScriptWritePolicy::Global().SetFolders(this, {allowed});
        WriteAll(outside, "old");
    }
    ~ScriptBounds() override
    {
        TScriptWritePolicy::Global().SetFolders(this, {});
        TScriptWritePolicy::Global().SetTempAllowed(true);
    }

    // Opens the file in the mode and writes a byte; the error, empty when none.
    static std::string Open(const std::string& file, uint16_t mode)
    {
        try {
            TFileStream stream(file, mode);
            stream.Write("x", 1);
        } catch (const Exception& e) {
            return e.Message();
        }
        return {};
    }

    testsupport::TempDir temp;
    const std::string allowed = temp.file("allowed");
    const std::string outside = temp.file("outside.txt");
};

// The error of the work in a child process limited to 100 MB, "done" when none, or why it failed.
std::string Limited(const std::function<void()>& work)
{
    const testsupport::LimitedRunResult r = testsupport::RunLimited(
        [&] {
            try {
                work();
            } catch (const Exception& e) {
                return std::string(e.ClassName()) + ": " + e.Message();
            }
            return std::string("done");
        },
        kMemoryMegabytes, kSeconds);
    return r.Finished ? r.Text : "FAILED: " + r.Failure;
}

} // namespace

TEST_F(ScriptBounds, TheStreamsOwnOpenDecidesWhetherItWrites)
{
    const struct {
        uint16_t mode;
        bool writes;
    } modes[] = {{fmCreate, true},           {0xFF00, true},          {0xFF00 | fmShareDenyWrite, true},
                 {0xFF03, true},             {fmOpenWrite, true},     {fmOpenReadWrite | fmShareExclusive, true},
                 {fmOpenRead, false},        {fmShareDenyNone, false}, {0x0003, false},
                 {0x0100 | fmOpenRead, false}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        {
            const TScriptBounds bounds;
            EXPECT_EQ(Open(outside, m.mode), m.writes ? "Script may not write to " + outside : "");
            EXPECT_EQ(ReadAll(outside), "old");
            WriteAll(allowed + "/in.txt", "old");
            EXPECT_EQ(Open(allowed + "/in.txt", m.mode), "");
            {
                const TScriptBoundsLift hostWork;
                EXPECT_FALSE(TScriptBounds::InForce());
                EXPECT_EQ(Open(outside, m.mode), "") << "the host's own work is not bound";
                WriteAll(outside, "old");
                const TScriptBounds again;
                EXPECT_TRUE(TScriptBounds::InForce()) << "a script run inside it is";
            }
            EXPECT_TRUE(TScriptBounds::InForce());
        }
        EXPECT_FALSE(TScriptBounds::InForce());
        EXPECT_EQ(Open(outside, m.mode), "") << "outside a run";
        WriteAll(outside, "old");
    }
}

TEST_F(ScriptBounds, AFileReplacedWholeAsksThePolicyFirst)
{
    {
        const TScriptBounds bounds;
        EXPECT_THROW(SaveFileAtomically(outside, "new"), EScriptWriteRefused);
        EXPECT_THROW(TReplacingFileStream{outside}, EScriptWriteRefused);
        EXPECT_EQ(ReadAll(outside), "old");
        for (const auto& entry : fs::directory_iterator(temp.path()))
            EXPECT_EQ(entry.path().filename().string().find("outside.txt.tmp"), std::string::npos);
        SaveFileAtomically(allowed + "/a.txt", "new");
        EXPECT_EQ(ReadAll(allowed + "/a.txt"), "new");
    }
    SaveFileAtomically(outside, "new");
    EXPECT_EQ(ReadAll(outside), "new");
}

// A writer's own folders hold only while bounds carrying it are in force; a script run inside
// another's writes only where both may, and the outer one gains nothing from the inner one, during
// its run or after it. Folders every script may use, and the host's own work, stay as they were.
TEST_F(ScriptBounds, AWritersOwnFoldersHoldOnlyWhileItsScriptRuns)
{
    const std::string mine = temp.file("mine"), loaded = temp.file("loaded"), shared = temp.file("shared");
    for (const std::string& folder : {mine, loaded, shared})
        fs::create_directories(folder);
    const int outer = 0, inner = 0;
    TScriptWritePolicy& policy = TScriptWritePolicy::Global();
    policy.SetWriterFolders(&outer, {mine, shared});
    policy.SetWriterFolders(&inner, {loaded, shared});
    // Which of the four folders the script running now may write in.
    const auto writable = [&] {
        std::string result;
        for (const std::string& folder : {allowed, mine, loaded, shared})
            result += policy.MayWrite(folder + "/x.txt") ? "+" : "-";
        return result;
    };
    EXPECT_EQ(writable(), "+---") << "no script runs";
    {
        const TScriptBounds own(&outer);
        EXPECT_EQ(writable(), "++-+");
        {
            const TScriptBounds again(&outer); // the script calling on in itself
            EXPECT_EQ(writable(), "++-+");
            const TScriptBounds nested(&inner);
            EXPECT_EQ(writable(), "+--+") << "a script run inside another's";
            EXPECT_EQ(Open(loaded + "/x.txt", fmCreate), "Script may not write to " + loaded + "/x.txt");
            EXPECT_THROW(SaveFileAtomically(mine + "/x.txt", "x"), EScriptWriteRefused);
            {
                const TScriptBoundsLift hostWork;
                EXPECT_EQ(writable(), "+---");
                const TScriptBounds started(&inner); // a run the host starts meanwhile is its own
                EXPECT_EQ(writable(), "+-++");
            }
            const TScriptBounds nobodys; // a script of no one
            EXPECT_EQ(writable(), "+---");
        }
        EXPECT_EQ(writable(), "++-+") << "the inner run gave nothing to the outer script";
        EXPECT_EQ(Open(loaded + "/x.txt", fmCreate), "Script may not write to " + loaded + "/x.txt");
        policy.SetWriterFolders(&outer, {});
        EXPECT_EQ(writable(), "+---") << "forgotten";
    }
    policy.SetWriterFolders(&inner, {});
    for (const std::string& folder : {mine, loaded, shared})
        EXPECT_TRUE(fs::is_empty(folder)) << folder;
}

TEST_F(ScriptBounds, StreamsInMemoryGrowToThePieceLimitOnly)
{
    const TScriptBounds bounds;
    TMemoryStream memory;
    memory.Write("abc", 3);
    const int64_t far[] = {kScriptPieceLimit, int64_t{3} << 30, int64_t{4} << 60};
    for (int64_t at : far) {
        EXPECT_EQ(memory.Seek(at, soFromBeginning), at);
        EXPECT_THROW(memory.Write("x", 1), EOutOfMemory) << at;
        EXPECT_EQ(memory.Size(), 3);
    }
    EXPECT_THROW(memory.SetSize(kScriptPieceLimit + 1), EOutOfMemory);
    TStringStream text("abc");
    text.Seek(int64_t{3} << 30, soFromBeginning);
    EXPECT_THROW(text.WriteString("x"), EOutOfMemory);
    EXPECT_EQ(text.DataString(), "abc");

    // A seek past the largest offset there is fails and leaves the position.
    memory.Seek(std::numeric_limits<int64_t>::max() - 1, soFromBeginning);
    EXPECT_EQ(memory.Seek(10, soFromCurrent), -1);
    EXPECT_EQ(memory.Position(), std::numeric_limits<int64_t>::max() - 1);
    EXPECT_THROW(memory.Write("xyz", 3), EOutOfMemory);

    memory.SetPosition(3);
    memory.Write("de", 2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(memory.Memory()), 5), "abcde");
    EXPECT_EQ(ScriptPieceLimit(), kScriptPieceLimit);
    const TScriptBoundsLift hostWork;
    EXPECT_EQ(ScriptPieceLimit(), std::numeric_limits<int64_t>::max());
}

TEST_F(ScriptBounds, ReadingWholeStopsAtThePieceLimit)
{
    // A file larger than the limit is refused before it is read (a sparse one: nothing on disk).
    const std::string large = temp.file("large.bin");
    WriteAll(large, "");
    fs::resize_file(large, kScriptPieceLimit + 1);
    const std::string fifo = temp.file("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        const char* what;
        std::function<void()> work;
        const char* expected;
    } cases[] = {
        {"a large file", [&] { TFileStream(large, fmOpenRead).ReadToEnd(); }, "EOutOfMemory: Out of memory"},
        {"/dev/zero read whole", [] { TFileStream("/dev/zero", fmOpenRead).ReadToEnd(); }, "EOutOfMemory: Out of memory"},
        {"/dev/zero read on and on",
         [] {
             TFileStream zero("/dev/zero", fmOpenRead);
             char buffer[4096];
             while (zero.Read(buffer, sizeof buffer) > 0) {
             }
         },
         "EOutOfMemory: Out of memory"},
        {"/dev/zero into memory",
         [] {
             TFileStream zero("/dev/zero", fmOpenRead);
             TMemoryStream memory;
             memory.CopyFrom(zero, int64_t{1} << 40);
         },
         "EOutOfMemory: Out of memory"},
        {"a pipe nobody writes", [&] { TFileStream(fifo, fmOpenRead).ReadToEnd(); }, "done"},
        {"a small file", [&] { TFileStream(large, fmOpenRead).ReadBytes(10); }, "done"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Limited([&] {
                      const TScriptBounds bounds;
                      c.work();
                  }),
                  c.expected)
            << c.what;
    ::unlink(fifo.c_str());

    // Outside the bounds a stream is read whole as it is, and one that tells its size as well.
    TStringStream text(std::string(100000, 'a') + "b");
    text.Seek(1, soFromBeginning);
    EXPECT_EQ(text.ReadToEnd(), std::string(99999, 'a') + "b");
}
