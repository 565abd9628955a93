#include "report/export/image/metafile_writer.h"

#include <cstdint>

#include "platform/rtl/streams.h"

namespace report {

namespace {

void Put16(std::string& out, uint32_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

uint32_t Get32(const std::string& bytes, size_t at)
{
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
           static_cast<uint8_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
}

// The bitmap as a BMP file; empty for an empty bitmap.
std::string BmpFile(const plat::TBitmap& bitmap)
{
    if (bitmap.Empty())
        return {};
    plat::TBitmap copy;
    copy.Assign(bitmap);
    plat::TStringStream file;
    copy.SaveToStream(file);
    std::string bmp = file.DataString();
    return bmp.size() > 54 && bmp.compare(0, 2, "BM") == 0 ? bmp : std::string();
}

constexpr uint32_t kSrcCopy = 0x00CC0020;

} // namespace

TfrxWMFParts frxBitmapWMFParts(const plat::TBitmap& bitmap)
{
    const std::string bmp = BmpFile(bitmap);
    if (bmp.empty())
        return {};
    const uint32_t w = static_cast<uint32_t>(bitmap.Width()), h = static_cast<uint32_t>(bitmap.Height());
    // The stretch-bitmap record in 16-bit words: 14 of its own and the bitmap without the BMP
    // file header; the other records and the header take 36 words.
    const uint32_t words = Get32(bmp, 2) / 2 + 7;
    TfrxWMFParts parts;
    std::string& head = parts.Head;
    Put16(head, 1);          // in a file
    Put16(head, 9);          // header words
    Put16(head, 0x0300);     // version
    Put32(head, words + 36); // file size in words
    Put16(head, 0);          // objects
    Put32(head, words);      // largest record
    Put16(head, 0);
    const uint32_t setWindowOrg[] = {5, 0x020B, 0, 0}, setWindowExt[] = {5, 0x020C, h, w},
                   setTextColor[] = {5, 0x0209, 0, 0}, setBkColor[] = {5, 0x0201, 0xFFFF, 0x00FF};
    for (const uint32_t* record : {setWindowOrg, setWindowExt, setTextColor, setBkColor}) {
        Put32(head, record[0]);
        for (int i = 1; i < 4; ++i)
            Put16(head, record[i]);
    }
    Put32(head, 4);
    Put16(head, 0x0107); // stretch mode
    Put16(head, 3);      // colour-on-colour: deleting scans
    Put32(head, words);
    Put16(head, 0x0F43); // stretch-DIB
    Put32(head, kSrcCopy);
    for (const uint32_t v : {0u, h, w, 0u, 0u, h, w, 0u, 0u}) // RGB colours, source and target boxes
        Put16(head, v);
    parts.Dib = bmp.substr(14);
    Put32(parts.Tail, 3); // end of the metafile
    Put16(parts.Tail, 0);
    return parts;
}

std::string frxBitmapToWMF(const plat::TBitmap& bitmap)
{
    const TfrxWMFParts parts = frxBitmapWMFParts(bitmap);
    return parts.Head + parts.Dib + parts.Tail;
}

std::string frxBitmapToEMF(const plat::TBitmap& bitmap)
{
    const std::string bmp = BmpFile(bitmap);
    if (bmp.empty())
        return {};
    const uint32_t w = static_cast<uint32_t>(bitmap.Width()), h = static_cast<uint32_t>(bitmap.Height());
    const uint32_t bitsAt = Get32(bmp, 10);
    const std::string info = bmp.substr(14, bitsAt - 14), bits = bmp.substr(bitsAt);
    constexpr uint32_t kHeaderSize = 88, kStretchSize = 80, kEndSize = 20;
    const uint32_t stretchSize = kStretchSize + static_cast<uint32_t>(info.size() + bits.size());
    const auto bounds = [&](std::string& out) {
        for (const uint32_t v : {0u, 0u, w - 1, h - 1})
            Put32(out, v);
    };
    std::string emf;
    Put32(emf, 1); // header
    Put32(emf, kHeaderSize);
    bounds(emf);
    for (const uint32_t v : {0u, 0u, (w * 2540 + 48) / 96, (h * 2540 + 48) / 96}) // frame in 0.01 mm
        Put32(emf, v);
    Put32(emf, 0x464D4520); // " EMF"
    Put32(emf, 0x10000);
    Put32(emf, kHeaderSize + stretchSize + kEndSize);
    Put32(emf, 3);          // records
    Put16(emf, 1);          // handles
    Put16(emf, 0);
    for (const uint32_t v : {0u, 0u, 0u, 960u, 960u, 254u, 254u}) // no text or palette; 96 dpi
        Put32(emf, v);

    Put32(emf, 81); // stretch-DIB
    Put32(emf, stretchSize);
    bounds(emf);
    for (const uint32_t v : {0u, 0u, 0u, 0u, w, h}) // target and source corners, source size
        Put32(emf, v);
    Put32(emf, kStretchSize);
    Put32(emf, static_cast<uint32_t>(info.size()));
    Put32(emf, kStretchSize + static_cast<uint32_t>(info.size()));
    Put32(emf, static_cast<uint32_t>(bits.size()));
    Put32(emf, 0); // RGB colours
    Put32(emf, kSrcCopy);
    Put32(emf, w);
    Put32(emf, h);
    emf += info;
    emf += bits;

    Put32(emf, 14); // end
    Put32(emf, kEndSize);
    Put32(emf, 0);
    Put32(emf, 16);
    Put32(emf, kEndSize);
    return emf;
}

} // namespace report
