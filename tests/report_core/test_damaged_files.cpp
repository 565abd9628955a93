// Damaged and hostile files given to the report library's readers: each is refused with a clear
// error, quickly and in little memory, and what can be read of the rest still loads. Every case
// runs in a child process with its address space limited, so a reader that runs away fails the
// case instead of the test program.
#include <gtest/gtest.h>

#include <QImage>
#include <zlib.h>

#include "platform/graphics/canvas.h"
#include "platform/rtl/streams.h"
#include "prepared_fixture.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/objects/picture.h"
#include "report/core/model/objects/picture_view.h"
#include "report/core/png/png_object.h"
#include "report/core/util/stream_utils.h"
#include "report/core/zlib/zstream.h"
#include "support/limited_run.h"
#include "tool_run.h"

using namespace report;

namespace {

constexpr long kMemoryMegabytes = 100;
constexpr unsigned kSeconds = 20; // of processor time, far beyond what a refusal takes; only a hang reaches it

std::string DataPath(const std::string& name)
{
    return qEnvironmentVariable("VUSKAN_SOURCE_DIR").toStdString() + "/tests/report_core/data/damaged/" + name;
}

std::string Damaged(const std::string& name)
{
    const std::string bytes = checktools::DataFile("damaged/" + name);
    EXPECT_FALSE(bytes.empty()) << name;
    return bytes;
}

// The template loaded as a run without messages loads it: its errors kept, none shown.
void LoadSilently(TfrxReport& report, const std::string& path)
{
    report.EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simSilent);
    report.LoadFromFile(path);
}

// The work's answer, or why it gave none.
std::string Limited(const std::function<std::string()>& work)
{
    const testsupport::LimitedRunResult r = testsupport::RunLimited(work, kMemoryMegabytes, kSeconds);
    return r.Finished ? r.Text : "FAILED: " + r.Failure;
}

std::string PngError(const std::string& bytes)
{
    try {
        TPNGObject png;
        plat::TStringStream in(bytes);
        png.LoadFromStream(in);
        return "loaded";
    } catch (const plat::Exception& e) {
        return e.Message();
    }
}

// A picture of any kind, read as a template's picture or a picture field gives it: its error, or
// its size and that it drew.
std::string PictureAnswer(const std::string& bytes, bool stored)
{
    try {
        TfrxPicture picture;
        plat::TStringStream in(bytes);
        if (stored)
            picture.ReadData(in);
        else if (frxLoadPictureFromStream(picture, in, true) != 0)
            return "not a picture";
        QImage image(64, 64, QImage::Format_RGB32);
        plat::TCanvas canvas(&image);
        picture.Draw(canvas, plat::Rect(0, 0, 64, 64));
        return "drawn " + std::to_string(picture.Width()) + " x " + std::to_string(picture.Height());
    } catch (const plat::Exception& e) {
        return e.Message();
    }
}

std::string Bytes(std::string_view hex)
{
    plat::TStringStream s;
    frxHexToStream(hex, s);
    return s.DataString();
}

std::string Hex(const std::string& bytes)
{
    plat::TStringStream s(bytes);
    return frxStreamToHex(s);
}

// A 2 x 2 RGB picture.
const std::string kGoodPng = Bytes(
    "89504E470D0A1A0A0000000D4948445200000002000000020802000000FDD49A73000000097048597300000EC400000EC401952B0E1B"
    "000000124944415478DA63FCCF00028C408A91E13F00141203018BFDD0A30000000049454E44AE426082");

// The picture's stored data as a template holds it: its class name, then the file.
std::string PictureData(const std::string& file, const std::string& className = "TPNGObject")
{
    std::string inner = char(className.size()) + className + file;
    plat::TStringStream blob;
    blob.WriteU8(4);
    blob.WriteBytes("Data");
    blob.WriteU8(10); // binary
    blob.WriteU32(static_cast<uint32_t>(inner.size()));
    blob.WriteBytes(inner);
    return Hex(blob.DataString());
}

