// Prepared pages of the banded report printed to the program's PDF printer: the order of
// copies, the page choice, the paper each page goes on (with the paper question answered from
// a timer), cancelling, and fitting into the printable area; the PDF is read back with qpdf,
// pdfinfo, pdftotext and pdftoppm.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QTimer>
#include <cmath>
#include <functional>
#include <sstream>

#include "auxreport/core/banded/image.h"
#include "auxreport/core/banded/paper_size_form.h"
#include "auxreport/core/banded/rich.h"
#include "auxreport/core/banded/shape.h"
#include "auxreport/core/barcode/barcode_obj.h"
#include "auxreport/core/startup.h"
#include "auxreport/core/forms/progress_form.h"
#include "barcode_fixture.h"
#include "generation_fixture.h"
#include "platform/printing/printers.h"
#include "print_fixture.h"

#include "support/tool_run.h"

using namespace auxreport;
using printtest::AddEndPage;
using printtest::AddText;

namespace {

// Whether a PDF page size in points is the paper's size in millimetres (PDF sizes of the
// standard papers are whole points).
bool SameMM(const QSizeF& points, const QSizeF& mm)
{
    return std::fabs(points.width() * 25.4 / 72 - mm.width()) < 0.5 &&
           std::fabs(points.height() * 25.4 / 72 - mm.height()) < 0.5;
}

// Answers every paper question of a print run with `answer`, counting them; each question is
// looked for until it is there, so a slow machine only waits longer.
class PaperQuestions : public QObject {
public:
    explicit PaperQuestions(std::function<void(TprSelectPrintPaperSizeForm&)> answer) : answer_(std::move(answer))
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* form = qobject_cast<TprSelectPrintPaperSizeForm*>(QApplication::activeModalWidget());
            if (!form || form == answered_)
                return;
            answered_ = form;
            ++Asked;
            Texts.push_back(form->Label1->text().toStdString());
            answer_(*form);
        });
        timer_.start(20);
    }
    int Asked = 0;
    std::vector<std::string> Texts;

private:
    std::function<void(TprSelectPrintPaperSizeForm&)> answer_;
    QTimer timer_;
    QPointer<TprSelectPrintPaperSizeForm> answered_;
};

void ChooseA4Landscape(TprSelectPrintPaperSizeForm& form, bool remember)
{
    form.EDPaperSize->setCurrentIndex(form.EDPaperSize->findData(9));
    form.EDPaperSize->activated(form.EDPaperSize->currentIndex());
    form.RBLandscape->click();
    form.CBDontAsk->setChecked(remember);
    form.bOK->click();
}

class PrintRun : public ::testing::Test {
protected:
    PrintRun()
    {
        prInitReportCore();
        report.SetScreenPixelsPerInch(96, 96);
        report.Title = "Wydruk";
        report.OnPrintStart = [this](TprCustomReport*) { ++started; };
        report.OnPrintComplete = [this](TprCustomReport*) { ++completed; };
    }

    // Pages of A4 that say their number and the copy.
    void AddNumberedPages(int count)
    {
        for (int i = 1; i <= count; ++i)
            AddText(AddEndPage(report, 2100, 2970), {40, 40, 600, 80},
                    "Strona " + std::to_string(i) + " kopia @@COPY@@");
    }
    // The page texts of the only PDF written.
    std::vector<std::string> PrintedPages()
    {
        EXPECT_TRUE(report.PrintPreparedReport());
        const std::vector<std::string> files = folder.Files();
        if (files.size() != 1) {
            ADD_FAILURE() << files.size() << " PDF files";
            return {};
        }
        EXPECT_EQ(printtest::RunTool("qpdf", {"--check", files[0]}).ExitCode, 0);
        return printtest::PdfPageTexts(files[0]);
    }
    // "<page> <copy>" of each printed sheet.
    std::vector<std::string> PrintedOrder()
    {
        std::vector<std::string> order;
        for (const std::string& text : PrintedPages()) {
            const size_t at = text.find("Strona ");
            order.push_back(at == std::string::npos ? text : text.substr(at + 7, 1) + " " + text.substr(at + 15, 1));
        }
        return order;
    }

