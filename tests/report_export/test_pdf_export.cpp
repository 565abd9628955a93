// The PDF export driven through the export loop: the file's structure, its pages read back by
// qpdf, pdffonts, pdftotext, pdfimages and pdfinfo, outline, links, protection, errors, cancels
// and the dialog.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <filesystem>
#include <regex>

#include "export_pages.h"
#include "platform/gui/desktop_open.h"
#include "platform/gui/file_dialog.h"
#include "report/core/prepared/preview_pages.h"
#include "report/core/startup.h"
#include "report/export/pdf/pdf_export.h"
#include "report/export/pdf/pdf_export_dialog.h"
#include "report/export/util/export_files.h"
#include "support/modal_answer.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"
#include "tool_run.h"

using namespace report;
using namespace exportfixture;

namespace {

checktools::Result Tool(const std::string& program, std::vector<std::string> args)
{
    return checktools::Run(program, args);
}

int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// A view whose drawing fails.
class TBrokenView : public TfrxView {
public:
    explicit TBrokenView(plat::TComponent* owner) : TfrxView(owner) { SetBounds(0, 0, 50, 20); }
    void DrawOnCanvas(plat::TCanvas&, double, double, double, double) override
    {
        throw plat::Exception("Nie można narysować");
    }
};

struct PdfExport : ::testing::Test {
    testsupport::TempDir dir;
    TfrxReport report;
    TTestPages pages{&report};
    TfrxPDFExport filter{nullptr};

    PdfExport()
    {
        filter.SetShowDialog(false);
        filter.SetShowProgress(false);
        report.EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simSilent);
    }
    std::string Export(const std::string& name = "out.pdf")
    {
        filter.SetFileName(dir.file(name));
        EXPECT_TRUE(frxExportPages(pages, filter));
        return ReadFile(dir.file(name));
    }
    // qpdf finds no fault in the file.
    void ExpectValid(const std::string& name, const std::string& password = {})
    {
        std::vector<std::string> args = {"--check", dir.file(name)};
        if (!password.empty())
            args.insert(args.begin(), "--password=" + password);
        const auto check = Tool("qpdf", args);
        EXPECT_EQ(check.exitCode, 0) << name << "\n" << check.out << check.err;
    }
    std::string Text(const std::string& name, std::vector<std::string> options = {})
    {
        options.push_back(dir.file(name));
        options.push_back("-");
        const auto text = Tool("pdftotext", options);
        EXPECT_EQ(text.exitCode, 0) << text.err;
        return text.out;
    }
    // A page of text objects, lines, shapes and a picture.
    TfrxReportPage& DrawingPage()
    {
        TfrxReportPage& page = pages.AddPage();
        auto& band = AddBand<TfrxMasterData>(page, 0, 900);
        TfrxMemoView& framed = AddMemo(band, 0, 0, 300, 40, "Ramka przerywana");
        framed.Frame()->SetTyp(AllSides());
        framed.Frame()->SetStyle(TfrxFrameStyles::fsDashDot);
        framed.Frame()->SetWidth(2);
        framed.Frame()->SetDropShadow(true);
        framed.SetColor(0xE0FFFF);
        framed.HAlign = TfrxCustomMemoView::haRight;
        framed.VAlign = TfrxCustomMemoView::vaBottom;
        framed.Font()->SetStyle(plat::fsUnderline | plat::fsStrikeOut);
        framed.Underlines = true;
        AddMemo(band, 320, 0, 30, 150, "Obrócony tekst").SetRotation(90);
        AddMemo(band, 360, 0, 200, 60, "Skośny napis").SetRotation(30);
        TfrxMemoView& rtl = AddMemo(band, 0, 60, 300, 20, "שלום עולם");
        rtl.RTLReading = true;
        rtl.Font()->SetName("DejaVu Sans");
        TfrxMemoView& tags = AddMemo(band, 0, 90, 300, 20, "<b>Pogrubiony</b> znacznik");
        tags.AllowHTMLTags = true;
        AddMemo(band, 0, 120, 300, 20, "");
        TfrxLineView& arrows = AddLine(band, 0, 200, 300, 40);
        arrows.ArrowStart = arrows.ArrowEnd = arrows.ArrowSolid = true;
        arrows.Frame()->SetStyle(TfrxFrameStyles::fsDash);
        TfrxLineView& vertical = AddLine(band, 320, 200, 0, 100);
        vertical.ArrowEnd = true;
        vertical.Frame()->SetTyp(TfrxFrameStyles::ftLeft);
        const TfrxShapeView::TfrxShapeKind kinds[] = {
            TfrxShapeView::skRectangle, TfrxShapeView::skRoundRectangle, TfrxShapeView::skEllipse,
            TfrxShapeView::skTriangle,  TfrxShapeView::skDiamond,        TfrxShapeView::skDiagonal1,
            TfrxShapeView::skDiagonal2};
        for (int i = 0; i < 7; ++i) {
            TfrxShapeView& shape = AddShape(band, i * 90, 320, 80, 60);
            shape.SetShape(kinds[i]);
            if (i % 2 == 0)
                shape.SetColor(0x00C000);
        }
        auto* picture = new TfrxPictureView(&band);
        picture->SetBounds(0, 400, 120, 80);
        auto bitmap = std::make_unique<plat::TBitmap>(60, 40);
        bitmap->Canvas().Brush().SetColor(0x0000FF);
        bitmap->Canvas().FillRect({0, 0, 30, 40});
        picture->Picture()->SetGraphic(std::move(bitmap));
        picture->Frame()->SetTyp(AllSides());
        TfrxMemoView& hatched = AddMemo(band, 140, 400, 120, 40, "Kreskowany");
        hatched.SetBrushStyle(plat::bsDiagCross);
        hatched.SetColor(0x808080);
        return page;
    }
};

