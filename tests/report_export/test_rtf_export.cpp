// The RTF export driven through the export loop: reviewed documents of small reports (spans,
// two paper sizes, page headers and footers, pictures, Polish letters), read back by LibreOffice
// (texts by pdftotext, pictures by pdfimages); text escaping, rich text, errors, cancels and the
// dialog.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <regex>

#include "support/modal_answer.h"
#include "support/office.h"
#include "export_pages.h"
#include "golden.h"
#include "platform/gui/desktop_open.h"
#include "platform/gui/file_dialog.h"
#include "report/export/matrix/export_matrix.h"
#include "report/export/rtf/rtf_export.h"
#include "report/export/rtf/rtf_export_dialog.h"
#include "report/export/rtf/rtf_tables.h"
#include "report/export/util/export_files.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"
#include "tool_run.h"

using namespace report;
using namespace exportfixture;

// A rich-text object as a program registers it: its text is RTF.
class TfrxRichView : public TfrxView, public IfrxRichTextObject {
    Q_OBJECT

public:
    explicit TfrxRichView(plat::TComponent* owner) : TfrxView(owner) {}
    void SetPlainTextMode(bool) override {}
    std::string GetPlainText() const override { return Rtf; }
    std::string Rtf;
};

namespace {

// The end of a page's section: a tiny paragraph that fits below the page's rows.
const std::string kSectionBreak = "\\pard\\plain\\fs2\\sl-20\\slmult0\\sect\r\n";

int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The document without its creation time, which changes with every run.
std::string WithoutTime(const std::string& rtf)
{
    return std::regex_replace(rtf, std::regex("\\{\\\\creatim[^}]*\\}"), "{\\creatim}");
}

struct RtfExport : ::testing::Test {
    testsupport::TempDir dir;
    TfrxReport report;
    TTestPages pages{&report};
    TfrxRTFExport filter{nullptr};

    RtfExport()
    {
        filter.SetShowDialog(false);
        filter.SetShowProgress(false);
        report.EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simSilent);
        report.ReportOptions()->SetName("Wykaz {próbny}");
    }
    std::string Export(const std::string& name = "out.rtf") { return ExportOf(pages, name); }
    std::string ExportOf(TTestPages& source, const std::string& name)
    {
        filter.SetFileName(dir.file(name));
        EXPECT_TRUE(frxExportPages(source, filter));
        return ReadFile(dir.file(name));
    }
    // LibreOffice turns the documents into PDF files beside them.
    void ConvertToPdf(const std::vector<std::string>& names)
    {
        std::vector<std::string> files;
        for (const std::string& name : names)
            files.push_back(dir.file(name));
        const auto office = testsupport::ConvertWithOffice(files, "pdf", dir.path(), dir.path());
        ASSERT_EQ(office.exitCode, 0) << office.err;
    }
    std::string PdfText(const std::string& pdf)
    {
        return checktools::Run("pdftotext", {"-layout", dir.file(pdf), "-"}).out;
    }
    int PdfImages(const std::string& pdf)
    {
        const auto list = checktools::Run("pdfimages", {"-list", dir.file(pdf)});
        // Rows whose type column says "image" (not a soft mask).
        const std::regex row("\\n +\\d+ +\\d+ image ");
        return static_cast<int>(std::distance(std::sregex_iterator(list.out.begin(), list.out.end(), row),
                                              std::sregex_iterator()));
    }

