#include <gtest/gtest.h>
#include <algorithm>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "graphics/pixel_fixture.h"
#include "platform/graphics/metafile.h"
#include "support/temp_dir.h"

using namespace plat;

// The largest single allocation made through operator new, so a test can show that a reader
// refused a file before allocating what its header claims.
namespace {
std::atomic<size_t> largestAllocation{0};
} // namespace

void* operator new(std::size_t size)
{
    size_t seen = largestAllocation.load(std::memory_order_relaxed);
    while (size > seen && !largestAllocation.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
    }
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

std::unique_ptr<TBitmap> Sample(int w, int h)
{
    auto b = std::make_unique<TBitmap>(w, h);
    b->Canvas().SetPixel(0, 0, clRed);
    b->Canvas().SetPixel(w - 1, 0, clBlue);
    b->Canvas().SetPixel(0, h - 1, clBlack);
    return b;
}

} // namespace

TEST(Bitmap, ResizingKeepsPixelsAndAddsWhite)
{
    auto b = Sample(4, 4);
    b->SetSize(6, 3);
    EXPECT_EQ(b->Width(), 6);
    EXPECT_EQ(b->Height(), 3);
    EXPECT_EQ(b->Canvas().Pixel(0, 0), clRed);
    EXPECT_EQ(b->Canvas().Pixel(3, 0), clBlue);
    EXPECT_EQ(b->Canvas().Pixel(5, 2), clWhite);
    b->SetWidth(0);
    EXPECT_TRUE(b->Empty());
}

TEST(Bitmap, SizedOneSideAtATimeEndsAtItsSizeAndDraws)
{
    // Width first or height first, from empty or through a zero side: the bitmap ends at the size
    // given and its canvas draws.
    struct Step {
        bool width;
        int value;
    };
    const std::vector<std::vector<Step>> cases = {
        {{true, 1}, {false, 1}},
        {{false, 3}, {true, 2}},
        {{true, 5}, {false, 0}, {false, 4}},
    };
    for (const auto& steps : cases) {
        TBitmap b;
        for (const Step& step : steps) step.width ? b.SetWidth(step.value) : b.SetHeight(step.value);
        const Step& lastWidth = *std::find_if(steps.rbegin(), steps.rend(), [](const Step& s) { return s.width; });
        const Step& lastHeight = *std::find_if(steps.rbegin(), steps.rend(), [](const Step& s) { return !s.width; });
        ASSERT_EQ(b.Width(), lastWidth.value);
        ASSERT_EQ(b.Height(), lastHeight.value);
        ASSERT_FALSE(b.Empty());
        b.Canvas().SetPixel(0, 0, clRed);
        EXPECT_EQ(b.Canvas().Pixel(0, 0), clRed);
    }
    // A zero side empties the bitmap but keeps the other side.
    TBitmap b(4, 4);
    b.SetHeight(0);
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(b.Width(), 4);
}

TEST(Bitmap, BmpFileImagesAtEachDepth)
{
    struct Case {
        TPixelFormat format;
        int64_t size;
    };
    // 16 x 16: header 14 + 40, the colour table, rows padded to 4 bytes.
    const std::vector<Case> cases = {
        {pf1bit, 14 + 40 + 8 + 16 * 4},
        {pf4bit, 14 + 40 + 64 + 16 * 8},
        {pf8bit, 14 + 40 + 1024 + 16 * 16},
        {pf24bit, 14 + 40 + 16 * 48},
        {pf32bit, 14 + 40 + 16 * 64},
    };
    for (const Case& c : cases) {
        auto b = Sample(16, 16);
        b->SetPixelFormat(c.format);
        TMemoryStream stream;
        stream.WriteBytes("lead");
        b->SaveToStream(stream);
        stream.WriteBytes("tail");
        EXPECT_EQ(stream.Size(), c.size + 8) << c.format;

        stream.SetPosition(4);
        TBitmap back;
        back.LoadFromStream(stream);
        EXPECT_EQ(stream.Position(), 4 + c.size) << "reads exactly the file image";
        EXPECT_EQ(back.PixelFormat(), c.format);
        EXPECT_EQ(back.Width(), 16);
        EXPECT_EQ(back.Height(), 16);
        EXPECT_EQ(back.Canvas().Pixel(0, 15), clBlack) << c.format << " bottom-up rows";
        EXPECT_EQ(back.Canvas().Pixel(5, 5), clWhite) << c.format;
        if (c.format != pf1bit) {
            EXPECT_EQ(back.Canvas().Pixel(0, 0), clRed) << c.format;
            EXPECT_EQ(back.Canvas().Pixel(15, 0), clBlue) << c.format;
        }
    }
}

TEST(Bitmap, FilesAndInvalidImages)
{
    testsupport::TempDir dir;
    auto b = Sample(5, 3);
    b->SetPixelFormat(pf24bit);
    b->SaveToFile(dir.file("a.bmp"));
    TBitmap back;
    back.LoadFromFile(dir.file("a.bmp"));
    EXPECT_EQ(back.Canvas().Pixel(4, 0), clBlue);

    for (const std::string& bad : {std::string("XX"), std::string("BM\x10\0\0\0", 6), std::string("BM\xff\xff\0\0\0\0\0\0\0\0\0\0", 14)}) {
        TStringStream s(bad);
        try {
            back.LoadFromStream(s);
            ADD_FAILURE() << "accepted an invalid image";
        } catch (const EInvalidGraphic& e) {
            EXPECT_STREQ(e.what(), "Bitmap image is not valid");
        }
    }
    EXPECT_THROW(back.LoadFromFile(dir.file("missing.bmp")), EFOpenError);
}