    printtest::PdfPrinterFolder folder;
    TprReport report;
    int started = 0, completed = 0;
};

} // namespace

TEST_F(PrintRun, CollatedCopiesRunThroughThePagesInTurn)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdfinfo", "pdftotext");
    AddNumberedPages(2);
    AddText(*report.GetEndPage(0), {40, 100, 600, 140}, "Drukarka @@PRINTER@@, kopii @@COPIES@@");
    report.Copies = 2;
    report.Collate = true;
    EXPECT_EQ(PrintedOrder(), (std::vector<std::string>{"1 1", "2 1", "1 2", "2 2"}));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(report.GetPrinterName(), plat::kVirtualPrinterName);
    const std::string info = printtest::RunTool("pdfinfo", {folder.Files()[0]}).Out;
    EXPECT_NE(info.find("Wydruk"), std::string::npos) << info;
    EXPECT_NE(printtest::PdfPageTexts(folder.Files()[0])[0].find("Drukarka Vuskan PDF, kopii 2"), std::string::npos);
}

TEST_F(PrintRun, UncollatedCopiesRepeatEachPage)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdftotext");
    AddNumberedPages(2);
    report.Copies = 2;
    report.Collate = false;
    EXPECT_EQ(PrintedOrder(), (std::vector<std::string>{"1 1", "1 2", "2 1", "2 2"}));
}

TEST_F(PrintRun, PageRangesAndListsChooseThePages)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdftotext");
    AddNumberedPages(3);
    const struct {
        TprCustomReport::TprPrintPagesMode Mode;
        int From, To;
        const char* List;
        std::vector<std::string> Expected;
    } cases[] = {
        {TprCustomReport::ppmPagesRange, 0, 99, "", {"1 1", "2 1", "3 1"}},
        {TprCustomReport::ppmPagesRange, 5, 9, "", {"3 1"}},
        {TprCustomReport::ppmPagesRange, 2, 2, "", {"2 1"}},
        {TprCustomReport::ppmPagesList, -1, -1, "3,1", {"3 1", "1 1"}},
        {TprCustomReport::ppmPagesList, -1, -1, "2,7-9,0", {"2 1"}},
        {TprCustomReport::ppmAll, 3, 3, "", {"1 1", "2 1", "3 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.List);
        for (const std::string& file : folder.Files())
            QFile::remove(QString::fromStdString(file));
        report.PrintPagesMode = c.Mode;
        report.FromPage = c.From;
        report.ToPage = c.To;
        report.SetPrintPages(c.List);
        EXPECT_EQ(PrintedOrder(), c.Expected);
    }
}

TEST_F(PrintRun, NoCopiesPrintNothingAndSucceed)
{
    AddNumberedPages(2);
    report.Copies = 0;
    EXPECT_TRUE(report.PrintPreparedReport());
    EXPECT_TRUE(folder.Files().empty());
    EXPECT_EQ(completed, 1);
}

TEST_F(PrintRun, EveryPageGoesOnAPaperOfItsSize)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdfinfo", "pdftotext");
    // Each page says its number so the order shows too.
    const struct {
        int Width, Height;
        TprPageScaleInfo::TprPageScaleMode Mode;
        QSizeF Paper; // millimetres, as printed
    } pages[] = {
        {2104, 2966, TprPageScaleInfo::psmToDefined, {210, 297}},    // A4 within a millimetre
        {2970, 2100, TprPageScaleInfo::psmToDefined, {297, 210}},    // A4 turned
        {1000, 1000, TprPageScaleInfo::psmToDefined, {100, 100}},    // a size of its own
        {60000, 30000, TprPageScaleInfo::psmToNearest, {5080, 5080}}, // larger than a PDF page can be
        {60000, 30000, TprPageScaleInfo::psmToDefined, {420, 297}},  // the page's own choice: A3 turned
        {2159, 2794, TprPageScaleInfo::psmToDefined, {215.9, 279.4}}, // Letter
    };
    int n = 0;
    for (const auto& p : pages) {
        TprEndPage& page = AddEndPage(report, p.Width, p.Height);
        page.ScaleInfo().ScaleMode = p.Mode;
        page.ScaleInfo().PaperSize = 8;
        page.ScaleInfo().Orientation = TprPageScaleInfo::poLandscape;
        page.ScaleInfo().PageWidth = 4200;
        page.ScaleInfo().PageHeight = 2970;
        AddText(page, {40, 40, 400, 80}, "Strona " + std::to_string(++n));
    }
    const std::vector<std::string> texts = PrintedPages();
    ASSERT_EQ(texts.size(), std::size(pages));
    const std::vector<QSizeF> sizes = printtest::PdfPageSizes(folder.Files()[0]);
    ASSERT_EQ(sizes.size(), std::size(pages));
    for (size_t i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(SameMM(sizes[i], pages[i].Paper)) << sizes[i].width() << " x " << sizes[i].height();
        EXPECT_NE(texts[i].find("Strona " + std::to_string(i + 1)), std::string::npos);
    }
}

