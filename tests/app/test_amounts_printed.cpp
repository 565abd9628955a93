// Amounts as large as the register holds, printed the way a clerk prints them. Twenty-two cards
// of 999 pieces at the largest price, each worth 998 999 999 990,01, received on one document
// into one group and by one user, make sums of fourteen digits. The list print of the group
// (mode 2), the stock of the user (mode 3) and the document print (mode 7), run from the
// summaries window, show every amount whole, exact to the cent, grouped by threes and apart from
// its neighbours: in the preview at 100 % (its pixels against the PDF's drawn at the same
// scale), in the PDF (its words) and in the text outputs (the list print's text file, the
// document's dot-matrix text). A card's own limits, the table at the end, keep every card's
// value within what its columns show.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <fstream>
#include <regex>
#include <set>

#include "app/core/amount_limits.h"
#include "app/reports/f_moje_preview.h"
#include "platform/gui/file_dialog.h"
#include "platform/rtl/strings.h"
#include "report/core/preview/preview.h"
#include "report/core/preview/preview_form.h"
#include "report/export/txt/txt_export.h"
#include "summary_support.h"
#include "support/page_ink.h"
#include "support/screens.h"
#include "support/tool_run.h"

using namespace dicttest;

namespace {

constexpr int kCards = 22;
// A name that breaks into two lines in the list print's name column.
constexpr const char* kLongName = "Zestaw serwerowy z macierzą dyskową, zasilaczem awaryjnym i szafą";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Two words read as one text when digits meet across a blank narrower than two: the groups of
// one amount, or two numbers run together.
bool ReadAsOne(const std::string& left, const std::string& right, bool narrow)
{
    return narrow && !left.empty() && !right.empty() && IsDigit(left.back()) && IsDigit(right.front());
}

// The texts of a printed line: its words, joined where they read as one.
std::vector<std::string> Cells(const std::vector<std::string>& words, const std::vector<bool>& narrow)
{
    std::vector<std::string> cells;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0 && ReadAsOne(cells.back(), words[i], narrow[i]))
            cells.back() += ' ' + words[i];
        else
            cells.push_back(words[i]);
    }
    return cells;
}

// The texts of a line of the PDF (narrower than `apartPx`: a blank narrower than two).
std::vector<std::string> Cells(const std::vector<pageink::Word>& line, double apartPx)
{
    std::vector<std::string> words;
    std::vector<bool> narrow;
    for (size_t i = 0; i < line.size(); ++i) {
        words.push_back(line[i].text.toStdString());
        narrow.push_back(i > 0 && line[i].box.left() - line[i - 1].box.right() < apartPx);
    }
    return Cells(words, narrow);
}

// The PDF's words by line (words whose tops are within a pixel), left to right.
std::vector<std::vector<pageink::Word>> Lines(std::vector<pageink::Word> words)
{
    std::stable_sort(words.begin(), words.end(), [](const pageink::Word& a, const pageink::Word& b) {
        return a.box.top() < b.box.top() - 1 || (std::abs(a.box.top() - b.box.top()) <= 1 && a.box.left() < b.box.left());
    });
    std::vector<std::vector<pageink::Word>> lines;
    for (const pageink::Word& w : words) {
        if (lines.empty() || std::abs(lines.back().front().box.top() - w.box.top()) > 1)
            lines.emplace_back();
        lines.back().push_back(w);
    }
    return lines;
}

// The texts of a text file's line (a narrow blank: one blank alone).
std::vector<std::string> TextCells(const std::string& line)
{
    std::vector<std::string> words;
    std::vector<bool> narrow;
    static const std::regex word("( *)([^ ]+)");
    for (std::sregex_iterator it(line.begin(), line.end(), word), end; it != end; ++it) {
        narrow.push_back(!words.empty() && (*it)[1].length() == 1);
        words.push_back((*it)[2].str());
    }
    return Cells(words, narrow);
}

bool Has(const std::vector<std::string>& cells, const std::string& text)
{
    return std::find(cells.begin(), cells.end(), text) != cells.end();
}

std::string Joined(const std::vector<std::string>& cells)
{
    std::string out;
    for (const std::string& c : cells)
        out += "[" + c + "]";
    return out;
}

// A page image with the PDF's page below it, for a look.
void KeepSideBySide(const QImage& screen, const QImage& pdf, const QString& name)
{
    QImage sheet(std::max(screen.width(), pdf.width()), screen.height() + pdf.height() + 4, QImage::Format_RGB32);
    sheet.fill(Qt::red);
    QPainter painter(&sheet);
    painter.drawImage(0, 0, screen);
    painter.drawImage(0, screen.height() + 4, pdf);
    painter.end();
    testsupport::SaveShot(sheet, name);
}