TEST_F(PdfExport, SampleReportReadsBackInEveryTool)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdffonts", "pdftotext");
    BuildSampleReport(pages);
    for (const bool compressed : {true, false}) {
        filter.SetCompressed(compressed);
        const std::string name = compressed ? "packed.pdf" : "plain.pdf";
        const std::string pdf = Export(name);
        ExpectValid(name);
        EXPECT_EQ(pdf.rfind("%PDF-1.5\r\n1 0 obj", 0), std::string::npos);   // object 1 comes last
        EXPECT_EQ(Count(pdf, "/FlateDecode"), compressed ? Count(pdf, "\r\nstream\r\n") : 0);

        const auto fonts = Tool("pdffonts", {dir.file(name)});
        ASSERT_EQ(fonts.exitCode, 0) << fonts.err;
        std::istringstream lines(fonts.out);
        std::string line;
        int listed = 0;
        for (std::getline(lines, line), std::getline(lines, line); std::getline(lines, line); ++listed) {
            EXPECT_NE(line.find("CID TrueType"), std::string::npos) << line;
            EXPECT_NE(line.find("Identity-H"), std::string::npos) << line;
            EXPECT_NE(line.find(" yes yes yes "), std::string::npos) << line;
            EXPECT_EQ(line[6], '+') << line;   // a tagged subset
        }
        EXPECT_EQ(listed, 2);   // Arial and Arial bold

        const std::string text = Text(name);
        for (const char* expected : {"Zestawienie wyposażenia — Łódź", "Pozycje & ilości <szt.>", "Krzesło biurowe",
                                     "Stół \"dębowy\"", "1 234,50", "Strona 2: zażółć gęślą jaźń", "druga linia"})
            EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
        // Reading order as laid out: the title above the table, the table's rows in order, each
        // name beside its amount.
        const std::string layout = Text(name, {"-layout"});
        EXPECT_LT(layout.find("Zestawienie"), layout.find("Krzesło")) << layout;
        EXPECT_LT(layout.find("Krzesło"), layout.find("Szafa"));
        EXPECT_LT(layout.find("Szafa"), layout.find("Strona 2"));
        EXPECT_TRUE(std::regex_search(layout, std::regex("Krzesło biurowe +1 234,50"))) << layout;
    }
}

