// The template summaries (modes 3, 7 and 13) shown in the report library's own preview window on
// the demo register: the window shows the pages with "Page 1 of N", prints them on the virtual PDF
// printer through its Print button (qpdf accepts the file), saves the prepared report through
// its Save button (it loads back with the same number of pages), and closes with its Close
// button.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/core/session.h"
#include "app/start/window_factories.h"
#include "app/windows/summaries/f_zestawienia.h"
#include "app/widgets/vusk_improved_controls.h"
#include "platform/gui/file_dialog.h"
#include "summary_support.h"
#include "platform/printing/printers.h"
#include "report/core/model/report.h"
#include "report/core/preview/preview.h"
#include "report/core/preview/preview_form.h"
#include "report/core/printing/printers.h"
#include "report/core/util/messages.h"
#include "support/pg_cluster.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

using namespace dicttest;

namespace {

// What the window showed, printed and saved.
struct TSeen {
    std::string status;
    int pages = 0;
    bool pdfValid = false;
    int reloadedPages = 0;
};

class SummaryPreviewWindow : public SummaryWindowTest {
protected:
    void SetUp() override
    {
        SummaryWindowTest::SetUp();
        VUSKAN_NEEDS_TOOLS("qpdf");
        UsePreviewWindows([this](report::TfrxPreviewForm* form) { Watch(form); });
        plat::SetFileDialogHook([this](const plat::TFileDialogRequest&) {
            return plat::TFileChoice{true, QString::fromStdString(printed_.file("zestawienie")), {}};
        });
    }
    void TearDown() override
    {
        plat::SetFileDialogHook(nullptr);
        SummaryWindowTest::TearDown();
    }

    // Waits until the window's pages are made, then uses its buttons as a user would.
    void Watch(report::TfrxPreviewForm* form)
    {
        WhenPagesMade(form, [this, form] {
            report::TfrxReport* report = form->Report();
            TSeen seen;
            seen.pages = form->Preview()->PageTotal();
            seen.status = form->StatusPanels[0]->text().toStdString();
            report->PrintOptions()->SetShowDialog(false);
            report->PrintOptions()->SetPrinter("Vuskan PDF");
            form->PrintB->click();
            const QStringList pdfs = QDir(QString::fromStdString(printed_.path())).entryList({"*.pdf"}, QDir::Files);
            if (!pdfs.isEmpty()) {
                const QString file = QString::fromStdString(printed_.path()) + "/" + pdfs.first();
                seen.pdfValid = testsupport::RunTool("qpdf", {"--check", file.toStdString()}).exitCode == 0;
                QFile::remove(file);
            }
            form->SaveB->click();
            report::TfrxReport other;
            other.PreviewPages()->LoadFromFile(printed_.file("zestawienie.zp3"));
            seen.reloadedPages = other.PreviewPages()->GetCount();
            seen_.push_back(seen);
            form->CancelB->click();
        });
    }
    void ExpectShown(size_t index)
    {
        ASSERT_EQ(seen_.size(), index + 1);
        const TSeen& seen = seen_[index];
        EXPECT_GE(seen.pages, 1);
        EXPECT_EQ(seen.status, "Page 1 of " + std::to_string(seen.pages));
        EXPECT_TRUE(seen.pdfValid);
        EXPECT_EQ(seen.reloadedPages, seen.pages);
    }

    std::vector<TSeen> seen_;
};

TEST_F(SummaryPreviewWindow, ModesThreeSevenAndThirteenPreviewPrintAndSave)
{
    LoginTo("ZESTAWIENIA", "ADMIN", "admin", 1);
    ReceiveScanner();

    app::TfZestawienia* w = OpenReceiptP9();
    ASSERT_NE(w, nullptr);
    Run(w);
    ExpectShown(0);

    w = OpenMode(3);
    ASSERT_NE(w, nullptr);
    w->xUz->SetKeyValue(plat::Variant("U01"));
    w->xTak->setChecked(true);
    Run(w);
    ExpectShown(1);

    w = OpenMode(13);
    ASSERT_NE(w, nullptr);
    w->xLokalizacja->setText("Magazyn*");
    w->xTak->setChecked(true);
    Run(w);
    ExpectShown(2);
    EXPECT_TRUE(boxes_.empty()) << boxes_.front();
}

} // namespace
