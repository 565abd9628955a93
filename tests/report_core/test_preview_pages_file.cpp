// The prepared-report file (.zp3): written byte for byte as the golden file, accepted by
// xmllint, read back into the same pages (with outline, anchors and pictures), saved again
// unchanged, and damaged files refused without losing the pages already shown.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <filesystem>
#include <fstream>

#include "platform/rtl/streams.h"
#include "prepared_fixture.h"
#include "report/core/model/objects/picture_view.h"
#include "report/core/xml/xml_reader.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"
#include "tool_run.h"

using namespace report;
using preparedtest::Describe;
using preparedtest::PreparedTest;
using preparedtest::Template;

namespace {

std::string PngBytes()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.setPixel(1, 1, qRgb(0, 0, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// The fixture's report with a logo in the page header, an outline and anchors: two pages.
class PreparedFile : public PreparedTest {
protected:
    void SetUp() override
    {
        PreparedTest::SetUp();
        logo = new TfrxPictureView(t.header);
        logo->SetName("Logo");
        logo->SetBounds(600, 0, 20, 20);
        plat::TStringStream png(PngBytes());
        logo->LoadPictureFromStream(png);
        t.report.ReportOptions()->SetName("Wykaz \"sprzętu\" & <inne>");
        t.report.PreviewOptions()->SetOutlineVisible(true);
    }

    void Build(TfrxPreviewPages& pages)
    {
        pages.Clear();
        pages.Initialize();
        t.engine.SetFinalPass(true);
        t.engine.SetRunning(true);
        pages.MarkPassStart();
        pages.AddSourcePage(t.page);
        t.BuildPass(5, 2);
        pages.SetCurPage(1);
        t.engine.SetCurY(70);
        pages.AddAnchor("Suma");
        pages.Outline()->LevelRoot();
        pages.Outline()->AddItem("Grupa \"1\"", 30);
        pages.Outline()->AddItem("Łódź", 50);
        t.engine.SetRunning(false);
        pages.Finish();
    }

    static std::string Saved(TfrxPreviewPages& pages)
    {
        plat::TStringStream out;
        pages.SaveToStream(out);
        return out.DataString();
    }

    static void Load(TfrxPreviewPages& pages, const std::string& bytes, bool partial = false)
    {
        plat::TStringStream in(bytes);
        pages.LoadFromStream(in, partial);
    }

    Template t;
    TfrxPictureView* logo = nullptr;
};

std::string WithoutSwapMarks(std::string text)
{
    for (size_t at = text.find(" ld=\"0\""); at != std::string::npos; at = text.find(" ld=\"0\""))
        text.erase(at, 7);
    return text;
}

} // namespace

TEST_F(PreparedFile, SavedFileMatchesTheGoldenFileAndReloadsUnchanged)
{
    VUSKAN_NEEDS_TOOLS("xmllint");
    TfrxPreviewPages& pages = t.Pages();
    Build(pages);
    const std::string written = Saved(pages);
    const std::string golden = checktools::DataFile("prepared_report.zp3");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(written, golden);
    EXPECT_EQ(written.find('\n'), std::string::npos);

    testsupport::TempDir dir;
    pages.SaveToFile(dir.file("wykaz.zp3"));
    const checktools::Result lint = checktools::Run("xmllint", {"--noout", dir.file("wykaz.zp3")});
    EXPECT_EQ(lint.exitCode, 0) << lint.err;
    EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList(QDir::Files).size(), 1); // nothing left beside

    Template other;
    TfrxPreviewPages& loaded = other.Pages();
    EXPECT_TRUE(loaded.LoadFromFile(dir.file("wykaz.zp3")));
    ASSERT_EQ(loaded.GetCount(), 3);
    EXPECT_EQ(other.report.ReportOptions()->Name(), "Wykaz \"sprzętu\" & <inne>");
    EXPECT_TRUE(other.report.PreviewOptions()->OutlineVisible());
    EXPECT_EQ(WithoutSwapMarks(Saved(loaded)), WithoutSwapMarks(golden));
}

TEST_F(PreparedFile, ReloadedPagesAreTheSamePages)
{
    TfrxPreviewPages& pages = t.Pages();
    Build(pages);
    const std::string bytes = Saved(pages);

    Template other;
    TfrxPreviewPages& loaded = other.Pages();
    Load(loaded, bytes);
    ASSERT_EQ(loaded.GetCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Describe(*loaded.GetPage(i)), Describe(*pages.GetPage(i)));
    // The logo is stored once and comes back on both pages.
    EXPECT_EQ(loaded.PictureCache().Count(), 1);
    auto* picture = qobject_cast<TfrxPictureView*>(loaded.GetPage(1)->FindObject("Logo"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->ImageIndex(), 1);
    ASSERT_NE(picture->Picture()->Graphic(), nullptr);
    EXPECT_EQ(picture->Picture()->Width(), 2);

    loaded.SetCurPage(1);
    EXPECT_EQ(loaded.GetAnchorPage("suma"), 2);
    loaded.Outline()->LevelRoot();
    ASSERT_EQ(loaded.Outline()->GetCount(), 1);
    std::string text;
    int page = -1, top = -1;
    loaded.Outline()->LevelToChild(0);
    loaded.Outline()->ReadItem(0, text, page, top);
    EXPECT_EQ(text, "Łódź");
    EXPECT_EQ(page, 1);
    EXPECT_EQ(top, 50);

    // Partial loading keeps marked pages in the stream until they are shown.
    Template partial;
    Load(partial.Pages(), bytes, true);
    const TfrxXMLItem* third = partial.Pages().Document().Root()->FindItem("previewpages")->GetItem(2);
    EXPECT_FALSE(third->Loaded());
    EXPECT_NE(Describe(*partial.Pages().GetPage(2)).find("Memo1: Wiersz 5"), std::string::npos);
}

TEST_F(PreparedFile, DamagedFilesAreRefusedAndThePagesShownStay)
{
    TfrxPreviewPages& pages = t.Pages();
    Build(pages);
    const std::string good = Saved(pages);
    const std::string before = Describe(*pages.GetPage(0));
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"cut in the middle", good.substr(0, good.size() / 2)},
        {"not a prepared report", replaced("<preparedreport>", "<report>").substr(0, 0) + "<?xml version=\"1.0\"?><report/>"},
        {"page of no source page", replaced("<page0>", "<page7>")},
        {"page name without number", replaced("<page0>", "<pagex>")},
        {"unknown page kind", replaced("<page0>", "<TfrxNothing>")},
        {"object of no known name", replaced("<b1 ", "<zz9 ")},
        {"dictionary of no source page", replaced("name=\"Page0.Memo1\"", "name=\"Page3.Memo1\"")},
    };
    for (const auto& [what, bytes] : damaged) {
        try {
            Load(pages, bytes);
            ADD_FAILURE() << what << ": loaded";
        } catch (const TfrxInvalidXMLException& e) {
            EXPECT_EQ(e.Message(), "Invalid file format") << what;
        }
        ASSERT_EQ(pages.GetCount(), 3) << what;
        EXPECT_EQ(Describe(*pages.GetPage(0)), before) << what;
    }
}