TEST_F(PdfExport, FileStructure)
{
    VUSKAN_NEEDS_TOOLS("qpdf");
    filter.SetCompressed(false);
    // No pages: header, an empty page tree, information, catalogue, table and trailer.
    std::string pdf = Export("empty.pdf");
    ExpectValid("empty.pdf");
    EXPECT_EQ(pdf.rfind("%PDF-1.5\r\n", 0), 0u);
    EXPECT_NE(pdf.find("1 0 obj\r\n<<\r\n/Type /Pages\r\n/Kids []\r\n/Count 0\r\n"), std::string::npos);
    EXPECT_NE(pdf.find("/PrintScaling /None"), std::string::npos);
    EXPECT_EQ(pdf.find("/DisplayDocTitle"), std::string::npos);
    EXPECT_EQ(pdf.find("/Outlines"), std::string::npos);

    // A font first used on page 3: numbered after page 3's contents, listed from page 3 on.
    for (int i = 0; i < 4; ++i) {
        auto& band = AddBand<TfrxMasterData>(pages.AddPage(), 0, 40);
        AddMemo(band, 0, 0, 200, 20, "Strona " + std::to_string(i + 1));
        if (i == 2)
            AddMemo(band, 0, 20, 200, 20, "Pogrubiona").Font()->SetStyle(plat::fsBold);
    }
    filter.SetTitle("Tytuł");
    filter.SetPrintScaling(true);
    filter.SetHideToolbar(true);
    pdf = Export();
    ExpectValid("out.pdf");
    EXPECT_NE(pdf.find("/DisplayDocTitle true\r\n/HideToolbar true\r\n>>"), std::string::npos);
    EXPECT_EQ(pdf.find("/PrintScaling"), std::string::npos);
    const std::regex pageFonts("/Font << ([^>]*)>>");
    std::vector<std::string> perPage;
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), pageFonts); it != std::sregex_iterator(); ++it)
        perPage.push_back((*it)[1]);
    ASSERT_EQ(perPage.size(), 4u);
    EXPECT_EQ(Count(perPage[1], "/F"), 1);
    EXPECT_EQ(Count(perPage[2], "/F"), 2);
    EXPECT_EQ(perPage[3], perPage[2]);
    std::smatch bold;
    ASSERT_TRUE(std::regex_search(perPage[2], bold, std::regex("/F1 (\\d+) 0 R")));
    const int type0 = std::stoi(bold[1]);
    const size_t type0At = pdf.find("\r\n" + std::to_string(type0) + " 0 obj\r\n<<\r\n/Type /Font\r\n/Subtype /Type0");
    EXPECT_NE(type0At, std::string::npos);
    // Its number lies between page 3's contents and page 3's page object.
    EXPECT_NE(pdf.find("\r\n" + std::to_string(type0 - 1) + " 0 obj\r\n<< /Length"), std::string::npos);
    EXPECT_NE(pdf.find("\r\n" + std::to_string(type0 + 1) + " 0 obj\r\n<<\r\n/Type /Page\r\n"), std::string::npos);

    // Cross-reference lines of 20 bytes, one per object, and startxref at "xref".
    const size_t xref = pdf.rfind("\r\nxref\r\n") + 2;
    const size_t start = pdf.rfind("startxref\r\n");
    EXPECT_EQ(std::stoul(pdf.substr(start + 11)), xref);
    const size_t firstEntry = pdf.find("0000000000 65535 f\r\n", xref);
    const size_t trailer = pdf.find("trailer", xref);
    EXPECT_EQ((trailer - firstEntry) % 20, 0u);
    const int objects = static_cast<int>((trailer - firstEntry) / 20) - 1;
    EXPECT_NE(pdf.find("/Size " + std::to_string(objects + 1)), std::string::npos);
    for (int n = 1; n <= objects; ++n) {
        const std::string entry = pdf.substr(firstEntry + 20 * n, 10);
        EXPECT_EQ(pdf.compare(std::stoul(entry), std::to_string(n).size() + 6, std::to_string(n) + " 0 obj"), 0) << n;
    }
}

