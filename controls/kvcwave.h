#pragma once
// TKvcWave: a property object holding the complete image of a RIFF WAVE sound file in memory.
// It validates the image, streams it with its owner (binary property "Data": the int32 size,
// then the bytes), and loads and saves it from files and streams, plain or compressed.
//
// The program never plays sounds. The only contact with sound output is the stop request the
// holder sends before it replaces or frees its data; it goes through TKvcSoundService, whose
// default does nothing.
#include "controls/kvcclasses.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

#include <memory>
#include <string>

namespace kvc {

using plat::Exception;
VK_DECLARE_EXCEPTION(EInvalidWave, Exception)       // the data is not a wave
VK_DECLARE_EXCEPTION(EErrorCheckingWave, Exception) // the data could not be checked

class TKvcSoundService {
public:
    virtual ~TKvcSoundService() = default;
    // Stops the sound that is playing, if any.
    virtual void StopPlaying() {}
};
TKvcSoundService& KvcSoundService();
// Installs another service (nullptr restores the default); the caller keeps ownership.
void SetKvcSoundService(TKvcSoundService* Service);

class TKvcWave : public TKvcObject {
    Q_OBJECT

public:
    TKvcWave() = default;
    ~TKvcWave() override;
    static std::unique_ptr<TKvcWave> CreateFromFile(const std::string& FileName);

    bool IsEmpty() const { return !data_ || data_->Size() == 0; }
    int DataSize() const { return IsEmpty() ? 0 : int(data_->Size()); }
    // The held stream (nullptr when there is none).
    plat::TMemoryStream* Data() const { return data_.get(); }
    // Takes over the stream (or none), rewinds it and notifies.
    void SetData(std::unique_ptr<plat::TMemoryStream> Stream);
    void Clear() { SetData(nullptr); }

    // Reads N bytes of Stream as a wave image. Data that is not a wave raises EInvalidWave and
    // keeps the previous sound; an empty stream, or N = 0, clears the wave.
    void LoadFromStreamSized(int64_t N, plat::TStream& Stream);
    void LoadFromStream(plat::TStream& Stream);
    void LoadFromFile(const std::string& FileName);
    void SaveToStream(plat::TStream& Stream) { SaveStreamEx(Stream, false); }
    void SaveToFile(const std::string& FileName);
    // The sized form: int32 byte count, then the bytes.
    void ReadData(plat::TStream& Stream);
    void WriteData(plat::TStream& Stream) { SaveStreamEx(Stream, true); }
    void LoadSized(plat::TStream& Stream) { ReadData(Stream); }
    void SaveSized(plat::TStream& Stream) { SaveStreamEx(Stream, true); }
    void SaveStreamEx(plat::TStream& Stream, bool WithSize);
    // The compressed form: a compressed block over the wave image.
    void LoadCompressed(plat::TStream& Stream);
    void SaveCompressed(plat::TStream& Stream);

    // Copies the data of Source (nullptr clears).
    void Assign(const TKvcWave* Source);
    // Whether the binary property "Data" is written: while a data stream exists.
    bool DataStored() const { return data_ != nullptr; }

    // True when the stream holds the header of a RIFF WAVE image (rewound afterwards); a read
    // failure raises EErrorCheckingWave.
    static bool IsWaveData(plat::TMemoryStream* Stream);

private:
    void StopSound() const;
    std::unique_ptr<plat::TMemoryStream> data_;
};

} // namespace kvc
