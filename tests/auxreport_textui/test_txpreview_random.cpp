// Seeded random runs of keys, clicks and drags over the text preview window, the way a restless
// user works it, with "Load generated report" answered by a report saved beside it and every
// other dialog cancelled: whenever the window is up it is the report's preview and shows the
// pages of one of the two reports. VUSKAN_MONKEY_SEED with VUSKAN_MONKEY_SECONDS runs one seed for
// that time (the long runs, under Xvfb).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPointer>

#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/text/tx_options.h"
#include "auxreport/text/tx_print_dialog.h"
#include "auxreport/textui/tx_preview_box.h"
#include "auxreport/textui/tx_preview_form.h"
#include "auxreport/textui/tx_preview_panel.h"
#include "platform/gui/file_dialog.h"
#include "platform/rtl/streams.h"
#include "support/monkey.h"
#include "support/screens.h"
#include "support/temp_dir.h"
#include "textui_fixture.h"

using namespace auxreport;

namespace {

class TxPreviewRandomRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::InitTextUiTests();
        prSetIniFileName(dir.file("pr.ini"));
        testsupport::FillPolishReport(report);
        // The file "Load generated report" picks: two pages.
        TprTxReport other;
        const std::string ff = prTxReportOptions().FormFeedEscape();
        testsupport::SetPreparedLines(other, {"Strona pierwsza", "Wiersz", ff + "Strona druga", "Koniec"});
        plat::TStringStream stream("");
        other.SavePreparedReport(stream);
        QFile out(QString::fromStdString(saved));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(stream.DataString().data(), static_cast<qint64>(stream.DataString().size()));
        out.close();
        plat::SetFileDialogHook([this](const plat::TFileDialogRequest& request) {
            if (request.kind == plat::TFileDialogKind::Open)
                return plat::TFileChoice{true, QString::fromStdString(saved), {}};
            return plat::TFileChoice{};
        });
        prSetMessageBoxHook([](const std::string&, const std::string&, int) { return 2; });
        prSetTxPrintDialogHook([](TprTxPrintDialog&) { return 0; });
    }
    void TearDown() override
    {
        if (form)
            form->Close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        prSetTxPrintDialogHook(nullptr);
        prSetMessageBoxHook(nullptr);
        plat::SetFileDialogHook(nullptr);
    }
    QWidget* Open()
    {
        report.PreviewPreparedReport(false);
        form = qobject_cast<TprTxPreviewForm*>(report.PreviewForm());
        if (form) {
            form->resize(560, 420);
            QApplication::setActiveWindow(form);
            form->Preview()->Box()->setFocus();
        }
        return form.data();
    }
    testsupport::TempDir dir;
    std::string saved = dir.file("zapisany.pr");
    TprTxReport report;
    QPointer<TprTxPreviewForm> form;
};

} // namespace

TEST_F(TxPreviewRandomRun, SeededRunsLeaveTheWindowShowingOneOfTheReports)
{
    const unsigned seed = testsupport::MonkeySeed(4101);
    SCOPED_TRACE("seed " + std::to_string(seed));
    ASSERT_NE(Open(), nullptr);
    testsupport::Monkey monkey(seed, [&](int step) {
        if (form && form->isVisible()) {
            EXPECT_EQ(report.PreviewForm(), form.data()) << "step " << step;
            const int pages = form->Preview()->GetPageCount();
            EXPECT_TRUE(pages == 3 || pages == 2) << "step " << step << ": " << pages << " pages";
        }
        return !HasFailure();
    });
    const int done = monkey.Run(*form, 400, [this] { return Open(); });
    EXPECT_GE(done, 400);
    if (form)
        testsupport::SaveShot(form->grab().toImage(), QString("txpreview_random_%1.png").arg(seed));
}