    // Page 1 (A4): a cell over two columns and three rows beside three rows of one column, with
    // two cells below it; page 2 (A5 landscape): one text.
    static void SpansAndPapers(TTestPages& pages)
    {
        auto& band = AddBand<TfrxMasterData>(pages.AddPage(), 0, 100);
        TfrxMemoView& big = AddMemo(band, 0, 0, 200, 60, "Duża komórka");
        big.Frame()->SetTyp(AllSides());
        big.SetColor(0xFFFF00);
        big.VAlign = TfrxCustomMemoView::vaCenter;
        for (int r = 0; r < 3; ++r)
            AddMemo(band, 200, r * 20, 100, 20, "Wiersz " + std::to_string(r + 1)).Frame()->SetTyp(AllSides());
        AddMemo(band, 0, 60, 100, 20, "Lewa");
        AddMemo(band, 100, 60, 100, 20, "Prawa").HAlign = TfrxCustomMemoView::haRight;
        TfrxReportPage& a5 = pages.AddPage(148, 210);
        a5.SetOrientation(TfrxReportPage::poLandscape);
        AddMemo(AddBand<TfrxMasterData>(a5, 0, 40), 0, 0, 300, 20, "Strona poziomo");
    }
    // Two pages with a page header and a page footer.
    static void HeadersAndFooters(TTestPages& pages)
    {
        for (int p = 0; p < 2; ++p) {
            TfrxReportPage& page = pages.AddPage();
            AddMemo(AddBand<TfrxPageHeader>(page, 0, 30), 0, 0, 300, 20, "Nagłówek strony");
            AddMemo(AddBand<TfrxMasterData>(page, 40, 30), 0, 0, 300, 20, "Treść " + std::to_string(p + 1));
            AddMemo(AddBand<TfrxPageFooter>(page, 900, 30), 0, 0, 300, 20, "Stopka strony");
        }
    }
    static void Picture(TTestPages& pages)
    {
        auto& band = AddBand<TfrxMasterData>(pages.AddPage(), 0, 200);
        AddMemo(band, 0, 0, 200, 20, "Obrazek niżej");
        AddPicture(band, 0, 30);
    }
    // A picture of 120 x 80 pixels, half red, at (left, top) of the band.
    static void AddPicture(TfrxComponent& band, double left, double top)
    {
        auto* picture = new TfrxPictureView(&band);
        picture->SetBounds(left, top, 120, 80);
        auto bitmap = std::make_unique<plat::TBitmap>(60, 40);
        bitmap->Canvas().Brush().SetColor(0x0000FF);
        bitmap->Canvas().FillRect({0, 0, 30, 40});
        picture->Picture()->SetGraphic(std::move(bitmap));
    }
};

TEST_F(RtfExport, SmallReportsMatchTheReviewedDocumentsAndReadBackInLibreOffice)
{
    VUSKAN_NEEDS_TOOLS("pdfimages", "pdftotext", "soffice");
    BuildSampleReport(pages);
    ExpectGolden(WithoutTime(Export("sample.rtf")), "sample.rtf");

    TTestPages spanPages(&report);
    SpansAndPapers(spanPages);
    ExpectGolden(WithoutTime(ExportOf(spanPages, "spans.rtf")), "spans.rtf");

    TTestPages headerPages(&report);
    HeadersAndFooters(headerPages);
    filter.SetHeaderFooterMode(TfrxRTFExport::hfPrint);
    filter.SetSuppressPageHeadersFooters(true);
    ExpectGolden(WithoutTime(ExportOf(headerPages, "headers.rtf")), "headers.rtf");
    filter.SetHeaderFooterMode(TfrxRTFExport::hfText);
    filter.SetSuppressPageHeadersFooters(false);

    TTestPages picturePages(&report);
    Picture(picturePages);
    ExpectGolden(WithoutTime(ExportOf(picturePages, "picture.rtf")), "picture.rtf");
    filter.SetPictureType(gpBMP);
    ExportOf(picturePages, "picture_bmp.rtf");
    filter.SetPictureType(gpJPG);
    ExportOf(picturePages, "picture_jpg.rtf");
    filter.SetPictureType(gpEMF);   // a metafile of the bitmap, as the bitmap form
    EXPECT_NE(ExportOf(picturePages, "picture_emf.rtf").find("{\\pict\\wmetafile8\\picw"), std::string::npos);

    ConvertToPdf({"sample.rtf", "spans.rtf", "headers.rtf", "picture.rtf", "picture_bmp.rtf", "picture_jpg.rtf",
                  "picture_emf.rtf"});
    const std::string sample = PdfText("sample.pdf");
    for (const char* expected : {"Zestawienie wyposażenia — Łódź", "Pozycje & ilości <szt.>", "Krzesło biurowe",
                                 "Stół \"dębowy\"", "1 234,50", "Strona 2: zażółć gęślą jaźń", "druga linia"})
        EXPECT_NE(sample.find(expected), std::string::npos) << expected << "\n" << sample;
    EXPECT_LT(sample.find("Krzesło"), sample.find("Szafa"));
    const std::string spans = PdfText("spans.pdf");
    for (const char* expected : {"Duża komórka", "Wiersz 1", "Wiersz 3", "Lewa", "Prawa", "Strona poziomo"})
        EXPECT_NE(spans.find(expected), std::string::npos) << expected << "\n" << spans;
    const std::string headers = PdfText("headers.pdf");
    for (const char* expected : {"Nagłówek strony", "Treść 1", "Treść 2", "Stopka strony"})
        EXPECT_NE(headers.find(expected), std::string::npos) << expected << "\n" << headers;
    for (const char* picture : {"picture.pdf", "picture_bmp.pdf", "picture_jpg.pdf", "picture_emf.pdf"}) {
        EXPECT_EQ(PdfImages(picture), 1) << picture;
        EXPECT_NE(PdfText(picture).find("Obrazek niżej"), std::string::npos) << picture;
    }
}