class DamagedFiles : public preparedtest::PreparedTest {
protected:
    // A template with a picture (holding the file of that class) and a text object after it.
    std::string PictureTemplate(const std::string& file, const std::string& className = "TPNGObject")
    {
        TfrxReport report;
        auto* page = new TfrxReportPage(&report);
        page->SetName("Page1");
        auto* picture = new TfrxPictureView(page);
        picture->SetName("Picture1");
        plat::TStringStream good(kGoodPng);
        picture->LoadPictureFromStream(good);
        auto* memo = new TfrxMemoView(page);
        memo->SetName("AfterPicture");
        memo->SetStoredText("po obrazku");
        plat::TStringStream out;
        report.SaveToStream(out);
        std::string xml = out.DataString();
        const std::string goodData = PictureData(kGoodPng);
        const size_t at = xml.find(goodData);
        EXPECT_NE(at, std::string::npos) << xml;
        if (at != std::string::npos)
            xml.replace(at, goodData.size(), PictureData(file, className));
        return xml;
    }
};

} // namespace

TEST_F(DamagedFiles, HostilePicturesAreRefusedWithTheirReason)
{
    const struct {
        const char* file;
        const char* error;
    } cases[] = {
        // A zlib header asking for a preset dictionary once made the decoder loop for ever.
        {"png_dictionary.png",
         "Could not decompress the image because it contains invalid compressed data.\r\n Description: need "
         "dictionary (2)"},
        // 69 bytes that declare 16,000 x 16,000 pixels once took 256 MB before reading a row.
        {"png_16000.png", "This \"Portable Network Graphics\" image is invalid because it has missing image parts."},
        {"png_30000.png", "This \"Portable Network Graphics\" image is invalid because it has missing image parts."},
    };
    for (const auto& c : cases) {
        const std::string bytes = Damaged(c.file);
        EXPECT_EQ(Limited([&] { return PngError(bytes); }), c.error) << c.file;
    }
}

TEST_F(DamagedFiles, HostileJpegAndMetafilePicturesAreRefusedOrSizedSafely)
{
    // A metafile whose frame runs from the smallest to the greatest coordinate (the header's
    // frame in 0.01 mm): its size is that span, not an overflow.
    std::string emf(42, '\0');
    emf[0] = 1;
    for (size_t at : {24u, 28u})
        emf.replace(at, 4, std::string("\x00\x00\x00\x80", 4));
    for (size_t at : {32u, 36u})
        emf.replace(at, 4, std::string("\xFF\xFF\xFF\x7F", 4));
    const struct {
        std::string name;
        std::string bytes;
        bool stored; // in the stored form of a template's picture (class name first)
        const char* answer;
    } cases[] = {
        // 2 KB that declare 30,000 x 30,000 pixels once took 2.5 GB, then wrote into a null image.
        {"jpeg_30000.jpg", Damaged("jpeg_30000.jpg"), false, "JPEG error: Image too big to be loaded: 30000 x 30000 pixels"},
        // The progressive one took 14 seconds and 2.6 GB to fail.
        {"jpeg_30000_progressive.jpg", Damaged("jpeg_30000_progressive.jpg"), false,
         "JPEG error: Image too big to be loaded: 30000 x 30000 pixels"},
        {"jpeg_4000_progressive.jpg", Damaged("jpeg_4000_progressive.jpg"), false,
         "JPEG error: Premature end of JPEG file: 4000 x 4000 pixels declared"},
        {"stored jpeg_30000.jpg", "\x0ATJPEGImage" + Damaged("jpeg_30000.jpg"), true,
         "JPEG error: Image too big to be loaded: 30000 x 30000 pixels"},
        // 52 bytes: once a signed overflow working out the frame.
        {"metafile frame", "\x09TMetafile" + emf, true, "drawn 162329472 x 162329472"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Limited([&] { return PictureAnswer(c.bytes, c.stored); }), c.answer) << c.name;
}

TEST_F(DamagedFiles, ShortJpegStillShowsWhatItHolds)
{
    // 64 x 64 grey pixels whose data ends early, yet holds a bit for every block: shown, with
    // the missing rows filled in, as libjpeg does.
    std::string jpeg = Damaged("jpeg_30000.jpg");
    jpeg.replace(jpeg.find(std::string("\x75\x30\x75\x30", 4)), 4, std::string("\x00\x40\x00\x40", 4));
    jpeg.resize(jpeg.size() - 1902 + 16); // 16 bytes of the coded data, no end marker
    EXPECT_EQ(Limited([&] { return PictureAnswer(jpeg, false); }), "drawn 64 x 64");
}

TEST_F(DamagedFiles, PictureTooBigForMemoryIsRefusedWithItsSize)
{
    // Enough data after the header to stand for the declared pixels, but more pixels than a
    // picture may hold.
    std::string bytes = kGoodPng;
    bytes.replace(16, 8, Bytes("0000753000007530")); // 30,000 x 30,000
    const uint32_t crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + 12), 17));
    for (int i = 0; i < 4; ++i)
        bytes[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    bytes.append(std::string(3 * 1024 * 1024, '\0'));
    const std::string error = Limited([&] { return PngError(bytes); });
    EXPECT_EQ(error, "This \"Portable Network Graphics\" image is too big to be loaded: 30000 x 30000 pixels.");
}