TEST_F(PrintRun, TheUserIsAskedOncePerSizeWhenTheAnswerIsRemembered)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdfinfo", "pdftotext");
    for (int width : {60000, 70000, 60000, 60000}) {
        TprEndPage& page = AddEndPage(report, width, 30000);
        page.ScaleInfo().ScaleMode = TprPageScaleInfo::psmUserSelected;
        AddText(page, {40, 40, 400, 80}, "Strona");
    }
    PaperQuestions questions([](TprSelectPrintPaperSizeForm& form) { ChooseA4Landscape(form, true); });
    ASSERT_EQ(PrintedPages().size(), 4u);
    EXPECT_EQ(questions.Asked, 2);
    ASSERT_EQ(questions.Texts.size(), 2u);
    EXPECT_EQ(questions.Texts[0], "Printer:   Vuskan PDF\nnot support paper size 6000mm x 3000mm, selected for page № 1:");
    EXPECT_EQ(questions.Texts[1], "Printer:   Vuskan PDF\nnot support paper size 7000mm x 3000mm, selected for page № 2:");
    for (const QSizeF& size : printtest::PdfPageSizes(folder.Files()[0]))
        EXPECT_TRUE(SameMM(size, QSizeF(297, 210)));
}

TEST_F(PrintRun, WithoutRememberingEveryPageAsksAndSkippedPagesAreLeftOut)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdftotext");
    for (int i = 0; i < 3; ++i) {
        TprEndPage& page = AddEndPage(report, 60000, 30000);
        page.ScaleInfo().ScaleMode = TprPageScaleInfo::psmUserSelected;
        AddText(page, {40, 40, 400, 80}, "Strona " + std::to_string(i + 1));
    }
    int question = 0;
    PaperQuestions questions([&](TprSelectPrintPaperSizeForm& form) {
        if (++question == 2) {
            form.RBSkip->click();
            form.CBDontAsk->setChecked(false);
            form.bOK->click();
        } else {
            ChooseA4Landscape(form, false);
        }
    });
    const std::vector<std::string> texts = PrintedPages();
    EXPECT_EQ(questions.Asked, 3);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("Strona 1"), std::string::npos);
    EXPECT_NE(texts[1].find("Strona 3"), std::string::npos);
}

TEST_F(PrintRun, CancellingThePaperQuestionCancelsTheRun)
{
    AddNumberedPages(1);
    TprEndPage& page = AddEndPage(report, 60000, 30000);
    page.ScaleInfo().ScaleMode = TprPageScaleInfo::psmUserSelected;
    PaperQuestions questions([](TprSelectPrintPaperSizeForm& form) { form.bCancel->click(); });
    EXPECT_FALSE(report.PrintPreparedReport());
    EXPECT_EQ(questions.Asked, 1);
    EXPECT_TRUE(report.PrintCancelled());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(folder.Files().empty()); // nothing of the run is printed
}