TEST_F(RtfExport, SpansSectionsAndRowFactors)
{
    SpansAndPapers(pages);
    std::string rtf = Export();
    // The big cell: merged over three rows (each row names its cells at its start and its end).
    EXPECT_EQ(Count(rtf, "\r\n\\trowd\\trrh-300\\trgaph15\\clvmgf\\clcbpat3\\clvertalc"), 1);
    EXPECT_EQ(Count(rtf, "\r\n\\trowd\\trrh-300\\trgaph15\\clvmrg"), 2);
    EXPECT_EQ(Count(rtf, "{\\fs20\\cell}"), 2);   // rows of 20 pixels: 300 twips, n = 20
    EXPECT_EQ(Count(rtf, kSectionBreak), 1);
    // The first row after the break asks for a new page.
    EXPECT_EQ(Count(rtf, "\\pagebb"), 1);
    EXPECT_NE(rtf.find("\\lndscpsxn\r\n\\trowd\\trrh-"), std::string::npos);
    EXPECT_NE(rtf.find("\\pard\\intbl\\pagebb\r\n\\ql{"), std::string::npos);
    EXPECT_NE(rtf.find("\\pgwsxn11926\\pghsxn16867\\marglsxn565\\margrsxn565\\margtsxn565\\margbsxn565\r\n\\trowd"),
              std::string::npos);
    EXPECT_NE(rtf.find("\\pgwsxn11926\\pghsxn8396\\marglsxn565\\margrsxn565\\margtsxn565\\margbsxn565\r\n\\lndscpsxn"),
              std::string::npos);
    EXPECT_NE(rtf.find("\\clcbpat"), std::string::npos);
    // The first page's rows use 15 twips a pixel, the last page's 14.5.
    EXPECT_NE(rtf.find("\\trrh-300\\trgaph15"), std::string::npos);
    EXPECT_NE(rtf.find("\\trrh-290\\trgaph15"), std::string::npos);
    filter.SetExportPageBreaks(false);
    filter.SetAutoSize(true);
    rtf = Export();
    EXPECT_EQ(Count(rtf, kSectionBreak), 0);
    EXPECT_EQ(rtf.find("\\trrh290"), std::string::npos);
    EXPECT_NE(rtf.find("\\trrh300\\trgaph15"), std::string::npos);
}

TEST_F(RtfExport, RowsAtPageBreaksKeepTheirTextsWithoutMargins)
{
    for (int p = 0; p < 3; ++p) {
        TfrxReportPage& page = pages.AddPage();
        page.SetTopMargin(0);
        page.SetLeftMargin(0);
        page.SetBottomMargin(0);
        AddMemo(AddBand<TfrxMasterData>(page, 0, 20), 0, 0, 200, 20, "Pierwszy wiersz strony " + std::to_string(p + 1));
    }
    const std::string rtf = Export();
    EXPECT_EQ(Count(rtf, kSectionBreak), 2);
    for (int p = 1; p <= 3; ++p)
        EXPECT_NE(rtf.find("Pierwszy wiersz strony " + std::to_string(p)), std::string::npos) << p << "\n" << rtf;
    // A cell in the first grid column is written too.
    EXPECT_NE(rtf.find("\\cellx3010"), std::string::npos) << rtf;
}