TEST_F(DamagedFiles, TemplateWithDamagedPictureLoadsTheRestAndSaysWhy)
{
    const struct {
        const char* file;
        const char* className;
        const char* reason; // among the errors
    } cases[] = {
        {"png_dictionary.png", "TPNGObject", " image "},
        {"png_16000.png", "TPNGObject", " image "},
        {"jpeg_30000.jpg", "TJPEGImage", "JPEG error: Image too big to be loaded: 30000 x 30000 pixels"},
        {"jpeg_30000_progressive.jpg", "TJPEGImage", "JPEG error: Image too big to be loaded: 30000 x 30000 pixels"},
    };
    for (const auto& [file, className, reason] : cases) {
        const std::string xml = PictureTemplate(Damaged(file), className);
        const std::string answer = Limited([&] {
            TfrxReport report;
            report.EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simSilent);
            plat::TStringStream in(xml);
            report.LoadFromStream(in);
            auto* picture = qobject_cast<TfrxPictureView*>(report.FindObject("Picture1"));
            auto* memo = qobject_cast<TfrxMemoView*>(report.FindObject("AfterPicture"));
            return std::string(picture && !picture->Picture()->Graphic() ? "picture left out; " : "picture? ") +
                   (memo ? memo->StoredText() : "no text") + "; " + report.Errors().Text();
        });
        EXPECT_EQ(answer.rfind("picture left out; po obrazku; ", 0), 0u) << file << ": " << answer;
        EXPECT_NE(answer.find(reason), std::string::npos) << answer;
    }
}

TEST_F(DamagedFiles, PreparedReportWithDamagedPartsOpens)
{
    const struct {
        const char* file;
        const char* reason; // among the report's errors
    } cases[] = {
        {"cache_dictionary.zp3", " image "},
        {"cache_16000.zp3", " image "},
        // A band at t="1e308" once overflowed the conversion of its place to pixels.
        {"far_band.zp3", ""},
    };
    for (const auto& c : cases) {
        const std::string bytes = Damaged(c.file);
        const std::string answer = Limited([&] {
            preparedtest::Template t;
            TfrxPreviewPages& pages = t.Pages();
            plat::TStringStream in(bytes);
            pages.LoadFromStream(in, false);
            QImage image(200, 200, QImage::Format_RGB32);
            plat::TCanvas canvas(&image);
            std::string drawn;
            for (int i = 0; i < pages.GetCount(); ++i) {
                try {
                    pages.DrawPage(i, canvas, 0.2, 0.2, 0, 0);
                    drawn += "drawn ";
                } catch (const plat::Exception& e) {
                    drawn += e.Message() + " ";
                }
            }
            return std::to_string(pages.GetCount()) + " pages: " + drawn + "; " + t.report.Errors().Text();
        });
        EXPECT_EQ(answer.rfind("3 pages: drawn drawn drawn ; ", 0), 0u) << c.file << ": " << answer;
        EXPECT_NE(answer.find(c.reason), std::string::npos) << answer;
    }
}

