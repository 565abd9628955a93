// The dot-matrix page and objects: snapping to character cells, the fixed font and its styles,
// what they write into prepared pages and templates, and their registration.
#include <gtest/gtest.h>

#include <cmath>

#include "prepared_fixture.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/classes.h"
#include "report/core/model/objects/dmp_objects.h"
#include "report/core/model/pages/dmp_page.h"
#include "report/core/model/registries.h"
#include "report/core/model/serializer.h"

using namespace report;
using preparedtest::PreparedTest;

namespace {

using DMPObjects = PreparedTest;

struct DMPReport {
    TfrxReport report;
    TfrxDMPPage* page = new TfrxDMPPage(&report);
    TfrxMasterData* band = new TfrxMasterData(page);
    TfrxDMPMemoView* memo = new TfrxDMPMemoView(band);
    TfrxDMPLineView* line = new TfrxDMPLineView(band);
    TfrxDMPCommand* command = new TfrxDMPCommand(band);
    DMPReport()
    {
        page->SetName("Page1");
        band->SetName("MasterData1");
        memo->SetName("DMPMemo1");
        line->SetName("DMPLine1");
        command->SetName("DMPCommand1");
    }
};

} // namespace

TEST_F(DMPObjects, PositionsAndSizesSnapToCharacterCells)
{
    DMPReport r;
    struct Case {
        const char* what;
        std::function<void()> set;
        std::function<double()> get;
        double expected;
    };
    TfrxDMPMemoView& memo = *r.memo;
    TfrxDMPLineView& line = *r.line;
    TfrxDMPCommand& command = *r.command;
    const std::vector<Case> cases = {
        {"memo left", [&] { memo.SetLeft(14); }, [&] { return memo.Left(); }, 9.6},
        {"memo left, right-aligned, cut", [&] { memo.SetAlign(TfrxView::baRight); memo.SetLeft(19); }, [&] { return memo.Left(); }, 9.6},
        {"memo top", [&] { memo.SetTop(26); }, [&] { return memo.Top(); }, 34},
        {"memo width", [&] { memo.SetWidth(100); }, [&] { return memo.Width(); }, 96},
        {"memo height", [&] { memo.SetHeight(25); }, [&] { return memo.Height(); }, 17},
        {"line left", [&] { line.SetLeft(10); }, [&] { return line.Left(); }, 14.4},
        {"line left below zero", [&] { line.SetLeft(-10); }, [&] { return line.Left(); }, -14.4},
        {"line left, right-aligned", [&] { line.SetAlign(TfrxView::baRight); line.SetLeft(14); }, [&] { return line.Left(); }, 4.8},
        {"line top", [&] { line.SetTop(20); }, [&] { return line.Top(); }, 25.5},
        {"line width", [&] { line.SetAlign(TfrxView::baNone); line.SetWidth(15); }, [&] { return line.Width(); }, 19.2},
        {"line width, full width, cut", [&] { line.SetAlign(TfrxView::baWidth); line.SetWidth(19); }, [&] { return line.Width(); }, 9.6},
        {"line height unchanged", [&] { line.SetHeight(3); }, [&] { return line.Height(); }, 3},
        {"command left", [&] { command.SetLeft(15); }, [&] { return command.Left(); }, 19.2},
        {"command top", [&] { command.SetTop(8); }, [&] { return command.Top(); }, 0},
        {"command width unchanged", [&] { command.SetWidth(7); }, [&] { return command.Width(); }, 7},
    };
    for (const Case& c : cases) {
        c.set();
        EXPECT_NEAR(c.get(), c.expected, 1e-9) << c.what;
    }
    // A snapped value stays where it is when set again (templates read it back).
    line.SetAlign(TfrxView::baNone);
    line.SetLeft(14.4);
    line.SetLeft(line.Left());
    EXPECT_NEAR(line.Left(), 14.4, 1e-9);
}

TEST_F(DMPObjects, PaperIsWholeColumnsAndRows)
{
    TfrxDMPPage page(nullptr);
    page.SetPaperWidth(210);
    EXPECT_NEAR(page.PaperWidth() * kFrxMMToPixels / kDMPCellWidth, 83, 1e-6);
    page.SetPaperHeight(297);
    EXPECT_NEAR(page.PaperHeight() * kFrxMMToPixels / kDMPCellHeight, 66, 1e-6);
    EXPECT_EQ(page.Width(), std::nearbyint(page.PaperWidth() * kFrxMMToPixels));

    // The printer's defaults: margins of one cell, the paper cut to whole cells.
    TfrxReportPage plain(nullptr);
    plain.ResetToPrinterDefaults();
    page.ResetToPrinterDefaults();
    const double columns = std::trunc(plain.PaperWidth() * kFrxMMToPixels / kDMPCellWidth);
    EXPECT_NEAR(page.PaperWidth(), columns * kDMPCellWidth / kFrxMMToPixels, 1e-6);
    if (plain.PaperWidth() == 210) {
        EXPECT_EQ(columns, 82);
    }
    EXPECT_NEAR(page.LeftMargin(), 9.6 / 3.77953, 1e-6);
    EXPECT_NEAR(page.RightMargin(), 9.6 / 3.77953, 1e-6);
    EXPECT_NEAR(page.TopMargin(), 17 / 3.77953, 1e-6);
    EXPECT_NEAR(page.BottomMargin(), 17 / 3.77953, 1e-6);
}

