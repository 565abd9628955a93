#include <gtest/gtest.h>
#include <zlib.h>

#include <numeric>
#include <random>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/picture.h"
#include "platform/rtl/streams.h"
#include "report/core/png/draw_graphic.h"
#include "report/core/png/png_object.h"
#include "support/temp_dir.h"

using namespace report;

namespace {

std::string BE32(uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

std::string Chunk(const std::string& type, const std::string& data)
{
    const std::string body = type + data;
    return BE32(uint32_t(data.size())) + body +
           BE32(uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

std::string Ihdr(uint32_t w, uint32_t h, int depth, int colorType, int interlace = 0)
{
    return Chunk("IHDR", BE32(w) + BE32(h) + char(depth) + char(colorType) + '\0' + '\0' + char(interlace));
}

std::string Deflate(const std::string& raw)
{
    uLongf size = compressBound(uLong(raw.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()), 6);
    out.resize(size);
    return out;
}

const std::string kSig("\x89PNG\r\n\x1a\n", 8);

// A 2x2 RGB image, rows with filter None.
std::string SmallRgb(const std::string& between = "")
{
    const std::string raw = std::string("\0", 1) + "\x10\x20\x30\x40\x50\x60" + std::string("\0", 1) + "\x70\x80\x90\xA0\xB0\xC0";
    return kSig + Ihdr(2, 2, 8, 2) + between + Chunk("IDAT", Deflate(raw)) + Chunk("IEND", "");
}

std::unique_ptr<TPNGObject> FromBytes(const std::string& bytes)
{
    auto png = std::make_unique<TPNGObject>();
    plat::TStringStream in(bytes);
    png->LoadFromStream(in);
    return png;
}

std::string ToBytes(TPNGObject& png)
{
    plat::TStringStream out;
    png.SaveToStream(out);
    return out.DataString();
}

struct ChunkInfo {
    std::string type;
    std::string data;
};
std::vector<ChunkInfo> ChunksOf(const std::string& file)
{
    std::vector<ChunkInfo> out;
    for (size_t pos = 8; pos + 12 <= file.size();) {
        const uint32_t len = (uint8_t(file[pos]) << 24) | (uint8_t(file[pos + 1]) << 16) |
                             (uint8_t(file[pos + 2]) << 8) | uint8_t(file[pos + 3]);
        out.push_back({file.substr(pos + 4, 4), file.substr(pos + 8, len)});
        pos += 12 + len;
    }
    return out;
}

std::string Inflate(const std::string& data)
{
    std::string out(1 << 24, '\0');
    uLongf size = uLongf(out.size());
    uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()), uLong(data.size()));
    out.resize(size);
    return out;
}

std::string IdatData(const std::string& file)
{
    std::string all;
    for (const ChunkInfo& c : ChunksOf(file))
        if (c.type == "IDAT")
            all += c.data;
    return Inflate(all);
}

} // namespace

TEST(Png, BadFilesRaiseTheirErrors)
{
    const std::string raw8 = Deflate(std::string("\0\x05", 2));
    struct Case {
        const char* what;
        std::string bytes;
        const char* exception;
    } cases[] = {
        {"signature", "\x89PNG\r\n\x1a\x0b" + Ihdr(1, 1, 8, 0), "EPNGInvalidFileHeader"},
        {"empty", "", "EPNGInvalidFileHeader"},
        {"no chunk", kSig, "EPngUnexpectedEnd"},
        {"first not IHDR", kSig + Chunk("IEND", ""), "EPNGIHDRNotFirst"},
        {"crc", kSig + Ihdr(1, 1, 8, 0).substr(0, 21) + "XXXX", "EPngInvalidCRC"},
        {"short IHDR", kSig + Chunk("IHDR", "abc"), "EPngInvalidIHDR"},
        {"zero width", kSig + Ihdr(0, 1, 8, 0), "EPngInvalidIHDR"},
        {"unknown type", kSig + Ihdr(1, 1, 8, 5), "EPngInvalidIHDR"},
        {"bad depth", kSig + Ihdr(1, 1, 4, 2), "EPngInvalidIHDR"},
        {"too wide", kSig + Ihdr(65536, 1, 8, 0), "EPNGSizeExceeds"},
        // More pixels than the data after the header could ever expand to: refused before the
        // image is allocated.
        {"too large to hold", kSig + Ihdr(65535, 65535, 16, 6), "EPNGMissingMultipleIDAT"},
        {"interlace", kSig + Ihdr(1, 1, 8, 0, 2), "EPNGUnknownInterlace"},
        {"critical", kSig + Ihdr(1, 1, 8, 0) + Chunk("ABCD", ""), "EPNGUnknownCriticalChunk"},
        {"no data", kSig + Ihdr(1, 1, 8, 0) + Chunk("IEND", ""), "EPNGNoImageData"},
        {"cut file", kSig + Ihdr(1, 1, 8, 0) + Chunk("IDAT", raw8).substr(0, 10), "EPngUnexpectedEnd"},
        {"cut data", kSig + Ihdr(1, 2, 8, 0) + Chunk("IDAT", raw8) + Chunk("IEND", ""), "EPNGMissingMultipleIDAT"},
        {"not zlib", kSig + Ihdr(1, 1, 8, 0) + Chunk("IDAT", "garbage!") + Chunk("IEND", ""), "EPNGZLIBError"},
        {"palette", kSig + Ihdr(1, 1, 8, 3) + Chunk("PLTE", "ab"), "EPNGInvalidPalette"},
        {"data goes on in tEXt",
         kSig + Ihdr(1, 2, 8, 0) + Chunk("IDAT", raw8.substr(0, 4)) + Chunk("tEXt", "a\0b") + Chunk("IEND", ""),
         "EPNGMissingMultipleIDAT"},
    };
    for (const Case& c : cases) {
        try {
            FromBytes(c.bytes);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const plat::Exception& e) {
            EXPECT_STREQ(e.ClassName(), c.exception) << c.what << ": " << e.what();
        }
    }
    try {
        FromBytes(kSig + Ihdr(1, 1, 8, 0) + Chunk("IDAT", "garbage!") + Chunk("IEND", ""));
    } catch (const EPNGZLIBError& e) {
        EXPECT_EQ(e.Message(), "Could not decompress the image because it contains invalid compressed data.\r\n "
                               "Description: data error (-3)");
    }
}

TEST(Png, WidthLimitAndChunksKept)
{
    const std::string raw = std::string("\0", 1) + std::string(8192, '\xAA');
    auto wide = FromBytes(kSig + Ihdr(65535, 1, 1, 0) + Chunk("IDAT", Deflate(raw)) + Chunk("IEND", ""));
    EXPECT_EQ(wide->Width(), 65535);

    // cHRM is dropped, a private ancillary chunk kept byte for byte at its place; IDAT chunks
    // after the image are skipped; nothing after IEND is read.
    const std::string file = SmallRgb(Chunk("cHRM", std::string(32, 'c')) + Chunk("prVt", "xyz")) ;
    auto png = FromBytes(file.substr(0, file.size() - 12) + Chunk("IDAT", "late") + Chunk("IEND", "") + "tail");
    const auto chunks = ChunksOf(ToBytes(*png));
    ASSERT_EQ(chunks.size(), 4u);
    EXPECT_EQ(chunks[1].type, "prVt");
    EXPECT_EQ(chunks[1].data, "xyz");
    EXPECT_EQ(png->GetPixel(1, 1), plat::RGB(0xA0, 0xB0, 0xC0));
}

TEST(Png, FiltersAndIdatSplit)
{
    auto png = TPNGObject::CreateWithFormat(COLOR_RGB, 8, 20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            png->SetPixel(x, y, plat::RGB(x * 10, y * 20, (x * y) & 255));
    const auto filterBytes = [](const std::string& raw, int rowBytes) {
        std::string types;
        for (size_t i = 0; i < raw.size(); i += rowBytes + 1)
            types += char('0' + raw[i]);
        return types;
    };
    EXPECT_EQ(filterBytes(IdatData(ToBytes(*png)), 60), std::string(10, '1'));
    png->Filters = FilterBit(filterNone);
    EXPECT_EQ(filterBytes(IdatData(ToBytes(*png)), 60), std::string(10, '0'));
    png->Filters = FilterBit(filterUp);
    EXPECT_EQ(filterBytes(IdatData(ToBytes(*png)), 60), std::string(10, '2'));
    png->CompressionLevel = 12; // zlib refuses it: the save fails instead of writing a bad file
    EXPECT_THROW(ToBytes(*png), EPNGZLIBError);
    png->CompressionLevel = 7;
    png->Filters = 0x1F;
    auto back = FromBytes(ToBytes(*png));
    EXPECT_EQ(back->GetPixel(19, 9), plat::RGB(190, 180, 171));

    // Image data that deflates to 150,000 bytes leaves in IDAT chunks of 65,535, 65,535 and
    // 18,930 bytes. Stored (level 0) blocks of noise make the deflated size the raw size plus a
    // small overhead; the loop measures the overhead and picks an image of the raw size that
    // lands on 150,000.
    png->SetIDATChunkLimit(1000);
    EXPECT_EQ(png->IDATChunkLimit(), 65535u);
    std::mt19937 noise(7);
    const auto idatSizes = [&](int w, int h) {
        auto big = TPNGObject::CreateWithFormat(COLOR_GRAYSCALE, 8, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                big->Scanline(y)[x] = uint8_t(noise());
        big->CompressionLevel = 0;
        std::vector<size_t> sizes;
        for (const ChunkInfo& c : ChunksOf(ToBytes(*big)))
            if (c.type == "IDAT")
                sizes.push_back(c.data.size());
        return sizes;
    };
    const auto sum = [](const std::vector<size_t>& v) { return std::accumulate(v.begin(), v.end(), size_t(0)); };
    const size_t overhead = sum(idatSizes(999, 150)) - 150 * 1000;
    std::vector<size_t> sizes;
    for (int delta = -8; delta <= 8 && sum(sizes) != 150000; ++delta) {
        const size_t raw = 150000 - overhead + delta;
        for (int h = 3; h < 400; ++h)
            if (raw % h == 0 && raw / h - 1 <= 65535) {
                sizes = idatSizes(int(raw / h - 1), h);
                break;
            }
    }
    EXPECT_EQ(sizes, (std::vector<size_t>{65535, 65535, 18930}));
}

TEST(Png, CreateWithFormat)
{
    EXPECT_THROW(TPNGObject::CreateWithFormat(COLOR_PALETTE, 16, 4, 4), EPNGInvalidSpec);
    EXPECT_THROW(TPNGObject::CreateWithFormat(COLOR_RGB, 4, 4, 4), EPNGInvalidSpec);
    EXPECT_THROW(TPNGObject::CreateWithFormat(7, 8, 4, 4), EPNGInvalidSpec);
    auto pal = TPNGObject::CreateWithFormat(COLOR_PALETTE, 2, 4, 4);
    EXPECT_EQ(pal->Header().BitDepth, 4);
    ASSERT_NE(pal->Chunks().ItemFromClass<TChunkPLTE>(), nullptr);
    EXPECT_EQ(pal->Chunks().ItemFromClass<TChunkPLTE>()->Count, 16);
    const std::vector<std::string> order = {"IHDR", "PLTE", "IDAT", "IEND"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pal->Chunks().Item(i)->Name(), order[i]);
    EXPECT_THROW(pal->Chunks().ItemFromClass<TChunkPLTE>()->GetPaletteEntry(16), EPngError);
    auto grey = TPNGObject::CreateWithFormat(COLOR_GRAYSCALE, 8, 4, 4);
    EXPECT_EQ(grey->Chunks().ItemFromClass<TChunkPLTE>(), nullptr);
    EXPECT_EQ(grey->Chunks().Count(), 3);

    // Critical chunks cannot be added afterwards; a second gAMA neither.
    EXPECT_THROW(grey->Chunks().Add<TChunkIDAT>(), EPngError);
    grey->Chunks().Add<TChunkgAMA>();
    EXPECT_EQ(grey->Chunks().Item(1)->Name(), "gAMA");
    EXPECT_THROW(grey->Chunks().Add<TChunkgAMA>(), EPngError);
    auto* text = grey->Chunks().Add<TChunkzTXt>();
    text->SetName("zTXt");
    EXPECT_EQ(grey->Chunks().Item(grey->Chunks().Count() - 2), text);
    TPNGObject empty;
    EXPECT_THROW(empty.Chunks().Add<TChunktEXt>(), EPngError);
    EXPECT_THROW(empty.Header(), EPNGHeaderNotPresent);
}

TEST(Png, TextAndGamma)
{
    auto png = TPNGObject::CreateWithFormat(COLOR_GRAYSCALE, 8, 2, 2);
    auto* empty = png->Chunks().Add<TChunkzTXt>();
    empty->SetName("zTXt");
    empty->Keyword = "Comment";
    auto* big = png->Chunks().Add<TChunkzTXt>();
    big->SetName("zTXt");
    big->Keyword = "Long";
    for (int i = 0; i < 1000; ++i)
        big->Text += "line " + std::to_string(i) + "\n";
    auto* plain = png->Chunks().Add<TChunktEXt>();
    plain->SetName("tEXt");
    plain->Keyword = "Title";
    plain->Text = "Zestawienie";
    auto back = FromBytes(ToBytes(*png));
    std::vector<std::string> texts;
    for (int i = 0; i < back->Chunks().Count(); ++i)
        if (auto* t = dynamic_cast<TChunktEXt*>(back->Chunks().Item(i)))
            texts.push_back(t->Keyword + "=" + t->Text.substr(0, 20));
    EXPECT_EQ(texts, (std::vector<std::string>{"Comment= ", "Long=line 0\nline 1\nline 2", "Title=Zestawienie"}));
    EXPECT_EQ(dynamic_cast<TChunktEXt*>(back->Chunks().Item(3))->Text, big->Text);

    // A gAMA of 45,455 leaves both tables at (or within one of) the identity.
    auto gamma = FromBytes(SmallRgb(Chunk("gAMA", BE32(45455))));
    for (int i = 0; i < 256; ++i) {
        EXPECT_LE(std::abs(gamma->GammaTable[i] - i), 1);
        EXPECT_LE(std::abs(gamma->InverseTable[i] - i), 1);
    }
}

TEST(Png, TransparencyAndDrawing)
{
    // Alpha 128 of source 200 over background 100 gives 150; alpha 0 leaves the background,
    // alpha 255 copies; twice the size repeats each pixel in a 2 x 2 block.
    auto rgba = TPNGObject::CreateWithFormat(COLOR_RGBALPHA, 8, 3, 1);
    const uint8_t alphas[3] = {128, 0, 255};
    for (int x = 0; x < 3; ++x) {
        rgba->SetPixel(x, 0, plat::RGB(200, 200, 200));
        rgba->AlphaScanline(0)[x] = alphas[x];
    }
    EXPECT_EQ(rgba->TransparencyMode(), transparencyAlpha);
    plat::TBitmap bg(6, 2);
    bg.Canvas().Brush().SetColor(plat::RGB(100, 100, 100));
    bg.Canvas().FillRect({0, 0, 6, 2});
    rgba->Draw(bg.Canvas(), {0, 0, 3, 1});
    EXPECT_EQ(bg.Canvas().Pixel(0, 0), plat::RGB(150, 150, 150));
    EXPECT_EQ(bg.Canvas().Pixel(1, 0), plat::RGB(100, 100, 100));
    EXPECT_EQ(bg.Canvas().Pixel(2, 0), plat::RGB(200, 200, 200));
    bg.Canvas().FillRect({0, 0, 6, 2});
    rgba->Draw(bg.Canvas(), {0, 0, 6, 2});
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(bg.Canvas().Pixel(0, y), plat::RGB(150, 150, 150));
        EXPECT_EQ(bg.Canvas().Pixel(1, y), plat::RGB(150, 150, 150));
        EXPECT_EQ(bg.Canvas().Pixel(2, y), plat::RGB(100, 100, 100));
        EXPECT_EQ(bg.Canvas().Pixel(5, y), plat::RGB(200, 200, 200));
    }
    EXPECT_THROW(rgba->SetTransparentColor(plat::clRed), EPNGCannotChangeTransparent);

    // One transparent colour on an RGB image shows the background through.
    auto rgb = TPNGObject::CreateWithFormat(COLOR_RGB, 8, 2, 1);
    rgb->SetPixel(0, 0, plat::clRed);
    rgb->SetPixel(1, 0, plat::clBlue);
    rgb->SetTransparentColor(plat::clRed);
    EXPECT_EQ(rgb->TransparencyMode(), transparencyColour);
    EXPECT_EQ(rgb->Chunks().ItemFromClass<TChunktRNS>()->DataSize(), 6u);
    EXPECT_EQ(rgb->GetTransparentColor(), plat::clRed);
    bg.Canvas().FillRect({0, 0, 6, 2});
    rgb->Draw(bg.Canvas(), {0, 0, 2, 1});
    EXPECT_EQ(bg.Canvas().Pixel(0, 0), plat::RGB(100, 100, 100));
    EXPECT_EQ(bg.Canvas().Pixel(1, 0), plat::clBlue);

    // Palette: the colour at entry 5 gives five 255s and one 0; a colour not in the table 255s.
    auto pal = TPNGObject::CreateWithFormat(COLOR_PALETTE, 8, 2, 2);
    const auto palette = pal->GetPalette();
    pal->SetTransparentColor(palette[5]);
    auto* trns = pal->Chunks().ItemFromClass<TChunktRNS>();
    EXPECT_EQ(std::string(trns->Data().begin(), trns->Data().end()), std::string("\xFF\xFF\xFF\xFF\xFF\x00", 6));
    EXPECT_EQ(pal->GetTransparentColor(), palette[5]);
    pal->SetTransparentColor(plat::RGB(1, 2, 3));
    EXPECT_EQ(trns->DataSize(), 256u);
    EXPECT_TRUE(std::all_of(trns->Data().begin(), trns->Data().end(), [](uint8_t v) { return v == 255; }));
}

TEST(Png, PixelsResizeAndBitmaps)
{
    auto png = TPNGObject::CreateWithFormat(COLOR_RGBALPHA, 8, 2, 2);
    png->SetPixel(1, 1, plat::clLime);
    EXPECT_EQ(png->GetPixel(1, 1), plat::clLime);
    EXPECT_EQ(png->GetPixel(-1, 0), 0);
    EXPECT_EQ(png->GetPixel(2, 0), 0);
    png->SetPixel(2, 0, plat::clRed); // nothing
    EXPECT_THROW(png->Resize(0, 10), EPNGInvalidNewSize);
    png->Resize(4, 3);
    EXPECT_EQ(png->Width(), 4);
    EXPECT_EQ(png->GetPixel(1, 1), plat::clLime);
    EXPECT_EQ(png->GetPixel(3, 2), 0);
    EXPECT_EQ(png->AlphaScanline(2)[3], 255);
    EXPECT_EQ(png->AlphaScanline(1)[1], 0);

    // Drawing on the canvas paints into the image.
    auto rgb = TPNGObject::CreateWithFormat(COLOR_RGB, 8, 4, 4);
    rgb->Canvas().Brush().SetColor(plat::clYellow);
    rgb->Canvas().FillRect({0, 0, 2, 2});
    EXPECT_EQ(rgb->GetPixel(1, 1), plat::clYellow);
    EXPECT_EQ(FromBytes(ToBytes(*rgb))->GetPixel(0, 0), plat::clYellow);

    // A 24-bit bitmap with a transparent colour becomes RGB with a 6-byte tRNS; an 8-bit one a
    // palette image with 256 entries.
    plat::TBitmap bmp(3, 2);
    bmp.SetPixelFormat(plat::pf24bit);
    bmp.Canvas().SetPixel(0, 0, plat::clRed);
    bmp.SetTransparentColor(plat::clRed);
    bmp.SetTransparent(true);
    TPNGObject fromBmp;
    fromBmp.Assign(&bmp);
    EXPECT_EQ(fromBmp.Header().ColorType, COLOR_RGB);
    EXPECT_EQ(fromBmp.Chunks().ItemFromClass<TChunktRNS>()->DataSize(), 6u);
    EXPECT_EQ(fromBmp.GetPixel(0, 0), plat::clRed);
    bmp.SetPixelFormat(plat::pf8bit);
    bmp.SetTransparent(false);
    fromBmp.Assign(&bmp);
    EXPECT_EQ(fromBmp.Header().ColorType, COLOR_PALETTE);
    EXPECT_EQ(fromBmp.Chunks().ItemFromClass<TChunkPLTE>()->Count, 256);
    EXPECT_EQ(fromBmp.GetPixel(0, 0), plat::clRed);
    EXPECT_EQ(fromBmp.GetPixel(1, 1), plat::clWhite);

    // A PNG with alpha goes to a 24-bit bitmap blended over the bitmap's content.
    auto alpha = TPNGObject::CreateWithFormat(COLOR_RGBALPHA, 8, 1, 1);
    alpha->SetPixel(0, 0, plat::RGB(200, 200, 200));
    alpha->AlphaScanline(0)[0] = 128;
    plat::TBitmap target(1, 1);
    target.Canvas().SetPixel(0, 0, plat::RGB(100, 100, 100));
    alpha->AssignToTarget(target);
    EXPECT_EQ(target.PixelFormat(), plat::pf24bit);
    EXPECT_EQ(target.Canvas().Pixel(0, 0), plat::RGB(150, 150, 150));

    // Through the clipboard as a bitmap.
    png->SaveToClipboard();
    TPNGObject pasted;
    pasted.LoadFromClipboard();
    EXPECT_EQ(pasted.Header().ColorType, COLOR_RGB);
    EXPECT_EQ(pasted.Width(), 4);
    EXPECT_EQ(pasted.GetPixel(1, 1), plat::clWhite); // alpha 0: drawn over white
    EXPECT_EQ(pasted.GetPixel(3, 2), plat::clBlack); // the opaque blank of the resize

    // Copies keep the chunks and settings.
    TPNGObject copy;
    png->CompressionLevel = 3;
    copy.Assign(png.get());
    EXPECT_EQ(copy.CompressionLevel, 3);
    EXPECT_EQ(copy.GetPixel(1, 1), plat::clLime);
    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
    const plat::TBitmap emptyBitmap;
    copy.Assign(&emptyBitmap);
    EXPECT_TRUE(copy.Empty());
}

TEST(Png, DrawGraphicKeepsTheBackgroundWhereTransparent)
{
    // A bitmap with a red left half and a white right half, drawn twice its size.
    plat::TBitmap picture(4, 2);
    picture.Canvas().Brush().SetColor(plat::clRed);
    picture.Canvas().FillRect({0, 0, 2, 2});
    for (bool printing : {false, true}) {
        for (bool highQuality : {false, true}) {
            SCOPED_TRACE(std::to_string(printing) + std::to_string(highQuality));
            plat::TBitmap page(20, 10);
            page.Canvas().Brush().SetColor(plat::clBlue);
            page.Canvas().FillRect({0, 0, 20, 10});
            frxDrawGraphic(page.Canvas(), {2, 2, 10, 6}, picture, printing, highQuality, true, plat::clWhite);
            EXPECT_EQ(page.Canvas().Pixel(3, 3), plat::clRed);
            EXPECT_EQ(page.Canvas().Pixel(8, 3), plat::clBlue); // white is see-through
            EXPECT_EQ(page.Canvas().Pixel(12, 3), plat::clBlue);
            frxDrawGraphic(page.Canvas(), {2, 2, 10, 6}, picture, printing, highQuality, false, plat::clWhite);
            EXPECT_EQ(page.Canvas().Pixel(8, 3), plat::clWhite);
        }
    }
    // A PNG with alpha goes through the rendered path and keeps its colours.
    auto png = TPNGObject::CreateWithFormat(COLOR_RGBALPHA, 8, 2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            png->SetPixel(x, y, plat::clLime);
            png->AlphaScanline(y)[x] = x == 0 ? 255 : 0;
        }
    plat::TBitmap page(8, 8);
    page.Canvas().Brush().SetColor(plat::clBlue);
    page.Canvas().FillRect({0, 0, 8, 8});
    frxDrawGraphic(page.Canvas(), {0, 0, 4, 4}, *png, false, false, true, plat::clWhite);
    EXPECT_EQ(page.Canvas().Pixel(0, 0), plat::clLime);
    EXPECT_EQ(page.Canvas().Pixel(3, 3), plat::clBlue);
}

TEST(Png, PictureHolderReadsPngByExtensionAndStoredName)
{
    RegisterPngPictureFormat();
    auto png = TPNGObject::CreateWithFormat(COLOR_RGB, 8, 3, 2);
    png->SetPixel(2, 1, plat::clRed);
    plat::TPicture picture;
    plat::TStringStream stored;
    picture.SetGraphic(std::move(png));
    picture.WriteData(stored);
    EXPECT_EQ(stored.DataString().substr(0, 11), "\x0ATPNGObject");
    stored.SetPosition(0);
    plat::TPicture copy;
    copy.ReadData(stored);
    auto* back = dynamic_cast<TPNGObject*>(copy.Graphic());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetPixel(2, 1), plat::clRed);
    EXPECT_EQ(plat::TPicture::ClassOfData(stored.DataString().substr(11)), "TPNGObject");

    testsupport::TempDir dir;
    back->SaveToFile(dir.file("p.PNG"));
    plat::TPicture fromFile;
    fromFile.LoadFromFile(dir.file("p.PNG"));
    EXPECT_NE(dynamic_cast<TPNGObject*>(fromFile.Graphic()), nullptr);
    EXPECT_EQ(fromFile.Width(), 3);
}
