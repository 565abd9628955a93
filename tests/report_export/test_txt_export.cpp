// The dot-matrix text export: the grid, wrapping, frames and junctions, printer types and
// templates, raw printing and the two dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <filesystem>

#include "export_pages.h"
#include "golden.h"
#include "platform/gui/file_dialog.h"
#include "platform/printing/printers.h"
#include "report/core/printing/printers.h"
#include "report/core/util/messages.h"
#include "report/export/txt/prn_init_dialog.h"
#include "report/export/txt/txt_export.h"
#include "report/export/txt/txt_export_dialog.h"
#include "report/export/util/export_files.h"
#include "support/modal_answer.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"
#include "tool_run.h"

using namespace report;
using namespace exportfixture;
using namespace std::string_literals;

namespace {

struct TxtExport : ::testing::Test {
    testsupport::TempDir dir;
    TfrxReport report;
    TTestPages pages{&report};
    TfrxTXTExport filter{nullptr};

    TxtExport()
    {
        filter.SetShowDialog(false);
        report.EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simSilent);
    }
    std::string Export()
    {
        filter.SetFileName(dir.file("out.prn"));
        EXPECT_TRUE(frxExportPages(pages, filter));
        return ReadFile(dir.file("out.prn"));
    }
    // One page without margins holding one text object.
    TfrxMemoView& OneMemo(double left, double top, double width, double height, const std::string& text)
    {
        TfrxReportPage& page = pages.AddPage();
        page.SetLeftMargin(0);
        page.SetTopMargin(0);
        return AddMemo(AddBand<TfrxMasterData>(page, 0, 300), left, top, width, height, text);
    }
};

TEST_F(TxtExport, SampleReportMatchesTheReviewedTexts)
{
    VUSKAN_NEEDS_TOOLS("iconv");
    BuildSampleReport(pages);
    ExpectGolden(Export(), "sample_txt.prn");
    const checktools::Result ansi = checktools::Run("iconv", {"-f", "CP1250", "-t", "UTF-8", dir.file("out.prn")});
    EXPECT_NE(ansi.out.find("Krzesło biurowe"), std::string::npos) << ansi.out;

    filter.SetBorders(true);
    ExpectGolden(Export(), "sample_txt_simple.prn");
    filter.SetPseudogrpahic(true);
    filter.SetOEMCodepage(true);
    ExpectGolden(Export(), "sample_txt_graphic_oem.prn");
    const checktools::Result oem = checktools::Run("iconv", {"-f", "CP852", "-t", "UTF-8", dir.file("out.prn")});
    EXPECT_NE(oem.out.find("zażółć gęślą jaźń"), std::string::npos) << oem.out;
    EXPECT_NE(oem.out.find("┌"), std::string::npos);
}

// The dot-matrix printer's code page CP852 has no dashes or typographic quotes: they print as
// their plain look-alikes, not as question marks.
TEST_F(TxtExport, DashesAndQuotesPrintAsTheirLookAlikesInTheOemCodePage)
{
    VUSKAN_NEEDS_TOOLS("iconv");
    OneMemo(0, 0, 600, 24, "Biurko – dębowe „nowe” — stan ‘dobry’");
    filter.SetOEMCodepage(true);
    const std::string text = Export();
    EXPECT_EQ(text.find('?'), std::string::npos);
    const checktools::Result oem = checktools::Run("iconv", {"-f", "CP852", "-t", "UTF-8", dir.file("out.prn")});
    EXPECT_NE(oem.out.find("Biurko - dębowe \"nowe\" - stan 'dobry'"), std::string::npos) << oem.out;
}

TEST_F(TxtExport, ObjectsTakeTheirCellsAtTheScale)
{
    OneMemo(70, 80, 70, 24, "abc");
    filter.SetLeadSpaces(true);
    filter.SetEmptyLines(true);
    filter.SetPageBreaks(false);
    std::string text = Export();
    // x 10, y 10, w 10, h 3: a top-aligned line from column 11 of row 11.
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    ASSERT_GT(lines.size(), 11u);
    EXPECT_EQ(lines[11], std::string(11, ' ') + "abc");
    EXPECT_EQ(text.back(), '\f');   // one form feed at the end without page breaks

    filter.SetScaleWidth(2);
    filter.SetScaleHeight(2);
    text = Export();
    EXPECT_NE(text.find("\r\n" + std::string(21, ' ') + "abc\r\n"), std::string::npos);
}

