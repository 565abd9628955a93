#pragma once
// The fixture of the template summaries' end-to-end tests: a logged-in program whose summaries
// window runs its templates from the project's templates folder, the virtual PDF printer in a
// temporary folder, and the report library's message boxes recorded. Each test installs the
// preview window its reports open.
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/core/session.h"
#include "app/widgets/vusk_improved_controls.h"
#include "app/start/window_factories.h"
#include "app/windows/summaries/f_zestawienia.h"
#include "dict_support.h"
#include "platform/printing/printers.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/preview/preview.h"
#include "report/core/preview/preview_form.h"
#include "report/core/preview/preview_workspace.h"
#include "report/export/pdf/pdf_export.h"
#include "report/core/printing/printers.h"
#include "report/core/util/messages.h"
#include "report/designer/window/designer_form.h"
#include "support/pg_cluster.h"
#include "support/report_preparation.h"
#include "support/temp_dir.h"

namespace dicttest {

// The first page as a preview shows it at a zoom: the page's image, white where the view does not
// reach, and the part of it the view shows.
struct TShownPage {
    QImage image;
    QRect seen;
};

inline TShownPage ShownFirstPage(report::TfrxPreview& preview, double zoom)
{
    preview.SetZoom(zoom);
    QApplication::processEvents();
    report::TfrxPreviewWorkspace& workspace = *preview.Workspace();
    const QImage shown = workspace.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const plat::TRect r = workspace.ClientPageRect(0);
    const QRect page(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    const QRect seen = page.intersected(shown.rect());
    TShownPage result{QImage(page.size(), QImage::Format_RGB32), seen.translated(-page.topLeft())};
    result.image.fill(Qt::white);
    QPainter painter(&result.image);
    painter.drawImage(seen.topLeft() - page.topLeft(), shown.copy(seen));
    return result;
}

// The boxes of the text objects of the first prepared page (page pixels at 96 dpi).
inline std::vector<QRectF> FirstPageTextBoxes(report::TfrxReport& report)
{
    std::vector<QRectF> boxes;
    if (const std::shared_ptr<report::TfrxReportPage> page = report.PreviewPages()->GetPage(0)) {
        const QPointF margins(page->LeftMargin() * report::kFrxMMToPixels, page->TopMargin() * report::kFrxMMToPixels);
        for (report::TfrxComponent* object : page->GetAllObjects())
            if (qobject_cast<report::TfrxCustomMemoView*>(object))
                boxes.push_back(QRectF(margins + QPointF(object->AbsLeft(), object->AbsTop()),
                                       QSizeF(object->Width(), object->Height())));
    }
    return boxes;
}

// The prepared pages exported to the PDF file: its name, or "" when the export failed.
inline std::string ExportToPdf(report::TfrxReport& report, const std::string& file)
{
    report::TfrxPDFExport pdf(nullptr);
    pdf.SetShowDialog(false);
    pdf.SetShowProgress(false);
    pdf.SetFileName(file);
    return report.RunExport(pdf) ? file : std::string();
}

inline std::string SummaryTemplatesFolder() { return testsupport::PgCluster::sourceDir() + "/app/resources/Wzorce/QX/"; }

class SummaryWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        main_->setEnabled(true);
        app::RegisterSummaryWindows();
        plat::SetVirtualPrinterDir(printed_.path());
        report::frxResetPrinterList();
        report::frxSetMessageBoxHook([this](const std::string& text, const std::string&, int) {
            boxes_.push_back(text);
            return report::IDOK;
        });
        designer_ = report::frxDesignerClass();
        // The report library's own preview window, as its start-up installs it once a process.
        report::frxRegisterPreviewForm();
        previewForm_ = report::frxPreviewFormClass();
    }
    // A designer or preview window a test installs for itself goes with it, however the test
    // ends: the next test of the process has the report library's own again.
    void TearDown() override
    {
        report::frxDesignerClass() = designer_;
        report::frxPreviewFormClass() = previewForm_;
        report::frxSetMessageBoxHook(nullptr);
        plat::SetVirtualPrinterDir("");
        report::frxResetPrinterList();
        WindowTest::TearDown();
    }
    // The summaries window in a mode, closing after its run.
    app::TfZestawienia* OpenMode(int mode)
    {
        Session().TemplatesFolder = SummaryTemplatesFolder();
        main_->ShowSummaries(mode);
        QApplication::processEvents();
        auto* w = Session().OpenWindow<app::TfZestawienia>("TfZestawienia");
        if (w)
            w->kZamknij->setChecked(true);
        return w;
    }
    void Run(app::TfZestawienia* w) { AsEvent([&] { w->btnYES->click(); }); }

