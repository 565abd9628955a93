#pragma once
// The fixture of the template summaries' end-to-end tests: a logged-in program whose summaries
// window runs its templates from the project's templates folder, the virtual PDF printer in a
// temporary folder, and the report library's message boxes recorded. Each test installs the
// preview window its reports open.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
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
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/preview/preview.h"
#include "report/core/preview/preview_form.h"
#include "report/core/printing/printers.h"
#include "report/core/util/messages.h"
#include "support/pg_cluster.h"
#include "support/temp_dir.h"

namespace dicttest {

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
    }
    void TearDown() override
    {
        report::frxPreviewFormClass() = nullptr;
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
            if (!form->isVisible() || !report || report->PreparationTimer().isActive() || form->Preview()->Running())
                return;
            timer->stop();
            ready();
        });
        timer->start(20);
    }

    testsupport::TempDir printed_;
    std::vector<std::string> boxes_;
};

} // namespace dicttest
