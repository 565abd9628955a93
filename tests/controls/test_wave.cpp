#include "controls/kvcprocs.h"
#include "controls/kvcwave.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

using kvc::TKvcWave;

namespace {

// A small valid RIFF WAVE image: 8-bit mono at 8000 Hz with `samples` bytes of sound.
std::string WaveImage(int samples = 8)
{
    plat::TStringStream s;
    auto u32 = [&](uint32_t v) { s.WriteU32(v); };
    s.WriteString("RIFF");
    u32(uint32_t(36 + samples));
    s.WriteString("WAVEfmt ");
    u32(16);
    s.WriteU16(1);
    s.WriteU16(1);
    u32(8000);
    u32(8000);
    s.WriteU16(1);
    s.WriteU16(8);
    s.WriteString("data");
    u32(uint32_t(samples));
    for (int k = 0; k < samples; ++k)
        s.WriteU8(uint8_t(128 + k));
    return s.DataString();
}

std::string Bytes(plat::TMemoryStream& m)
{
    return std::string(reinterpret_cast<const char*>(m.Memory()), size_t(m.Size()));
}

std::string Bytes(const TKvcWave& w) { return w.Data() ? Bytes(*w.Data()) : std::string(); }

void WriteFile(const std::string& name, const std::string& bytes)
{
    std::ofstream(name, std::ios::binary) << bytes;
}

class CountingSound : public kvc::TKvcSoundService {
public:
    void StopPlaying() override { ++stops; }
    int stops = 0;
};

struct WaveTest : ::testing::Test {
    WaveTest() { kvc::SetKvcSoundService(&sound); }
    ~WaveTest() override { kvc::SetKvcSoundService(nullptr); }
    CountingSound sound;
    testsupport::TempDir dir;
};

} // namespace

TEST_F(WaveTest, LoadsAndSavesFilesAndNotifies)
{
    const std::string image = WaveImage();
    WriteFile(dir.file("a.wav"), image);
    TKvcWave wave;
    int changes = 0;
    wave.OnChange = [&](QObject* sender) {
        EXPECT_EQ(sender, &wave);
        ++changes;
    };
    wave.LoadFromFile(dir.file("a.wav"));
    EXPECT_EQ(Bytes(wave), image);
    EXPECT_EQ(wave.DataSize(), int(image.size()));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(sound.stops, 0); // nothing was held yet

    wave.SaveToFile(dir.file("b.wav"));
    EXPECT_EQ(TKvcWave::CreateFromFile(dir.file("b.wav"))->DataSize(), int(image.size()));
    EXPECT_EQ(sound.stops, 1); // freeing a wave that holds data stops the sound

    // Replacing held data asks the sound service to stop first.
    wave.Clear();
    EXPECT_TRUE(wave.IsEmpty());
    EXPECT_EQ(sound.stops, 2);
    EXPECT_EQ(changes, 2);
}

TEST_F(WaveTest, ReaderErrors)
{
    struct Case {
        const char* name;
        std::string content;
        const char* error; // class name, or nullptr when the load clears the wave
        std::string message;
    };
    const std::vector<Case> cases = {
        {"empty file clears", "", nullptr, ""},
        {"text file", "To nie jest plik dźwiękowy.\r\n", "EInvalidWave",
         "TKvcWave: Nie można otworzyć zbioru %s"},
        {"RIFF of another kind", "RIFF\x10\0\0\0AVI LIST" + std::string(30, 'x'), "EInvalidWave",
         "TKvcWave: Nie można otworzyć zbioru %s"},
        {"only RIFF", "RIFF", "EErrorCheckingWave", "GetWaveData: Nie można otworzyć zbioru %s"},
        {"header cut inside the format chunk", WaveImage().substr(0, 30), "EErrorCheckingWave",
         "GetWaveData: Nie można otworzyć zbioru %s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(dir.file("x.wav"), c.content);
        TKvcWave wave;
        plat::TStringStream previous(WaveImage());
        wave.LoadFromStream(previous);
        try {
            wave.LoadFromFile(dir.file("x.wav"));
            EXPECT_EQ(c.error, nullptr);
            EXPECT_TRUE(wave.IsEmpty());
        } catch (const plat::Exception& e) {
            ASSERT_NE(c.error, nullptr) << e.Message();
            EXPECT_STREQ(e.ClassName(), c.error);
            EXPECT_EQ(e.Message(), c.message);
            EXPECT_EQ(Bytes(wave), WaveImage()); // the previous sound stays
        }
    }
    TKvcWave wave;
    EXPECT_THROW(wave.LoadFromFile(dir.file("missing.wav")), plat::EFOpenError);
}

TEST_F(WaveTest, SizedFormRoundTripsAndEmptyWaveWritesZero)
{
    TKvcWave empty;
    EXPECT_FALSE(empty.DataStored());
    plat::TStringStream out;
    empty.WriteData(out);
    EXPECT_EQ(out.DataString(), std::string(4, '\0'));
    EXPECT_TRUE(empty.DataStored()); // writing made an empty data stream

    // An empty source still leaves a data stream, so "Data" is written; it reads back empty.
    TKvcWave copy;
    TKvcWave fresh;
    copy.Assign(&fresh);
    EXPECT_TRUE(copy.DataStored());
    EXPECT_TRUE(copy.IsEmpty());
    plat::TStringStream zero(std::string(4, '\0') + "trailing");
    copy.ReadData(zero);
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(zero.Position(), 4);

    TKvcWave wave;
    plat::TStringStream in(WaveImage(3));
    wave.LoadFromStream(in);
    plat::TStringStream sized;
    wave.WriteData(sized);
    sized.SetPosition(0);
    TKvcWave back;
    back.ReadData(sized);
    EXPECT_EQ(Bytes(back), WaveImage(3));
    back.Assign(&wave);
    EXPECT_EQ(Bytes(back), WaveImage(3));
    back.Assign(nullptr);
    EXPECT_TRUE(back.IsEmpty());
}

TEST_F(WaveTest, CompressedFormRoundTrips)
{
    TKvcWave wave;
    plat::TStringStream in(WaveImage(40000));
    wave.LoadFromStream(in);
    plat::TMemoryStream block;
    kvc::WriteWave(block, wave, true);
    block.SetPosition(0);
    TKvcWave back;
    kvc::ReadWave(block, back, true);
    EXPECT_EQ(Bytes(back), WaveImage(40000));
    EXPECT_EQ(block.Position(), block.Size());
}

TEST_F(WaveTest, HostileSizedFormsRaiseTheReadError)
{
    const std::string image = WaveImage();
    auto sized = [](int32_t n, const std::string& body) {
        plat::TStringStream s;
        s.WriteI32(n);
        s.WriteString(body);
        return s.DataString();
    };
    for (const std::string& bytes : {std::string("\x05\0", 2), sized(-1, image),
                                     sized(int32_t(image.size()) + 1, image), sized(0x7FFFFFFF, image)}) {
        TKvcWave wave;
        plat::TStringStream s(bytes);
        EXPECT_THROW(wave.ReadData(s), plat::EReadError);
        EXPECT_TRUE(wave.IsEmpty());
    }
}