TEST_F(PrintRun, CancellingTheProgressWindowCancelsTheRun)
{
    AddNumberedPages(3);
    report.ShowProgress = true;
    std::string caption;
    report.OnPrintStart = [&](TprCustomReport* sender) {
        caption = sender->ProgressForm()->Caption();
        sender->ProgressForm()->bCancelClick();
    };
    EXPECT_FALSE(report.PrintPreparedReport());
    EXPECT_EQ(caption, "Print report");
    EXPECT_TRUE(report.PrintCancelled());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(report.ProgressForm(), nullptr);
    EXPECT_TRUE(folder.Files().empty());
    // The next run starts afresh.
    report.ShowProgress = false;
    report.OnPrintStart = nullptr;
    EXPECT_TRUE(report.PrintPreparedReport());
    EXPECT_FALSE(report.PrintCancelled());
}

TEST_F(PrintRun, ObjectsOutsideThePaperAreMovedAndShrunkOntoIt)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdftoppm", "pdftotext");
    auto addBox = [](TprEndPage& page, const plat::TRect& rect) {
        auto box = std::make_unique<TprShapeObjRecVersion>();
        box->Style = TprShapeObjRecVersion::prssBox;
        box->BrushColor = static_cast<int>(plat::clBlack);
        box->DrawRect = rect;
        page.Objects.push_back(std::move(box));
    };
    // A4 is 794 pixels wide here: the first box sticks out by 106 pixels, the second is twice
    // as wide as the page.
    addBox(AddEndPage(report, 2100, 2970), {700, 100, 900, 200});
    addBox(AddEndPage(report, 2100, 2970), {0, 100, 1588, 200});
    ASSERT_EQ(PrintedPages().size(), 2u);
    const std::string file = folder.Files()[0];
    const QImage moved = printtest::PdfPageImage(file, 1, 96);
    ASSERT_FALSE(moved.isNull());
    auto black = [](const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 64; };
    EXPECT_TRUE(black(moved, 598, 150));
    EXPECT_TRUE(black(moved, 790, 150));
    EXPECT_FALSE(black(moved, 588, 150));
    const QImage shrunk = printtest::PdfPageImage(file, 2, 96);
    ASSERT_FALSE(shrunk.isNull());
    EXPECT_TRUE(black(shrunk, 3, 75));
    EXPECT_TRUE(black(shrunk, 790, 75));
    EXPECT_FALSE(black(shrunk, 400, 110)); // halved in height too
}

TEST(PrintRunWithoutPrinters, TheVirtualPrinterHasNoDevice)
{
    if (!printtest::Cups().Available())
        GTEST_SKIP() << printtest::Cups().SkipReason();
    prInitReportCore();
    TprReport report;
    AddText(AddEndPage(report, 2100, 2970), {40, 40, 400, 80}, "Strona");
    try {
        report.PrintPreparedReport();
        FAIL() << "printed without a printer";
    } catch (const plat::Exception& e) {
        EXPECT_EQ(e.Message(), "Unaible create canvas for printer");
    }
    EXPECT_EQ(report.GetPrinterName(), "Virtual printer");
}