    // Takes the scanner SKN-01 into use on receipt P9/2025 of 14 March 2025.
    void ReceiveScanner()
    {
        Sql("SELECT * FROM qx_PrzychodZapisz(1, '0202', 'SKN-01', 'Skaner dokumentów', 'szt', 700, "
            "'2025-03-14', 'P9/2025', '2025-03-14', 'na biurko', 2, 700, 'SEK')",
            "ZESTAWIENIA");
    }
    // The document summary (mode 7) chosen for receipt P9/2025 of 14 March 2025, not yet run.
    app::TfZestawienia* OpenReceiptP9()
    {
        app::TfZestawienia* w = OpenMode(7);
        if (w) {
            w->xTyp->setCurrentIndex(0);
            w->xDataOd->SetDate(plat::EncodeDate(2025, 3, 14));
            w->xSymbol->setText("P9/2025");
        }
        return w;
    }

    // The report library's preview windows of the test: each made is handed to `watch` first.
    void UsePreviewWindows(std::function<void(report::TfrxPreviewForm*)> watch)
    {
        report::frxPreviewFormClass() = [watch] {
            auto* form = new report::TfrxPreviewForm;
            watch(form);
            return form;
        };
    }

    // Calls `ready` once, when the preview window shows its pages, all of them made.
    static void WhenPagesMade(report::TfrxPreviewForm* form, std::function<void()> ready)
    {
        auto* timer = new QTimer(form);
        QObject::connect(timer, &QTimer::timeout, form, [form, timer, ready] {
            report::TfrxReport* report = form->Report();
            if (!form->isVisible() || !report || !testsupport::PreparationOver(*report) || form->Preview()->Running())
                return;
            timer->stop();
            ready();
        });
        timer->start(20);
    }

    // The real designer installed, receipt P9/2025 taken in and chosen in mode 7 with a copy of
    // the document template, which "Edycja wydruku" then opens.
    app::TfZestawienia* OpenDocumentTemplateCopy(const std::string& copy)
    {
        report::frxInstallDesignerForm();
        LoginTo("ZESTAWIENIA", "ADMIN", "admin", 1);
        ReceiveScanner();
        std::filesystem::copy_file(SummaryTemplatesFolder() + "Dok.zu3", copy);
        app::TfZestawienia* w = OpenReceiptP9();
        if (w)
            w->xWzorzec->setText(QString::fromStdString(copy));
        return w;
    }

    // The same with the copy written over by the report library from a report without pages,
    // the window kept open after a run.
    app::TfZestawienia* OpenTemplateWithoutAPage(const std::string& copy)
    {
        app::TfZestawienia* w = OpenDocumentTemplateCopy(copy);
        if (w) {
            report::TfrxReport(nullptr).SaveToFile(copy);
            w->kZamknij->setChecked(false);
        }
        return w;
    }

    // Clicks "Edycja wydruku" and hands the designer, once shown, to `work`; returns when the
    // designer has closed (closed here when `work` left it open): whether it was handed over.
    bool DesignTemplate(app::TfZestawienia& summaries, const std::function<void(report::TfrxDesignerForm&)>& work)
    {
        bool done = false;
        QTimer driver;
        driver.setInterval(50);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto* designer = qobject_cast<report::TfrxDesignerForm*>(QApplication::activeModalWidget());
            if (!designer || !designer->isVisible() || !designer->windowHandle()->isExposed())
                return;
            driver.stop();
            work(*designer);
            done = true;
            if (designer->isVisible())
                designer->Action("ExitCmd")->trigger();
        });
        driver.start();
        AsEvent([&] {
            QApplication::setActiveWindow(main_.get());
            QTest::mouseClick(summaries.klEdWydr, Qt::LeftButton, {}, summaries.klEdWydr->rect().center());
        });
        return done;
    }

    testsupport::TempDir printed_;
    std::vector<std::string> boxes_;
    report::TfrxDesignerClass designer_;
    report::TfrxPreviewFormClass previewForm_;
};

} // namespace dicttest