TEST_F(DamagedFiles, DeflateStreamAskingForADictionaryEndsWithAnError)
{
    const std::string stream = Bytes("7820000000010300000000");
    EXPECT_EQ(Limited([&] {
                  try {
                      frxInflateBuffer(stream.data(), stream.size());
                      return std::string("inflated");
                  } catch (const EZDecompressionError& e) {
                      return e.Message();
                  }
              }),
              "need dictionary");
}

TEST_F(DamagedFiles, TemplateThatInheritsFromItselfIsRefusedNamingTheFile)
{
    const struct {
        const char* file;
        const char* named; // the template the error names
    } cases[] = {
        {"parent_self.zu3", "parent_self.zu3"},
        // a inherits from b, b from a: b's ParentReport closes the cycle.
        {"parent_a.zu3", "parent_b.zu3"},
    };
    for (const auto& c : cases) {
        const std::string path = DataPath(c.file);
        const std::string answer = Limited([&] {
            TfrxReport report;
            LoadSilently(report, path);
            return report.Errors().Text();
        });
        EXPECT_NE(answer.find("inherits from itself"), std::string::npos) << c.file << ": " << answer;
        EXPECT_NE(answer.find(std::string("/") + c.named + "\""), std::string::npos) << answer;
    }
    // The cycle is reported once, with the template's own objects loaded.
    TfrxReport report;
    report.LoadFromFile(DataPath("parent_a.zu3"));
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_NE(report.FindObject("MemoA"), nullptr);
}

TEST_F(DamagedFiles, TemplateWithABandOrTextAtTheRootHasItsPagesOnlyAndSaysSo)
{
    const struct {
        const char* file;
        const char* pages; // the pages counted, by name
        const char* root;  // every child of the report, by name
    } cases[] = {
        // 129 bytes: a band where a page belongs once crashed the designer.
        {"root_band.zu3", "Data ", "Data MasterData1 "},
        {"root_memo.zu3", "Data Page1 ", "Data Memo1 Page1 "},
    };
    for (const auto& c : cases) {
        const std::string path = DataPath(c.file);
        const std::string answer = Limited([&] {
            TfrxReport report;
            LoadSilently(report, path);
            std::string pages, root;
            for (int i = 0; i < report.GetPageCount(); ++i)
                pages += report.GetPage(i)->Name() + " ";
            for (TfrxComponent* child : report.Objects())
                root += child->Name() + " ";
            const std::string errors = report.Errors().Text();
            report.BuildPreparedReport();
            return pages + "| " + root + "| " + std::to_string(report.PreviewPages()->GetCount()) + " prepared | " +
                   errors;
        });
        EXPECT_EQ(answer.rfind(std::string(c.pages) + "| " + c.root + "| ", 0), 0u) << c.file << ": " << answer;
        EXPECT_NE(answer.find("Page object is not page"), std::string::npos) << answer;
    }
    // Moving a page moves pages only; what is not a page stays where it was, and is saved again.
    TfrxReport report;
    report.LoadFromFile(DataPath("root_memo.zu3"));
    auto* second = new TfrxReportPage(&report);
    second->SetName("Page2");
    report.MovePage(2, 1);
    std::string root;
    for (TfrxComponent* child : report.Objects())
        root += child->Name() + " ";
    EXPECT_EQ(root, "Data Memo1 Page2 Page1 ");
    EXPECT_EQ(report.GetPage(1), second);
    EXPECT_THROW(report.GetPage(3), plat::EListError);
    plat::TStringStream saved;
    report.SaveToStream(saved);
    EXPECT_NE(saved.DataString().find("Name=\"Memo1\""), std::string::npos);
    EXPECT_EQ(messages.size(), 1u); // the load said it once
}
