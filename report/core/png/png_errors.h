#pragma once
// Exceptions of the PNG codec and picture, each with its built-in text.
#include <string>

#include "platform/rtl/exceptions.h"

namespace report {

using plat::Exception;

VK_DECLARE_EXCEPTION(EPngError, Exception)
VK_DECLARE_EXCEPTION(EPNGOutMemory, Exception)
VK_DECLARE_EXCEPTION(EPngUnexpectedEnd, Exception)
VK_DECLARE_EXCEPTION(EPNGInvalidFileHeader, Exception)
VK_DECLARE_EXCEPTION(EPNGIHDRNotFirst, Exception)
VK_DECLARE_EXCEPTION(EPNGUnknownCriticalChunk, Exception)
VK_DECLARE_EXCEPTION(EPngInvalidCRC, Exception)
VK_DECLARE_EXCEPTION(EPngInvalidIHDR, Exception)
VK_DECLARE_EXCEPTION(EPNGSizeExceeds, Exception)
VK_DECLARE_EXCEPTION(EPNGUnknownCompression, Exception)
VK_DECLARE_EXCEPTION(EPNGUnknownInterlace, Exception)
VK_DECLARE_EXCEPTION(EPNGInvalidPalette, Exception)
VK_DECLARE_EXCEPTION(EPNGMissingMultipleIDAT, Exception)
VK_DECLARE_EXCEPTION(EPNGZLIBError, Exception)
VK_DECLARE_EXCEPTION(EPNGNoImageData, Exception)
VK_DECLARE_EXCEPTION(EPNGHeaderNotPresent, Exception)
VK_DECLARE_EXCEPTION(EPNGInvalidSpec, Exception)
VK_DECLARE_EXCEPTION(EPNGCannotChangeTransparent, Exception)
VK_DECLARE_EXCEPTION(EPNGInvalidNewSize, Exception)

namespace pngtext {
inline constexpr const char* kInvalidFileHeader =
    "The file being readed is not a valid \"Portable Network Graphics\" image because it contains "
    "an invalid header. This file may be corruped, try obtaining it again.";
inline constexpr const char* kUnexpectedEnd =
    "This \"Portable Network Graphics\" image is invalid because the decoder found an unexpected "
    "end of the file.";
inline constexpr const char* kIHDRNotFirst =
    "This \"Portable Network Graphics\" image is not supported or it might be invalid.\r\n(IHDR "
    "chunk is not the first)";
inline constexpr const char* kUnknownCriticalChunk =
    "This \"Portable Network Graphics\" image contains an unknown critical part which could not "
    "be decoded.";
inline constexpr const char* kInvalidCRC =
    "This \"Portable Network Graphics\" image is not valid because it contains invalid pieces of "
    "data (crc error)";
inline constexpr const char* kInvalidIHDR =
    "The \"Portable Network Graphics\" image could not be loaded because one of its main piece of "
    "data (ihdr) might be corrupted";
inline constexpr const char* kSizeExceeds =
    "This \"Portable Network Graphics\" image is not supported because either it's width or "
    "height exceeds the maximum size, which is 65535 pixels length.";
inline constexpr const char* kUnknownCompression =
    "This \"Portable Network Graphics\" image is encoded with an unknown compression scheme which "
    "could not be decoded.";
inline constexpr const char* kUnknownInterlace =
    "This \"Portable Network Graphics\" image uses an unknown interlace scheme which could not be "
    "decoded.";
inline constexpr const char* kInvalidPalette =
    "The \"Portable Network Graphics\" image contains an invalid palette.";
inline constexpr const char* kMissingMultipleIDAT =
    "This \"Portable Network Graphics\" image is invalid because it has missing image parts.";
inline constexpr const char* kZLIBError =
    "Could not decompress the image because it contains invalid compressed data.\r\n Description: ";
inline constexpr const char* kNoImageData =
    "This \"Portable Network Graphics\" image contains no data.";
inline constexpr const char* kHeaderNotPresent =
    "This operation is not valid because the current image contains no valid header.";
inline constexpr const char* kInvalidSpec =
    "The \"Portable Network Graphics\" could not be created because invalid image type parameters "
    "have being provided.";
inline constexpr const char* kNoSuchPaletteEntry = "There is no such palette entry.";
inline constexpr const char* kChunksNotCompatible = "The chunks must be compatible to be assigned.";
inline constexpr const char* kExistentCriticalChunk =
    "The program tried to add a existent critical chunk to the current image which is not "
    "allowed.";
inline constexpr const char* kInvalidImage =
    "It's not allowed to add a new chunk because the current image is invalid.";
inline constexpr const char* kOutMemory =
    "Some operation could not be performed because the system is out of resources. Close some "
    "windows and try again.";
inline constexpr const char* kCannotChangeTransparent =
    "Setting bit transparency color is not allowed for png images containing alpha value for each "
    "pixel (COLOR_RGBALPHA and COLOR_GRAYSCALEALPHA)";
inline constexpr const char* kInvalidNewSize = "The new size provided for image resizing is invalid.";
// Not one of the decoder's texts: a picture whose pixels would not fit in the memory a report
// may give one picture (its width and height follow).
inline constexpr const char* kTooBig =
    "This \"Portable Network Graphics\" image is too big to be loaded: ";
// Not one of the decoder's texts: the encoder's zlib failures.
inline constexpr const char* kCompressError = "Could not compress the image data.\r\n Description: ";

// The text of a zlib result code, as appended to the zlib errors.
std::string ZlibCodeText(int code);
} // namespace pngtext

} // namespace report
