// The page parameters dialog with a printer that goes away: chosen in the list or given when the
// dialog opens, it is reported and the virtual printer takes its place, with its papers and
// minimal margins.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <vector>

#include "auxreport/core/banded/printer.h"
#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/preview/page_params_form.h"
#include "preview_fixture.h"
#include "support/cups_server.h"
#include "support/temp_dir.h"

using namespace auxreport;
using namespace testsupport;

namespace {

// What the dialog shows for its printer.
struct ShownParams {
    int PrinterIndex = -1;
    int PaperCount = -1;
    QString LeftMinimum;
};

ShownParams Look(TprPageParamsForm* dialog)
{
    ShownParams s;
    s.PrinterIndex = dialog->findChild<QComboBox*>("EDPrinter")->currentIndex();
    s.PaperCount = dialog->findChild<QComboBox*>("EDPaperSize")->count();
    s.LeftMinimum = dialog->findChild<QLineEdit*>("EDLeftMin")->text();
    return s;
}

} // namespace

TEST(PageParamsPrinter, PrinterThatWentAwayGivesWayToTheVirtualPrinter)
{
    CupsServer cups; // before anything in the process asks CUPS for printers
    if (!cups.Available())
        GTEST_SKIP() << cups.SkipReason();
    CupsServer::Queue queue;
    queue.Name = "Biuro";
    cups.AddQueue(queue);

    InitPreviewTests();
    TempDir dir;
    prSetIniFileName(dir.file("pr.ini"));
    TprReport report;
    TprEndPage& page = AddPreparedPage(report, 2100, 2970);
    std::vector<std::string> errors;
    prSetMessageBoxHook([&](const std::string& text, const std::string&, int) {
        errors.push_back(text);
        return 1;
    });

    TprFormPtr<TprPageParamsForm> form = prCreateForm<TprPageParamsForm>();
    const std::vector<std::string>& names = form->Printer().PrinterNames();
    const auto found = std::find(names.begin(), names.end(), "Biuro");
    ASSERT_NE(found, names.end());
    const int biuro = static_cast<int>(found - names.begin());
    const std::string gone = "Printer [Biuro] is unavailable, virtual printer selected";

    // Present when the dialog opens; removed, then chosen again in the list.
    ShownParams present, afterChoice, virtualPrinter;
    testsupport::AnswerNextModalOf<TprPageParamsForm>([&](TprPageParamsForm* dialog) {
        present = Look(dialog);
        auto* printers = dialog->findChild<QComboBox*>("EDPrinter");
        printers->setCurrentIndex(0);
        emit printers->activated(0);
        virtualPrinter = Look(dialog);
        EXPECT_EQ(cups.Run("lpadmin", {"-x", "Biuro"}), 0);
        printers->setCurrentIndex(biuro);
        emit printers->activated(biuro);
        afterChoice = Look(dialog);
        ClickButton(dialog, "bCancel");
    });
    EXPECT_FALSE(form->EditPageParams(page.PageInfo(), page.ScaleInfo(), biuro));
    EXPECT_EQ(present.PrinterIndex, biuro);
    ASSERT_EQ(errors, std::vector<std::string>{gone});
    EXPECT_EQ(afterChoice.PrinterIndex, 0);
    EXPECT_EQ(afterChoice.PaperCount, virtualPrinter.PaperCount);
    EXPECT_EQ(afterChoice.LeftMinimum, virtualPrinter.LeftMinimum);
    EXPECT_EQ(form->Printer().PrinterIndex(), 0);

    // Gone before the dialog opens on it.
    errors.clear();
    ShownParams opened;
    testsupport::AnswerNextModalOf<TprPageParamsForm>([&](TprPageParamsForm* dialog) {
        opened = Look(dialog);
        ClickButton(dialog, "bOK");
    });
    EXPECT_TRUE(form->EditPageParams(page.PageInfo(), page.ScaleInfo(), biuro));
    EXPECT_EQ(errors, std::vector<std::string>{gone});
    EXPECT_EQ(opened.PrinterIndex, 0);
    EXPECT_EQ(opened.PaperCount, virtualPrinter.PaperCount);
    EXPECT_EQ(page.PageInfo().Width(), 2100); // the page keeps its paper
    prSetMessageBoxHook(nullptr);
}
