#include "controls/kvcwave.h"

#include "controls/kvcprocs.h"

namespace kvc {

namespace {

const char* const kCannotOpen = "Nie można otworzyć zbioru %s";

TKvcSoundService* installedService = nullptr;

} // namespace

TKvcSoundService& KvcSoundService()
{
    static TKvcSoundService silent;
    return installedService ? *installedService : silent;
}

void SetKvcSoundService(TKvcSoundService* Service) { installedService = Service; }

TKvcWave::~TKvcWave()
{
    if (!IsEmpty())
        StopSound();
}

std::unique_ptr<TKvcWave> TKvcWave::CreateFromFile(const std::string& FileName)
{
    auto wave = std::make_unique<TKvcWave>();
    wave->LoadFromFile(FileName);
    return wave;
}

void TKvcWave::StopSound() const { KvcSoundService().StopPlaying(); }

void TKvcWave::SetData(std::unique_ptr<plat::TMemoryStream> Stream)
{
    if (!IsEmpty())
        StopSound();
    data_ = std::move(Stream);
    if (data_)
        data_->SetPosition(0);
    Change();
}

bool TKvcWave::IsWaveData(plat::TMemoryStream* Stream)
{
    if (!Stream || Stream->Size() == 0)
        return false;
    try {
        Stream->SetPosition(0);
        if (Stream->ReadU32() != 0x46464952) // "RIFF"
            return false;
        Stream->ReadU32(); // RIFF size
        if (Stream->ReadU32() != 0x45564157) // "WAVE"
            return false;
        if (Stream->ReadU32() != 0x20746D66) // "fmt "
            return false;
        uint8_t format[4 + 12 + 2]; // chunk length, tag, channels, rate, bytes per second, 2 more
        Stream->ReadBuffer(format, sizeof format);
    } catch (const std::exception&) {
        throw EErrorCheckingWave(std::string("GetWaveData: ") + kCannotOpen);
    }
    Stream->SetPosition(0);
    return true;
}

void TKvcWave::LoadFromStreamSized(int64_t N, plat::TStream& Stream)
{
    // A stored size of 0 is what an empty wave writes; reading it back clears the wave.
    if (Stream.Size() == 0 || N == 0) {
        SetData(nullptr);
        return;
    }
    if (N < 0 || N > Stream.Size() - Stream.Position())
        throw plat::EReadError("Stream read error");
    auto data = std::make_unique<plat::TMemoryStream>();
    data->CopyFrom(Stream, N);
    if (!IsWaveData(data.get()))
        throw EInvalidWave(std::string("TKvcWave: ") + kCannotOpen);
    SetData(std::move(data));
}

void TKvcWave::LoadFromStream(plat::TStream& Stream)
{
    LoadFromStreamSized(Stream.Size() - Stream.Position(), Stream);
}

void TKvcWave::LoadFromFile(const std::string& FileName)
{
    plat::TFileStream file(FileName, plat::fmOpenRead | plat::fmShareDenyWrite);
    LoadFromStreamSized(file.Size(), file);
}

void TKvcWave::SaveToFile(const std::string& FileName)
{
    plat::TFileStream file(FileName, plat::fmCreate);
    SaveToStream(file);
}

void TKvcWave::ReadData(plat::TStream& Stream)
{
    const int32_t n = Stream.ReadI32();
    LoadFromStreamSized(n, Stream);
}

void TKvcWave::SaveStreamEx(plat::TStream& Stream, bool WithSize)
{
    if (!data_)
        data_ = std::make_unique<plat::TMemoryStream>();
    const int64_t n = data_->Size();
    if (WithSize)
        Stream.WriteI32(int32_t(n));
    if (n > 0)
        Stream.WriteBuffer(data_->Memory(), n);
}

void TKvcWave::LoadCompressed(plat::TStream& Stream)
{
    plat::TMemoryStream expanded;
    ReadCompressedStream(Stream, expanded);
    expanded.SetPosition(0);
    LoadFromStream(expanded);
}

void TKvcWave::SaveCompressed(plat::TStream& Stream)
{
    plat::TMemoryStream plain;
    SaveToStream(plain);
    plain.SetPosition(0);
    WriteCompressedStream(plain, Stream, plain.Size());
}

void TKvcWave::Assign(const TKvcWave* Source)
{
    if (!Source) {
        Clear();
        return;
    }
    if (Source == this)
        return;
    if (!IsEmpty())
        StopSound();
    auto copy = std::make_unique<plat::TMemoryStream>();
    if (Source->data_ && Source->data_->Size() > 0)
        copy->WriteBuffer(Source->data_->Memory(), Source->data_->Size());
    if (Source->data_)
        Source->data_->SetPosition(0);
    data_ = std::move(copy);
    data_->SetPosition(0);
    Change();
}

} // namespace kvc
