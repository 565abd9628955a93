#include "controls/kvcprocs.h"

#include "controls/kvcdib.h"
#include "controls/kvcutils.h"
#include "controls/kvcwave.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <vector>

namespace kvc {

namespace {

[[noreturn]] void ReadError()
{
    throw plat::EReadError("Stream read error");
}

// Reads a stored byte count and checks it against what the stream still holds.
int64_t ReadCount(plat::TStream& Stream)
{
    const int64_t n = Stream.ReadI32();
    if (n < 0 || n > Stream.Size() - Stream.Position())
        ReadError();
    return n;
}

// Fills a memory stream from a compressed or a length-prefixed block and rewinds it.
void ReadBlock(plat::TStream& Stream, plat::TMemoryStream& Dest, bool Compressed)
{
    if (Compressed)
        ReadCompressedStream(Stream, Dest);
    else
        ReadSizedStream(Stream, Dest);
    Dest.SetPosition(0);
}

void WriteBlock(plat::TMemoryStream& Source, plat::TStream& Stream, bool Compressed)
{
    Source.SetPosition(0);
    if (Compressed)
        WriteCompressedStream(Source, Stream, Source.Size());
    else
        WriteSizedStream(Source, Stream);
}

} // namespace

void WriteInteger(plat::TStream& Stream, int32_t Value) { Stream.WriteI32(Value); }

void WriteByte(plat::TStream& Stream, uint8_t Value) { Stream.WriteU8(Value); }

void WriteShortString(plat::TStream& Stream, std::string_view Value)
{
    const uint8_t n = uint8_t(Value.size() % 256);
    Stream.WriteU8(n);
    Stream.WriteBuffer(Value.data(), n);
}

int32_t ReadInteger(plat::TStream& Stream) { return Stream.ReadI32(); }

uint8_t ReadByte(plat::TStream& Stream) { return Stream.ReadU8(); }

std::string ReadShortString(plat::TStream& Stream)
{
    return Stream.ReadBytes(Stream.ReadU8());
}

void WriteCompressedStream(plat::TStream& Source, plat::TStream& Dest, int64_t Count)
{
    const int64_t start = Dest.Position();
    Dest.WriteI32(0);
    int64_t total = 0;
    std::vector<uint8_t> piece(kLzrwMaxPiece), block(LzrwCompressBound(kLzrwMaxPiece));
    while (Count > 0) {
        const int64_t n = std::min<int64_t>(Count, int64_t(kLzrwMaxPiece));
        Source.ReadBuffer(piece.data(), n);
        const int len = LZRWCompress(piece.data(), block.data(), uint16_t(n));
        Dest.WriteI32(len);
        Dest.WriteBuffer(block.data(), len);
        total += len + 4;
        Count -= n;
    }
    const int64_t end = Dest.Position();
    Dest.SetPosition(start);
    Dest.WriteI32(int32_t(total));
    Dest.SetPosition(end);
}

void ReadCompressedStream(plat::TStream& Source, plat::TMemoryStream& Dest)
{
    int64_t total = Source.ReadI32();
    std::vector<uint8_t> block(kLzrwMaxBlock), piece(kLzrwMaxPiece);
    while (total > 0) {
        const int64_t len = Source.ReadI32();
        if (len <= 0 || len > int64_t(kLzrwMaxBlock))
            ReadError();
        Source.ReadBuffer(block.data(), len);
        const size_t n = LZRWDecompress(block.data(), piece.data(), size_t(len), piece.size());
        Dest.WriteBuffer(piece.data(), int64_t(n));
        total -= len + 4;
    }
}

void WriteSizedStream(plat::TStream& Source, plat::TStream& Dest)
{
    const int64_t n = Source.Size() - Source.Position();
    Dest.WriteI32(int32_t(n));
    if (n > 0)
        Dest.CopyFrom(Source, n);
}

void ReadSizedStream(plat::TStream& Source, plat::TMemoryStream& Dest)
{
    const int64_t n = ReadCount(Source);
    if (n > 0)
        Dest.CopyFrom(Source, n);
}

void WriteStringList(plat::TStream& Stream, const plat::TStrings& List, bool Compressed)
{
    plat::TMemoryStream text;
    text.WriteBytes(plat::FromUtf8(List.Text(), plat::CodePage::Ansi));
    WriteBlock(text, Stream, Compressed);
}

void ReadStringList(plat::TStream& Stream, plat::TStrings& List, bool Compressed)
{
    plat::TMemoryStream text;
    ReadBlock(Stream, text, Compressed);
    List.SetText(plat::ToUtf8(text.ReadToEnd(), plat::CodePage::Ansi));
}

void WriteBitmap(plat::TStream& Stream, const QImage& Bitmap, bool Compressed, int ColorCode)
{
    if (!Compressed && ColorCode != -1) {
        WriteDIB(Stream, Bitmap, ColorCode, true);
        return;
    }
    plat::TMemoryStream image;
    if (ColorCode == -1)
        WriteDIB(image, Bitmap, -1, false);
    else
        WriteBitmapToStream(image, Bitmap, ColorCode);
    WriteBlock(image, Stream, Compressed);
}

void ReadBitmap(plat::TStream& Stream, QImage& Bitmap, bool Compressed)
{
    plat::TMemoryStream image;
    ReadBlock(Stream, image, Compressed);
    QImage loaded;
    if (!loaded.loadFromData(image.Memory(), int(image.Size()), "BMP"))
        throw plat::Exception("Obraz bitmapy nie jest prawidłowy");
    Bitmap = loaded;
}

void WriteWave(plat::TStream& Stream, TKvcWave& Wave, bool Compressed)
{
    if (Compressed)
        Wave.SaveCompressed(Stream);
    else
        Wave.SaveSized(Stream);
}

void ReadWave(plat::TStream& Stream, TKvcWave& Wave, bool Compressed)
{
    if (Compressed)
        Wave.LoadCompressed(Stream);
    else
        Wave.LoadSized(Stream);
}

void WriteDIB(plat::TStream& Stream, const QImage& Bitmap, int ColorCode, bool WithSize)
{
    const std::vector<uint8_t> image = MakeDIBFileImage(Bitmap, ColorCode);
    if (WithSize)
        Stream.WriteI32(int32_t(image.size()));
    Stream.WriteBuffer(image.data(), int64_t(image.size()));
}

void WriteBitmapToStream(plat::TMemoryStream& Stream, const QImage& Bitmap, int ColorCode)
{
    if (Bitmap.depth() == 1)
        ColorCode = kDibMono;
    WriteDIB(Stream, Bitmap, ColorCode, false);
    Stream.SetPosition(0);
}

int PixelFormatColorCode(TKvcSavePixelFormat Format)
{
    static const int codes[] = {-1, kDibMono, kDib16, kDib256};
    return codes[Format];
}

} // namespace kvc
