#pragma once
// Free routines shared by the control library: rectangle arithmetic for scaling and turning
// pictures, array minimum and maximum, blank tests and path composition, the folders named by a
// path prefix, and the LZRW1-family block codec used for compressed payloads.
#include "platform/graphics/types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvc {

// A rectangle with exclusive right and bottom edges (the platform's rectangle).
using plat::TRect;

enum TKvcPathPrefix { ppWindows = 0, ppSystem = 1, ppProgram = 2, ppFixed = 3 };

// Rectangle and number routines.
// The largest size with Source's aspect ratio inside Dest, at Dest's top-left corner. An empty
// source (no width or no height) gives an empty rectangle at that corner.
void FitRectKeepAspect(const TRect& Source, const TRect& Dest, TRect& Result);
void RectSize(const TRect& Rect, int& Width, int& Height);
void RotatedBounds(TRect& Rect, double Angle); // Angle in degrees
int ArrayMax(const std::vector<int>& Values);  // Values must not be empty
int ArrayMin(const std::vector<int>& Values);
double ArrayMinFloat(const std::vector<double>& Values);

// String and path routines. Paths use the native separator '/'; the names keep the library's
// own ("backslash" = the trailing path separator).
bool IsBlank(std::string_view Text);
std::string TrimText(std::string_view Text);
std::string WithBackslash(std::string_view Path);
std::string WithoutBackslash(std::string_view Path);
std::string ProgramFolder(); // with trailing separator
std::string WindowsFolder(); // the user's configuration folder
std::string SystemFolder();  // the system-wide configuration folder
std::string PrefixFolder(TKvcPathPrefix Prefix, bool Backslash);

// Block codec. A block starts with its method byte: 0x40 compressed, 0x80 stored.
constexpr uint8_t kLzrwCompressed = 0x40;
constexpr uint8_t kLzrwStored = 0x80;
// The largest piece the library compresses at once, and the buffers that go with it.
constexpr size_t kLzrwMaxPiece = 32781;
constexpr size_t kLzrwMaxBlock = kLzrwMaxPiece + 1;
// Room the destination of LZRWCompress needs for Count input bytes.
constexpr size_t LzrwCompressBound(size_t Count) { return Count + 6; }

// Compresses Count bytes of Source into Dest (which holds at least LzrwCompressBound(Count)
// bytes) and returns the block's length. Input that does not shrink is stored.
int LZRWCompress(const uint8_t* Source, uint8_t* Dest, uint16_t Count);

// Expands the block of BlockLength bytes at Source into Dest, which holds DestCapacity bytes,
// and returns the number of bytes written. A truncated or corrupt block (a copy reaching before
// the start of the output, output beyond DestCapacity, an item cut short) raises
// plat::EReadError; nothing is read or written outside the two buffers.
size_t LZRWDecompress(const uint8_t* Source, uint8_t* Dest, size_t BlockLength, size_t DestCapacity);

// Convenience forms over byte vectors.
std::vector<uint8_t> LzrwCompressBytes(const std::vector<uint8_t>& Source);
std::vector<uint8_t> LzrwDecompressBytes(const std::vector<uint8_t>& Block,
                                         size_t DestCapacity = kLzrwMaxPiece);

} // namespace kvc
