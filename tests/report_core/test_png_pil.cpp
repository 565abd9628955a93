// The codec against the tools people open PNG files with: files of every colour type and depth,
// interlaced or not, written by the sample script, decode to the pixels python3-PIL reads; every
// file the codec writes passes pngcheck and reads back in PIL as it was written.
#include <gtest/gtest.h>

#include "platform/rtl/streams.h"
#include "report/core/png/png_object.h"
#include "report_core/png_samples_fixture.h"

#include "support/tool_run.h"

using namespace report;

namespace {

struct Format {
    int colorType, depth;
};
const Format kFormats[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1}, {3, 2},
                           {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};

std::unique_ptr<TPNGObject> Load(const std::string& file)
{
    auto png = std::make_unique<TPNGObject>();
    plat::TFileStream in(file, plat::fmOpenRead);
    png->LoadFromStream(in);
    return png;
}

// Differences between two images, as "x,y: got want" texts (at most a few).
std::string Diff(const QImage& got, const QImage& want)
{
    if (got.size() != want.size())
        return "size differs";
    std::string out;
    int shown = 0;
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if (got.pixel(x, y) != want.pixel(x, y) && shown++ < 4) {
                char buf[96];
                std::snprintf(buf, sizeof buf, "%d,%d: %08X want %08X; ", x, y, got.pixel(x, y), want.pixel(x, y));
                out += buf;
            }
    return out;
}

} // namespace

TEST(PngPil, EveryFormatDecodesLikePilAndWritesBack)
{
    VUSKAN_NEEDS_TOOLS("python3", "pngcheck");
    testsupport::TempDir dir;
    std::vector<std::string> names, sources, copies;
    std::string specs;
    for (const Format f : kFormats) {
        specs += " " + std::to_string(f.colorType) + "/" + std::to_string(f.depth);
        for (int interlace = 0; interlace <= 1; ++interlace) {
            names.push_back("ct" + std::to_string(f.colorType) + "_d" + std::to_string(f.depth) + "_i" +
                            std::to_string(interlace));
            sources.push_back(dir.file(names.back() + ".png"));
        }
    }
    ASSERT_EQ(pngtest::RunScript(dir, "writeset " + dir.path() + " 13 11" + specs), 0);
    ASSERT_TRUE(pngtest::DumpWithPil(dir, sources));
    for (size_t i = 0; i < sources.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const QImage want = pngtest::ReadPilPixels(sources[i]);
        ASSERT_FALSE(want.isNull());
        auto png = Load(sources[i]);
        EXPECT_EQ(Diff(png->ToImage(true), want), "");
        // Written back (interlaced like the source).
        copies.push_back(dir.file(names[i] + "_out.png"));
        png->SaveToFile(copies.back());
        EXPECT_EQ(pngtest::PngCheck(copies.back()), "");
    }
    // Every copy passes pngcheck and reads in PIL as the source did; 16-bit greys keep their
    // low bytes.
    ASSERT_TRUE(pngtest::DumpWithPil(dir, copies));
    for (size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(Diff(pngtest::ReadPilPixels(copies[i]), pngtest::ReadPilPixels(sources[i])), "");
        if (names[i].rfind("ct0_d16", 0) == 0) {
            EXPECT_EQ(pngtest::ReadPilGrey16(copies[i]), pngtest::ReadPilGrey16(sources[i]));
        }
    }
}

TEST(PngPil, SmallInterlacedImagesSkipEmptyPasses)
{
    VUSKAN_NEEDS_TOOLS("python3", "pngcheck");
    testsupport::TempDir dir;
    for (const auto& [w, h] : {std::pair{1, 1}, {2, 3}, {9, 1}, {1, 9}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const std::string file = dir.file("small.png");
        ASSERT_EQ(pngtest::RunScript(dir, "write " + file + " " + std::to_string(w) + " " + std::to_string(h) + " 6 8 1"), 0);
        auto png = Load(file);
        EXPECT_EQ(Diff(png->ToImage(true), pngtest::PilPixels(dir, file)), "");
        const std::string copy = dir.file("small_out.png");
        png->SaveToFile(copy);
        EXPECT_EQ(pngtest::PngCheck(copy), "");
    }
}

TEST(PngPil, SplitImageDataAndOtherChunks)
{
    VUSKAN_NEEDS_TOOLS("python3", "pngcheck");
    testsupport::TempDir dir;
    const std::string file = dir.file("split.png");
    // Image data in chunks of 20 bytes with an empty one among them, a cHRM and a private chunk.
    ASSERT_EQ(pngtest::RunScript(dir, "write " + file + " 40 30 6 8 1 20 extra"), 0);
    auto png = Load(file);
    EXPECT_EQ(Diff(png->ToImage(true), pngtest::PilPixels(dir, file)), "");
    std::vector<std::string> kept;
    for (int i = 0; i < png->Chunks().Count(); ++i)
        kept.push_back(png->Chunks().Item(i)->Name());
    EXPECT_EQ(kept, (std::vector<std::string>{"IHDR", "prVt", "IDAT", "IEND"}));

    const std::string copy = dir.file("split_out.png");
    png->SaveToFile(copy);
    EXPECT_EQ(pngtest::PngCheck(copy), "");
    const std::string bytes = pngtest::ReadFile(copy);
    EXPECT_EQ(bytes.find("cHRM"), std::string::npos);
    EXPECT_NE(bytes.find(std::string("\0\0\0\x0dprVtkept as it is", 21)), std::string::npos);
}

TEST(PngPil, NewImagesOfEveryFormatPassPngcheck)
{
    VUSKAN_NEEDS_TOOLS("python3", "pngcheck");
    testsupport::TempDir dir;
    std::vector<std::string> files;
    std::vector<QImage> written;
    for (const Format f : kFormats) {
        SCOPED_TRACE(std::to_string(f.colorType) + "/" + std::to_string(f.depth));
        auto png = TPNGObject::CreateWithFormat(f.colorType, f.depth, 9, 7);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x)
                png->SetPixel(x, y, plat::RGB(x * 28, y * 36, 200));
        for (int interlace = 0; interlace <= 1; ++interlace) {
            png->Interlacing = interlace;
            png->Filters = 0x1F; // every filter in play
            files.push_back(dir.file("new" + std::to_string(files.size()) + ".png"));
            png->SaveToFile(files.back());
            written.push_back(png->ToImage(true));
            EXPECT_EQ(pngtest::PngCheck(files.back()), "");
        }
    }
    ASSERT_TRUE(pngtest::DumpWithPil(dir, files));
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(Diff(pngtest::ReadPilPixels(files[i]), written[i]), "") << files[i];
}
