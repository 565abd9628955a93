// The export dialogs in a user's hands: keys they do not handle leave them open and alive, Enter
// presses OK, Escape cancels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <functional>
#include <memory>

#include "report/core/model/report.h"
#include "report/core/startup.h"
#include "report/export/pdf/pdf_export.h"
#include "report/export/pdf/pdf_export_dialog.h"
#include "report/export/rtf/rtf_export.h"
#include "report/export/rtf/rtf_export_dialog.h"
#include "report/export/text/simple_text_dialog.h"
#include "report/export/text/simple_text_export.h"
#include "report/export/txt/prn_init_dialog.h"
#include "report/export/txt/txt_export.h"
#include "report/export/txt/txt_export_dialog.h"
#include "report/export/xls/xls_export.h"
#include "report/export/xls/xls_export_dialog.h"
#include "report/export/xml/xml_export.h"
#include "report/export/xml/xml_export_dialog.h"
#include "support/key_sweep.h"
#include "support/screens.h"

using namespace report;
using testsupport::SweepKey;

namespace {

int Sweep(plat::TForm& dialog, std::vector<SweepKey> keys, SweepKey closing)
{
    const auto sweep = testsupport::SweepNextModal(keys, closing);
    const int result = dialog.ShowModal();
    EXPECT_TRUE(sweep->done);
    EXPECT_EQ(sweep->survived, static_cast<int>(keys.size()));
    return result;
}

// Enter after keys that change nothing presses OK; Escape after any keys cancels.
void ExpectEnterAndEscape(plat::TForm& dialog)
{
    SCOPED_TRACE(dialog.objectName().toStdString());
    EXPECT_EQ(Sweep(dialog, testsupport::HarmlessDialogKeys(), {Qt::Key_Return}), plat::mrOk);
    EXPECT_EQ(Sweep(dialog, testsupport::UnhandledDialogKeys(), {Qt::Key_Escape}), plat::mrCancel);
}

} // namespace

TEST(ExportDialogKeys, EnterPressesOkAndEscapeCancels)
{
    frxStartUp();
    TfrxReport report;
    TfrxPDFExport pdf{nullptr};
    TfrxRTFExport rtf{nullptr};
    TfrxXLSExport xls{nullptr};
    TfrxXMLExport xml{nullptr};
    TfrxTXTExport txt{nullptr};
    TfrxSimpleTextExport text{nullptr};
    for (TfrxCustomExportFilter* filter : std::initializer_list<TfrxCustomExportFilter*>{&pdf, &rtf, &xls, &xml, &txt, &text})
        filter->SetReport(&report);
    std::vector<std::unique_ptr<plat::TForm>> dialogs;
    dialogs.push_back(std::make_unique<TfrxPDFExportDialog>(pdf));
    dialogs.push_back(std::make_unique<TfrxRTFExportDialog>(rtf));
    dialogs.push_back(std::make_unique<TfrxXLSExportDialog>(xls));
    dialogs.push_back(std::make_unique<TfrxXMLExportDialog>(xml));
    dialogs.push_back(std::make_unique<TfrxTXTExportDialog>(txt));
    dialogs.push_back(std::make_unique<TfrxSimpleTextExportDialog>(text));
    dialogs.push_back(std::make_unique<TfrxPrnInit>(txt));
    for (auto& dialog : dialogs) {
        ExpectEnterAndEscape(*dialog);
        testsupport::SaveShot(dialog->grab().toImage(), dialog->objectName() + ".png");
    }
    dialogs.clear();
    frxShutDown();
}
