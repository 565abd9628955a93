// The document print (mode 7) of a receipt on the demo register as the clerk reads it in the
// report library's preview window: at 75 %, 100 % and 150 % the page shown reads like the same
// page exported to PDF and drawn at that scale (pdftoppm): the words stand as far apart, and
// every word, the bold captions too, carries the PDF's ink and stroke width. Both pages of each
// zoom are kept side by side as a screenshot (support/screens.h).
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QToolButton>

#include "platform/rtl/dot_numbers.h"
#include "report/core/model/report.h"
#include "report/core/preview/preview.h"
#include "report/core/preview/preview_form.h"
#include "summary_support.h"
#include "support/page_ink.h"
#include "support/screens.h"
#include "support/tool_run.h"

using namespace dicttest;

namespace {

// What the window showed at each zoom, and the PDF of its pages.
struct TScreen {
    double zoom;
    QImage page;
    QRect seen; // the part of the page in the view
};
struct TScreens {
    std::vector<TScreen> pages;
    std::string pdf;
    std::vector<QRectF> texts; // the text objects of the first page (page pixels at 96 dpi)
};

class DocumentPrintScreen : public SummaryWindowTest {
protected:
    void SetUp() override
    {
        SummaryWindowTest::SetUp();
        VUSKAN_NEEDS_TOOLS("pdftoppm", "pdftotext");
        UsePreviewWindows([this](report::TfrxPreviewForm* form) { Watch(form); });
    }

    // Once the pages are made: the first page at each zoom, as the window shows it, and the
    // pages exported to PDF; then the window closes.
    void Watch(report::TfrxPreviewForm* form)
    {
        WhenPagesMade(form, [this, form] {
            report::TfrxReport* report = form->Report();
            form->showNormal();
            form->resize(1300, 1000);
            QApplication::processEvents();
            for (double zoom : {0.75, 1.0, 1.5}) {
                const TShownPage shown = ShownFirstPage(*form->Preview(), zoom);
                screens_.pages.push_back({zoom, shown.image, shown.seen});
            }
            screens_.texts = FirstPageTextBoxes(*report);
            screens_.pdf = ExportToPdf(*report, printed_.file("dokument.pdf"));
            form->CancelB->click();
        });
    }

    // The PDF's first page drawn at the zoom.
    QImage PdfPage(double zoom)
    {
        const std::string stem = printed_.file("pdf" + std::to_string(int(zoom * 100)));
        testsupport::RunTool("pdftoppm", {"-r", plat::DotNumber(96 * zoom), "-f", "1", "-l", "1", "-singlefile", "-png",
                                          screens_.pdf, stem});
        return QImage(QString::fromStdString(stem + ".png")).convertToFormat(QImage::Format_RGB32);
    }

    TScreens screens_;
};

TEST_F(DocumentPrintScreen, TheReceiptReadsAsItsPdfAtSeventyFiveHundredAndHundredFiftyPercent)
{
    LoginTo("ZESTAWIENIA", "ADMIN", "admin", 1);
    ReceiveScanner();
    for (const char* item : {"'KRZ-9', 'Krzesło', 'szt', 250.5, '2025-03-14', 'P9/2025', '2025-03-14', "
                             "'zażółć gęślą jaźń', 2, 250.5",
                             "'ZK-7', 'Zestaw komputerowy', 'kpl', 3999.99, '2025-03-14', 'P9/2025', '2025-03-14', "
                             "'uwagi', 1, 3999.99"})
        Sql(std::string("SELECT * FROM qx_PrzychodZapisz(1, '0202', ") + item + ", 'SEK')", "ZESTAWIENIA");

    app::TfZestawienia* w = OpenReceiptP9();
    ASSERT_NE(w, nullptr);
    Run(w);
    ASSERT_EQ(screens_.pages.size(), 3u);
    ASSERT_FALSE(screens_.pdf.empty()) << (boxes_.empty() ? "" : boxes_.front());
    const std::vector<pageink::Word> words = pageink::PdfWords(QString::fromStdString(screens_.pdf));
    for (const char* word : {"Krzesło", "Zestaw", "komputerowy", "zażółć", "gęślą", "uwagi", "Ilość", "Cena"})
        ASSERT_TRUE(std::any_of(words.begin(), words.end(), [&](const pageink::Word& w) { return w.text == word; }))
            << word;

    for (const auto& [zoom, shown, seen] : screens_.pages) {
        const QImage printed = PdfPage(zoom);
        // The words the view shows whole.
        std::vector<pageink::Word> visible;
        for (const pageink::Word& word : words)
            if (seen.contains(QRectF(word.box.topLeft() * zoom, word.box.bottomRight() * zoom).toAlignedRect()))
                visible.push_back(word);
        ASSERT_FALSE(shown.isNull());
        ASSERT_FALSE(printed.isNull());
        // The screen's page above the PDF's, for a look.
        QImage sheet(std::max(shown.width(), printed.width()), shown.height() + printed.height() + 4,
                     QImage::Format_RGB32);
        sheet.fill(Qt::red);
        QPainter painter(&sheet);
        painter.drawImage(0, 0, shown);
        painter.drawImage(0, shown.height() + 4, printed);
        painter.end();
        testsupport::SaveShot(sheet, QString("mode7_%1_screen_above_pdf.png").arg(int(zoom * 100)));

        const pageink::Comparison c =
            pageink::Compare(shown, printed, visible, zoom, pageink::BestShift(shown, printed), screens_.texts);
        ASSERT_GE(c.gaps.size(), 10u) << zoom;
        pageink::ExpectReadAlike(c, zoom);
    }
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
}

} // namespace
