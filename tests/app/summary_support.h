#pragma once
// The fixture of the template summaries' end-to-end tests: a logged-in program whose summaries
// window runs its templates from the project's templates folder, the virtual PDF printer in a
// temporary folder, and the report library's message boxes recorded. Each test installs the
// preview window its reports open.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <string>
#include <vector>

#include "app/core/session.h"
#include "app/windows/main/window_factories.h"
#include "app/windows/summaries/f_zestawienia.h"
#include "dict_support.h"
#include "platform/printing/printers.h"
#include "report/core/model/services.h"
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

    testsupport::TempDir printed_;
    std::vector<std::string> boxes_;
};

} // namespace dicttest