TEST(PrintRunOfEveryKind, TheReportPrintsAsAReaderSeesIt)
{
    VUSKAN_NEEDS_TOOLS("qpdf", "pdfinfo", "pdffonts", "pdfimages", "pdftoppm", "pdftotext", "zbarimg");
    printtest::PdfPrinterFolder folder;
    testsupport::ReportBuilder b;
    b.Report.Title = "Zestawienie";
    testsupport::TempDir dir;
    QImage photo(60, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            photo.setPixel(x, y, qRgb(x * 4, y * 6, 128));
    ASSERT_TRUE(photo.save(QString::fromStdString(dir.file("foto.jpg")), "JPG"));

    auto* title = b.AddBand<TprHTitleBand>("Title", 100);
    b.AddMemo(title, "Heading", "Raport zbiorczy", 0, 0, 300, 20);
    auto* box = new TprShapeObj(&b.Report);
    box->SetName("Box");
    box->SetBand(title);
    box->DRec()->SetRect(0, 24, 480, 28);
    box->DefaultShapeVersion()->Style = TprShapeObjRecVersion::prssBox;
    box->DefaultShapeVersion()->BrushColor = static_cast<int>(plat::clSilver);
    auto* picture = new TprImageObj(&b.Report);
    picture->SetName("Photo");
    picture->SetBand(title);
    picture->DRec()->SetRect(400, 30, 460, 70);
    picture->DefaultImageVersion()->ImageSource = TprImageObjRecVersion::isFileName;
    picture->DefaultImageVersion()->FileName = dir.file("foto.jpg");
    auto* rich = new TprRichObj(&b.Report);
    rich->SetName("Note");
    rich->SetBand(title);
    rich->DRec()->SetRect(0, 40, 380, 90);
    rich->DefaultRichVersion()->SetRichText(
        "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 "
        "Za\\'bf\\'f3\\'b3\\'e6 {\\b g\\'ea\\'9cl\\'b9} ja\\'9f\\'f1\\par}");

    auto* ds = new testsupport::TprMemoryDataset(&b.Report);
    ds->SetName("Cards");
    const char* codes[] = {"5901234123457", "4006381333931", "9780201379624",
                           "5901234123457", "4006381333931", "9780201379624"};
    for (int i = 0; i < 6; ++i)
        ds->Rows.push_back({{"Name", plat::Variant("Pozycja " + std::to_string(i + 1))},
                            {"Code", plat::Variant(codes[i])}});
    auto* detail = b.AddBand<TprHDetailBand>("Detail", 190);
    detail->DataSetName = "Cards";
    b.AddMemo(detail, "Name", "[Cards.Name]", 0, 0, 200, 20);
    auto* barcode = new TprBarCodeObj(&b.Report);
    barcode->SetName("Code");
    barcode->SetBand(detail);
    barcode->DRec()->SetRect(20, 30, 120, 150);
    barcode->DefaultBarCodeVersion()->SetBarCodeType(bcCodeEAN13);
    barcode->DefaultBarCodeVersion()->SetQText("[Cards.Code]");
    barcode->DefaultBarCodeVersion()->SetShowTextType(bcoCode);

    ASSERT_TRUE(b.Report.PrepareReport());
    ASSERT_EQ(b.Report.GetEndPagesCount(), 2);
    ASSERT_TRUE(b.Report.PrintPreparedReport());
    ASSERT_EQ(folder.Files().size(), 1u);
    const std::string file = folder.Files()[0];
    EXPECT_EQ(printtest::RunTool("qpdf", {"--check", file}).ExitCode, 0);

    // The texts, page by page and in order.
    const std::vector<std::string> pages = printtest::PdfPageTexts(file);
    ASSERT_EQ(pages.size(), 2u);
    const std::vector<std::vector<std::string>> expected = {
        {"Raport zbiorczy", "Zażółć gęślą jaźń", "Pozycja 1", "Pozycja 2", "Pozycja 3"},
        {"Pozycja 4", "Pozycja 5", "Pozycja 6"}};
    for (size_t p = 0; p < 2; ++p) {
        size_t at = 0;
        for (const std::string& text : expected[p]) {
            const size_t found = pages[p].find(text, at);
            EXPECT_NE(found, std::string::npos) << text << " on page " << p + 1 << ":\n" << pages[p];
            at = found == std::string::npos ? at : found;
        }
    }
    for (const QSizeF& size : printtest::PdfPageSizes(file))
        EXPECT_TRUE(SameMM(size, QSizeF(148, 210)));
    // Only fonts of the house map, embedded.
    const std::string fonts = printtest::RunTool("pdffonts", {file}).Out;
    int fontLines = 0;
    std::istringstream lines(fonts);
    std::string line;
    for (int n = 0; std::getline(lines, line); ++n)
        if (n >= 2 && !line.empty()) {
            ++fontLines;
            EXPECT_TRUE(line.find("Liberation") != std::string::npos || line.find("DejaVu") != std::string::npos)
                << line;
        }
    EXPECT_GT(fontLines, 0);
    // The picture.
    const std::string images = printtest::RunTool("pdfimages", {"-list", file}).Out;
    EXPECT_NE(images.find("image"), std::string::npos) << images;
    // The barcodes read back as their expanded texts.
    for (int p = 1; p <= 2; ++p) {
        const QImage image = printtest::PdfPageImage(file, p, 300);
        ASSERT_FALSE(image.isNull());
        const std::string decoded = barcodetest::Decode(image);
        for (int i = 0; i < 3; ++i)
            EXPECT_NE(decoded.find(std::string("EAN-13:") + codes[(p - 1) * 3 + i]), std::string::npos)
                << "page " << p << ": " << decoded;
    }
}

namespace {

// The data set "Cards" of the report: rows "Karta 1" ... "Karta count" in its field Name.
void AddPrintRunCards(testsupport::ReportBuilder& t, int count)
{
    auto* cards = new testsupport::TprMemoryDataset(&t.Report);
    cards->SetName("Cards");
    for (int i = 1; i <= count; ++i)
        cards->Rows.push_back({{"Name", plat::Variant("Karta " + std::to_string(i))}});
}

} // namespace

// A page after a shorter one (here the first, whose title takes the room of rows) holds more
// objects than the room it was given, and the last page fewer: each keeps little more room
// than its objects take (not twice a page's, nor a full page's for a few rows).
TEST(PrintRunOfGeneratedPages, PagesKeepLittleMoreRoomThanTheirObjects)
{
    prInitReportCore();
    testsupport::ReportBuilder t;
    AddPrintRunCards(t, 400);
    auto* title = t.AddBand<TprHTitleBand>("Title", 600);
    t.AddMemo(title, "TitleText", "Spis kart", 0, 0, 200, 18);
    auto* detail = t.AddBand<TprHDetailBand>("Detail", 20);
    detail->DataSetName = "Cards";
    for (int i = 0; i < 8; ++i)
        t.AddMemo(detail, "Name" + std::to_string(i), "[Cards.Name]", i * 80, 0, i * 80 + 78, 18);
    t.Report.ShowProgress = false;
    ASSERT_TRUE(t.Report.PrepareReport());
    ASSERT_GT(t.Report.GetEndPagesCount(), 2);
    for (int i = 0; i < t.Report.GetEndPagesCount(); ++i) {
        const std::vector<TprPageObject>& objects = t.Report.GetEndPage(i)->Objects;
        EXPECT_LE(objects.capacity(), objects.size() + objects.size() / 8 + 16) << "page " << i + 1;
    }
}

// A print walks every page: the generated objects stay plain (no version object kept per
// object of every page), and every row is printed.
TEST(PrintRunOfGeneratedPages, GeneratedObjectsStayPlainThroughAPrint)
{
    VUSKAN_NEEDS_TOOLS("pdftotext");
    prInitReportCore();
    printtest::PdfPrinterFolder folder;
    testsupport::ReportBuilder t;
    AddPrintRunCards(t, 80);
    auto* detail = t.AddBand<TprHDetailBand>("Detail", 20);
    detail->DataSetName = "Cards";
    t.AddMemo(detail, "Name", "[Cards.Name]", 0, 0, 200, 18);
    t.Report.ShowProgress = false;
    ASSERT_TRUE(t.Report.PrepareReport());
    ASSERT_GT(t.Report.GetEndPagesCount(), 1);
    ASSERT_TRUE(t.Report.PrintPreparedReport());
    for (int i = 0; i < t.Report.GetEndPagesCount(); ++i)
        for (const TprPageObject& obj : t.Report.GetEndPage(i)->Objects)
            ASSERT_TRUE(obj.IsPlain()) << "page " << i + 1;
    const std::vector<std::string> files = folder.Files();
    ASSERT_EQ(files.size(), 1u);
    std::string printed;
    for (const std::string& page : printtest::PdfPageTexts(files[0]))
        printed += page;
    for (int i = 1; i <= 80; ++i)
        EXPECT_NE(printed.find("Karta " + std::to_string(i) + "\n"), std::string::npos) << i;
}
