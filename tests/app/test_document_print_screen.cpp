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
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/preview/preview.h"
#include "report/core/preview/preview_form.h"
#include "report/core/preview/preview_workspace.h"
#include "report/export/pdf/pdf_export.h"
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
            report::TfrxPreview& preview = *form->Preview();
            for (double zoom : {0.75, 1.0, 1.5}) {
                preview.SetZoom(zoom);
                QApplication::processEvents();
                report::TfrxPreviewWorkspace& workspace = *preview.Workspace();
                const QImage shown = workspace.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
                // The part of the page the view shows; the rest of the image stays white.
                const plat::TRect r = workspace.ClientPageRect(0);
                const QRect page(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
                const QRect seen = page.intersected(shown.rect());
                QImage image(page.size(), QImage::Format_RGB32);
                image.fill(Qt::white);
                QPainter painter(&image);
                painter.drawImage(seen.topLeft() - page.topLeft(), shown.copy(seen));
                painter.end();
                screens_.pages.push_back({zoom, image, seen.translated(-page.topLeft())});
            }
            if (const std::shared_ptr<report::TfrxReportPage> page = report->PreviewPages()->GetPage(0)) {
                const QPointF margins(page->LeftMargin() * report::kFrxMMToPixels,
                                      page->TopMargin() * report::kFrxMMToPixels);
                for (report::TfrxComponent* object : page->GetAllObjects())
                    if (qobject_cast<report::TfrxCustomMemoView*>(object))
                        screens_.texts.push_back(QRectF(margins + QPointF(object->AbsLeft(), object->AbsTop()),
                                                        QSizeF(object->Width(), object->Height())));
            }
            report::TfrxPDFExport pdf(nullptr);
            pdf.SetShowDialog(false);
            pdf.SetShowProgress(false);
            pdf.SetFileName(printed_.file("dokument.pdf"));
            if (report->RunExport(pdf))
                screens_.pdf = printed_.file("dokument.pdf");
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
