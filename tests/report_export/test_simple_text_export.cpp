// The plain text export: the character grid of each page, frames, code pages, errors, dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "export_pages.h"
#include "golden.h"
#include "platform/gui/file_dialog.h"
#include "report/export/text/simple_text_dialog.h"
#include "report/export/text/simple_text_export.h"
#include "support/modal_answer.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"
#include "tool_run.h"

using namespace report;
using namespace exportfixture;

namespace {

struct SimpleText : ::testing::Test {
    testsupport::TempDir dir;
    TfrxReport report;
    TTestPages pages{&report};
    TfrxSimpleTextExport filter{nullptr};

    SimpleText()
    {
        filter.SetShowDialog(false);
        report.EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simSilent);
    }
    std::string Export()
    {
        filter.SetFileName(dir.file("out.txt"));
        EXPECT_TRUE(frxExportPages(pages, filter));
        return ReadFile(dir.file("out.txt"));
    }
    std::string Utf8Of(const std::string& codePage)
    {
        const checktools::Result r = checktools::Run("iconv", {"-f", codePage, "-t", "UTF-8", dir.file("out.txt")});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.out;
    }
};

TEST_F(SimpleText, SampleReportMatchesTheReviewedText)
{
    VUSKAN_NEEDS_TOOLS("iconv");
    BuildSampleReport(pages);
    ExpectGolden(Export(), "sample_simple.txt");
    const std::string utf8 = Utf8Of("CP1250");
    for (const char* text : {"Zestawienie wyposażenia", "Krzesło biurowe", "Stół \"dębowy\"", "zażółć gęślą jaźń"})
        EXPECT_NE(utf8.find(text), std::string::npos) << text << "\n" << utf8;

    filter.SetFrames(true);
    filter.SetOEMCodepage(true);
    ExpectGolden(Export(), "sample_simple_frames_oem.txt");
    EXPECT_NE(Utf8Of("CP852").find("Krzesło biurowe"), std::string::npos);
}

// Dashes and typographic quotes have no place in CP852: they come out as their plain look-alikes,
// not as question marks, in the OEM code page and in the ANSI one alike.
TEST_F(SimpleText, DashesAndQuotesComeOutAsTheirLookAlikes)
{
    VUSKAN_NEEDS_TOOLS("iconv");
    TfrxReportPage& page = pages.AddPage();
    AddMemo(AddBand<TfrxMasterData>(page, 0, 200), 0, 0, 600, 19, "Biurko – dębowe „nowe” ‒ 2");
    for (const bool oem : {true, false}) {
        filter.SetOEMCodepage(oem);
        const std::string text = Export();
        EXPECT_EQ(text.find('?'), std::string::npos) << oem;
        const std::string utf8 = Utf8Of(oem ? "CP852" : "CP1250");
        EXPECT_NE(utf8.find(oem ? "Biurko - dębowe \"nowe\" - 2" : "Biurko – dębowe „nowe” - 2"), std::string::npos)
            << utf8;
    }
}

TEST_F(SimpleText, OneObjectSetsTheCellSizeOfItsPage)
{
    TfrxReportPage& page = pages.AddPage();
    page.SetLeftMargin(0);
    page.SetTopMargin(0);
    auto& band = AddBand<TfrxMasterData>(page, 0, 200);
    AddMemo(band, 40, 38, 50, 19, "ABCDE");
    filter.SetDeleteEmptyColumns(false);
    filter.SetPageBreaks(false);
    // cw = 50 * 6 / (10 * 5) = 6, ch = 19 * 5 / (1 * 10) = 9.5: column 7 of row 4.
    EXPECT_EQ(Export(), "       ABCDE\r\n");
    filter.SetEmptyLines(true);
    const std::string all = Export();
    EXPECT_EQ(all.substr(0, 4 * 2), "\r\n\r\n\r\n\r\n");
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 118);   // round(1123 / 9.5) lines
}

TEST_F(SimpleText, RunsOfEmptyColumnsKeepTwo)
{
    TfrxReportPage& page = pages.AddPage();
    page.SetLeftMargin(0);
    auto& band = AddBand<TfrxMasterData>(page, 0, 200);
    AddMemo(band, 0, 0, 60, 19, "AB");
    AddMemo(band, 300, 0, 60, 19, "CD");
    filter.SetPageBreaks(false);
    EXPECT_EQ(Export(), "AB  CD\r\n");
}

TEST_F(SimpleText, EveryPageEndsWithAFormFeed)
{
    BuildSampleReport(pages);
    const std::string text = Export();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2);
    EXPECT_EQ(text.back(), '\f');
}

TEST_F(SimpleText, ObjectsWithoutFontSizeGiveNoCellSize)
{
    TfrxReportPage& page = pages.AddPage();
    auto& band = AddBand<TfrxMasterData>(page, 0, 200);
    AddMemo(band, 0, 0, 60, 19, "zero").Font()->SetSize(0);
    filter.SetPageBreaks(false);
    EXPECT_EQ(Export(), "");
}

TEST_F(SimpleText, AFileThatCannotBeMadeIsAnErrorNamingIt)
{
    BuildSampleReport(pages);
    filter.SetFileName(dir.file("no/such/folder/out.txt"));
    EXPECT_FALSE(frxExportPages(pages, filter));
    ASSERT_EQ(report.Errors().Count(), 1);
    EXPECT_NE(report.Errors()[0].find("no/such/folder/out.txt"), std::string::npos);
}

TEST_F(SimpleText, TheDialogShowsAndStoresTheSettings)
{
    filter.SetShowDialog(true);
    filter.SetFrames(true);
    plat::SetFileDialogHook([&](const plat::TFileDialogRequest&) {
        return plat::TFileChoice{true, QString::fromStdString(dir.file("chosen.txt")), {}};
    });
    bool grabbed = false;
    testsupport::AnswerModalsOf<TfrxSimpleTextExportDialog>([&](TfrxSimpleTextExportDialog& dialog) {
        auto* form = &dialog;
        grabbed = !form->grab().isNull();
        EXPECT_EQ(form->objectName(), "frxSimpleTextExportDialog");
        EXPECT_TRUE(form->findChild<QCheckBox*>("FramesCB")->isChecked());
        form->findChild<QCheckBox*>("OEMCB")->setChecked(true);
        form->PageRange().CurPageRB->setChecked(true);
        form->findChild<QPushButton*>("OkB")->click();
        return true;
    });
    EXPECT_EQ(filter.ShowModal(), plat::mrOk);
    plat::SetFileDialogHook(nullptr);
    EXPECT_TRUE(grabbed);
    EXPECT_TRUE(filter.OEMCodepage());
    EXPECT_TRUE(filter.CurPage());
    EXPECT_EQ(filter.FileName(), dir.file("chosen.txt"));
}

} // namespace