TEST_F(RtfExport, HeaderAndFooterModes)
{
    HeadersAndFooters(pages);
    std::string rtf = Export();
    EXPECT_EQ(Count(rtf, "Nag\\u322\\'3f\\u243\\'3fwek strony"), 2);
    EXPECT_EQ(rtf.find("{\\header"), std::string::npos);

    filter.SetHeaderFooterMode(TfrxRTFExport::hfNone);
    rtf = Export();
    EXPECT_EQ(rtf.find("wek strony"), std::string::npos);
    EXPECT_EQ(rtf.find("Stopka"), std::string::npos);
    EXPECT_NE(rtf.find("Tre\\u347\\'3f\\u263\\'3f 2"), std::string::npos);

    filter.SetHeaderFooterMode(TfrxRTFExport::hfPrint);
    rtf = Export();
    const size_t header = rtf.find("{\\header \r\n"), footer = rtf.find("{\\footer \r\n");
    ASSERT_NE(header, std::string::npos);
    ASSERT_NE(footer, std::string::npos);
    EXPECT_LT(header, footer);
    EXPECT_EQ(Count(rtf, "wek strony"), 2);                     // once per exported page
    EXPECT_LT(rtf.rfind("wek strony"), footer);
    EXPECT_GT(rtf.find("Stopka"), footer);
    EXPECT_LT(rtf.rfind("Stopka"), rtf.find("Tre\\u347"));        // all before the body
}

TEST(RtfText, EncodingTablesAndRichText)
{
    struct Case { std::u16string in; std::string out; };
    const Case cases[] = {
        {u"a{b}\\c", "a\\{b\\}\\\\c"},
        {u"é", "\\u233\\'3f"},
        {u"ł€", "\\u322\\'3f\\u8364\\'3f"},
        {u"x\r\n\r\n", "x\\line\r\n\\line\r\n"},
        {u"cr\ronly", "cr\ronly"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frxRTFEncodeText(c.in), c.out);

    TfrxRTFTables tables;
    EXPECT_EQ(tables.ColorIndexOf(0xFF0000), "1");
    EXPECT_EQ(tables.ColorIndexOf(plat::clBtnFace), "2");
    EXPECT_EQ(tables.ColorIndexOf(0xFF0000), "1");
    EXPECT_EQ(tables.ColorEntries()[0], "\\red0\\green0\\blue255;");
    EXPECT_EQ(tables.FontIndex("Arial", 238), "0");
    EXPECT_EQ(tables.FontIndex("Times New Roman", 0), "1");
    EXPECT_EQ(tables.FontIndex("Arial", 0), "0");
    EXPECT_EQ(tables.FontEntry(0), "{\\f0\\fcharset238 Arial}");

    // Fonts and colours of a rich text take the document's numbers; the body from the first
    // paragraph on becomes one group.
    const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Courier New;}{\\f1\\fcharset238 Arial;}}"
                            "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                            "\\pard\\f1\\cf2 Niebieski \\f0\\cf1 czerwony\\par}";
    EXPECT_EQ(tables.ConvertRichText(rtf), "{\\f0\\cf1 Niebieski \\f2\\cf3 czerwony\\par}");
    EXPECT_EQ(tables.FontEntry(2), "{\\f2\\fcharset0 Courier New}");
    EXPECT_EQ(tables.ColorEntries()[2], "\\red255\\green0\\blue0;");
    EXPECT_EQ(tables.ConvertRichText("{\\rtf1 bez akapitu}"), "{RTF text in a memo does not contain \\\\pard tags}");
    EXPECT_EQ(tables.ConvertRichText(std::string(300, '{') + "\\pard x" + std::string(300, '}')).front(), '{');
    EXPECT_EQ(tables.ConvertRichText("x"), "{Range for parsing [0, 1) is out of bounds [0, 1)}");
    EXPECT_EQ(tables.ConvertRichText(""), "");
}