// What a preview showed and its outputs.
struct TPrinted {
    QImage screen;              // the first page at 100 %, from its top-left corner
    QRect shown;                // the part of it the window shows (the rest is white)
    std::string pdf;            // the pages as PDF
    std::vector<QRectF> texts;  // the boxes of the page's texts (page pixels at 96 dpi)
    std::string text;           // the text output (UTF-8)
};

class AmountsPrinted : public SummaryWindowTest {
protected:
    void SetUp() override
    {
        SummaryWindowTest::SetUp();
        VUSKAN_NEEDS_TOOLS("pdftoppm", "pdftotext");
        LoginTo("ZESTAWIENIA", "ADMIN", "admin", 1);
        // One receipt, P9/2025, of every card: group 0202 (with the demo's printer worth 1 200,00),
        // user SEK (who holds that printer too).
        for (int i = 1; i <= kCards; ++i)
            Sql("SELECT * FROM qx_PrzychodZapisz(1, '0202', 'BIG-" + std::string(i < 10 ? "0" : "") + std::to_string(i) +
                    "', '" + (i == 1 ? kLongName : "Serwer") + "', 'szt', 999999999.99, '2025-03-14', 'P9/2025', "
                    "'2025-03-14', NULL, 999, 999999999.99, 'SEK')",
                "ZESTAWIENIA");
    }
    void TearDown() override
    {
        plat::SetFileDialogHook(nullptr);
        SummaryWindowTest::TearDown();
    }

    // The PDF's first page drawn at 96 dpi.
    QImage PdfPage(const std::string& pdf)
    {
        const std::string stem = printed_.file("pdfpage");
        testsupport::RunTool("pdftoppm", {"-r", "96", "-f", "1", "-l", "1", "-singlefile", "-png", pdf, stem});
        return QImage(QString::fromStdString(stem + ".png")).convertToFormat(QImage::Format_RGB32);
    }