TEST(TxtWrap, BreaksAtBlanksTabsAndHyphens)
{
    struct Case {
        const char* text;
        int width, lines;
        const char* expected;
    };
    const Case cases[] = {
        {"short", 9, 2, "short"},
        {"one two three", 9, 3, "one two \r\nthree"},
        {"well-known thing", 9, 3, "well-\r\nknown \r\nthing"},
        {"abcdefghijklmnop", 9, 3, "abcdefghi\r\njklmnop"},
        {"first\r\nsecond", 9, 3, "first\r\nsecond"},
        {"a b c d e f g h i j k l", 3, 2, "a b\r\nc d\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frxWrapText(c.text, c.width, c.lines), c.expected) << c.text;
}

TEST(TxtJunctions, CornersBecomeTheJunctionsTheirNeighboursCallFor)
{
    const TfrxFrameSet s = frxPlainFrameSet();
    struct Case {
        std::vector<std::string> rows;
        char expected;   // the middle cell afterwards
    };
    const Case cases[] = {
        {{"   ", "-+-", "   "}, '-'},   // a plus between two minus signs
        {{" | ", "-+-", " | "}, '+'},
        {{" | ", " + ", " | "}, '|'},
        {{"   ", " +-", " | "}, '+'},
    };
    for (const Case& c : cases) {
        TfrxTextGrid grid(3, 3);
        for (int r = 0; r < 3; ++r)
            grid.PutText(0, r, c.rows[static_cast<size_t>(r)]);
        frxResolveJunctions(grid, s);
        EXPECT_EQ(grid.At(1, 1), c.expected) << c.rows[0] << "/" << c.rows[1] << "/" << c.rows[2];
    }
    // The box set: crossings and tees get their own characters.
    const TfrxFrameSet box = frxBoxFrameSet();
    TfrxTextGrid grid(3, 3);
    grid.PutText(0, 0, std::string(" ") + box[0] + " ");
    grid.PutText(0, 1, std::string() + box[1] + box[2] + box[1]);
    grid.PutText(0, 2, std::string(" ") + box[0] + " ");
    frxResolveJunctions(grid, box);
    EXPECT_EQ(grid.At(1, 1), box[10]);
}

TEST_F(TxtExport, TwoBoxesShareTheirBorder)
{
    TfrxMemoView& left = OneMemo(0, 0, 70, 24, "A");
    left.Frame()->SetTyp(AllSides());
    AddMemo(*left.Parent(), 70, 0, 70, 24, "B").Frame()->SetTyp(AllSides());
    filter.SetBorders(true);
    filter.SetPageBreaks(false);
    const std::string text = Export();
    // B's left border is A's right one.
    EXPECT_NE(text.find("+---------+---------+"), std::string::npos) << text;
    EXPECT_NE(text.find("|A        |B        |"), std::string::npos) << text;
}

TEST_F(TxtExport, PagesAndBlankPages)
{
    BuildSampleReport(pages);
    pages.AddPage();
    std::string text = Export();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 3);
    EXPECT_EQ(text.substr(text.size() - 2), "\f\f");   // the blank page writes only its form feed
}

TEST_F(TxtExport, AShortCustomFrameSetIsCompletedAndNarrowBoxesGetNoText)
{
    filter.SetCustomFrameSet("#=");
    EXPECT_EQ(filter.FrameSet(), "#=+++++++++");
    TfrxMemoView& narrow = OneMemo(0, 0, 7, 24, "ignored");
    narrow.Frame()->SetTyp(AllSides());
    AddMemo(*narrow.Parent(), 0, 100, 70, 24, "wide").Frame()->SetTyp(AllSides());
    filter.SetBorders(true);
    filter.SetPageBreaks(false);
    const std::string text = Export();
    EXPECT_EQ(text.find("ignored"), std::string::npos);
    EXPECT_NE(text.find("+=========+"), std::string::npos) << text;
    EXPECT_NE(text.find("wide"), std::string::npos) << text;
}

TEST(TxtPrinterTypes, InitStringsAndTemplates)
{
    testsupport::TempDir dir;
    TfrxPrinterTypes types;
    ASSERT_EQ(types.Count(), 4);
    types.Select(1);
    types.Type(1).Commands[4].Enabled = true;   // Condensed
    types.Type(1).Commands[5].Enabled = true;   // Bold
    EXPECT_EQ(types.BuildInitString(), "\x0F\x1B\x47\x1B\x35\x1B\x57\x00\x1B\x50"s);

    types.Select(3);
    types.Type(3).Commands[0].Enabled = true;
    types.Type(3).Commands[7].Enabled = true;
    types.SavePrinterInit(dir.file("canon.fpi"));
    EXPECT_EQ(ReadFile(dir.file("canon.fpi")), "3\r\nTrue\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\nTrue\r\n");
    TfrxPrinterTypes loaded;
    loaded.LoadPrinterInit(dir.file("canon.fpi"));
    EXPECT_EQ(loaded.Selected(), 3);
    EXPECT_EQ(loaded.BuildInitString(), types.BuildInitString());

    for (const char* bad : {"7\r\nTrue\r\n", "x\r\n", "-1\r\n"}) {
        WriteFile(dir.file("bad.fpi"), bad);
        EXPECT_THROW(loaded.LoadPrinterInit(dir.file("bad.fpi")), plat::EConvertError) << bad;
        EXPECT_EQ(loaded.Selected(), 3);
        EXPECT_TRUE(loaded.Type(3).Commands[0].Enabled);
    }
}

struct TxtPrinting : TxtExport {
    testsupport::TempDir printed;
    TxtPrinting()
    {
        plat::SetVirtualPrinterDir(printed.path());
        frxResetPrinterList();
        frxGetPrinterList().SelectPrinter(-1);
    }
    ~TxtPrinting() override
    {
        plat::SetVirtualPrinterDir("");
        frxResetPrinterList();
    }
    std::vector<std::string> Jobs()
    {
        std::vector<std::string> jobs;
        for (const auto& entry : std::filesystem::directory_iterator(printed.path()))
            jobs.push_back(ReadFile(entry.path().string()));
        return jobs;
    }
};

TEST_F(TxtPrinting, EachCopyIsOneRawJobAfterTheInitBytes)
{
    BuildSampleReport(pages);
    filter.SetPrintAfter(true);
    filter.SetPrinterDialog(false);
    filter.SetCopies(3);
    filter.PrinterTypes().Select(1);
    filter.PrinterTypes().Type(1).Commands[4].Enabled = true;
    filter.PrinterTypes().Type(1).Commands[5].Enabled = true;
    const std::string file = Export();
    const std::vector<std::string> jobs = Jobs();
    ASSERT_EQ(jobs.size(), 3u);
    const std::string init = "\x0F\x1B\x47\x1B\x35\x1B\x57\x00\x1B\x50"s;
    for (const std::string& job : jobs)
        EXPECT_EQ(job, init + file);
    // The user's file stays as the export wrote it.
    EXPECT_EQ(ReadFile(dir.file("out.prn")).substr(0, 1), file.substr(0, 1));
    EXPECT_EQ(ReadFile(dir.file("out.prn")), file);
}

TEST_F(TxtPrinting, ThePrinterDialogSetsCopiesAndCancelPrintsNothing)
{
    BuildSampleReport(pages);
    filter.SetPrintAfter(true);
    std::vector<std::string> messages;
    frxSetMessageBoxHook([&](const std::string& text, const std::string&, int) {
        messages.push_back(text);
        return IDOK;
    });
    int step = 0;
    testsupport::AnswerModalsOf<TfrxPrnInit>([&](TfrxPrnInit& dialog) {
        auto* form = &dialog;
        if (step == 0) {
            EXPECT_FALSE(form->grab().isNull());
            EXPECT_EQ(form->objectName(), "frxPrnInit");
            form->findChild<QLineEdit*>("E1")->setText("0");   // refused, the dialog stays
            form->findChild<QPushButton*>("OK")->click();
            form->findChild<QLineEdit*>("E1")->setText("2");
            form->findChild<QComboBox*>("ComboBox1")->setCurrentIndex(2);
            form->findChild<QListWidget*>("CheckListBox1")->item(0)->setCheckState(Qt::Checked);
            form->findChild<QPushButton*>("OK")->click();
            step = 1;
            return false;
        }
        form->findChild<QPushButton*>("Cancel")->click();
        return true;
    });
    const std::string file = Export();
    ASSERT_EQ(Jobs().size(), 2u);
    EXPECT_EQ(Jobs()[0], "\x1B" "E" "\x1B&l0O\x1B(s0S\x1B(s0B\x1B(s2Q\x1B(s10H" + file);
    EXPECT_EQ(messages.size(), 1u);
    Export();   // cancelled in the dialog: nothing more printed
    frxSetMessageBoxHook(nullptr);
    EXPECT_EQ(Jobs().size(), 2u);
}

TEST_F(TxtExport, TheDialogPreviewsAPageAndStoresTheSettings)
{
    BuildSampleReport(pages);
    filter.SetShowDialog(true);
    filter.SetReport(&report);
    frxSetRunExportHook([this](TfrxReport&, TfrxCustomExportFilter& f) { return frxExportPages(pages, f); });
    plat::SetFileDialogHook([&](const plat::TFileDialogRequest&) {
        return plat::TFileChoice{true, QString::fromStdString(dir.file("chosen.prn")), {}};
    });
    std::string previewed;
    testsupport::AnswerModalsOf<TfrxTXTExportDialog>([&](TfrxTXTExportDialog& dialog) {
        auto* form = &dialog;
        form->findChild<QRadioButton*>("RB_Simple")->setChecked(true);
        form->findChild<QToolButton*>("BtnPreview")->setChecked(true);
        EXPECT_EQ(form->ClientWidth(), 631);
        previewed = form->findChild<QPlainTextEdit*>("Preview")->toPlainText().toStdString();
        EXPECT_FALSE(form->grab().isNull());
        EXPECT_NE(form->findChild<QLabel*>("PgHeight")->text(), "0");
        form->findChild<QLineEdit*>("E_ScaleX")->setText("150");
        form->findChild<QPushButton*>("OK")->click();
        return true;
    });
    EXPECT_EQ(filter.ShowModal(), plat::mrOk);
    frxSetRunExportHook(nullptr);
    plat::SetFileDialogHook(nullptr);
    EXPECT_NE(previewed.find("Krzesło biurowe"), std::string::npos) << previewed;
    EXPECT_EQ(previewed.find("zażółć"), std::string::npos);   // only the first page
    EXPECT_TRUE(filter.Borders());
    EXPECT_FALSE(filter.Pseudogrpahic());
    EXPECT_DOUBLE_EQ(filter.ScaleWidth(), 1.5);
    EXPECT_EQ(filter.FileName(), dir.file("chosen.prn"));
}

} // namespace