TEST_F(RtfExport, CellsOfTextTagsAndRichText)
{
    auto& band = AddBand<TfrxMasterData>(pages.AddPage(), 0, 300);
    TfrxMemoView& tags = AddMemo(band, 0, 0, 300, 20, "<b>Gruby</b> i <font color=\"#0000FF\">niebieski</font>");
    tags.AllowHTMLTags = true;
    AddMemo(band, 0, 30, 300, 20, "").SetColor(0xFFFFFF);
    auto* rich = new TfrxRichView(&band);
    rich->SetBounds(0, 60, 300, 40);
    rich->Rtf = "{\\rtf1{\\colortbl ;\\red0\\green128\\blue0;}\\pard\\cf1 Zielony\\par}";
    auto* broken = new TfrxRichView(&band);
    broken->SetBounds(0, 110, 300, 40);
    broken->Rtf = "{\\rtf1 brak}";
    // Enough fonts for the font table to take several lines.
    for (int i = 0; i < 12; ++i)
        AddMemo(band, 0, 160 + i * 10, 300, 10, "f").Font()->SetName("Czcionka numer " + std::to_string(i));
    const std::string rtf = Export();
    // Tags: the first colour differs from the cell's (transparent) fill, the tag's blue is in the
    // colour table.
    EXPECT_NE(rtf.find("\\b \\cf2 Gruby\\b0  i \\cf3 niebieski\\plain\\cell}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("{\\colortbl;\\red255\\green255\\blue255;\\red0\\green0\\blue0;\\red0\\green0\\blue255;"),
              std::string::npos);
    EXPECT_NE(rtf.find("{\\cf4 Zielony\\par}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("{RTF text in a memo does not contain \\\\pard tags}"), std::string::npos);
    // The empty text gets its font words but no paragraph words, and a white fill no pattern.
    EXPECT_NE(rtf.find("\\ql{\\f1\\fs20\\cf2 \\cell}"), std::string::npos);
    const size_t table = rtf.find("{\\fonttbl");
    const std::string fontLines = rtf.substr(table, rtf.find("{\\colortbl") - table);
    EXPECT_GE(Count(fontLines, "\r\n"), 2);
    std::istringstream lines(fontLines);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 255u);
        EXPECT_TRUE(line.rfind("{\\f", 0) == 0) << line;
    }
}

TEST_F(RtfExport, CancelledOrFailedExportKeepsTheOldFile)
{
    BuildSampleReport(pages);
    const std::string target = dir.file("old.rtf");
    WriteFile(target, "old contents");
    filter.SetFileName(target);
    filter.OnBeginExport = [this](TfrxCustomExportFilter&) { report.SetTerminated(true); };
    frxExportPages(pages, filter);
    EXPECT_EQ(ReadFile(target), "old contents");
    EXPECT_EQ(std::filesystem::directory_iterator(dir.path())->path(), target);
    filter.OnBeginExport = nullptr;

    filter.SetFileName(dir.file("missing/folder/out.rtf"));
    frxExportPages(pages, filter);
    ASSERT_EQ(report.Errors().Count(), 1);
    EXPECT_NE(report.Errors()[0].find("missing/folder/out.rtf"), std::string::npos);

    std::string opened;
    plat::SetOpenFileHook([&](const std::string& name) { opened = name; });
    filter.SetOpenAfterExport(true);
    Export();
    plat::SetOpenFileHook(nullptr);
    EXPECT_EQ(opened, dir.file("out.rtf"));
}

TEST_F(RtfExport, TheDialogShowsAndStoresTheSettings)
{
    filter.SetShowDialog(true);
    filter.SetPageNumbers("2");
    plat::SetFileDialogHook([&](const plat::TFileDialogRequest&) {
        return plat::TFileChoice{true, QString::fromStdString(dir.file("wybrany.rtf")), {}};
    });
    bool grabbed = false;
    testsupport::AnswerModalsOf<TfrxRTFExportDialog>([&](TfrxRTFExportDialog& dialog) {
        grabbed = !dialog.grab().isNull();
        EXPECT_EQ(dialog.objectName(), "frxRTFExportDialog");
        EXPECT_TRUE(dialog.PageRange().PageNumbersRB->isChecked());
        auto* modes = dialog.findChild<QComboBox*>("PColontitulCB");
        EXPECT_EQ(modes->count(), 3);
        EXPECT_EQ(modes->itemText(1), "Header/Footer");
        modes->setCurrentIndex(1);
        dialog.findChild<QCheckBox*>("PicturesCB")->setChecked(false);
        dialog.findChild<QCheckBox*>("WCB")->setChecked(false);
        dialog.findChild<QPushButton*>("OkB")->click();
        return true;
    });
    EXPECT_EQ(filter.ShowModal(), plat::mrOk);
    plat::SetFileDialogHook(nullptr);
    EXPECT_TRUE(grabbed);
    EXPECT_EQ(filter.HeaderFooterMode(), TfrxRTFExport::hfPrint);
    EXPECT_TRUE(filter.SuppressPageHeadersFooters());
    EXPECT_FALSE(filter.ExportPictures());
    EXPECT_FALSE(filter.Wysiwyg());
    EXPECT_EQ(filter.PageNumbers(), "2");
    EXPECT_EQ(filter.FileName(), dir.file("wybrany.rtf"));

    // With a stream of the caller there is no dialog.
    plat::TStringStream stream;
    filter.SetStream(&stream);
    EXPECT_EQ(filter.ShowModal(), plat::mrOk);
}

} // namespace

#include "test_rtf_export.moc"

namespace {

// Full A4 pages: a page header, rows of text down the page and a page footer at its bottom
// that names the page.
void FullPages(TTestPages& pages, int count)
{
    for (int p = 1; p <= count; ++p) {
        TfrxReportPage& page = pages.AddPage();
        const double bottom = (page.PaperHeight() - page.TopMargin() - page.BottomMargin()) * kFrxMMToPixels;
        AddMemo(AddBand<TfrxPageHeader>(page, 0, 30), 0, 0, 500, 24, "Wykaz wyposażenia");
        auto& rows = AddBand<TfrxMasterData>(page, 34, bottom - 34 - 40);
        for (double top = 0; top + 19 <= rows.Height(); top += 19)
            AddMemo(rows, 0, top, 600, 19, "Pozycja " + std::to_string(static_cast<int>(top / 19) + 1))
                .Frame()
                ->SetTyp(AllSides());
        AddMemo(AddBand<TfrxPageFooter>(page, bottom - 30, 30), 0, 4, 300, 20,
                "Stopka strony " + std::to_string(p));
    }
}

} // namespace

TEST_F(RtfExport, AReportPageStaysOnePageOfTheDocument)
{
    VUSKAN_NEEDS_TOOLS("pdfinfo", "pdftotext", "soffice");
    // LibreOffice lays out the document with the page count of the report, each footer on its page.
    FullPages(pages, 4);
    Export("pages.rtf");
    ConvertToPdf({"pages.rtf"});
    const auto info = checktools::Run("pdfinfo", {dir.file("pages.pdf")});
    EXPECT_TRUE(std::regex_search(info.out, std::regex("\nPages: +4\n"))) << info.out;
    for (int p = 1; p <= 4; ++p) {
        const std::string text =
            checktools::Run("pdftotext", {"-f", std::to_string(p), "-l", std::to_string(p), dir.file("pages.pdf"), "-"}).out;
        EXPECT_NE(text.find("Stopka strony " + std::to_string(p)), std::string::npos) << p << "\n" << text;
    }
}

TEST_F(RtfExport, APartlyCoveredPictureKeepsItsVisiblePiece)
{
    // A text lies over the lower right quarter of a picture: the rest of the picture is cut into
    // pieces, and the first piece shows the picture in every picture form.
    auto& band = AddBand<TfrxMasterData>(pages.AddPage(), 0, 200);
    AddPicture(band, 0, 0);
    AddMemo(band, 60, 40, 100, 60, "Na wierzchu").SetColor(0xFFFFFF);
    for (TfrxPictureType type : {gpPNG, gpJPG, gpBMP, gpEMF}) {
        filter.SetPictureType(type);
        EXPECT_EQ(Count(Export(), "{\\pict"), 1) << static_cast<int>(type);
    }
}
