// The report preview shows a page's texts where the PDF export puts them: at 100 % and 75 % every
// blank between words in the PDF drawn at the same scale (pdftoppm) is blank in the preview too,
// and every line ends where the PDF's does; neighbouring characters stand as far apart on screen as
// in the PDF; at 75 %, 100 % and 150 % the blanks between words are as wide as the PDF's and the
// words, bold ones too, carry the PDF's ink and stroke width. The preview window is shown and
// grabbed as the user sees it; the pages and a magnified comparison are kept as screenshots
// (support/screens.h).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QTest>
#include <cmath>

#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/dot_numbers.h"
#include "platform/rtl/strings.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/startup.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/util/messages.h"
#include "report/core/preview/preview.h"
#include "report/core/preview/preview_workspace.h"
#include "report/core/preview/text_recorder.h"
#include "report/core/prepared/preview_pages.h"
#include "report/export/pdf/pdf_export.h"
#include "support/page_ink.h"
#include "support/screens.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"
#include "tool_run.h"

using namespace report;

namespace {

struct Line {
    const char* text;
    int size;
    bool bold;
};

const Line kLines[] = {
    {"Krzesło biurowe obrotowe", 8, false}, {"razem użytkownik", 8, false},
    {"Krzesło razem użytkownik łódź", 9, false}, {"Zażółć gęślą jaźń ILIŁ", 8, true},
    {"Wartość ogółem: 1 245,00 zł", 10, false}, {"lilił iłłlo kółko", 8, false},
    {"Zestaw komputerowy uwagi", 8, false}, {"Ilość Cena Wartość", 8, true},
};

constexpr double kLeft = 20, kTop = 10, kRowHeight = 24, kWidth = 400;

// The ink of a line as columns: for each column of the line's box, whether any pixel is dark.
std::vector<bool> InkColumns(const QImage& image, QRect box)
{
    box = box.intersected(image.rect());
    std::vector<bool> ink(static_cast<size_t>(std::max(0, box.width())));
    for (int x = box.left(); x <= box.right(); ++x)
        for (int y = box.top(); y <= box.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 160) {
                ink[static_cast<size_t>(x - box.left())] = true;
                break;
            }
    return ink;
}

// The words of a line as [first, last] inked columns: runs of ink apart by at least three blank
// columns (letters of one word are not, blanks between words are).
std::vector<std::pair<int, int>> Words(const std::vector<bool>& ink)
{
    std::vector<std::pair<int, int>> words;
    int blank = 3;
    for (int x = 0; x < int(ink.size()); ++x) {
        if (!ink[size_t(x)]) {
            ++blank;
            continue;
        }
        if (blank >= 3 || words.empty())
            words.push_back({x, x});
        words.back().second = x;
        blank = 0;
    }
    return words;
}

// A word of the PDF with the origin of its first character, in points (pdftotext -bbox).
struct PdfWord {
    QString text;
    double left, top;
};

std::vector<PdfWord> PdfWords(const std::string& pdf)
{
    const auto r = checktools::Run("pdftotext", {"-bbox", pdf, "-"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    static const QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re");
    std::vector<PdfWord> words;
    for (auto it = word.globalMatch(QString::fromStdString(r.out)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return words;
}

// Where the PDF puts each character of the line (-1 for a blank), in pixels at the zoom: each of
// its words from the word's origin on, the characters apart by the font's own advances at the
// PDF's size.
std::vector<double> PdfCharPlaces(const Line& line, double top, const std::vector<PdfWord>& words, double zoom)
{
    plat::TFont font;
    font.SetName("Arial");
    if (line.bold)
        font.SetStyle(plat::fsBold);
    QRawFont exact = QRawFont::fromFont(font.ToQFont());
    exact.setPixelSize(line.size * zoom * 96 / 72);
    std::vector<double> places;
    for (const PdfWord& word : words) {
        if (word.top * 96 / 72 < top || word.top * 96 / 72 >= top + kRowHeight)
            continue;
        if (!places.empty())
            places.push_back(-1);
        const QList<QPointF> advances =
            exact.advancesForGlyphIndexes(exact.glyphIndexesForString(word.text), QRawFont::UseDesignMetrics);
        double x = word.left * zoom * 96 / 72;
        for (const QPointF& advance : advances) {
            places.push_back(x);
            x += advance.x();
        }
    }
    return places;
}

std::string Describe(const std::vector<std::pair<int, int>>& words)
{
    std::string s;
    for (const auto& [first, last] : words)
        s += std::to_string(first) + "-" + std::to_string(last) + " ";
    return s;
}

class PreviewAgainstPdf : public ::testing::Test {
protected:
    PreviewAgainstPdf()
    {
        frxStartUp();
        frxSetMessageBoxHook([this](const std::string& text, const std::string&, int) {
            messages += text + "\n";
            return IDOK;
        });
        report = std::make_unique<TfrxReport>();
        report->SetShowProgress(false);
        page = new TfrxReportPage(report.get());
        page->SetParent(report.get());
        page->SetName("Page1");
        page->SetPaperSize(9);
        for (auto set : {&TfrxReportPage::SetLeftMargin, &TfrxReportPage::SetTopMargin,
                         &TfrxReportPage::SetRightMargin, &TfrxReportPage::SetBottomMargin})
            (page->*set)(10);
        auto* band = new TfrxReportTitle(report.get());
        band->SetParent(page);
        band->SetName("Title");
        band->SetHeight(400);
        int i = 0;
        for (const Line& line : kLines) {
            auto* memo = new TfrxMemoView(report.get());
            memo->SetParent(band);
            memo->SetName("Memo" + std::to_string(++i));
            memo->SetBounds(kLeft, kTop + (i - 1) * kRowHeight, kWidth, kRowHeight);
            memo->SetText(plat::Utf8ToUtf16(line.text));
            memo->Font()->SetName("Arial");
            memo->Font()->SetSize(line.size);
            if (line.bold)
                memo->Font()->SetStyle(plat::fsBold);
        }
    }

    // Prepares the report and exports its pages to page.pdf in the folder.
    void PrepareAndExportPdf()
    {
        ASSERT_TRUE(report->BuildPreparedReport()) << messages;
        TfrxPDFExport pdf(nullptr);
        pdf.SetShowDialog(false);
        pdf.SetShowProgress(false);
        pdf.SetFileName(dir.file("page.pdf"));
        ASSERT_TRUE(report->RunExport(pdf)) << messages;
    }

    // The preview of the prepared report shown at that size.
    void ShowPreview(int width, int height)
    {
        report->SetPreview(&preview);
        preview.resize(width, height);
        preview.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    }

    // The page in the preview at the zoom, as the window shows it; the page's top-left corner
    // is the image's.
    QImage PreviewPage(double zoom)
    {
        preview.SetZoom(zoom);
        QApplication::processEvents();
        TfrxPreviewWorkspace& workspace = *preview.Workspace();
        const QImage shown = workspace.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const plat::TRect r = workspace.ClientPageRect(0);
        return shown.copy(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    }

    // The exported PDF's page drawn at the same scale.
    QImage PdfPage(double zoom)
    {
        const std::string prefix = dir.file("pdf" + std::to_string(int(zoom * 100)));
        const auto r = checktools::Run("pdftoppm", {"-r", plat::DotNumber(96 * zoom), "-singlefile", "-png",
                                                     dir.file("page.pdf"), prefix});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return QImage(QString::fromStdString(prefix + ".png")).convertToFormat(QImage::Format_RGB32);
    }

    // The preview's page and the PDF's at the zoom, kept as <prefix>preview_<zoom>.png and
    // <prefix>pdf_<zoom>.png among the screenshots.
    std::pair<QImage, QImage> BothPages(double zoom, const QString& prefix)
    {
        const QImage shown = PreviewPage(zoom), printed = PdfPage(zoom);
        const QString tag = QString::number(int(zoom * 100));
        testsupport::SaveShot(shown, prefix + "preview_" + tag + ".png");
        testsupport::SaveShot(printed, prefix + "pdf_" + tag + ".png");
        return {shown, printed};
    }

    // The box of a line on the page at the zoom (page pixels).
    static QRect LineBox(int index, double zoom)
    {
        const double margin = 10 * 96 / 25.4;
        return QRect(int(std::floor((margin + kLeft) * zoom)), int(std::floor((margin + kTop + index * kRowHeight) * zoom)),
                     int(std::ceil(kWidth * zoom)), int(std::ceil(kRowHeight * zoom)));
    }

    ~PreviewAgainstPdf() override
    {
        report->SetPreview(nullptr);
        report.reset();
        frxSetMessageBoxHook(nullptr);
        frxShutDown();
    }

    std::string messages;
    std::unique_ptr<TfrxReport> report;
    TfrxReportPage* page = nullptr;
    TfrxPreview preview;
    testsupport::TempDir dir;
};

} // namespace

TEST_F(PreviewAgainstPdf, CharactersStandWhereThePdfPutsThem)
{
    VUSKAN_NEEDS_TOOLS("pdftoppm");
    ASSERT_NO_FATAL_FAILURE(PrepareAndExportPdf());
    ASSERT_NO_FATAL_FAILURE(ShowPreview(900, 700));

    for (double zoom : {1.0, 0.75}) {
        const auto [shown, printed] = BothPages(zoom, "");
        ASSERT_FALSE(shown.isNull());
        ASSERT_FALSE(printed.isNull());
        const QString tag = QString::number(int(zoom * 100));
        // Both pages side by side, every line magnified: the preview's above the PDF's.
        QImage sheet(int(std::ceil(kWidth * zoom)) * 4, int(std::ceil(kRowHeight * zoom)) * 4 * 2 * int(std::size(kLines)),
                     QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        for (int i = 0; i < int(std::size(kLines)); ++i) {
            const QRect box = LineBox(i, zoom);
            for (int k = 0; k < 2; ++k)
                painter.drawImage(QRect(0, (2 * i + k) * box.height() * 4, box.width() * 4, box.height() * 4),
                                  (k == 0 ? shown : printed).copy(box));
            // The page's frame moves the preview's page by a pixel or two: the lines are compared
            // from their first ink on. The preview's hinted glyphs are thinner than the PDF's
            // smoothed ones, so its letters show gaps the PDF's do not; but every blank between
            // the PDF's words is blank in the preview too, and the line ends where the PDF's does.
            const std::vector<bool> a = InkColumns(shown, box), b = InkColumns(printed, box);
            const auto words = Words(b), seen = Words(a);
            ASSERT_FALSE(words.empty());
            ASSERT_FALSE(seen.empty());
            const int shift = seen.front().first - words.front().first;
            const std::string text = std::string(kLines[i].text) + " at " + std::to_string(zoom) + "\npreview " +
                                     Describe(seen) + "\npdf     " + Describe(words);
            EXPECT_NEAR(seen.back().second - shift, words.back().second, 2) << text;
            for (size_t w = 1; w < words.size(); ++w) {
                bool blank = false;
                for (int x = words[w - 1].second + 1; x < words[w].first; ++x)
                    blank = blank || (x + shift >= 0 && x + shift < int(a.size()) && !a[size_t(x + shift)]);
                EXPECT_TRUE(blank) << "no blank before word " << w << " of " << text;
            }
        }
        painter.end();
        testsupport::SaveShot(sheet, "compare_" + tag + ".png");
    }
}

TEST_F(PreviewAgainstPdf, EveryCharacterStandsWhereThePdfPutsIt)
{
    VUSKAN_NEEDS_TOOLS("pdftotext");
    // The screen draws each character at a whole pixel, at the place the layout measured for it,
    // as the PDF does: at 100 % and 75 % no letter is a pixel nearer its neighbour than in the
    // PDF, so no narrow letter is pushed into the next ("Krzesło" read as "Krzesb").
    ASSERT_NO_FATAL_FAILURE(PrepareAndExportPdf());
    const std::vector<PdfWord> words = PdfWords(dir.file("page.pdf"));
    for (double zoom : {1.0, 0.75}) {
        TfrxTextRecorder recorder(2000, 2000);
        {
            QPainter painter(&recorder);
            plat::TCanvas canvas(&painter);
            report->PreviewPages()->DrawPage(0, canvas, zoom, zoom, 0, 0);
        }
        for (int i = 0; i < int(std::size(kLines)); ++i) {
            const QString text = QString::fromUtf8(kLines[i].text);
            const auto run = std::find_if(recorder.Runs().begin(), recorder.Runs().end(),
                                          [&](const TfrxTextRun& r) { return r.Text.trimmed() == text; });
            ASSERT_NE(run, recorder.Runs().end()) << kLines[i].text;
            const double margin = 10 * 96 / 25.4;
            const std::vector<double> places = PdfCharPlaces(kLines[i], margin + kTop + i * kRowHeight, words, zoom);
            ASSERT_EQ(places.size(), size_t(text.size())) << kLines[i].text;
            std::string drawn = std::string(kLines[i].text) + " at " + std::to_string(zoom) + ": screen/pdf";
            // Neighbours are as far apart as in the PDF, give or take the rounding of each to a
            // whole pixel and the layout's own measuring (a quarter pixel at most): never a whole
            // pixel nearer (the squeeze) nor farther.
            double worst = 0;
            for (size_t k = 1; k < places.size(); ++k) {
                if (places[k] < 0 || places[k - 1] < 0)
                    continue;
                const int screen = run->CharBounds[k].Left - run->CharBounds[k - 1].Left;
                const double printed = places[k] - places[k - 1];
                drawn += " " + std::to_string(screen) + "/" + std::to_string(printed).substr(0, 4);
                worst = std::max(worst, std::abs(screen - printed));
            }
            EXPECT_LT(worst, 1.25) << drawn;
        }
    }
}

TEST_F(PreviewAgainstPdf, WordGapsAndStrokesReadAsInThePdfAtEveryZoom)
{
    VUSKAN_NEEDS_TOOLS("pdftoppm", "pdftotext");
    // The screen draws smooth, unhinted glyphs where the layout measured them: at 75 %, 100 % and
    // 150 % the blank between two words is as wide as the PDF's (give or take a pixel, never shut:
    // "Zestaw komputerowy" is not "Zestawkom puterowy") and every word, bold or regular, carries
    // about the PDF's ink (hinted one-pixel strokes made bold words look regular).
    ASSERT_NO_FATAL_FAILURE(PrepareAndExportPdf());
    const std::vector<pageink::Word> words = pageink::PdfWords(QString::fromStdString(dir.file("page.pdf")));
    ASSERT_GE(words.size(), 20u);
    ASSERT_NO_FATAL_FAILURE(ShowPreview(1400, 1000));

    for (double zoom : {0.75, 1.0, 1.5}) {
        const auto [shown, printed] = BothPages(zoom, "gaps_");
        ASSERT_FALSE(shown.isNull());
        ASSERT_FALSE(printed.isNull());
        const pageink::Comparison c =
            pageink::Compare(shown, printed, words, zoom, pageink::BestShift(shown, printed));
        ASSERT_GE(c.gaps.size(), 10u);
        pageink::ExpectReadAlike(c, zoom);
    }
}