TEST_F(DMPObjects, FontIsFixedAndStylesFollowThePage)
{
    DMPReport r;
    for (plat::TFont* font : {r.page->Font(), r.memo->Font()}) {
        EXPECT_EQ(font->Name(), "Courier New");
        EXPECT_EQ(font->Size(), 12);
    }
    EXPECT_EQ(r.memo->GapX, 0);
    EXPECT_EQ(r.memo->LineSpacing, 1);

    auto* own = new TfrxDMPMemoView(r.band);
    own->SetFontStyle(TfrxDMPFont::fsxItalic | TfrxDMPFont::fsxCondensed);
    EXPECT_FALSE(own->ParentFont());
    EXPECT_TRUE(own->Font()->Style() & plat::fsItalic);

    r.page->SetFontStyle(TfrxDMPFont::fsxBold | TfrxDMPFont::fsxWide);
    EXPECT_TRUE(r.page->Font()->Style() & plat::fsBold);
    EXPECT_EQ(r.memo->FontStyle(), TfrxDMPFont::fsxBold | TfrxDMPFont::fsxWide);
    EXPECT_TRUE(r.memo->Font()->Style() & plat::fsBold);
    EXPECT_TRUE(r.memo->ParentFont());
    EXPECT_EQ(r.line->FontStyle(), TfrxDMPFont::fsxBold | TfrxDMPFont::fsxWide);
    EXPECT_EQ(own->FontStyle(), TfrxDMPFont::fsxItalic | TfrxDMPFont::fsxCondensed);
    EXPECT_FALSE(own->Font()->Style() & plat::fsBold);
    // A new object on the page takes the page's styles.
    EXPECT_EQ(TfrxDMPMemoView(r.band).FontStyle(), TfrxDMPFont::fsxBold | TfrxDMPFont::fsxWide);
}

TEST_F(DMPObjects, DifferencesAndTemplatesCarryStylesAndCommands)
{
    DMPReport r;
    TfrxDMPMemoView reference(nullptr);
    EXPECT_EQ(r.memo->DiffAttributes(&reference).find("FontStyle"), std::string::npos);
    r.memo->SetFontStyle(TfrxDMPFont::fsxBold | TfrxDMPFont::fsxItalic);
    EXPECT_NE(r.memo->DiffAttributes(&reference).find(" FontStyle=\"3\""), std::string::npos);
    r.line->SetFontStyle(TfrxDMPFont::fsx15cpi);
    TfrxDMPLineView lineReference(nullptr);
    EXPECT_NE(r.line->DiffAttributes(&lineReference).find(" FontStyle=\"256\""), std::string::npos);

    TfrxDMPCommand commandReference(nullptr);
    commandReference.SetCommand("#27");
    r.command->SetCommand("#27");
    EXPECT_EQ(r.command->DiffAttributes(&commandReference).find("Command"), std::string::npos);
    r.command->SetCommand("\x1b\"E\"&");
    EXPECT_NE(r.command->DiffAttributes(&commandReference).find(" Command=\"\x1b&#34;E&#34;&#38;\""),
              std::string::npos);

    // Templates: the style only where the object does not follow the page.
    TfrxXMLSerializer serializer;
    serializer.SetOwner(&r.report);
    EXPECT_NE(serializer.PropertiesToXML(r.memo).find("FontStyle=\"3\""), std::string::npos);
    auto* follows = new TfrxDMPMemoView(r.band);
    EXPECT_EQ(serializer.PropertiesToXML(follows).find("FontStyle"), std::string::npos);
    TfrxDMPMemoView* read = qobject_cast<TfrxDMPMemoView*>(
        serializer.ReadComponentFromString(r.band, serializer.WriteComponentToString(r.memo)));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->FontStyle(), TfrxDMPFont::fsxBold | TfrxDMPFont::fsxItalic);
}

TEST_F(DMPObjects, RegisteredForDotMatrixPagesAndPrepared)
{
    std::map<std::string, int> images;
    const TfrxObjectCollection& objects = frxGetObjectRegistry();
    for (int i = 0; i < objects.Count(); ++i)
        if (objects.GetItem(i).PageKindMask == frxDMPPageMask)
            images[objects.GetItem(i).ClassRef.Name()] = objects.GetItem(i).ButtonImageIndex;
    EXPECT_EQ(images, (std::map<std::string, int>{{"TfrxDMPCommand", 21}, {"TfrxDMPLineView", 5},
                                                   {"TfrxDMPMemoView", 2}}));
    EXPECT_TRUE(plat::IsClassRegistered("TfrxDMPPage"));

    // A dot-matrix page comes back from prepared pages as a dot-matrix page.
    DMPReport r;
    r.memo->SetStoredText("Dokument");
    r.memo->SetFontStyle(TfrxDMPFont::fsxBold);
    auto& pages = *static_cast<TfrxPreviewPages*>(r.report.PreviewPages());
    pages.Clear();
    pages.AddSourcePage(r.page);
    EXPECT_EQ(r.memo->DictName(), "d1");
    pages.AddPage(r.page);
    pages.AddObject(r.band);
    const std::shared_ptr<TfrxReportPage> built = pages.GetPage(0);
    ASSERT_NE(qobject_cast<TfrxDMPPage*>(built.get()), nullptr);
    auto* memo = qobject_cast<TfrxDMPMemoView*>(built->FindObject("DMPMemo1"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->StoredText(), "Dokument");
    EXPECT_EQ(memo->FontStyle(), TfrxDMPFont::fsxBold);
}