// Sizes in a header are checked against the data before anything is allocated for them.
TEST(Bitmap, HeaderSizesAreCheckedBeforeAllocating)
{
    auto put32 = [](std::string& s, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s[at + size_t(i)] = static_cast<char>(v >> (8 * i));
    };
    // A bare file header claiming a 2 GB file.
    std::string claim("BM\0\0\0\0\0\0\0\0\0\0\0\0", 14);
    put32(claim, 2, 0x7FFFFFF0u);
    // A whole small bitmap whose info header claims 30000 x 30000 pixels.
    TMemoryStream small;
    Sample(4, 4)->SaveToStream(small);
    std::string huge(reinterpret_cast<const char*>(small.Memory()), static_cast<size_t>(small.Size()));
    put32(huge, 18, 30000);
    put32(huge, 22, 30000);
    for (const std::string& bad : {claim, huge}) {
        TStringStream s(bad);
        TBitmap b;
        largestAllocation = 0;
        EXPECT_THROW(b.LoadFromStream(s), EInvalidGraphic);
        EXPECT_LT(largestAllocation.load(), size_t(1) << 20);
    }
}

TEST(Bitmap, MonochromeConversionAndMasks)
{
    auto b = Sample(3, 2);
    b->Canvas().SetPixel(1, 1, clFuchsia);
    auto mask = b->CreateMask(clFuchsia);
    EXPECT_TRUE(mask->Monochrome());
    EXPECT_EQ(mask->Canvas().Pixel(1, 1), clWhite);
    EXPECT_EQ(mask->Canvas().Pixel(0, 0), clBlack);
    EXPECT_EQ(mask->Canvas().Pixel(2, 1), clBlack);

    // The canvas's brush colour is the colour that turns white.
    b->Canvas().Brush().SetColor(clBlack);
    b->SetMonochrome(true);
    EXPECT_EQ(b->PixelFormat(), pf1bit);
    EXPECT_EQ(b->Canvas().Pixel(0, 1), clWhite);
    EXPECT_EQ(b->Canvas().Pixel(0, 0), clBlack);
    EXPECT_EQ(b->Canvas().Pixel(2, 1), clBlack);

    auto four = Sample(2, 1);
    four->Canvas().SetPixel(1, 0, RGB(250, 10, 5));
    four->SetPixelFormat(pf4bit);
    EXPECT_EQ(four->Canvas().Pixel(1, 0), clRed);
}

TEST(Bitmap, TransparentColourModes)
{
    auto b = Sample(3, 3);
    EXPECT_EQ(b->TransparentMode(), tmAuto);
    EXPECT_EQ(b->TransparentColor(), clBlack);
    b->SetTransparentColor(clLime);
    EXPECT_EQ(b->TransparentMode(), tmFixed);
    EXPECT_EQ(b->TransparentColor(), clLime);
    b->SetTransparentMode(tmAuto);
    EXPECT_EQ(b->TransparentColor(), clBlack);

    TBitmap copy;
    copy.Assign(*b);
    EXPECT_EQ(copy.Canvas().Pixel(0, 0), clRed);
    copy.Canvas().SetPixel(0, 0, clLime);
    EXPECT_EQ(b->Canvas().Pixel(0, 0), clRed) << "Assign copies the pixels";
}

TEST(Metafile, ACanvasOutlivingItsMetafileDropsItsRecording)
{
    auto meta = std::make_unique<TMetafile>();
    auto mc = std::make_unique<TMetafileCanvas>(*meta);
    meta.reset();
    mc->Brush().SetColor(clRed);
    mc->FillRect(Rect(0, 0, 10, 10));
    mc.reset(); // would write into the metafile
}

TEST(Metafile, RecordsAndPlaysBackScaled)
{
    TMetafile meta;
    meta.SetWidth(20);
    meta.SetHeight(10);
    {
        TMetafileCanvas mc(meta);
        mc.Brush().SetColor(clRed);
        mc.Pen().SetStyle(psClear);
        mc.FillRect(Rect(0, 0, 10, 10));
    }
    EXPECT_FALSE(meta.Empty());
    TBitmap b(40, 20);
    b.Canvas().StretchDraw(Rect(0, 0, 40, 20), meta);
    EXPECT_EQ(b.Canvas().Pixel(1, 1), clRed);
    EXPECT_EQ(b.Canvas().Pixel(18, 18), clRed);
    EXPECT_EQ(b.Canvas().Pixel(22, 5), clWhite);

    TMemoryStream stream;
    meta.SaveToStream(stream);
    stream.SetPosition(0);
    TMetafile back;
    back.LoadFromStream(stream);
    EXPECT_FALSE(back.Empty());
}

TEST(Metafile, WindowsMetafilesAreRefused)
{
    testsupport::TempDir dir;
    TMetafile meta;
    try {
        meta.LoadFromFile(dir.file("logo.WMF"));
        ADD_FAILURE();
    } catch (const EInvalidGraphic& e) {
        EXPECT_STREQ(e.what(), "Windows metafiles cannot be read on this platform");
    }
    TStringStream placeable(std::string("\xD7\xCD\xC6\x9A\0\0\0\0", 8));
    EXPECT_THROW(meta.LoadFromStream(placeable), EInvalidGraphic);
    TStringStream junk("not a picture");
    EXPECT_THROW(meta.LoadFromStream(junk), EInvalidGraphic);
}
