#pragma once
// Stream routines of the control library: integers, bytes and short strings; string lists,
// bitmaps and waves, each either length-prefixed or as a compressed block; and the DIB writer's
// stream forms.
//
// Compressed block (32-bit little-endian integers): the total of the bytes that follow, then
// chunks of a 4-byte length and that many bytes of one LZRW1 block, each block made from at most
// 32781 input bytes. Length-prefixed block: a 32-bit byte count, then the bytes.
#include "platform/rtl/streams.h"
#include "platform/rtl/stringlist.h"

#include <QImage>

#include <cstdint>
#include <string>
#include <string_view>

namespace kvc {

class TKvcWave;

void WriteInteger(plat::TStream& Stream, int32_t Value);
void WriteByte(plat::TStream& Stream, uint8_t Value);
// One length byte (length mod 256), then that many bytes of Value.
void WriteShortString(plat::TStream& Stream, std::string_view Value);
// The readers raise plat::EReadError at the end of the stream.
int32_t ReadInteger(plat::TStream& Stream);
uint8_t ReadByte(plat::TStream& Stream);
std::string ReadShortString(plat::TStream& Stream);

// Writes Count bytes of Source, from its position, as a compressed block at Stream's position.
void WriteCompressedStream(plat::TStream& Source, plat::TStream& Dest, int64_t Count);
// Reads a compressed block and appends the expanded bytes to Dest. A chunk that is longer than
// any this library writes, or that does not expand within 32781 bytes, raises plat::EReadError.
void ReadCompressedStream(plat::TStream& Source, plat::TMemoryStream& Dest);

// Length-prefixed block: writes the bytes of Source from its position to its end; reading
// appends the bytes to Dest (a count that is negative or beyond the stream raises EReadError).
void WriteSizedStream(plat::TStream& Source, plat::TStream& Dest);
void ReadSizedStream(plat::TStream& Source, plat::TMemoryStream& Dest);

// String lists are stored as their text in the ANSI code page, every line ended by CR LF.
void WriteStringList(plat::TStream& Stream, const plat::TStrings& List, bool Compressed);
void ReadStringList(plat::TStream& Stream, plat::TStrings& List, bool Compressed);

// Colour codes: -1 keeps the picture's own format, 2, 16 and 256 re-encode it (see kvcdib.h).
void WriteBitmap(plat::TStream& Stream, const QImage& Bitmap, bool Compressed, int ColorCode);
// Loads a BMP file image; one that cannot be decoded raises plat::Exception "Obraz bitmapy nie
// jest prawidłowy".
void ReadBitmap(plat::TStream& Stream, QImage& Bitmap, bool Compressed);

void WriteWave(plat::TStream& Stream, TKvcWave& Wave, bool Compressed);
void ReadWave(plat::TStream& Stream, TKvcWave& Wave, bool Compressed);

// The BMP file image of the picture, preceded by its 32-bit size when WithSize is set.
void WriteDIB(plat::TStream& Stream, const QImage& Bitmap, int ColorCode, bool WithSize);
// The picture's BMP file image (a monochrome picture always at 2 colours) into Stream, which is
// then rewound.
void WriteBitmapToStream(plat::TMemoryStream& Stream, const QImage& Bitmap, int ColorCode);

// The pixel-format settings of the containers and the colour codes they stand for.
enum TKvcSavePixelFormat { spfDefault = 0, spfMono = 1, spf4bit = 2, spf8bit = 3 };
int PixelFormatColorCode(TKvcSavePixelFormat Format);

} // namespace kvc