    // Mode 2 for group 0202, in the program's list preview: shown at 100 %, printed on the
    // virtual printer and saved as a text file through its buttons, then closed.
    TPrinted RunListPrint()
    {
        TPrinted seen;
        plat::SetFileDialogHook([this](const plat::TFileDialogRequest& request) {
            const int text = static_cast<int>(request.nameFilters.indexOf(QRegularExpression("^Text file.*")));
            return plat::TFileChoice{true, QString::fromStdString(printed_.file("lista.txt")), request.nameFilters.value(text)};
        });
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* p = qobject_cast<app::TfMojePreview*>(w);
                if (!p || !p->isVisible() || !p->Printer() || !p->Printer()->Finished())
                    continue;
                watch.stop();
                QTest::mouseClick(p->Zoom100, Qt::LeftButton);
                QApplication::processEvents();
                seen.screen = p->QRPreview->widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
                seen.shown = seen.screen.rect();
                const double pixelsPerMM = p->QRPreview->widget()->logicalDpiX() / 25.4;
                for (const plat::TDrawOp* op : p->Printer()->Pages().Texts(0))
                    seen.texts.push_back(QRectF(op->Rect.topLeft() * pixelsPerMM, op->Rect.size() * pixelsPerMM));
                QTest::mouseClick(p->Print, Qt::LeftButton);
                const QStringList pdfs = QDir(QString::fromStdString(printed_.path())).entryList({"*.pdf"}, QDir::Files);
                if (!pdfs.isEmpty())
                    seen.pdf = printed_.path() + "/" + pdfs.first().toStdString();
                QTest::mouseClick(p->SaveReport, Qt::LeftButton);
                std::ifstream in(printed_.file("lista.txt"), std::ios::binary);
                seen.text = plat::ToUtf8(std::string(std::istreambuf_iterator<char>(in), {}), plat::CodePage::Ansi);
                QTest::mouseClick(p->ExitButton, Qt::LeftButton);
                return;
            }
        });
        watch.start();
        app::TfZestawienia* w = OpenMode(2);
        EXPECT_NE(w, nullptr);
        if (!w)
            return seen;
        w->xGrupa->SetKeyValue(plat::Variant("0202"));
        Run(w);
        return seen;
    }

    // A template summary in the report library's preview: its first page at 100 %, its pages
    // exported to PDF and through the dot-matrix text export, then the window closed.
    TPrinted RunTemplate(app::TfZestawienia* w)
    {
        TPrinted seen;
        UsePreviewWindows([this, &seen](report::TfrxPreviewForm* form) {
            WhenPagesMade(form, [this, &seen, form] {
                report::TfrxReport* report = form->Report();
                form->showNormal();
                form->resize(1300, 1000);
                QApplication::processEvents();
                const TShownPage shown = ShownFirstPage(*form->Preview(), 1.0);
                seen.screen = shown.image;
                seen.shown = shown.seen;
                seen.texts = FirstPageTextBoxes(*report);
                seen.pdf = ExportToPdf(*report, printed_.file("wydruk.pdf"));
                report::TfrxTXTExport matrix(nullptr);
                matrix.SetShowDialog(false);
                matrix.SetFileName(printed_.file("wydruk.prn"));
                if (report->PreviewPages()->Export(matrix)) {
                    std::ifstream in(printed_.file("wydruk.prn"), std::ios::binary);
                    seen.text = plat::ToUtf8(std::string(std::istreambuf_iterator<char>(in), {}), plat::CodePage::Ansi);
                }
                form->CancelB->click();
            });
        });
        Run(w);
        return seen;
    }

    // The page on screen reads as the PDF's (every word with its ink, every blank as wide), and
    // in the PDF every line of a card shows its quantity, price and value, and the lines of sums
    // their sums, each a text of its own: apart from the next by two blanks or more.
    void ExpectWholeAndApart(const TPrinted& seen, const std::vector<std::string>& sums, const QString& shot)
    {
        ASSERT_FALSE(seen.pdf.empty()) << (boxes_.empty() ? "" : boxes_.front());
        ASSERT_FALSE(seen.screen.isNull());
        const QImage pdf = PdfPage(seen.pdf);
        ASSERT_FALSE(pdf.isNull());
        KeepSideBySide(seen.screen, pdf, shot);
        // The words on the part of the page the window shows: every card and every sum.
        std::vector<pageink::Word> words;
        for (const pageink::Word& word : pageink::PdfWords(QString::fromStdString(seen.pdf)))
            if (seen.shown.contains(word.box.toAlignedRect()))
                words.push_back(word);
        const pageink::Comparison c =
            pageink::Compare(seen.screen, pdf, words, 1.0, pageink::BestShift(seen.screen, pdf), seen.texts);
        pageink::ExpectReadAlike(c, 1.0);

        constexpr double kTwoBlanks = 5.5;   // pixels: a blank of 8 points is 3 at 96 dpi
        int cards = 0;
        std::vector<std::string> sumsSeen;
        for (const auto& line : Lines(words)) {
            const std::vector<std::string> cells = Cells(line, kTwoBlanks);
            if (Has(cells, "998 999 999 990,01")) {
                ++cards;
                EXPECT_TRUE(Has(cells, "999") && Has(cells, "999 999 999,99")) << Joined(cells);
            }
            for (const std::string& sum : std::set<std::string>(sums.begin(), sums.end()))
                if (Has(cells, sum))
                    sumsSeen.push_back(sum);
        }
        EXPECT_EQ(cards, kCards);
        EXPECT_EQ(sumsSeen, sums);
    }
};

TEST_F(AmountsPrinted, TheListPrintShowsEveryAmountWholeAndApart)
{
    const TPrinted seen = RunListPrint();
    ExpectWholeAndApart(seen, {"21 978 000 000 980,22", "21 978 000 000 980,22"}, "mode2_screen_above_pdf.png");

    // The text file: each amount whole in its column, the columns one under the other in every
    // line, the card with the long name too.
    ASSERT_FALSE(seen.text.empty());
    std::vector<std::string> lines;
    for (const QString& line : QString::fromStdString(seen.text).split("\r\n"))
        lines.push_back(line.toStdString());
    const auto end = [](const std::string& line, const std::string& text) {
        const size_t at = line.find(text);
        return at == std::string::npos ? -1L : static_cast<long>(plat::Utf8ToUtf16(line.substr(0, at + text.size())).size());
    };
    long valueEnd = -1, quantityEnd = -1;
    int cards = 0, sums = 0;
    for (const std::string& line : lines) {
        if (line.find("Wartość") != std::string::npos) {
            valueEnd = end(line, "Wartość");
            quantityEnd = end(line, "Ilość");
        }
        const std::vector<std::string> cells = TextCells(line);
        if (Has(cells, "998 999 999 990,01")) {
            ++cards;
            EXPECT_TRUE(Has(cells, "999") && Has(cells, "999 999 999,99")) << line;
            EXPECT_EQ(end(line, "998 999 999 990,01"), valueEnd) << line;
            EXPECT_EQ(end(line, "999  ") - 2, quantityEnd) << line;
        }
        if (Has(cells, "21 978 000 000 980,22")) {
            ++sums;
            EXPECT_EQ(end(line, "21 978 000 000 980,22"), valueEnd) << line;
            EXPECT_EQ(end(line, "21979"), quantityEnd) << line;
        }
    }
    EXPECT_GT(valueEnd, 0) << seen.text;
    EXPECT_EQ(cards, kCards) << seen.text;
    EXPECT_EQ(sums, 2) << seen.text;
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
}