TEST_F(PdfExport, DrawingsRotatedAndRightToLeftText)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdfimages", "pdftotext");
    DrawingPage();
    filter.SetCompressed(false);
    const std::string pdf = Export();
    ExpectValid("out.pdf");
    const std::string text = Text("out.pdf");
    for (const char* expected : {"Ramka przerywana", "Obrócony tekst", "שלום עולם"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // The tagged text, the hatched text and the picture are pictures.
    const auto images = Tool("pdfimages", {"-list", dir.file("out.pdf")});
    EXPECT_EQ(Count(images.out, " jpeg "), 3) << images.out;
    EXPECT_EQ(text.find("Pogrubiony"), std::string::npos);
    // Paths: dashes, arrows, curves, the rotation and the shapes' fills.
    EXPECT_NE(pdf.find("[12 12 4 12 ] 0 d"), std::string::npos);
    EXPECT_NE(pdf.find("[6 ] 0 d"), std::string::npos);
    EXPECT_NE(pdf.find("1 j\r\n0 0 0 rg\r\nb\r\n"), std::string::npos);
    EXPECT_NE(pdf.find("0.00 1 -1 0.00 "), std::string::npos);   // a quarter turn
    EXPECT_NE(pdf.find("0.87 0.50 -0.50 0.87 "), std::string::npos);
    EXPECT_GE(Count(pdf, " c\r\n"), 8);
    EXPECT_NE(pdf.find("0 0.75 0 rg"), std::string::npos);
    // The empty text has no text block: one block for each of the other four texts.
    EXPECT_EQ(Count(pdf, "BT\r\n"), 4);
}

TEST_F(PdfExport, PageColourFillsThePrintableArea)
{
    VUSKAN_NEEDS_TOOLS("qpdf");
    pages.AddPage().SetColor(0);
    filter.SetCompressed(false);
    const std::string pdf = Export();
    EXPECT_NE(pdf.find("0 w\r\n0 0 0 RG\r\n0 0 0 rg\r\n28.35 28.35 m\r\n"), std::string::npos) << pdf.substr(0, 400);
    ExpectValid("out.pdf");
    pages.Page(0).SetColor(clTransparent);
    EXPECT_EQ(Export().find("0 w\r\n"), std::string::npos);
}

TEST_F(PdfExport, OutlineKeepsTheEntriesOfTheExportedPages)
{
    VUSKAN_NEEDS_TOOLS("qpdf");
    for (int i = 0; i < 4; ++i)
        AddMemo(AddBand<TfrxMasterData>(pages.AddPage(), 0, 40), 0, 0, 200, 20, "Strona " + std::to_string(i + 1));
    TfrxCustomPreviewPages& store = *report.PreviewPages();
    TfrxCustomOutline& outline = *store.Outline();
    for (int i = 0; i < 4; ++i) {
        store.SetCurPage(i);
        outline.LevelRoot();
        outline.AddItem("Rozdział " + std::to_string(i + 1), 100);
        outline.AddItem("Część " + std::to_string(i + 1) + ".1", 200);
    }
    filter.SetCompressed(false);
    filter.SetOutline(true);
    filter.SetPageNumbers("2-3");
    const std::string pdf = Export();
    ExpectValid("out.pdf");
    std::smatch kids;
    ASSERT_TRUE(std::regex_search(pdf, kids, std::regex("/Kids \\[(\\d+) 0 R (\\d+) 0 R \\]")));
    EXPECT_NE(pdf.find("/Count 2\r\n/First"), std::string::npos);
    EXPECT_EQ(Count(pdf, "/Dest ["), 4);
    EXPECT_NE(pdf.find("/Dest [" + kids[1].str() + " 0 R /XYZ 0 767 0]"), std::string::npos);
    EXPECT_NE(pdf.find("/Dest [" + kids[2].str() + " 0 R /XYZ 0 692 0]"), std::string::npos);
    EXPECT_NE(pdf.find("/PageMode /UseOutlines"), std::string::npos);
    const auto json = Tool("qpdf", {"--json", "--json-key=outlines", dir.file("out.pdf")});
    EXPECT_NE(json.out.find("Rozdział 2"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("Część 3.1"), std::string::npos) << json.out;
    EXPECT_EQ(json.out.find("Rozdział 1"), std::string::npos) << json.out;

    // Pages with no entries: no outline root and no reference to one.
    filter.SetPageNumbers("");
    outline.LevelRoot();
    const std::string none = [&] {
        TfrxReport other;
        TTestPages otherPages(&other);
        AddBand<TfrxMasterData>(otherPages.AddPage(), 0, 40);
        filter.SetFileName(dir.file("none.pdf"));
        frxExportPages(otherPages, filter);
        return ReadFile(dir.file("none.pdf"));
    }();
    EXPECT_EQ(none.find("/Outlines"), std::string::npos);
    ExpectValid("none.pdf");
}

TEST_F(PdfExport, LinksToPagesAnchorsAndAddresses)
{
    VUSKAN_NEEDS_TOOLS("qpdf");
    auto& first = AddBand<TfrxMasterData>(pages.AddPage(), 0, 200);
    AddMemo(first, 0, 0, 200, 20, "Do strony 2").SetURL("@2");
    AddMemo(first, 0, 20, 200, 20, "Do kotwicy").SetURL("#koniec");
    AddMemo(first, 0, 40, 200, 20, "Brak kotwicy").SetURL("#nieznana");
    AddMemo(first, 0, 60, 200, 20, "Zła strona").SetURL("@dwa");
    AddMemo(first, 0, 80, 200, 20, "Adres").SetURL("https://example.org/a(b)?q=zażółć");
    AddMemo(AddBand<TfrxMasterData>(pages.AddPage(), 0, 40), 0, 0, 200, 20, "Koniec");
    auto& store = dynamic_cast<TfrxPreviewPages&>(*report.PreviewPages());
    store.SetCurPage(1);
    store.AddAnchor("koniec");

    filter.SetCompressed(false);
    std::string pdf = Export();
    ExpectValid("out.pdf");
    EXPECT_EQ(Count(pdf, "/Subtype /Link"), 3);
    EXPECT_EQ(Count(pdf, "/Dest [1 /XYZ null "), 2);
    EXPECT_NE(pdf.find("/URI (https://example.org/a\\(b\\)?q=za%C5%BC%C3%B3%C5%82%C4%87)"), std::string::npos);
    std::smatch annots;
    ASSERT_TRUE(std::regex_search(pdf, annots, std::regex("/Annots \\[\r\n([^\\]]*)\\]")));
    EXPECT_EQ(Count(annots[1], " 0 R"), 3);

    // Pages 2 and 3 only: a link leads to its page's place in the file (page 2 is the file's
    // first), a link to page 1, which is left out, is left out. The report's prepared pages,
    // three here, complete an open range.
    frxStartUp();
    TfrxReportPage source(nullptr);
    store.Initialize();
    store.AddSourcePage(&source);
    for (int i = 0; i < 3; ++i)
        store.AddPage(&source);
    auto& third = AddBand<TfrxMasterData>(pages.AddPage(), 0, 100);
    AddMemo(third, 0, 0, 200, 20, "Do strony 2").SetURL("@2");
    AddMemo(third, 0, 20, 200, 20, "Do strony 1").SetURL("@1");
    AddMemo(third, 0, 40, 200, 20, "Do kotwicy").SetURL("#koniec");
    filter.SetPageNumbers("2-");
    pdf = Export("range.pdf");
    ExpectValid("range.pdf");
    EXPECT_EQ(Count(pdf, "/Subtype /Link"), 2);
    EXPECT_EQ(Count(pdf, "/Dest [0 /XYZ null "), 2);
    filter.SetPageNumbers("");

    // In a protected file the address is encrypted with its object's key.
    filter.SetUserPassword("czytelnik");
    pdf = Export("protected.pdf");
    ExpectValid("protected.pdf", "czytelnik");
    EXPECT_EQ(pdf.find("example.org"), std::string::npos);
    const auto decrypted = Tool("qpdf", {"--password=czytelnik", "--decrypt", "--qdf", dir.file("protected.pdf"), "-"});
    EXPECT_NE(decrypted.out.find("(https://example.org/a\\(b\\)?q=za%C5%BC%C3%B3%C5%82%C4%87)"), std::string::npos);
}

TEST_F(PdfExport, ProtectedFileOpensWithItsPasswordsAndKeepsTheSettings)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdfinfo", "pdftotext");
    BuildSampleReport(pages);
    filter.SetUserPassword("tajne");
    filter.SetProtectionFlags(ePrint | eCopy);
    filter.SetEmbeddedFonts(false);
    filter.SetEmbedFontsIfProtected(true);
    filter.SetOutline(true);
    report.PreviewPages()->SetCurPage(0);
    report.PreviewPages()->Outline()->AddItem("Zestawienie łączne", 0);
    filter.SetTitle("Tytuł łączny");
    Export();
    ExpectValid("out.pdf", "tajne");
    EXPECT_EQ(filter.OwnerPassword(), "");
    EXPECT_FALSE(filter.EmbeddedFonts());
    const auto decrypted = Tool("qpdf", {"--password=tajne", "--decrypt", dir.file("out.pdf"), dir.file("open.pdf")});
    EXPECT_EQ(decrypted.exitCode, 0) << decrypted.err;
    EXPECT_NE(Tool("qpdf", {"--password=zle", "--decrypt", dir.file("out.pdf"), dir.file("bad.pdf")}).exitCode, 0);
    const auto encryption = Tool("qpdf", {"--password=tajne", "--show-encryption", dir.file("out.pdf")});
    EXPECT_NE(encryption.out.find("P = -44"), std::string::npos) << encryption.out;
    EXPECT_NE(encryption.out.find("extract for any purpose: allowed"), std::string::npos) << encryption.out;
    EXPECT_NE(encryption.out.find("modify anything: not allowed"), std::string::npos) << encryption.out;
    const std::string text = Text("out.pdf", {"-upw", "tajne"});
    EXPECT_NE(text.find("Zestawienie wyposażenia — Łódź"), std::string::npos) << text;
    const auto info = Tool("pdfinfo", {"-upw", "tajne", dir.file("out.pdf")});
    EXPECT_NE(info.out.find("Tytuł łączny"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("DovaVavudo PDF export"), std::string::npos) << info.out;
    const auto json = Tool("qpdf", {"--password=tajne", "--json", "--json-key=outlines", dir.file("out.pdf")});
    EXPECT_NE(json.out.find("Zestawienie łączne"), std::string::npos) << json.out;
}

TEST_F(PdfExport, CancelledOrFailedExportKeepsTheOldFile)
{
    BuildSampleReport(pages);
    const std::string target = dir.file("old.pdf");
    WriteFile(target, "old contents");
    filter.SetFileName(target);
    filter.OnBeginExport = [this](TfrxCustomExportFilter&) { report.SetTerminated(true); };
    frxExportPages(pages, filter);
    EXPECT_EQ(ReadFile(target), "old contents");
    filter.OnBeginExport = nullptr;

    // An object that cannot be drawn ends the export; the old file stays whole.
    new TBrokenView(&AddBand<TfrxMasterData>(pages.Page(1), 100, 40));
    frxExportPages(pages, filter);
    EXPECT_EQ(ReadFile(target), "old contents");
    EXPECT_NE(report.Errors().Text().find("Nie można narysować"), std::string::npos);
    EXPECT_EQ(std::filesystem::directory_iterator(dir.path())->path(), target);   // no leftovers

    filter.SetFileName(dir.file("missing/folder/out.pdf"));
    frxExportPages(pages, filter);
    ASSERT_GE(report.Errors().Count(), 1);
    EXPECT_NE(report.Errors().Text().find("missing/folder/out.pdf"), std::string::npos);
}

TEST_F(PdfExport, CallerStreamAndOpeningTheFile)
{
    BuildSampleReport(pages);
    plat::TStringStream stream;
    filter.SetStream(&stream);
    filter.SetShowDialog(true);
    EXPECT_TRUE(frxExportPages(pages, filter));
    EXPECT_NE(stream.DataString().find("%%EOF"), std::string::npos);
    filter.SetStream(nullptr);
    filter.SetShowDialog(false);

    std::string opened;
    plat::SetOpenFileHook([&](const std::string& name) { opened = name; });
    filter.SetOpenAfterExport(true);
    filter.SetDefaultPath(dir.path());
    filter.SetFileName("plik.pdf");
    frxExportPages(pages, filter);
    plat::SetOpenFileHook(nullptr);
    EXPECT_EQ(opened, dir.file("plik.pdf"));
}

TEST_F(PdfExport, TheDialogShowsAndStoresTheSettings)
{
    filter.SetShowDialog(true);
    filter.SetReport(&report);
    report.ReportOptions()->SetName("Zestawienie");
    filter.SetPageNumbers("1-2");
    filter.SetProtectionFlags(ePrint | eAnnot);
    plat::SetFileDialogHook([&](const plat::TFileDialogRequest&) {
        return plat::TFileChoice{true, QString::fromStdString(dir.file("wybrany.pdf")), {}};
    });
    bool grabbed = false;
    testsupport::AnswerModalsOf<TfrxPDFExportDialog>([&](TfrxPDFExportDialog& dialog) {
        grabbed = !dialog.grab().isNull();
        EXPECT_EQ(dialog.objectName(), "frxPDFExportDialog");
        EXPECT_EQ(dialog.findChild<QTabWidget*>("PageControl1")->count(), 4);
        EXPECT_TRUE(dialog.PageRange().PageNumbersRB->isChecked());
        EXPECT_EQ(dialog.findChild<QLineEdit*>("TitleE")->text(), "Zestawienie");
        EXPECT_TRUE(dialog.findChild<QCheckBox*>("AnnotCB")->isChecked());
        EXPECT_FALSE(dialog.findChild<QCheckBox*>("ModCB")->isChecked());
        EXPECT_EQ(dialog.findChild<QLineEdit*>("UserPasswordE")->echoMode(), QLineEdit::Password);
        dialog.findChild<QLineEdit*>("UserPasswordE")->setText("haslo");
        dialog.findChild<QCheckBox*>("ModCB")->setChecked(true);
        dialog.findChild<QCheckBox*>("CompressedCB")->setChecked(false);
        dialog.findChild<QCheckBox*>("FitWindowCB")->setChecked(true);
        dialog.findChild<QLineEdit*>("KeywordsE")->setText("wyposażenie");
        dialog.findChild<QPushButton*>("OkB")->click();
        return true;
    });
    EXPECT_EQ(filter.ShowModal(), plat::mrOk);
    plat::SetFileDialogHook(nullptr);
    EXPECT_TRUE(grabbed);
    EXPECT_EQ(filter.Title(), "Zestawienie");
    EXPECT_EQ(filter.UserPassword(), "haslo");
    EXPECT_EQ(filter.ProtectionFlags(), ePrint | eModify | eAnnot);
    EXPECT_EQ(filter.PermissionValue(), -64 + 4 + 8 + 32);
    EXPECT_FALSE(filter.Compressed());
    EXPECT_TRUE(filter.FitWindow());
    EXPECT_EQ(filter.Keywords(), "wyposażenie");
    EXPECT_EQ(filter.PageNumbers(), "1-2");
    EXPECT_EQ(filter.FileName(), dir.file("wybrany.pdf"));
}

} // namespace