TEST_F(PreparedFile, AnObjectWhoseSourceIsGoneIsLeftOutAndReportedOnce)
{
    TfrxPreviewPages& pages = t.Pages();
    Build(pages);
    std::string bytes = Saved(pages);
    const std::string from = "name=\"Page0.Memo1\"";
    bytes.replace(bytes.find(from), from.size(), "name=\"Page0.Zniknal\"");

    Template other;
    TfrxPreviewPages& loaded = other.Pages();
    Load(loaded, bytes);
    const std::string first = Describe(*loaded.GetPage(0));
    EXPECT_EQ(first.find("Wiersz"), std::string::npos) << first;
    EXPECT_NE(first.find("Title: Wykaz sprzętu"), std::string::npos) << first;
    loaded.GetPage(1);
    loaded.GetPage(2);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(other.report.Errors().Count(), 1);
}

TEST_F(PreparedFile, OldFilesWithCodePageTextStillLoad)
{
    TfrxPreviewPages& pages = t.Pages();
    Build(pages);
    std::string bytes = Saved(pages);
    const std::string from = "u=\"Wiersz 1\"";
    bytes.replace(bytes.find(from), from.size(), "u=\"\xA3\xF3\x64\x9F\"");  // "Łódź" in CP1250

    Template other;
    Load(other.Pages(), bytes);
    EXPECT_NE(Describe(*other.Pages().GetPage(0)).find("Memo1: Łódź"), std::string::npos);
}

TEST_F(PreparedFile, MissingAndUnwritableFiles)
{
    testsupport::TempDir dir;
    TfrxPreviewPages& pages = t.Pages();
    Build(pages);
    EXPECT_FALSE(pages.LoadFromFile(dir.file("brak.zp3")));
    EXPECT_EQ(pages.GetCount(), 3);
    EXPECT_THROW(pages.LoadFromFile(dir.file("brak.zp3"), true), plat::EFOpenError);
    EXPECT_EQ(pages.GetCount(), 3);

    // A save that cannot be written says so and leaves the old file as it was.
    pages.SaveToFile(dir.file("wykaz.zp3"));
    const auto size = std::filesystem::file_size(dir.file("wykaz.zp3"));
    std::filesystem::create_directory(dir.file("wykaz.zp3.tmp"));
    try {
        pages.SaveToFile(dir.file("brak/wykaz.zp3"));
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const plat::EFCreateError& e) {
        EXPECT_NE(e.Message().find("brak/wykaz.zp3"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(std::filesystem::file_size(dir.file("wykaz.zp3")), size);
}