TEST_F(AmountsPrinted, TheStockOfAUserShowsEveryAmountWholeAndApart)
{
    app::TfZestawienia* w = OpenMode(3);
    ASSERT_NE(w, nullptr);
    w->xUz->SetKeyValue(plat::Variant("SEK"));
    const TPrinted seen = RunTemplate(w);
    ExpectWholeAndApart(seen, {"21 978 000 000 980,22", "21 978 000 000 980,22"}, "mode3_screen_above_pdf.png");
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
}

TEST_F(AmountsPrinted, TheDocumentPrintShowsEveryAmountWholeAndApartOnPaperAndOnTheDotMatrix)
{
    app::TfZestawienia* w = OpenReceiptP9();
    ASSERT_NE(w, nullptr);
    const TPrinted seen = RunTemplate(w);
    ExpectWholeAndApart(seen, {"21 977 999 999 780,22"}, "mode7_screen_above_pdf.png");

    // The dot-matrix text: quantity, price and value two blanks apart or more on every item's
    // line, the sums whole on theirs.
    ASSERT_FALSE(seen.text.empty());
    int cards = 0, sums = 0;
    for (const QString& line : QString::fromStdString(seen.text).split("\r\n")) {
        const std::vector<std::string> cells = TextCells(line.toStdString());
        if (Has(cells, "998 999 999 990,01")) {
            ++cards;
            EXPECT_TRUE(Has(cells, "999") && Has(cells, "999 999 999,99")) << line.toStdString();
        }
        if (Has(cells, "Razem")) {
            ++sums;
            EXPECT_TRUE(Has(cells, "21978") && Has(cells, "21 977 999 999 780,22")) << line.toStdString();
        }
    }
    EXPECT_EQ(cards, kCards) << seen.text;
    EXPECT_EQ(sums, 1) << seen.text;
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
}

// A card holds what an item may: its stock at most the largest quantity, its value (stock times
// book price) at most the largest value. A change that takes a card beyond either is refused; a
// card already beyond (made before the limits) may still come closer.
TEST(CardLimits, AChangeThatTakesACardBeyondItsLimitsIsRefused)
{
    using plat::Currency;
    const auto c = [](const char* text) { return plat::StrToCurr(text); };
    struct Case {
        const char* what;
        Currency stock, price, newStock, newPrice;
        const char* problem;   // "" when the change is made
    };
    const std::vector<Case> cases = {
        {"a second receipt of the largest item", c("999"), c("999999999,99"), c("1998"), c("999999999,99"),
         "Wartość kartoteki (stan 1 998 razy cena 999 999 999,99) nie może być większa niż 999 999 999 999,99."},
        {"the largest value itself", c("999"), c("999999999,99"), c("1000"), c("999999999,99"), ""},
        {"a receipt at a higher price for the whole stock", c("99999,99"), c("1"), c("100000"), c("10000000"),
         "Stan kartoteki (100 000) nie może być większy niż 99 999,99."},
        {"a price the stock cannot take", c("50000"), c("1"), c("50001"), c("20000000"),
         "Wartość kartoteki (stan 50 001 razy cena 20 000 000,00) nie może być większa niż 999 999 999 999,99."},
        {"a negative stock as large", c("0"), c("999999999,99"), c("-1001"), c("999999999,99"),
         "Wartość kartoteki (stan -1 001 razy cena 999 999 999,99) nie może być większa niż 999 999 999 999,99."},
        {"the largest stock", c("99999,98"), c("0"), c("99999,99"), c("0"), ""},
        {"one past it", c("99999,99"), c("0"), c("100000"), c("0"), "Stan kartoteki (100 000) nie może być większy niż 99 999,99."},
        {"an issue from a card already beyond", c("200000"), c("1"), c("199000"), c("1"), ""},
        {"a receipt onto a card already beyond", c("200000"), c("1"), c("200001"), c("1"),
         "Stan kartoteki (200 001) nie może być większy niż 99 999,99."},
    };
    for (const Case& k : cases)
        EXPECT_EQ(app::CardProblem(k.stock, k.price, k.newStock, k.newPrice), k.problem) << k.what;
}

} // namespace
